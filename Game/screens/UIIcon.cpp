#include "Game/screens/UIIcon.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "engine/ui/UINode.h"

namespace Game {

UIIcon::~UIIcon() = default;

const char* UIIcon::GetTypeName() const {
    return "UIIcon";
}

Engine::WeakPointerTo<UIView> UIIcon::GetWeakPointer() {
    return Engine::WeakPointerTo<UIIcon>(this);
}

Engine::PointerTo<UIView> UIIcon::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIIcon::CopyRaw() const {
    return Engine::PointerTo<UIIcon>(const_cast<UIIcon*>(this)).CopyRaw();
}

void UIIcon::SetIconSheet(const std::string& prefix, int columns, int rows) {
    m_sheetPrefix = prefix;
    m_columns = columns > 0 ? columns : 1;
    m_rows = rows > 0 ? rows : 1;
}

void UIIcon::SetIcon(int icon) {
    m_icon = icon;
}

std::string UIIcon::GetSheetFile() const {
    if (m_icon < 0 || m_sheetPrefix.empty()) {
        return std::string();
    }
    return m_sheetPrefix + std::to_string(m_icon / (m_columns * m_rows)) + ".png";
}

int UIIcon::GetCell() const {
    return m_icon < 0 ? -1 : m_icon % (m_columns * m_rows);
}

void UIIcon::SetInnerIcon(UINode* owner, int icon) {
    Engine::PointerTo<UINode> inner =
        owner != nullptr ? owner->FindNodeByType(kLayoutTypeName, true) : Engine::PointerTo<UINode>();
    if (UIIcon* iconView = inner ? dynamic_cast<UIIcon*>(inner->GetView().Get()) : nullptr) {
        iconView->SetIcon(icon);
    }
}

void UIIcon::ShowGradeStar(UINode* owner, int grade, int gradeCount) {
    if (owner == nullptr) {
        return;
    }
    for (int g = 1; g <= gradeCount; ++g) {
        if (Engine::PointerTo<UINode> star = owner->FindNode("icon_grade_" + std::to_string(g), true)) {
            star->SetFlag(UINode::kFlagHidden, g != grade);
        }
    }
}

void UIIcon::SetHeroIcon(const GPMDBHeroTemplateS* hero, bool small) {
    UINode* owner = GetOwner().Get();
    if (owner != nullptr) {
        owner->SetFlag(UINode::kFlagHidden, hero == nullptr);
    }
    if (hero == nullptr) {
        SetIconSheet("ux_icon_", 8, 8);
        SetIcon(0);
        return;
    }
    if (small) {
        SetIconSheet("ux/ux_icon_hero_s_", 8, 8);
    } else {
        SetIconSheet("ux/img_heroicon/ux_icon_hero_", 1, 1);
    }
    SetIcon(hero->GetIconID());
}

void UIIcon::SetCostumeHeroIcon(const GCHero* hero, bool small) {
    UINode* owner = GetOwner().Get();
    if (owner != nullptr) {
        owner->SetFlag(UINode::kFlagHidden, hero == nullptr);
    }
    if (hero == nullptr) {
        SetIcon(0);
        return;
    }
    const GPMDBManager& data = GPMDBManager::GetInstance();
    const uint32_t costumeId = hero->GetCostumeID();
    const GPMDBCostumeTemplate* costume = costumeId != 0 ? data.FindCostumeTemplate(costumeId) : nullptr;
    if (costume != nullptr && costume->GetIconID() != 0) {
        if (small) {
            SetIconSheet("ux/img_costume_hero_icon/small_size/ux_icon_hero_costume_s_", 8, 8);
        } else {
            SetIconSheet("ux/img_costume_hero_icon/ux_icon_hero_costume_", 1, 1);
        }
        SetIcon(static_cast<int>(costume->GetIconID()));
        return;
    }
    SetHeroIcon(data.FindHeroTemplate(hero->GetTemplateID()), small);
}

} // namespace Game
