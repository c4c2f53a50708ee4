// Fills of the names beginning with 'd' (deck layouts, level-locked deck slots, one account node) and 'f'
// (effects volume and friend buttons).
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

namespace {

using namespace ViewContent;

// A deck layout's name: its deck's formation getter and the formation the layout draws.
struct DeckLayoutRow {
    // Compared with the whole node name, so each name may appear in one row only; a second row
    // with the same name would never be reached.
    const char* name;
    // A function rather than a value, so the formation is read at the moment of the fill and
    // follows later changes of the deck.
    uint32_t (*formation)();
    uint32_t drawn;
};

// Each getter has four rows, one for each shape, and the numbers must agree across the groups: 2x3
// is 1, 3x2 is 2, 1x4 is 3 and 4x1 is 4. If the current deck's formation is 3, "deck_1x4" is shown
// and its three siblings are hidden.
constexpr DeckLayoutRow kDeckLayouts[] = {
    {"deck_3x2", &GetCurrentDeckFormation, 2},      {"deck_1x4", &GetCurrentDeckFormation, 3},
    {"deck_2x3", &GetCurrentDeckFormation, 1},      {"deck_4x1", &GetCurrentDeckFormation, 4},
    {"deck_3x2_raid_1", &GetRaidDeck1Formation, 2}, {"deck_1x4_raid_1", &GetRaidDeck1Formation, 3},
    {"deck_2x3_raid_1", &GetRaidDeck1Formation, 1}, {"deck_4x1_raid_1", &GetRaidDeck1Formation, 4},
    {"deck_3x2_raid_2", &GetRaidDeck2Formation, 2}, {"deck_1x4_raid_2", &GetRaidDeck2Formation, 3},
    {"deck_2x3_raid_2", &GetRaidDeck2Formation, 1}, {"deck_4x1_raid_2", &GetRaidDeck2Formation, 4},
    {"deck_arena_1x4", &GetArenaDeckFormation, 3},  {"deck_arena_3x2", &GetArenaDeckFormation, 2},
    {"deck_arena_2x3", &GetArenaDeckFormation, 1},  {"deck_arena_4x1", &GetArenaDeckFormation, 4},
};

// Deck slots 2 and 3 open at account levels 10 and 20: their text centres and their lock goes.
struct DeckSlotRow {
    const char* name;
    int openLevel;
    // Chooses what the row does: a lock row is hidden once the slot is open, a text row stays
    // visible and changes its alignment.
    bool lock;
};

constexpr DeckSlotRow kDeckSlots[] = {
    {"deck_text2", 10, false},
    {"deck_lock2", 10, true},
    {"deck_text3", 20, false},
    {"deck_lock3", 20, true},
};

constexpr int kTextAlignLeft = 1;
constexpr int kTextAlignCentre = 3;

void FillMessengerInvite(const NodeRef& node) {
    // The subtitles serve as a test of the layout, and both icons are required as well. If one of
    // these nodes is missing, neither the icons nor the friend count are touched.
    if (!node->FindNearestNode("invite_sub_title_1", true, nullptr) ||
        !node->FindNearestNode("invite_sub_title_2", true, nullptr)) {
        return;
    }
    NodeRef first = Find(node, "invite_icon_ondri_1");
    NodeRef second = Find(node, "invite_icon_ondri_2");
    if (!first || !second) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const int platform = manager.GetMessengerPlatform();
    // Platform 0 shows the first icon and platform 1 the second. Any other value leaves both as
    // they are, but the count below is still written.
    if (platform == 0 || platform == 1) {
        ShowIf(first, platform == 0);
        ShowIf(second, platform == 1);
    }
    // The count box is looked up in the whole scene and not under this node, so it may sit
    // elsewhere in the layout.
    SetNumber(FindInScene("textbox_ondri_invite_count"), manager.CountPlatformFriendsInGame());
}

} // namespace

void UIHandler::OnUIViewContentUpdateNeeded_d(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'd');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    for (const DeckLayoutRow& row : kDeckLayouts) {
        if (name == row.name) {
            // The formation getters are called only when there is a local user. Without one the
            // layout keeps its present visibility, and the return still ends the search because
            // the name was recognised.
            if (user != nullptr) {
                ShowIf(node, row.formation() == row.drawn);
            }
            return;
        }
    }
    for (const DeckSlotRow& row : kDeckSlots) {
        if (name == row.name) {
            if (user == nullptr) {
                return;
            }
            // The opening level itself counts as open: at level 10 the lock of slot 2 goes and its
            // text is centred, while at level 9 the lock shows and the text is left-aligned.
            const bool open = user->GetLevel() >= row.openLevel;
            if (row.lock) {
                ShowIf(node, !open);
            } else {
                node->SetTextAlignment(open ? kTextAlignCentre : kTextAlignLeft);
            }
            return;
        }
    }
    if (name == "deactivate_account0") {
        ShowIf(node, guestTestChosen == 0);
    }
    // "daily_quest_icon" is listed; its layout gives its content.
}

void UIHandler::OnUIViewContentUpdateNeeded_f(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'f');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    if (name == "fx_sound_gauge") {
        SetGauge(node, GameManager::GetInstance().GetOptionFXVolume());
    } else if (name == "friend_btn_new") {
        // Hidden first and shown again only for a count of at least one, so a mark left from an
        // earlier fill disappears when the count falls to zero.
        Hide(node);
        if (FriendRecordStore::GetInstance().GetRelationThreeCount() >= 1) {
            Show(node);
        }
    } else if (name == "friend_ondri_invite") {
        FillMessengerInvite(node);
    }
}

} // namespace Game
