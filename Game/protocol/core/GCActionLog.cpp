/*
 * Builds log bodies in two passes over fixed member buffers. A build method calls Begin to clear
 * the buffers and stamp the time, formats its members into m_description, then hands the snprintf
 * result to Finish, which wraps the description into m_body. The returned pointer refers to
 * m_body, so its text lasts only until the next build. No method takes a lock, so builds on the
 * shared instance must not overlap.
 */
#include "Game/protocol/core/GCActionLog.h"

#include "engine/core/RebuildInPlace.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace {

// The description goes between the braces of I_LogDes, so builders supply a comma-separated member
// list without outer braces. The placeholders must stay in step with the arguments in Finish.
const char* const kBodyTemplate =
    "body={\"I_GameCode\":\"%s\",\"I_LogId\":%d,\"I_LogDetailId\":%d,\"I_ChannelUserId\":"
    "\"%s\",\"I_PCSeq\":\"%lld\",\"I_LogDes\":{%s}, \"I_ConnectIP\":\"%s\"}";

// The text as it appears between JSON quotes. Bytes that are not UTF-8 become U+FFFD rather than
// breaking the log.
std::string Escape(std::string_view text) {
    // The default error handler of dump throws on invalid UTF-8, hence the explicit replace
    // handler.
    std::string quoted =
        nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Drops the quotes that dump puts around a string, because the templates have their own. For
    // example, a"b is dumped as "a\"b" and returned as a\"b. An empty text dumps as two quotes, so
    // the length never goes below zero.
    return quoted.substr(1, quoted.size() - 2);
}

// A null pointer counts as empty text, which is what an unused hero slot passes.
std::string Escape(const char* text) {
    return Escape(std::string_view(text ? text : ""));
}

std::string Escape(char c) {
    return Escape(std::string_view(&c, 1));
}

// snprintf returns the length it needed without the terminator, or a negative value on error. With
// a size of 8192, a result of 8191 fits and 8192 means the text was cut.
bool Fits(int written, size_t size) {
    return written >= 0 && static_cast<size_t>(written) < size;
}

} // namespace

GCActionLog& GCActionLog::GetInstance() {
    static GCActionLog instance;
    return instance;
}

void GCActionLog::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

GCActionLog::GCActionLog(Clock clock) : m_clock(std::move(clock)) {
    std::strcpy(m_gameCode, "kelvs");
    std::strcpy(m_connectIP, "0");
    // Calling an empty std::function throws, so a missing clock is replaced here and StampNow can
    // call m_clock unchecked.
    if (!m_clock) {
        m_clock = [] { return std::time(nullptr); };
    }
}

int GCActionLog::SetChannelUserID(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    // The search stops after 64 bytes, so an unterminated text is not read further. The longest id
    // accepted is 63 characters, which leaves room for the terminator.
    size_t length = strnlen(text, kChannelUserIDSize);
    if (length >= kChannelUserIDSize) {
        return 0;
    }
    // The copy below brings no terminator; clearing first supplies it and removes the tail of a
    // longer previous id.
    std::memset(m_channelUserID, 0, kChannelUserIDSize);
    std::memcpy(m_channelUserID, text, length);
    return 1;
}

const char* GCActionLog::StampNow() {
    std::time_t now = m_clock();
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return m_now;
    }
    // Formatting goes to a local buffer first, so a result that does not fit leaves m_now
    // untouched.
    char text[kNowSize];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. The last group is a fixed
    // 000 because time_t carries no milliseconds here.
    int n = std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d:000", local.tm_year + 1900,
                          local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    if (Fits(n, sizeof(text))) {
        std::memcpy(m_now, text, static_cast<size_t>(n) + 1);
    }
    return m_now;
}

// Has to run before a description is formatted, since the builders read m_now from it. Clearing
// m_body here is also what makes a dropped build return empty text.
void GCActionLog::Begin(uint32_t logID, uint32_t logDetailID) {
    std::memset(m_description, 0, kDescriptionSize);
    std::memset(m_body, 0, kBodySize);
    m_logID = logID;
    m_logDetailID = logDetailID;
    StampNow();
}

// Takes the unchecked snprintf result of the description, so the builders need no overflow test of
// their own.
const char* GCActionLog::Finish(int descriptionLength, int64_t sequence) {
    if (!Fits(descriptionLength, kDescriptionSize)) {
        Platform::Log(Platform::LogLevel::Warning, "ActionLog", "log %u/%u does not fit; dropped", m_logID,
                      m_logDetailID);
        std::memset(m_description, 0, kDescriptionSize);
        return m_body;
    }
    // m_description is inserted as it is, because its values are already escaped and a second pass
    // would break its quotes. The temporary strings behind c_str live until the whole statement
    // ends.
    int n =
        std::snprintf(m_body, kBodySize, kBodyTemplate, Escape(m_gameCode).c_str(), static_cast<int>(m_logID),
                      static_cast<int>(m_logDetailID), Escape(m_channelUserID).c_str(),
                      static_cast<long long>(sequence), m_description, Escape(m_connectIP).c_str());
    // Both buffers hold 8192 bytes, so a description that fits can still overflow once the wrapper
    // is added.
    if (!Fits(n, kBodySize)) {
        Platform::Log(Platform::LogLevel::Warning, "ActionLog", "log %u/%u does not fit; dropped", m_logID,
                      m_logDetailID);
        // snprintf has left a cut but terminated text here; clearing it keeps half a JSON object
        // from being returned.
        std::memset(m_body, 0, kBodySize);
    }
    return m_body;
}

const char* GCActionLog::BuildPlayLog(int64_t sequence, char playMode, char playModeSub,
                                      const char* stageText, int32_t level, int32_t experience,
                                      const std::array<HeroEntry, 5>& heroes, int64_t itemUniqueID,
                                      int32_t itemTemplateID, int64_t heroUniqueID, int32_t heroTemplateID,
                                      int32_t playTime, int32_t score, int32_t myScore, int32_t moneySubStage,
                                      int32_t money, int16_t fame, int32_t cash, int32_t guildPoint,
                                      int32_t guildIndex, int32_t myCash, int64_t myMoney, int16_t myStamina,
                                      int16_t myTowerStamina, int16_t myArenaStamina, int16_t myFame,
                                      int32_t raidProbability, int32_t raidUniqueID, char result) {
    Begin(3, 2);
    std::string status[5];
    for (size_t i = 0; i < heroes.size(); ++i) {
        // The status texts come from the caller, so they are escaped before they enter the format.
        status[i] = Escape(heroes[i].status);
    }
    // The arguments are matched to the placeholders by position alone, so a new member needs both
    // changed together. The 64-bit values are cast to long long to match %lld on platforms where
    // int64_t is another type.
    int n = std::snprintf(
        m_description, kDescriptionSize,
        "\"Now\":\"%s\",\"PlayMode\":\"%s\",\"PlayMode_sub\":\"%s\",\"PlayMode_stage\":\"%s\",\"Level\":%d,"
        "\"Experience\":%d,\"HeroTemplateID1\":%d,\"HeroStatus1\":\"%s\",\"HeroTemplateID2\":%d,"
        "\"HeroStatus2\":"
        "\"%s\",\"HeroTemplateID3\":%d,\"HeroStatus3\":\"%s\",\"HeroTemplateID4\":%d,\"HeroStatus4\":\"%s\","
        "\"HeroTemplateID5\":%d,\"HeroStatus5\":\"%s\",\"ItemUniqueID\":%lld,\"GetItemTemplateID\":%d,"
        "\"HeroUniqueID\":%lld,\"GetHeroTemplateID\":%d,\"PlayTime\":%d,\"Score\":%d,\"MyScore\":%d,"
        "\"GetGameMoneySubStage\":%d,\"GetGameMoney\":%d,\"GetFame\":%d,\"GetCash\":%d,\"GetGuildPoint\":%d,"
        "\"GuildIndex\":%d,\"MyCash\":%d,\"MyGamemoney\":%lld,\"MyStamina\":%d,\"MyTowerStamina\":%d,"
        "\"MyArenaStamina\":%d,\"MyFame\":%d,\"RaidProbability\":%d,\"RaidUniqueID\":%d,\"Result\":\"%s\"",
        Escape(m_now).c_str(), Escape(playMode).c_str(), Escape(playModeSub).c_str(),
        Escape(stageText).c_str(), level, experience, heroes[0].templateID, status[0].c_str(),
        heroes[1].templateID, status[1].c_str(), heroes[2].templateID, status[2].c_str(),
        heroes[3].templateID, status[3].c_str(), heroes[4].templateID, status[4].c_str(),
        static_cast<long long>(itemUniqueID), itemTemplateID, static_cast<long long>(heroUniqueID),
        heroTemplateID, playTime, score, myScore, moneySubStage, money, static_cast<int>(fame), cash,
        guildPoint, guildIndex, myCash, static_cast<long long>(myMoney), static_cast<int>(myStamina),
        static_cast<int>(myTowerStamina), static_cast<int>(myArenaStamina), static_cast<int>(myFame),
        raidProbability, raidUniqueID, Escape(result).c_str());
    return Finish(n, sequence);
}

const char* GCActionLog::BuildRaidRankingLog(int64_t sequence, int32_t level, char playMode, int32_t ranking,
                                             int32_t raidUniqueID, int32_t rankingPercent, int32_t guildIndex,
                                             char guildRank, int32_t guildPointSum) {
    Begin(9, 1);
    // Escaping m_now changes nothing in a normal stamp, which has only digits, spaces, dashes and
    // colons.
    int n =
        std::snprintf(m_description, kDescriptionSize,
                      "\"Now\":\"%s\",\"Level\":%d,\"PlayMode\":\"%s\",\"Ranking\":%d,\"RaidUniqueID\":%d,"
                      "\"RankingPercent\":%d,\"GuildIndex\":%d,\"GuildRank\":%s,\"GuildPointSum\":%d",
                      Escape(m_now).c_str(), level, Escape(playMode).c_str(), ranking, raidUniqueID,
                      rankingPercent, guildIndex, Escape(guildRank).c_str(), guildPointSum);
    return Finish(n, sequence);
}

const char* GCActionLog::BuildRaidEntryLog(int64_t sequence, int32_t level, int32_t raidIndex,
                                           int32_t raidStageID, int32_t raidLevel, char raidType) {
    Begin(103, 100);
    // The raid type is one char turned into text by Escape, so its placeholder is %s.
    int n = std::snprintf(m_description, kDescriptionSize,
                          "\"Now\":\"%s\",\"Level\":%d,\"RaidIndex\":%d,\"RaidStageID\":%d,\"RaidLevel\":%d,"
                          "\"RaidType\":%s",
                          Escape(m_now).c_str(), level, raidIndex, raidStageID, raidLevel,
                          Escape(raidType).c_str());
    return Finish(n, sequence);
}
