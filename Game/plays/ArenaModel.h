#pragma once

#include "Game/protocol/arena/GPPacketDataArenaEnemyInfo.h"
#include "Game/protocol/arena/GPPacketDataArenaUserInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Game {

// The arena state the screens share: a plain record embedded in the game manager.
class ArenaModel {
public:
    static constexpr int32_t kNoRank = 999999;
    static constexpr int kOwnRecordSize = 96;
    static constexpr int kRankingEntrySize = 117;
    static constexpr uint32_t kArenaStage = 30001;
    static constexpr uint32_t kArenaReplayStage = 30002;

    ArenaModel() { Reset(); }

    // Clears the arena state; the own rank is unknown until the server sends it.
    void Reset() {
        ownRank = kNoRank;
        ownPoints = 0;
        selectedOpponent = 0;
        m_friendBattle = 0;
        m_winningStreak = 0;
        m_myRecord = GPPacketDataArenaUserInfo();
        m_opponent = GPPacketDataArenaEnemyInfo();
        m_opponentFightingPower = 0;
        arenaValue = 0;
        for (uint8_t& b : ownRecord) {
            b = 0;
        }
        seasonFlag = 0;
        seasonSeconds = 0;
        rankingKind = 0;
        ranking.clear();
        replay = 0;
        preparedStage = 0;
        friendRanks.clear();
        localResult = 0;
    }

    // Arena answers
    // The season state and its countdown.
    void SetSeasonTimer(int8_t flag, uint32_t seconds) {
        seasonFlag = flag;
        seasonSeconds = seconds;
    }
    // Ranking entries of 117 bytes of one list kind.
    void SetRankingList(int kind, const uint8_t* first, int count);
    int GetRankingCount() const { return static_cast<int>(ranking.size() / kRankingEntrySize); }
    // Records the replay flag and the stage of the coming arena battle (30002 for a replay, else 30001).
    void PrepareBattle(bool isReplay) {
        replay = isReplay ? 1 : 0;
        preparedStage = isReplay ? kArenaReplayStage : kArenaStage;
    }
    // A refused arena request: the arena text of the code in a message box.
    void ShowArenaError(uint32_t code, const void* record);
    // The arena panel and its ranking tabs fill themselves from this state when open; the counts say how
    // often the answers asked, and which tab was asked for last.
    void FillArenaInfo() { ++panelFills; }
    void RefreshRankingList(int tab, bool) {
        ++rankingRefreshes;
        lastRefreshedTab = tab;
    }

    // Arena rank and score of the friends the friend ranking answer named, by user id and platform.
    void SetFriendRank(const std::string& userId, int platform, uint32_t rank, uint32_t score) {
        friendRanks[userId + "#" + std::to_string(platform)] = {rank, score};
    }
    const std::pair<uint32_t, uint32_t>* FindFriendRank(const std::string& userId, int platform) const {
        const auto it = friendRanks.find(userId + "#" + std::to_string(platform));
        return it == friendRanks.end() ? nullptr : &it->second;
    }
    // While set, a match's result is posted locally instead of being reported to the server.
    void SetLocalResultFlag(bool local) { localResult = local ? 1 : 0; }
    bool IsLocalResultFlag() const { return localResult != 0; }

    // Set while the arena battle is a friend battle: it reports no result and shows no points.
    bool IsFriendBattle() const { return m_friendBattle != 0; }
    void SetFriendBattle(bool on) { m_friendBattle = on ? 1 : 0; }
    const GPPacketDataArenaUserInfo& GetMyRecord() const { return m_myRecord; }
    void SetMyRecord(const GPPacketDataArenaUserInfo& record) { m_myRecord = record; }
    int32_t GetWinningStreak() const { return m_winningStreak; }
    void SetWinningStreak(int32_t streak) { m_winningStreak = streak; }
    const GPPacketDataArenaEnemyInfo& GetOpponent() const { return m_opponent; }
    int32_t GetOpponentFightingPower() const { return m_opponentFightingPower; }
    void SetOpponent(const GPPacketDataArenaEnemyInfo& opponent, int32_t fightingPower) {
        m_opponent = opponent;
        m_opponentFightingPower = fightingPower;
    }

    // The topaz of the arena reward table for the points and the streak: in groups 1 then 2, the first
    // range holding its value (kind 1 the points, kind 2 the streak) gives that part; the sum of both.
    static uint32_t GetTopazReward(int points, int streak);

    int32_t ownRank = kNoRank;
    int32_t ownPoints = 0;
    uint32_t selectedOpponent = 0;
    int16_t arenaValue = 0;
    uint8_t ownRecord[kOwnRecordSize] = {};
    int8_t seasonFlag = 0;
    uint32_t seasonSeconds = 0;
    int rankingKind = 0;
    std::vector<uint8_t> ranking;
    uint8_t replay = 0;
    uint32_t preparedStage = 0;
    int panelFills = 0;
    int rankingRefreshes = 0;
    int lastRefreshedTab = 0;
    std::map<std::string, std::pair<uint32_t, uint32_t>> friendRanks;
    // End of arena answers.
    uint8_t localResult = 0;

private:
    uint8_t m_friendBattle = 0;
    int32_t m_winningStreak = 0;
    GPPacketDataArenaUserInfo m_myRecord;
    GPPacketDataArenaEnemyInfo m_opponent;
    int32_t m_opponentFightingPower = 0;
};

} // namespace Game
