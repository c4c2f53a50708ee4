#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Game {

// The arena state the screens share.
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
};

} // namespace Game
