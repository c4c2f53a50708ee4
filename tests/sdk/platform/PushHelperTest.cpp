/*
 * Checks how the push helper picks, expires and reports notices, using real notice and picture
 * tables in a temporary folder and a wall clock that stands at 1000. The tests store rows through
 * Notice() and Picture(), then read them back through PushHelper, mostly as lists of ids from
 * Ids(). The report test runs against a loopback HTTPS peer and deciphers what arrives there.
 * Helper, tables, settings and push service are shared singletons, so the order of setup calls
 * matters within a test.
 */
#include "sdk/platform/AnaDevicesUtil.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/PicDBHelper.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/PushMessageDataModel.h"
#include "sdk/platform/TeaCipher.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/ZKUserDefaults.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/http/HttpRequest.h"
#include "platform/push/PushService.h"
#include "platform/ui/Alert.h"
#include "devworld/LoopbackHttpServer.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/TempDir.h"
#include "devworld/TestCertificateAuthority.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace {

// Has its own setup rather than the shared platform fixture, with small round times so that the
// bounds of a notice can be read directly against the clock.
class PushHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::AppFolders::GetInstance().SetCachesFolder(m_dir.Path());
        Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("defaults.txt"));
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue("PeltaAppID", "APP");
        // The landscape setting decides which pictures count: those stored with screenDir 2 match
        // it, those with 1 do not.
        info.SetValue("UISupportedInterfaceOrientations", "UIInterfaceOrientationLandscapeLeft");
        // The present moment for every notice below. An end of 2000 is still ahead, an end of 1000
        // is reached.
        Platform::WallClock::SetTestTime(1000);
    }

    void Notice(const std::string& id, const std::string& openId, int type, int64_t begin, int64_t end,
                int64_t update, int contentType = 0, const std::string& contentUrl = "",
                const std::string& scene = "s") {
        // The stored appid merely contains the configured "APP", and the lookups below still find
        // these rows, so they do not depend on equal ids. A failed ASSERT in this helper leaves
        // the helper but not the test that called it.
        ASSERT_TRUE(MessageDBHelper::shareInstance()->insert({{"messageId", id},
                                                              {"openId", openId},
                                                              {"appid", "xAPPx"},
                                                              {"noticeType", type},
                                                              {"beginTime", begin},
                                                              {"endTime", end},
                                                              {"updateTime", update},
                                                              {"scene", scene},
                                                              {"contentType", contentType},
                                                              {"contentUrl", contentUrl}}));
    }
    // A picture belongs to the notice with the same messageId. It counts as intact when the local
    // hash equals the hash value, so passing a different local value stands for a damaged file.
    void Picture(const std::string& id, const std::string& hash, int dir, const std::string& status,
                 const std::string& local) {
        ASSERT_TRUE(PicDBHelper::shareInstance()->insert({{"messageId", id},
                                                          {"hashValue", hash},
                                                          {"localHashValue", local},
                                                          {"screenDir", dir},
                                                          {"picStatus", status},
                                                          {"picUrl", "https://p/" + hash + ".png"}}));
    }
    // Keeps the order in which the helper returns the notices, so the expected lists check the
    // sorting as well as the selection.
    std::vector<std::string> Ids(const std::string& openId, eMSG_NOTICETYPE type,
                                 const std::optional<std::string>& scene = std::string("s")) {
        std::vector<std::string> ids;
        for (const auto& model :
             PushHelper::sharedInstance().getMSGDataModelArrayWithOpenId(openId, type, scene)) {
            ids.push_back(model.toNoticeInfo().msg_id);
        }
        return ids;
    }

    TestSupport::TempDir m_dir;
};

using IdList = std::vector<std::string>;

} // namespace

// Both time bounds are exclusive: at 1000, a notice that begins at 1000 is not yet valid and one
// that ends at 1000 no longer is. Results come newest first by updateTime, so web (8), scroll (4)
// and alert (3) appear in that order.
TEST_F(PushHelperTest, ValidNoticesFollowBoundsUsersTypesAndScenes) {
    Notice("begins-now", "", 0, 1000, 2000, 1);
    Notice("ends-now", "", 0, 10, 1000, 2);
    Notice("alert", "", 0, 10, 2000, 3);
    Notice("scroll", "", 1, 10, 2000, 4);
    Notice("mine", "me", 0, 10, 2000, 5);
    Notice("theirs", "other", 0, 10, 2000, 6);
    // Content type 2 needs an address: this row is left out of every list, while the next one,
    // equal but for its time and address, is found.
    Notice("web-no-url", "", 0, 10, 2000, 7, 2);
    Notice("web", "", 0, 10, 2000, 8, 2, "https://page");
    Notice("other-scene", "", 0, 10, 2000, 9, 0, "", "ab");
    const struct {
        std::string openId;
        eMSG_NOTICETYPE type;
        std::optional<std::string> scene;
        IdList ids;
    } cases[] = {
        {"", eMSG_NOTICETYPE_ALL, "s", {"web", "scroll", "alert"}},
        {"me", eMSG_NOTICETYPE_ALERT, "s", {"web", "mine", "alert"}},
        {"me", eMSG_NOTICETYPE_SCROLL, "S", {"scroll"}},
        {"", eMSG_NOTICETYPE_ALL, std::nullopt, {}},
        // "_" matches literally, not as a wildcard.
        {"", eMSG_NOTICETYPE_ALL, "a_", {}},
        {"", eMSG_NOTICETYPE_ALL, "AB", {"other-scene"}},
        // An open id made of wildcards matches nobody else's notices.
        {"%", eMSG_NOTICETYPE_ALL, "s", {"web", "scroll", "alert"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ids(c.openId, c.type, c.scene), c.ids)
            << c.openId << " " << c.type << " " << c.scene.value_or("-");
    }
}

// Five notices of content type 1, of which one has a usable picture. The others fail on a single
// point each: wrong orientation, download not finished, local hash that differs, no picture row at
// all.
TEST_F(PushHelperTest, PictureNoticesNeedStoredMatchingPicturesForTheOrientation) {
    Notice("good", "", 0, 10, 2000, 1, 1);
    Picture("good", "h1", 2, "success", "h1");
    Notice("portrait", "", 0, 10, 2000, 2, 1);
    Picture("portrait", "h2", 1, "success", "h2");
    Notice("pending", "", 0, 10, 2000, 3, 1);
    Picture("pending", "h3", 2, "loading", "h3");
    Notice("damaged", "", 0, 10, 2000, 4, 1);
    Picture("damaged", "h4", 2, "success", "x");
    Notice("none", "", 0, 10, 2000, 5, 1);
    EXPECT_EQ(Ids("", eMSG_NOTICETYPE_ALL), IdList({"good"}));
    // Four notices were rejected, yet the count stands at 1, so reloading is not asked for once
    // per rejected notice. It is read here, before the second lookup below.
    EXPECT_EQ(ZELKITImgManger::sharedImgManger().GetReloadCount(), 1);
    const auto notices =
        PushHelper::sharedInstance().getMSGDataModelArrayWithOpenId("", eMSG_NOTICETYPE_ALL, "s");
    const NoticeInfo info = notices.at(0).toNoticeInfo();
    ASSERT_EQ(info.picArray.size(), 1u);
    EXPECT_EQ(info.picArray[0].screen_dir, 2);
    EXPECT_EQ(info.picArray[0].hash_value, "h1");
    EXPECT_EQ(info.start_time, "10");
    // An orientation past an int stops at its end rather than wrapping onto a real one (2).
    PushMessageDataModel wide = notices.at(0);
    // The copy is checked for a picture before it is indexed, since the next line writes to the
    // first element.
    ASSERT_EQ(wide.picArray.size(), 1u);
    // This is 2^32 + 2, so keeping just the low 32 bits would give 2, the landscape value.
    wide.picArray[0].screenDir = 4294967298LL;
    const NoticeInfo wideInfo = wide.toNoticeInfo();
    ASSERT_EQ(wideInfo.picArray.size(), 1u);
    EXPECT_EQ(wideInfo.picArray[0].screen_dir, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PushMessageDataModel::parserDataFromJSON(nullptr).has_value(), false);
    // The hash is the last path component up to its first dot, not its last: "abc.def.png" gives
    // "abc". An address ending in a slash has no such component and gives an empty string.
    EXPECT_EQ(PushMessageDataModel::getHashValue("https://x/abc.def.png"), "abc");
    EXPECT_EQ(PushMessageDataModel::getHashValue("https://x/"), "");
}

// The time comes in as an argument and the wall clock plays no part: at its 1000 the "edge" notice
// would be gone too.
TEST_F(PushHelperTest, ExpiryDeletesEveryUsersRowsWithTheirPictures) {
    Notice("old", "", 0, 10, 500, 1, 1);
    // The same message id stored for a second user is a row of its own, and expiry has to remove
    // both.
    Notice("old", "someone", 0, 10, 500, 1, 1);
    Picture("old", "h1", 2, "success", "h1");
    // Ends exactly at the time passed in and is kept, since deletion needs an end before that
    // time. A notice at its very end is thus no longer shown but not yet deleted.
    Notice("edge", "", 0, 10, 600, 2);
    PushHelper::sharedInstance().cleanExpiredMSGWithCurrentTime(600);
    nlohmann::json rows = MessageDBHelper::shareInstance()->query("", nullptr, nullptr);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["messageId"], "edge");
    EXPECT_TRUE(PicDBHelper::shareInstance()->query("", nullptr, nullptr).empty());
}

// An address naming a test or dev server, or no address at all, brings up the alert; the last case
// is an ordinary address and shows none. The push address adds its two lines when it is set.
TEST_F(PushHelperTest, AlertNamesTestServers) {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    const struct {
        const char* url; // nullptr: absent
        const char* push;
        const char* message; // nullptr: no alert
    } cases[] = {
        {nullptr, nullptr, "使用的ZELKIT服务器地址为：\n(null)"},
        {"https://test.zk", nullptr, "使用的ZELKIT服务器地址为：\nhttps://test.zk"},
        {"https://dev.zk", "https://push",
         "使用的ZELKIT服务器地址为：\nhttps://dev.zk\n使用的推送测试服务器地址为:\nhttps://push"},
        {"https://zk.example", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Starts each case without the addresses of the one before, so that an absent one is
        // really absent. The helper is reset as well, so an alert from an earlier case cannot be
        // taken for this one.
        Platform::AppInfo::ResetInstance();
        PushHelper::ResetInstance();
        if (c.url != nullptr) {
            info.SetValue("ZELKIT_URL", c.url);
        }
        if (c.push != nullptr) {
            info.SetValue("ZELKIT_YQPUSH_URL", c.push);
        }
        PushHelper::sharedInstance().alertMessage();
        Platform::Alert* alert = PushHelper::sharedInstance().GetShownAlert();
        EXPECT_EQ(alert != nullptr, c.message != nullptr) << (c.url ? c.url : "-");
        if (alert != nullptr && c.message != nullptr) {
            EXPECT_EQ(alert->GetMessage(), c.message);
            EXPECT_EQ(alert->GetCancelButtonTitle(), "hide");
        }
    }
}

// Four calls should reach the peer: one device report under the notice path and three bodies under
// the push path. Peer, addresses and stored notice have to be in place before the first report is
// sent.
TEST_F(PushHelperTest, ReportsReachTheLoopbackPeer) {
    // The facade's first use sends its own device report; made before the peer is named, it reaches nobody.
    ZKPlatform::GetInstance();
    TestSupport::LoopbackHttpServer server(TestSupport::TestCertificateAuthority::Shared());
    Platform::HttpRequest::SetDefaultCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    info.SetValue("ZELKIT_URL", server.GetBaseUrl());
    info.SetValue("ZELKIT_PUSH_URL", server.GetBaseUrl() + "/push");
    info.SetValue("NeedNotice", "YES");
    // The bodies received below decipher under the body key, not under this one.
    OpenApiCommon::SetNoticeKey("noticekeynoticeke");
    ZKUserDefaults::SetText("zelkitDeviceToken", "abcd");
    Notice("n", "", 0, 10, 2000, 777);
    // Makes the row's appid equal to the configured one before the report, which is expected to
    // carry this notice's update time as lastTime.
    MessageDBHelper::shareInstance()->update({{"appid", "APP"}}, {{"messageId", "n"}});

    PushHelper::sharedInstance().sendDeviceAndUserInfo("");
    PushHelper::sharedInstance().sendPushDeviceInfoWithopenId("");
    // Scheduled so that there is something to clear: handling the push that follows has to leave
    // no local notification behind.
    Platform::PushService::GetInstance().ScheduleLocalNotification({{"a", 1}});
    PushHelper::sharedInstance().handlePushWithMessage(
        {{"UIApplicationLaunchOptionsRemoteNotificationKey", {{"custom", {{"msgId", 42}}}}}});
    EXPECT_TRUE(Platform::PushService::GetInstance().GetLocalNotifications().empty());
    PushHelper::sharedInstance().handlePushWithMessage({{"aps", 1}}); // no "custom": nothing sent
    PushHelper::sharedInstance().cleanBadgeNumber();
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return server.GetRequests().size() >= 4; }));
    // The wait above ends at the fourth request. Running the queue until it is idle lets a surplus
    // one arrive, so that the exact counts below can catch it.
    TestSupport::PumpMainQueueIdle();

    auto decipher = [](const std::string& body) {
        std::string out(body.size(), '\0');
        int32_t length = static_cast<int32_t>(body.size());
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns JSON.
        EXPECT_TRUE(TeaDecryptPadded(reinterpret_cast<const uint8_t*>(body.data()),
                                     static_cast<uint32_t>(body.size()),
                                     reinterpret_cast<const uint8_t*>("pqwzpqwzpqwzpqwz"),
                                     reinterpret_cast<uint8_t*>(out.data()), &length));
        // A negative length cast to size_t would ask for an enormous string, so it is raised to
        // zero first.
        out.resize(static_cast<size_t>(std::max(length, 0)));
        return nlohmann::json::parse(out, nullptr, false);
    };
    const auto notices = server.GetRequests("/notice/gather_data/");
    ASSERT_EQ(notices.size(), 1u);
    nlohmann::json device = decipher(notices[0].body);
    EXPECT_EQ(device.size(), 12u) << device.dump(); // no "openid"
    EXPECT_EQ(device["noticeVersion"], 190);
    // The update time is stored as the number 777 and reported as text.
    EXPECT_EQ(device["lastTime"], "777");
    EXPECT_EQ(device["appid"], "APP");
    EXPECT_NE(notices[0].query.find("appid=wsbcau869374&version=2.3.4i"), std::string::npos);

    const auto pushes = server.GetRequests("/push");
    ASSERT_EQ(pushes.size(), 3u);
    // The three reports are looked up by their field "62", so the order in which they arrive does
    // not matter.
    std::map<std::string, nlohmann::json> byKind;
    for (const auto& request : pushes) {
        const nlohmann::json body = decipher(request.body);
        byKind[body.value("62", std::string())] = body;
    }
    EXPECT_EQ(byKind["20005"]["1"], "APP");
    EXPECT_EQ(byKind["20005"]["10"], "abcd");
    EXPECT_EQ(byKind["20005"]["60"], "1.0");
    // The message id went in as the number 42 and comes out as text.
    EXPECT_EQ(byKind["20009"]["25"], "42");
    EXPECT_EQ(byKind["20010"]["1"], "APP");
}

TEST_F(PushHelperTest, UtilitiesAnswerFromTheDesktopsNetworkAndPushService) {
    PushHelper& helper = PushHelper::sharedInstance();
    EXPECT_TRUE(helper.isMultitaskingSupported());
    // Without cellular facts there is no name at all, which differs from an empty name.
    EXPECT_EQ(helper.carrierName(), std::nullopt) << "no SIM card";
    AnaDevicesUtil::SetCellularFacts(AnaDevicesUtil::CellularFacts{"Carrier One", false});
    EXPECT_EQ(helper.carrierName(), std::optional<std::string>("Carrier One"));
    // The facts are static state, so they are taken back before other code can see them.
    AnaDevicesUtil::SetCellularFacts(std::nullopt);

    Platform::Reachability::GetInstance().SetRoutedForTesting(true);
    EXPECT_EQ(helper.netWorkStatus(), "wifi");
    Platform::Reachability::GetInstance().SetRoutedForTesting(false);
    EXPECT_EQ(helper.netWorkStatus(), "unknowNetWork");

    // Registered anew for badge, sound and alert, whatever was registered before.
    Platform::PushService& push = Platform::PushService::GetInstance();
    // Keeps the token file inside the test's folder.
    push.SetTokenFilePath(m_dir.File("token"));
    // An earlier registration for one type, which the helper's own has to replace or widen.
    push.RegisterForRemoteNotificationTypes(2);
    helper.registerPushMessageToApple();
    // Badge, sound and alert are the bits 1, 2 and 4, together 7.
    EXPECT_EQ(push.GetRegisteredTypes(), 7);
    push.UnregisterForRemoteNotifications();
    EXPECT_EQ(push.GetRegisteredTypes(), 0);

    // A token that was not set reads as an empty string, unlike the carrier's name.
    EXPECT_EQ(helper.deviceToken(), "");
    helper.setDeviceToken("t");
    EXPECT_EQ(helper.deviceToken(), "t");
}
