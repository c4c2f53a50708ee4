#pragma once

#include "Game/protocol/arena/GPPacketDataArenaEnemyInfo.h"
#include "Game/protocol/arena/GPPacketDataArenaRankInfo.h"
#include "Game/protocol/arena/GPPacketDataArenaUserInfo.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Game {

// The arena state the screens share: a plain record embedded in the game manager. The arena answers store
// into it, the arena screens and the arena play read it, and it owns the small requests behind the arena
// buttons and the table of arena result messages.
class ArenaModel {
public:
    static constexpr int32_t kNoRank = 999999;
    static constexpr int32_t kNoTopPoints = 999999;
    static constexpr int kRankingPageSize = 50;
    static constexpr int kLastRankingPage = 3;
    static constexpr uint32_t kArenaStage = 30001;
    static constexpr uint32_t kArenaReplayStage = 30002;
    // The game manager's countdown timer of the season and the request-guard slot of the arena requests.
    static constexpr int kSeasonTimer = 3;
    static constexpr int kRequestSlot = 4;
    static constexpr int kArenaDeck = 3;

    ArenaModel() { Reset(); }
    ~ArenaModel() { Reset(); }
    ArenaModel(const ArenaModel&) = delete;
    ArenaModel& operator=(const ArenaModel&) = delete;

    // Clears the whole record; top points are 999999 until ranking page 0 arrives.
    void Reset();

    // --- What the arena answers store ---
    // Starts countdown timer 3 with the seconds and keeps the season-running flag.
    void SetSeasonState(bool running, int secondsLeft);
    bool IsSeasonRunning() const { return m_seasonRunning != 0; }
    // Page index, then the table cleared and the entries copied (at most a page of 50; a negative count
    // copies none). Page 0 with entries sets top points to their largest ranking points.
    void SetRankingPage(int page, const GPPacketDataArenaRankInfo* entries, int count);
    int GetRankingPage() const { return m_rankingPage; }
    int GetRankingEntryCount() const { return m_rankingCount; }
    const GPPacketDataArenaRankInfo* GetRankingEntry(int i) const {
        return i >= 0 && i < m_rankingCount ? &m_ranking[i] : nullptr;
    }
    int32_t GetTopPoints() const { return m_topPoints; }
    void SetOpponent(const GPPacketDataArenaEnemyInfo& opponent, int32_t fightingPower) {
        m_opponent = opponent;
        m_opponentFightingPower = fightingPower;
    }
    // Stage 30002 for a friend battle, else 30001; nothing without its template. Otherwise the flags take
    // the battle's kind and the game manager sets both teams up and enters the arena play.
    void StartBattle(bool friendBattle);
    // The arena result table: a message box, a refresh or nothing by the code; the payment answer (1346)
    // carries the payment error code that result 800 reads.
    void ShowResultMessage(int code, const void* paymentAnswer);
    // Kind 1 the season list ("arena_season"), 2 the friend list ("arena_friend"); others nothing.
    void RefreshRankingList(int kind, bool resetScroll);
    // The information panel of the current scene; OpenInfoPanel opens layout 463 first.
    void UpdateInfoPanel();
    void OpenInfoPanel();
    // A 32-byte result 1348 holding only the win flag goes into the received queue; result state 3.
    void PushLocalResult(bool win);

    // --- What the arena buttons run ---
    // Inside slot 4's one-second guard, or when the page would not change: false and nothing sent.
    bool RequestNextRankingPage();
    bool RequestPreviousRankingPage();
    // The level, season and deck gates (layouts 464, 465, 466), then request 1344.
    void RequestMatch();
    // Layout 200 when the fame the entry adds would pass the limit.
    void RequestMatchCheckingFame();
    void OpenVersusScreen(const std::string& layoutPath);
    void StartFight();
    void ContinueAfterIntro();

    // The topaz of the arena reward table for the points and the streak: in groups 1 then 2, the first
    // range holding its value (kind 1 the points, kind 2 the streak) gives that part; the sum of both.
    // The bounds compare signed, so a losing streak below zero finds its own ranges.
    static uint32_t GetTopazReward(int points, int streak);

    // Set while the arena battle is a friend battle: it reports no result and shows no points.
    bool IsFriendBattle() const { return m_friendBattle != 0; }
    void SetFriendBattle(bool on) { m_friendBattle = on ? 1 : 0; }
    // Set with a friend battle begun in the friend's village; the village clears it when it takes the player
    // back there.
    bool IsStartedInFriendPlay() const { return m_startedInFriendPlay != 0; }
    void ClearStartedInFriendPlay() { m_startedInFriendPlay = 0; }
    const GPPacketDataArenaUserInfo& GetMyRecord() const { return m_myRecord; }
    GPPacketDataArenaUserInfo& GetMyRecord() { return m_myRecord; }
    void SetMyRecord(const GPPacketDataArenaUserInfo& record) { m_myRecord = record; }
    int32_t GetWinningStreak() const { return m_winningStreak; }
    void SetWinningStreak(int32_t streak) { m_winningStreak = streak; }
    const GPPacketDataArenaEnemyInfo& GetOpponent() const { return m_opponent; }
    int32_t GetOpponentFightingPower() const { return m_opponentFightingPower; }

    // --- The arena answers' older entry points, kept for the handlers that call them ---
    void SetSeasonTimer(int8_t flag, uint32_t seconds) {
        SetSeasonState(flag != 0, static_cast<int>(seconds));
    }
    // The page the answer names (its list-kind byte) with its entries.
    void SetRankingList(int page, const GPPacketDataArenaRankInfo* first, int count) {
        SetRankingPage(page, first, count);
    }
    void ShowArenaError(uint32_t code, const void* record) {
        ShowResultMessage(static_cast<int>(code), record);
    }
    // The friend-battle flag under the name the request senders use: while set, a match's result is posted
    // locally instead of being reported to the server.
    void SetLocalResultFlag(bool local) { SetFriendBattle(local); }
    bool IsLocalResultFlag() const { return IsFriendBattle(); }

private:
    uint8_t m_friendBattle = 0;
    uint8_t m_startedInFriendPlay = 0;
    uint8_t m_seasonRunning = 0;
    GPPacketDataArenaUserInfo m_myRecord;
    int32_t m_winningStreak = 0;
    int32_t m_topPoints = kNoTopPoints;
    int32_t m_rankingPage = 0;
    int32_t m_rankingCount = 0;
    GPPacketDataArenaRankInfo m_ranking[kRankingPageSize];
    GPPacketDataArenaEnemyInfo m_opponent;
    int32_t m_opponentFightingPower = 0;
};

} // namespace Game
