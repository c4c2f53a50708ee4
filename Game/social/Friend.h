#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PointerTo.h"

class GCHero;
class GCPacketDataFriend;

namespace Game {

class UIView;

// The friend screens' state.
class Friend {
public:
    // The visit data: the visited friend's hero views (the next hero deck asks anew), texts and values; also
    // run by each visit answer before it fills them and when the friend play unloads. The village heroes stay
    // until the next visit answer replaces them: the play's characters point at them until its scene goes.
    void Reset() {
        selectedTab = 0;
        lastMessengerResultKind = 0;
        lastMessengerResultCode = 0;
        lastMessengerResultReceiver.clear();
        m_visitUserId.clear();
        visitedNickname.clear();
        visitedAccountKey.clear();
        ClearHeroViews();
        heroViewsLoaded = 0;
        selectedHeroView = 0;
        visitValue = 0;
        visitedRepresentativeHero = 0;
        visitedIsMessengerFriend = 0;
        visitedLevel = 0;
    }
    // The game manager's reset: invite state, messenger blocked and friend counter, then the visit data.
    void Clear() {
        messengerRequestKind = 0;
        ondriIgnoreLocked = 0;
        helpCount = 0;
        Reset();
    }
    // The per-login reset: the battle asked for after a visit goes too.
    void ClearForNewSession() {
        openBattleStart = 0;
        m_resend2990 = false;
        Clear();
    }
    // The kind of messenger message in progress (0 none; the invitation sets 2).
    void SetInviteState(int kind) { messengerRequestKind = kind; }
    // The outcome of a fame (kind 1) or invitation (kind 2) message to a messenger friend (code 0: sent):
    // its popup, and the receiver marked as taking no further message where the outcome says so.
    void OnMessengerMessageResult(int kind, int code, const std::string& receiver);

    // The user whose village a later visit shows.
    void SetVisitUserId(const std::u32string& userId) { m_visitUserId = userId; }
    const std::u32string& GetVisitUserId() const { return m_visitUserId; }
    void SetVisitNickname(const std::u32string& nickname) { visitedNickname = nickname; }

    // The friend record of that nickname whose relation state the filter accepts (0: any, 1: 0 and 2, 2: 1,
    // 3: 0..2, 4: 3, others none); a messenger friend (0, 2) counts only when on the platform friend list if
    // `requirePlatformFriend`. Null when absent or for a null name.
    GCPacketDataFriend* FindFriend(const char* name, int filter, bool requirePlatformFriend) const;
    // The friend battle start asked for a friend.
    void OpenFriendBattleStart(const std::basic_string<unsigned int>& name);

    // Game-friend answers: what they ask of the friend screens, kept for the screens to show.
    // Tabs: 1 messenger friends, 2 messenger invites, 3 game friends, 4 requests to accept, 5 sent
    // requests, 6 search.
    // The list view of tab 1..6 in the village play's UI, else in the current scene's; null when none.
    static Engine::PointerTo<UIView> FindFriendListView(int tab);
    // Refills the tab's list (to its top with `flag`); a tab not on screen is skipped.
    void RefreshFriendListView(int tab, int flag);
    // The message box of a friend answer's result code (118 only clears the friend counter).
    void ShowResultMessage(int result);
    // A fame answer: during an automatic run the wait popup (UI 430) times the next gift.
    void OnFameSent();
    // The invite answer: the invite count text, the milestone popup of the code, and the invited friend
    // (by hashed messenger id) takes no second invite.
    void OnInviteAck(int32_t code, const char* hashedUserId);
    // A friend request answered: refused, the record goes; accepted, it becomes a game friend.
    void OnAcceptResult(bool accepted, GCPacketDataFriend* record);
    // A search answer: the find tab, or the user popup when the search came from a chat link.
    void ShowSearchResult(const char* nickname, const char* accountId, int8_t platform);
    // The player the last search answer found (from the search results), or none; a friend request sent to
    // them is recorded from it.
    void RememberSearchedPlayer(const char* nickname, const char* accountId);
    // The player data answer: the messenger's blocked text clears option bit 2; changed bits (or a 2990
    // the client refused before) go to the server.
    void ApplyMessageBlocked();
    void OpenGiftNotice() { ++giftNotices; }
    // The visited friend's panel values.
    struct VisitPanel {
        std::string userId;
        std::string nickname;
        int platform = 0;
        uint32_t value249 = 0;
        int level = 0;
        int value109 = 0;
        uint32_t value110 = 0;
        uint32_t value253 = 0;
    };
    void FillVisitPanel(const VisitPanel& panel) { visitPanel = panel; }
    void OpenFriendBattleStart(const std::string& userId);
    void ClearHeroViews() { heroViews.clear(); }
    // The visited friend's heroes, freed: only when no play character points at them any more.
    void ClearVillageHeroes() { visitHeroes.clear(); }
    // Refills the visited friend's hero list ("friend_hero_deck_list" in the current scene) from the views.
    void FillFriendHeroDeck(int deck);
    // The player last searched: a request sent to that player keeps these values.
    struct SearchedPlayer {
        std::u32string userId;
        std::string account;
        int16_t level = 0;
        uint8_t flags = 0;
        uint32_t values[3] = {};
    };

    // Friend hero detail and friend list orders
    // The hero view the friend hero detail shows; null when the index lies outside the loaded views.
    const std::array<uint8_t, 44>* GetSelectedHeroView() const {
        return selectedHeroView >= 0 && static_cast<size_t>(selectedHeroView) < heroViews.size()
                   ? &heroViews[static_cast<size_t>(selectedHeroView)]
                   : nullptr;
    }
    // The order of friend list tab 1..6 (kind 0 name, 1 last connection, 2 fighting power). The tab's list
    // view keeps it: it is stored there and the list refilled only while the view is in the scene.
    static constexpr int kFriendListTabs = 6;
    void SetFriendListSort(int tab, int kind, bool descending);

    int32_t lastResult = 0;
    int32_t resultCount = 0;
    int32_t fameSentCount = 0;
    int32_t giftNotices = 0;
    VisitPanel visitPanel;
    uint8_t openBattleStart = 0;
    // The visited friend's heroes and the hero views of a friend's deck (44-byte records).
    std::vector<std::shared_ptr<GCHero>> visitHeroes;
    std::vector<std::array<uint8_t, 44>> heroViews;
    uint8_t heroViewsLoaded = 0;
    int32_t heroDeckFilled = 0;
    SearchedPlayer searchedPlayer;

    int32_t messengerRequestKind = 0;
    int32_t selectedTab = 0;
    int32_t lastMessengerResultKind = 0;
    int32_t lastMessengerResultCode = 0;
    std::string lastMessengerResultReceiver;
    // The messenger reports that the player blocks messages: the ignore option is locked on.
    uint8_t ondriIgnoreLocked = 0;

    // Friend hero detail.
    int32_t selectedHeroView = 0;
    // Account option request
    // Request 2990 with the local user's option set; false without a user or when the client refuses it
    // (then the next player data answer sends it again).
    bool SendRequest2990();
    // Per-login counters: the friends who helped since the last per-login reset (the village entry shows
    // the number). ClearCounters empties them with the rest of the friend screens' state.
    uint32_t helpCount = 0;
    void ClearCounters();
    // The user id of the village on screen: "Go to Visit." sends nothing for it.
    std::u32string shownVillageUserId;
    // Automatic fame sending to the game-friends list: ask before a run, send the next gift, end the run.
    void CheckFameAutoSend();
    void StepFameAutoSend();
    void EndFameAutoSend();
    // The player's consent to go on past the fame limit, kept on the game-friends list.
    void SetFameOverflowAccepted(bool accepted);
    // The messenger heart message to a friend of relation state 0 or 2 whose messenger flag bit 1 is set,
    // through the shell with the player's messenger nickname; nothing for others or a null record.
    static void SendMessengerFame(const GCPacketDataFriend* record);

    // The messenger entry of a platform user id, as the game manager keeps them; null when none.
    struct OndriUserData* FindPlatformFriend(const char* userId);

    // Friend village panel, friend hero deck and friend battle start
    // The visit answer: the visited player's heroes stand in the friend play, the panel tells who it is.
    void ShowVillageVisit(const char* nickname, const char* accountId, int8_t platform, uint32_t value,
                          int32_t level, int8_t messengerFriend, uint32_t representativeHero, uint32_t power);
    // The panel's nickname and the buttons that fit the relation: fame gift or its cool-down, friend request.
    void RefreshVillageFamePanel();
    void RefreshVillageFamePanelIfVisiting();
    // Refills "friend_hero_deck_list" from the hero views as they are, without sorting.
    void RefreshFriendHeroDeck();
    // Back from a friend battle with a messenger friend: the messenger tab opens instead of the game tab.
    void SelectMessengerTab(const char* nickname);
    // Deck mode 4 and the friend battle start popup (UI 532) aimed at the nickname.
    void OpenFriendBattleStart(const char* nickname);
    std::u32string visitedNickname;
    std::u32string visitedAccountKey;
    uint32_t visitValue = 0;
    uint32_t visitedRepresentativeHero = 0;
    int8_t visitedIsMessengerFriend = 0;
    int32_t visitedLevel = 0;

private:
    std::u32string m_visitUserId;
    bool m_resend2990 = false;
};

} // namespace Game
