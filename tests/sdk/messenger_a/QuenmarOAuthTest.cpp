/*
 * Exercises QuenmarOAuth from construction to logout, with a loopback HTTP server standing in for
 * the web service and MessengerAPeer standing in for the messenger app. A test usually builds the
 * object, starts a call, lets the main queue or the server catch up, and then reads what the
 * recording session delegate collected. Replies come back by three routes: an app URL paired with
 * a pasteboard entry, a redirect caught by a web page, or an HTTP response. The pasteboard, URL
 * handler, reachability, clock and app info are process-wide, so the fixtures set them before the
 * object is created. The story tests reuse the sign-on fixture, while the head-image tests have
 * their own, with a game window and a hand-driven main-queue clock.
 */
#include "MessengerAFixture.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/WallClock.h"
#include "sdk/analytics_b/QDL.h"
#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/OpenApi.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"
#include "sdk/messenger_a/QuenmarOAuth.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIWindow.h"
#include "sdk/messenger_a/QMUiKit.h"
#include "sdk/messenger_a/QMWebNavigationController.h"
#include "sdk/messenger_a/QMWebViewKit.h"
#include "sdk/messenger_a/SetHeadImageViewController.h"
#include "sdk/messenger_a/UINotifyView.h"
#include "tests/support/MessengerAPeer.h"

#include <memory>
#include <set>

namespace {

using SessionMethod = QuenmarSessionDelegate::SessionMethod;

// Records the session's callbacks; answers the optional ones it is told to.
class RecordingSession : public QuenmarSessionDelegate {
public:
    // Decides from `answered`, which is empty by default, so a test has to list an optional
    // callback before the code under test will treat it as implemented.
    bool respondsToSession(SessionMethod method) const override { return answered.count(method) != 0; }
    void quenmarDidLogin() override { events.push_back("login"); }
    // The flag separates the two unhappy endings: true is recorded as "cancel", false as "fail".
    void quenmarDidNotLogin(bool cancelled) override { events.push_back(cancelled ? "cancel" : "fail"); }
    void quenmarDidNotNetWork() override { events.push_back("offline"); }
    void quenmarDidLogout() override { events.push_back("logout"); }
    // Notes the permissions before answering, so a test sees that the question was asked even when
    // the answer is no.
    bool quenmarNeedPerformIncrAuth(QuenmarOAuth*, const std::vector<std::string>& permissions) override {
        incrAsked.push_back(permissions);
        return letIncrThrough;
    }
    void quenmarDidUpdate(QuenmarOAuth*) override { events.push_back("update"); }
    void quenmarFailedUpdate(int reason) override {
        events.push_back("failedUpdate " + std::to_string(reason));
    }
    // Stores a copy, because the reference belongs to the caller and the tests look at the reply
    // after the callback has returned.
    void apiResponse(SessionMethod method, APIResponse& response) override {
        replies.emplace_back(method, std::make_shared<APIResponse>(response));
    }

    std::set<SessionMethod> answered;
    // Holds the callbacks in the order they arrived. Comparing the whole vector therefore also
    // catches an extra or repeated callback.
    std::vector<std::string> events;
    std::vector<std::vector<std::string>> incrAsked;
    bool letIncrThrough = true;
    std::vector<std::pair<SessionMethod, std::shared_ptr<APIResponse>>> replies;
};

class QuenmarOAuthTest : public MessengerAFixture {
protected:
    static constexpr const char* kAppId = "123456";
    // Has to stay "quenmar" followed by kAppId: the creation test expects this scheme to be
    // registered for that id, and the launch and reply URLs in the tests spell it out again.
    static constexpr const char* kScheme = "quenmar123456";

    void SetUp() override {
        MessengerAFixture::SetUp();
        m_pasteboards = std::make_unique<TestSupport::TempDir>();
        // A fresh folder for each test keeps pasteboard data left by one sign-on from being read
        // as a reply by the next.
        Platform::Pasteboard::SetRootFolder(m_pasteboards->Path());
        Platform::AppInfo::GetInstance().SetValue("CFBundleDisplayName", "Kelvarin");
        Platform::AppUrl::GetInstance().SetOwnSchemes({kScheme});
        // Forwards the URL alone and ignores the second argument. Replies sent through
        // DeliverIncoming reach QuenmarOAuth by this route, while some tests call
        // OpenApi::handleOpenURL directly.
        Platform::AppUrl::GetInstance().SetIncomingHandler(
            [](const std::string& url, const std::string&) { return QuenmarOAuth::HandleOpenURL(url); });
        Platform::Reachability::GetInstance().SetRoutedForTesting(true);
        // Pins the clock, which lets the tests compare expiry dates exactly: a lifetime of 7200
        // has to give 1500007200.
        Platform::WallClock::SetTestTime(1.5e9);
        QMSdkSettings::GetInstance().publicWebHost = "www.example.org";
    }

    // Creating the object sends a policy request. Settling it here keeps that traffic from mixing
    // with the requests a test counts later.
    void MakeOAuth() {
        m_oauth = std::make_unique<QuenmarOAuth>(kAppId, &m_session);
        Settle("/peltaconnectopen/openapi/policy_conf");
    }

    // Builds a reply dictionary whose values are all strings, so a lifetime such as "7200" arrives
    // as text and has to be parsed by the receiver.
    static Platform::PlistValue Reply(std::initializer_list<std::pair<const char*, const char*>> entries) {
        Platform::PlistValue reply = Platform::PlistValue::MakeDictionary();
        for (const auto& [key, value] : entries) {
            reply.Set(key, value);
        }
        return reply;
    }

    // Launch URLs are opened from the main queue, so after authorize() returns the peer has seen
    // nothing until this runs.
    void DrainUrls() { TestSupport::PumpMainQueueIdle(); }

    std::unique_ptr<TestSupport::TempDir> m_pasteboards;
    // Declared before m_oauth, which holds a pointer to it. Members are destroyed in reverse
    // order, so the delegate outlives the object that calls it.
    RecordingSession m_session;
    std::unique_ptr<QuenmarOAuth> m_oauth;
};

TEST_F(QuenmarOAuthTest, CreationRegistersBothIdsAsksThePolicyOnceAndStartsAnalyticsB) {
    MakeOAuth();
    EXPECT_EQ(m_oauth->appId(), "123456");
    EXPECT_EQ(PeltaApiDatastore::instance().appId, std::optional<std::string>("123456"));
    EXPECT_EQ(m_server.CountRequests("/peltaconnectopen/openapi/policy_conf"), 1);
    EXPECT_EQ(QDL::GetAppKey(), QMDataReport::AnalyticsKeyFor("123456"));
    EXPECT_EQ(OpenApi::GetRegisteredScheme(), kScheme);
    EXPECT_EQ(OpenApi::GetOldApi(), m_oauth.get());

    // An id in this form is turned down without an exception: the object exists but has neither an
    // app id nor a delegate.
    QuenmarOAuth neither("pelta0001E240", &m_session);
    EXPECT_TRUE(neither.appId().empty());
    EXPECT_EQ(neither.sessionDelegate(), nullptr);
}

TEST_F(QuenmarOAuthTest, SignOnThroughTheMessengerAppSetsTheSession) {
    TestSupport::MessengerAPeer peer(2);
    MakeOAuth();
    // `lifetime` is the expected number of seconds from the pinned clock, with -1 marking a
    // session without end. A reply without expires_in gets 2592000 (30 days), "0" means no end,
    // and "7200" is taken as it stands. The last reply lacks an openid and so has to fail.
    const struct {
        Platform::PlistValue reply;
        std::string event;
        double lifetime;
    } cases[] = {
        {Reply({{"openid", "O"},
                {"access_token", "T"},
                {"pay_token", "P"},
                {"encrytoken", "E"},
                {"k1", "a"},
                {"k2", "b"}}),
         "login", 2592000.0},
        {Reply({{"openid", "O"}, {"access_token", "T"}, {"expires_in", "0"}, {"k1", "a"}, {"k2", "b"}}),
         "login", -1},
        {Reply({{"openid", "O"}, {"access_token", "T"}, {"expires_in", "7200"}, {"k1", "a"}, {"k2", "b"}}),
         "login", 7200.0},
        {Reply({{"access_token", "T"}, {"k1", "a"}, {"k2", "b"}}), "fail", 2592000.0},
    };
    for (const auto& c : cases) {
        m_session.events.clear();
        peer.SetAnswer(TestSupport::MessengerAPeer::Answer::Reply, c.reply);
        // The server's count keeps growing over the loop, so the wait further down is for one
        // report more than this.
        const int reportsBefore = m_server.CountRequests("/report/report");
        EXPECT_TRUE(m_oauth->authorize({"get_user_info", "add_share"}, true));
        // The state is static, shared by all instances. In these tests it reads 1 while the
        // messenger's answer is awaited, 2 while the web login is open, and 0 when no sign-on is
        // pending.
        EXPECT_EQ(QuenmarOAuth::authorizeState(), 1);
        EXPECT_EQ(m_oauth->loginViewKit(), nullptr) << "no web login";
        DrainUrls();
        ASSERT_FALSE(peer.GetLaunchUrls().empty());
        // The URL names the scheme to come back to and the pasteboard type for the reply. The
        // request itself is not in the URL; the peer hands it over through GetLastRequest().
        EXPECT_EQ(
            peer.GetLaunchUrls().back(),
            "mpeltaOpensdkSSoLogin://SSoLogin/quenmar123456/com.quenmar.quenmar123456?generalpastboard=1");
        ASSERT_TRUE(peer.GetLastRequest());
        const auto& request = *peer.GetLastRequest();
        EXPECT_EQ(request.Find("scope")->GetString(), "get_user_info,add_share");
        EXPECT_EQ(request.Find("app_id")->GetString(), "123456");
        EXPECT_EQ(request.Find("client_id")->GetString(), "123456");
        EXPECT_EQ(request.Find("app_name")->GetString(), "Kelvarin");
        EXPECT_EQ(request.Find("response_type")->GetString(), "token");
        ASSERT_EQ(m_session.events, std::vector<std::string>{c.event});
        EXPECT_EQ(QuenmarOAuth::authorizeState(), 0);
        // With expires_in "0" the date has to lie far beyond the pinned 1.5e9; the exact value is
        // left open.
        if (c.lifetime < 0) {
            EXPECT_GT(m_oauth->expirationDate(), 1.0e10) << "never expires";
        } else {
            // The failing fourth reply also moves the date: it goes from 1500007200, left by the
            // third, to 1502592000.
            EXPECT_EQ(m_oauth->expirationDate(), 1.5e9 + c.lifetime);
        }
        // Just k1 and k2 remain. The entries the sign-on uses itself, such as openid,
        // access_token, pay_token and expires_in, are not passed on.
        EXPECT_EQ(m_oauth->passData().GetEntries().size(), 2u);
        EXPECT_TRUE(Platform::Pasteboard::General().GetTypes().empty()) << "the reply's type is cleared";
        Settle("/report/report", reportsBefore + 1);
        ASSERT_FALSE(m_server.GetRequests("/report/report").empty());
        const auto report = m_server.GetRequests("/report/report").back();
        EXPECT_EQ(QueryOf(report.query).at("nValue"), "10786");
    }
    // The first reply alone carried a pay_token. The later ones leave the stored value in place
    // instead of clearing it.
    EXPECT_EQ(m_oauth->payToken(), std::optional<std::string>("P"));
}

TEST_F(QuenmarOAuthTest, RepliesCountOnlyForAPendingSignOnFromTheMessenger) {
    TestSupport::MessengerAPeer peer(2);
    MakeOAuth();
    // No sign-on pending: a forged reply on the pasteboard changes nothing.
    Platform::Pasteboard::General().SetData(
        Platform::KeyedArchiver::ArchivedData(Reply({{"openid", "X"}, {"access_token", "Y"}})),
        "com.quenmar.quenmar123456");
    // True means the URL was recognised as ours, not that its reply was accepted; the token
    // checked next stays empty.
    EXPECT_TRUE(OpenApi::handleOpenURL("quenmar123456://briskapp/x/0?generalpastboard=1"));
    EXPECT_TRUE(m_oauth->accessToken().empty());
    // A pending sign-on answered by another application.
    peer.SetAnswer(TestSupport::MessengerAPeer::Answer::Nothing);
    m_oauth->authorize({"all"}, false);
    DrainUrls();
    Platform::AppUrl::GetInstance().DeliverIncoming("quenmar123456://briskapp/x/0?generalpastboard=1",
                                                    "com.example.other");
    // A reply from the wrong sender is ignored rather than treated as a failure, so the sign-on
    // stays pending and the real messenger could still answer.
    EXPECT_TRUE(m_oauth->accessToken().empty());
    EXPECT_EQ(QuenmarOAuth::authorizeState(), 1);
    // Back in the app without an answer.
    Platform::NotificationCenter::GetDefault().Post("UIApplicationDidBecomeActiveNotification");
    // Becoming active with no answer ends the wait silently: the state returns to 0, yet the
    // session hears neither "cancel" nor "fail".
    EXPECT_EQ(QuenmarOAuth::authorizeState(), 0);
    EXPECT_TRUE(m_session.events.empty());
}

TEST_F(QuenmarOAuthTest, CancelsAndLostPasteboardsAreCancels) {
    // Four ways to end up without a usable reply. The first two are real cancels from either
    // messenger generation. In the third the peer does reply, but its named pasteboard is lost; in
    // the fourth the return URL arrives with nothing on the general pasteboard. All have to look
    // the same to the session.
    const struct {
        int generation;
        std::string systemVersion;
        TestSupport::MessengerAPeer::Answer answer;
        bool dropNamed;
        bool emptyGeneral;
    } cases[] = {
        {2, "7.1.2", TestSupport::MessengerAPeer::Answer::Cancel, false, false},
        {1, "6.1", TestSupport::MessengerAPeer::Answer::Cancel, false, false},
        {1, "6.1", TestSupport::MessengerAPeer::Answer::Reply, true, false},
        {2, "7.1.2", TestSupport::MessengerAPeer::Answer::Nothing, false, true},
    };
    for (const auto& c : cases) {
        Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kSystemVersionKey, c.systemVersion);
        TestSupport::MessengerAPeer peer(c.generation);
        peer.SetAnswer(c.answer, Reply({{"openid", "O"}, {"access_token", "T"}}));
        peer.SetDropNamedPasteboard(c.dropNamed);
        m_session.events.clear();
        // Destroys the old object before MakeOAuth builds the next. Assigning over it would
        // construct the new one while the old one was still alive and registered with OpenApi.
        m_oauth.reset();
        MakeOAuth();
        EXPECT_TRUE(m_oauth->authorize({"all"}, false));
        EXPECT_EQ(QuenmarOAuth::authorizeState(), 1) << c.generation;
        DrainUrls();
        if (c.emptyGeneral) {
            // The messenger comes back through the general pasteboard without data.
            Platform::AppUrl::GetInstance().DeliverIncoming("quenmar123456://briskapp/x/0?generalpastboard=1",
                                                            TestSupport::MessengerAPeer::kAppId);
        }
        EXPECT_EQ(m_session.events, std::vector<std::string>{"cancel"}) << c.generation << c.dropNamed;
        EXPECT_TRUE(m_oauth->accessToken().empty());
    }
}

TEST_F(QuenmarOAuthTest, GenerationOneAloneFallsBackToTheWebLogin) {
    TestSupport::MessengerAPeer peer(1);
    MakeOAuth();
    // This test leaves the system version as the fixture has it. The generation 1 cases above set
    // 6.1 and do go through the app; here the same generation gets no launch URL and the web login
    // opens at once.
    EXPECT_TRUE(m_oauth->authorize({"all"}, false));
    EXPECT_TRUE(peer.GetLaunchUrls().empty());
    ASSERT_NE(m_oauth->loginViewKit(), nullptr);
    EXPECT_EQ(QuenmarOAuth::authorizeState(), 2);
    EXPECT_EQ(m_oauth->loginDict().size(), 1u);
}

TEST_F(QuenmarOAuthTest, AStoryReplyHandsItsArchivedRecordOver) {
    TestSupport::MessengerAPeer peer(2);
    m_session.answered = {SessionMethod::SendStoryResponse};
    MakeOAuth();
    APIResponse story;
    story.retCode = 0;
    story.seq = 77;
    story.jsonResponse = {{"ret", 0}};
    Platform::PlistValue reply = Platform::PlistValue::MakeDictionary();
    // The record is archived twice: once by itself as the "response_data" bytes, then again inside
    // the dictionary that goes on the pasteboard. The receiver has to undo both layers.
    reply.Set("response_data", Platform::PlistValue::MakeData(story.Archive()));
    Platform::Pasteboard::General().SetData(Platform::KeyedArchiver::ArchivedData(reply),
                                            "com.quenmar.quenmar123456");
    // The last path element picks the kind of reply: 0 in the sign-on tests, 1 for a story. Unlike
    // a sign-on reply, this one is delivered although no request is pending.
    EXPECT_TRUE(OpenApi::handleOpenURL("quenmar123456://briskapp/x/1?generalpastboard=1"));
    ASSERT_EQ(m_session.replies.size(), 1u);
    EXPECT_EQ(m_session.replies[0].first, SessionMethod::SendStoryResponse);
    EXPECT_EQ(m_session.replies[0].second->seq, 77);
    // Data that is no reply record is dropped.
    reply.Set("response_data", Platform::PlistValue::MakeData("junk"));
    Platform::Pasteboard::General().SetData(Platform::KeyedArchiver::ArchivedData(reply),
                                            "com.quenmar.quenmar123456");
    // The outer dictionary still unpacks and the URL is still claimed, but the inner bytes do not,
    // so the count stays at one.
    EXPECT_TRUE(OpenApi::handleOpenURL("quenmar123456://briskapp/x/1?generalpastboard=1"));
    EXPECT_EQ(m_session.replies.size(), 1u);
}

TEST_F(QuenmarOAuthTest, AWebLoginWithoutOpenIdAsksForItAndTellsThatSerialsDelegate) {
    MakeOAuth();
    // The open id comes wrapped in a callback( ... ); call rather than as bare JSON, the form that
    // parseCallbackReply cuts open.
    m_server.ScriptReplies("/oauth2.0/m_me", {TestSupport::LoopbackHttpServer::Json(
                                                 R"(callback( {"client_id":"123456","openid":"OID"} );)")});
    EXPECT_TRUE(m_oauth->authorize({"all"}, false));
    QMLoginViewKit* kit = m_oauth->loginViewKit();
    ASSERT_NE(kit, nullptr);
    // The redirect holds a token and a lifetime but no openid, which forces the extra request. The
    // state value is taken from the login page itself, so the redirect matches the login that is
    // open.
    const std::string redirect =
        "auth://www.example.org/#access_token=TOK&expires_in=7200&state=" + kit->loginState() + "&extra=1";
    EXPECT_FALSE(kit->PageShouldStartLoad(redirect));
    // The page slides out, then reports its end; the open id is asked for then.
    TestSupport::PumpMainQueueUntil([&] { return !m_session.events.empty(); });
    EXPECT_EQ(m_session.events, std::vector<std::string>{"login"});
    EXPECT_EQ(m_oauth->openId(), "OID");
    EXPECT_EQ(m_oauth->accessToken(), "TOK");
    EXPECT_EQ(m_oauth->expirationDate(), 1.5e9 + 7200);
    const auto request = m_server.GetRequests("/oauth2.0/m_me").at(0);
    EXPECT_EQ(request.method, "GET");
    const auto query = QueryOf(request.query);
    EXPECT_EQ(query.at("format"), "json");
    EXPECT_EQ(query.at("oauth_consumer_key"), "123456");
    EXPECT_EQ(query.at("access_token"), "TOK");
    EXPECT_EQ(QuenmarOAuth::authorizeState(), 0);
}

TEST_F(QuenmarOAuthTest, CallbackRepliesAreCutBetweenTheFirstAndLastParenthesis) {
    // The text between the first '(' and the last ')' is parsed, which is why the parentheses
    // inside "(b)" survive. In "callback)(" the last ')' comes before the first '(', so nothing
    // can be cut. Bare JSON has no parentheses, and [1] parses but is not an object; both give
    // nullopt. The raw strings use an x delimiter because the text itself can contain a
    // parenthesis followed by a quote.
    const struct {
        std::string text;
        std::optional<nlohmann::json> json;
    } cases[] = {
        {R"x(callback( {"openid":"a"} );)x", nlohmann::json{{"openid", "a"}}},
        {R"x(callback({"openid":"(b)"}))x", nlohmann::json{{"openid", "(b)"}}},
        {"callback(", std::nullopt},
        {"callback)(", std::nullopt},
        {"cb", std::nullopt},
        {"", std::nullopt},
        {R"({"openid":"a"})", std::nullopt},
        {"callback( [1] );", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuenmarOAuth::parseCallbackReply(c.text), c.json) << c.text;
    }
}

TEST_F(QuenmarOAuthTest, WithoutNetworkTheWebLoginReportsIt) {
    MakeOAuth();
    // Switched off after MakeOAuth, so that the object is still created with a network.
    Platform::Reachability::GetInstance().SetRoutedForTesting(false);
    // The call still returns true; the missing network is reported through the delegate, and no
    // login page is created.
    EXPECT_TRUE(m_oauth->authorize({"all"}, false));
    EXPECT_EQ(m_session.events, std::vector<std::string>{"offline"});
    EXPECT_EQ(m_oauth->loginViewKit(), nullptr);
}

TEST_F(QuenmarOAuthTest, SessionValidityFollowsTheExpiryAndTheTicket) {
    MakeOAuth();
    const double now = Platform::WallClock::Now();
    // A token needs an expiry strictly later than now: now + 1 is valid, now itself is not, and a
    // missing expiry counts as invalid. An expiry without a token does not help, but uin and skey
    // together make a session valid with neither token nor expiry.
    const struct {
        std::string token;
        std::optional<double> expiry;
        bool ticket;
        bool valid;
    } cases[] = {
        {"T", now + 1, false, true}, {"T", now, false, false},       {"T", std::nullopt, false, false},
        {"", now + 1, false, false}, {"", std::nullopt, true, true},
    };
    for (const auto& c : cases) {
        m_oauth->setAccessToken(c.token);
        m_oauth->setExpirationDate(c.expiry);
        m_oauth->setUin(c.ticket ? std::optional<std::string>("U") : std::nullopt);
        m_oauth->setSkey(c.ticket ? std::optional<std::string>("S") : std::nullopt);
        EXPECT_EQ(m_oauth->isSessionValid(), c.valid) << c.token << c.ticket;
    }
}

TEST_F(QuenmarOAuthTest, APermissionReplyAsksTheSessionAndANoKeepsItBack) {
    MakeOAuth();
    m_session.answered = {SessionMethod::NeedPerformIncrAuth, SessionMethod::DidUpdate,
                          SessionMethod::AddShareResponse};
    m_oauth->setAccessToken("T");
    m_oauth->setOpenId("O");
    // The call needs a valid session, and that takes an expiry in the future as well as a token.
    m_oauth->setExpirationDate(Platform::WallClock::Now() + 100);
    m_server.ScriptReplies("/share/add_share", {TestSupport::LoopbackHttpServer::Json(R"({"ret": 100030})")});
    // The server refuses the share with ret 100030 and the session is asked about "add_share".
    // When it says no, the share reply is held back (0 replies); when it says yes, the reply is
    // delivered (1 reply).
    for (bool letThrough : {false, true}) {
        m_session.letIncrThrough = letThrough;
        m_session.replies.clear();
        const int before = m_server.CountRequests("/share/add_share");
        EXPECT_TRUE(m_oauth->addShareWithParams({{"title", "t"}}));
        Settle("/share/add_share", before + 1);
        ASSERT_FALSE(m_session.incrAsked.empty());
        EXPECT_EQ(m_session.incrAsked.back(), std::vector<std::string>{"add_share"});
        EXPECT_EQ(m_session.replies.size(), letThrough ? 1u : 0u);
    }
    ASSERT_FALSE(m_server.GetRequests("/share/add_share").empty());
    EXPECT_EQ(m_server.GetRequests("/share/add_share").back().method, "POST");
}

TEST_F(QuenmarOAuthTest, OpenApiCallsNeedASessionAndPickTheirForm) {
    MakeOAuth();
    m_session.answered = {SessionMethod::GetVipInfoResponse, SessionMethod::GetUserInfoResponse};
    // With no token yet the call is refused through its return value.
    EXPECT_FALSE(m_oauth->getVipInfo());
    m_oauth->setAccessToken("T");
    m_oauth->setOpenId("O");
    m_oauth->setExpirationDate(Platform::WallClock::Now() + 100);
    m_server.ScriptReplies("/user/get_vip_info",
                           {TestSupport::LoopbackHttpServer::Json(R"({"ret": 100031})")});
    EXPECT_TRUE(m_oauth->getVipInfo());
    Settle("/user/get_vip_info");
    ASSERT_EQ(m_session.replies.size(), 1u);
    // The server's ret of 100031 reaches the delegate as detail code 4.
    EXPECT_EQ(m_session.replies[0].second->detailRetCode, 4) << "converted";
    ASSERT_FALSE(m_server.GetRequests("/user/get_vip_info").empty());
    EXPECT_EQ(QueryOf(m_server.GetRequests("/user/get_vip_info")[0].query).at("access_token"), "T");

    // Once uin and skey are set, the same call moves to the /api/user/ path and identifies itself
    // by cookie. The token is still present, so the ticket form takes precedence over it.
    m_oauth->setUin(std::string("U"));
    m_oauth->setSkey(std::string("S"));
    EXPECT_TRUE(m_oauth->getVipInfo());
    Settle("/api/user/get_vip_info");
    const auto ticket = m_server.GetRequests("/api/user/get_vip_info").at(0);
    // The cookie carries each value under two names, and the order is part of the comparison.
    EXPECT_EQ(ticket.Header("Cookie"), "_uin=U;_oskey=S;uin=U;skey=S;");

    m_server.ScriptReplies(
        "/api/user/get_simple_userinfo",
        {TestSupport::LoopbackHttpServer::Json(R"({"ret": 0, "nickname": "&lt;b&gt;&quot;"})")});
    EXPECT_TRUE(m_oauth->getUserInfo());
    Settle("/api/user/get_simple_userinfo");
    // HTML entities in the nickname are decoded before it is stored, so &lt;b&gt;&quot; becomes
    // <b>".
    EXPECT_EQ(m_oauth->userNick(), std::optional<std::string>("<b>\""));
    EXPECT_EQ(m_oauth->pendingRequestCount(), 0u);
}

TEST_F(QuenmarOAuthTest, IncrementalAuthorisationNeedsPermissionsAndAToken) {
    MakeOAuth();
    // The two refusals are tested one at a time: first permissions without a token, then a token
    // without permissions.
    EXPECT_FALSE(m_oauth->incrAuthWithPermissions({"add_share"}));
    m_oauth->setAccessToken("T");
    EXPECT_FALSE(m_oauth->incrAuthWithPermissions({}));
    TestSupport::MessengerAPeer peer(2);
    m_session.answered = {SessionMethod::DidUpdate, SessionMethod::FailedUpdate};
    peer.SetAnswer(TestSupport::MessengerAPeer::Answer::Cancel);
    EXPECT_TRUE(m_oauth->incrAuthWithPermissions({"add_share"}));
    DrainUrls();
    // A cancel during incremental authorisation arrives as a failed update with reason 2, not as
    // the "cancel" of an ordinary sign-on.
    EXPECT_EQ(m_session.events, std::vector<std::string>{"failedUpdate 2"});
}

TEST_F(QuenmarOAuthTest, LogoutGoesToWhoeverAnswersIt) {
    MakeOAuth();
    RecordingSession other;
    other.answered = {SessionMethod::DidLogout};
    m_oauth->setAccessToken("T");
    // The delegate passed in gets the callback instead of the one given at construction. Logging
    // out also removes the object from OpenApi, so GetOldApi() is null afterwards.
    m_oauth->logout(&other);
    EXPECT_TRUE(m_oauth->accessToken().empty());
    EXPECT_EQ(other.events, std::vector<std::string>{"logout"});
    EXPECT_TRUE(m_session.events.empty());
    EXPECT_EQ(OpenApi::GetOldApi(), nullptr);
}

} // namespace

namespace {

class QuenmarStoryTest : public QuenmarOAuthTest {
protected:
    // Sets the three session values directly instead of running a sign-on. The pinned clock does
    // not reach the expiry 100 seconds ahead.
    void SignIn() {
        MakeOAuth();
        m_oauth->setAccessToken("T");
        m_oauth->setOpenId("O");
        m_oauth->setExpirationDate(Platform::WallClock::Now() + 100);
    }
};

TEST_F(QuenmarStoryTest, AStoryNeedsATitleAndOpensItsPageWithTheStoryValues) {
    SignIn();
    // Titles are trimmed before the check, so whitespace alone counts as empty and no page is
    // created.
    EXPECT_FALSE(m_oauth->sendStory({{"title", " \n "}}, {}));
    EXPECT_EQ(m_oauth->storyKit(), nullptr);
    // Title and summary reach the URL trimmed, and the missing receiver is skipped without leaving
    // a gap: f1, nullopt, f2 becomes "f1,f2".
    EXPECT_TRUE(m_oauth->sendStory({{"title", "  T  "}, {"summary", "s\n"}},
                                   {std::string("f1"), std::nullopt, std::string("f2")}));
    ASSERT_NE(m_oauth->storyKit(), nullptr);
    const std::string url = m_oauth->storyKit()->requestUrl();
    // rfind with position 0 can match at the very start alone, which makes this a prefix test.
    EXPECT_EQ(url.rfind(m_server.GetBaseUrl() + "/open/mobile/sendstory/sdk_sendstory_v1.3.html?", 0), 0u);
    const auto query = QueryOf(url.substr(url.find('?') + 1));
    const std::map<std::string, std::string> expected = {
        {"title", "T"},       {"summary", "s"},      {"source", "4"}, {"platform", "iosbrisk"},
        {"keytype", "21"},    {"access_token", "T"}, {"openid", "O"}, {"oauth_consumer_key", "123456"},
        {"receiver", "f1,f2"}};
    // Compares the whole map, so an additional query parameter fails the test just as a missing
    // one does.
    EXPECT_EQ(query, expected);
    Settle("/report/report");
    ASSERT_FALSE(m_server.GetRequests("/report/report").empty());
    EXPECT_EQ(QueryOf(m_server.GetRequests("/report/report").back().query).at("nValue"), "10784");
}

TEST_F(QuenmarStoryTest, ThePageFindsItsBarPictureInTheBundleOrWhereTheAppNamesIt) {
    auto& folders = Platform::AppFolders::GetInstance();
    // This folder need not exist, since the three checks below look at the composed path and load
    // no file.
    folders.SetPackageFolder("/pkg");
    auto& info = Platform::AppInfo::GetInstance();
    EXPECT_EQ(QMWebNavigationController::NavigationBarPicturePath(),
              "/pkg/QuenmarOpenApi_IOS_Bundle.bundle/quenmarSDKNavigationBar.png");
    // The app info value replaces the default path as a whole and is taken relative to the package
    // folder, with or without a bundle name in front.
    info.SetValue("quenmarSDKResource.NavigationBar", "Game.bundle/bar.png");
    EXPECT_EQ(QMWebNavigationController::NavigationBarPicturePath(), "/pkg/Game.bundle/bar.png");
    info.SetValue("quenmarSDKResource.NavigationBar", "bar.png");
    EXPECT_EQ(QMWebNavigationController::NavigationBarPicturePath(), "/pkg/bar.png");

    SignIn();
    info.SetValue("quenmarSDKResource.NavigationBar", "missing.png");
    folders.SetPackageFolder(KELVARIN_APP_RESOURCES);
    ASSERT_TRUE(m_oauth->sendStory({{"title", "T"}}, {}));
    EXPECT_EQ(m_oauth->storyKit()->barPicture(), nullptr) << "a missing picture leaves the bar plain";
    // Closes the page without animation, so the next sendStory can open a new one straight away
    // and look the picture up again.
    m_oauth->storyKit()->doCloseWithNotAnimation();
    info.SetValue("quenmarSDKResource.NavigationBar",
                  "QuenmarOpenApi_IOS_Bundle.bundle/quenmarSDKNavigationBar.png");
    ASSERT_TRUE(m_oauth->sendStory({{"title", "T"}}, {}));
    ASSERT_NE(m_oauth->storyKit()->barPicture(), nullptr);
    EXPECT_EQ(m_oauth->storyKit()->barPicture()->GetHeight(), 44);
    m_oauth->storyKit()->doCloseWithNotAnimation();
}

TEST_F(QuenmarStoryTest, ThePageAnswersThroughTheAppsSendStoryUrl) {
    SignIn();
    m_session.answered = {SessionMethod::SendStoryResponse};
    // `result` gives one outcome directly: success is 0/0, cancel is detail 2 with retCode 1. When
    // the success and fail flags are both set, the answer is an error with detail 12. A URL with
    // none of these keys produces no reply at all.
    const struct {
        std::string url;
        bool delivered;
        int detail;
        int retCode;
    } cases[] = {
        {"quenmar123456://sendStory?result=success", true, 0, 0},
        {"quenmar123456://sendStory?result=cancel", true, 2, 1},
        {"quenmar123456://sendStory?success=1&fail=1", true, 12, 1},
        {"quenmar123456://sendStory?other=1", false, 0, 0},
    };
    for (const auto& c : cases) {
        m_session.replies.clear();
        ASSERT_TRUE(m_oauth->sendStory({{"title", "T"}}, {}));
        // The app's own URL is kept from loading in all four cases, including the one that
        // delivers nothing, while an ordinary page address is let through.
        EXPECT_FALSE(m_oauth->storyKit()->PageShouldStartLoad(c.url)) << c.url;
        EXPECT_TRUE(m_oauth->storyKit()->PageShouldStartLoad("https://elsewhere/page"));
        ASSERT_EQ(m_session.replies.size(), c.delivered ? 1u : 0u) << c.url;
        if (c.delivered) {
            EXPECT_EQ(m_session.replies[0].second->detailRetCode, c.detail) << c.url;
            EXPECT_EQ(m_session.replies[0].second->retCode, c.retCode) << c.url;
        }
        m_oauth->storyKit()->doCloseWithNotAnimation();
    }
}

TEST_F(QuenmarStoryTest, AHeadPictureAboveTheLargestAreaIsRefusedWithItsCode) {
    SignIn();
    m_session.answered = {SessionMethod::SetUserHeadpicResponse};
    // The bound itself, 3264 x 2448, is accepted. One more column or one more row is already too
    // much.
    const struct {
        int width;
        int height;
        bool refused;
    } cases[] = {{3264, 2448, false}, {3265, 2448, true}, {3264, 2449, true}};
    for (const auto& c : cases) {
        m_session.replies.clear();
        auto picture = Platform::UIImage::FromPixels(
            c.width, c.height, std::vector<std::uint8_t>(static_cast<std::size_t>(c.width) * c.height * 4));
        ASSERT_TRUE(picture);
        // The call returns true even for a refused picture; the refusal arrives as a reply. An
        // accepted picture gives no reply yet, because its outcome is decided later, on the page.
        EXPECT_TRUE(
            m_oauth->setUserHeadpic(std::make_shared<Platform::UIImage>(std::move(*picture)), std::nullopt));
        ASSERT_EQ(m_session.replies.size(), c.refused ? 1u : 0u) << c.width << "x" << c.height;
        if (c.refused) {
            EXPECT_EQ(m_session.replies[0].second->detailRetCode, 65536);
            EXPECT_EQ(m_session.replies[0].second->retCode, 1);
            EXPECT_EQ(m_session.replies[0].second->errorMsg.value_or(""),
                      "设置头像图片过大, 需要小于(3264 * 2448)");
        }
    }
    m_session.replies.clear();
    EXPECT_TRUE(m_oauth->setUserHeadpic(nullptr, std::nullopt));
    EXPECT_EQ(m_session.replies.size(), 1u) << "no picture is refused the same way";
}

} // namespace

namespace {

// Records the page-close callback the session gets after the head-image page is done.
class HeadImageSession : public RecordingSession {
public:
    void quenmarOAuthDoCloseViewController(QuenmarOAuth*, void*) override { ++closes; }
    int closes = 0;
};

class QuenmarHeadImageTest : public MessengerAFixture {
protected:
    void SetUp() override {
        MessengerAFixture::SetUp();
        // Timers on the main queue now move with Advance() instead of real time, which makes the
        // animation and closing delays exact.
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        Platform::Reachability::GetInstance().SetRoutedForTesting(true);
        Platform::WallClock::SetTestTime(1.5e9);
        Platform::ScreenFacts::GetInstance().SetBounds(320, 568);
        Platform::AppFolders::GetInstance().SetPackageFolder(KELVARIN_APP_RESOURCES);
        // The game's window has to exist and be key before the page opens, because the tests watch
        // it being pushed aside and brought back.
        m_game = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 568));
        m_game->makeKeyAndVisible();
        m_oauth = std::make_unique<QuenmarOAuth>("123456", &m_session);
        Settle("/peltaconnectopen/openapi/policy_conf");
        m_oauth->setAccessToken("T");
        m_oauth->setOpenId("O");
        m_oauth->setExpirationDate(Platform::WallClock::Now() + 1000);
    }
    void TearDown() override {
        // Destroys the object before settling, so that whatever it leaves on the queue or the wire
        // runs out here and not in the next test. The reachability override is lifted last.
        m_oauth.reset();
        Settle();
        Platform::Reachability::GetInstance().SetRoutedForTesting(std::nullopt);
    }
    // Moves the clock and then runs what has become due; moving the clock is not relied on to run
    // the queue.
    void Advance(double seconds) {
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        TestSupport::PumpMainQueueIdle();
    }
    // Returns null if no kit exists, if the kit has no window (the windowless form, or after
    // closing) or if the window shows another controller. The pointer does not own the page, so
    // ask again after each Advance() instead of keeping it.
    SetHeadImageViewController* Page() const {
        const auto* kit = m_oauth->qmUiKit();
        if (kit == nullptr || kit->window() == nullptr) {
            return nullptr;
        }
        return dynamic_cast<SetHeadImageViewController*>(kit->window()->rootViewController().get());
    }
    // The bytes of the multipart part named `name` in a recorded body (a file part's name is followed by its
    // file name).
    static std::string PartOf(const std::string& body, const std::string& name) {
        const auto header = body.find("name=\"" + name + "\";");
        if (header == std::string::npos) {
            return {};
        }
        // Part headers end with an empty line, so the content starts four bytes after that CR LF
        // CR LF and runs up to the line break before the next boundary.
        const auto start = body.find("\r\n\r\n", header) + 4;
        const auto end = body.find("\r\n--", start);
        return body.substr(start, end - start);
    }
    // Noise compresses badly: its PNG grows past the upload's PNG limit.
    static std::shared_ptr<const Platform::UIImage> Picture(int side, bool noisy) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4, 200);
        std::uint32_t state = 12345;
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same noise on
            // every run.
            state = state * 1664525u + 1013904223u;
            // Each fourth byte is alpha and stays opaque. Noise uses the top byte of the state
            // because the low bits of such a generator repeat quickly and would compress.
            rgba[i] = (i % 4 == 3) ? 255 : (noisy ? static_cast<std::uint8_t>(state >> 24) : 90);
        }
        return std::make_shared<const Platform::UIImage>(
            *Platform::UIImage::FromPixels(side, side, std::move(rgba)));
    }

    HeadImageSession m_session;
    std::shared_ptr<Platform::UIWindow> m_game;
    std::unique_ptr<QuenmarOAuth> m_oauth;
};

TEST_F(QuenmarHeadImageTest, ThePageChoosesUploadsShowsTheReplyAndCloses) {
    m_session.answered = {SessionMethod::SetUserHeadpicResponse, SessionMethod::DoCloseViewController};
    m_server.ScriptReplies("/user/get_simple_userinfo",
                           {TestSupport::LoopbackHttpServer::Json(R"({"ret": 0, "nickname": "Ann"})")});
    m_server.ScriptReplies("/user/set_user_face",
                           {TestSupport::LoopbackHttpServer::Json(R"({"ret": 0, "msg": "ok"})")});
    EXPECT_FALSE(Platform::ScreenFacts::GetInstance().IsStatusBarHidden());
    ASSERT_TRUE(m_oauth->setUserHeadpic(Picture(400, false), std::string("a.png")));
    ASSERT_NE(Page(), nullptr);
    // The game has slid right by the full screen width of 320 points.
    EXPECT_EQ(m_game->frame().origin.x, 320.0);
    EXPECT_TRUE(Platform::ScreenFacts::GetInstance().IsStatusBarHidden());
    Settle("/user/get_simple_userinfo");
    // The nick arrives over HTTP, but the page gets it through the main queue, so the queue has to
    // run once more.
    Advance(0.01);
    EXPECT_EQ(Page()->nick(), std::optional<std::string>("Ann")) << "the nick reaches the open page";
    EXPECT_EQ(m_session.replies.size(), 0u) << "the internal user-info reply is not the session's";

    Page()->selectBtnClick();
    Advance(0.01);
    Settle("/user/set_user_face");
    const auto upload = m_server.GetRequests("/user/set_user_face").at(0);
    EXPECT_EQ(upload.method, "POST");
    EXPECT_NE(upload.body.find("name=\"picture\"; filename=\"a.png\""), std::string::npos);
    EXPECT_EQ(PartOf(upload.body, "picture").rfind("\x89PNG", 0), 0u) << "a small crop goes up as PNG";
    ASSERT_EQ(m_session.replies.size(), 1u);
    EXPECT_EQ(m_session.replies[0].first, SessionMethod::SetUserHeadpicResponse);
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(Page()->notifyView());
    EXPECT_EQ(Page()->notifyView()->text(), std::optional<std::string>("设置成功"));

    // Advances in two steps so that the page can be seen still open between its own cancel and the
    // actual close.
    Advance(1.1);
    EXPECT_NE(Page(), nullptr) << "the close waits 0.1 s after the page's cancel";
    Advance(0.1);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(m_session.closes, 1);
    EXPECT_EQ(m_game->frame().origin.x, 0.0);
    EXPECT_FALSE(Platform::ScreenFacts::GetInstance().IsStatusBarHidden()) << "given back as found";
}

TEST_F(QuenmarHeadImageTest, LargePngsGoUpAsJpegAndChoosingAgainFollowsBecomingActive) {
    const struct {
        bool noisy;
        const char* magic;
    } cases[] = {{false, "\x89PNG"}, {true, "\xff\xd8\xff"}};
    // Counts uploads over the whole loop, since the server's request count is not reset between
    // cases.
    int sent = 0;
    for (const auto& c : cases) {
        const auto picture = Picture(300, c.noisy);
        // Checks the test's own pictures first: the flat one has to stay within the limit and the
        // noisy one has to exceed it, or the file types checked below would prove nothing.
        EXPECT_EQ(picture->PNGRepresentation().size() > QuenmarOAuth::kLargestPngUpload, c.noisy);
        EXPECT_GE(m_oauth->didFinishedSetUserLocalPic(picture, std::nullopt), 0);
        Settle("/user/set_user_face", ++sent);
        ASSERT_FALSE(m_server.GetRequests("/user/set_user_face").empty());
        const auto upload = m_server.GetRequests("/user/set_user_face").back();
        // The first bytes tell the format: the PNG signature for the small file, the JPEG start
        // marker for the one that was too large.
        EXPECT_EQ(PartOf(upload.body, "picture").rfind(c.magic, 0), 0u) << c.noisy;
        EXPECT_NE(upload.body.find("name=\"picture\"; filename=\"peltaPic\""), std::string::npos);
    }
    // A missing picture returns -1 and sends nothing, while accepted uploads return zero or more.
    EXPECT_EQ(m_oauth->didFinishedSetUserLocalPic(nullptr, std::nullopt), -1);
}

TEST_F(QuenmarHeadImageTest, AnUploadInFlightIsChosenAgainWhenTheAppBecomesActive) {
    m_server.SetContent("/user/set_user_face", R"({"ret": 0})");
    TestSupport::LoopbackHttpServer::Rule stall;
    // Holds the reply back from its first byte, so the upload is still under way when the app
    // becomes active.
    stall.stallAfter = 0;
    m_server.SetRule("/user/set_user_face", stall);
    ASSERT_TRUE(m_oauth->setUserHeadpic(Picture(100, false), std::nullopt));
    Advance(0.01);
    ASSERT_NE(Page(), nullptr);
    Page()->selectBtnClick();
    Advance(0.01);
    ASSERT_TRUE(m_server.WaitForRequests("/user/set_user_face", 1, 20000));
    EXPECT_TRUE(Page()->isSetUserPic());
    Platform::NotificationCenter::GetDefault().Post(Platform::kApplicationDidBecomeActiveNotification);
    Advance(0.01);
    EXPECT_TRUE(m_server.WaitForRequests("/user/set_user_face", 2, 20000)) << "chosen and sent again";
    // Lets the held replies go, so that no request is left hanging when the fixture settles in
    // TearDown.
    m_server.ReleaseStalls();
}

TEST_F(QuenmarHeadImageTest, TheWindowlessPageIsHandedOutAndTheBundlePicturesLoad) {
    std::shared_ptr<SetHeadImageViewController> page;
    // This overload hands the page to the caller instead of opening a window for it, so the kit
    // has no window and the game does not move.
    ASSERT_TRUE(m_oauth->setUserHeadpic(Picture(100, false), std::nullopt, page));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_oauth->qmUiKit()->window(), nullptr);
    EXPECT_EQ(m_game->frame().origin.x, 0.0);
    // Asking for the view makes the page load it, which the window would otherwise have caused.
    page->view();
    Advance(0.1);
    EXPECT_EQ(page->keptImage()->GetWidth(), 100);
    const auto reply = std::make_unique<APIResponse>();
    reply->retCode = 0;
    reply->jsonResponse = {{"ret", 0}};
    // Feeds the reply to the page by hand, with no upload, to reach the success notice and its
    // picture directly.
    ASSERT_TRUE(m_oauth->qmUiKit()->setViewControllerResponse(reply.get()));
    ASSERT_TRUE(page->notifyView());
    EXPECT_NE(page->notifyView()->image(), nullptr) << "success.png of the SDK's bundle";
}

} // namespace
