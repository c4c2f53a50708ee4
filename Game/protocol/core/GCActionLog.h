#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>

// Formats the game's action logs: one JSON object of members (the description) wrapped in a form-style
// body with the game code, the log ids, the channel user id, a sequence number and the connect address.
// One global object serves the whole program; each build overwrites the previous body.
//
// Every text value is JSON-escaped before it is formatted, and a build that would not fit its buffer
// leaves an empty body instead of a cut one.
class GCActionLog {
public:
    using Clock = std::function<std::time_t()>;

    static constexpr size_t kGameCodeSize = 9;
    static constexpr size_t kNowSize = 32;
    static constexpr size_t kChannelUserIDSize = 64;
    static constexpr size_t kDescriptionSize = 8192;
    static constexpr size_t kConnectIPSize = 16;
    static constexpr size_t kBodySize = 8192;

    struct HeroEntry {
        int32_t templateID = 0;
        const char* status = nullptr; // "%d,%d,%d,%d,%d,%d" of six battle values; empty for an empty slot
    };

    // The program's action log, created on first use.
    static GCActionLog& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // Starts with game code "kelvs", connect address "0" and everything else empty. The clock gives the
    // current time; the default is the system clock.
    explicit GCActionLog(Clock clock = {});

    // Copies a channel user id shorter than 64 bytes and answers 1; a null or longer one answers 0 and the
    // previous id stays.
    int SetChannelUserID(const char* text);

    // Writes the local time as "%04d-%02d-%02d %02d:%02d:%02d:000"; when the conversion fails the previous
    // text stays. Answers the buffer.
    const char* StampNow();

    // Raid play result (log ids 3 / 2).
    const char* BuildPlayLog(int64_t sequence, char playMode, char playModeSub, const char* stageText,
                             int32_t level, int32_t experience, const std::array<HeroEntry, 5>& heroes,
                             int64_t itemUniqueID, int32_t itemTemplateID, int64_t heroUniqueID,
                             int32_t heroTemplateID, int32_t playTime, int32_t score, int32_t myScore,
                             int32_t moneySubStage, int32_t money, int16_t fame, int32_t cash,
                             int32_t guildPoint, int32_t guildIndex, int32_t myCash, int64_t myMoney,
                             int16_t myStamina, int16_t myTowerStamina, int16_t myArenaStamina,
                             int16_t myFame, int32_t raidProbability, int32_t raidUniqueID, char result);
    // Raid ranking (log ids 9 / 1).
    const char* BuildRaidRankingLog(int64_t sequence, int32_t level, char playMode, int32_t ranking,
                                    int32_t raidUniqueID, int32_t rankingPercent, int32_t guildIndex,
                                    char guildRank, int32_t guildPointSum);
    // Raid entry (log ids 103 / 100).
    const char* BuildRaidEntryLog(int64_t sequence, int32_t level, int32_t raidIndex, int32_t raidStageID,
                                  int32_t raidLevel, char raidType);

    // The action-log sender: the logs go nowhere; answers 1 for every body.
    int Send(const char* /*body*/) const { return 1; }

    const char* GetGameCode() const { return m_gameCode; }
    uint32_t GetLogID() const { return m_logID; }
    uint32_t GetLogDetailID() const { return m_logDetailID; }
    const char* GetNow() const { return m_now; }
    const char* GetConnectIP() const { return m_connectIP; }
    const char* GetDescription() const { return m_description; }
    const char* GetBody() const { return m_body; }
    bool HasChannelUserID() const { return m_channelUserID[0] != 0; }

private:
    void Begin(uint32_t logID, uint32_t logDetailID);
    const char* Finish(int descriptionLength, int64_t sequence);

    char m_gameCode[kGameCodeSize] = {};
    uint32_t m_logID = 0;
    uint32_t m_logDetailID = 0;
    char m_now[kNowSize] = {};
    char m_channelUserID[kChannelUserIDSize] = {};
    char m_description[kDescriptionSize] = {};
    char m_connectIP[kConnectIPSize] = {};
    char m_body[kBodySize] = {};
    Clock m_clock;
};
