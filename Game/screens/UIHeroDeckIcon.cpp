/*
 * Shows one slot of a normal, raid or arena deck and handles clicks and drops on it. On load the
 * node's name decides the deck mode and the slot number, and both the drawing and the input code
 * use that pair to look up the hero. Input either opens the hero's detail or sends a request to
 * place another hero. The hero to place comes from the hero list while it marks slots, otherwise
 * from the manager's selectedCardUID. The icon does not change the deck itself; it redraws through
 * Refresh.
 */
#include "Game/screens/UIHeroDeckIcon.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

constexpr int kDeckIconSlotCount = 5;
constexpr int kDeckIconArenaDeck = 3;
constexpr int kDeckIconRaidDeck1 = 4;
constexpr int kDeckIconRaidDeck2 = 5;
constexpr uint8_t kDeckIconHeroReady = 1;
constexpr int kDeckIconSameRaidError = 8;

const GPDeck* DeckIconDeck(int index) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // A negative index is how DeckIndexOf reports that there is no deck, so it ends here as null.
    return user != nullptr && index >= 0 ? user->GetDeck(index) : nullptr;
}

GPMoveObject* DeckIconHeroAt(int deckIndex, uint32_t slot) {
    const GPDeck* deck = DeckIconDeck(deckIndex);
    // Slots count from 1 and the deck's heroes from 0, so slot 5 reads hero 4. Slot 0 means the
    // icon has no slot and gives null.
    if (deck == nullptr || slot < 1 || slot > static_cast<uint32_t>(kDeckIconSlotCount)) {
        return nullptr;
    }
    return deck->GetHero(static_cast<int>(slot) - 1);
}

// Equal templates, or equal groups when both templates are known.
bool DeckIconSameLine(const GPMoveObject& a, const GPMoveObject& b) {
    // Equal ids match without a lookup, so this works even for an id that has no template.
    if (a.GetTemplateID() == b.GetTemplateID()) {
        return true;
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* ta = mdb.FindHeroTemplate(a.GetTemplateID());
    const GPMDBHeroTemplateS* tb = mdb.FindHeroTemplate(b.GetTemplateID());
    return ta != nullptr && tb != nullptr && ta->GetGroupID() == tb->GetGroupID();
}

// Searches the scene on each call and keeps no pointer. The result can be null, so callers have to
// check it.
UIHeroCardVerticalScrollView* DeckIconHeroList() {
    const Engine::PointerTo<UINode> root = ManagerViews::SceneRoot();
    const Engine::PointerTo<UINode> node =
        root ? root->FindNodeByType(UIHeroCardVerticalScrollView::kLayoutTypeName, true)
             : Engine::PointerTo<UINode>();
    return ManagerViews::ViewOf<UIHeroCardVerticalScrollView>(node);
}

} // namespace

UIHeroDeckIcon::~UIHeroDeckIcon() {
    slot = 0;
    deckMode = 0;
}

const char* UIHeroDeckIcon::GetTypeName() const {
    return "UIHeroDeckIcon";
}

Engine::WeakPointerTo<UIView> UIHeroDeckIcon::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroDeckIcon>(this);
}

Engine::PointerTo<UIView> UIHeroDeckIcon::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroDeckIcon::CopyRaw() const {
    return Engine::PointerTo<UIHeroDeckIcon>(const_cast<UIHeroDeckIcon*>(this)).CopyRaw();
}

void UIHeroDeckIcon::Reset() {
    slot = 0;
    deckMode = 0;
    UIHeroIcon::Reset();
}

// The whole name must match: "deck_3_riad_1" gives kDeckRaid1 and 3, while "deck_6" matches
// nothing. On failure both outputs keep the values they had.
bool UIHeroDeckIcon::ParseSlotName(const std::string& name, uint32_t& mode, uint32_t& number) {
    struct SlotPattern {
        const char* prefix;
        const char* suffix;
        uint32_t mode;
    };
    static constexpr SlotPattern kDeckIconPatterns[] = {
        {"deck_", "", kDeckNormal},
        {"deck_", "_riad_1", kDeckRaid1},
        {"deck_", "_riad_2", kDeckRaid2},
        {"deck_arena_", "", kDeckArena},
    };
    for (const SlotPattern& pattern : kDeckIconPatterns) {
        for (int n = 1; n <= kDeckIconSlotCount; ++n) {
            if (name == std::string(pattern.prefix) + std::to_string(n) + pattern.suffix) {
                mode = pattern.mode;
                number = static_cast<uint32_t>(n);
                return true;
            }
        }
    }
    return false;
}

int UIHeroDeckIcon::DeckIndexOf(uint32_t mode) {
    switch (mode) {
    case kDeckNormal:
        return GCClientManager::GetInstance().GetUser() != nullptr ? GetCurrentDeckIndex() : -1;
    case kDeckRaid1:
        return kDeckIconRaidDeck1;
    case kDeckRaid2:
        return kDeckIconRaidDeck2;
    case kDeckArena:
        return kDeckIconArenaDeck;
    default:
        return -1;
    }
}

void UIHeroDeckIcon::OnUINodeLoaded() {
    deckMode = 0;
    UIHeroIcon::OnUINodeLoaded();
    // The name has to be parsed before Refresh, which finds its hero through deckMode and slot.
    if (const UINode* node = GetOwner().Get()) {
        ParseSlotName(node->GetName(), deckMode, slot);
    }
    Refresh();
    GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
}

void UIHeroDeckIcon::UpdateContent() {
    Refresh();
    GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
}

void UIHeroDeckIcon::Refresh() {
    ResolveCut(false);
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    const GPMoveObject* hero = DeckIconHeroAt(DeckIndexOf(deckMode), slot);
    if (const Engine::PointerTo<UINode> ban = node->FindNode("overlap_ban_small", true)) {
        ban->SetFlag(UINode::kFlagHidden, true);
    }
    static constexpr float kDeckIconPlain[4] = {1, 1, 1, 1};
    static constexpr float kDeckIconFallen[4] = {1, 0.5f, 0.5f, 1};
    // An empty slot is also given the plain colour, otherwise the tint of a hero shown before
    // would remain.
    if (hero == nullptr) {
        Clear();
        SetJob(0);
        SetPartyDeckNumber(static_cast<int>(slot));
        node->SetColor(kDeckIconPlain, false);
        return;
    }
    SetHero(hero, true);
    ShowLeaderMark(false);
    // A hero in any state other than kDeckIconHeroReady is drawn with green and blue halved, which
    // gives a red tint.
    const bool ready = static_cast<const GPHero*>(hero)->GetHeroState() == kDeckIconHeroReady;
    node->SetColor(ready ? kDeckIconPlain : kDeckIconFallen, false);
}

// Handles a press of button 0, or its release while a card is selected. True is returned only when
// the base class took the input or a hero was swapped for one of the same line; opening the detail
// and an ordinary placement both return false.
bool UIHeroDeckIcon::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UIHeroIcon::OnMouseInput(input, childHandled)) {
        return true;
    }
    if (slot == 0) {
        return false;
    }
    GameManager& manager = GameManager::GetInstance();
    const bool press = input.began != 0 && input.button == 0;
    // A release counts only with a card selected, so letting go after a plain click does nothing
    // here.
    const bool drop = input.ended != 0 && input.button == 0 && manager.selectedCardUID >= 1;
    if (!press && !drop) {
        return false;
    }
    UINode* node = GetOwner().Get();
    if (node == nullptr || !node->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
        return false;
    }
    if (!node->HasFlag(UINode::kFlagSilent)) {
        Action::PlaySound(kClickSound);
    }
    UIHeroCardVerticalScrollView* list = DeckIconHeroList();
    if (list == nullptr) {
        return false;
    }
    const int deckIndex = DeckIndexOf(deckMode);
    // With no slots being marked and no card selected, there is nothing to place, so the click
    // opens the detail of the hero in this slot.
    if (!list->IsMarkingSlots() && manager.selectedCardUID == 0) {
        GPMoveObject* hero = DeckIconHeroAt(deckIndex, slot);
        if (hero == nullptr) {
            return false;
        }
        if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
            user->GetInventory()->SortItemsByMode(hero->GetAttackType());
        }
        // Raid icons pass their own mode, 1 or 2, whatever the manager's edit mode is; normal and
        // arena icons pass the manager's.
        const int detailMode = deckMode == kDeckRaid1   ? 1
                               : deckMode == kDeckRaid2 ? 2
                                                        : manager.GetDeckEditMode();
        Action::OpenHeroDetail(hero->GetUID(), detailMode);
        // The list is searched for again after the detail was opened, instead of relying on the
        // pointer fetched before that call.
        if (UIHeroCardVerticalScrollView* again = DeckIconHeroList()) {
            again->SetSelectedHero(static_cast<GCHero*>(hero), again->selectedHeroIndex);
            again->UpdateReplaceableDeckSlots(0);
        }
        return false;
    }
    GPMoveObject* incoming = nullptr;
    if (list->IsMarkingSlots()) {
        // The list's hero is read first, because the lines below end the marking and may clear the
        // selection.
        incoming = list->GetSelectedHero();
        list->UpdateReplaceableDeckSlots(0);
        // The raid decks keep the list's hero for the other raid deck.
        if (deckMode == kDeckNormal || deckMode == kDeckArena) {
            list->SetSelectedHero(nullptr, list->selectedHeroIndex);
        }
    } else {
        incoming = GCHeroPool::GetInstance().Find(manager.selectedCardUID, true);
    }
    if (incoming == nullptr) {
        return false;
    }
    // The selection is used up here, before the raid check, so a refused hero has to be picked
    // again.
    manager.selectedCardUID = 0;
    // A hero of the same line replaces the current one through its own request, which names both
    // heroes. This comes before the raid check, so such a swap is not compared with the other raid
    // deck.
    if (const GPMoveObject* current = DeckIconHeroAt(deckIndex, slot);
        current != nullptr && DeckIconSameLine(*current, *incoming)) {
        SendDeckFightingPower850(deckIndex, slot, current->GetUID(), incoming->GetUID());
        return true;
    }
    if (deckMode == kDeckRaid1 || deckMode == kDeckRaid2) {
        const int other = deckMode == kDeckRaid1 ? kDeckIconRaidDeck2 : kDeckIconRaidDeck1;
        // The two raid decks may not share a hero line. All five slots of the other deck are
        // compared, and the first match shows the error and sends nothing.
        for (uint32_t s = 1; s <= static_cast<uint32_t>(kDeckIconSlotCount); ++s) {
            const GPMoveObject* held = DeckIconHeroAt(other, s);
            if (held != nullptr && DeckIconSameLine(*held, *incoming)) {
                manager.ShowHeroDeckAddError(kDeckIconSameRaidError);
                return false;
            }
        }
    }
    // Reached for an empty slot or a hero of another line. The last argument is -1 converted to
    // unsigned, which is 0xFFFFFFFF.
    SendDeckFightingPower(deckIndex, slot, incoming->GetUID(), static_cast<uint32_t>(-1));
    return false;
}

} // namespace Game
