// What the player sees of the payment screens over the game, read off the display: the container presented
// by the shell's own root controller (the platform controller, as the shell's purchase sets it as the
// payment's parent) over the game's window, the game drawing under it, run through the desktop loop as the
// shell runs it. At rest the display shows its views over the game and its pages where they lie, the views
// stay, a click where a button is painted (through the shell's input path) reaches it; its motions (the
// presentation, the indicator's fade, the pages' slide, the dismissal) show on the display half-way.
#include "tests/shell/PaymentScreens.h"

#include "devworld/TestCertificateAuthority.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIProgressHUD.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIViewController.h"
#include "platform/web/UIWebView.h"
#include "sdk/payment/GameCoinPromotionViewController.h"
#include "sdk/payment/UIGameCoinPromotionView.h"
#include "sdk/payment/UIH5ViewController.h"
#include "sdk/payment/UITotalViewController.h"
#include "shell/ViewController.h"
#include "tests/sdk/payment/PaymentGoods.h"

#include <atomic>
#include <set>

namespace PaymentPictureTests {
namespace {

using TestSupport::DesktopFrame;
using TestSupport::DesktopPicture;
using TestSupport::ServedPage;

// The web host's pages, each of its own colour with its own word.
const ServedPage kListPage{"Mall", {236, 140, 30}};
const ServedPage kResultPage{"Done", {150, 80, 210}};
// The game's window, upright: the payment screens lay out for the orientation they open in, and upright
// the result page's buttons lie above the fold.
constexpr int kWidth = 375;
constexpr int kHeight = 667;

class PaymentPictureTest;

// One state of the payment screens a player sees.
struct Screen {
    std::string name;
    // Brings the screens to it through the flow; what moves on the way is checked half-way.
    std::function<void(PaymentPictureTest&)> open;
    // What it waits for besides its motions' end.
    std::function<bool(PaymentPictureTest&)> ready;
    std::size_t buttons = 0;
    // The pages that show at rest.
    std::vector<ServedPage> pages;
    // The web host's list page, which the web view asks for once.
    bool listPage = false;
    // It closes: at rest nothing is shown over the game.
    bool closes = false;
};

std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    return out << screen.name;
}

class PaymentPictureTest : public ShellTests::PaymentScreensTest, public testing::WithParamInterface<Screen> {
public:
    void SetUp() override {
        ShellTest::SetUp();
        OpenScreens(kWidth, kHeight);
    }

    Shell::ViewController& Controller() { return *m_controller; }
    // A click where the view is painted, through the pointer.
    void ClickOn(const Platform::UIView& view) {
        const std::vector<DesktopPicture> pictures = Pictures();
        ASSERT_FALSE(pictures.empty());
        const Platform::CGPoint inPicture = TestSupport::PointInPicture(
            pictures[0], view, {view.bounds().size.width / 2.0, view.bounds().size.height / 2.0}, true);
        const Platform::CGPoint origin = TestSupport::PictureOrigin(pictures[0], true);
        TestSupport::PointerPress(origin.x + inPicture.x, origin.y + inPicture.y);
        TestSupport::PointerRelease(origin.x + inPicture.x, origin.y + inPicture.y);
    }
    // The web host's list and result pages.
    void ServeWebPages() {
        Platform::UIWebView::SetTrustedCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
        struct Served {
            const char* path;
            ServedPage page;
        };
        for (const Served& served :
             {Served{"/h5/mall/mp.html", kListPage}, Served{"/h5/result/mp.html", kResultPage}}) {
            const bool list = served.page.word == kListPage.word;
            peer.Server().SetHandler(
                served.path, [this, served, list](const TestSupport::LoopbackHttpServer::Request& r) {
                    // The SDK checks the page's status with its own client first; the web view's loads carry
                    // WebKit's agent.
                    if (list && r.Header("User-Agent").find("AppleWebKit") != std::string::npos) {
                        ++webViewLoads;
                    }
                    TestSupport::LoopbackHttpServer::Reply reply;
                    reply.body = TestSupport::PageDocument(served.page);
                    reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
                    return reply;
                });
        }
        goods = PaymentGoods::kWebRoute;
    }

    std::atomic<int> webViewLoads{0};
};

TEST_P(PaymentPictureTest, AtRestTheDisplayShowsTheScreensOverTheGameAndAClickOnAButtonReachesIt) {
    const Screen& state = GetParam();
    state.open(*this);
    if (HasFatalFailure()) {
        return;
    }
    const auto pictures = [this] { return Pictures(); };
    TestSupport::ExpectComesToRestAndStays(
        pictures,
        state.ready ? std::function<bool()>([this, &state] { return state.ready(*this); }) : nullptr,
        state.pages, 30, state.closes);
    if (state.listPage) {
        EXPECT_EQ(webViewLoads.load(), 1)
            << "the web view's loads of the list page from its opening to its rest";
    }
    for (const std::string& overlap : TestSupport::OverlappingTexts(pictures())) {
        ADD_FAILURE() << "at rest, a text overlaps another: " << overlap;
    }
    TestSupport::ExpectEveryButtonReached(pictures(), state.buttons, state.name);
}

// The container comes in over the game: half-way on the display between its places.
void Presented(PaymentPictureTest& test) {
    test.Launch();
    ASSERT_TRUE(test.FramesUntil([&test] { return test.Layer() != nullptr; }))
        << "the container never comes up";
    TestSupport::ExpectSlideOnDisplay(
        [&test] { return test.Layer(); }, Platform::UIApplication::GetInstance().GetScreenBounds(),
        [&test] { return test.Pictures(); }, 0.6, "the payment container presented");
    ASSERT_TRUE(test.PanelShown());
}

// The waiting indicator goes as the goods come: hidden animated, it fades out over frames, the display
// showing it half-way.
void WaitingIndicatorFades(PaymentPictureTest& test) {
    // The goods are held back until the indicator has faded in whole, so that its hide starts from fully
    // shown however fast the loopback answers.
    TestSupport::LoopbackHttpServer::Rule hold;
    hold.stallAfter = 0;
    for (const char* prefix : {"/v1/r/", "/v1/800/"}) {
        test.peer.Server().SetRule(test.peer.PathOf("pay_goodsinfo", prefix), hold);
    }
    test.Launch();
    ASSERT_TRUE(test.FramesUntil([&test] {
        return test.Container() != nullptr && test.Container()->Hud() != nullptr &&
               test.Container()->Hud()->isShowing();
    })) << "the waiting indicator never shows";
    const std::shared_ptr<Platform::UIProgressHUD> hud = test.Container()->Hud();
    const auto shown = [&hud] {
        return hud->superview() != nullptr && !hud->isHidden() ? hud->presentationAlpha() : 0.0;
    };
    ASSERT_TRUE(test.FramesUntil([&] { return shown() > 0.95; }))
        << "the waiting indicator never fully shows";
    test.peer.Server().ReleaseStalls();
    bool halfway = false;
    ASSERT_TRUE(test.FramesUntil([&] {
        if (!halfway && shown() > 0.05 && shown() < 0.95) {
            halfway = true;
            TestSupport::ExpectDisplayShowsPresented(test.Pictures(),
                                                     "half-way through the indicator's fade");
        }
        return !hud->isShowing() && shown() <= 0.0;
    })) << "the waiting indicator never hides";
    EXPECT_TRUE(halfway) << "the waiting indicator is gone at once";
    ASSERT_TRUE(test.PanelShown());
}

// Bought as a player buys: a click on the package where it is painted. The result page slides in over
// 0.4 s, between its places on the display half-way.
void ResultPage(PaymentPictureTest& test) {
    test.Launch();
    ASSERT_TRUE(test.PanelShown());
    ASSERT_GE(test.Panel()->promotionView()->items().size(), 2u);
    ASSERT_TRUE(test.Settled());
    test.ClickOn(*test.Panel()->promotionView()->items()[1]);
    ASSERT_TRUE(test.FramesUntil([&test] {
        return test.Container() != nullptr &&
               test.Container()->hasViewController(UITotalViewController::kResultPage);
    })) << "no result page after the click on the package";
    const std::shared_ptr<Platform::UIView> result =
        test.Container()->hasViewController(UITotalViewController::kResultPage)->view();
    const double width = Platform::UIApplication::GetInstance().GetScreenBounds().size.width;
    ASSERT_TRUE(test.FramesUntil([&] {
        const double x = result->presentationFrame().origin.x;
        return result->superview() != nullptr && x > 0.0 && x < width * 2.0 / 3.0;
    })) << "the result page never slides in";
    EXPECT_EQ(TestSupport::Between({width, 0, width, result->frame().size.height}, result->frame(),
                                   result->presentationFrame()),
              "")
        << "the result page half-way";
    TestSupport::ExpectDisplayShowsPresented(test.Pictures(), "half-way through the result page's slide");
    ASSERT_TRUE(test.FramesUntil(
        [&test] { return test.Container()->currentPage() == UITotalViewController::kResultPage; }));
}

// A purchase whose goods the server had delivered already: the message indicator tells of the payment,
// over the panel.
void MessageIndicator(PaymentPictureTest& test) {
    test.peer.Script("provide", {R"({"ret":5004,"msg":"provided"})"});
    test.Launch();
    ASSERT_TRUE(test.PanelShown());
    ASSERT_GE(test.Panel()->promotionView()->items().size(), 2u);
    ASSERT_TRUE(test.Settled());
    test.ClickOn(*test.Panel()->promotionView()->items()[1]);
    std::set<std::string> seen;
    ASSERT_TRUE(test.FramesUntil([&test, &seen] {
        if (test.Container() == nullptr) {
            seen.insert("(no container)");
            return false;
        }
        const std::shared_ptr<Platform::UIProgressHUD>& hud = test.Container()->Hud();
        if (hud != nullptr && hud->isShowing()) {
            seen.insert(hud->labelText());
        }
        return hud != nullptr && hud->isShowing() && hud->superview() != nullptr &&
               hud->labelText() == "支付成功";
    })) << "the message indicator never tells of the payment: "
        << testing::PrintToString(seen) << " "
        << (test.Container() != nullptr && test.Container()->Hud() != nullptr
                ? "it shows \"" + test.Container()->Hud()->labelText() + "\""
                : std::string("no indicator"))
        << "; alerts: " << testing::PrintToString(test.m_alertTexts);
}

// The list page of the payment's web host, loaded and the container's page.
bool ListPageLoaded(PaymentPictureTest& test) {
    UIH5ViewController* page = test.H5Page(UITotalViewController::kH5ListPage);
    return page != nullptr && test.Container()->currentPage() == UITotalViewController::kH5ListPage &&
           !page->webView().IsLoading() && page->webView().GetTitle() == kListPage.word;
}

// The web route: the container shows the list page of the payment's web host.
void WebListPage(PaymentPictureTest& test) {
    test.ServeWebPages();
    test.Launch();
    ASSERT_TRUE(test.FramesUntil([&test] { return ListPageLoaded(test); })) << "the list page never loads";
}

// Once the list page shows, it buys through its bridge (as its package's button does); the result page
// slides in over it over 0.4 s, both pages on the display half-way.
void WebResultPage(PaymentPictureTest& test) {
    test.ServeWebPages();
    test.Launch();
    ASSERT_TRUE(test.FramesUntil([&test] {
        return ListPageLoaded(test) && TestSupport::PagesShown(test.Pictures(), {kListPage});
    })) << "the list page never shows";
    test.H5Page(UITotalViewController::kH5ListPage)
        ->webView()
        .EvaluateScript(
            "window.location.href = "
            "'https://kavobill.sdk.ios/?page=list&action=pay&saveNumber=com.quenmar.gem300&zoneId=1'",
            nullptr);
    ASSERT_TRUE(test.FramesUntil([&test] {
        UIH5ViewController* result = test.H5Page(UITotalViewController::kH5ResultPage);
        return result != nullptr && result->view()->superview() != nullptr &&
               result->view()->presentationFrame().origin.x > 0.0 &&
               result->view()->presentationFrame().origin.x <
                   Platform::UIApplication::GetInstance().GetScreenBounds().size.width * 2.0 / 3.0;
    })) << "the result page never slides in";
    TestSupport::ExpectDisplayShowsPresented(test.Pictures(), "half-way through the web result page's slide",
                                             {kListPage, kResultPage});
    ASSERT_TRUE(test.FramesUntil(
        [&test] { return test.Container()->currentPage() == UITotalViewController::kH5ResultPage; }));
}

// Closed from its panel: the container slides down, on the display half-way, and its layer goes; presented
// again before its slide is over, the new one lies over the one still going down.
void Dismissal(PaymentPictureTest& test) {
    test.Launch();
    ASSERT_TRUE(test.PanelShown());
    ASSERT_TRUE(test.Settled());
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    Platform::UIScreenWindow* leaving = test.Layer();
    ASSERT_NE(leaving, nullptr);
    // The pictures of the container as it goes: no longer the one presented.
    const std::shared_ptr<Platform::UIView> view =
        test.Controller().GetPlatformController()->presentedViewController()->view();
    const auto going = [leaving, view] {
        std::vector<DesktopPicture> pictures{
            TestSupport::OwnWindowPicture("the container going", leaving, view)};
        for (DesktopPicture& picture : TestSupport::ApplicationPictures()) {
            pictures.push_back(std::move(picture));
        }
        return pictures;
    };
    test.Container()->onGameCoinPromotionViewClosed();
    TestSupport::ExpectSlideOnDisplay(
        [leaving] { return Platform::UIScreenWindow::IsShownWindow(leaving) ? leaving : nullptr; },
        screen.Offset(0.0, screen.size.height), going, 0.6, "the payment container dismissed");
    EXPECT_TRUE(test.FramesUntil([leaving] { return !Platform::UIScreenWindow::IsShownWindow(leaving); }))
        << "the container's layer stays after its slide";
}

// The panel's box (its container view, opaque (239, 239, 244)) of a promotion page, as the screen shows it
// now, in the screen's points.
Platform::CGRect PanelBoxOnScreen(const UIGameCoinPromotionView& panel) {
    for (const std::shared_ptr<Platform::UIView>& view : panel.subviews()) {
        if (view->tag() == UIGameCoinPromotionView::kTagContainer) {
            return view->PresentedFrameOnScreen();
        }
    }
    return {};
}

// Presented again while the first container slides down, the second lies over it: where the second's own
// picture is opaque, the display shows its pixels; where the first's box (opaque (239, 239, 244)) lies under
// the rest of the second, the second's backdrop (black at alpha 0.5 over all of it) dims the box to half at
// most.
void PresentedWhileTheOtherGoes(PaymentPictureTest& test) {
    test.Launch();
    ASSERT_TRUE(test.PanelShown());
    ASSERT_TRUE(test.Settled());
    const std::shared_ptr<Platform::UIView> first =
        test.Controller().GetPlatformController()->presentedViewController()->view();
    const std::shared_ptr<UIGameCoinPromotionView> firstPanel = test.Panel()->promotionView();
    // Two purchases within a second count as one: a second after the first.
    DesktopFrame(1.0);
    test.Container()->onGameCoinPromotionViewClosed();
    DesktopFrame(0.02);
    ASSERT_GT(first->presentationFrame().origin.y, 0.0) << "the first container does not slide down";
    // A purchase again at once.
    test.Launch();
    ASSERT_TRUE(test.FramesUntil([&test, &first] {
        Platform::UIViewController* platform = test.Controller().GetPlatformController();
        return platform->presentedViewController() != nullptr &&
               platform->presentedViewController()->view() != first && test.Layer() != nullptr;
    })) << "the second container never comes";
    const std::shared_ptr<Platform::UIView> second =
        test.Controller().GetPlatformController()->presentedViewController()->view();
    // While the first still shows going down, the second comes up over it, until it lies over the first's
    // box.
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    const auto over = [&] {
        return first->PresentedFrameOnScreen()
            .Intersection(second->PresentedFrameOnScreen())
            .Intersection(screen);
    };
    const auto overBox = [&] { return over().Intersection(PanelBoxOnScreen(*firstPanel)); };
    bool going = true;
    while (going && overBox().size.height < 20.0 && first->superview() != nullptr) {
        going = second->presentationFrame() != second->frame();
        DesktopFrame(1.0 / 60.0);
    }
    ASSERT_GE(overBox().size.height, 20.0) << "the second never comes over the first's box: the first at "
                                           << first->PresentedFrameOnScreen().origin.y << ", its box at "
                                           << PanelBoxOnScreen(*firstPanel).origin.y << ", the second at "
                                           << second->PresentedFrameOnScreen().origin.y;
    const std::vector<DesktopPicture> pictures = test.Pictures();
    const TestSupport::DisplayRead shown =
        TestSupport::ExpectDisplayShowsPresented(pictures, "the second container coming over the first");
    ASSERT_GT(shown.picture.width, 0) << "the display was not read";
    const Platform::CGRect firstBox = PanelBoxOnScreen(*firstPanel);
    // The second's own picture, where its layer lies now.
    Platform::UIScreenWindow* layer = test.Layer();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->GetPicture().has_value());
    const Platform::UIImage& own = *layer->GetPicture();
    const Platform::CGRect place = layer->GetScreenFrame();
    ASSERT_GT(place.size.width, 0.0);
    const double displayScale = shown.picture.width / screen.size.width;
    const double pictureScale = own.GetWidth() / place.size.width;
    int opaqueLooked = 0;
    int opaqueWrong = 0;
    int dimmedLooked = 0;
    int dimmedWrong = 0;
    std::string firstOpaqueWrong;
    std::string firstDimmedWrong;
    for (int y = 0; y < shown.picture.height; y += 3) {
        for (int x = 0; x < shown.picture.width; x += 3) {
            const Platform::CGPoint point{(x + 0.5) / displayScale, (y + 0.5) / displayScale};
            if (!over().Inset(2.0, 2.0).Contains(point)) {
                continue;
            }
            const int u = static_cast<int>((point.x - place.origin.x) * pictureScale);
            const int v = static_cast<int>((point.y - place.origin.y) * pictureScale);
            if (u < 1 || v < 1 || u >= own.GetWidth() - 1 || v >= own.GetHeight() - 1) {
                continue;
            }
            const TestSupport::ScreenPicture::Colour seen = shown.picture.At(x, y);
            const std::string at = "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows (" +
                                   std::to_string(seen.r) + ", " + std::to_string(seen.g) + ", " +
                                   std::to_string(seen.b) + ")";
            const TestSupport::PicturePixel mine = TestSupport::PixelAt(own, u, v);
            if (mine.a == 255) {
                ++opaqueLooked;
                if (std::abs(seen.r - mine.r) > 6 || std::abs(seen.g - mine.g) > 6 ||
                    std::abs(seen.b - mine.b) > 6) {
                    if (opaqueWrong++ == 0) {
                        firstOpaqueWrong = at + ", the second's own pixel is (" + std::to_string(mine.r) +
                                           ", " + std::to_string(mine.g) + ", " + std::to_string(mine.b) +
                                           ")";
                    }
                }
            } else if (firstBox.Inset(2.0, 2.0).Contains(point)) {
                ++dimmedLooked;
                // Black at 0.5 over anything leaves half of white at most.
                if (std::max({seen.r, seen.g, seen.b}) > 128 + 6) {
                    if (dimmedWrong++ == 0) {
                        firstDimmedWrong = at;
                    }
                }
            }
        }
    }
    // The fixture tells the two stackings apart: the first's box dimmed by the second's backdrop is far from
    // the box as it is.
    ASSERT_GT(239 - (0.5 * 255 + 6), 100.0);
    EXPECT_GT(opaqueLooked + dimmedLooked, 100) << "too little of the two containers lies over each other";
    EXPECT_EQ(opaqueWrong, 0) << "where the second's own picture is opaque over the first, the display shows "
                                 "its pixels: "
                              << opaqueWrong << " of " << opaqueLooked << " differ, first "
                              << firstOpaqueWrong;
    EXPECT_GT(dimmedLooked, 20) << "too little of the first's box lies under the second";
    EXPECT_EQ(dimmedWrong, 0) << "where the first's box lies under the second, the display shows it dimmed: "
                              << dimmedWrong << " of " << dimmedLooked << " are brighter, first "
                              << firstDimmedWrong;
    ASSERT_TRUE(test.PanelShown());
}

// A loaded page hides the indicator after a while.
bool IndicatorGone(PaymentPictureTest& test) {
    return test.Container() != nullptr &&
           (test.Container()->Hud() == nullptr || test.Container()->Hud()->superview() == nullptr);
}

const Screen kScreens[] = {
    {"PromotionPanel", &Presented, nullptr, 2, {}, false, false},
    {"WaitingIndicator", &WaitingIndicatorFades, nullptr, 2, {}, false, false},
    {"ResultPage", &ResultPage, nullptr, 2, {}, false, false},
    {"MessageIndicator", &MessageIndicator, nullptr, 0, {}, false, false},
    {"WebListPage", &WebListPage, &IndicatorGone, 0, {kListPage}, true, false},
    {"WebResultPage", &WebResultPage, &IndicatorGone, 0, {kResultPage}, false, false},
    {"ContainerDismissal", &Dismissal, nullptr, 0, {}, false, true},
    {"PresentedWhileTheOtherGoes", &PresentedWhileTheOtherGoes, nullptr, 2, {}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Screens, PaymentPictureTest, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) { return info.param.name; });

} // namespace
} // namespace PaymentPictureTests
