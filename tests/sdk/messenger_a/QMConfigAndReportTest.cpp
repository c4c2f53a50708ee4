/*
 * Checks the messenger SDK's supporting parts: app id conversion, error tables, the policy it
 * fetches from its server, its usage reports and the analytics it starts. Policy and reports are
 * real HTTP requests to a loopback server: a test scripts the reply, makes the call, lets the
 * fixture settle and then looks at the recorded requests or the changed settings. The policy is
 * shared state with wide effect, because its report switch also turns analytics off. Analytics is
 * checked through its own lists of events, accounts and monitor records.
 */
#include "MessengerAFixture.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/WallClock.h"
#include "sdk/analytics_b/QDL.h"
#include "sdk/analytics_b/QDLAppMonitorStat.h"
#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/CQXAppidConvert.h"
#include "sdk/messenger_a/ConfigManager.h"
#include "sdk/messenger_a/QMDataReport.h"
#include "sdk/messenger_a/QMOpenSDKErrorUtil.h"
#include "sdk/messenger_a/QXAppidConvert.h"
#include "sdk/messenger_a/QuenmarRequest.h"

#include "platform/foundation/MainQueue.h"
#include "tests/support/LogCapture.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

// Adds the two server paths; the server, the temporary folder and Settle come from the base
// fixture.
class QMConfigAndReportTest : public MessengerAFixture {
protected:
    static constexpr const char* kPolicy = "/peltaconnectopen/openapi/policy_conf";
    static constexpr const char* kReport = "/report/report";
};

TEST_F(QMConfigAndReportTest, AppIdsConvertBetweenTheirTwoForms) {
    // The second form is the number in eight upper-case hex digits: 123456 is 0x1E240, hence
    // "Pelta0001E240". 100000001 is written as 00000001, and 00000002 reads back as 100000002. The
    // largest value is 4294967295, eight F's; one more is refused.
    const struct {
        std::string appId;
        std::optional<std::string> connection;
        std::optional<std::string> mpelta;
    } cases[] = {
        {"123456", "123456", "Pelta0001E240"},
        {"Pelta0001e240", "123456", "Pelta0001E240"},
        {"Pelta0001E240", "123456", "Pelta0001E240"},
        {"", "0", "Pelta00000000"},
        {"4294967295", "4294967295", "PeltaFFFFFFFF"},
        {"100000001", "100000001", "Pelta00000001"},
        {"Pelta00000002", "100000002", "Pelta00000002"},
        {"pelta0001E240", std::nullopt, std::nullopt},
        {"Pelta0001E24", std::nullopt, std::nullopt},
        {"Pelta0001E2400", std::nullopt, std::nullopt},
        {"Pelta0001E24G", std::nullopt, std::nullopt},
        {"12345678901", std::nullopt, std::nullopt},
        {"4294967296", std::nullopt, std::nullopt},
        {"12a", std::nullopt, std::nullopt},
        {std::string("12\0"
                     "3",
                     4),
         std::nullopt, std::nullopt},
    };
    // Hex digits may be lower case but the prefix may not. The last case holds a zero byte inside
    // its four characters, which a C string reading would cut to a valid "12"; its literal is
    // split so that the 3 does not join the octal escape.
    for (const auto& c : cases) {
        QXAppidConvert convert;
        EXPECT_EQ(convert.InitWithAppId(c.appId), c.connection.has_value()) << c.appId;
        // A refused id leaves both forms unset, so no half-converted value can be picked up.
        EXPECT_EQ(convert.GetConnectionAppId(), c.connection) << c.appId;
        EXPECT_EQ(convert.GetMPeltaAppId(), c.mpelta) << c.appId;
    }
    EXPECT_FALSE(CQXAppidConvert::IsConnectionAppId(nullptr));
    EXPECT_FALSE(CQXAppidConvert::IsMPeltaAppId(nullptr));
}

TEST_F(QMConfigAndReportTest, ErrorCodesBecomeRecordsWithTheirMessages) {
    const struct {
        int code;
        int ret;
        std::string msg;
    } sdkCodes[] = {{-1, 1, "未知错误"},
                    {14, 1, "未知错误"},
                    {0, 0, "操作成功"},
                    {-2, -2, "不支持的接口"},
                    {65536, 65536, "设置头像图片过大, 需要小于(3264 * 2448)"},
                    {13, 13, "页面错误"}};
    // A code without a message of its own, here -1 and 14, is replaced by 1 with the generic text;
    // the others keep their number.
    for (const auto& c : sdkCodes) {
        const auto record = QMOpenSDKErrorUtil::openSDKErrorWithCode(c.code);
        EXPECT_EQ(record["ret"], c.ret) << c.code;
        EXPECT_EQ(record["msg"], c.msg) << c.code;
        // The extra information appears in records made from a system error, not in those made
        // from a bare code.
        EXPECT_FALSE(record.contains(QMOpenSDKErrorUtil::kExtraInfoKey));
    }
    const std::pair<int, int> serverCodes[] = {{100030, 3}, {100031, 4}, {100013, 8},
                                               {100014, 3}, {100027, 3}, {100028, 8},
                                               {200000, 8}, {0, 0},      {-5, 8}};
    // Server codes are folded into the SDK's smaller set: several share 3, and 8 also takes in
    // numbers as different as 200000 and -5. Zero stays zero.
    for (const auto& [server, sdk] : serverCodes) {
        EXPECT_EQ(QMOpenSDKErrorUtil::openSDKErrorWithCommonServerCode(server)["ret"], sdk) << server;
    }
    // Every code of the dense run from -1000 to -1021, both ends of the other ranges and their neighbours.
    const std::pair<long long, int> urlCodes[] = {
        {-999, 1},   {-1000, 6},  {-1001, 9},  {-1002, 6}, {-1003, 5},  {-1004, 5},  {-1005, 5},
        {-1006, 5},  {-1007, 12}, {-1008, 11}, {-1009, 5}, {-1010, 12}, {-1011, 12}, {-1012, 10},
        {-1013, 10}, {-1014, 12}, {-1015, 7},  {-1016, 7}, {-1017, 7},  {-1018, 5},  {-1019, 5},
        {-1020, 5},  {-1021, 11}, {-1022, 1},  {-1099, 1}, {-1100, 11}, {-1103, 11}, {-1104, 1},
        {-1199, 1},  {-1200, 10}, {-1206, 10}, {-1207, 1}, {-1999, 1},  {-2000, 10}, {-2001, 1},
        {-2999, 1},  {-3000, 11}, {-3007, 11}, {-3008, 1}, {0, 1},      {1000, 1}};
    // A code just outside a range falls back to 1: -1103 still gives 11, but -1104 gives 1. Zero
    // and positive codes do the same.
    for (const auto& [url, sdk] : urlCodes) {
        EXPECT_EQ(QMOpenSDKErrorUtil::filterURLErrorCode(url), sdk) << url;
    }
    // A "ret" sent as text is not read as a number: the result is 1, and the generic message
    // replaces the reply's own "x".
    const auto stringRet = QMOpenSDKErrorUtil::apiResponse({{"ret", "3"}, {"msg", "x"}});
    ASSERT_NE(stringRet, nullptr);
    EXPECT_EQ(stringRet->detailRetCode, 1);
    EXPECT_EQ(stringRet->errorMsg, std::optional<std::string>("未知错误"));
    // A reply that is not a JSON object gives no response at all.
    EXPECT_EQ(QMOpenSDKErrorUtil::apiResponse(nlohmann::json::array()), nullptr);
    APIResponse converted;
    // This conversion treats "ret" as a server code and maps it, 100030 to 3, whereas apiResponse
    // above keeps the number it finds.
    converted.jsonResponse = {{"ret", 100030}};
    QMOpenSDKErrorUtil::apiResponseConvert(converted);
    EXPECT_EQ(converted.detailRetCode, 3);
    EXPECT_EQ(converted.errorMsg, std::optional<std::string>("请重新登录"));
    // A "ret" past an int stops at its end: no known code, so the generic one.
    const auto hugeRet = QMOpenSDKErrorUtil::apiResponse({{"ret", 1e300}, {"msg", "x"}});
    ASSERT_NE(hugeRet, nullptr);
    EXPECT_EQ(hugeRet->detailRetCode, 2147483647);
    // The low 32 bits of this value are exactly 100030, so plain narrowing would turn it into a
    // real server code.
    const auto wideRet = QMOpenSDKErrorUtil::apiResponse({{"ret", 4294967296LL + 100030}});
    ASSERT_NE(wideRet, nullptr);
    EXPECT_EQ(wideRet->detailRetCode, 2147483647) << "a wrap gives 100030";
    // The value stops at the lowest int, which is no known server code, so it maps to 8.
    converted.jsonResponse = {{"ret", -1e300}};
    QMOpenSDKErrorUtil::apiResponseConvert(converted);
    EXPECT_EQ(converted.detailRetCode, 8);
    // The system's code goes through the same table as above, -1009 to 5, and its user information
    // travels along as the extra information.
    QuenmarError offline{QuenmarError::kURLDomain, -1009, {{"k", "v"}}};
    const auto fromOs = QMOpenSDKErrorUtil::openSDKErrorFromOSError(offline);
    EXPECT_EQ(fromOs["ret"], 5);
    EXPECT_EQ(fromOs[QMOpenSDKErrorUtil::kExtraInfoKey], nlohmann::json({{"k", "v"}}));
}

TEST_F(QMConfigAndReportTest, ThePolicyIsAskedWhenItIsOlderThanItsFrequency) {
    // The clock is fixed before the request so that the stamp written to the file can be compared
    // exactly.
    Platform::WallClock::SetTestTime(1.0e9);
    m_server.ScriptReplies(kPolicy,
                           {TestSupport::LoopbackHttpServer::Json(R"({"ret": 0, "Common_frequency": 12})")});
    ConfigManager& config = ConfigManager::GetInstance();
    config.setAppid("123456");
    config.updateConfig();
    Settle(kPolicy);
    const auto requests = m_server.GetRequests(kPolicy);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    const auto query = QueryOf(requests[0].query);
    EXPECT_EQ(query.at("client_id"), "123456");
    EXPECT_EQ(query.at("sdkv"), "1.3");
    EXPECT_EQ(query.at("sdkp"), "i");
    EXPECT_EQ(query.at("status_os"), "7.1.2");
    EXPECT_EQ(query.at("status_version"), "6.0");
    // The policy is kept on disk with the time it was fetched; the server's "Common_frequency" is
    // stored as "ConfigTimeFrequency", in hours.
    const auto file = Platform::PropertyList::ReadFile(m_dir.File("QMSdkConfig.plist"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Find("ConfigTimeFrequency")->GetReal(), 12.0);
    EXPECT_EQ(file->Find("ConfigTimeStamp")->GetReal(), 1.0e9);
    // The age has to exceed the frequency. At exactly 12 hours, 43200 seconds, the stored policy
    // still holds; at 13 a second request goes out.
    const struct {
        double hoursLater;
        int requests;
    } ages[] = {{11, 1}, {12, 1}, {13, 2}};
    for (const auto& age : ages) {
        Platform::WallClock::SetTestTime(1.0e9 + age.hoursLater * 3600);
        const int before = m_server.CountRequests(kPolicy);
        config.updateConfig();
        // The path is named only when the count should grow; otherwise there is no request to wait
        // for.
        Settle(age.requests > before ? kPolicy : "", age.requests);
        EXPECT_EQ(m_server.CountRequests(kPolicy), age.requests) << age.hoursLater;
    }
}

TEST_F(QMConfigAndReportTest, RepliesChangeOnlyTheKeysOfTheirType) {
    m_server.ScriptReplies(kPolicy,
                           {TestSupport::LoopbackHttpServer::Json(
                                R"({"Common_SSO_BriskVersion": 4, "Common_ta_enable": 0, "Common_SSO": 2})"),
                            TestSupport::LoopbackHttpServer::Json(R"({"ret": 5, "Common_ta_enable": 1})")});
    ConfigManager& config = ConfigManager::GetInstance();
    // Unlike updateConfig, this asks whatever the age of the policy, so two calls in a row give
    // two requests.
    config.requestConfig();
    Settle(kPolicy);
    // The reply sent the number 4 for a key that holds a string, so the old value stays, while the
    // integer beside it is accepted. One wrong key does not spoil the rest of the reply.
    EXPECT_EQ(config.config().Find("CommonSSoBriskVersion")->GetString(), "3.5.0");
    EXPECT_EQ(config.config().Find("CommonSSo")->GetInteger(), 2);
    EXPECT_FALSE(config.isDataReportEnable());
    // Switching the reports off in the policy reaches the analytics settings too.
    EXPECT_FALSE(QDLConfig::getInstance().GetStatEnable());
    config.requestConfig();
    Settle(kPolicy, 2);
    EXPECT_FALSE(config.isDataReportEnable()) << "a reply with a non-zero ret changes nothing";
}

TEST_F(QMConfigAndReportTest, APolicyIntegerPastEitherEndIsKeptAtThatEnd) {
    const struct {
        const char* value;
        int64_t stored;
    } cases[] = {{"1e300", std::numeric_limits<int64_t>::max()},
                 {"-1e300", std::numeric_limits<int64_t>::min()},
                 {"2.9", 2}};
    ConfigManager& config = ConfigManager::GetInstance();
    int sent = 0;
    for (const auto& c : cases) {
        // The number is pasted in as text, so the parser meets it just as a server would write it.
        // Values beyond 64 bits stop at the nearer end, and 2.9 loses its fraction.
        m_server.ScriptReplies(kPolicy, {TestSupport::LoopbackHttpServer::Json(
                                            std::string(R"({"Common_SSO": )") + c.value + "}")});
        config.requestConfig();
        // Settle takes the total number of requests so far, not the number since the last call.
        Settle(kPolicy, ++sent);
        // Looked up again after every reply, because the stored value may have been replaced.
        const Platform::PlistValue* sso = config.config().Find("CommonSSo");
        ASSERT_NE(sso, nullptr) << c.value;
        EXPECT_EQ(sso->GetInteger(), c.stored) << c.value;
    }
}

TEST_F(QMConfigAndReportTest, AFileWithOnlyAStampDisablesReports) {
    // The file has to exist before this test first asks for the manager. It holds a stamp but no
    // report switch, and a missing switch counts as off.
    Platform::PlistValue only = Platform::PlistValue::MakeDictionary();
    only.Set("ConfigTimeStamp", 5.0);
    ASSERT_TRUE(Platform::PropertyList::WriteFile(m_dir.File("QMSdkConfig.plist"), only));
    EXPECT_FALSE(ConfigManager::GetInstance().isDataReportEnable());
    // Start, event and account are all dropped without an error, so callers need not test the
    // switch themselves.
    QMDataReport::qdlStart("123456");
    QMDataReport::qdlReportApi("share/add_share");
    QMDataReport::qdlSetAccount("open");
    EXPECT_TRUE(QDL::GetAppKey().empty());
    EXPECT_TRUE(QDL::GetEvents().empty());
    EXPECT_TRUE(QDL::GetReportedAccounts().empty());
    // The GET reports go all the same.
    EXPECT_TRUE(QMDataReport::reportData(0, std::string("10786"), std::string("123456"), std::nullopt));
    Settle(kReport);
    EXPECT_EQ(m_server.CountRequests(kReport), 1);
}

TEST_F(QMConfigAndReportTest, ReportsAreGetsWithTheirValues) {
    // A time adds "elt" with its fraction cut toward zero: 1.9 gives 1 and -1.9 gives -1. Without
    // a version "ios.SDK.1.5" is sent. Without an action the call answers false.
    const struct {
        QMDataReport::Action action;
        std::optional<double> time;
        std::optional<std::string> version;
        bool answer;
        std::map<std::string, std::string> query;
    } cases[] = {
        {std::string("10653"),
         std::nullopt,
         std::nullopt,
         true,
         {{"strValue", "123"}, {"nValue", "10653"}, {"qver", "ios.SDK.1.5"}, {"tag", "0"}}},
        {std::string("10784"),
         1.9,
         std::string("v2"),
         true,
         {{"strValue", "123"}, {"nValue", "10784"}, {"qver", "v2"}, {"tag", "0"}, {"elt", "1"}}},
        {std::string("10784"),
         -1.9,
         std::nullopt,
         true,
         {{"strValue", "123"}, {"nValue", "10784"}, {"qver", "ios.SDK.1.5"}, {"tag", "0"}, {"elt", "-1"}}},
        {std::nullopt, std::nullopt, std::nullopt, false, {}},
    };
    int sent = 0;
    for (const auto& c : cases) {
        const bool answer =
            c.time ? QMDataReport::reportDataWithTime(0, c.action, std::string("123"), *c.time, c.version)
                   : QMDataReport::reportData(0, c.action, std::string("123"), c.version);
        EXPECT_EQ(answer, c.answer);
        // A refused report sends nothing, so waiting for it would be in vain and `sent` must not
        // grow.
        if (!c.answer) {
            continue;
        }
        ++sent;
        Settle(kReport, sent);
        const auto requests = m_server.GetRequests(kReport);
        ASSERT_EQ(requests.size(), static_cast<std::size_t>(sent));
        // The whole query is compared, so an unexpected extra item, such as "elt" on a report
        // without a time, fails as well.
        EXPECT_EQ(QueryOf(requests.back().query), c.query);
    }
    // The call still answers true, so the answer does not tell whether a request went out.
    EXPECT_TRUE(QMDataReport::reportData(1, std::string("x"), std::nullopt, std::nullopt));
    Settle();
    EXPECT_EQ(m_server.CountRequests(kReport), sent) << "a skip flag sends nothing";
}

TEST_F(QMConfigAndReportTest, TheMessengerConnectionStartsAnalyticsB) {
    // One call sets up everything checked below: a sending period of 1440 minutes, which is one
    // day, the strategy, the channel and an app key built around the app id.
    QMDataReport::qdlStart("123456");
    QDLConfig& config = QDLConfig::getInstance();
    EXPECT_EQ(config.GetSendPeriodMinutes(), 1440);
    EXPECT_EQ(config.GetReportStrategy(), 5);
    EXPECT_EQ(config.GetChannel(), "PeltaConnect");
    EXPECT_EQ(QDL::GetAppKey(), QMDataReport::AnalyticsKeyFor("123456"));
    EXPECT_NE(QDL::GetAppKey().find("123456"), std::string::npos);
    QMDataReport::qdlReportApi("photo/upload_pic");
    // The API's path becomes the argument of one common event, not an event name of its own.
    ASSERT_EQ(QDL::GetEvents().size(), 1u);
    EXPECT_EQ(QDL::GetEvents()[0].name, "requireApi");
    EXPECT_EQ(QDL::GetEvents()[0].args, std::vector<std::string>{"photo/upload_pic"});
}

// Analytics SDK B has one statistics switch: the data-report switch and a failed version check both turn
// it off, and then nothing is started, tracked or reported.
TEST_F(QMConfigAndReportTest, OneStatisticsSwitchStopsEveryEntryOfAnalyticsB) {
    // `writer` is the step that sets the switch, and `kept` tells whether the calls after it
    // should leave a trace.
    struct Case {
        const char* name;
        std::function<void()> writer;
        bool kept;
    };
    const Case cases[] = {
        {"statistics on", [] { QMDataReport::qdlSetEnable(true); }, true},
        {"the data reports switched off", [] { QMDataReport::qdlSetEnable(false); }, false},
        {"a newer version expected", [] { EXPECT_FALSE(QDL::startWithAppkey("Iqc1", "1.5.0")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The resets come before the writer, because a reset afterwards would undo the switch it
        // has just set.
        QDL::ResetInstance();
        QDLAppMonitorStat::ResetInstance();
        QDLConfig::ResetInstance();
        c.writer();
        // The same calls follow in every case: two events, one account and one monitor record.
        // With the switch off even this second start is ignored, so the app key stays empty.
        QDL::startWithAppkey("Iqc2");
        QDL::trackCustomEvent("requireApi", {"share/add_share"});
        QDL::trackCustomKeyValueEvent("zkLogin", {{"openid", "o"}});
        QDL::reportPelta("open");
        QDLAppMonitorStat stat;
        stat.interface = "zkFirstRefreshTime";
        stat.returnCode = 7;
        QDL::reportAppMonitorStat(stat);
        EXPECT_EQ(QDL::GetAppKey(), c.kept ? "Iqc2" : "");
        EXPECT_EQ(QDL::GetEvents().size(), c.kept ? 2u : 0u);
        EXPECT_EQ(QDL::GetReportedAccounts().size(), c.kept ? 1u : 0u);
        EXPECT_EQ(QDLAppMonitorStat::GetReported().size(), c.kept ? 1u : 0u);
    }
}

// A monitor record without an interface is refused with the SDK's console line; one with it is kept.
TEST_F(QMConfigAndReportTest, AMonitorRecordWithoutItsInterfaceIsRefused) {
    // With statistics off the record is dropped before its interface is looked at, so the third
    // case keeps nothing and logs nothing either.
    struct Case {
        const char* name;
        bool statistics;
        std::string interface;
        size_t kept;
        bool logged;
    };
    const Case cases[] = {
        {"with its interface", true, "zkSecondRefreshTime", 1, false},
        {"without", true, "", 0, true},
        {"without, statistics off", false, "", 0, false},
    };
    // Debug output is on for all three cases, so a missing line is due to the case and not to
    // silenced logging.
    QDLConfig::getInstance().setDebugEnable(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDLAppMonitorStat::ResetInstance();
        QMDataReport::qdlSetEnable(c.statistics);
        // A new capture for every case, so that the refusal logged in the second is not counted in
        // the third.
        const TestSupport::LogCapture log;
        QDLAppMonitorStat stat;
        stat.interface = c.interface;
        stat.consumedMilliseconds = 3;
        QDL::reportAppMonitorStat(stat);
        // An ASSERT, because the next lines index the list and must not run when it is shorter
        // than expected.
        ASSERT_EQ(QDLAppMonitorStat::GetReported().size(), c.kept);
        if (c.kept != 0) {
            EXPECT_EQ(QDLAppMonitorStat::GetReported()[0].interface, c.interface);
        }
        EXPECT_EQ(log.Mentions("[ERROR]Invalid arguments for reportAppMonitorStat:NULL stat object or null "
                               "interface name in stat object."),
                  c.logged);
    }
}

TEST_F(QMConfigAndReportTest, ADelayedBlockNeverRunsInsideTheCall) {
    int runs = 0;
    // A delay of zero still goes through the main queue: the count stays 0 until the queue is
    // drained. The block refers to a local variable, so it has to run before the test returns.
    PerformBlockAfterDelay::performBlock([&] { ++runs; }, 0);
    EXPECT_EQ(runs, 0);
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(runs, 1);
}

} // namespace
