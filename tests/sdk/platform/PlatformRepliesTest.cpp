/*
 * Feeds ready-made server replies to OpenApiHttp::DispatchFinished, which picks the handling by
 * the numeric request tag, and checks what each reply leaves behind. The effects are read from the
 * recording observer, the saved login record, the user defaults, the message and picture tables
 * and the list of jobs, so no request is sent. All of these hang on process-wide singletons, which
 * the fixture points at a temporary folder and a fixed clock. Several tables of cases run in order
 * and build on the state left by the case before, so their rows cannot be shuffled freely.
 */
#include "sdk/platform/DBHelper.h"
#include "sdk/platform/GuestCredentials.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/PicDBHelper.h"
#include "sdk/platform/ZELKITJob.h"
#include "sdk/platform/ZELKITJobManger.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKPlatformObserver.h"
#include "sdk/platform/ZKUserDefaults.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace {

// The replies arrive by reference, so the observer keeps copies that can be examined after the
// dispatch has returned. Only the login, share and feedback callbacks record; the others do
// nothing.
class RepliesRecordingObserver : public ZKPlatformObserver {
public:
    void OnLoginNotify(LoginRet& ret) override { logins.push_back(ret); }
    void OnShareNotify(ShareRet& ret) override { shares.push_back(ret); }
    void OnWakeupNotify(WakeupRet&) override {}
    void OnRelationNotify(RelationRet&) override {}
    void OnLocationNotify(RelationRet&) override {}
    void OnLocationGotNotify(LocationRet&) override {}
    void OnFeedbackNotify(int flag, const std::string& desc) override { feedbacks.emplace_back(flag, desc); }
    std::string OnCrashExtMessageNotify() override { return ""; }

    std::vector<LoginRet> logins;
    std::vector<ShareRet> shares;
    std::vector<std::pair<int, std::string>> feedbacks;
};

class PlatformRepliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::AppFolders::GetInstance().SetCachesFolder(m_dir.Path());
        // The defaults file lies in the same temporary folder as the documents and caches, so
        // stored settings stay out of the real ones.
        Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("defaults.txt"));
        Platform::AppInfo::GetInstance().SetValue("MWAppID", "mwid");
        Platform::AppInfo::GetInstance().SetValue("PeltaAppID", "peltaid");
        Platform::AppInfo::GetInstance().SetValue("AutoRefreshToken", "true");
        ZKPlatform::GetInstance()->ZKSetObserver(&m_observer);
        // The half second is there on purpose: expirations are expected to count from 1000000, so
        // the fraction has to be dropped and not rounded up.
        Platform::WallClock::SetTestTime(1000000.5);
        // Jobs live in a shared manager, so it is reset before the test as well as after it; the
        // job list checks would otherwise see what another test armed.
        ZELKITJobManger::ResetInstance();
    }
    void TearDown() override {
        // The platform was given a raw pointer to a member of this fixture, so it is taken back
        // before the member is destroyed.
        ZKPlatform::GetInstance()->ZKSetObserver(nullptr);
        ZELKITJobManger::ResetInstance();
    }

    static std::vector<std::string> JobIds() {
        std::vector<std::string> ids;
        for (const auto& job : ZELKITJobManger::sharedInstance().GetJobs()) {
            ids.push_back(job->jobId);
        }
        return ids;
    }

    TestSupport::TempDir m_dir;
    RepliesRecordingObserver m_observer;
};

} // namespace

TEST_F(PlatformRepliesTest, LoginRepliesNeedExactlySuccess) {
    // "Success" with a capital fails, as do a reply without "msg" and text that is not JSON. The
    // token refresh has to stay the last row, because the checks after the loop examine the login
    // it leaves.
    const struct {
        int tag;
        const char* reply;
        int platform;
        int flag;
        const char* desc;
    } cases[] = {
        {6001, R"({"msg":"Success"})", 2, 1002, "ZELKIT数据失败"},
        {6002, R"({"ret":0})", 1, 2004, "ZELKIT数据失败"},
        {6002, "not json", 1, 2004, "ZELKIT数据失败"},
        {6002, R"({"msg":"success","openid":"o","accessToken":"a","refreshToken":"r"})", 1, 0, "MW授权成功"},
        {6003, R"({"msg":"success","openid":"o","accessToken":"a","refreshToken":"r","expired":7200})", 1,
         2005, "MW刷新成功"},
    };
    for (const auto& c : cases) {
        // Emptied before each dispatch, so the size check proves that one reply causes exactly one
        // callback and index 0 is that callback.
        m_observer.logins.clear();
        OpenApiHttp::sharedInstance().DispatchFinished(c.tag, 200, c.reply);
        ASSERT_EQ(m_observer.logins.size(), 1u) << c.reply;
        EXPECT_EQ(m_observer.logins[0].platform, c.platform) << c.reply;
        EXPECT_EQ(m_observer.logins[0].flag, c.flag) << c.reply;
        EXPECT_EQ(m_observer.logins[0].desc, c.desc) << c.reply;
    }
    // The last refresh: access now + expired - 1800, refresh now + 29 days.
    const LoginRet& refreshed = m_observer.logins[0];
    // In numbers, the access token (type 3) ends at 1005400, half an hour before its 7200 seconds
    // are up, and the refresh token (type 5) at 3505600, as 29 days are 2505600 seconds.
    ASSERT_EQ(refreshed.token.size(), 2u);
    EXPECT_EQ(refreshed.token[0].type, 3);
    EXPECT_EQ(refreshed.token[0].expiration, 1000000 + 7200 - 1800);
    EXPECT_EQ(refreshed.token[1].type, 5);
    EXPECT_EQ(refreshed.token[1].expiration, 1000000 + 2505600);
    EXPECT_EQ(ZKPlatform::GetInstance()->GetCurrentPlatform(), 1);
    // Each messenger-B login arms the token job; a second one only re-arms it.
    EXPECT_EQ(JobIds(), std::vector<std::string>{"ZELKITTokenJobId"});
}

TEST_F(PlatformRepliesTest, LocalLogSwitchAndPermissionsFromLoginReplies) {
    // The permission starts at 1, so finding 0 at the end shows that the login reset it; an empty
    // table could not show that.
    PermissionDBHeper::shareInstance()->updateWith({{"ZKSendToPelta", 1}});
    OpenApiHttp::sharedInstance().DispatchFinished(
        6002, 200, R"({"msg":"nope","otherFuncs":{"ZKLocalLogReport":true}})");
    EXPECT_TRUE(ZKUserDefaults::GetBool("ZKLocalLogReport")); // whatever "msg" says
    // "otherFuncs" is applied after "funcs": ZKPushZELKIT is granted 1 by the first and ends at 0
    // through the second. The unknown key "junk" must not spoil the row.
    OpenApiHttp::sharedInstance().DispatchFinished(
        6002, 200,
        R"({"msg":"success","openid":"o","funcs":{"ZKLoginMW":1,"ZKPushZELKIT":1},"otherFuncs":{"ZKPushZELKIT":0,"junk":5}})");
    nlohmann::json row = PermissionDBHeper::shareInstance()->query("", nullptr, nullptr).at(0);
    EXPECT_EQ(row["ZKLoginMW"], 1);
    EXPECT_EQ(row["ZKPushZELKIT"], 0);
    EXPECT_EQ(row["ZKSendToPelta"], 0); // zeroed before the grants
}

TEST_F(PlatformRepliesTest, LoginAndPfRepliesRegisterTheChannel) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    // The channel is the middle of the three parts split at the dashes, here 2001.
    ZKUserDefaults::SetText("ZK_PF", "pelta-2001-iap");
    EXPECT_EQ(platform->ZKGetRegisterChannelId(), "2001") << "none registered: taken from pf";
    // Each row starts from the channel the previous one registered. The pf "a-b-c" alone would
    // give "b", so getting "pelta-8" and "pf-9" shows that a registered channel wins over the pf.
    const struct {
        int tag;
        const char* reply;
        const char* channel;
    } cases[] = {
        {6002, R"({"msg":"success","openid":"o","regChannel":"mw-7"})", "mw-7"},
        // Without the key the registered channel stays.
        {6003, R"({"msg":"success","openid":"o"})", "mw-7"},
        {6001, R"({"msg":"success","regChannel":"pelta-8","pf":"a-b-c","pfKey":"k"})", "pelta-8"},
        {6005, R"({"msg":"success","regChannel":"pf-9","pf":"a-b-c","pfKey":"k"})", "pf-9"},
        // A failed reply registers nothing.
        {6005, R"({"msg":"fail","regChannel":"never"})", "pf-9"},
        {6002, R"({"msg":"nope","regChannel":"never"})", "pf-9"},
    };
    for (const auto& c : cases) {
        OpenApiHttp::sharedInstance().DispatchFinished(c.tag, 200, c.reply);
        EXPECT_EQ(platform->ZKGetRegisterChannelId(), c.channel) << c.reply;
    }
    // An empty registration gives the pf's channel back.
    OpenApiHttp::sharedInstance().DispatchFinished(
        6005, 200, R"({"msg":"success","regChannel":"","pf":"x-y-z","pfKey":"k"})");
    EXPECT_EQ(platform->ZKGetRegisterChannelId(), "y");
}

TEST_F(PlatformRepliesTest, PayTokenLifetime) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // The expected values fit a shift of given + 600 - stored, with 172800 used for a given 0. So
    // 7200 + 600 - 7200 adds 600, and 172800 + 600 - 600 adds 172800, while 7200 + 600 - 7800 adds
    // nothing and leaves the stored lifetime as it was.
    const struct {
        int64_t stored;
        int64_t given;
        int64_t pay; // the pay token's expiration after, from 2,000,000
        int64_t storedAfter;
    } cases[] = {{7800, 7200, 2000000, 7800},
                 {0, 0, 2000000, 0},
                 {600, 0, 2000000 + 172800, 172800},
                 {7200, 7200, 2000000 + 600, 7200},
                 // A lifetime past the clock's end moves the expiry to that end.
                 {7200, kMax, kMax, kMax}};
    for (const auto& c : cases) {
        LoginRet pelta;
        pelta.platform = 2;
        pelta.open_id = "p";
        // The access token is there to show that the pay token, type 2, is found by its type and
        // not by being first in the list.
        pelta.token = {{1, "access", 3000000}, {2, "pay", 2000000}};
        ZKAuthRecord::SaveLoginRecord(pelta);
        ZKPlatform::GetInstance()->SetCurrentPlatform(2);
        // A stored value of 0 stands for a key that was never written, so it is removed; the
        // previous case would otherwise leave its own lifetime behind.
        if (c.stored == 0) {
            ZKUserDefaults::Remove("paytokenExpiredTime");
        } else {
            ZKUserDefaults::SetInteger("paytokenExpiredTime", c.stored);
        }
        OpenApiHttp::sharedInstance().setPaytokenExpiredTime(c.given);
        // The record is loaded again because the new expiration has to reach the saved login, not
        // just an object in memory.
        LoginRet loaded;
        ZKAuthRecord::LoadLoginRecord(loaded);
        int64_t pay = 0;
        for (const TokenRet& token : loaded.token) {
            if (token.type == 2) {
                pay = token.expiration;
            }
        }
        EXPECT_EQ(pay, c.pay) << c.stored << "/" << c.given;
        EXPECT_EQ(ZKUserDefaults::GetInteger("paytokenExpiredTime", 0), c.storedAfter)
            << c.stored << "/" << c.given;
    }
}

TEST_F(PlatformRepliesTest, NoticeReplyStoresRowsPicturesAndDropsInvalidOnes) {
    // The end time is far beyond the later send time of 500, so this row cannot simply expire;
    // only the list of invalid messages can take it away.
    MessageDBHelper::shareInstance()->insert({{"messageId", "gone"}, {"openId", ""}, {"endTime", 99999999}});
    PicDBHelper::shareInstance()->insert({{"messageId", "gone"}, {"hashValue", "hg"}});
    // Without "sendTime" nothing changes and no notice job is armed.
    OpenApiHttp::sharedInstance().DispatchFinished(6004, 200, R"({"ret":0,"list":[{"msgid":"x"}]})");
    EXPECT_EQ(MessageDBHelper::shareInstance()->query("", nullptr, nullptr).size(), 1u);
    EXPECT_TRUE(JobIds().empty());
    // Besides two proper notices the list holds a number and an empty object, and the invalid list
    // a bare string. They must be passed over without stopping the rest of the reply.
    OpenApiHttp::sharedInstance().DispatchFinished(6004, 200, R"({
        "ret":0, "sendTime":"500", "appid":"REPLY",
        "list":[{"msgid":"m1","title":"t","noticeType":1,"beginTime":"10","endTime":"900","openid":"o","scene":"s",
                 "contentType":1,"picUrlList":[{"picUrl":"https://p/a.png","hashValue":"ha","screenDir":2}]},
                {"msgid":"m2","appid":"OWN","endTime":"400"}, 7, {}],
        "invalidMsgid":[{"invalidMsgid":"gone"}, "skipped"]})");
    nlohmann::json rows = MessageDBHelper::shareInstance()->query("", nullptr, {{"by", "messageId"}});
    // m2 ended before the send time and was expired at once.
    ASSERT_EQ(rows.size(), 1u);
    nlohmann::json& m1 = rows[0];
    EXPECT_EQ(m1["messageId"], "m1");
    // The first notice has no "appid" and takes that of the reply. The times come as text and must
    // be stored as numbers, and the absent content URL becomes an empty string.
    EXPECT_EQ(m1["appid"], "REPLY");
    EXPECT_EQ(m1["updateTime"], 500);
    EXPECT_EQ(m1["beginTime"], 10);
    EXPECT_EQ(m1["noticeType"], 1);
    EXPECT_EQ(m1["contentType"], 1);
    EXPECT_EQ(m1["contentUrl"], "");
    nlohmann::json pictures = PicDBHelper::shareInstance()->query("", nullptr, nullptr);
    // One row also means that the picture of the invalid message went together with the message.
    ASSERT_EQ(pictures.size(), 1u);
    // "ha" is no MD5, so the file is named by the URL's digest.
    EXPECT_EQ(pictures[0]["picName"], ZELKITImgManger::PictureName("https://p/a.png", "ha"));
    EXPECT_EQ(pictures[0]["messageId"], "m1");
    EXPECT_EQ(JobIds(), std::vector<std::string>{"ZELKITAnnouncementJobId"});
}

namespace {

// The file change counter in the SQLite header: it grows by one per committed write transaction.
uint32_t StoreChangeCounter(const std::string& path) {
    const std::string bytes = TestSupport::TempDir::Read(path);
    // The counter takes bytes 24 to 27, so fewer than 28 bytes hold none and count as 0.
    if (bytes.size() < 28) {
        return 0;
    }
    uint32_t counter = 0;
    for (int i = 24; i < 28; ++i) {
        // The bytes are big-endian: 0, 0, 1, 2 give 258. The cast to an unsigned byte keeps values
        // above 127 from being sign-extended and setting the higher bits.
        counter = (counter << 8) | static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
    }
    return counter;
}

} // namespace

TEST_F(PlatformRepliesTest, NoticeReplyIsWrittenInOneTransactionInItsOrder) {
    // This runs before the counter is first read, so that creating the table is not counted among
    // the writes of the reply.
    MessageDBHelper::shareInstance()->query("", nullptr, nullptr); // the table exists
    nlohmann::json list = nlohmann::json::array();
    // The ids fall from n299 to n0 while the titles rise from t0, so rows sorted by id could not
    // be mistaken for rows kept in the order of the reply.
    for (int i = 0; i < 300; ++i) {
        list.push_back({{"msgid", "n" + std::to_string(299 - i)},
                        {"title", "t" + std::to_string(i)},
                        {"endTime", "900000000"}});
    }
    const std::string path = DBHelper::shareInstance()->GetPath();
    const uint32_t before = StoreChangeCounter(path);
    const nlohmann::json reply = {{"ret", 0}, {"sendTime", "500"}, {"list", list}};
    OpenApiHttp::sharedInstance().DispatchFinished(6004, 200, reply.dump());
    // The inserts commit once; the expiry sweep after them may commit once more.
    EXPECT_LE(StoreChangeCounter(path) - before, 2u);
    // The rowid follows the order of insertion here, which makes the order of the writes visible
    // without a column for it.
    const nlohmann::json rows =
        MessageDBHelper::shareInstance()->query("SELECT * FROM MESSAGEINFO ORDER BY rowid");
    ASSERT_EQ(rows.size(), 300u);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(rows[static_cast<size_t>(i)]["messageId"], "n" + std::to_string(299 - i));
        EXPECT_EQ(rows[static_cast<size_t>(i)]["messageTitle"], "t" + std::to_string(i));
    }
}

TEST_F(PlatformRepliesTest, ShareAndFeedbackReplies) {
    // A proper reply passes its own "ret" on as the flag, here 3. A reply that is an array and one
    // with HTTP status 500 are both reported as -1, so the observer hears of failures too.
    const struct {
        int tag;
        int status;
        const char* reply;
        int flag;
    } cases[] = {{6011, 200, R"({"ret":3,"msg":"m"})", 3}, {6012, 200, "[]", -1}, {6019, 500, "{}", -1}};
    for (const auto& c : cases) {
        m_observer.shares.clear();
        OpenApiHttp::sharedInstance().DispatchFinished(c.tag, c.status, c.reply);
        ASSERT_EQ(m_observer.shares.size(), 1u) << c.reply;
        EXPECT_EQ(m_observer.shares[0].flag, c.flag) << c.reply;
    }
    OpenApiHttp::sharedInstance().DispatchFinished(6018, 200, R"({"ret":0,"msg":"thanks"})");
    // The reply "1" is valid JSON but not an object, so it has to be turned down by its type, not
    // by a parse error.
    OpenApiHttp::sharedInstance().DispatchFinished(6018, 200, "1");
    ASSERT_EQ(m_observer.feedbacks.size(), 2u);
    EXPECT_EQ(m_observer.feedbacks[0], std::make_pair(0, std::string("thanks")));
    EXPECT_EQ(m_observer.feedbacks[1], std::make_pair(-1, std::string("反馈接口返回的数据错误")));
    // An unknown tag is only logged.
    OpenApiHttp::sharedInstance().DispatchFinished(6013, 200, "{}");
    EXPECT_EQ(m_observer.logins.size(), 0u);
}

TEST_F(PlatformRepliesTest, GuestRepliesHandUsableCredentialsToTheGuestBackEnd) {
    // The rows must keep this order: the third needs that no guest id is stored yet, and the last
    // one stores "g1". Failures carry 4003 for tag 6022 and 4002 for tag 6023.
    const struct {
        int tag;
        const char* reply;
        int flag; // 0: handed on
    } cases[] = {
        {6022, "[1]", 4003},
        {6022, R"({"guestid":"g","accessToken":7})", 4003}, // a token that is not text counts as empty
        {6023, R"({"accessToken":"t"})", 4002},             // no guest id stored either
        {6022, R"({"guestid":"g1","accessToken":"t1","expiration":2000000})", 0},
    };
    for (const auto& c : cases) {
        m_observer.logins.clear();
        OpenApiHttp::sharedInstance().DispatchFinished(c.tag, 200, c.reply);
        // A failure shows as one login callback for platform 5. For usable credentials the check
        // is the guest id in the keychain, and the callbacks are left unchecked.
        if (c.flag != 0) {
            ASSERT_EQ(m_observer.logins.size(), 1u) << c.reply;
            EXPECT_EQ(m_observer.logins[0].flag, c.flag) << c.reply;
            EXPECT_EQ(m_observer.logins[0].platform, 5) << c.reply;
        } else {
            EXPECT_EQ(GetGuestIdFromKeychain(), "g1");
        }
    }
}
