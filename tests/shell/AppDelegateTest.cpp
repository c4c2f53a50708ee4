/*
 * Drives the shell's app delegate, view controller and alert helper, and reads most results from
 * shared state they leave behind: the visible alerts, the installed log sink, the observer on the
 * platform facade and the user defaults. The fixture builds a new delegate for each test, and
 * tests that need a controller load one through the base fixture or construct it locally. Work
 * posted to the main queue shows up after Drain(), so the place of a Drain() call between an
 * action and its check matters.
 */
#include "tests/shell/ShellFixture.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/log/Log.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIWindow.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/ZKApnsInterface.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "shell/AlertView.h"
#include "shell/MyObserver.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace ShellTests {
namespace {

// The delegate, controller, view and temporary directory members are inherited from ShellTest.
// TEST_F constructs a new fixture object per test, so no delegate is carried from one test to the
// next.
class AppDelegateTest : public ShellTest {
protected:
    // The base set-up runs first and the toolkit comes before the delegate. If the assertion
    // fails, SetUp returns with no delegate made, and GoogleTest then skips the test body, which
    // would otherwise dereference it.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(Platform::InitializeUIToolkit()) << "the alerts need a display";
        m_delegate = std::make_unique<Shell::AppDelegate>();
    }
    // Title and message of the alerts up, oldest first.
    static std::vector<std::string> VisibleAlerts() {
        // Title and message are joined by a slash that stays when either is empty: "only id/" has
        // no message and "/only" has no title.
        std::vector<std::string> texts;
        for (Platform::Alert* alert : Platform::Alert::GetVisibleAlerts()) {
            texts.push_back(alert->GetTitle() + "/" + alert->GetMessage());
        }
        return texts;
    }
};

TEST_F(AppDelegateTest, APayloadWithCustomShowsItsMessageWithHide) {
    m_delegate->DidReceiveRemoteNotification({{"aps", {{"alert", "hello"}}}});
    EXPECT_TRUE(VisibleAlerts().empty());
    m_delegate->DidReceiveRemoteNotification(
        {{"aps", {{"alert", "hello"}}}, {"custom", {{"msgId", "m7"}, {"content", "the content"}}}});
    m_delegate->DidReceiveRemoteNotification({{"custom", {{"msgId", "only id"}}}});
    ASSERT_EQ(VisibleAlerts(), (std::vector<std::string>{"m7/the content", "only id/"}));
    // The first payload counts too, although it has no "custom" part and raised no alert. The
    // exact 3 relies on the count standing at zero when the test begins.
    EXPECT_EQ(ZKApnsInterface::GetReceivedMessageCount(), 3);
    Platform::Alert* alert = Platform::Alert::GetVisibleAlerts()[0];
    EXPECT_EQ(alert->GetButtonCount(), 1);
    alert->PressButton(0);
    EXPECT_EQ(VisibleAlerts(), std::vector<std::string>{"only id/"});
}

TEST_F(AppDelegateTest, AnOpenedUrlInstallsAnObserverOnlyWhenNoneIsThere) {
    // The false result says nothing about the observer: the same call has installed one, as the
    // block below finds.
    EXPECT_FALSE(m_delegate->OpenURL("pelta://auth?x=1", "com.pelta", ""));
    {
        // The cast gives null both when no observer is set and when it is of another type, so the
        // assertion covers both cases.
        Shell::MyObserver* observer =
            dynamic_cast<Shell::MyObserver*>(ZKPlatform::GetInstance()->GetObserver());
        ASSERT_NE(observer, nullptr);
        // No controller yet: the observer has none.
        EXPECT_EQ(observer->GetViewController(), nullptr);
        EXPECT_FALSE(m_delegate->OpenURL("pelta://auth?x=2", "com.pelta", ""));
        // Comparing addresses shows that the second URL kept the first observer instead of putting
        // an equal one in its place.
        EXPECT_EQ(ZKPlatform::GetInstance()->GetObserver(), observer);
    }
    EXPECT_FALSE(m_delegate->HandleOpenURL("moorlo://x"));
}

TEST_F(AppDelegateTest, AUrlAnotherApplicationOpensReachesTheLaunchedDelegate) {
    std::string logged;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink([&](Platform::LogLevel, const char*, const char* message) { logged += message; });
    Platform::AppUrl& urls = Platform::AppUrl::GetInstance();
    urls.SetOwnSchemes({"kvown"});
    // Launching comes before Open(), because the launched delegate is the one expected to receive
    // the URL.
    ASSERT_TRUE(m_delegate->DidFinishLaunchingWithOptions(nlohmann::json::object()));
    ASSERT_TRUE(urls.Open("kvown://auth?openid=o9", "com.pelta"));
    Drain();
    EXPECT_NE(logged.find("application openURL:(kvown://auth?openid=o9) sourceApplication:(com.pelta)"),
              std::string::npos)
        << logged;
    // As in the direct OpenURL test, an observer of this type is the trace that the URL was
    // handled and not merely logged.
    EXPECT_NE(dynamic_cast<Shell::MyObserver*>(ZKPlatform::GetInstance()->GetObserver()), nullptr);
}

TEST_F(AppDelegateTest, OpenedUrlsAreLoggedWithoutTheirTokens) {
    std::string logged;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink([&](Platform::LogLevel, const char*, const char* message) { logged += message; });
    // T0KEN5 has six characters, hence "<6 chars>" below: the parameter keeps its name and its
    // value gives way to a length. The two codes differ in their last digit, so a failure tells
    // which of the two calls logged one.
    m_delegate->OpenURL("pelta://auth?openid=o1&access_token=T0KEN5&code=C0DE5", "com.pelta", "");
    m_delegate->HandleOpenURL("moorlo://oauth?code=C0DE6&state=s");
    EXPECT_NE(logged.find("access_token=<6 chars>"), std::string::npos);
    EXPECT_NE(logged.find("openid=o1"), std::string::npos);
    for (const char* secret : {"T0KEN5", "C0DE5", "C0DE6"}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
}

TEST_F(AppDelegateTest, PushPayloadsAreLoggedByLengthOnly) {
    // Held by the sink itself: the reset after the test still logs through it.
    const auto lines = std::make_shared<std::string>();
    const std::string& logged = *lines;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink(
        [lines](Platform::LogLevel, const char*, const char* message) { *lines += message; });
    // Each inner pair starts with a string, so nlohmann::json builds an object with the keys "aps"
    // and "extra" and not an array.
    const nlohmann::json payload = {{"aps", {{"alert", "a private word"}}}, {"extra", "msg-31337"}};
    m_delegate->DidReceiveRemoteNotification(payload);
    // The logged length is that of the serialised text. payload.size() would be 2 here, the number
    // of top-level keys.
    EXPECT_NE(logged.find("userinfo:<" + std::to_string(payload.dump().size()) + " chars>"),
              std::string::npos);
    EXPECT_NE(logged.find("alert of 14 chars"), std::string::npos);
    // One string sits inside "aps" and the other beside it, so both the alert text and the custom
    // fields are covered.
    for (const char* secret : {"a private word", "msg-31337"}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
}

TEST_F(AppDelegateTest, QueryStringsBecomeDictionaries) {
    using Dictionary = std::map<std::string, std::string>;
    // In the first row "c" has no equals sign and is dropped, while "d=2=3" keeps just the part
    // between the two signs, "2". A repeated key takes its last value. An empty key or an empty
    // value is kept, and three escapes in a row decode to the bytes of one UTF-8 character.
    const struct {
        const char* text;
        Dictionary expected;
    } cases[] = {
        {"a=1&b=x%20y&c&d=2=3", {{"a", "1"}, {"b", "x y"}, {"d", "2"}}},
        {"", {}},
        {"k=1&k=2", {{"k", "2"}}},
        {"u=%E7%95%8C", {{"u", "界"}}},
        // An ill-formed escape keeps the pair's raw text.
        {"bad=%zz1&cut=ab%4&ok=%41", {{"bad", "%zz1"}, {"cut", "ab%4"}, {"ok", "A"}}},
        {"=v&e=", {{"", "v"}, {"e", ""}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shell::AppDelegate::DeserializedDictionaryWithString(c.text), c.expected) << c.text;
    }
}

TEST_F(AppDelegateTest, OnlyAnExistingDestinationLetsTheCopyGoOn) {
    // 517 lies right next to 516, so a range check such as code >= 516 would fail here, and so
    // would one that lets zero through.
    const struct {
        int code;
        bool proceed;
    } cases[] = {{516, true}, {0, false}, {4, false}, {513, false}, {517, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Shell::AppDelegate::ShouldProceedAfterError(c.code), c.proceed) << c.code;
    }
}

TEST_F(AppDelegateTest, DictationClosesTheKeyboardThenShowsTheRefusal) {
    // Without a controller the refusal shows all the same.
    Platform::NotificationCenter::GetDefault().Post(Shell::AppDelegate::kInputModeNotification,
                                                    {{"identifier", "dictation"}});
    EXPECT_TRUE(VisibleAlerts().empty()) << "not launched: nothing listens yet";
    m_delegate->DidFinishLaunchingWithOptions(nlohmann::json::object());
    Platform::NotificationCenter::GetDefault().Post(Shell::AppDelegate::kInputModeNotification,
                                                    {{"identifier", "dictation"}});
    ASSERT_EQ(VisibleAlerts(), std::vector<std::string>{"暂不支持该功能/"});
    // Closing this alert lets the second half start with none up, which the check after "en-US"
    // depends on.
    Platform::Alert::GetVisibleAlerts()[0]->PressButton(0);

    LoadController();
    // The view has to hold the keyboard first, or losing it to "dictation" could not be told from
    // never having had it.
    ASSERT_TRUE(m_view->BecomeFirstResponder());
    m_delegate->InputModeDidChange("en-US");
    EXPECT_TRUE(m_view->IsFirstResponder());
    EXPECT_TRUE(VisibleAlerts().empty());
    m_delegate->InputModeDidChange("dictation");
    EXPECT_FALSE(m_view->IsFirstResponder());
    // Resigning is not all that happens: at this point the view also refuses to take the keyboard
    // back.
    EXPECT_FALSE(m_view->CanBecomeFirstResponder());
    ASSERT_EQ(Platform::Alert::GetVisibleAlerts().size(), 1u);
    EXPECT_EQ(Platform::Alert::GetVisibleAlerts()[0]->GetTitle(), "暂不支持该功能");
}

// The window the delegate is given is the one the SDKs put their views in: an SDK alert shown after it
// goes into that window, until another window replaces it.
TEST_F(AppDelegateTest, TheWindowSetOnTheDelegateIsTheOneTheSdkAlertsGoInto) {
    auto window = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 480));
    // A weak pointer watches the window without keeping it alive. It is taken before the move,
    // which leaves the local pointer empty, so from then on the window lives by what SetWindow
    // stored.
    const std::weak_ptr<Platform::UIWindow> watched = window;
    m_delegate->SetWindow(std::move(window));
    ASSERT_FALSE(watched.expired()) << "the delegate's window is kept";
    EXPECT_EQ(m_delegate->GetWindow(), watched.lock());
    auto alert = std::make_shared<KXAlertView>(Platform::CGRect(0, 0, 100, 100));
    alert->show();
    EXPECT_EQ(KXAlertView::getPopedView(), alert.get());
    EXPECT_EQ(watched.lock()->viewWithTag(KXAlertView::kAlertTag), alert.get());
    alert->dismissWithStyle(0, false);

    m_delegate->SetWindow(std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 480, 320)));
    // Expiry proves that no owner is left anywhere, the alert shown in the old window included.
    EXPECT_TRUE(watched.expired()) << "a replaced window is let go";
    EXPECT_NE(m_delegate->GetWindow(), nullptr);
    EXPECT_EQ(KXAlertView::getPopedView(), nullptr);
}

TEST_F(AppDelegateTest, TokensLiveInTheUserDefaultsAndAreNeverLogged) {
    std::vector<std::string> lines;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink(
        [&](Platform::LogLevel, const char*, const char* message) { lines.push_back(message); });
    // Both values contain "secret", so one search per log line catches either token.
    m_delegate->SetAccessToken("secret-access");
    m_delegate->SetRefreshToken("secret-refresh");
    Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("documents/defaults.txt"));
    EXPECT_EQ(m_delegate->AccessToken(), "secret-access");
    EXPECT_EQ(m_delegate->RefreshToken(), "secret-refresh");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
    // The sink refers to the local vector, so it is removed before that vector is destroyed.
    Platform::SetLogSink(nullptr);
}

TEST_F(AppDelegateTest, PrintedAlertsShowOnTheMainQueueWithTheLocalisedOk) {
    LoadController();
    // Runs whatever loading has queued, so the alert counted next comes from the print call.
    Drain();
    // Without a translation the button is titled with the key itself.
    m_controller->PrintLogAndShowAlertWithMessage("plain");
    Drain();
    ASSERT_EQ(Platform::Alert::GetVisibleAlerts().size(), 1u);
    EXPECT_EQ(Platform::Alert::GetVisibleAlerts()[0]->GetCancelButtonTitle(), "ok");
    Platform::Alert::GetVisibleAlerts()[0]->PressButton(0);
    Drain();

    // The translation is in place before the two prints, so the alerts they raise can pick it up.
    Platform::AppInfo::GetInstance().SetValue("localized.ok", "好的");
    m_controller->PrintLogAndShowAlertWithTitle("T", "M");
    m_controller->PrintLogAndShowAlertWithMessage("only");
    EXPECT_TRUE(VisibleAlerts().empty()) << "shown on a later turn of the main queue";
    Drain();
    ASSERT_EQ(VisibleAlerts(), (std::vector<std::string>{"T/M", "/only"}));
    Platform::Alert* alert = Platform::Alert::GetVisibleAlerts()[0];
    EXPECT_EQ(alert->GetCancelButtonIndex(), 0);
    EXPECT_EQ(alert->GetButtonCount(), 1);
    EXPECT_EQ(alert->GetCancelButtonTitle(), "好的");
    alert->PressButton(0);
    EXPECT_EQ(VisibleAlerts(), std::vector<std::string>{"/only"}) << "the button only closes it";
}

TEST_F(AppDelegateTest, TheControllerHidesTheStatusBarAndPrefersItHidden) {
    Shell::ViewController controller;
    EXPECT_TRUE(controller.PrefersStatusBarHidden());
    // A reference to the shared instance, so the later reads see the change. Until HideStatusBar()
    // runs the bar is still up: the controller's preference alone does not hide it.
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    EXPECT_FALSE(screen.IsStatusBarHidden());
    EXPECT_GT(screen.GetStatusBarHeight(), 0.0);
    controller.HideStatusBar();
    EXPECT_TRUE(screen.IsStatusBarHidden());
    // A hidden bar's frame is empty: the pages that inset themselves by it inset nothing.
    EXPECT_EQ(screen.GetStatusBarWidth(), 0.0);
    EXPECT_EQ(screen.GetStatusBarHeight(), 0.0);
}

TEST_F(AppDelegateTest, RefreshingTheTokenMakesTheFacadeWithTheStoredPlatform) {
    // The facade reads the stored current platform when it is made: made by the refresh, it keeps the value
    // stored before it, not the one written after.
    ZKUserDefaults::SetInteger("currentPlatformType", 5);
    Shell::ViewController controller;
    controller.RefreshZelkitToken();
    ZKUserDefaults::SetInteger("currentPlatformType", 2);
    // Had the refresh not made the facade, this GetInstance() call would be the one to make it and
    // would read 2.
    EXPECT_EQ(ZKPlatform::GetInstance()->GetCurrentPlatform(), 5);
    controller.RefreshZelkitToken();
    EXPECT_EQ(ZKPlatform::GetInstance()->GetCurrentPlatform(), 5) << "made once";
}

TEST_F(AppDelegateTest, AnAlertCompletesOnceWithThePressedOrTheCancelIndex) {
    // The cancel button has index 0 and the others follow in the order given, so "A" is 1 and "B"
    // is 2. Closing without a press also reports 0, so the callback cannot tell it from cancel.
    const struct {
        const char* name;
        int press; // -1: closed another way
        int expected;
    } cases[] = {{"cancel", 0, 0}, {"first other", 1, 1}, {"second other", 2, 2}, {"closed", -1, 0}};
    for (const auto& c : cases) {
        // Collecting the answers in a vector checks their number as well: a second call would give
        // two entries and a missing one none, and both differ from the single expected entry.
        std::vector<int> answers;
        Shell::ShowWithCompletion("t", "m", "Cancel", {"A", "B"},
                                  [&answers](int index) { answers.push_back(index); });
        ASSERT_EQ(Platform::Alert::GetVisibleAlerts().size(), 1u) << c.name;
        Platform::Alert* alert = Platform::Alert::GetVisibleAlerts()[0];
        if (c.press >= 0) {
            alert->PressButton(c.press);
        } else {
            alert->Dismiss();
        }
        // The answered alert is freed on the next turn of the main queue.
        Drain();
        // The braces matter: they make a vector holding the one value, where parentheses would
        // make that many zeros.
        EXPECT_EQ(answers, std::vector<int>{c.expected}) << c.name;
        EXPECT_TRUE(Platform::Alert::GetVisibleAlerts().empty()) << c.name;
    }
}

} // namespace
} // namespace ShellTests
