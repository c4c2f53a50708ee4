// The game's bridge functions as the shell answers them: dialogs, device queries, web views, addresses,
// shares and the notices kept for the game, with real GTK dialogs and the platform SDK's own store.
#include "tests/shell/ShellFixture.h"

#include "Game/manager/NativeBridge.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/UrlOpener.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/Alert.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/WebViewRegistry.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/MyObserver.h"
#include "shell/ShellLoginState.h"
#include "shell/ViewController.h"
#include "devworld/LoopbackHttpServer.h"
#include "tests/support/MainQueuePump.h"

#include <cstdlib>

namespace ShellTests {
namespace {

// Tests call the Native functions directly and read the outcome from the visible alerts, the
// messages the game received and the addresses opened. The controller is not loaded by SetUp, so a
// test that needs it calls Start first.
class BridgeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Platform::UrlOpener::SetRecorder([this](const std::string& url) { m_opened.push_back(url); });
    }
    void TearDown() override {
        // Some tests never load a controller. Where there is one, its notice threads stop before
        // the alerts are closed, so none of them can bring up another alert during the teardown.
        if (m_controller) {
            m_controller->StopNoticeThreads();
        }
        Shell::CloseAllAlerts();
        ShellTest::TearDown();
    }
    void Start() {
        LoadController();
        Drain();
        // Loading the controller sends messages of its own. They are dropped here so that a test
        // counts only what its own calls cause.
        m_game.messages.clear();
        m_game.manyValues.clear();
    }
    // Drains the queue, then takes the keys and empties the message list, so two calls in a row
    // give separate batches. The manyValues list is left alone and can still be read afterwards.
    std::vector<std::string> Keys() {
        Drain();
        std::vector<std::string> keys = MessageKeys();
        m_game.messages.clear();
        return keys;
    }
    static std::vector<Platform::Alert*> Alerts() { return Platform::Alert::GetVisibleAlerts(); }

    std::vector<std::string> m_opened;
};

TEST_F(BridgeTest, MessageBoxesByTitleButtonsAndIds) {
    Start();
    // The release environment drops the game's debug boxes by their exact title.
    NativeShowMessageBox("Warning", "m", "OK", "id", "", "", false);
    EXPECT_TRUE(Alerts().empty());
    // Neither title equals "Warning" exactly, one by its case and one by its extra letter, so both
    // boxes appear. The empty second title leaves them with a single button.
    for (const char* title : {"warning", "Warnings"}) {
        NativeShowMessageBox(title, "m", "OK", "id", "", "", false);
        ASSERT_EQ(Alerts().size(), 1u) << title;
        EXPECT_EQ(Alerts()[0]->GetButtonCount(), 1);
        Alerts()[0]->PressButton(0);
        Drain();
    }
    // Two entries for three calls: the dropped box posts nothing, and each shown box posts its id
    // once when pressed.
    EXPECT_EQ(m_game.messages,
              (std::vector<NotingGame::Message>{{"MessageBoxButtonPressed", "ButtonID", "id", true},
                                                {"MessageBoxButtonPressed", "ButtonID", "id", true}}));
    m_game.messages.clear();
    // The other button posts its id; an empty id posts nothing.
    NativeShowMessageBox("Retry", "m", "No", "", "Yes", "RetryLoginOK", false);
    ASSERT_EQ(Alerts().size(), 1u);
    ASSERT_EQ(Alerts()[0]->GetButtonCount(), 2);
    // Pressing a button also takes the box away, which is why the next call finds exactly one
    // alert again.
    Alerts()[0]->PressButton(1);
    NativeShowMessageBox("Retry", "m", "No", "", "Yes", "RetryLoginOK", false);
    ASSERT_EQ(Alerts().size(), 1u);
    Alerts()[0]->PressButton(0);
    Drain();
    // Two boxes were answered but one message arrived: button 1 posted its id, and button 0 had an
    // empty one.
    ASSERT_EQ(m_game.messages.size(), 1u);
    EXPECT_EQ(m_game.messages[0].value, "RetryLoginOK");
}

// Each row's button ends the process through the exit hook with status 0 (the hook's default, std::exit);
// the end runs in a re-executed child of the test program.
TEST_F(BridgeTest, TheExitButtonsEndTheProgramWithStatusZero) {
    // In this style the child starts the test program afresh and runs this test from its
    // beginning, so Start is repeated there before the exit statement is reached.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Row {
        const char* name;
        // A plain function pointer is enough because the lambdas in the rows capture nothing.
        void (*show)();
        int button;
    };
    const Row rows[] = {
        {"a box with the exit flag", [] { NativeShowMessageBox("Bye", "m", "OK", "id", "", "", true); }, 0},
        {"the forced update's cancel", [] { NativeShowUpdateDialog("Update", "must", true); }, 1},
        {"the emergency notice", [] { NativeShowEmergencyNotice("down for repairs"); }, 0},
    };
    Start();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The button must end the child with status 0. If no single alert is showing, or the press
        // returns, the child goes on to leave with status 3 and the row fails.
        EXPECT_EXIT(
            {
                row.show();
                if (Alerts().size() == 1) {
                    Alerts()[0]->PressButton(row.button);
                }
                std::_Exit(3);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(BridgeTest, WithoutAViewControllerTheDialogsShowNothing) {
    // Start is not called, so there is no controller to show anything over. The calls must return
    // quietly, and the web view must not be registered either.
    NativeShowMessageBox("Box", "m", "OK", "id", "", "", false);
    NativeShowEmergencyNotice("down");
    NativeShowUpdateDialog("t", "m", true);
    NativeOpenWebView("w", 0, 0, 10, 10, "https://a.example/");
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(Platform::WebViewRegistry::GetInstance().GetNamedCount(), 0u);
}

TEST_F(BridgeTest, TheRecommendedUpdateReturnsAfterTheStoreUntilDeclined) {
    Platform::AppInfo::GetInstance().SetValue("AppStorePage", "https://store.example/kelvarin");
    Start();
    NativeShowUpdateDialog("Update", "new version", false);
    ASSERT_EQ(Alerts().size(), 1u);
    // The accepting answer sits in the cancel button's place: index 0 opens the store and index 1
    // declines.
    EXPECT_EQ(Alerts()[0]->GetCancelButtonTitle(), "是");
    Alerts()[0]->PressButton(0);
    EXPECT_EQ(m_opened, (std::vector<std::string>{"https://store.example/kelvarin"}));
    ASSERT_EQ(Alerts().size(), 1u) << "the dialog comes back after the store";
    Alerts()[0]->PressButton(1);
    Drain();
    EXPECT_TRUE(Alerts().empty());
    // Only declining posts a message. The earlier trip to the store left none, though the dialog
    // was answered twice.
    ASSERT_EQ(m_game.messages.size(), 1u);
    EXPECT_EQ(m_game.messages[0].value, "UpdateAppRecommendCancel");
}

// Bytes are divided by 1000 and the rest is dropped, so 999 gives 0. The cap takes over slightly
// below a full thousand million: 999999900 still gives 999999, but 999999999 gives 1000000 where
// plain division would give 999999. The last row does not fit in 32 bits, so the byte count has to
// stay 64 bits wide.
TEST(FreeSpaceTest, BytesBecomeThousandsCappedAtOneMillion) {
    const struct {
        uint64_t bytes;
        uint32_t units;
    } cases[] = {{999, 0},
                 {123456789, 123456},
                 {999999900, 999999},
                 {999999999, 1000000},
                 {1000000000, 1000000},
                 {5000000000ull, 1000000}};
    for (const auto& c : cases) {
        EXPECT_EQ(Shell::FreeSpaceUnits(c.bytes), c.units) << c.bytes;
    }
}

TEST_F(BridgeTest, TheVersionNumberIsComputedOnceFromTheBuildVersion) {
    Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kBuildVersionKey, "2.0.10");
    // The result matches the digits read without their dots: "2.0.10" becomes 2010, as "1.4.2"
    // becomes 142 in the next test.
    EXPECT_EQ(NativeGetAppVersionNumber(), 2010);
    Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kBuildVersionKey, "3");
    // The build version is now "3", yet the first answer is kept.
    EXPECT_EQ(NativeGetAppVersionNumber(), 2010);
    EXPECT_EQ(NativeGetServerEnvironment(), 3);
}

// The controller's start and the game's query keep one version: the later computation is the one read.
TEST_F(BridgeTest, TheControllerAndTheGameShareOneVersionNumber) {
    Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kBuildVersionKey, "1.4.2");
    Start();
    EXPECT_EQ(Shell::GetAppVersion(), 142);
    Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kBuildVersionKey, "2.0.10");
    // The controller's start does not count as the game's first query, so the number is computed
    // again here and replaces the shared 142.
    EXPECT_EQ(NativeGetAppVersionNumber(), 2010);
    EXPECT_EQ(Shell::GetAppVersion(), 2010);
}

TEST_F(BridgeTest, WebViewsMapPixelsToPointsAndShowOnlyWebPages) {
    Start();
    Platform::WebViewRegistry& views = Platform::WebViewRegistry::GetInstance();
    // The scale has to be set before the view is opened, since the frame is converted then: 300,
    // 600, 900, 450 pixels at 3 pixels a point become 100, 200, 300, 150.
    views.SetScreenScale(3.0f);
    NativeOpenWebView("news", 300, 600, 900, 450, "https://news.example/");
    const Platform::WebView* view = views.Find("news");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetFrame(), Platform::CGRect(100, 200, 300, 150));
    EXPECT_EQ(view->url, "https://news.example/");
    NativeOpenWebView("local", 0, 0, 3, 3, "file:///etc/passwd");
    ASSERT_NE(views.Find("local"), nullptr);
    EXPECT_EQ(views.Find("local")->url, "") << "an empty view, still registered";
    NativeCloseWebView("never-opened");
    // Closing an unknown name changes nothing, and the refused "local" view still counts beside
    // "news".
    EXPECT_EQ(views.GetNamedCount(), 2u);
    NativeCloseWebView("news");
    EXPECT_EQ(views.Find("news"), nullptr);
}

TEST_F(BridgeTest, AWebViewIsARealPageOverTheGameUntilItIsClosed) {
    Start();
    TestSupport::LoopbackHttpServer server;
    server.SetHandler("/notice.html", [](const TestSupport::LoopbackHttpServer::Request&) {
        TestSupport::LoopbackHttpServer::Reply reply;
        reply.body = "<html><head><title>Event notice</title></head><body>hi</body></html>";
        reply.headers = {{"Content-Type", "text/html"}};
        return reply;
    });
    Platform::WebViewRegistry& views = Platform::WebViewRegistry::GetInstance();
    NativeOpenWebView("notice", 10, 20, 320, 240, (server.GetBaseUrl() + "/notice.html").c_str());
    const Platform::WebView* view = views.Find("notice");
    ASSERT_NE(view, nullptr);
    // A weak pointer watches the page without keeping it alive, so the end of the test can tell
    // whether closing the view released it.
    std::weak_ptr<void> held = view->native;
    // The view holds its page as an untyped pointer. This cast does not check the type; the
    // assertion after it only rules out null.
    auto page = std::static_pointer_cast<Platform::UIWebView>(view->native);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetWidth(), 320.0f);
    // It shows where the screen shows its place, from the desktop loop's next turn.
    EXPECT_FALSE(page->IsVisible());
    // Does by hand what the desktop loop does in its turn. Opening the view alone leaves the page
    // hidden.
    Platform::UIScreenWindow::SyncShown();
    EXPECT_TRUE(page->IsVisible());
    // The title is known only once the page has been fetched and read, so this waits for the real
    // load. The server must then have seen a single request.
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return page->GetTitle() == "Event notice"; }));
    EXPECT_EQ(server.CountRequests("/notice.html"), 1);

    // The test's own shared pointer must go first, or the page would outlive the closing and the
    // check below would fail.
    page.reset();
    NativeCloseWebView("notice");
    EXPECT_TRUE(held.expired()) << "the page goes away with its view";
}

TEST_F(BridgeTest, AddressesOpenOnlyAsWebPagesOrKnownAppSchemes) {
    Start();
    // Refused are a local file, a script, an address with one slash after its colon, text without
    // a scheme and an app scheme that is not known. Only the two full web addresses reach the
    // recorder, in the order they were opened.
    for (const char* url : {"https://a.example/x", "http://b.example/", "file:///etc/passwd",
                            "javascript:alert(1)", "https:/missing", "no scheme", "unknownapp://open"}) {
        NativeOpenUrl(url);
    }
    EXPECT_EQ(m_opened, (std::vector<std::string>{"https://a.example/x", "http://b.example/"}));
}

TEST_F(BridgeTest, AnInviteMessageSendsNothingAndTellsTheGameNothing) {
    Start();
    NativeSendInviteMessage("friend-9", "hello");
    // Draining first matters: a message still waiting in the queue would otherwise go unnoticed by
    // the empty check.
    Drain();
    EXPECT_TRUE(m_game.messages.empty());
}

TEST_F(BridgeTest, VibratingWithoutAHapticDeviceDoesNothing) {
    Start();
    NativeVibrate();
    // The second call checks that the first left nothing behind that would disturb a repeat.
    NativeVibrate();
    Drain();
    EXPECT_TRUE(m_game.messages.empty());
}

// The invite icon never holds the main thread: the fetch returns while the content server still holds its
// answer, and the bytes arrive on a later turn; an icon larger than the cap is no icon.
TEST_F(BridgeTest, TheInviteIconIsFetchedOffTheMainThreadWithinItsCap) {
    Start();
    TestSupport::LoopbackHttpServer server;
    // The icon's address is built from this host, so the fetch goes to the local server.
    Platform::AppInfo::GetInstance().SetValue("ContentHost", server.GetBaseUrl());
    const std::string path = "/kelvs/img/icon.png";
    const std::string icon(5000, 'i');
    server.SetContent(path, icon);
    TestSupport::LoopbackHttpServer::Rule stall;
    stall.stallAfter = 10;
    // The rule keeps the answer from completing until ReleaseStalls is called.
    server.SetRule(path, stall);
    std::vector<std::string> got;
    const auto record = [&got](std::string bytes) { got.push_back(std::move(bytes)); };

    Shell::FetchInviteIcon(record);
    // Waits until the server has the request. Only then does an empty result mean that the answer
    // is held, and not that the fetch has yet to begin.
    ASSERT_TRUE(server.WaitForRequests(path, 1, 10000));
    Drain();
    EXPECT_TRUE(got.empty()) << "the answer is still held";
    server.ReleaseStalls();
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return got.size() == 1; }));
    EXPECT_EQ(got[0], icon);

    // The stall rule would hold the second answer too, so it is removed before the larger icon is
    // served.
    server.ClearRule(path);
    // One byte more than 1 MiB, or 1048577 bytes. The callback still runs for it, with an empty
    // string, so a caller hears back either way.
    server.SetContent(path, std::string((1 << 20) + 1, 'x'));
    Shell::FetchInviteIcon(record);
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[1], "");
}

// Without a messenger login the invite sends nothing and fetches no icon: the one fetch that reaches the
// content server is the one made after it on the same queue.
TEST_F(BridgeTest, AnInviteWithoutAMessengerLoginFetchesNothing) {
    Start();
    TestSupport::LoopbackHttpServer server;
    Platform::AppInfo::GetInstance().SetValue("ContentHost", server.GetBaseUrl());
    const std::string path = "/kelvs/img/icon.png";
    server.SetContent(path, "icon");
    // Must come before the direct fetch. Had the invite asked for the icon, its request would have
    // been made by the time the later fetch is answered, and the count would be 2.
    NativeShareInvite();
    std::vector<std::string> got;
    Shell::FetchInviteIcon([&got](std::string bytes) { got.push_back(std::move(bytes)); });
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return got.size() == 1; }));
    EXPECT_EQ(server.CountRequests(path), 1);
}

TEST(ShareTextTest, TextsAreBuiltAndCutAtCharacterBoundaries) {
    // The first argument picks the text: 1 names the floor, 0 leaves the number out, and 2 has no
    // text and gives an empty string.
    EXPECT_EQ(Shell::TowerRecordText(1, 37), "哈哈,我登上了 37 层千层塔,超越你了喔！");
    EXPECT_EQ(Shell::TowerRecordText(0, 37), "我在凯瓦林的千层塔里超越了你！不服来战!");
    EXPECT_EQ(Shell::TowerRecordText(2, 37), "");
    // "千" is three bytes: a cut inside it drops the whole character.
    EXPECT_EQ(Shell::FitText("ab千", 5), "ab");
    // The limit counts one byte beyond the text. These 5 bytes need a limit of 6, and at 5 the
    // last character is already dropped.
    EXPECT_EQ(Shell::FitText("ab千", 6), "ab千");
    const std::string heart = Shell::HeartText(std::string(300, 'x'));
    // The name alone is longer than the limit. Its letters are one byte each, so the cut falls
    // exactly at 255 bytes and no part of the greeting remains.
    EXPECT_EQ(heart.size(), 255u);
    EXPECT_EQ(Shell::HeartText("Ann"), "Ann 给你赠送了荣誉，赶快登录游戏领取吧");
}

TEST_F(BridgeTest, AScreenshotShareOwesTheCallbackOnlyWhenAShotIsKept) {
    Start();
    Shell::ShellLoginState& state = Shell::ShellLoginState::GetInstance();
    // No shot has been kept yet, so the request ends without a callback being owed.
    NativeShareScreenShot(1, "");
    EXPECT_FALSE(state.IsShareCallbackPending());
    // Sets the shared screenshot state directly, as if a shot had been taken; both the flag and
    // some bytes are filled in.
    Shell::GetScreenShotState().ready = true;
    Shell::GetScreenShotState().data = {1, 2, 3};
    // A guest shares nothing but the callback is still owed.
    NativeShareScreenShot(1, "");
    EXPECT_TRUE(state.IsShareCallbackPending());
}

TEST_F(BridgeTest, AShareResultAlertsForAMissingMessengerAndTellsTheGame) {
    Start();
    // The lambda is called on the spot to build the record. The test stops here if the record
    // cannot be saved.
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord([] {
        LoginRet record;
        record.flag = eFlag_Succ;
        record.platform = ePlatform_Pelta;
        record.open_id = "me";
        record.token = {{1, "acc", 4000000000}, {2, "pay", 4000000000}};
        return record;
    }()));
    ShareRet share;
    share.flag = eFlag_Pelta_NotInstall;
    Shell::GetMyObserver()->OnShareNotify(share);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0]->GetMessage(), "当前没有安装Pelta应用");
    EXPECT_EQ(Keys(), (std::vector<std::string>{"ZelkitOnShareNotifyCallback"}));
    // Still readable after Keys, which empties the messages but not this list.
    ASSERT_EQ(m_game.manyValues.size(), 1u);
    EXPECT_EQ(m_game.manyValues[0].first, "SnsInfoForWyrd");
    ASSERT_EQ(m_game.manyValues[0].second.size(), 2u);
    EXPECT_EQ(m_game.manyValues[0].second[0], "1");
}

// Adds notices to the platform's own store for the controller's notice threads to find. A test
// inserts them before NativeInitPlatform, because the threads look for them from then on.
class NoticeBridgeTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue("NeedNotice", "YES");
        info.SetValue("PeltaAppID", "APP");
        // The clock stands at 1000, inside the 0 to 5000 span given to each notice, so the notices
        // are current whenever the test is run.
        Platform::WallClock::SetTestTime(1000);
    }
    void Notice(const std::string& id, const std::string& scene, const std::string& title) {
        // The stored appid only contains the configured "APP" and is not equal to it, and such
        // notices are still found. A failed insert ends this helper but not the test that called
        // it.
        ASSERT_TRUE(MessageDBHelper::shareInstance()->insert({{"messageId", id},
                                                              {"openId", ""},
                                                              {"appid", "xAPPx"},
                                                              {"noticeType", 0},
                                                              {"beginTime", 0},
                                                              {"endTime", 5000},
                                                              {"updateTime", 1},
                                                              {"scene", scene},
                                                              {"messageTitle", title},
                                                              {"messageContent", "body " + id}}));
    }
    // Runs the main queue until the game has heard `count` notice-validity messages.
    void WaitForValidity(size_t count) {
        // The count is taken from the game's message list, so clearing that list starts it again
        // from zero. More reports than asked for also end the wait.
        EXPECT_TRUE(TestSupport::PumpMainQueueUntil([&] { return ValidityReports() >= count; }))
            << "the notice thread did not report";
    }
    size_t ValidityReports() const {
        size_t seen = 0;
        for (const NotingGame::Message& message : m_game.messages) {
            seen += message.subkey == "AfterLoginNoticeValid" ? 1 : 0;
        }
        return seen;
    }
};

TEST_F(NoticeBridgeTest, TheLoginNoticeShowsTheLastAndTheListsGoToTheGameOnRequest) {
    Notice("1", "1", "first");
    Notice("2", "1", "second");
    for (const char* id : {"3", "4", "5"}) {
        Notice(id, "244", std::string("list ") + id);
    }
    Notice("6", "2", "other list");
    Start();
    NativeInitPlatform();
    WaitForValidity(2);
    // The alert may arrive on a later turn than the reports, so the queue is run until it shows.
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([] { return !Alerts().empty(); }));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0]->GetTitle(), "second");
    // Drawing stops while the login notice is up and goes on once its button is pressed.
    EXPECT_TRUE(Shell::IsRenderPaused());
    Alerts()[0]->PressButton(0);
    EXPECT_FALSE(Shell::IsRenderPaused());
    m_game.messages.clear();

    NativeShowNotice(0, "244", 0.0f);
    // Three notices of five messages each. The notice of scene "2" is not among them, or there
    // would be 20.
    EXPECT_EQ(Keys().size(), 15u);
    NativeShowNotice(0, "244", -1.0f);
    const std::vector<std::string> keys = Keys();
    // A negative last argument adds one closing message after the same 15.
    ASSERT_EQ(keys.size(), 16u);
    EXPECT_EQ(m_game.messages.size(), 0u);
    NativeShowNotice(0, "3", -1.0f);
    EXPECT_EQ(Keys().size(), 1u) << "an unknown scene gives only the end";
}

TEST_F(NoticeBridgeTest, AnEmergencyLoginNoticeEndsTheProgramFromItsButton) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The leading "!!" makes this an emergency notice: the alert carries a fixed title in place of
    // the notice's own.
    Notice("1", "1", "!!maintenance");
    Notice("2", "2", "list");
    Notice("3", "244", "list");
    Start();
    NativeInitPlatform();
    WaitForValidity(2);
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([] { return !Alerts().empty(); }));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0]->GetTitle(), "紧急公告");
    EXPECT_TRUE(Shell::IsRenderPaused());
    EXPECT_EXIT(
        {
            Alerts()[0]->PressButton(0);
            std::_Exit(3);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(NoticeBridgeTest, EmptyScenesAreReportedEmptyAfterTheirTries) {
    Start();
    NativeInitPlatform();
    // Each try waits half a second of wall time: the test moves the clock instead of waiting.
    double now = 1000;
    // Starts from the 1000 set in SetUp and adds 0.1 for each turn without both reports, so a wait
    // of half a second passes in about five turns. Time only moves forward, and it stops moving
    // once both reports are in.
    EXPECT_TRUE(TestSupport::PumpMainQueueUntil([&] {
        if (ValidityReports() >= 2) {
            return true;
        }
        now += 0.1;
        Platform::WallClock::SetTestTime(now);
        return false;
    }));
    std::vector<std::string> values;
    for (const NotingGame::Message& message : m_game.messages) {
        if (message.subkey == "AfterLoginNoticeValid") {
            values.push_back(message.value);
        }
    }
    // One report for each of the two lookups, both "0" for no valid notice. As they are equal, the
    // order in which the threads finish does not matter.
    EXPECT_EQ(values, (std::vector<std::string>{"0", "0"}));
    EXPECT_TRUE(Alerts().empty());
}

} // namespace
} // namespace ShellTests
