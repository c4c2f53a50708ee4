#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WallClock.h"
#include "platform/http/HttpRequest.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/web/UIWebView.h"
#include "sdk/messenger_a/QMLoginViewKit.h"
#include "sdk/messenger_a/QMSdkSettings.h"
#include "sdk/messenger_a/QMWebNavigationController.h"
#include "sdk/messenger_a/QMWebViewLoadJs.h"
#include "sdk/messenger_a/QmApiTool.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/PNGWriter.h"
#include "devworld/TempDir.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/TestCertificateAuthority.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Records what a page kit tells its delegate.
class KitRecorder : public QMWebViewKitDelegate {
public:
    void webViewKitDidFinishedWithError(QMWebViewKit&, const std::optional<QuenmarError>& error) override {
        events.push_back(error ? "finished " + std::to_string(error->code) : "finished");
    }
    void webViewKitDidLoadWithContentError(QMWebViewKit&, const QuenmarError& error) override {
        events.push_back("content " + std::to_string(error.code));
    }
    void webViewKitDidLoadWithNetworkError(QMWebViewKit&, const QuenmarError& error) override {
        events.push_back("network " + std::to_string(error.code));
    }
    std::vector<std::string> events;
};

class LoginRecorder : public QMLoginViewDelegate {
public:
    void loginViewKitDidSucceedLogin(QMLoginViewKit&, const std::string& serial) override {
        events.push_back("success " + serial);
    }
    void loginViewKitDidFailuredWithError(QMLoginViewKit&, const std::optional<QuenmarError>& error,
                                          const std::string& serial) override {
        events.push_back(std::string(error ? "error " : "cancel ") + serial);
    }
    std::vector<std::string> events;
};

std::shared_ptr<Platform::UIWindow> MakeAppWindow(const Platform::CGRect& frame,
                                                  const std::string& description) {
    auto window = std::make_shared<Platform::UIWindow>(frame);
    window->setDescription(description);
    window->makeKeyAndVisible();
    return window;
}

const Platform::UIView::Animation* BlockAnimationOf(const Platform::UIWindow& window) {
    for (const auto& animation : window.animations()) {
        if (animation.blockId != 0) {
            return &animation;
        }
    }
    return nullptr;
}

std::map<std::string, std::string> QueryPairs(const std::string& url, char separator) {
    std::map<std::string, std::string> pairs;
    const auto at = url.find(separator);
    if (at == std::string::npos) {
        return pairs;
    }
    const std::string query = url.substr(at + 1);
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string piece = query.substr(start, end - start);
        const auto eq = piece.find('=');
        pairs[piece.substr(0, eq)] =
            Platform::AppUrl::PercentDecode(eq == std::string::npos ? "" : piece.substr(eq + 1)).value_or("");
        start = end + 1;
    }
    return pairs;
}

class QMWebKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::WallClock::SetTestTime(1.6e9);
        QMSdkSettings::GetInstance().publicWebHost = "www.example.org";
        QMSdkSettings::GetInstance().authorizeBase = m_server.GetBaseUrl();
        Platform::UIWebView::SetTrustedCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
        Platform::HttpRequest::SetDefaultCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
    }

    TestSupport::LoopbackHttpServer m_server{TestSupport::TestCertificateAuthority::Shared()};
};

TEST_F(QMWebKitTest, OpeningSlidesTheKitInAndOnlyTheVisibleAppWindowAside) {
    auto& app = Platform::UIApplication::GetInstance();
    const Platform::CGRect screen = app.GetScreenBounds();
    const double w = screen.size.width;
    auto offScreen = MakeAppWindow(Platform::CGRect(-3 * w, 0, w, screen.size.height), "<UIWindow: 0x1>");
    auto keyboard = MakeAppWindow(screen, "<UITextEffectsWindow: 0x2>");
    auto game = MakeAppWindow(screen, "<UIWindow: 0x3>");
    KitRecorder recorder;
    QMWebViewKit kit("about:blank", "t", &recorder);
    ASSERT_TRUE(kit.open());
    ASSERT_NE(kit.window(), nullptr);
    const auto* slideIn = BlockAnimationOf(*kit.window());
    ASSERT_NE(slideIn, nullptr);
    EXPECT_EQ(slideIn->duration, 0.2);
    EXPECT_EQ(slideIn->fromFrame.GetMinX(), -w);
    EXPECT_EQ(slideIn->toFrame.GetMinX(), screen.GetMinX());
    EXPECT_EQ(game->frame().GetMinX(), screen.GetMinX() + w);
    const auto* aside = BlockAnimationOf(*game);
    ASSERT_NE(aside, nullptr);
    EXPECT_EQ(aside->duration, 0.3);
    EXPECT_EQ(offScreen->frame().GetMinX(), -3 * w);
    EXPECT_EQ(keyboard->frame().GetMinX(), screen.GetMinX());
    EXPECT_TRUE(kit.window()->isKeyWindow());

    kit.doClose();
    EXPECT_EQ(game->frame().GetMinX(), screen.GetMinX());
    EXPECT_EQ(offScreen->frame().GetMinX(), -3 * w);
    TestSupport::PumpMainQueueUntil([&] { return !kit.isOpen(); });
    EXPECT_FALSE(kit.isOpen());
    EXPECT_TRUE(game->isKeyWindow()) << "the key window before the kit is key again";
    EXPECT_EQ(recorder.events, std::vector<std::string>{"finished"});
}

TEST_F(QMWebKitTest, OpeningAnOpenKitMovesTheOtherWindowsBackFirst) {
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    auto game = MakeAppWindow(screen, "<UIWindow: 0x3>");
    QMWebViewKit kit("about:blank", "t", nullptr);
    kit.open();
    kit.open();
    EXPECT_EQ(game->frame().GetMinX(), screen.GetMinX() + screen.size.width);
    kit.doCloseWithNotAnimation();
    EXPECT_EQ(game->frame().GetMinX(), screen.GetMinX());
}

TEST_F(QMWebKitTest, LoadErrorsReachTheDelegateByKindAndTheEndOnce) {
    const struct {
        QuenmarError error;
        std::string event;
    } cases[] = {
        {{QuenmarError::kURLDomain, -999, {}}, "content -999"},
        {{QuenmarError::kWebKitDomain, 102, {}}, ""},
        {{QuenmarError::kURLDomain, -1009, {}}, "network -1009"},
    };
    for (const auto& c : cases) {
        KitRecorder recorder;
        QMWebViewKit kit("about:blank", "t", &recorder);
        kit.open();
        kit.PageDidFailLoad(c.error);
        EXPECT_EQ(recorder.events,
                  c.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event});
        recorder.events.clear();
        kit.onClickClose();
        TestSupport::PumpMainQueueUntil([&] { return !kit.isOpen(); });
        EXPECT_EQ(recorder.events, std::vector<std::string>{"finished " + std::to_string(c.error.code)});
    }
}

TEST_F(QMWebKitTest, TheKitsWindowShowsItsBarOnTheDesktopAndItsCloseButtonClosesIt) {
    // The SDK bundle's bar picture, in a colour of its own.
    TestSupport::TempDir dir;
    TestSupport::PNGWriter bar;
    bar.width = 8;
    bar.height = 44;
    for (int i = 0; i < bar.width * bar.height; ++i) {
        bar.samples.insert(bar.samples.end(), {20, 200, 90});
    }
    dir.Write("QuenmarOpenApi_IOS_Bundle.bundle/quenmarSDKNavigationBar.png", bar.Encode());
    Platform::AppFolders::GetInstance().SetPackageFolder(dir.Path());
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    auto game = MakeAppWindow(screen, "<UIWindow: 0x3>");
    KitRecorder recorder;
    QMWebViewKit kit("about:blank", "Page", &recorder);
    ASSERT_TRUE(kit.open());
    // Once the window has slid in.
    TestSupport::PumpMainQueueUntil([&] { return kit.window()->animations().empty(); });
    Platform::UIWindowScreen& desktop = Platform::UIWindowScreen::GetInstance();
    desktop.Sync();
    Platform::UIScreenWindow* shown = desktop.GetScreenWindow(*kit.window());
    ASSERT_NE(shown, nullptr) << "the kit's window is on the desktop";
    ASSERT_TRUE(shown->GetPicture().has_value());
    const Platform::UIImage& picture = *shown->GetPicture();
    ASSERT_GE(picture.GetWidth(), 3);
    ASSERT_GE(picture.GetHeight(), 3);
    const std::uint8_t* pixel = &picture.GetPixels()[(2 * picture.GetWidth() + picture.GetWidth() - 3) * 4];
    EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2]}), (std::vector<int>{20, 200, 90}))
        << "the bar shows its picture";
    ASSERT_NE(kit.navigationController(), nullptr);
    const auto& items = kit.navigationController()->navigationBar()->items;
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0]->title, "关闭");

    // A click on the close button closes the kit, as the page's close does.
    ASSERT_FALSE(kit.navigationController()->navigationBar()->ItemFrames().empty());
    const Platform::CGRect close = kit.navigationController()->navigationBar()->ItemFrames()[0];
    EXPECT_TRUE(shown->Click(close.GetMidX(), close.GetMidY()));
    EXPECT_TRUE(kit.isClosing());
    EXPECT_EQ(game->frame().GetMinX(), screen.GetMinX());
    TestSupport::PumpMainQueueUntil([&] { return !kit.isOpen(); });
    EXPECT_FALSE(kit.isOpen());
    EXPECT_EQ(recorder.events, std::vector<std::string>{"finished"});
    desktop.Sync();
    EXPECT_EQ(desktop.GetScreenWindow(*game), nullptr);
}

TEST_F(QMWebKitTest, APageWithoutATitleTakesTheDocumentsAndLoadsAFreshCopyUnderItsSpinner) {
    ASSERT_TRUE(Platform::UIWebView::IsAvailable()) << "runs under xvfb-run";
    // Each answer waits until the test has seen the spinner turn.
    std::atomic<bool> release{false};
    m_server.SetHandler("/doc", [&release](const TestSupport::LoopbackHttpServer::Request&) {
        for (int i = 0; i < 2000 && !release; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        TestSupport::LoopbackHttpServer::Reply reply;
        reply.headers = {{"Content-Type", "text/html"}};
        reply.body = "<html><head><title>Doc</title></head><body>page</body></html>";
        return reply;
    });
    const struct {
        std::optional<std::string> given;
        std::string kept;
    } cases[] = {{std::nullopt, "Doc"}, {std::string(""), ""}, {std::string("Given"), "Given"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        release = false;
        QMWebViewKit kit(m_server.GetBaseUrl() + "/doc", c.given, nullptr);
        ASSERT_TRUE(kit.open());
        ASSERT_TRUE(kit.HasWebView());
        const auto& page = kit.webViewController();
        const auto& spinner = page->activityIndicatorView();
        ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return spinner->isAnimating(); }));
        EXPECT_FALSE(spinner->isHidden());
        release = true;
        ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return !spinner->isAnimating(); }));
        EXPECT_TRUE(spinner->isHidden());
        EXPECT_FALSE(page->error().has_value());
        // A script's round trip after the load: the title read at the load's end has landed by then.
        bool answered = false;
        page->webview()->EvaluateScript("1", [&](bool, const std::string&) { answered = true; });
        ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return answered; }));
        EXPECT_EQ(page->webTitle(), std::optional<std::string>(c.kept));
        kit.doCloseWithNotAnimation();
    }
    const auto requests = m_server.GetRequests("/doc");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Header("Cache-Control"), "no-cache") << "every cache on the way is passed by";
}

TEST_F(QMWebKitTest, TheWebLoginReadsTheTokenFromTheRedirectOfTheRealPage) {
    ASSERT_TRUE(Platform::UIWebView::IsAvailable()) << "runs under xvfb-run";
    m_server.SetHandler("/oauth2.0/m_authorize", [](const TestSupport::LoopbackHttpServer::Request& request) {
        const auto query = QueryPairs("?" + request.query, '?');
        const std::string target = "auth://www.example.org/#access_token=TOK&openid=OID&expires_in=7200"
                                   "&pay_token=PAY&encrytoken=ENC&state=" +
                                   query.at("state") + "&k=v";
        TestSupport::LoopbackHttpServer::Reply reply;
        reply.headers = {{"Content-Type", "text/html"}};
        reply.body = "<html><body><script>location.href = '" + target + "';</script></body></html>";
        return reply;
    });
    LoginRecorder login;
    QMLoginViewKit kit("123456", std::string("http://www.example.org"), {"a", "b"}, &login);
    kit.setSerial("1001");
    ASSERT_TRUE(kit.openWithExtraParams({{"display", "pc"}, {"note", "a%20b c"}}));
    ASSERT_TRUE(kit.HasWebView());
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return !login.events.empty(); }));
    EXPECT_EQ(login.events, std::vector<std::string>{"success 1001"});
    EXPECT_EQ(kit.accessToken(), "TOK");
    EXPECT_EQ(kit.openId(), "OID");
    EXPECT_EQ(kit.payToken(), std::optional<std::string>("PAY"));
    EXPECT_EQ(kit.encryToken(), std::optional<std::string>("ENC"));
    EXPECT_EQ(kit.expirationDate(), std::optional<double>(1.6e9 + 7200));
    ASSERT_EQ(kit.passData().GetEntries().size(), 1u);
    EXPECT_EQ(kit.passData().Find("k")->GetString(), "v");
    const auto requests = m_server.GetRequests("/oauth2.0/m_authorize");
    ASSERT_FALSE(requests.empty());
    const auto query = QueryPairs("?" + requests[0].query, '?');
    EXPECT_EQ(query.at("response_type"), "token");
    EXPECT_EQ(query.at("client_id"), "123456");
    EXPECT_EQ(query.at("redirect_uri"), "auth://www.example.org");
    EXPECT_EQ(query.at("display"), "pc");
    EXPECT_EQ(query.at("note"), "a b c") << "an escaped value is not escaped twice";
    EXPECT_EQ(query.at("switch"), "1");
    EXPECT_EQ(query.at("scope"), "a,b");
    EXPECT_EQ(query.at("sdkv"), "2.51");
    EXPECT_GE(query.at("state").size(), 4u);
}

TEST_F(QMWebKitTest, ARedirectWithAnotherStateOrTheCancelUrlGivesNoToken) {
    LoginRecorder login;
    QMLoginViewKit kit("123456", std::string("www.example.org"), {}, &login);
    kit.setSerial("7");
    kit.openWithExtraParams({});
    EXPECT_FALSE(kit.PageShouldStartLoad("auth://www.example.org/?access_token=T&expires_in=5&state=forged"));
    TestSupport::PumpMainQueueUntil([&] { return !login.events.empty(); });
    EXPECT_EQ(login.events, std::vector<std::string>{"cancel 7"}) << "a page that ends without a token";
    EXPECT_TRUE(kit.accessToken().empty());
    login.events.clear();
    kit.openWithExtraParams({});
    EXPECT_FALSE(kit.PageShouldStartLoad("quenmar123456://cancel"));
    TestSupport::PumpMainQueueUntil([&] { return !login.events.empty(); });
    EXPECT_EQ(login.events, std::vector<std::string>{"cancel 7"});
}

TEST_F(QMWebKitTest, OpeningWithAnAppIdTakesItsValuesAndItsDelegate) {
    LoginRecorder first;
    LoginRecorder second;
    QMLoginViewKit kit("123456", std::string("www.example.org"), {}, &first);
    kit.setSerial("9");
    EXPECT_FALSE(kit.openWithAppId("", std::string("www.example.org"), {}, &second)) << "no app id";
    EXPECT_FALSE(kit.isOpen());
    ASSERT_TRUE(kit.openWithAppId("654321", std::string("www.example.org"), {"x"}, &second));
    EXPECT_TRUE(kit.isOpen());
    EXPECT_EQ(kit.permissions(), std::vector<std::string>{"x"});
    // The cancel address of the new app id ends the page, told to the new delegate.
    EXPECT_FALSE(kit.PageShouldStartLoad("quenmar654321://cancel"));
    TestSupport::PumpMainQueueUntil([&] { return !second.events.empty(); });
    EXPECT_EQ(second.events, std::vector<std::string>{"cancel 9"});
    EXPECT_TRUE(first.events.empty());
}

TEST_F(QMWebKitTest, TheWindowsAreShownSlidingOnTheQueuesClock) {
    auto& queue = Platform::MainQueue::GetInstance();
    queue.UseTestClock(0.0);
    auto& app = Platform::UIApplication::GetInstance();
    const Platform::CGRect screen = app.GetScreenBounds();
    const double w = screen.size.width;
    auto game = MakeAppWindow(screen, "<UIWindow: 0x5>");
    // The game's window shows a view of its own, so it is up on the desktop.
    auto scene = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, w, screen.size.height));
    scene->setBackgroundColor(Platform::UIColor::FromBytes(10, 20, 200));
    game->addSubview(scene);
    Platform::UIWindowScreen& desktop = Platform::UIWindowScreen::GetInstance();
    // A page kit and the web login, each opened from the start of the clock.
    KitRecorder recorder;
    LoginRecorder login;
    for (const bool isLogin : {false, true}) {
        SCOPED_TRACE(isLogin ? "the login's window" : "a page kit's window");
        desktop.Sync();
        ASSERT_NE(desktop.GetScreenWindow(*game), nullptr);
        std::unique_ptr<QMWebViewKit> opened;
        if (isLogin) {
            auto loginKit = std::make_unique<QMLoginViewKit>("123456", std::string("http://www.example.org"),
                                                             std::vector<std::string>{"all"}, &login);
            ASSERT_TRUE(loginKit->openLogin());
            opened = std::move(loginKit);
        } else {
            opened = std::make_unique<QMWebViewKit>("about:blank", "t", &recorder);
            ASSERT_TRUE(opened->open());
        }
        QMWebViewKit& kit = *opened;
        ASSERT_NE(kit.window(), nullptr);
        EXPECT_EQ(kit.window()->frame(), screen) << "the model is where the slide ends";
        struct Case {
            const char* name;
            Platform::UIWindow* window;
            double from;
            double to;
        };
        // At 0.1 s the kit's window is half way in (0.2 s) and the game's a third of the way aside (0.3 s).
        const Case cases[] = {
            {"the kit's window", kit.window().get(), screen.GetMinX() - w, screen.GetMinX()},
            {"the game's window", game.get(), screen.GetMinX(), screen.GetMinX() + w}};
        // Through the desktop loop as the shell runs it, frame by frame.
        for (int frame = 0; frame < 6; ++frame) {
            queue.AdvanceClock(0.1 / 6);
            while (queue.Drain() > 0) {
            }
            desktop.Sync();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Platform::CGRect shown = c.window->presentationFrame();
            EXPECT_GT(shown.GetMinX(), std::min(c.from, c.to));
            EXPECT_LT(shown.GetMinX(), std::max(c.from, c.to));
            EXPECT_EQ(shown.size, screen.size);
            EXPECT_EQ(shown.GetMinY(), screen.GetMinY());
            // Its desktop window shows the part of it on the screen: strictly less than all of it.
            Platform::UIScreenWindow* onDesktop = desktop.GetScreenWindow(*c.window);
            ASSERT_NE(onDesktop, nullptr);
            ASSERT_TRUE(onDesktop->GetPicture().has_value());
            const int width = onDesktop->GetPicture()->GetWidth();
            const double onScreen =
                std::min(shown.GetMaxX(), screen.GetMaxX()) - std::max(shown.GetMinX(), 0.0);
            EXPECT_GT(width, 0);
            EXPECT_LT(width, static_cast<int>(w));
            EXPECT_NEAR(width, onScreen, 1.0);
            EXPECT_EQ(onDesktop->GetScreenFrame().size.width, width) << "the layer is where the picture says";
        }
        // The game's window going aside shows its left part at the right of the screen, in its colour.
        const Platform::UIImage& gamePicture = *desktop.GetScreenWindow(*game)->GetPicture();
        const std::uint8_t* pixel = &gamePicture.GetPixels()[(2 * gamePicture.GetWidth() + 2) * 4];
        EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2]}), (std::vector<int>{10, 20, 200}));
        // The kit's page rides in its window.
        if (kit.webViewController() != nullptr && kit.webViewController()->webview() != nullptr) {
            const float pageX = kit.webViewController()->webview()->GetX();
            EXPECT_GT(pageX, screen.GetMinX() - w);
            EXPECT_LT(pageX, screen.GetMinX());
            EXPECT_NEAR(pageX, kit.window()->presentationFrame().GetMinX(), 1.0);
        }
        queue.AdvanceClock(0.2);
        while (queue.Drain() > 0) {
        }
        desktop.Sync();
        for (const Case& c : cases) {
            EXPECT_EQ(c.window->presentationFrame().GetMinX(), c.to) << c.name;
        }
        ASSERT_NE(desktop.GetScreenWindow(*kit.window()), nullptr);
        EXPECT_EQ(desktop.GetScreenWindow(*kit.window())->GetPicture()->GetWidth(), static_cast<int>(w));
        EXPECT_EQ(desktop.GetScreenWindow(*game), nullptr) << "wholly off the screen";
        if (kit.webViewController() != nullptr && kit.webViewController()->webview() != nullptr) {
            EXPECT_EQ(kit.webViewController()->webview()->GetX(), screen.GetMinX());
        }
        kit.doCloseWithNotAnimation();
        desktop.Sync();
    }
}

TEST_F(QMWebKitTest, OnlyWindowAnimationZeroMovesTheWindow) {
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    auto window = MakeAppWindow(screen, "<UIWindow: 0x4>");
    const Platform::CGRect aside(screen.GetMinX() + 10, screen.GetMinY(), screen.size.width,
                                 screen.size.height);
    int ended = 0;
    QmApiTool::MoveWindowAnimation(window, 1, aside, 0.3, "other", [&](bool) { ++ended; });
    EXPECT_EQ(window->frame().GetMinX(), screen.GetMinX());
    QmApiTool::MoveWindowAnimation(window, 0, aside, 0.3, "moveIntoFrame", [&](bool) { ++ended; });
    EXPECT_EQ(window->frame().GetMinX(), screen.GetMinX() + 10);
    const auto* animation = BlockAnimationOf(*window);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->duration, 0.3);
    TestSupport::PumpMainQueueUntil([&] { return ended == 2; });
    EXPECT_EQ(ended, 2) << "both animations end";
}

TEST_F(QMWebKitTest, TheBrowserFlowAcceptsOneScrambledAnswerPerSerial) {
    std::vector<std::string> opened;
    auto& urls = Platform::AppUrl::GetInstance();
    urls.RegisterApp("browser", {"https"}, [&](const std::string& url, const std::string&) {
        opened.push_back(url);
        return true;
    });
    urls.SetOwnSchemes({"quenmar123456"});
    LoginRecorder login;
    QMLoginViewKit kit("123456", std::string("http://www.example.org"), {"all"}, &login);
    kit.setSerial("1001");
    ASSERT_TRUE(kit.openWithSafari());
    TestSupport::PumpMainQueueIdle();
    ASSERT_EQ(opened.size(), 1u);
    const auto query = QueryPairs(opened[0], '?');
    EXPECT_EQ(query.at("browser"), "1");
    EXPECT_EQ(query.at("serial"), "1001");
    EXPECT_EQ(query.at("redirect_uri"), "quenmar123456://www.example.org");
    const std::string key = query.at("token_key");
    EXPECT_TRUE(key.size() >= 2 && key.size() <= 16 && key.size() % 2 == 0);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::string scrambled = *QmApiTool::encryAccessToken(std::string("secret-token"), key);
    const std::string answer = "quenmar123456://www.example.org#access_token=" + scrambled +
                               "&expires_in=7200&openid=O&pay_token=P&serial=1001";
    EXPECT_TRUE(kit.handleOpenURL(answer));
    EXPECT_EQ(kit.accessToken(), "secret-token");
    EXPECT_EQ(kit.openId(), "O");
    EXPECT_EQ(kit.payToken(), std::optional<std::string>("P"));
    EXPECT_EQ(kit.expirationDate(), std::optional<double>(1.6e9 + 7200)) << "the answer's lifetime from now";
    EXPECT_EQ(login.events, std::vector<std::string>{"success 1001"});
    EXPECT_FALSE(kit.handleOpenURL(answer)) << "the serial's key was used up";

    const struct {
        std::string answer;
        std::string event;
        std::size_t browserOpens;
    } errors[] = {
        {"error=access_denied", "cancel 1001", 0},
        {"error_code=5", "error 1001", 0},
        {"error=other", "error 1001", 0},
        {"error=service_disabled_use_browser", "", 1},
    };
    for (const auto& e : errors) {
        login.events.clear();
        const std::size_t before = opened.size();
        ASSERT_TRUE(kit.openWithSafari());
        TestSupport::PumpMainQueueIdle();
        EXPECT_TRUE(kit.handleOpenURL("quenmar123456://www.example.org?serial=1001&" + e.answer)) << e.answer;
        TestSupport::PumpMainQueueIdle();
        EXPECT_EQ(login.events,
                  e.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{e.event});
        EXPECT_EQ(opened.size(), before + 1 + e.browserOpens) << e.answer;
    }
}

TEST_F(QMWebKitTest, OnlyPlainScriptNamesAreCallbacks) {
    const struct {
        std::string name;
        bool safe;
    } cases[] = {{"cb", true},
                 {"$a.b_c1", true},
                 {"_x", true},
                 {"1a", false},
                 {"", false},
                 {"a(b)", false},
                 {"a;alert(1)", false},
                 {"a b", false},
                 {std::string(64, 'a'), true},
                 {std::string(65, 'a'), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(QMLoginViewKit::IsSafeCallbackName(c.name), c.safe) << c.name;
    }
}

TEST_F(QMWebKitTest, TokenScramblingRoundTrips) {
    const struct {
        std::optional<std::string> text;
        std::string key;
        std::optional<std::string> decoded;
    } decodes[] = {{std::string("abc"), "12", std::nullopt},
                   {std::string(""), "12", std::string("")},
                   {std::nullopt, "12", std::nullopt},
                   {std::string("00"), "", std::nullopt},
                   {std::string("711C5205"), "0f", std::string("Azbc")}};
    for (const auto& d : decodes) {
        EXPECT_EQ(QmApiTool::decodeAccessToken(d.text, d.key), d.decoded);
    }
    std::string all;
    for (int c = 1; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    for (const std::string key : {"a", "0f", "deadbeef01234567"}) {
        const auto scrambled = QmApiTool::encryAccessToken(all, key);
        ASSERT_TRUE(scrambled);
        EXPECT_EQ(QmApiTool::decodeAccessToken(scrambled, key), std::optional<std::string>(all)) << key;
    }
    // Lower-case digits, a leading zero below 16, the key's characters in turn.
    EXPECT_EQ(QmApiTool::encryAccessToken(std::string("Azbc"), "0f"), std::optional<std::string>("711c5205"));
    // The length from the first draw's low three bits, each digit from the low four bits of its own draw.
    static const std::uint32_t kDraws[] = {13,   0x2F, 0x1A, 0x33, 0x40, 0x5B, 0x6C,
                                           0x7D, 0x8E, 0x91, 0xA2, 0xB0, 0xC7};
    static std::size_t drawn = 0;
    drawn = 0;
    QmApiTool::SetRandomSourceForTesting([] { return kDraws[drawn++ % std::size(kDraws)]; });
    EXPECT_EQ(QmApiTool::random16Str(), "fa30bcde1207");
    QmApiTool::SetRandomSourceForTesting(nullptr);
    for (int i = 0; i < 64; ++i) {
        const std::string key = QmApiTool::random16Str();
        EXPECT_TRUE(key.size() >= 2 && key.size() <= 16 && key.size() % 2 == 0) << key;
    }
    EXPECT_EQ(QmApiTool::NSString16toNSNumber("Fa"), 0xFA);
    EXPECT_EQ(QmApiTool::NSString16toNSNumber("f"), 0);
}

TEST_F(QMWebKitTest, TheTokenPageWritesTheTokenIntoTheSocialHostsStorageAndGoes) {
    ASSERT_TRUE(Platform::UIWebView::IsAvailable()) << "runs under xvfb-run";
    std::string base = m_server.GetBaseUrl();
    base.replace(base.find("127.0.0.1"), 9, "localhost");
    QMSdkSettings::GetInstance().socialBase = base;
    // The page reads its host's storage while it loads and sends what it found back.
    m_server.SetHandler("/", [](const TestSupport::LoopbackHttpServer::Request&) {
        TestSupport::LoopbackHttpServer::Reply reply;
        reply.headers = {{"Content-Type", "text/html"}};
        reply.body = "<html><body><script>var x = new XMLHttpRequest(); x.open('GET', '/seen?v=' + "
                     "localStorage['OID_123456'], false); x.send();</script></body></html>";
        return reply;
    });
    m_server.SetHandler("/seen", [](const TestSupport::LoopbackHttpServer::Request&) {
        return TestSupport::LoopbackHttpServer::Json("{}");
    });
    // A load that fails says why in the log; the check below shows it.
    const TestSupport::LogCapture log(Platform::LogLevel::Info);
    QMWebViewLoadJs& loader = QMWebViewLoadJs::getInstance();
    loader.loadJS(std::string("123456"), std::nullopt, std::string("ENC"));
    EXPECT_FALSE(loader.HasWebView()) << "no open id, nothing loads";
    loader.loadJS(std::string("123456"), std::string("OID"), std::string("E'N+C/"));
    ASSERT_TRUE(loader.HasWebView());
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return !loader.HasWebView(); }));
    const auto seen = m_server.GetRequests("/seen");
    ASSERT_EQ(seen.size(), 1u) << testing::PrintToString(log.Lines())
                               << " pages asked for: " << m_server.GetRequests("/").size();
    // encodeURIComponent leaves the apostrophe, which the request's address then escapes.
    EXPECT_EQ(seen[0].query, "v=E%27N%2BC%2F");
    QMWebViewLoadJs::clear();
}

} // namespace
