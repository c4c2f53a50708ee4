/*
 * Tests how MWInterface logs in, shares and takes wakeups through the messenger-B app, with
 * MessengerBPeer playing that app. A request leaves as a pasteboard message plus an opened URL,
 * and the answer comes back as a URL that the fixture routes into ZKInterface::HandleOpenURL. A
 * login answer carries a code and the state of its request; an accepted code goes to the scripted
 * server, whose reply becomes a login notification. Work is posted to the main queue, so tests
 * drain it for local steps and pump with a time limit for network ones.
 */
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/messenger_b/MWApi.h"
#include "sdk/messenger_b/MWApiObject.h"
#include "sdk/messenger_b/MoorloApiUtil.h"
#include "sdk/platform/MWInterface.h"
#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKInterface.h"
#include "sdk/platform/ZKInterfaceImpl.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"
#include "tests/support/MessengerBPeer.h"
#include "devworld/PNGWriter.h"

#include <zlib.h>

namespace {

using TestSupport::MessengerBPeer;

// A PNG padded by a private chunk to exactly `totalBytes`.
std::string MWTestPng(std::size_t totalBytes) {
    // Ten by ten pixels with three samples each make the 300 samples filled in below. totalBytes
    // must be at least the encoded size plus 12, because the padding is computed in an unsigned
    // type.
    TestSupport::PNGWriter writer;
    writer.width = 10;
    writer.height = 10;
    writer.colorType = 2;
    for (int i = 0; i < 300; ++i) {
        writer.samples.push_back(static_cast<uint16_t>(i % 256));
    }
    std::string png = writer.Encode();
    // A chunk costs 12 bytes besides its data: four each for the length, the type and the
    // checksum. The length field counts the data alone.
    const std::size_t padding = totalBytes - png.size() - 12;
    std::string chunk;
    // PNG numbers are big-endian, so the highest byte goes first: a padding of 1000 is written as
    // 00 00 03 E8.
    for (int shift = 24; shift >= 0; shift -= 8) {
        chunk += static_cast<char>((padding >> shift) & 0xFF);
    }
    // The lower-case first letter marks the chunk as ancillary, so a decoder that does not know it
    // may skip it and the picture still decodes.
    chunk += "prVt" + std::string(padding, 'p');
    // The checksum covers the type and the data but not the length, hence the offset of four.
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), static_cast<uInt>(chunk.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8) {
        chunk += static_cast<char>((crc >> shift) & 0xFF);
    }
    // The signature takes 8 bytes and the header chunk 25 (4 + 4 + 13 + 4). The header must stay
    // the first chunk, so the padding goes in right behind it at offset 33.
    png.insert(8 + 25, chunk);
    return png;
}

class MWInterfaceTest : public PlatformSdkTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the lines below then add or replace settings for
        // this suite.
        PlatformSdkTest::SetUp();
        Platform::Pasteboard::SetRootFolder(m_dir.File("runtime"));
        Platform::AppFolders::GetInstance().SetPackageFolder(m_dir.File("package"));
        SetSystem("8.1");
        // The messenger-B app as the URL layer names the opener of its URLs.
        Platform::AppInfo::GetInstance().SetValue(ZKInterfaceImpl::kMWAppIdentifierKey,
                                                  MessengerBPeer::kAppIdentifier);
        Platform::AppInfo::GetInstance().SetValue(Platform::AppUrl::kOwnSchemesKey, "mwa1b2");
        // Stands in for the host app's URL callback: without it, answers opened by the peer would
        // not reach the SDK.
        Platform::AppUrl::GetInstance().SetIncomingHandler([](const std::string& url, const std::string&) {
            return ZKInterface::HandleOpenURL(url.c_str());
        });
        m_platform = ZKPlatform::GetInstance();
        m_platform->ZKSetObserver(&m_observer);
        // An empty permission table grants every share.
        PermissionDBHeper::shareInstance()->deleteWith(nullptr);
    }
    // The MoorloApiUtil instance is dropped last, so the next one is created with the new version
    // and scale already in place. Tests that switch version must come through here.
    static void SetSystem(const std::string& version) {
        Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kSystemVersionKey, version);
        Platform::ScreenFacts::GetInstance().SetScale(2.0);
        MoorloApiUtil::ResetInstance();
    }
    // The cast is unchecked and relies on platform number 1 being served by MWInterface.
    MWInterface* MW() { return static_cast<MWInterface*>(ZKInterfaceImpl::getLoginInstance(1)); }
    // A task may post further tasks, so draining repeats until a pass runs nothing. It does not
    // wait for the network; tests use WaitForRequests or PumpMainQueueUntil for that.
    static void Drain() {
        while (Platform::MainQueue::GetInstance().Drain() > 0) {
        }
    }
    // The messenger app's answer to an authorisation with the given state.
    static void AnswerAuth(const std::string& code, const std::string& state) {
        MessengerBPeer::OpenInHost("mwa1b2://oauth?code=" + code + "&state=" + state);
        Drain();
    }
    // The state of the authorisation request the messenger app got.
    std::string SentState(bool ios7 = true) {
        const auto message = MessengerBPeer::TakeMessage("mwa1b2", ios7);
        if (!message || message->dictionary.Find("state") == nullptr) {
            return "";
        }
        EXPECT_EQ(message->dictionary.Find("command")->GetString(), "1030");
        EXPECT_EQ(message->dictionary.Find("scope")->GetString(), MWInterface::kAuthScope);
        return message->dictionary.Find("state")->GetString();
    }
    static std::string LoginReply(const std::string& openId, const std::string& pf,
                                  const std::string& pfKey) {
        nlohmann::json reply = {{"msg", "success"},
                                {"openid", openId},
                                {"accessToken", "at"},
                                {"refreshToken", "rt"},
                                {"expired", 7200}};
        // An empty argument leaves the key out altogether, so a test can play a server that sends
        // no pf values.
        if (!pf.empty()) {
            reply["pf"] = pf;
        }
        if (!pfKey.empty()) {
            reply["pfKey"] = pfKey;
        }
        return reply.dump();
    }

    MessengerBPeer m_peer;
    ZKPlatform* m_platform = nullptr;
    RecordingPlatformObserver m_observer;
};

TEST_F(MWInterfaceTest, AuthorisationNeedsTheAppWithItsApi) {
    // A missing app gives 2000, an installed app without the API gives 2001. Both are reported
    // before ZKLogin returns, so the loop does not drain the queue.
    const struct {
        bool installed, api;
        int flag;
    } cases[] = {{false, false, 2000}, {true, false, 2001}};
    for (const auto& c : cases) {
        m_observer.logins.clear();
        if (c.installed) {
            m_peer.Install(c.api);
        }
        EXPECT_EQ(m_platform->ZKIsPlatformInstalled(1), c.installed);
        EXPECT_FALSE(m_platform->ZKIsPlatformSupportApi(1));
        m_platform->ZKLogin(1);
        ASSERT_EQ(m_observer.logins.size(), 1u);
        EXPECT_EQ(m_observer.logins[0].flag, c.flag);
        EXPECT_EQ(m_observer.logins[0].platform, 1);
        EXPECT_TRUE(m_peer.GetOpenedUrls().empty());
        m_peer.Uninstall();
    }
    m_peer.Install();
    EXPECT_TRUE(m_platform->ZKIsPlatformInstalled(1) && m_platform->ZKIsPlatformSupportApi(1));
    m_platform->ZKLogin(1);
    // The URL is opened from the main queue, so it shows up among the opened URLs only after
    // draining.
    Drain();
    ASSERT_EQ(m_peer.GetOpenedUrls().size(), 1u);
    EXPECT_NE(m_peer.GetOpenedUrls()[0].find("moorvin://app/mwa1b2/sendreq/?"), std::string::npos);
    const std::string first = SentState();
    m_platform->ZKLogin(1);
    const std::string second = SentState();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(first, second) << "a new state for each authorisation";
}

TEST_F(MWInterfaceTest, TheAnswerCodeLogsInThroughTheServer) {
    Server().ScriptReplies("/auth/mwfirst_login/", {EncipheredReply(LoginReply("mw-1", "pfA", "keyA")),
                                                    EncipheredReply(LoginReply("mw-1", "pfA", "keyA"))});
    m_peer.Install();
    m_platform->ZKLogin(1);
    // SentState runs before anything is drained, so the request message has to be on the
    // pasteboard by the time ZKLogin returns.
    AnswerAuth("CODE1", SentState());
    ASSERT_TRUE(WaitForRequests("/auth/mwfirst_login/", 1)) << LogText();
    EXPECT_EQ(LastBody("/auth/mwfirst_login/")["code"], "CODE1");
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return !m_observer.logins.empty(); }));
    EXPECT_EQ(m_observer.logins[0].flag, 0);
    EXPECT_EQ(m_observer.logins[0].desc, "MW授权成功");
    EXPECT_EQ(m_observer.logins[0].open_id, "mw-1");
    EXPECT_EQ(ZKUserDefaults::GetText("ZK_PF"), std::optional<std::string>("pfA"));
    EXPECT_EQ(ZKUserDefaults::GetText("ZK_PfKey"), std::optional<std::string>("keyA"));
    EXPECT_EQ(ZKUserDefaults::GetInteger("currentPlatformType"), 1);
    // A first login of the account asks for pf values.
    ASSERT_TRUE(WaitForRequests("/auth/getlogin_info/", 1));

    // The same account again with both pf values: no pf query.
    m_platform->ZKLogin(1);
    AnswerAuth("CODE2", SentState());
    ASSERT_TRUE(WaitForRequests("/auth/mwfirst_login/", 2));
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return m_observer.logins.size() >= 2; }));
    // The condition is never true, so this pumps for the full 0.3 seconds and gives an unwanted
    // query time to arrive before the count is taken.
    TestSupport::PumpMainQueueUntil([] { return false; }, 0.3);
    EXPECT_EQ(RequestCount("/auth/getlogin_info/"), 1u);
    // The authorisation code is a credential and must not appear in the log.
    EXPECT_EQ(LogText().find("CODE1"), std::string::npos);
}

TEST_F(MWInterfaceTest, ACodeGoesOutOnlyWithTheStateFromMessengerB) {
    Server();
    m_peer.Install();
    // Each row breaks just one condition: the code is a refusal, the state is not the one sent, or
    // the URL was opened by an app other than the messenger.
    const struct {
        const char* name;
        const char* code;
        bool rightState;
        bool fromMessenger;
    } cases[] = {
        {"denied", "authdeny", true, true},
        {"wrong state", "C", false, true},
        {"other app", "C", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_platform->ZKLogin(1);
        const std::string state = c.rightState ? SentState() : std::string("guess");
        const std::string url = std::string("mwa1b2://oauth?code=") + c.code + "&state=" + state;
        if (c.fromMessenger) {
            MessengerBPeer::OpenInHost(url);
        } else {
            // The second argument names the app that opens the URL. Code and state are right here,
            // so only the opener can cause the refusal.
            Platform::AppUrl::GetInstance().Open(url, "com.example.other");
        }
        Drain();
    }
    TestSupport::PumpMainQueueUntil([] { return false; }, 0.3);
    EXPECT_EQ(RequestCount("/auth/mwfirst_login/"), 0u);
    // A used state cannot be replayed.
    m_platform->ZKLogin(1);
    const std::string state = SentState();
    // The first answer uses up the state, so the second is dropped. One request carrying C1 shows
    // that the first answer won; a replay would make it two, with C2 last.
    AnswerAuth("C1", state);
    AnswerAuth("C2", state);
    ASSERT_TRUE(WaitForRequests("/auth/mwfirst_login/", 1));
    TestSupport::PumpMainQueueUntil([] { return false; }, 0.3);
    EXPECT_EQ(RequestCount("/auth/mwfirst_login/"), 1u);
    EXPECT_EQ(LastBody("/auth/mwfirst_login/")["code"], "C1");
}

TEST_F(MWInterfaceTest, AuthorisationAnswersBecomeLoginFlags) {
    // The value -100 is a marker of this table, not a login flag: error code 0 must send no login
    // notification and leave the current platform at 1.
    const struct {
        int errCode;
        int flag;
    } cases[] = {{-2, 2002}, {-4, 2003}, {-9, 2004}, {0, -100}};
    for (const auto& c : cases) {
        m_observer.logins.clear();
        // Set again for each row, because a failed authorisation puts the current platform back to
        // 0.
        m_platform->SetCurrentPlatform(1);
        auto resp = std::make_shared<SendAuthResp>();
        resp->setErrCode(c.errCode);
        MW()->onResp(resp);
        if (c.flag == -100) {
            EXPECT_TRUE(m_observer.logins.empty());
            EXPECT_EQ(m_platform->GetCurrentPlatform(), 1);
            continue;
        }
        ASSERT_EQ(m_observer.logins.size(), 1u) << c.errCode;
        EXPECT_EQ(m_observer.logins[0].flag, c.flag);
        EXPECT_EQ(m_observer.logins[0].platform, 1);
        EXPECT_EQ(m_platform->GetCurrentPlatform(), 0);
    }
    // Shares have a single failure flag: -2 and 5 both become 2002, while 0 stays 0.
    for (int errCode : {0, -2, 5}) {
        m_observer.shares.clear();
        auto resp = std::make_shared<SendMessageToMWResp>();
        resp->setErrCode(errCode);
        MW()->onResp(resp);
        ASSERT_EQ(m_observer.shares.size(), 1u);
        EXPECT_EQ(m_observer.shares[0].flag, errCode == 0 ? 0 : 2002);
    }
}

TEST_F(MWInterfaceTest, ShowAndLaunchRequestsBecomeWakeups) {
    auto show = std::make_shared<ShowMessageFromMWReq>();
    show->setOpenID(std::string("oid"));
    show->setLang(std::string("zh"));
    auto message = MWMediaMessage::message();
    auto object = MWAppExtendObject::object();
    object->setExtInfo(std::string("level-3"));
    message->setMediaObject(object);
    message->setMessageExt(std::string("mext"));
    show->setMessage(message);
    auto launch = std::make_shared<LaunchFromMWReq>();
    launch->setOpenID(std::string("oid2"));
    MW()->onReq(show);
    MW()->onReq(launch);
    // A request for content is no wakeup, so three requests leave two entries.
    MW()->onReq(std::make_shared<GetMessageFromMWReq>());
    ASSERT_EQ(m_observer.wakeups.size(), 2u);
    EXPECT_EQ(m_observer.wakeups[0].media_tag_name, "level-3");
    EXPECT_EQ(m_observer.wakeups[0].open_id, "oid");
    EXPECT_EQ(m_observer.wakeups[0].lang, "zh");
    EXPECT_EQ(m_observer.wakeups[0].messageExt, "mext");
    EXPECT_EQ(m_observer.wakeups[0].platform, 1);
    // The launch request carries no message to take a tag from, so a fixed tag is expected.
    EXPECT_EQ(m_observer.wakeups[1].media_tag_name, "zkMWGameRecommend");

    // With nobody listening, the wakeup is kept in the user defaults instead: the open id under
    // MWShareCode and the data as a dictionary under WakeupShareData.
    m_platform->ZKSetObserver(nullptr);
    MW()->onReq(show);
    EXPECT_EQ(ZKUserDefaults::GetText("MWShareCode"), std::optional<std::string>("oid"));
    EXPECT_FALSE(ZKUserDefaults::GetText("PeltaShareCode").has_value());
    ASSERT_TRUE(ZKUserDefaults::GetDictionary("WakeupShareData").has_value());
    // The value left by the previous request is removed first, so a later absence shows that a
    // request without an open id stores none.
    ZKUserDefaults::Remove("MWShareCode");
    show->setOpenID(std::nullopt);
    MW()->onReq(show);
    EXPECT_FALSE(ZKUserDefaults::GetText("MWShareCode").has_value());
}

TEST_F(MWInterfaceTest, ThumbnailsBelowTheLimitAreAttached) {
    m_peer.Install();
    m_platform->SetCurrentPlatform(1);
    // The limit is exclusive: 32767 bytes are attached, 32768 (32 * 1024) are not. Too large a
    // thumbnail does not stop the share, which is still sent without it.
    const struct {
        std::size_t size;
        bool attached;
    } cases[] = {{32767, true}, {32768, false}};
    for (const auto& c : cases) {
        const std::string png = MWTestPng(c.size);
        ASSERT_EQ(png.size(), c.size);
        ASSERT_TRUE(MW()->sendAppContent(0, "t", "d", "http://u", "tag", png.data(),
                                         static_cast<int>(png.size()), "ext"));
        const auto sent = MessengerBPeer::TakeMessage("mwa1b2", true);
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(sent->dictionary.Find("thumbData") != nullptr, c.attached) << c.size;
        // The one tag argument is sent under two keys, extInfo and mediaTagName.
        EXPECT_EQ(sent->dictionary.Find("extInfo")->GetString(), "tag");
        EXPECT_EQ(sent->dictionary.Find("mediaTagName")->GetString(), "tag");
    }
}

TEST_F(MWInterfaceTest, PictureMessagesWithoutAUsablePictureFail) {
    m_peer.Install();
    m_platform->SetCurrentPlatform(1);
    const std::string png = MWTestPng(2000);
    const std::string big(10485760, 'x');
    // The empty row passes a valid pointer with length 0, so the length alone must cause the
    // refusal. The oversized row is exactly 10 * 1024 * 1024 bytes. All four rows report flag -1
    // besides returning false.
    const struct {
        const char* name;
        const char* data;
        int length;
    } cases[] = {{"missing", nullptr, 0},
                 {"empty", png.data(), 0},
                 {"oversized", big.data(), 10485760},
                 {"undecodable", big.data(), 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_observer.shares.clear();
        EXPECT_FALSE(MW()->sendPhotoContent(0, "tag", c.data, c.length, nullptr, nullptr));
        ASSERT_EQ(m_observer.shares.size(), 1u);
        EXPECT_EQ(m_observer.shares[0].platform, 1);
        EXPECT_EQ(m_observer.shares[0].flag, -1);
    }
    EXPECT_TRUE(MW()->sendPhotoContent(0, "tag", png.data(), static_cast<int>(png.size()), "e", "a"));
    const auto sent = MessengerBPeer::TakeMessage("mwa1b2", true);
    ASSERT_TRUE(sent.has_value());
    // The picture is passed on byte for byte, and a thumbnail goes with it although the caller
    // supplied none.
    EXPECT_EQ(sent->fileData, png);
    EXPECT_NE(sent->dictionary.Find("thumbData"), nullptr);
    // A guest cannot share.
    m_platform->SetCurrentPlatform(5);
    // The successful share above may not leave an entry that would be counted with the guest's
    // refusal.
    m_observer.shares.clear();
    EXPECT_FALSE(MW()->sendPhotoContent(0, "tag", png.data(), static_cast<int>(png.size()), "e", "a"));
    ASSERT_EQ(m_observer.shares.size(), 1u);
    EXPECT_EQ(m_observer.shares[0].flag, -7);
}

TEST_F(MWInterfaceTest, WakeupUrlsCarryTheirLogin) {
    // A code alone gives one token of type 4. The full URL adds the access token (type 3) and the
    // refresh token (type 5), in that order. The access token expires 600 seconds before the
    // stated lifetime ends: 7200 - 600 = 6600 after kNow.
    const struct {
        const char* url;
        size_t tokens;
        const char* pf;
        int64_t accessExpiration;
    } cases[] = {
        {"mwa1b2://x?code=c1", 1, "", 0},
        {"mwa1b2://x?code=c1&atoken=A&expired=7200&refreshToken=R&pf=P&pfkey=K", 3, "P",
         static_cast<int64_t>(kNow) + 6600},
    };
    for (const auto& c : cases) {
        LoginRet record;
        MWInterface::generateLoginInfoByUrl(&record, c.url);
        ASSERT_EQ(record.token.size(), c.tokens) << c.url;
        EXPECT_EQ(record.token[0].type, 4);
        EXPECT_EQ(record.token[0].value, "c1");
        EXPECT_EQ(record.pf, c.pf);
        if (c.tokens == 3) {
            EXPECT_EQ(record.token[1].type, 3);
            EXPECT_EQ(record.token[1].expiration, c.accessExpiration);
            EXPECT_EQ(record.token[2].type, 5);
            // The URL gives no lifetime for the refresh token, so a fixed one is expected: 2505600
            // seconds are 29 days of 86400.
            EXPECT_EQ(record.token[2].expiration, static_cast<int64_t>(kNow) + 2505600);
        }
    }
}

// The messenger-B app and the platform SDK end to end, at both pasteboard layouts.
TEST_F(MWInterfaceTest, EndToEndWithTheMessengerApp) {
    for (const char* version : {"8.1", "6.1.4"}) {
        SCOPED_TRACE(version);
        const bool ios7 = std::string(version) == "8.1";
        SetSystem(version);
        // Assigning a new value empties the records but keeps the object's address, so the
        // observer set in SetUp stays registered.
        m_observer = RecordingPlatformObserver();
        Server().ScriptReplies("/auth/mwfirst_login/", {EncipheredReply(LoginReply("mw-e2e", "", ""))});
        m_peer.Install();
        // Plays the messenger's side of each request the host sends. Other opened URLs are
        // ignored, and an ASSERT in here leaves only the reaction, not the test.
        m_peer.SetReaction([&](const std::string& url) {
            if (url.find("sendreq") == std::string::npos) {
                return;
            }
            const auto message = MessengerBPeer::TakeMessage("mwa1b2", ios7);
            ASSERT_TRUE(message.has_value());
            const std::string command = message->dictionary.Find("command")->GetString();
            if (command == "1030") {
                MessengerBPeer::OpenInHost("mwa1b2://oauth?code=E2E&state=" +
                                           message->dictionary.Find("state")->GetString());
                return;
            }
            EXPECT_EQ(message->dictionary.Find("extInfo")->GetString(), "share-tag");
            // The answer has to be on the pasteboard before the URL is opened, because the URL
            // itself does not carry the result of the share.
            MessengerBPeer::PutMessage("mwa1b2", MessengerBPeer::MakeMessage(2020, 0), "", ios7);
            MessengerBPeer::OpenInHost("mwa1b2://platformId=moorlo");
        });
        // Registered at start, found installed, authorised.
        ZKInterfaceImpl::ResetInstance();
        MWApi::ResetInstance();
        m_platform->ZKLogin(1);
        EXPECT_EQ(MWApi::getRegisteredAppId(), std::optional<std::string>("mwa1b2"));
        Drain();
        // The request log runs on across the rounds, so the second one waits for two requests.
        ASSERT_TRUE(WaitForRequests("/auth/mwfirst_login/", ios7 ? 1 : 2));
        EXPECT_EQ(LastBody("/auth/mwfirst_login/")["code"], "E2E");
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return !m_observer.logins.empty(); }));
        EXPECT_EQ(m_observer.logins[0].desc, "MW授权成功");

        int scene = 0;
        ASSERT_TRUE(m_platform->ZKSendAppMessageToMW(
            scene, reinterpret_cast<const unsigned char*>("t"), reinterpret_cast<const unsigned char*>("d"),
            reinterpret_cast<const unsigned char*>("http://u"),
            reinterpret_cast<const unsigned char*>("share-tag"), nullptr, 0,
            reinterpret_cast<const unsigned char*>("e")));
        Drain();
        ASSERT_EQ(m_observer.shares.size(), 1u);
        EXPECT_EQ(m_observer.shares[0].flag, 0);
        EXPECT_EQ(m_observer.shares[0].platform, 1);

        // Now the messenger starts the exchange: a show request with an extInfo tag must arrive as
        // a wakeup carrying that tag and the open id.
        Platform::PlistValue show = MessengerBPeer::MakeMessage(1010, 0);
        show.Set("returnFromApp", "0");
        show.Set("objectType", "7");
        show.Set("extInfo", "open-level-3");
        show.Set("openID", "oid");
        ASSERT_TRUE(MessengerBPeer::PutMessage("mwa1b2", show, "", ios7));
        ASSERT_TRUE(MessengerBPeer::OpenInHost("mwa1b2://platformId=moorlo"));
        Drain();
        ASSERT_EQ(m_observer.wakeups.size(), 1u);
        EXPECT_EQ(m_observer.wakeups[0].media_tag_name, "open-level-3");
        EXPECT_EQ(m_observer.wakeups[0].open_id, "oid");
        // The reaction refers to ios7, which ends with this round, so it is removed before the
        // next one starts.
        m_peer.SetReaction(nullptr);
        m_peer.Uninstall();
        Server().ClearScript("/auth/mwfirst_login/");
    }
}

} // namespace
