/*
 * Checks the exact text of the action log bodies, character by character, along with the rules for
 * the channel user id and for logs that are too long. The log under test takes its time from a
 * clock function that reads a fixture member, and the time zone is pinned to UTC, so each body has
 * one expected text. Tests move the clock by changing that member and then build another log. The
 * later tests cover escaping, the size limit, and what may appear in the program's own log output.
 */
#include "Game/protocol/core/GCActionLog.h"

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace {

constexpr std::time_t kWhen = 1709647629; // 2024-03-05 14:07:09 UTC

// The log is built with the fixture, before SetUp pins the zone, so the zone has to be in place
// only by the time a test asks for a stamp.
class GCActionLogTest : public testing::Test {
protected:
    // The stamps are in local time, so without a fixed zone the expected texts would hold only on
    // machines running in UTC. The old value is copied into a string before setenv, which may
    // invalidate the pointer that getenv returned.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        m_hadTZ = tz != nullptr;
        m_savedTZ = tz ? tz : "";
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        // An unset TZ and an empty one mean different things to the C library, so a variable that
        // was absent is removed again and not restored as an empty string.
        if (m_hadTZ) {
            setenv("TZ", m_savedTZ.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library reread the restored variable, so tests that run later in this
        // process see their own zone.
        tzset();
    }

    // The clock reads this member on each call, so assigning to it is enough to move the log's
    // time.
    std::time_t m_now = kWhen;
    GCActionLog m_log{[this] { return m_now; }};

private:
    bool m_hadTZ = false;
    std::string m_savedTZ;
};

// Slots three and four are both empty, one with an empty text and one with a null pointer; the
// play result must show "" for either.
std::array<GCActionLog::HeroEntry, 5> Heroes() {
    return {GCActionLog::HeroEntry{101, "1,2,3,4,5,6"}, GCActionLog::HeroEntry{102, "7,8,9,10,11,12"},
            GCActionLog::HeroEntry{0, ""}, GCActionLog::HeroEntry{0, nullptr},
            GCActionLog::HeroEntry{105, "0,0,0,0,0,0"}};
}

// Fixes every argument except the stage name and the sequence, so tests can vary the text that
// needs escaping or overflows while the rest of the body stays known.
const char* BuildPlay(GCActionLog& log, const char* stage, int64_t sequence = 11) {
    return log.BuildPlayLog(sequence, 'R', ' ', stage, 30, 4500, Heroes(), 0, 0, 0, 0, 95, 1200, 800, 0, 0, 0,
                            0, 0, 0, 250, 123456789012LL, 40, 5, 3, 900, 0, 555, 'W');
}

TEST_F(GCActionLogTest, StartsWithItsDefaults) {
    EXPECT_STREQ(m_log.GetGameCode(), "kelvs");
    EXPECT_STREQ(m_log.GetConnectIP(), "0");
    EXPECT_FALSE(m_log.HasChannelUserID());
    EXPECT_STREQ(m_log.GetBody(), "");
    EXPECT_EQ(&GCActionLog::GetInstance(), &GCActionLog::GetInstance());
    EXPECT_STREQ(GCActionLog::GetInstance().GetGameCode(), "kelvs");
}

// The largest time value lies in a year too big for the calendar structure, so its conversion
// fails. The stamp then still returns usable text, the one from the call before.
TEST_F(GCActionLogTest, StampsTheLocalTime) {
    EXPECT_STREQ(m_log.StampNow(), "2024-03-05 14:07:09:000");
    // A time the local-time conversion cannot express leaves the previous text.
    m_now = std::numeric_limits<std::time_t>::max();
    EXPECT_STREQ(m_log.StampNow(), "2024-03-05 14:07:09:000");
}

TEST_F(GCActionLogTest, RaidEntryBody) {
    EXPECT_STREQ(
        m_log.BuildRaidEntryLog(12, 30, 7, 30001, 3, 'R'),
        "body={\"I_GameCode\":\"kelvs\",\"I_LogId\":103,\"I_LogDetailId\":100,\"I_ChannelUserId\":\"\","
        "\"I_PCSeq\":\"12\",\"I_LogDes\":{\"Now\":\"2024-03-05 14:07:09:000\",\"Level\":30,\"RaidIndex\":7,"
        "\"RaidStageID\":30001,\"RaidLevel\":3,\"RaidType\":R}, \"I_ConnectIP\":\"0\"}");
    EXPECT_EQ(m_log.GetLogID(), 103u);
    EXPECT_EQ(m_log.GetLogDetailID(), 100u);
}

TEST_F(GCActionLogTest, RaidRankingBody) {
    EXPECT_STREQ(m_log.BuildRaidRankingLog(13, 30, 'R', 2, 555, 0, 0, ' ', 0),
                 "body={\"I_GameCode\":\"kelvs\",\"I_LogId\":9,\"I_LogDetailId\":1,\"I_ChannelUserId\":\"\","
                 "\"I_PCSeq\":\"13\",\"I_LogDes\":{\"Now\":\"2024-03-05 "
                 "14:07:09:000\",\"Level\":30,\"PlayMode\":\"R\","
                 "\"Ranking\":2,\"RaidUniqueID\":555,\"RankingPercent\":0,\"GuildIndex\":0,\"GuildRank\": ,"
                 "\"GuildPointSum\":0}, \"I_ConnectIP\":\"0\"}");
}

// The negative sequence shows that I_PCSeq is signed and written as quoted text. The money value
// 123456789012 is beyond 32 bits, so a narrower type on its way into the body would change the
// digits.
TEST_F(GCActionLogTest, PlayResultBody) {
    EXPECT_STREQ(
        BuildPlay(m_log, "Stage 3-1", -7),
        "body={\"I_GameCode\":\"kelvs\",\"I_LogId\":3,\"I_LogDetailId\":2,\"I_ChannelUserId\":\"\",\"I_"
        "PCSeq\":\"-7\","
        "\"I_LogDes\":{\"Now\":\"2024-03-05 14:07:09:000\",\"PlayMode\":\"R\",\"PlayMode_sub\":\" \","
        "\"PlayMode_stage\":\"Stage 3-1\",\"Level\":30,\"Experience\":4500,\"HeroTemplateID1\":101,"
        "\"HeroStatus1\":\"1,2,3,4,5,6\",\"HeroTemplateID2\":102,\"HeroStatus2\":\"7,8,9,10,11,12\","
        "\"HeroTemplateID3\":0,\"HeroStatus3\":\"\",\"HeroTemplateID4\":0,\"HeroStatus4\":\"\","
        "\"HeroTemplateID5\":105,\"HeroStatus5\":\"0,0,0,0,0,0\",\"ItemUniqueID\":0,\"GetItemTemplateID\":0,"
        "\"HeroUniqueID\":0,\"GetHeroTemplateID\":0,\"PlayTime\":95,\"Score\":1200,\"MyScore\":800,"
        "\"GetGameMoneySubStage\":0,\"GetGameMoney\":0,\"GetFame\":0,\"GetCash\":0,\"GetGuildPoint\":0,"
        "\"GuildIndex\":0,\"MyCash\":250,\"MyGamemoney\":123456789012,\"MyStamina\":40,\"MyTowerStamina\":5,"
        "\"MyArenaStamina\":3,\"MyFame\":900,\"RaidProbability\":0,\"RaidUniqueID\":555,\"Result\":\"W\"}, "
        "\"I_ConnectIP\":\"0\"}");
}

TEST_F(GCActionLogTest, PlayResultBodyStaysValidJsonWithAnAwkwardStageName) {
    // Holds what JSON text cannot carry unescaped: a quote, a backslash, the control byte 1 and a
    // tab. The hex escape ends before the s, which is not a hex digit.
    const std::string stage = "Q\"uote\\back\x01slash\ttab";
    std::string body = BuildPlay(m_log, stage.c_str());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It guards the next line, which cuts off those five characters to leave the JSON.
    ASSERT_EQ(body.rfind("body=", 0), 0u);
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line reports as an ordinary failure.
    nlohmann::json parsed = nlohmann::json::parse(body.substr(5), nullptr, false);
    ASSERT_FALSE(parsed.is_discarded());
    EXPECT_EQ(parsed["I_LogDes"]["PlayMode_stage"].get<std::string>(), stage);
    EXPECT_EQ(parsed["I_LogDes"]["HeroStatus2"].get<std::string>(), "7,8,9,10,11,12");
    EXPECT_EQ(parsed["I_PCSeq"].get<std::string>(), "11");
    EXPECT_EQ(parsed["I_ConnectIP"].get<std::string>(), "0");
}

TEST_F(GCActionLogTest, LogsOfOneSecondShareTheirTime) {
    // Kept as a copy, so the first body can still be searched after a second log has been built.
    std::string first = m_log.BuildRaidEntryLog(1, 1, 1, 1, 1, 'U');
    std::string firstNow = m_log.GetNow();
    m_log.BuildRaidRankingLog(2, 1, 'R', 0, 1, 0, 0, ' ', 0);
    EXPECT_EQ(firstNow, m_log.GetNow());
    // The clock counts whole seconds, so the last field of the stamp stays at zero.
    EXPECT_EQ(firstNow.substr(firstNow.size() - 4), ":000");
    EXPECT_NE(first.find(firstNow), std::string::npos);
    m_now += 1;
    m_log.BuildRaidEntryLog(3, 1, 1, 1, 1, 'U');
    EXPECT_STREQ(m_log.GetNow(), "2024-03-05 14:07:10:000");
}

// A text of 63 bytes is accepted and one of 64 is refused. A refusal, for length or for null,
// returns 0 and keeps the id set before, which the body built at the end confirms.
TEST_F(GCActionLogTest, ChannelUserIdMustFit) {
    EXPECT_EQ(m_log.SetChannelUserID(nullptr), 0);
    EXPECT_FALSE(m_log.HasChannelUserID());
    const std::string id = "cu-" + std::string(60, '7'); // 63 bytes
    EXPECT_EQ(m_log.SetChannelUserID(id.c_str()), 1);
    EXPECT_EQ(m_log.SetChannelUserID(std::string(64, '8').c_str()), 0);
    EXPECT_EQ(m_log.SetChannelUserID(nullptr), 0);
    std::string body = m_log.BuildRaidEntryLog(1, 1, 1, 1, 1, 'R');
    // Compared without printing: the id is a secret.
    EXPECT_TRUE(body.find("\"I_ChannelUserId\":\"" + id + "\"") != std::string::npos);
    EXPECT_TRUE(body.find(std::string(64, '8')) == std::string::npos);
}

// A log that is too long is dropped whole and not cut short, since a cut body would no longer
// parse. The limit applies to the escaped text: 1500 control bytes become six characters each,
// 9000 in all, as long as the plain name above. The last call shows that a dropped log does not
// spoil the next one.
TEST_F(GCActionLogTest, ALogThatDoesNotFitLeavesAnEmptyBody) {
    std::string stage(9000, 's');
    EXPECT_STREQ(BuildPlay(m_log, stage.c_str()), "");
    EXPECT_STREQ(m_log.GetDescription(), "");
    // Escaping can make a text six times longer.
    std::string controls(1500, '\x02');
    EXPECT_STREQ(BuildPlay(m_log, controls.c_str()), "");
    EXPECT_STRNE(BuildPlay(m_log, "short"), "");
}

TEST_F(GCActionLogTest, NoSecretReachesTheLog) {
    std::string captured;
    Platform::LogLevel previous = Platform::GetLogLevel();
    // The lowest threshold is wanted here, so that debug messages reach the sink as well.
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink([&](Platform::LogLevel, const char* tag, const char* message) {
        captured += tag;
        captured += message;
    });
    const std::string id = "secret-channel-user";
    m_log.SetChannelUserID(id.c_str());
    // This oversized log is the one that makes the logger report something; the two that follow
    // fit and carry the id in their bodies.
    BuildPlay(m_log, std::string(9000, 's').c_str());
    m_log.BuildRaidEntryLog(1, 1, 1, 1, 1, 'R');
    m_log.BuildRaidRankingLog(1, 1, 'R', 0, 1, 0, 0, ' ', 0);
    // The sink holds a reference to the local string, so it must be removed before the test
    // returns, or a later message would write to a dead object.
    Platform::SetLogSink({});
    Platform::SetLogLevel(previous);
    // Without this, the search below would also pass if the sink had received nothing at all.
    EXPECT_FALSE(captured.empty()) << "the dropped log is reported";
    EXPECT_TRUE(captured.find(id) == std::string::npos);
}

} // namespace
