#include "sdk/platform/MWMessageButton.h"
#include "sdk/platform/MWMessageTypeInfo.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKPlatform.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"

#include <functional>

namespace {

const unsigned char* GameFriendText(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

class GameFriendSharesTest : public PlatformSdkTest {
public:
    void SetUp() override {
        PlatformSdkTest::SetUp();
        Server();
        m_platform = ZKPlatform::GetInstance();
        m_platform->ZKSetObserver(&m_observer);
    }
    void LogIn(int platform) {
        LoginRet record;
        record.platform = platform;
        record.open_id = "me";
        record.token = {{platform == 2 ? 1 : 3, "secretTok9", static_cast<int64_t>(kNow) + 9000}};
        if (platform == 2) {
            record.token.push_back({2, "pay", static_cast<int64_t>(kNow) + 9000});
        } else {
            record.token.push_back({5, "refresh", static_cast<int64_t>(kNow) + 9000});
        }
        ZKAuthRecord::SaveLoginRecord(record);
        m_platform->SetCurrentPlatform(platform);
    }
    std::string LastQuery(const std::string& path) {
        const auto requests = Server().GetRequests(path);
        return requests.empty() ? std::string() : requests.back().query;
    }
    bool SendToPelta(const char* friendId, const char* extInfo) {
        return m_platform->ZKSendToPeltaGameFriend(
            3, friendId ? GameFriendText(friendId) : nullptr, GameFriendText("title"), GameFriendText("sum"),
            GameFriendText("http://t"), GameFriendText("http://i"), GameFriendText("pre"), nullptr,
            extInfo ? GameFriendText(extInfo) : nullptr);
    }
    bool SendToMW(const char* mediaId, const char* extInfo) {
        return m_platform->ZKSendToMWGameFriend(
            GameFriendText("f2"), GameFriendText("title"), GameFriendText("desc"),
            mediaId ? GameFriendText(mediaId) : nullptr, GameFriendText("mext"), nullptr,
            extInfo ? GameFriendText(extInfo) : nullptr);
    }

    ZKPlatform* m_platform = nullptr;
    RecordingPlatformObserver m_observer;
};

TEST_F(GameFriendSharesTest, MessengerAFriendMessageCarriesItsFields) {
    LogIn(2);
    ASSERT_TRUE(SendToPelta("f1", ""));
    ASSERT_TRUE(WaitForRequests("/share/pelta/", 1));
    nlohmann::json body = LastBody("/share/pelta/");
    EXPECT_EQ(body["act"], 3);
    EXPECT_EQ(body["appid"], 100200);
    EXPECT_EQ(body["oauth_consumer_key"], 100200);
    EXPECT_EQ(body["access_token"], "secretTok9");
    EXPECT_EQ(body["dst"], 1001);
    EXPECT_EQ(body["flag"], 1);
    EXPECT_EQ(body["src"], 0);
    EXPECT_EQ(body["image_url"], "http://i");
    EXPECT_EQ(body["target_url"], "http://t");
    EXPECT_EQ(body["previewText"], "pre");
    EXPECT_FALSE(body.contains("game_tag"));
    EXPECT_EQ(body["zelkitExtInfo"], "") << "an empty extra info still goes into the body";
    EXPECT_EQ(LastQuery("/share/pelta/").find("zelkitExtInfo"), std::string::npos);
    ASSERT_TRUE(body["fopenids"].is_string());
    EXPECT_EQ(nlohmann::json::parse(body["fopenids"].get<std::string>()),
              nlohmann::json::parse(R"([{"openid":"f1","type":0}])"));
    EXPECT_EQ(LogText().find("secretTok9"), std::string::npos);
}

TEST_F(GameFriendSharesTest, TheShareAnswerReachesTheObserverAndTheLogByLengthOnly) {
    const std::string answer = R"({"ret":0,"msg":"a private answer","zelkitExtInfo":"ext-42"})";
    Server().SetHandler("/share/pelta/", [answer](const auto&) { return EncipheredReply(answer); });
    LogIn(2);
    ASSERT_TRUE(SendToPelta("f1", "ext-42"));
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return !m_observer.shares.empty(); }));
    EXPECT_EQ(m_observer.shares[0].flag, 0);
    EXPECT_EQ(m_observer.shares[0].desc, "a private answer");
    const std::string log = LogText();
    EXPECT_NE(log.find("parserShareResult dict ==<" +
                       std::to_string(nlohmann::json::parse(answer).dump().size()) + " chars>"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("a private answer"), std::string::npos);
}

TEST_F(GameFriendSharesTest, MessengerBFriendMessageCarriesItsFields) {
    LogIn(1);
    const struct {
        const char* extInfo;
        bool inBody;
    } cases[] = {{nullptr, false}, {"", false}, {"x y", true}};
    size_t sent = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(SendToMW("media", c.extInfo));
        ASSERT_TRUE(WaitForRequests("/share/mw/", ++sent));
        nlohmann::json body = LastBody("/share/mw/");
        EXPECT_EQ(body["fopenid"], "f2");
        EXPECT_EQ(body["thumb_media_id"], "media");
        EXPECT_EQ(body["extinfo"], "mext");
        EXPECT_EQ(body["access_token"], "secretTok9");
        EXPECT_FALSE(body.contains("media_tag_name"));
        EXPECT_FALSE(body.contains("appid"));
        EXPECT_EQ(body.contains("zelkitExtInfo"), c.inBody);
        EXPECT_EQ(LastQuery("/share/mw/").find("zelkitExtInfo=x%20y") != std::string::npos, c.inBody);
    }
}

TEST_F(GameFriendSharesTest, GameCentreMessageCarriesItsParts) {
    LogIn(1);
    TypeInfoLink link("http://pic", "http://target");
    ButtonWebview button("open", "http://page");
    ASSERT_TRUE(m_platform->ZKSendMessageToMoorloGameCenter(GameFriendText("f3"), GameFriendText("t"),
                                                            GameFriendText("c"), &link, &button, nullptr));
    ASSERT_TRUE(WaitForRequests("/share/mwgame", 1));
    nlohmann::json withParts = LastBody("/share/mwgame");
    EXPECT_EQ(withParts["touser"], "f3");
    EXPECT_EQ(withParts["appid"], "mwa1b2");
    EXPECT_EQ(withParts["access_token"], "secretTok9");
    EXPECT_EQ(withParts["msgtype"], "link");
    eMWMessageType type = eMWMessageType_Text;
    EXPECT_EQ(withParts["type_info"], link.parserToJsonString(type));
    EXPECT_EQ(withParts["button"], button.parserToJsonString());
    EXPECT_FALSE(withParts.contains("zelkitExtInfo"));

    ASSERT_TRUE(m_platform->ZKSendMessageToMoorloGameCenter(GameFriendText("f3"), GameFriendText("t"),
                                                            GameFriendText("c"), nullptr, nullptr,
                                                            GameFriendText("e")));
    ASSERT_TRUE(WaitForRequests("/share/mwgame", 2));
    nlohmann::json plain = LastBody("/share/mwgame");
    EXPECT_EQ(plain["msgtype"], "text");
    EXPECT_FALSE(plain.contains("type_info"));
    EXPECT_FALSE(plain.contains("button"));
    EXPECT_EQ(plain["zelkitExtInfo"], "e");
}

TEST_F(GameFriendSharesTest, RefusalsSendNothing) {
    LogIn(1);
    const struct {
        const char* name;
        std::function<bool(GameFriendSharesTest&)> send;
        const char* line;
    } cases[] = {
        {"missing friend", [](GameFriendSharesTest& t) { return t.SendToPelta(nullptr, nullptr); },
         "ZKSendToPeltaGameFriend参数不能为空"},
        {"messenger A while on B", [](GameFriendSharesTest& t) { return t.SendToPelta("f1", nullptr); },
         "没有登录"},
        {"missing media id", [](GameFriendSharesTest& t) { return t.SendToMW(nullptr, nullptr); },
         "ZKSendToMWGameFriend参数不能为空"},
        {"missing content",
         [](GameFriendSharesTest& t) {
             return t.m_platform->ZKSendMessageToMoorloGameCenter(GameFriendText("f"), GameFriendText("t"),
                                                                  nullptr, nullptr, nullptr, nullptr);
         },
         "ZKSendMessageToMWGameCenter参数不能为空"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.send(*this));
        EXPECT_NE(LogText().find(c.line), std::string::npos);
    }
    // Without a messenger-B app id the game-centre message is refused.
    Platform::AppInfo::ResetInstance();
    Platform::AppInfo::GetInstance().SetValue("ZELKIT_URL", Server().GetBaseUrl());
    Platform::AppInfo::GetInstance().SetValue("MWAppKey", "mwkey");
    EXPECT_FALSE(m_platform->ZKSendMessageToMoorloGameCenter(GameFriendText("f"), GameFriendText("t"),
                                                             GameFriendText("c"), nullptr, nullptr, nullptr));
    TestSupport::PumpMainQueueUntil([] { return false; }, 0.3);
    EXPECT_TRUE(Server().GetRequests("/share/pelta/").empty());
    EXPECT_TRUE(Server().GetRequests("/share/mw/").empty());
    EXPECT_TRUE(Server().GetRequests("/share/mwgame").empty());
    EXPECT_TRUE(m_observer.shares.empty());
}

} // namespace
