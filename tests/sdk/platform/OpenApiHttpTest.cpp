/*
 * Drives OpenApiHttp against an in-process server and checks both what the server receives and
 * what the game's observer is told. The fixture points the app settings at that server and
 * registers a recording observer; a test then scripts a reply or a status, sends a request and
 * pumps the main queue until the expected callbacks are recorded. Enciphered bodies use one
 * 16-byte key in both directions, so one helper opens requests and another seals replies. The
 * settings, the clock and the platform objects are singletons, so a test sets the state it depends
 * on before it sends.
 */
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/TeaCipher.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKInterfaceImpl.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKPlatformObserver.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/http/HttpRequest.h"
#include "platform/keychain/Keychain.h"
#include "sdk/analytics_b/QDLAppMonitorStat.h"
#include "devworld/LoopbackHttpServer.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/TempDir.h"
#include "devworld/TestCertificateAuthority.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Copies results into one list per kind, so a test can inspect them after the callback has
// returned. Wake-ups, received locations and crash messages are dropped and do not show in
// Count(), so waiting for one of those through WaitForCallbacks would not succeed.
class HttpRecordingObserver : public ZKPlatformObserver {
public:
    void OnLoginNotify(LoginRet& ret) override { logins.push_back(ret); }
    void OnShareNotify(ShareRet& ret) override { shares.push_back(ret); }
    void OnWakeupNotify(WakeupRet&) override {}
    void OnRelationNotify(RelationRet& ret) override { relations.push_back(ret); }
    void OnLocationNotify(RelationRet& ret) override { locations.push_back(ret); }
    void OnLocationGotNotify(LocationRet&) override {}
    void OnFeedbackNotify(int flag, const std::string& desc) override { feedbacks.emplace_back(flag, desc); }
    std::string OnCrashExtMessageNotify() override { return ""; }
    // Sums all five lists. A test that loops over cases must clear the list it uses before each
    // send, or the results of the previous case satisfy the wait at once.
    size_t Count() const {
        return logins.size() + shares.size() + relations.size() + locations.size() + feedbacks.size();
    }

    std::vector<LoginRet> logins;
    std::vector<ShareRet> shares;
    std::vector<RelationRet> relations;
    // Location answers have the same type as relation answers; the separate list shows which of
    // the two callbacks was called.
    std::vector<RelationRet> locations;
    std::vector<std::pair<int, std::string>> feedbacks;
};

// Opens a request body with the shared key. The output starts as large as the cipher text, which
// is enough because the padding only makes the cipher text longer; length goes in as that size and
// comes back as the plain text's length.
std::string HttpTestDecipher(const std::string& body) {
    std::string out(body.size(), '\0');
    int32_t length = static_cast<int32_t>(body.size());
    if (!TeaDecryptPadded(reinterpret_cast<const uint8_t*>(body.data()), static_cast<uint32_t>(body.size()),
                          reinterpret_cast<const uint8_t*>("pqwzpqwzpqwzpqwz"),
                          reinterpret_cast<uint8_t*>(out.data()), &length)) {
        // This marker is not valid JSON, so a body that cannot be opened also fails to parse and
        // cannot pass for an empty or partial one.
        return "<undecipherable>";
    }
    out.resize(static_cast<size_t>(length));
    return out;
}

using HttpReply = TestSupport::LoopbackHttpServer::Reply;

// A reply as the server sends it: enciphered with the body key, optionally gzipped after that.
HttpReply HttpTestEnciphered(const std::string& json, bool gzip = false, int status = 200) {
    // The cipher text is longer than the JSON, so the buffer gets 17 spare bytes for the padding
    // and is cut to the reported length afterwards. Without the cut, trailing zero bytes would be
    // sent as part of the body.
    std::string cipher(json.size() + 17, '\0');
    uint64_t length = 0;
    TeaEncryptPadded(reinterpret_cast<const uint8_t*>(json.data()), static_cast<uint32_t>(json.size()),
                     reinterpret_cast<const uint8_t*>("pqwzpqwzpqwzpqwz"),
                     reinterpret_cast<uint8_t*>(cipher.data()), &length);
    cipher.resize(static_cast<size_t>(length));
    HttpReply reply;
    reply.status = status;
    reply.body = cipher;
    // The same value the client puts in its own encryption headers; here it marks the reply's body
    // as enciphered.
    reply.headers = {{"Content-Encrypt", "zelkittea"}};
    reply.gzip = gzip;
    return reply;
}

// Google Test builds a new fixture for each test, so the folder, the server and the recorded
// callbacks start empty, while the singletons configured in SetUp live on from test to test.
class OpenApiHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Documents, caches and defaults all go to the temporary folder, which keeps stored logins
        // out of the real user folders.
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::AppFolders::GetInstance().SetCachesFolder(m_dir.Path());
        Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("defaults.txt"));
        // The loopback server is built from this test authority, so the client has to be given its
        // CA file to accept the server's certificate.
        Platform::HttpRequest::SetDefaultCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue("ZELKIT_URL", m_server.GetBaseUrl());
        info.SetValue("MWAppKey", "mwkey");
        info.SetValue("MWAppID", "mwid");
        info.SetValue("PeltaAppKey", "peltakey");
        info.SetValue("PeltaAppID", "peltaid");
        ZKPlatform::GetInstance()->ZKSetObserver(&m_observer);
        // Bounds how long a request without an answer can hold up a test.
        OpenApiHttp::sharedInstance().SetTimeoutSeconds(5);
    }
    // The platform singleton outlives the fixture and holds a pointer to m_observer, so the
    // pointer is withdrawn before the member is destroyed.
    void TearDown() override { ZKPlatform::GetInstance()->ZKSetObserver(nullptr); }

    // Deciphers and parses the latest request sent to the path. It gives a null value when none
    // arrived and a discarded one when the text is not JSON; parsing does not throw, so the
    // caller's expectations do the failing.
    nlohmann::json Body(const std::string& path) {
        const auto requests = m_server.GetRequests(path);
        if (requests.empty()) {
            return nullptr;
        }
        return nlohmann::json::parse(HttpTestDecipher(requests.back().body), nullptr, false);
    }
    // Callbacks are delivered through the main queue, which runs only while the test pumps it. The
    // wait accepts more callbacks than asked for, which is why tests check the exact list size
    // afterwards.
    bool WaitForCallbacks(size_t count) {
        return TestSupport::PumpMainQueueUntil([&] { return m_observer.Count() >= count; });
    }

    TestSupport::TempDir m_dir;
    TestSupport::LoopbackHttpServer m_server{TestSupport::TestCertificateAuthority::Shared()};
    HttpRecordingObserver m_observer;
};

} // namespace

TEST_F(OpenApiHttpTest, RequestsArePostsWithEncipheredCompactBodies) {
    OpenApiHttp::sharedInstance().sendQueryMWFirstLoginInfoWithMWCode("c0de");
    ASSERT_TRUE(WaitForCallbacks(1));
    const auto requests = m_server.GetRequests("/auth/mwfirst_login/");
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("Accept-Encrypt"), "zelkittea");
    EXPECT_EQ(request.Header("Content-Encrypt"), "zelkittea");
    EXPECT_FALSE(request.HasHeader("Content-Type"));
    EXPECT_FALSE(request.HasHeader("Accept-Encoding"));
    // Compares the query only as far as the timestamp's name, because its value depends on when
    // the request is made.
    EXPECT_NE(request.query.find("appid=mwid&version=2.3.4i&timestamp="), std::string::npos);
    const std::string plain = HttpTestDecipher(request.body);
    EXPECT_EQ(plain.find('\n'), std::string::npos); // compact
    // This parse throws on bad input, so a body that was not enciphered with the shared key ends
    // the test here.
    nlohmann::json body = nlohmann::json::parse(plain);
    EXPECT_EQ(body["code"], "c0de");
    EXPECT_EQ(body["appid"], "mwid");
    EXPECT_EQ(body["channel"], "9528");
    EXPECT_EQ(body["platform"], "desktop_m");
    EXPECT_EQ(body["os"], "iap");
    EXPECT_TRUE(body["deviceInfo"].is_object());
    // 404 from the peer: a non-200 answer to the first messenger-B login keeps the platform.
    ASSERT_EQ(m_observer.logins.size(), 1u);
    EXPECT_EQ(m_observer.logins[0].platform, 1);
    EXPECT_EQ(m_observer.logins[0].flag, -2);
    EXPECT_EQ(m_observer.logins[0].desc, "ZELKIT数据失败");
}

// A request's app id is its platform's back-end's; signing for a platform notes it as the one last
// requested, which picks the back-end while no login is stored.
TEST_F(OpenApiHttpTest, AppIdsComeFromTheBackEndsAndNoteTheRequestedPlatform) {
    EXPECT_EQ(OpenApiCommon::getAppIdByPlatform(2), std::optional<std::string>("peltaid"));
    // The guest platform has no id of its own: it takes messenger A's and puts "G_" before it, so
    // "peltaid" becomes "G_peltaid".
    EXPECT_EQ(OpenApiCommon::getAppIdByPlatform(5), std::optional<std::string>("G_peltaid"));
    // Has to be the last of the three successful lookups, since the next two lines expect platform
    // 1 to be the one noted.
    EXPECT_EQ(OpenApiCommon::getAppIdByPlatform(1), std::optional<std::string>("mwid"));
    EXPECT_EQ(ZKInterfaceImpl::GetRequestedPlatform(), 1);
    EXPECT_EQ(ZKInterfaceImpl::getLoginInstance(), ZKInterfaceImpl::getLoginInstance(1));
    // Platforms without a back-end give no id at all rather than an empty text.
    EXPECT_EQ(OpenApiCommon::getAppIdByPlatform(0), std::nullopt);
    EXPECT_EQ(OpenApiCommon::getAppIdByPlatform(3), std::nullopt);
}

// Checks which platform and flag the game sees when a request fails. The flag depends on the
// request as well as the failure: guest registration gives 4003 for both an HTTP 500 and a refused
// connection, while a refused first messenger-B login gives 2004, not the -2 that a non-200 answer
// gives it.
TEST_F(OpenApiHttpTest, FailuresByTagStatusAndTransport) {
    const struct {
        const char* name;
        std::function<void()> send;
        // Left empty in the refused rows, where no server status is scripted.
        const char* path;
        int status; // 0: connection refused
        int platform;
        int flag;
    } cases[] = {
        {"pelta 500", [] { OpenApiHttp::sharedInstance().sendQueryPeltaLoginInfo(); }, "/auth/getlogin_info/",
         500, 2, 1002},
        {"mw first refused", [] { OpenApiHttp::sharedInstance().sendQueryMWFirstLoginInfoWithMWCode("c"); },
         "", 0, 1, 2004},
        {"mw expired 500", [] { OpenApiHttp::sharedInstance().sendQueryMWExpiredLoginInfo(); },
         "/auth/mwexpired_login/", 500, 1, 2006},
        {"guest register 500", [] { OpenApiHttp::sharedInstance().sendGuestReg(); }, "/auth/guest_register/",
         500, 5, 4003},
        {"guest register refused", [] { OpenApiHttp::sharedInstance().sendGuestReg(); }, "", 0, 5, 4003},
    };
    LoginRet pelta;
    pelta.platform = 2;
    pelta.open_id = "p1";
    // The expiry is in seconds and lies decades ahead, so the stored login does not count as
    // expired during the test.
    pelta.token = {{2, "pay", 4000000000LL}};
    for (const auto& c : cases) {
        // Emptied so that the wait below can only be met by this row's callback.
        m_observer.logins.clear();
        // Saved again for every row, together with the current platform, so that each one starts
        // from the same messenger-A login whatever the failure before it changed.
        ZKAuthRecord::SaveLoginRecord(pelta);
        ZKPlatform::GetInstance()->SetCurrentPlatform(2);
        if (c.status == 0) {
            // Connecting to port 1 on the loopback address is expected to fail, which exercises
            // the path where no HTTP status exists.
            Platform::AppInfo::GetInstance().SetValue("ZELKIT_URL", "https://127.0.0.1:1");
        } else {
            // A refused row leaves the unreachable address behind, so the working one is put back
            // here.
            Platform::AppInfo::GetInstance().SetValue("ZELKIT_URL", m_server.GetBaseUrl());
            m_server.SetStatus(c.path, c.status);
        }
        c.send();
        ASSERT_TRUE(WaitForCallbacks(1)) << c.name;
        ASSERT_EQ(m_observer.logins.size(), 1u) << c.name;
        EXPECT_EQ(m_observer.logins[0].platform, c.platform) << c.name;
        EXPECT_EQ(m_observer.logins[0].flag, c.flag) << c.name;
    }
}

// A query that has no usable URL must still answer. The game gets 1002, the same flag as for an
// HTTP 500 on this query, instead of waiting for a callback that does not come.
TEST_F(OpenApiHttpTest, NoUrlEndsInTheTagsTransportFailure) {
    Platform::AppInfo::GetInstance().SetValue("ZELKIT_URL", "http://plain.example");
    LoginRet pelta;
    pelta.platform = 2;
    pelta.open_id = "p1";
    ZKAuthRecord::SaveLoginRecord(pelta);
    ZKPlatform::GetInstance()->SetCurrentPlatform(2);
    OpenApiHttp::sharedInstance().sendQueryPeltaLoginInfo();
    ASSERT_TRUE(WaitForCallbacks(1));
    ASSERT_EQ(m_observer.logins.size(), 1u);
    EXPECT_EQ(m_observer.logins[0].flag, 1002);
    EXPECT_EQ(m_server.GetRequests().size(), 0u);
}

TEST_F(OpenApiHttpTest, RepliesAreInflatedAndDecipheredBeforeTheirParser) {
    // One JSON text travels plain, enciphered, and enciphered then gzipped. Since the expectations
    // are the same for all three, the parser must receive the same text whichever decoding steps
    // ran.
    const struct {
        bool gzip;
        bool encipher;
    } cases[] = {{false, false}, {false, true}, {true, true}};
    const std::string json =
        R"({"ret":0,"msg":"ok","lists":[{"nickName":"n","sex":2,"figureurl_pelta":"http://p/"},{"picture":"http://q","is_friend":false}]})";
    for (const auto& c : cases) {
        m_observer.relations.clear();
        HttpReply reply =
            c.encipher ? HttpTestEnciphered(json, c.gzip) : TestSupport::LoopbackHttpServer::Json(json);
        m_server.ScriptReplies("/relation/peltaprofile/", {reply});
        // Built by tag and path instead of through the facade, so no login has to be stored. Tag
        // 6006 leads the answer to the relation parser, whose result arrives in OnRelationNotify.
        Platform::HttpRequest& request =
            OpenApiHttp::sharedInstance().getAsiHttpRequestWith("/relation/peltaprofile/", 6006, 2, "");
        OpenApiHttp::sharedInstance().sendQueryWithRequest(request, nlohmann::json::object());
        ASSERT_TRUE(WaitForCallbacks(1));
        ASSERT_EQ(m_observer.relations.size(), 1u);
        const RelationRet& ret = m_observer.relations[0];
        EXPECT_EQ(ret.flag, 0);
        ASSERT_EQ(ret.persons.size(), 2u);
        EXPECT_EQ(ret.persons[0].gender, "女");
        EXPECT_EQ(ret.persons[0].pictureSmall, "http://p/40");
        EXPECT_EQ(ret.persons[0].pictureLarge, "http://p/100");
        EXPECT_EQ(ret.persons[1].pictureMiddle, "http://q/96");
        EXPECT_EQ(ret.persons[1].isFriend, 0);
    }
}

TEST_F(OpenApiHttpTest, AReplyNestedDeeperThanAnyReplyFailsWithoutEndingTheProcess) {
    // 100,000 arrays in 200 KB: copied or written out recursively, they would overflow the stack.
    const std::string deep =
        "{\"ret\":0,\"lists\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The text is well-formed JSON with ret 0, so its depth is the only reason for it to be turned
    // down.
    m_server.ScriptReplies("/relation/peltaprofile/", {HttpTestEnciphered(deep)});
    Platform::HttpRequest& request =
        OpenApiHttp::sharedInstance().getAsiHttpRequestWith("/relation/peltaprofile/", 6006, 2, "");
    OpenApiHttp::sharedInstance().sendQueryWithRequest(request, nlohmann::json::object());
    ASSERT_TRUE(WaitForCallbacks(1));
    ASSERT_EQ(m_observer.relations.size(), 1u);
    // Only a non-zero flag is required. What matters is that the failure arrives as an ordinary
    // callback and brings no half-read persons with it.
    EXPECT_NE(m_observer.relations[0].flag, 0);
    EXPECT_TRUE(m_observer.relations[0].persons.empty());
}

TEST_F(OpenApiHttpTest, FirstRefreshRefusedRetriesOnceAfterThreeSeconds) {
    // With the test clock, delayed work becomes due only through AdvanceClock, so the three-second
    // wait takes no real time and cannot fire early.
    Platform::MainQueue::GetInstance().UseTestClock(100.0);
    // The wall clock is separate from the queue's clock; it supplies the recorded start of the
    // refresh, 5000, and the times behind the reported duration.
    Platform::WallClock::SetTestTime(5000);
    Platform::AppInfo::GetInstance().SetValue("ZELKIT_URL", "https://127.0.0.1:1");
    OpenApiHttp::sharedInstance().updateMWTokenWithRefresh(6015);
    EXPECT_EQ(OpenApiHttp::sharedInstance().GetFirstRefreshStart(), 5000);
    // The refused attempt shows up as one delayed task on the queue, and the observer hears
    // nothing yet.
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil(
        [] { return Platform::MainQueue::GetInstance().GetDelayedCount() == 1; }));
    EXPECT_EQ(m_observer.Count(), 0u);
    // The address is changed while the retry is pending, so the second attempt reaches the server
    // and is answered with 500.
    Platform::AppInfo::GetInstance().SetValue("ZELKIT_URL", m_server.GetBaseUrl());
    m_server.SetStatus("/auth/mwexpired_login/", 500);
    // The wall clock then stands at 5004 both when the retry is sent and when it is answered, so
    // the duration reported below is 5004 - 5004 = 0.
    Platform::WallClock::SetTestTime(5004);
    // At 2.9 seconds the retry is not due; draining the queue proves that nothing goes out. The
    // further 0.1 completes the three seconds.
    Platform::MainQueue::GetInstance().AdvanceClock(2.9);
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(m_server.GetRequests().size(), 0u);
    Platform::MainQueue::GetInstance().AdvanceClock(0.1);
    ASSERT_TRUE(WaitForCallbacks(1));
    EXPECT_EQ(m_server.GetRequests("/auth/mwexpired_login/").size(), 1u);
    const auto& stats = QDLAppMonitorStat::GetReported();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].interface, "zkSecondRefreshTime");
    EXPECT_EQ(stats[0].returnCode, 0);
    EXPECT_EQ(stats[0].consumedMilliseconds, 0u); // whole seconds between send and answer
    ASSERT_EQ(m_observer.logins.size(), 1u);
    // The second failure goes to the game instead of being scheduled again, so one refresh gives
    // at most this one retry.
    EXPECT_EQ(m_observer.logins[0].flag, -2);
}

TEST_F(OpenApiHttpTest, GuestRequestsCarryTheHashedKey) {
    // FNV-1a 64 of known texts.
    EXPECT_EQ(OpenApiHttp::GuestKeyHash(""), 0xcbf29ce484222325ull);
    // One step of the hash: the offset basis is XORed with the byte 0x61 and multiplied by the FNV
    // prime, keeping the low 64 bits.
    EXPECT_EQ(OpenApiHttp::GuestKeyHash("a"), 0xaf63dc4c8601ec8cull);
    OpenApiHttp::sharedInstance().sendGuestLogin(); // no guest id yet: a registration
    // No reply is scripted for the registration, so the callback awaited here is a failure; it
    // only shows that the request has been through the server.
    ASSERT_TRUE(WaitForCallbacks(1));
    nlohmann::json body = Body("/auth/guest_register/");
    ASSERT_TRUE(body.contains("reqid"));
    const std::string reqid = body["reqid"];
    EXPECT_EQ(reqid.size() % 16, 0u);
    EXPECT_FALSE(body.contains("appid")); // no common fields
}

// The facade returns false when it turns a query down before sending. Here that happens with no
// login and with a login on the other messenger, and the single request counted at the end shows
// that neither attempt reached the server.
TEST_F(OpenApiHttpTest, FacadeQueriesAnswerWhetherTheRequestWentOut) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    EXPECT_FALSE(platform->ZKQueryPeltaMyInfo()); // nobody logged in
    LoginRet pelta;
    pelta.platform = 2;
    pelta.open_id = "p1";
    // The pay token stands first on purpose: the body must carry "access", so the token is chosen
    // by its type and not by its position.
    pelta.token = {{2, "pay", 4000000000LL}, {1, "access", 4000000000LL}};
    ZKAuthRecord::SaveLoginRecord(pelta);
    platform->SetCurrentPlatform(2);
    EXPECT_FALSE(platform->ZKQueryMWFriendsInfo()); // messenger B's query on messenger A
    m_server.ScriptReplies("/relation/peltaprofile/",
                           {HttpTestEnciphered(R"({"ret":0,"msg":"ok","nickName":"me","is_friend":false})")});
    EXPECT_TRUE(platform->ZKQueryPeltaMyInfo());
    ASSERT_TRUE(WaitForCallbacks(1));
    const nlohmann::json body = Body("/relation/peltaprofile/");
    // Comparing the whole object also proves that no further fields are sent.
    EXPECT_EQ(body, (nlohmann::json{{"openid", "p1"}, {"appid", "peltaid"}, {"accessToken", "access"}}));
    ASSERT_EQ(m_observer.relations.size(), 1u);
    ASSERT_EQ(m_observer.relations[0].persons.size(), 1u); // no "lists": the reply is the person
    EXPECT_EQ(m_observer.relations[0].persons[0].nickName, "me");
    EXPECT_EQ(m_observer.relations[0].persons[0].isFriend, 0);
    EXPECT_EQ(m_server.GetRequests().size(), 1u);
}

// Feedback carries the question with the login's identity; the game's name stays on the device.
TEST_F(OpenApiHttpTest, FeedbackSendsTheQuestionWithTheLoginsIdentity) {
    EXPECT_FALSE(OpenApiHttp::sharedInstance().sendFeedBack("game", "why")); // nobody logged in
    LoginRet pelta;
    pelta.platform = 2;
    pelta.open_id = "p1";
    pelta.token = {{2, "pay", 4000000000LL}, {1, "access", 4000000000LL}};
    ZKAuthRecord::SaveLoginRecord(pelta);
    ZKPlatform::GetInstance()->SetCurrentPlatform(2);
    // The two replies are used in order, one for each call to sendFeedBack below.
    m_server.ScriptReplies("/feedback/views/", {HttpTestEnciphered(R"({"ret":0,"msg":"thanks"})"),
                                                HttpTestEnciphered(R"({"ret":0,"msg":"again"})")});
    ASSERT_TRUE(OpenApiHttp::sharedInstance().sendFeedBack("game", "why"));
    ASSERT_TRUE(WaitForCallbacks(1));
    // Whole-object equality is what shows that the text "game" is not sent under any key.
    EXPECT_EQ(Body("/feedback/views/"), (nlohmann::json{{"openid", "p1"},
                                                        {"accessToken", "access"},
                                                        {"platID", 2},
                                                        {"appid", "peltaid"},
                                                        {"question", "why"},
                                                        {"device", "ios"}}));
    ASSERT_EQ(m_observer.feedbacks.size(), 1u);
    // The reply's ret becomes the flag and its msg the description.
    EXPECT_EQ(m_observer.feedbacks[0], std::make_pair(0, std::string("thanks")));
    // Without a question the key is left out.
    ASSERT_TRUE(OpenApiHttp::sharedInstance().sendFeedBack("game", nullptr));
    // The first feedback is still recorded, so the second call is complete when the count reaches
    // two.
    ASSERT_TRUE(WaitForCallbacks(2));
    EXPECT_FALSE(Body("/feedback/views/").contains("question"));
}

// The access token of a messenger-B login lives "expired" seconds less half an hour; a lifetime past either
// end of the clock, as a number or as a text, ends the expiry at that end in every reply that carries the
// login.
TEST_F(OpenApiHttpTest, AMessengerBExpiryPastEitherEndOfTheClockStopsAtThatEnd) {
    // The half second is dropped from stored expiries: 7200 gives exactly 1700000000 + 7200 - 1800
    // = 1700005400.
    Platform::WallClock::SetTestTime(1700000000.5);
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const struct {
        // Raw JSON that is spliced into the reply, so the entries with inner quotes arrive as
        // texts and the others as numbers.
        const char* expired;
        int64_t least; // the stored expiry lies in [least, most]
        int64_t most;
    } cases[] = {
        {"7200", 1700000000 + 7200 - 1800, 1700000000 + 7200 - 1800},
        {"9223372036854775807", kMax, kMax},
        {R"("99999999999999999999")", kMax, kMax},
        {"18446744073709551615", kMax, kMax},
        {"1e300", kMax, kMax},
        // Read as the least int64, plus now: long past.
        {"-1e300", kMin, kMin + 1700000000},
        {R"("-99999999999999999999")", kMin, kMin + 1700000000},
    };
    const struct {
        int tag;
        const char* path;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*send)();
    } requests[] = {
        {6002, "/auth/mwfirst_login/",
         [] { OpenApiHttp::sharedInstance().sendQueryMWFirstLoginInfoWithMWCode("c"); }},
        {6003, "/auth/mwexpired_login/", [] { OpenApiHttp::sharedInstance().sendQueryMWExpiredLoginInfo(); }},
        {6015, "/auth/mwexpired_login/",
         [] { OpenApiHttp::sharedInstance().updateMWTokenWithRefresh(6015); }},
        {6016, "/auth/mwexpired_login/",
         [] { OpenApiHttp::sharedInstance().updateMWTokenWithRefresh(6016); }},
    };
    // Four requests times seven lifetimes makes 28 passes. The tags share the expectations because
    // each of these replies carries a full login.
    for (const auto& r : requests) {
        for (const auto& c : cases) {
            const std::string row = std::to_string(r.tag) + " expired " + c.expired;
            m_observer.logins.clear();
            m_server.ScriptReplies(r.path,
                                   {HttpTestEnciphered(std::string(R"({"msg":"success","openid":"o",)") +
                                                       R"("accessToken":"a","refreshToken":"r",)" +
                                                       R"("expired":)" + c.expired + "}")});
            r.send();
            ASSERT_TRUE(WaitForCallbacks(1)) << row;
            ASSERT_EQ(m_observer.logins.size(), 1u) << row;
            const LoginRet& told = m_observer.logins[0];
            ASSERT_EQ(told.token.size(), 2u) << row;
            // The access token, type 3, comes first; the refresh token follows it.
            EXPECT_EQ(told.token[0].type, 3) << row;
            EXPECT_GE(told.token[0].expiration, c.least) << row;
            EXPECT_LE(told.token[0].expiration, c.most) << row;
            // The refresh token's expiry is fixed at 1700000000 + 2505600 = 1702505600 and must
            // not move with the lifetime in the reply.
            EXPECT_EQ(told.token[1].expiration, 1700000000 + 2505600) << row;
            // What was stored reads back the same.
            LoginRet stored;
            ASSERT_EQ(ZKAuthRecord::LoadLoginRecord(stored), 1) << row;
            ASSERT_FALSE(stored.token.empty()) << row;
            // Matters most at the ends of the range: storage that went through a double could not
            // return the greatest int64 exactly.
            EXPECT_EQ(stored.token[0].expiration, told.token[0].expiration) << row;
        }
    }
}
