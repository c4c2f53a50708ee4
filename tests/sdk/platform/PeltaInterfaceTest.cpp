/*
 * Tests messenger A's side of the platform: logging in, sharing, and handling the URLs that reach
 * the game. Tests take the messenger's part themselves, either by calling the interface's
 * callbacks after ZKLogin or by delivering a URL, and then look at the stored login, the saved
 * defaults and the recording observer. For shares, a pretend messenger is registered on the device
 * and keeps the URLs it is opened with. Stored expiries are compared exactly with the fixture's
 * Now(), so they depend on the clock value that the base fixture provides.
 */
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/Pasteboard.h"
#include "sdk/analytics_b/QDL.h"
#include "sdk/messenger_a/PeltaApi.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"
#include "sdk/messenger_a/PeltaApi/PeltaOpenApiUtility.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/PeltaInterface.h"
#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKInterface.h"
#include "sdk/platform/ZKInterfaceImpl.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace {

class PeltaInterfaceTest : public PlatformSdkTest {
protected:
    void SetUp() override {
        PlatformSdkTest::SetUp();
        m_platform = ZKPlatform::GetInstance();
        m_platform->ZKSetObserver(&m_observer);
    }
    // Messenger A installed on the device, with or without the message API; it keeps the URLs it gets.
    void InstallPelta(bool withApi) {
        // Pasteboards are kept under the test's own folder, apart from those of the real system.
        Platform::Pasteboard::SetRootFolder(m_dir.File("pasteboards"));
        // The app is detected by its URL schemes. "mpelta" alone means installed but unable to
        // take messages, which a share answers with 1005; "mpeltaapi" adds the message API.
        std::vector<std::string> schemes = {"mpelta"};
        if (withApi) {
            schemes.push_back("mpeltaapi");
        }
        // The handler captures the fixture and appends to m_peltaUrls, so it may only be called
        // while the fixture is alive.
        Platform::AppUrl::GetInstance().RegisterApp(ZKInterfaceImpl::kDefaultPeltaAppIdentifier, schemes,
                                                    [this](const std::string& url, const std::string&) {
                                                        m_peltaUrls.push_back(url);
                                                        return true;
                                                    });
        // The number in this id, 100200, is also the one in the schemes of the URLs that the tests
        // deliver back to the game.
        PeltaApi::registerPluginWithId(std::string("quenmar100200"));
    }
    // The query items of the last URL messenger A got.
    std::map<std::string, std::string> LastPeltaItems() {
        // Returns at once if a URL is already recorded, so a test that shares twice has to clear
        // m_peltaUrls in between or it may read the first share's items.
        TestSupport::PumpMainQueueUntil([&] { return !m_peltaUrls.empty(); });
        std::map<std::string, std::string> items;
        // With no URL, or one that cannot be parsed, the map stays empty and the caller's
        // comparisons fail without dereferencing anything.
        const auto parsed = m_peltaUrls.empty() ? std::nullopt : Platform::AppUrl::Parse(m_peltaUrls.back());
        if (parsed) {
            for (const auto& [name, value] : parsed->queryItems) {
                // If a name occurs more than once, the last value is kept.
                items[name] = value;
            }
        }
        return items;
    }
    std::vector<std::string> m_peltaUrls;
    PeltaInterface* Pelta() { return static_cast<PeltaInterface*>(ZKInterfaceImpl::getLoginInstance(2)); }
    // Drops the fraction of the fixture's time, as stored expiries are whole seconds.
    static int64_t Now() { return static_cast<int64_t>(kNow); }

    ZKPlatform* m_platform = nullptr;
    RecordingPlatformObserver m_observer;
};

// Bits 1 to 23 of the word each stand for one permission, in the order of the list. 0xfffffe sets
// them all and gives the 23 names, while 0xffffff, with bit 0 as well, gives the single word
// "all". Bit 0 alone gives nothing. 0x1000006 has bits 1, 2 and 24: the first two names come out
// and bit 24 is ignored.
TEST_F(PeltaInterfaceTest, LoginAsksForThePermissionsOfTheWord) {
    const std::vector<std::string> all23 = {"get_user_info",
                                            "get_simple_userinfo",
                                            "add_album",
                                            "add_idol",
                                            "add_one_blog",
                                            "add_pic_t",
                                            "add_share",
                                            "add_topic",
                                            "check_page_fans",
                                            "del_idol",
                                            "del_t",
                                            "get_fanslist",
                                            "get_idollist",
                                            "get_info",
                                            "get_other_info",
                                            "get_repost_list",
                                            "list_album",
                                            "upload_pic",
                                            "get_vip_info",
                                            "get_vip_rich_info",
                                            "get_intimate_friends_chirpa",
                                            "match_nick_tips_chirpa",
                                            "get_app_friends"};
    const struct {
        uint32_t word;
        std::vector<std::string> permissions;
    } cases[] = {{0xffffff, {"all"}},
                 {0xfffffe, all23},
                 {0x1, {}},
                 {0, {}},
                 {0x1000006, {"get_user_info", "get_simple_userinfo"}}};
    for (const auto& c : cases) {
        // Set before ZKLogin, because the login request is what carries the permissions.
        m_platform->ZKSetPermission(c.word);
        m_platform->ZKLogin(2);
        ASSERT_FALSE(Pelta()->GetOAuth()->GetAuthorizeRequests().empty());
        EXPECT_EQ(Pelta()->GetOAuth()->GetAuthorizeRequests().back(), c.permissions) << c.word;
    }
    // The platform becomes current as soon as the login is asked for; no authorisation has been
    // answered at this point.
    EXPECT_EQ(m_platform->GetCurrentPlatform(), 2);
}

TEST_F(PeltaInterfaceTest, AnAuthorisedLoginIsSavedAndSentToTheServer) {
    Server();
    // The pay token's lifetime is read from the defaults, so it has to be there before the login
    // completes.
    ZKUserDefaults::SetInteger("paytokenExpiredTime", 7200);
    m_platform->ZKLogin(2);
    QuenmarOAuth* oauth = Pelta()->GetOAuth();
    // Fills in what a successful authorisation would leave behind. quenmarDidLogin takes the
    // identity and the tokens from this object and not from arguments.
    oauth->setOpenId("pelta-open");
    oauth->setAccessToken("acc");
    oauth->setPayToken(std::string("pay"));
    Pelta()->quenmarDidLogin();
    LoginRet stored;
    EXPECT_EQ(ZKAuthRecord::LoadLoginRecord(stored), 2);
    EXPECT_EQ(stored.open_id, "pelta-open");
    ASSERT_EQ(stored.token.size(), 2u);
    // The access token has its own fixed lifetime of 7689600 seconds; the 7200 set above applies
    // only to the pay token.
    EXPECT_EQ(stored.token[0].expiration, Now() + 7689600);
    EXPECT_EQ(stored.token[1].type, eToken_PeltaPay);
    EXPECT_EQ(stored.token[1].expiration, Now() + 7200);
    EXPECT_EQ(ZKUserDefaults::GetText("current_openid"), std::optional<std::string>("pelta-open"));
    EXPECT_EQ(ZKUserDefaults::GetInteger("currentPlatformType", 0), 2);
    EXPECT_TRUE(m_observer.logins.empty()) << "the server login answers the game";
    EXPECT_TRUE(WaitForRequests("/auth/getlogin_info/", 1));
    EXPECT_EQ(QDL::GetReportedAccounts(), std::vector<std::string>{"pelta-open"});
    // "zkLogin" once per open id.
    Pelta()->quenmarDidLogin();
    EXPECT_EQ(QDL::GetReportedAccounts().size(), 1u);
    // Logging during a login must not write out the access token after a "#".
    EXPECT_EQ(LogText().find("#acc"), std::string::npos);
}

// The pay-token lifetime is the server's and may be any 64-bit number: past the clock, the expiry ends there.
TEST_F(PeltaInterfaceTest, APayTokenLifetimePastTheClockEndsTheExpiryAtItsEnd) {
    Server();
    // Now() plus this lifetime would overflow a signed 64-bit number, so the sum has to stop at
    // the maximum instead of wrapping round to a date in the past.
    ZKUserDefaults::SetInteger("paytokenExpiredTime", std::numeric_limits<int64_t>::max());
    m_platform->ZKLogin(2);
    QuenmarOAuth* oauth = Pelta()->GetOAuth();
    oauth->setOpenId("pelta-open");
    oauth->setAccessToken("acc");
    oauth->setPayToken(std::string("pay"));
    Pelta()->quenmarDidLogin();
    LoginRet stored;
    EXPECT_EQ(ZKAuthRecord::LoadLoginRecord(stored), 2);
    ASSERT_EQ(stored.token.size(), 2u);
    EXPECT_EQ(stored.token[1].type, eToken_PeltaPay);
    EXPECT_EQ(stored.token[1].expiration, std::numeric_limits<int64_t>::max());
    // The remaining time is returned as a 32-bit number, so it is limited a second time, to
    // 2147483647.
    EXPECT_EQ(m_platform->ZKGetPayTokenValidTime(), std::numeric_limits<int32_t>::max());
}

// Calls four failing callbacks in a row and expects flags 1000 to 1003 in the same order. The
// first is a reported success without an access token, which counts as a failed authorisation.
TEST_F(PeltaInterfaceTest, FailedAuthorisationsReachTheObserver) {
    m_platform->ZKLogin(2);
    Pelta()->quenmarDidLogin(); // no access token
    Pelta()->quenmarDidNotLogin(true);
    // ZKLogin had made platform 2 current; a failed login takes that back, so the game is not left
    // on a platform without a login.
    EXPECT_EQ(m_platform->GetCurrentPlatform(), 0);
    Pelta()->quenmarDidNotLogin(false);
    Pelta()->quenmarDidNotNetWork();
    ASSERT_EQ(m_observer.logins.size(), 4u);
    const int flags[] = {1000, 1001, 1002, 1003};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_observer.logins[i].flag, flags[i]);
        EXPECT_EQ(m_observer.logins[i].platform, 2);
    }
    EXPECT_EQ(m_observer.logins[0].desc, "Pelta授权失败");
}

// Maps messenger A's numeric send results to the flags the game sees. Results 0, 7 and 8 are
// silent, and for that reason the list is cleared for each row and checked to be empty.
TEST_F(PeltaInterfaceTest, SendAnswersBecomeShareFlags) {
    const struct {
        int answer;
        int flag; // 0: no notification
    } cases[] = {{-1, 1003}, {1, 1004}, {2, 1005}, {6, 1008}, {3, 1009},
                 {4, 1010},  {5, 1011}, {0, 0},    {7, 0},    {8, 0}};
    for (const auto& c : cases) {
        m_observer.shares.clear();
        Pelta()->handleSendResult(c.answer);
        if (c.flag == 0) {
            EXPECT_TRUE(m_observer.shares.empty()) << c.answer;
        } else {
            ASSERT_EQ(m_observer.shares.size(), 1u) << c.answer;
            EXPECT_EQ(m_observer.shares[0].flag, c.flag) << c.answer;
            EXPECT_EQ(m_observer.shares[0].platform, 2);
        }
    }
    m_observer.shares.clear();
    // The result comes as text here: "-4" is reported as 1001. The second response has another
    // type and must be ignored, so only one share is recorded.
    Pelta()->onResp(*SendMessageToPeltaResp::respWithResult(std::string("-4"), std::nullopt, std::nullopt));
    ShowMessageFromPeltaResp other;
    other.type = 2;
    Pelta()->onResp(other);
    ASSERT_EQ(m_observer.shares.size(), 1u);
    EXPECT_EQ(m_observer.shares[0].flag, 1001);
}

// Goes through the device's states in order: no messenger gives 1004, a messenger without the API
// gives 1005, and one with the API gets the share. Each step builds on the installation before it,
// so the order cannot be changed.
TEST_F(PeltaInterfaceTest, SharesNeedTheAppAndRefuseGuests) {
    int scene = 1;
    const unsigned char picture[] = "PNGDATA";
    // The length 7 covers "PNGDATA" without the terminating zero that the array also holds.
    EXPECT_FALSE(m_platform->ZKSendPhotoToPelta(scene, picture, 7));
    ASSERT_EQ(m_observer.shares.size(), 1u);
    EXPECT_EQ(m_observer.shares[0].flag, 1004);
    InstallPelta(false);
    EXPECT_FALSE(m_platform->ZKSendPhotoToPelta(scene, picture, 7));
    EXPECT_EQ(m_observer.shares.back().flag, 1005);
    InstallPelta(true);
    EXPECT_TRUE(m_platform->ZKSendPhotoToPelta(scene, picture, 7));
    auto items = LastPeltaItems();
    EXPECT_EQ(items["file_type"], "img");
    EXPECT_EQ(items["cflag"], "1");
    // The picture does not travel in the URL; it is left in the datastore under "file_data", and
    // the URL only describes it.
    const auto largeData = PeltaApiDatastore::instance().getApiLargeData();
    ASSERT_TRUE(largeData && largeData->Find("file_data"));
    EXPECT_EQ(largeData->Find("file_data")->GetData(), "PNGDATA");

    // The URL share goes out as a news message, under the app message's permission.
    PermissionDBHeper::shareInstance()->deleteWith(nullptr);
    int urlScene = 0;
    // Forgets the photo's URL so that LastPeltaItems waits for the one from this share.
    m_peltaUrls.clear();
    EXPECT_TRUE(Pelta()->sendShareUrlContent(urlScene, "t", "d", "https://u", nullptr, nullptr, 0, nullptr));
    items = LastPeltaItems();
    EXPECT_EQ(items["file_type"], "news");
    // The link is Base64 inside the query and has to be decoded before it is compared.
    EXPECT_EQ(PeltaOpenApiUtility::UTF8StringWithBase64String(items["url"]),
              std::optional<std::string>("https://u"));
    // Without a preview the keys are left out altogether. The test uses count because reading with
    // [] would add the key to the map.
    EXPECT_EQ(items.count("previewimageUrl"), 0u);
    EXPECT_FALSE(PeltaApiDatastore::instance().getApiLargeData()->Contains("previewimagedata"));

    // The messenger is still installed with its API, so the refusal comes from the guest login
    // alone. The answer names platform 5, the login's, and not the share's target.
    m_platform->SetCurrentPlatform(ePlatform_Guest);
    m_observer.shares.clear();
    EXPECT_FALSE(m_platform->ZKSendPhotoToPelta(scene, picture, 7));
    ASSERT_EQ(m_observer.shares.size(), 1u);
    EXPECT_EQ(m_observer.shares[0].flag, -7);
    EXPECT_EQ(m_observer.shares[0].desc, "在Guest模式下不可用");
    EXPECT_EQ(m_observer.shares[0].platform, 5);
}

// A query item named after a channel makes that channel the stored one: "pelta_m" and "moorlo" are
// saved from their URLs, and a URL with neither leaves the stored value as it was.
TEST_F(PeltaInterfaceTest, UrlsRouteByChannelThenAppId) {
    const struct {
        const char* url;
        const char* storedChannel;
        const char* channelAfter;
    } cases[] = {
        {"tencent100200://x?pelta_m=1", "", "pelta_m"},
        {"tencent100200://x?pelta_m=1", "pelta_m", "pelta_m"},
        {"mwa1b2://x?moorlo=1", "", "moorlo"},
        {"other://x", "", ""},
    };
    for (const auto& c : cases) {
        // Overwritten for each row, so the channel saved by the row before cannot decide the
        // result.
        ZKUserDefaults::SetText("ZK_PlatformId", c.storedChannel);
        ZKInterface::HandleOpenURL(c.url);
        EXPECT_EQ(ZKUserDefaults::GetText("ZK_PlatformId").value_or(""), c.channelAfter) << c.url;
    }
    // Routing a wake-up never changes the platform a login asked for.
    ZKInterfaceImpl::getLoginInstance(5);
    for (const char* url : {"tencent100200://x?pelta_m=1", "mwa1b2://x?moorlo=1", "other://x"}) {
        ZKUserDefaults::SetText("ZK_PlatformId", "");
        ZKInterface::HandleOpenURL(url);
        EXPECT_EQ(ZKInterfaceImpl::GetRequestedPlatform(), 5) << url;
    }
}

TEST_F(PeltaInterfaceTest, WakeupsPreferUserOpenIdAndWaitForAnObserver) {
    // Both ids are present and user_openid wins, so the wake-up names "u1". All three query items,
    // the ids included, are passed on in extInfo.
    EXPECT_FALSE(ZKInterface::HandleOpenURL("Pelta100200://share?user_openid=u1&openid=o1&k=v"));
    ASSERT_EQ(m_observer.wakeups.size(), 1u);
    EXPECT_EQ(m_observer.wakeups[0].open_id, "u1");
    EXPECT_EQ(m_observer.wakeups[0].platform, 2);
    EXPECT_EQ(m_observer.wakeups[0].extInfo.size(), 3u);
    // An empty user_openid counts as absent, and the id falls back to openid.
    EXPECT_FALSE(ZKInterface::HandleOpenURL("Pelta100200://share?user_openid=&openid=o2"));
    EXPECT_EQ(m_observer.wakeups.back().open_id, "o2");

    // With no observer the wake-up cannot be told, so its open id is stored under
    // "PeltaShareCode". Registering an observer delivers it inside ZKSetObserver, which is why the
    // test does not pump the queue.
    m_platform->ZKSetObserver(nullptr);
    EXPECT_FALSE(ZKInterface::HandleOpenURL("Pelta100200://share?openid=o3"));
    EXPECT_EQ(ZKUserDefaults::GetText("PeltaShareCode"), std::optional<std::string>("o3"));
    RecordingPlatformObserver later;
    m_platform->ZKSetObserver(&later);
    ASSERT_EQ(later.wakeups.size(), 1u);
    EXPECT_EQ(later.wakeups[0].open_id, "o3");
}

// A login URL can replace the stored identity, so it counts only while it is being delivered by
// messenger A. From messenger A, a first login gives 3002, a new token for the same open id 3004
// and a different open id 3003; 0 means that nothing was done.
TEST_F(PeltaInterfaceTest, UrlLoginsAreTakenOnlyFromMessengerA) {
    const std::string login = "Pelta100200://login?openid=url-open&atoken=AT&ptoken=PT&pfkey=K";
    PeltaInterface* pelta = Pelta();
    EXPECT_EQ(pelta->parseUrl(login), 0) << "outside a delivery from messenger A";
    EXPECT_FALSE(ZKUserDefaults::GetDictionary("kUrlLoginInfo").has_value());

    // Runs parseUrl inside a real delivery, so the sending app is known while it works. The start
    // value -100 tells a handler that was not called from one that answered 0.
    auto parseFrom = [&](const std::string& source, const std::string& url) {
        int flag = -100;
        Platform::AppUrl::GetInstance().SetIncomingHandler([&](const std::string& u, const std::string&) {
            flag = pelta->parseUrl(u);
            return true;
        });
        Platform::AppUrl::GetInstance().DeliverIncoming(url, source);
        return flag;
    };
    EXPECT_EQ(parseFrom("com.example.evil", login), 0);
    EXPECT_FALSE(ZKUserDefaults::GetDictionary("kUrlLoginInfo").has_value());

    ZKUserDefaults::SetInteger("paytokenExpiredTime", 100);
    const std::string messengerA = ZKInterfaceImpl::kDefaultPeltaAppIdentifier;
    EXPECT_EQ(parseFrom(messengerA, login), 3002);
    LoginRet stored;
    // No login was stored before, so the URL's login becomes the current record directly, without
    // asking the game.
    EXPECT_EQ(m_platform->ZKGetLoginRecord(stored), 2);
    EXPECT_EQ(stored.open_id, "url-open");
    // The same lifetimes as an authorised login: the access token's own, the pay token's from the server.
    ASSERT_EQ(stored.token.size(), 2u);
    EXPECT_EQ(stored.token[0].type, eToken_PeltaAccess);
    EXPECT_EQ(stored.token[0].expiration, Now() + 7689600);
    EXPECT_EQ(stored.token[1].type, eToken_PeltaPay);
    EXPECT_EQ(stored.token[1].expiration, Now() + 100);
    ASSERT_TRUE(ZKUserDefaults::GetDictionary("kUrlLoginInfo").has_value());
    // This URL brings a new access token and no pay token; the record's first token must then hold
    // "AT2".
    EXPECT_EQ(parseFrom(messengerA, "Pelta100200://login?openid=url-open&atoken=AT2"), 3004);
    LoginRet refreshed;
    ZKAuthRecord::LoadLoginRecord(refreshed);
    ASSERT_FALSE(refreshed.token.empty());
    EXPECT_EQ(refreshed.token[0].value, "AT2");
    EXPECT_EQ(parseFrom(messengerA, "Pelta100200://login?openid=other&atoken=X"), 3003);
    EXPECT_EQ(parseFrom(messengerA, "Pelta100200://login?openid=url-open"), 0)
        << "no token: nothing to act on";
    // The scheme is checked as well as the sender: with another scheme the answer is 0 even from
    // messenger A.
    EXPECT_EQ(parseFrom(messengerA, "other://login?openid=x&atoken=y"), 0);
}

} // namespace
