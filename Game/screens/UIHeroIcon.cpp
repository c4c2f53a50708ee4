#include "Game/screens/UIHeroIcon.h"

#include "Game/data/records/GCHero.h"
#include "Game/screens/UIIcon.h"
#include "engine/ui/UINode.h"

namespace Game {

UIHeroIcon::~UIHeroIcon() = default;

const char* UIHeroIcon::GetTypeName() const {
    return "UIHeroIcon";
}

Engine::WeakPointerTo<UIView> UIHeroIcon::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroIcon>(this);
}

Engine::PointerTo<UIView> UIHeroIcon::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroIcon::CopyRaw() const {
    return Engine::PointerTo<UIHeroIcon>(const_cast<UIHeroIcon*>(this)).CopyRaw();
}

void UIHeroIcon::SetIcon(int icon) {
    m_icon = icon;
    UIIcon::SetInnerIcon(GetOwner().Get(), icon);
}

void UIHeroIcon::SetCostumeHeroIcon(const GCHero* hero) {
    UINode* owner = GetOwner().Get();
    Engine::PointerTo<UINode> inner =
        owner != nullptr ? owner->FindNodeByType(UIIcon::kLayoutTypeName, true) : Engine::PointerTo<UINode>();
    if (UIIcon* iconView = inner ? dynamic_cast<UIIcon*>(inner->GetView().Get()) : nullptr) {
        iconView->SetCostumeHeroIcon(hero, false);
        m_icon = iconView->GetIcon();
    }
    if (hero != nullptr) {
        heroTemplateId = hero->GetTemplateID();
    }
}

void UIHeroIcon::SetGrade(int grade) {
    m_grade = grade;
    UIIcon::ShowGradeStar(GetOwner().Get(), grade, kGradeCount);
}

void UIHeroIcon::Clear() {
    SetIcon(0);
    SetGrade(0);
    m_enchantLevel = 0;
    m_level = 0;
    m_leaderMark = false;
}

void UIHeroIcon::FindChildren() {
    UINode* owner = GetOwner().Get();
    m_rankingEdgeNode =
        owner != nullptr ? owner->FindNode("ranking_edge", true) : Engine::PointerTo<UINode>();
    m_bossMarkNode = owner != nullptr ? owner->FindNode("img_boss", true) : Engine::PointerTo<UINode>();
}

void UIHeroIcon::OnUINodeLoaded() {
    UIView::OnUINodeLoaded();
    FindChildren();
    SetRankingEdge(0);
}

void UIHeroIcon::OnCopied() {
    UIView::OnCopied();
    FindChildren();
}

void UIHeroIcon::SetRankingEdge(int value) {
    m_rankingEdge = value;
    UINode* edge = m_rankingEdgeNode.Get();
    if (edge == nullptr) {
        return;
    }
    if (UIView* view = edge->GetView().Get()) {
        view->SetCutName(("arena_line_" + std::to_string(value)).c_str());
    }
    edge->SetFlag(UINode::kFlagHidden, value == 0);
}

void UIHeroIcon::ShowBossMark(bool show) {
    if (m_bossMarkNode.Get() == nullptr) {
        FindChildren();
    }
    if (UINode* mark = m_bossMarkNode.Get()) {
        mark->SetFlag(UINode::kFlagHidden, !show);
    }
}

} // namespace Game
