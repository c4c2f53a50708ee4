#pragma once

#include "Game/protocol/arena/GPPacketDataArenaEnemyInfo.h"
#include "Game/protocol/arena/GPPacketDataArenaUserInfo.h"

#include <cstdint>

namespace Game {

// The arena state the screens share: a plain record embedded in the game manager.
class ArenaModel {
public:
    static constexpr int32_t kNoRank = 999999;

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
        localResult = 0;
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
    uint8_t localResult = 0;

private:
    uint8_t m_friendBattle = 0;
    int32_t m_winningStreak = 0;
    GPPacketDataArenaUserInfo m_myRecord;
    GPPacketDataArenaEnemyInfo m_opponent;
    int32_t m_opponentFightingPower = 0;
};

} // namespace Game
