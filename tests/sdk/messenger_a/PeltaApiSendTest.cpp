#include "platform/foundation/AppUrl.h"
#include "platform/foundation/RepeatingTimer.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessageUtil.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
#include "sdk/messenger_a/PeltaApi/PeltaOpenApiUtility.h"
#include "sdk/messenger_a/PeltaApi/PeltaPasteboardMgr.h"
#include "sdk/messenger_a/PeltaApi/PeltaPluginMetadata.h"
#include "sdk/messenger_a/PeltaApi/PeltaPasteboard.h"
#include "sdk/messenger_a/PeltaApi/PeltaWebViewKit.h"
#include "tests/sdk/messenger_a/PeltaApiTestSupport.h"

#include <memory>
#include <string>

namespace {

using PeltaApiTesting::PeltaApiTest;
using PeltaApiTesting::RecordingPeltaDelegate;

constexpr const char* kPeltaSource = PeltaApi::kPeltaAppIdentifier;

// Sets up a browser and an incoming handler for each test, but no messenger: a test that needs one
// calls InstallPelta, and most then call Register to make this application known to the API.
class PeltaApiSendTest : public PeltaApiTest {
protected:
    void SetUp() override {
        PeltaApiTest::SetUp();
        // The browser, which owns web links and opens the web share page.
        Platform::AppUrl::GetInstance().RegisterApp(PeltaWebViewKit::kDefaultBrowserIdentifier,
                                                    {"https", "http"},
                                                    [this](const std::string& url, const std::string&) {
                                                        m_browserUrls.push_back(url);
                                                        return true;
                                                    });
        // Keeps the return value of handleOpenURL for each URL in order of arrival, so a test can
        // check which ones were claimed as well as what the delegate received.
        Platform::AppUrl::GetInstance().SetIncomingHandler(
            [this](const std::string& url, const std::string&) {
                m_handled.push_back(PeltaApiInterface::handleOpenURL(url, &m_delegate));
                return m_handled.back();
            });
    }
    // A link without preview data, the kind of content that may go to the web page.
    static std::shared_ptr<PeltaApiObject> News() {
        return PeltaApiNewsObject::objectWithURL(std::string("https://news.example/1"), std::string("Title"),
                                                 std::string("Desc"), PeltaBytes());
    }
    static PeltaApiSendResultCode Send(std::shared_ptr<PeltaApiObject> object) {
        return PeltaApiInterface::sendReq(SendMessageToPeltaReq::reqWithContent(std::move(object)));
    }
    // Another application opens a URL in this one, naming itself.
    void OpenInApp(const std::string& url, const std::string& source) {
        // The source is the identity the receiving code checks. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(Platform::AppUrl::GetInstance().Open(url, source));
        Deliver();
    }

    std::vector<std::string> m_browserUrls;
    std::vector<bool> m_handled;
    RecordingPeltaDelegate m_delegate;
};

// Registration publishes one metadata record on a shared board. Of the five icon entries, the
// blank one and the one without a file extension are skipped, the next two are kept, and the last
// is dropped by the limit of two.
TEST_F(PeltaApiSendTest, RegistrationLeavesTheMetadataWithAtMostTwoIcons) {
    auto& info = Platform::AppInfo::GetInstance();
    info.SetValue("CFBundleIconFiles", "Icon.png, , NoDot, Icon@2x.png, Icon-72.png");
    m_dir.Write("package/Icon.png", "first");
    m_dir.Write("package/Icon@2x.png", "second");
    // The third file exists as well, so its absence from the record is due to the limit and not to
    // a missing file.
    m_dir.Write("package/Icon-72.png", "third");
    Register();
    auto* board = PeltaPasteboardMgr::instance().getArrayPasteboardByName(PeltaApiDatastore::kRegisterBoard);
    const auto records = board->objectArray();
    ASSERT_TRUE(records && records->size() == 1u);
    // The cast is to a reference: a record of another class throws and fails the test instead of
    // going on with a null.
    const auto& metadata = dynamic_cast<const PeltaPluginMetadata&>(*records->front());
    EXPECT_EQ(metadata.scheme, std::optional<std::string>(PeltaApiTesting::kPluginScheme));
    EXPECT_EQ(metadata.bundleIdentifier, std::optional<std::string>("com.example.game"));
    EXPECT_EQ(metadata.displayName, std::optional<std::string>("Kelvarin"));
    EXPECT_EQ(metadata.version, std::optional<std::string>("1.2.3"));
    const std::map<std::string, std::string> icons = {{"Icon.png", "first"}, {"Icon@2x.png", "second"}};
    EXPECT_EQ(metadata.iconFiles, icons);
    EXPECT_EQ(PeltaApiDatastore::instance().appName, std::optional<std::string>("Kelvarin"));
}

// One row for each outcome of a send. A missing messenger gives 1, one that lacks the needed
// scheme 2, no object 4, refused content 5 and an unregistered application 6. The two link rows
// return 1 and still open the browser, so the code alone does not tell whether anything was
// opened. Pay depends on the wallet scheme: mpeltaapiwallet is enough without mpeltaapi, but not
// the other way round.
TEST_F(PeltaApiSendTest, TheSendDecision) {
    auto pay = PeltaApiPayObject::objectWithOrderNo(std::string("No1"));
    const struct {
        const char* name;
        std::vector<std::string> schemes; // empty: not installed
        bool registered;
        std::shared_ptr<PeltaApiObject> object;
        PeltaApiSendResultCode code;
        // Checked apart from the code, because a link can return 1 and yet open the page, while
        // the store opens with 0.
        bool toBrowser;
        bool toPelta;
        // Text that must appear in the log; with nullptr the log is not looked at.
        const char* log;
    } cases[] = {
        {"missing, text",
         {},
         true,
         PeltaApiTextObject::objectWithText(std::string("t")),
         1,
         false,
         false,
         nullptr},
        {"missing, link", {}, true, News(), 1, true, false, nullptr},
        {"old, news", {"mpelta"}, true, News(), 1, true, false, nullptr},
        {"old, text",
         {"mpelta"},
         true,
         PeltaApiTextObject::objectWithText(std::string("t")),
         2,
         false,
         false,
         nullptr},
        {"old with wallet, pay", {"mpelta", "mpeltaapiwallet"}, true, pay, 0, false, true, nullptr},
        {"api without wallet, pay", {"mpelta", "mpeltaapi"}, true, pay, 2, false, false, nullptr},
        {"no scheme",
         {"mpelta", "mpeltaapi"},
         false,
         PeltaApiTextObject::objectWithText(std::string("t")),
         6,
         false,
         false,
         nullptr},
        {"no object", {"mpelta", "mpeltaapi"}, true, nullptr, 4, false, false, "param error: nil object"},
        {"refused object",
         {"mpelta", "mpeltaapi"},
         true,
         std::make_shared<PeltaApiResultObject>(),
         5,
         false,
         false,
         "param error: illegal object type"},
        {"refused content",
         {"mpelta", "mpeltaapi"},
         true,
         PeltaApiCommonContentObject::objectWithLayoutType(0, std::vector<std::string>{"a", "b"},
                                                           std::nullopt, PeltaBytes(std::string("p"))),
         5,
         false,
         false,
         "param error: illegal object param"},
        {"handed over",
         {"mpelta", "mpeltaapi"},
         true,
         PeltaApiTextObject::objectWithText(std::string("t")),
         0,
         false,
         true,
         nullptr},
        {"kwa without number opens the store",
         {},
         false,
         PeltaApiKWAObject::objectWithUin(std::nullopt),
         0,
         true,
         false,
         nullptr},
    };
    for (const auto& c : cases) {
        // Takes away the messenger of the row before, whose schemes would otherwise still count as
        // installed.
        Platform::AppUrl::GetInstance().UnregisterApp(PeltaApi::kPeltaAppIdentifier);
        if (!c.schemes.empty()) {
            InstallPelta(c.schemes);
        }
        // Forgets the previous registration; without this the row that expects 6 would still find
        // a scheme.
        PeltaApiDatastore::ResetInstance();
        if (c.registered) {
            Register();
        }
        // Cleared after installing and registering, so that only what the send causes is counted.
        m_log.clear();
        m_browserUrls.clear();
        m_peltaUrls.clear();
        EXPECT_EQ(Send(c.object), c.code) << c.name;
        Deliver();
        // Recorded URLs are compared after Deliver; before that an opened URL may not have reached
        // its application.
        EXPECT_EQ(!m_browserUrls.empty(), c.toBrowser) << c.name;
        EXPECT_EQ(!m_peltaUrls.empty(), c.toPelta) << c.name;
        if (c.log != nullptr) {
            EXPECT_TRUE(Logged(c.log)) << c.name;
        }
    }
}

// Refusals that come before any content is sent. The requests and responses have different codes:
// sendMessage returns 3 for a bad message type, while sendReq returns -1 for null or for a request
// that is not a send.
TEST_F(PeltaApiSendTest, TypesAndWrongRequestsAreRefused) {
    InstallPelta({"mpelta", "mpeltaapi"});
    Register();
    const auto text = PeltaApiTextObject::objectWithText(std::string("t"));
    EXPECT_EQ(PeltaApi::sendMessage(PeltaApiMessage::messageWithObject(text, 3)), 3);
    EXPECT_TRUE(Logged("parame error: illegal message type"));
    EXPECT_EQ(PeltaApiInterface::sendReq(nullptr), -1);
    EXPECT_EQ(PeltaApiInterface::sendReq(ShowMessageFromPeltaReq::reqWithContent(text)), -1);
    // Setting the type to 1 makes the request look like a send by number. It must still be
    // refused, so the class has to be checked along with the type.
    auto disguised = ShowMessageFromPeltaReq::reqWithContent(text);
    disguised->type = 1;
    EXPECT_EQ(PeltaApiInterface::sendReq(disguised), -1) << "type 1 but not a send request";
    // Empties the log so that the line expected next can only come from sendResp.
    m_log.clear();
    // A response is held to the content rules too, and ends with the same code and log line as the
    // result object in the send table.
    EXPECT_EQ(
        PeltaApiInterface::sendResp(ShowMessageFromPeltaResp::respWithResult(std::string("0"), std::nullopt)),
        5);
    EXPECT_TRUE(Logged("param error: illegal object type"));
    EXPECT_EQ(PeltaApiInterface::sendResp(nullptr), -1);
    // No application is registered for this scheme, so opening fails with -1 and the whole URL is
    // logged.
    EXPECT_EQ(PeltaOpenApiUtility::openURL(std::string("nobody://x")), -1);
    EXPECT_TRUE(Logged("unable to open url:nobody://x"));
}

TEST_F(PeltaApiSendTest, TheCflagGoesOutOnlyInsideASend) {
    InstallPelta({"mpelta", "mpeltaapi"});
    Register();
    auto text = PeltaApiTextObject::objectWithText(std::string("t"));
    // The largest 64-bit unsigned value. Written out as a signed number it would read -1, so the
    // exact digits below show that the full range is kept.
    text->setCflag(18446744073709551615ull);
    const auto message = PeltaApiMessage::messageWithObject(text);
    // The same message turned into a URL outside a send has no cflag item; only sendMessage adds
    // it.
    EXPECT_EQ(Items(*PeltaApiMessageUtil::URLWithMessage(message.get())).count("cflag"), 0u);
    EXPECT_EQ(PeltaApi::sendMessage(message), 0);
    Deliver();
    ASSERT_EQ(m_peltaUrls.size(), 1u);
    EXPECT_EQ(Items(m_peltaUrls[0]).at("cflag"), "18446744073709551615");
}

// Follows seven incoming URLs in a fixed order, with the verdict on each collected in m_handled.
// An answer needs both an open send and the messenger as its source; a request from the messenger
// needs no open send.
TEST_F(PeltaApiSendTest, AnswersAndRequestsComeOnlyFromTheMessenger) {
    InstallPelta({"mpelta", "mpeltaapi"});
    Register();
    const std::string base = "pelta000187ac://";
    // No message awaits an answer yet.
    OpenInApp(base + "response_from_pelta?error=0", kPeltaSource);
    EXPECT_TRUE(m_delegate.answers.empty());

    ASSERT_EQ(Send(PeltaApiTextObject::objectWithText(std::string("t"))), 0);
    // The wrong source is turned away without using up the wait: the next answer, from the
    // messenger, is still accepted.
    OpenInApp(base + "response_from_pelta?error=0", "com.other.app");
    EXPECT_TRUE(m_delegate.answers.empty());
    // The description travels as Base64 and must reach the delegate decoded.
    OpenInApp(base + "response_from_pelta?error=0&error_description=" +
                  *PeltaOpenApiUtility::base64EncodedStringWithUTF8String(std::string("ok")),
              kPeltaSource);
    ASSERT_EQ(m_delegate.answers.size(), 1u);
    EXPECT_EQ(m_delegate.answers[0].result, std::optional<std::string>("0"));
    EXPECT_EQ(m_delegate.answers[0].errorDescription, std::optional<std::string>("ok"));
    // The first accepted answer ended the wait, so a repeat is ignored even from the right source.
    OpenInApp(base + "response_from_pelta?error=0", kPeltaSource);
    EXPECT_EQ(m_delegate.answers.size(), 1u) << "one answer per message";

    // No send is open at this point, yet the request is delivered with its text decoded.
    OpenInApp(base + "request_from_pelta/view?file_type=text&file_data=" +
                  *PeltaOpenApiUtility::base64EncodedStringWithUTF8String(std::string("hello")),
              kPeltaSource);
    ASSERT_EQ(m_delegate.showRequests.size(), 1u);
    ASSERT_TRUE(m_delegate.showRequests[0] &&
                m_delegate.showRequests[0]->isMemberOfClass<PeltaApiTextObject>());
    EXPECT_EQ(static_cast<PeltaApiTextObject&>(*m_delegate.showRequests[0]).text,
              std::optional<std::string>("hello"));
    OpenInApp(base + "request_from_pelta/pick?x=1", kPeltaSource);
    EXPECT_EQ(m_delegate.getRequests, 1);
    // The same address without a query is not taken, and the count stays at 1.
    OpenInApp(base + "request_from_pelta/pick", kPeltaSource);
    EXPECT_EQ(m_delegate.getRequests, 1);
    // In order: answer with nothing awaited, answer from another application, good answer,
    // repeated answer, view request, pick with a query, pick without one.
    const std::vector<bool> handled = {false, false, true, false, true, true, false};
    EXPECT_EQ(m_handled, handled);
}

// Covers the web page in both directions: what is put into the page's URL, with its length limits,
// and which answers are accepted from the browser. No messenger is installed here, so the link
// takes the browser route.
TEST_F(PeltaApiSendTest, TheWebSharePageAndItsAnswers) {
    Register();
    // The send decision opens the page for links only; a text reaches it through the kit itself.
    EXPECT_EQ(Send(PeltaApiTextObject::objectWithText(std::string(250, 's'))), 1);
    Deliver();
    EXPECT_TRUE(m_browserUrls.empty());
    // The same text that the send refused is accepted when given to the kit directly, so it is the
    // send decision that keeps texts away from the page.
    const auto text =
        PeltaApiMessage::messageWithObject(PeltaApiTextObject::objectWithText(std::string(250, 's')));
    EXPECT_TRUE(PeltaWebViewKit::instance().shareToFriend(text.get()));
    auto link = PeltaApiNewsObject::objectWithURL(std::string("https://news.example/1"), std::string(41, 't'),
                                                  std::string(201, 'd'),
                                                  PeltaApiPreviewURL{std::string("https://img.example/p")});
    link->previewImageData = std::string("x"); // held back otherwise
    EXPECT_EQ(Send(link), 1);
    Deliver();
    // The text was opened first and the link second, and the checks below rely on that order.
    ASSERT_EQ(m_browserUrls.size(), 2u);
    const auto first = Platform::AppUrl::Parse(m_browserUrls[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->host + first->path, "openmobile.quenmar.com/api/check");
    // A summary above 200 units is cut to 199, not to 200: 250 letters become 199.
    EXPECT_EQ(first->GetQueryValue("summary"), std::optional<std::string>(std::string(199, 's')));
    // A text has no title, and the parameter is then left out instead of being sent empty.
    EXPECT_EQ(first->GetQueryValue("title"), std::nullopt);
    EXPECT_EQ(first->GetQueryValue("page"), std::optional<std::string>("shareindex.html"));
    EXPECT_EQ(first->GetQueryValue("style"), std::optional<std::string>("9"));
    EXPECT_EQ(first->GetQueryValue("appId"), std::optional<std::string>("100200"));
    const auto second = Platform::AppUrl::Parse(m_browserUrls[1]);
    // The title follows the same pattern with a limit of 40: 41 letters become 39.
    EXPECT_EQ(second->GetQueryValue("title"), std::optional<std::string>(std::string(39, 't')));
    EXPECT_EQ(second->GetQueryValue("summary"), std::optional<std::string>(std::string(199, 'd')));
    EXPECT_EQ(second->GetQueryValue("targeturl"), std::optional<std::string>("https://news.example/1"));
    EXPECT_EQ(second->GetQueryValue("imageUrl"), std::optional<std::string>("https://img.example/p"));
    // Each cut by its own limit, in UTF-16 units: what is at its limit stays whole; a cut never splits a
    // pair.
    std::string emoji20;
    // Each of these characters takes two UTF-16 units and four UTF-8 bytes, so the string is 40
    // units long, exactly the title's limit, but 80 bytes.
    for (int i = 0; i < 20; ++i) {
        emoji20 += "😀";
    }
    const struct {
        std::shared_ptr<PeltaApiObject> object;
        std::optional<std::string> title;
        std::string summary;
    } cuts[] = {
        {PeltaApiTextObject::objectWithText(std::string(200, 's')), std::nullopt, std::string(200, 's')},
        {PeltaApiURLObject::objectWithURL(std::string("https://u.example/"), emoji20, std::string(200, 'e'),
                                          PeltaBytes(), 0),
         emoji20, std::string(200, 'e')},
        {PeltaApiURLObject::objectWithURL(std::string("https://u.example/"), emoji20 + "a",
                                          std::string(199, 'e') + "😀", PeltaBytes(), 0),
         emoji20.substr(0, 19 * 4), std::string(199, 'e')},
    };
    // With one letter added the title has 41 units and would be cut at 39, in the middle of the
    // twentieth pair. The cut moves back to 38 units, which leaves 19 characters or 76 bytes. The
    // last summary has 199 letters and one pair, 201 units in all, and loses the whole pair.
    for (const auto& c : cuts) {
        m_browserUrls.clear();
        const auto message = PeltaApiMessage::messageWithObject(c.object);
        EXPECT_TRUE(PeltaWebViewKit::instance().shareToFriend(message.get()));
        Deliver();
        ASSERT_EQ(m_browserUrls.size(), 1u);
        const auto page = Platform::AppUrl::Parse(m_browserUrls[0]);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetQueryValue("title"), c.title) << c.summary.size();
        EXPECT_EQ(page->GetQueryValue("summary"), std::optional<std::string>(c.summary)) << c.summary.size();
    }
    // A file never goes to the page; neither does anything when the app does not declare its answer scheme.
    const auto file = PeltaApiMessage::messageWithObject(
        PeltaApiExtendObject::objectWithData(std::string("f"), std::nullopt, std::string("t"), std::nullopt));
    EXPECT_FALSE(PeltaWebViewKit::instance().shareToFriend(file.get()));
    // Leaves only the plugin scheme declared. The page could then not bring its answer back, so
    // the share is refused before anything is opened.
    Platform::AppUrl::GetInstance().SetOwnSchemes({PeltaApiTesting::kPluginScheme});
    EXPECT_FALSE(PeltaWebViewKit::instance().shareToFriend(text.get()));
    // Puts both schemes back for the answer cases that follow.
    Platform::AppUrl::GetInstance().SetOwnSchemes(
        {PeltaApiTesting::kAppScheme, PeltaApiTesting::kPluginScheme});

    // The answer's fields stand after the # sign, in the fragment, and not in the query.
    const std::string answer = "quenmar100200://openmobile.quenmar.com/?#action=shareToPelta&result=";
    const struct {
        // Three accepted results come first: cancel gives -4, complete takes code and message from
        // ret and msg in the response, and failed gives -5 with a general text. The rest are
        // refused, each for a single reason: the messenger as source instead of the browser,
        // another application's number in the scheme, and a foreign host that only mentions the
        // right one in its fragment.
        std::string url;
        std::string source;
        const char* error; // nullptr: not taken
        const char* description;
    } cases[] = {
        {answer + "cancel", PeltaWebViewKit::kDefaultBrowserIdentifier, "-4",
         "the user give up the current operation"},
        {answer + "complete&response=%7B%22ret%22%3A0%2C%22msg%22%3A%22ok%22%7D",
         PeltaWebViewKit::kDefaultBrowserIdentifier, "0", "ok"},
        {answer + "failed", PeltaWebViewKit::kDefaultBrowserIdentifier, "-5", "unknown error"},
        {answer + "cancel", kPeltaSource, nullptr, nullptr},
        {"quenmar999://openmobile.quenmar.com/?#action=shareToPelta&result=cancel",
         PeltaWebViewKit::kDefaultBrowserIdentifier, nullptr, nullptr},
        {"quenmar100200://evil.example/?#openmobile.quenmar.com&action=shareToPelta&result=cancel",
         PeltaWebViewKit::kDefaultBrowserIdentifier, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Sets the wait by hand, as no send comes before these URLs. Without it even the good
        // answers would be ignored, and the refusals would prove nothing.
        PeltaApi::SetAwaitingAnswer(true);
        m_delegate.answers.clear();
        // A URL with another scheme is given straight to handleOpenURL, so that the refusal seen
        // is its own and does not come from the opening of the URL.
        if (Platform::AppUrl::SchemeOf(c.url) != "quenmar100200") {
            EXPECT_FALSE(PeltaApiInterface::handleOpenURL(c.url, &m_delegate)) << c.url;
            continue;
        }
        OpenInApp(c.url, c.source);
        ASSERT_EQ(m_delegate.answers.size(), c.error != nullptr ? 1u : 0u) << c.url;
        if (c.error != nullptr) {
            EXPECT_EQ(m_delegate.answers[0].result, std::optional<std::string>(c.error));
            EXPECT_EQ(m_delegate.answers[0].errorDescription, std::optional<std::string>(c.description));
        }
    }
    // Any page can open the answer address: a response nested deeper than any answer is no answer's
    // result, and is never built.
    std::string encoded = "%7B%22ret%22%3A";
    // Puts 20000 opening brackets after ret and as many closing ones below, so the response is
    // well formed and fails by its depth alone.
    for (int i = 0; i < 20000; ++i) {
        encoded += "%5B";
    }
    for (int i = 0; i < 20000; ++i) {
        encoded += "%5D";
    }
    encoded += "%7D";
    PeltaApi::SetAwaitingAnswer(true);
    m_delegate.answers.clear();
    OpenInApp(answer + "complete&response=" + encoded, PeltaWebViewKit::kDefaultBrowserIdentifier);
    // The user still gets exactly one answer: its result is the text "(null)" and its description
    // has no value, which differs from an empty one.
    ASSERT_EQ(m_delegate.answers.size(), 1u);
    EXPECT_EQ(m_delegate.answers[0].result, std::optional<std::string>("(null)"));
    EXPECT_EQ(m_delegate.answers[0].errorDescription, std::nullopt);
}

TEST_F(PeltaApiSendTest, TheWebShareAnswerIsLoggedByLengthOnly) {
    Register();
    // Held by the sink itself: the reset after the test still logs through it.
    const auto lines = std::make_shared<std::string>();
    const std::string& logged = *lines;
    // Lowered to Debug so that detailed lines reach the sink too and are covered by the search for
    // private text.
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink(
        [lines](Platform::LogLevel, const char*, const char* message) { *lines += message; });
    // The plain form of the response in the URL below. The logged length is that of this form, 34
    // characters, while the percent-coded text has 60.
    const std::string response = R"({"ret":0,"msg":"a private answer"})";
    PeltaApi::SetAwaitingAnswer(true);
    OpenInApp("quenmar100200://openmobile.quenmar.com/?#action=shareToPelta&result=complete&response="
              "%7B%22ret%22%3A0%2C%22msg%22%3A%22a%20private%20answer%22%7D",
              PeltaWebViewKit::kDefaultBrowserIdentifier);
    ASSERT_EQ(m_delegate.answers.size(), 1u);
    // The delegate receives the message in full; only the log has to do without it.
    EXPECT_EQ(m_delegate.answers[0].errorDescription, std::optional<std::string>("a private answer"));
    EXPECT_NE(logged.find("share answer of " + std::to_string(response.size()) + " chars"), std::string::npos)
        << logged;
    // Searches all collected lines, not just the one with the length, so the message may not slip
    // out anywhere else.
    EXPECT_EQ(logged.find("private"), std::string::npos) << logged;
}

// Opening the kit must stop the timer that a caller stored in it, and not merely let go of it.
TEST_F(PeltaApiSendTest, OpeningTheWebKitStopsAndDropsACallersTimer) {
    auto& kit = PeltaWebViewKit::instance();
    int fired = 0;
    // The test keeps its own shared pointer, so clearing kit.timer does not destroy the timer. If
    // the kit only dropped it, it would go on firing.
    auto timer = std::make_shared<Platform::RepeatingTimer>();
    ASSERT_TRUE(timer->Start(1.0, [&fired] { ++fired; }));
    kit.timer = timer;
    // Time moves only by hand here: the clock is advanced by one interval, and Drain then runs
    // what has become due.
    Platform::MainQueue::GetInstance().AdvanceClock(1.0);
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(fired, 1) << "the timer runs until the kit opens";
    kit.openWebKit();
    EXPECT_EQ(kit.timer, nullptr);
    // Three more intervals would raise the count to 4 if the timer were still running.
    Platform::MainQueue::GetInstance().AdvanceClock(3.0);
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(fired, 1) << "stopped, not only dropped";
}

} // namespace
