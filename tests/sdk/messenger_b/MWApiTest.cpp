#include "sdk/messenger_b/AppCommunicate.h"
#include "sdk/messenger_b/AppCommunicateData.h"
#include "sdk/messenger_b/MWApi.h"
#include "sdk/messenger_b/MWApiDelegate.h"
#include "sdk/messenger_b/MWApiObject.h"
#include "sdk/messenger_b/MoorloApiUtil.h"

#include "platform/foundation/MainQueue.h"

#include "tests/sdk/messenger_b/MessengerBTestSupport.h"
#include "tests/support/MessengerBPeer.h"

namespace {

using MessengerBTest::Fixture;
using Platform::PlistValue;
using TestSupport::MessengerBPeer;

// Records what reaches it; implements onReq and onResp as asked.
class RecordingDelegate : public MWApiDelegate {
public:
    RecordingDelegate(bool req, bool resp) : m_req(req), m_resp(resp) {}
    bool respondsToOnReq() const override { return m_req; }
    bool respondsToOnResp() const override { return m_resp; }
    void onReq(const std::shared_ptr<BaseReq>& req) override { reqs.push_back(req); }
    void onResp(const std::shared_ptr<BaseResp>& resp) override { resps.push_back(resp); }

    std::vector<std::shared_ptr<BaseReq>> reqs;
    std::vector<std::shared_ptr<BaseResp>> resps;

private:
    bool m_req;
    bool m_resp;
};

class MWApiTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Platform::AppUrl::GetInstance().SetOwnSchemes({"wx1"});
    }

    static std::shared_ptr<SendMessageToMWReq> Share(const std::string& extInfo) {
        auto req = std::make_shared<SendMessageToMWReq>();
        auto message = MWMediaMessage::message();
        auto object = MWAppExtendObject::object();
        object->setExtInfo(extInfo);
        message->setMediaObject(object);
        req->setMessage(message);
        req->setScene(1);
        return req;
    }

    MessengerBPeer m_peer;
};

TEST_F(MWApiTest, SendsNeedARegisteredAppAndOpenTheMessengerUrls) {
    m_peer.Install();
    EXPECT_FALSE(MWApi::sendReq(Share("x").get()));
    EXPECT_FALSE(MWApi::isMWAppInstalled());
    EXPECT_FALSE(MWApi::openMWApp());
    EXPECT_EQ(MWApi::getApiVersion(), "1.4.3");
    EXPECT_FALSE(MWApi::getMWAppInstallUrl().empty());
    EXPECT_FALSE(MWApi::registerApp(std::nullopt));
    ASSERT_TRUE(MWApi::registerApp(std::string("wx1")));
    EXPECT_TRUE(MWApi::isMWAppInstalled());
    EXPECT_TRUE(MWApi::isMWAppSupportApi());

    EXPECT_TRUE(MWApi::sendReq(Share("x").get()));
    SendMessageToMWResp resp;
    EXPECT_TRUE(MWApi::sendResp(&resp));
    PayResp payResp;
    EXPECT_FALSE(MWApi::sendResp(&payResp));
    PayReq payReq;
    EXPECT_FALSE(MWApi::sendReq(&payReq));
    EXPECT_FALSE(MWApi::sendReq(nullptr));
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(m_peer.GetOpenedUrls(),
              (std::vector<std::string>{"moorvin://app/wx1/sendreq/?", "moorvin://app/wx1/sendresp/?"}));
    const auto answer = MessengerBPeer::TakeMessage("wx1", true);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->dictionary.Find("command")->GetString(), "2020");
    EXPECT_EQ(answer->dictionary.Find("returnFromApp")->GetString(), "1");

    // With the messenger app gone the message is written and the open fails.
    m_peer.Uninstall();
    EXPECT_FALSE(MWApi::isMWAppInstalled());
    EXPECT_FALSE(MWApi::sendReq(Share("y").get()));
    EXPECT_TRUE(MessengerBPeer::TakeMessage("wx1", true).has_value());
}

TEST_F(MWApiTest, PendingAccountTravelsOnceAndStaysAfterAFailedPack) {
    m_peer.Install();
    ASSERT_TRUE(MWApi::registerApp(std::string("wx1")));
    RecordingDelegate delegate(true, true);
    ASSERT_TRUE(MessengerBPeer::PutMessage("wx1", MessengerBPeer::MakeMessage(2020, 0, "acc1"), "", true));
    ASSERT_TRUE(MWApi::handleOpenURL(std::string("wx1://reply"), &delegate));
    EXPECT_EQ(MWApi::getPendingAccount(), "acc1");
    // A failed pack keeps it.
    EXPECT_FALSE(MWApi::sendReq(Share(std::string(2049, 'e')).get()));
    EXPECT_EQ(MWApi::getPendingAccount(), "acc1");
    EXPECT_FALSE(MessengerBPeer::TakeMessage("wx1", true).has_value()); // nothing reached the pasteboard
    ASSERT_TRUE(MWApi::sendReq(Share("ok").get()));
    EXPECT_FALSE(MWApi::getPendingAccount().has_value());
    EXPECT_EQ(MessengerBPeer::TakeMessage("wx1", true)->dictionary.Find("account")->GetString(), "acc1");

    // A message without an account clears it; the others clear it too.
    const auto setAccount = [&] {
        MessengerBPeer::PutMessage("wx1", MessengerBPeer::MakeMessage(2020, 0, "acc2"), "", true);
        MWApi::handleOpenURL(std::string("wx1://reply"), &delegate);
        EXPECT_EQ(MWApi::getPendingAccount(), "acc2");
    };
    setAccount();
    MessengerBPeer::PutMessage("wx1", MessengerBPeer::MakeMessage(2020, 0), "", true);
    MWApi::handleOpenURL(std::string("wx1://reply"), &delegate);
    EXPECT_FALSE(MWApi::getPendingAccount().has_value());
    setAccount();
    MWApi::openMWApp();
    EXPECT_FALSE(MWApi::getPendingAccount().has_value());
    setAccount();
    SendAuthReq auth;
    auth.setScope(std::string("s"));
    MWApi::auth(&auth);
    EXPECT_FALSE(MWApi::getPendingAccount().has_value());
    setAccount();
    PayReq pay;
    for (auto setter : {&PayReq::setPackage, &PayReq::setPartnerId, &PayReq::setPrepayId, &PayReq::setSign,
                        &PayReq::setNonceStr}) {
        (pay.*setter)(std::string("v"));
    }
    MWApi::pay(&pay);
    EXPECT_FALSE(MWApi::getPendingAccount().has_value());
}

TEST_F(MWApiTest, AuthorisationAndPaymentUrls) {
    m_peer.Install();
    ASSERT_TRUE(MWApi::registerApp(std::string("wx1")));
    EXPECT_EQ(MWApi::percentEncode("a b&c=d/é~"), "a%20b%26c%3Dd%2F%C3%A9~");
    SendAuthReq auth;
    auth.setScope(std::string("snsapi_userinfo,snsapi_friend,snsapi_message"));
    auth.setState(std::string("a b&c=d/é~"));
    ASSERT_TRUE(MWApi::auth(&auth));
    auth.setState(std::nullopt);
    ASSERT_TRUE(MWApi::safeSendReq(&auth));
    auth.setScope(std::string(""));
    EXPECT_FALSE(MWApi::auth(&auth));
    EXPECT_FALSE(MWApi::auth(nullptr));

    PayReq pay;
    EXPECT_FALSE(MWApi::pay(&pay));
    pay.setPackage(std::string("Sign=WX"));
    pay.setPartnerId(std::string("p 1"));
    pay.setPrepayId(std::string("pre"));
    pay.setSign(std::string("s/g"));
    pay.setNonceStr(std::string(""));
    EXPECT_FALSE(MWApi::pay(&pay));
    pay.setNonceStr(std::string("n"));
    ASSERT_TRUE(MWApi::safeSendReq(&pay));
    EXPECT_FALSE(MWApi::safeSendReq(Share("x").get()));
    EXPECT_FALSE(MWApi::safeSendReq(nullptr));

    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(
        m_peer.GetOpenedUrls(),
        (std::vector<std::string>{
            "moorvin://app/wx1/auth/"
            "?scope=snsapi_userinfo%2Csnsapi_friend%2Csnsapi_message&state=a%20b%26c%3Dd%2F%C3%A9~",
            "moorvin://app/wx1/auth/?scope=snsapi_userinfo%2Csnsapi_friend%2Csnsapi_message&state=",
            "moorvin://app/wx1/pay/?nonceStr=n&package=Sign%3DWX&partnerId=p%201&prepayId=pre&timeStamp=0&"
            "sign=s%2Fg&signType=SHA1",
        }));

    // Below iOS 7 the authorisation request travels on the pasteboard as 1030.
    MoorloApiUtil::ResetInstance();
    SetSystem("6.1.4", 2.0);
    auth.setScope(std::string("snsapi_userinfo"));
    auth.setState(std::string("st"));
    ASSERT_TRUE(MWApi::auth(&auth));
    const auto message = MessengerBPeer::TakeMessage("wx1", false);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->dictionary.Find("command")->GetString(), "1030");
    EXPECT_EQ(message->dictionary.Find("state")->GetString(), "st");
}

TEST_F(MWApiTest, QueryParsing) {
    const struct {
        std::optional<std::string> query;
        std::map<std::string, std::string> expected;
    } rows[] = {
        {std::nullopt, {}},
        {"", {}},
        {"code=a=b", {{"code", "a"}}},
        {"a=1&a=2", {{"a", "2"}}},
        {"flag&b=2", {{"b", "2"}}},
        {"x=%20y&=v&e=", {{"x", "%20y"}, {"", "v"}, {"e", ""}}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(MWApi::parseURLParams(row.query), row.expected) << row.query.value_or("(none)");
    }
}

TEST_F(MWApiTest, IncomingUrlEdgeCases) {
    ASSERT_TRUE(MWApi::registerApp(std::string("wx1")));
    struct Row {
        const char* name;
        std::string url;
        bool withDelegate;
        bool delegateHasResp;
        bool expected;
        int respCalls;
        int errCode;
        std::optional<std::string> code;
    };
    const Row rows[] = {
        {"no delegate", "wx1://oauth?code=c", false, true, false, 0, 0, std::nullopt},
        {"denied", "wx1://oauth?code=authdeny&state=s", true, true, true, 1, -4, std::nullopt},
        {"no query", "wx1://oauth", true, true, true, 1, -1, std::nullopt},
        {"code ends at the second =", "wx1://oauth?code=a=b", true, true, true, 1, 0, std::string("a")},
        {"granted", "wx1://oauth?code=c1&state=st&lang=zh&country=CN&reason=r", true, true, true, 1, 0,
         std::string("c1")},
        {"delegate without onResp", "wx1://oauth?code=c", true, false, true, 0, 0, std::nullopt},
        {"payment", "wx1://pay/?returnKey=k&ret=-2&notifyStr=n", true, true, true, 1, -2, std::nullopt},
        {"payment without ret", "wx1://pay/?returnKey=k", true, true, true, 1, 0, std::nullopt},
        {"another app's url", "wx2://oauth?code=c", true, true, false, 0, 0, std::nullopt},
        {"bare pay prefix is a pasteboard message", "wx1://pay/", true, true, true, 1, 0, std::nullopt},
    };
    for (const Row& row : rows) {
        RecordingDelegate delegate(true, row.delegateHasResp);
        // A message waits on the pasteboard: only the bare pay prefix may take it (and it has command 0
        // there, so nothing here is taken); the no-delegate row must leave it.
        MessengerBPeer::PutMessage("wx1", MessengerBPeer::MakeMessage(2020, 0), "", true);
        const bool handled = MWApi::handleOpenURL(row.url, row.withDelegate ? &delegate : nullptr);
        EXPECT_EQ(handled, row.expected || std::string(row.name).find("bare pay") != std::string::npos)
            << row.name;
        ASSERT_EQ(static_cast<int>(delegate.resps.size()), row.respCalls) << row.name;
        if (row.respCalls == 1) {
            EXPECT_EQ(delegate.resps[0]->errCode(), row.errCode) << row.name;
            if (auto auth = std::dynamic_pointer_cast<SendAuthResp>(delegate.resps[0])) {
                EXPECT_EQ(auth->code(), row.code) << row.name;
            }
            const bool fromPasteboard =
                std::dynamic_pointer_cast<SendMessageToMWResp>(delegate.resps[0]) != nullptr;
            EXPECT_EQ(fromPasteboard, row.url == "wx1://pay/") << row.name;
        }
        if (!row.withDelegate) {
            EXPECT_TRUE(MessengerBPeer::TakeMessage("wx1", true).has_value()) << "nothing was read";
        }
        MessengerBPeer::TakeMessage("wx1", true);
    }
    RecordingDelegate delegate(true, true);
    ASSERT_TRUE(MWApi::handleOpenURL(std::string("wx1://oauth?code=c1&state=st&lang=zh&country=CN&reason=r"),
                                     &delegate));
    const auto auth = std::dynamic_pointer_cast<SendAuthResp>(delegate.resps.at(0));
    ASSERT_NE(auth, nullptr);
    EXPECT_EQ(auth->state(), "st");
    EXPECT_EQ(auth->lang(), "zh");
    EXPECT_EQ(auth->country(), "CN");
    EXPECT_EQ(auth->errStr(), "r");
    ASSERT_TRUE(MWApi::handleOpenURL(std::string("wx1://pay/?returnKey=k&ret=-2&notifyStr=n"), &delegate));
    const auto pay = std::dynamic_pointer_cast<PayResp>(delegate.resps.at(1));
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->returnKey(), "k");
    EXPECT_EQ(pay->errStr(), "n");
}

TEST_F(MWApiTest, PasteboardMessagesDispatchByCommand) {
    ASSERT_TRUE(MWApi::registerApp(std::string("wx1")));
    struct Row {
        int command;
        const char* objectType;
        bool implementsBoth;
        bool expected;
        const char* call; // "req", "resp" or "none"
    };
    const Row rows[] = {
        {1010, "7", true, true, "req"},       {1010, "5", true, false, "none"},
        {2000, nullptr, true, true, "req"},   {2010, nullptr, true, true, "resp"},
        {2020, nullptr, true, true, "resp"},  {2030, nullptr, true, true, "resp"},
        {2040, nullptr, true, true, "req"},   {1020, nullptr, true, true, "none"},
        {1070, nullptr, true, true, "none"},  {2020, nullptr, false, true, "none"},
        {2040, nullptr, false, true, "none"},
    };
    for (const Row& row : rows) {
        PlistValue message = MessengerBPeer::MakeMessage(row.command, 0);
        message.Set("extInfo", "e");
        if (row.objectType != nullptr) {
            message.Set("objectType", row.objectType);
            message.Set("mediaUrl", "u");
        }
        ASSERT_TRUE(MessengerBPeer::PutMessage("wx1", message, "", true));
        RecordingDelegate delegate(row.implementsBoth, row.implementsBoth);
        EXPECT_EQ(MWApi::handleOpenURL(std::string("wx1://x"), &delegate), row.expected) << row.command;
        const std::string call = !delegate.reqs.empty() ? "req" : !delegate.resps.empty() ? "resp" : "none";
        EXPECT_EQ(call, row.call) << row.command;
    }
    // No message at all, or one without "command".
    RecordingDelegate delegate(true, true);
    EXPECT_FALSE(MWApi::handleOpenURL(std::string("wx1://x"), &delegate));
    PlistValue noCommand = PlistValue::MakeDictionary();
    noCommand.Set("result", "0");
    MessengerBPeer::PutMessage("wx1", noCommand, "", true);
    EXPECT_TRUE(MWApi::handleOpenURL(std::string("wx1://x"), &delegate));
    EXPECT_TRUE(delegate.reqs.empty() && delegate.resps.empty());
}

// The messenger-B app and the host, end to end at both pasteboard layouts.
TEST_F(MWApiTest, EndToEndWithThePeer) {
    for (const char* version : {"8.1", "6.1.4"}) {
        Platform::MainQueue::ResetInstance();
        MoorloApiUtil::ResetInstance();
        MWApi::ResetInstance();
        SetSystem(version, 2.0);
        const bool ios7 = std::string(version) == "8.1";
        RecordingDelegate delegate(true, true);
        Platform::AppUrl::GetInstance().SetIncomingHandler(
            [&](const std::string& url, const std::string&) { return MWApi::handleOpenURL(url, &delegate); });
        m_peer.Install();
        std::string sentState;
        m_peer.SetReaction([&](const std::string& url) {
            if (url.find("/auth/") != std::string::npos || url.find("sendreq") != std::string::npos) {
                if (url.find("/auth/") == std::string::npos) {
                    // A share: read it and answer 2020 with result 0.
                    const auto message = MessengerBPeer::TakeMessage("wx1", ios7);
                    if (message) {
                        const int command = std::stoi(message->dictionary.Find("command")->GetString());
                        if (command == 1030) {
                            sentState = message->dictionary.Find("state")->GetString();
                            MessengerBPeer::OpenInHost("wx1://oauth?code=CODE1&state=" + sentState);
                            return;
                        }
                        EXPECT_EQ(message->dictionary.Find("extInfo")->GetString(), "share-ext");
                        EXPECT_EQ(message->fileData, "BYTES");
                        MessengerBPeer::PutMessage("wx1", MessengerBPeer::MakeMessage(2020, 0), "", ios7);
                        MessengerBPeer::OpenInHost("wx1://platformId=moorlo");
                    }
                    return;
                }
                sentState = url.substr(url.find("state=") + 6);
                MessengerBPeer::OpenInHost("wx1://oauth?code=CODE1&state=" + sentState);
            }
        });
        ASSERT_TRUE(MWApi::registerApp(std::string("wx1")));
        ASSERT_TRUE(MWApi::isMWAppInstalled());
        SendAuthReq auth;
        auth.setScope(std::string("snsapi_userinfo,snsapi_friend,snsapi_message"));
        auth.setState(std::string("r4nd0m"));
        ASSERT_TRUE(MWApi::sendReq(&auth) || MWApi::auth(&auth)) << version;
        while (Platform::MainQueue::GetInstance().Drain() > 0) {
        }
        ASSERT_EQ(delegate.resps.size(), 1u) << version;
        const auto authResp = std::dynamic_pointer_cast<SendAuthResp>(delegate.resps[0]);
        ASSERT_NE(authResp, nullptr);
        EXPECT_EQ(authResp->errCode(), 0);
        EXPECT_EQ(authResp->code(), "CODE1");
        EXPECT_EQ(authResp->state(), "r4nd0m");

        auto share = Share("share-ext");
        std::static_pointer_cast<MWAppExtendObject>(share->message()->mediaObject())
            ->setFileData(MessengerBTest::BytesOf("BYTES"));
        ASSERT_TRUE(MWApi::sendReq(share.get()));
        while (Platform::MainQueue::GetInstance().Drain() > 0) {
        }
        ASSERT_EQ(delegate.resps.size(), 2u) << version;
        const auto shareResp = std::dynamic_pointer_cast<SendMessageToMWResp>(delegate.resps[1]);
        ASSERT_NE(shareResp, nullptr);
        EXPECT_EQ(shareResp->errCode(), 0);

        // The messenger app asks the host to show a message.
        PlistValue show = MessengerBPeer::MakeMessage(1010, 0);
        show.Set("returnFromApp", "0");
        show.Set("objectType", "7");
        show.Set("extInfo", "open-level-3");
        show.Set("messageExt", "ext");
        show.Set("openID", "oid");
        ASSERT_TRUE(MessengerBPeer::PutMessage("wx1", show, "", ios7));
        ASSERT_TRUE(MessengerBPeer::OpenInHost("wx1://platformId=moorlo"));
        while (Platform::MainQueue::GetInstance().Drain() > 0) {
        }
        ASSERT_EQ(delegate.reqs.size(), 1u) << version;
        const auto showReq = std::dynamic_pointer_cast<ShowMessageFromMWReq>(delegate.reqs[0]);
        ASSERT_NE(showReq, nullptr);
        EXPECT_EQ(showReq->openID(), "oid");
        EXPECT_EQ(std::dynamic_pointer_cast<MWAppExtendObject>(showReq->message()->mediaObject())->extInfo(),
                  "open-level-3");
        m_peer.Uninstall();
    }
}

// The messenger app's answer is written by another process: the named pasteboards outlive it.
TEST_F(MWApiTest, AnswerWrittenByAChildProcessBelowIos7) {
    SetSystem("6.1.4", 2.0);
    ASSERT_TRUE(MWApi::registerApp(std::string("wx1")));
    ASSERT_TRUE(MessengerBPeer::RunInChildProcess([] {
        PlistValue answer = MessengerBPeer::MakeMessage(2020, -2, "acc9");
        return MessengerBPeer::PutMessage("wx1", answer, "", false);
    }));
    RecordingDelegate delegate(false, true);
    ASSERT_TRUE(MWApi::handleOpenURL(std::string("wx1://platformId=moorlo"), &delegate));
    ASSERT_EQ(delegate.resps.size(), 1u);
    EXPECT_EQ(delegate.resps[0]->errCode(), -2);
    EXPECT_EQ(MWApi::getPendingAccount(), "acc9");
    // The registration record written here is read by another process too.
    EXPECT_TRUE(MessengerBPeer::RunInChildProcess([] {
        auto board = Platform::Pasteboard::WithName("moorlo_register", false);
        const auto bytes = board ? board->GetData("content") : std::nullopt;
        return bytes && !bytes->empty();
    }));
}

} // namespace
