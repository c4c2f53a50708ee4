// The deck panel beside the hero list: the layout of the deck mode and formation, the slots that may take
// the selected hero, and one deck slot icon redrawn after a deck change.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroDeckIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

constexpr int kHeroDeckModeNormal = 0;
constexpr int kHeroDeckModeRaid1 = 1;
constexpr int kHeroDeckModeRaid2 = 2;
constexpr int kHeroDeckModeArena = 4;

// Deck layout names by formation 1..4, between a prefix and a suffix of the deck mode.
constexpr const char* kHeroDeckLayoutShapes[4] = {"2x3", "3x2", "1x4", "4x1"};

struct HeroDeckModeNames {
    int mode;
    const char* layoutPrefix;
    const char* layoutSuffix;
    const char* iconPrefix;
    const char* iconSuffix;
};

constexpr HeroDeckModeNames kHeroDeckModeNameRows[] = {
    {kHeroDeckModeNormal, "deck_", "", "deck_", ""},
    {kHeroDeckModeRaid1, "deck_", "_raid_1", "deck_", "_riad_1"},
    {kHeroDeckModeRaid2, "deck_", "_raid_2", "deck_", "_riad_2"},
    {kHeroDeckModeArena, "deck_arena_", "", "deck_arena_", ""},
};

const HeroDeckModeNames* HeroDeckNamesOf(int mode) {
    for (const HeroDeckModeNames& row : kHeroDeckModeNameRows) {
        if (row.mode == mode) {
            return &row;
        }
    }
    return nullptr;
}

uint32_t HeroDeckFormationOf(int mode) {
    switch (mode) {
    case kHeroDeckModeNormal:
        return GetCurrentDeckFormation();
    case kHeroDeckModeRaid1:
        return GetRaidDeck1Formation();
    case kHeroDeckModeRaid2:
        return GetRaidDeck2Formation();
    case kHeroDeckModeArena:
        return GetArenaDeckFormation();
    default:
        return 0;
    }
}

// Whether a deck hero may be replaced by the selected one: another record of the same template, or of
// the same hero line (group id).
bool HeroDeckLineMatches(const GPMoveObject* deckHero, const GCHero* selected, bool templateNeeded) {
    if (deckHero == nullptr || selected == nullptr ||
        deckHero == static_cast<const GPMoveObject*>(selected)) {
        return false;
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* own = master.FindHeroTemplate(selected->GetTemplateID());
    if (deckHero->GetTemplateID() == selected->GetTemplateID() && (!templateNeeded || own != nullptr)) {
        return true;
    }
    const GPMDBHeroTemplateS* other = master.FindHeroTemplate(deckHero->GetTemplateID());
    return own != nullptr && other != nullptr && own->GetGroupID() == other->GetGroupID();
}

// The first slot of the deck holding a hero of the selected one's line; -1 for none or no deck.
int HeroDeckMatchingSlot(const GPDeck* deck, const GCHero* selected, bool templateNeeded) {
    if (deck == nullptr) {
        return -1;
    }
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        if (HeroDeckLineMatches(deck->GetHero(slot), selected, templateNeeded)) {
            return slot;
        }
    }
    return -1;
}

} // namespace

void UIHeroCardVerticalScrollView::FindDeckLayoutNodes() {
    UINode* own = GetOwner().Get();
    if (own == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const int mode = manager.GetDeckEditMode();
    const HeroDeckModeNames* names = HeroDeckNamesOf(mode);
    const uint32_t formation = names != nullptr ? HeroDeckFormationOf(mode) : 0;
    // A list without a parent has no panel beside it.
    const Engine::PointerTo<UINode> searchRoot(own->GetParent());
    if (names != nullptr && formation >= 1 && formation <= 4 && searchRoot) {
        const std::string layoutName =
            std::string(names->layoutPrefix) + kHeroDeckLayoutShapes[formation - 1] + names->layoutSuffix;
        if (const Engine::PointerTo<UINode> layout = searchRoot->FindNode(layoutName, true)) {
            for (int i = 0; i < kDeckSlotCount; ++i) {
                m_slotTargets[i] = layout->FindNode("img_target" + std::to_string(i), true);
            }
        }
    }
    m_scrollBar =
        manager.FindUINode(own->GetName() == "herodeck_main" ? "scrollbar_hero_deck" : "scrollbar_hero");
    m_moveIcon = manager.FindUINode("herodeck_move_icon");
    if (UINode* icon = m_moveIcon.Get()) {
        icon->SetFlag(UINode::kFlagHidden, true);
    }
}

void UIHeroCardVerticalScrollView::ClearMarking() {
    m_markingSlots = false;
    for (int i = 0; i < kDeckSlotCount; ++i) {
        if (UINode* target = m_slotTargets[i].Get()) {
            target->SetFlag(UINode::kFlagHidden, true);
        }
        m_replaceableSlots[i] = false;
    }
}

void UIHeroCardVerticalScrollView::UpdateReplaceableDeckSlots(bool on) {
    ++replaceableUpdates;
    if (!on) {
        ClearMarking();
        return;
    }
    m_markingSlots = true;
    const GCHero* selected = GetSelectedHero();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const int mode = GameManager::GetInstance().GetDeckEditMode();
    int marked = -1;
    bool none = false;
    if (mode == kHeroDeckModeNormal || mode == kHeroDeckModeArena) {
        const GPDeck* deck = user == nullptr              ? nullptr
                             : mode == kHeroDeckModeArena ? user->GetDeck(3)
                                                          : user->GetCurrentDeck();
        marked = HeroDeckMatchingSlot(deck, selected, true);
    } else {
        const int ownDeck = mode == kHeroDeckModeRaid1 ? 4 : 5;
        const int otherDeck = ownDeck == 4 ? 5 : 4;
        marked = HeroDeckMatchingSlot(user != nullptr ? user->GetDeck(ownDeck) : nullptr, selected, false);
        // A line already in the other raid deck may not go into this one at all.
        none = marked < 0 && HeroDeckMatchingSlot(user != nullptr ? user->GetDeck(otherDeck) : nullptr,
                                                  selected, false) >= 0;
    }
    for (int i = 0; i < kDeckSlotCount; ++i) {
        m_replaceableSlots[i] = !none && (marked < 0 || marked == i);
    }
    m_blinkTime = 0.0f;
}

void UIHeroCardVerticalScrollView::RefreshDeckSlotIcon(int slot) {
    const HeroDeckModeNames* names = HeroDeckNamesOf(GameManager::GetInstance().GetDeckEditMode());
    // Deck icons exist for slots 1..5 of the four deck modes only.
    if (names == nullptr || slot < 1 || slot > kDeckSlotCount) {
        return;
    }
    const std::string name = std::string(names->iconPrefix) + std::to_string(slot) + names->iconSuffix;
    const Engine::PointerTo<UINode> icon = GameManager::GetInstance().FindUINode(name);
    if (auto* view = icon ? dynamic_cast<UIHeroDeckIcon*>(icon->GetView().Get()) : nullptr) {
        view->Refresh();
    }
}

} // namespace Game
