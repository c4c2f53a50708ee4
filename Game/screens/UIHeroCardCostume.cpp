/*
 * Draws a shop card from a hero template id instead of an owned hero. Setting the template scans
 * the costumes of that hero, settles on at most one badge and then redraws. The redraw reuses the
 * base card's title and portrait steps with a null hero, and replaces the leader and title step
 * with a simpler one. The press handling of the base card is bypassed.
 */
#include "Game/screens/UIHeroCardCostume.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/GameManager.h"
#include "engine/ui/UINode.h"

#include <list>

namespace Game {

namespace {

constexpr int8_t kCostumeCardNewState = 1;
constexpr int8_t kCostumeCardLimitedFirst = 4;
constexpr int8_t kCostumeCardLimitedLast = 5;

// Can only reveal a node; hiding the badges is left to Refresh, which does so before calling this.
// A null owner or a missing child is ignored.
void CostumeCardShow(UINode* owner, const char* name) {
    if (owner == nullptr) {
        return;
    }
    if (const Engine::PointerTo<UINode> node = owner->FindNode(name, true)) {
        node->SetFlag(UINode::kFlagHidden, false);
    }
}

} // namespace

UIHeroCardCostume::~UIHeroCardCostume() {
    // The qualified name fixes which version runs. The base destructor clears its own fields again
    // afterwards, which does no harm on a cleared card.
    UIHeroCardCostume::ClearCard();
    UIView::Reset();
}

const char* UIHeroCardCostume::GetTypeName() const {
    return "UIHeroCardCostume";
}

Engine::WeakPointerTo<UIView> UIHeroCardCostume::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardCostume>(this);
}

Engine::PointerTo<UIView> UIHeroCardCostume::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardCostume::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardCostume>(const_cast<UIHeroCardCostume*>(this)).CopyRaw();
}

// Left empty so that the base card's per-frame work does not run for this card.
void UIHeroCardCostume::Update(double /*dt*/, double /*time*/) {}

bool UIHeroCardCostume::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    // Goes straight to UIView and so skips the press tracking of UIHeroCard.
    return UIView::OnMouseInput(input, childHandled);
}

// Does not call the base version: heroUID and longPressEnabled keep their values, and the drawing
// code here reads neither.
void UIHeroCardCostume::ClearCard() {
    m_heroTemplateId = 0;
    m_newCostume = 0;
    m_limitedCostume = 0;
    pressActive = 0;
    pressMoveBudget = 0;
    pressTime = 0;
    cardSelectNode = Engine::PointerTo<UINode>();
}

void UIHeroCardCostume::SetHeroTemplate(uint32_t heroTemplateId) {
    m_heroTemplateId = heroTemplateId;
    // A reused card must not keep the previous line's badge.
    m_newCostume = 0;
    m_limitedCostume = 0;
    const GPMDBManager& data = GPMDBManager::GetInstance();
    std::list<uint32_t> costumes;
    data.GetCostumesOfHero(heroTemplateId, &costumes);
    for (uint32_t costumeId : costumes) {
        const GPMDBCostumeTemplate* costume = data.FindCostumeTemplate(costumeId);
        // A costume id without a template counts as state 0, which sets no badge, and the scan
        // moves on.
        const int8_t state = costume != nullptr ? costume->GetNewMark() : 0;
        // The first costume with a badge state ends the scan, so the two flags are never both set
        // here. States 0, 1, 4 in that order give the new badge, as the 4 is not reached.
        if (state >= kCostumeCardLimitedFirst && state <= kCostumeCardLimitedLast) {
            m_limitedCostume = 1;
            break;
        }
        if (state == kCostumeCardNewState) {
            m_newCostume = 1;
            break;
        }
    }
    Refresh(nullptr);
}

// Does not call the base Refresh, which would look for a pool hero. The badge flags must already
// be set, as SetHeroTemplate does before calling this. An unknown template id hides both title
// lines.
void UIHeroCardCostume::Refresh(GCHero* /*hero*/) {
    const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(m_heroTemplateId);
    ShowTitle1(heroTemplate);
    FillLeaderAndTitles(nullptr, heroTemplate);
    ShowPortraitIcon(nullptr, heroTemplate);
    UINode* owner = GetOwner().Get();
    // The six-star node is shown on every card, whatever the template, as there is no owned hero
    // to take a grade from.
    CostumeCardShow(owner, "img_grade_star_06");
    if (owner == nullptr) {
        return;
    }
    // Both badges go first, so a reused card never keeps another line's badge.
    for (const char* badge : {"card_limit_costume", "card_new_costume"}) {
        if (const Engine::PointerTo<UINode> node = owner->FindNode(badge, true)) {
            node->SetFlag(UINode::kFlagHidden, true);
        }
    }
    if (m_limitedCostume != 0) {
        CostumeCardShow(owner, "card_limit_costume");
    } else if (m_newCostume != 0) {
        CostumeCardShow(owner, "card_new_costume");
    }
}

void UIHeroCardCostume::FillLeaderAndTitles(GCHero* /*hero*/, const GPMDBHeroTemplateS* heroTemplate) {
    UINode* owner = GetOwner().Get();
    const Engine::PointerTo<UINode> title =
        owner != nullptr ? owner->FindNode("txt_title2", true) : Engine::PointerTo<UINode>();
    if (!title) {
        return;
    }
    title->SetFlag(UINode::kFlagHidden, heroTemplate == nullptr);
    if (heroTemplate != nullptr) {
        title->SetText(GameManager::GetInstance().GetHeroGradeName(heroTemplate, true));
    }
}

} // namespace Game
