// A notice's page or picture body on the display: its page lies where the alert shows the body, bounce
// included, over the game's window away from the desktop's corner, and goes with the body and the alert.
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/CustomizeLoadingView.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/ZKWebContentView.h"
#include "tests/sdk/platform/NoticeFixture.h"
#include "tests/support/DesktopPictureCheck.h"
#include "tests/support/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace NoticeBodyScreenTests {
namespace {

using Platform::CGRect;
using TestSupport::GameWindow;
using TestSupport::ScreenPicture;

struct Rgb {
    int r, g, b;
};

// Colours no band of the game's picture, no panel of the layout and no dimmed mix of them comes near.
constexpr Rgb kPageColour{30, 150, 110};
constexpr Rgb kPictureLeft{240, 130, 10};
constexpr Rgb kPictureRight{10, 110, 250};

bool Near(const ScreenPicture::Colour& seen, const Rgb& want, int slack = 4) {
    return std::abs(seen.r - want.r) <= slack && std::abs(seen.g - want.g) <= slack &&
           std::abs(seen.b - want.b) <= slack;
}

std::string Text(const ScreenPicture::Colour& seen) {
    return "(" + std::to_string(seen.r) + ", " + std::to_string(seen.g) + ", " + std::to_string(seen.b) + ")";
}

// Whether (x, y) shows the game's picture of `frame`, under a black veil or none: each channel the game's
// times one factor.
bool ShowsGame(const ScreenPicture& shown, int x, int y, std::uint64_t frame) {
    const ScreenPicture::Colour seen = shown.At(x, y);
    const ScreenPicture::Colour game = GameWindow::GameColour(x, y, frame);
    const double keep =
        static_cast<double>(std::max({seen.r, seen.g, seen.b})) / std::max({game.r, game.g, game.b});
    const auto kept = [keep](int channel) { return static_cast<int>(std::lround(channel * keep)); };
    return keep > 0.2 && keep < 1.02 && Near(seen, {kept(game.r), kept(game.g), kept(game.b)});
}

// The points of `area` that show `colour` as `showing` says, a grid every 6 points, 3 points in from its
// edges.
std::vector<std::string> Points(const ScreenPicture& shown, const CGRect& area, const Rgb& colour,
                                bool showing) {
    std::vector<std::string> found;
    const int left = static_cast<int>(std::ceil(area.GetMinX())) + 3;
    const int top = static_cast<int>(std::ceil(area.GetMinY())) + 3;
    const int right = static_cast<int>(std::floor(area.GetMaxX())) - 3;
    const int bottom = static_cast<int>(std::floor(area.GetMaxY())) - 3;
    for (int y = top; y <= bottom; y += 6) {
        for (int x = left; x <= right; x += 6) {
            if (Near(shown.At(x, y), colour) == showing) {
                found.push_back(std::to_string(x) + "," + std::to_string(y) + " " + Text(shown.At(x, y)));
            }
        }
    }
    return found;
}
std::vector<std::string> NotShowing(const ScreenPicture& shown, const CGRect& area, const Rgb& colour) {
    return Points(shown, area, colour, false);
}

class NoticeBodyScreenTest : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        ASSERT_TRUE(Platform::UIWebView::IsAvailable()) << "web views need a display";
        std::string error;
        // Away from the desktop's corner, so a page placed from the corner shows as wrong.
        m_window = GameWindow::Open(320, 568, 37, 53, &error);
        ASSERT_NE(m_window, nullptr) << error;
        TestSupport::UseGameWindow(m_window.get());
        WriteLayout("WhiteAlertImages", StandardLayout());
        m_pages = std::make_unique<TestSupport::LoopbackHttpServer>();
    }
    void TearDown() override {
        AnnouncementManager::ResetInstance();
        Platform::UIApplication::ResetInstance();
        Platform::UIWindowScreen::GetInstance().Sync();
        TestSupport::UseGameWindow(nullptr);
        m_pages.reset();
        m_window.reset();
    }

    // Turns the loop with the clock held until `done` holds (bounded only against a broken page).
    bool TurnUntil(const std::function<bool()>& done) {
        return Platform::UIWebView::RunUntil(
            [&] {
                TestSupport::DesktopFrame(0.0);
                return done();
            },
            20.0);
    }
    // Frames of the loop until no animation runs on the alert or its backdrop (or they are gone); false if
    // one still runs after a minute of the test clock.
    static bool FramesUntilStill(KXAlertView& alert) {
        const std::weak_ptr<Platform::UIView> self = alert.weak_from_this();
        const std::weak_ptr<Platform::UIView> backdrop = alert.GetBackdrop() != nullptr
                                                             ? alert.GetBackdrop()->weak_from_this()
                                                             : std::weak_ptr<Platform::UIView>();
        const auto still = [](const std::weak_ptr<Platform::UIView>& weak) {
            const std::shared_ptr<Platform::UIView> view = weak.lock();
            return view == nullptr || view->animations().empty();
        };
        for (int frame = 0; frame < 3600; ++frame) {
            if (still(self) && still(backdrop)) {
                return true;
            }
            TestSupport::DesktopFrame();
        }
        return false;
    }

    // A notice shown, and its body: the loop turned, the clock held at the bounce's start, until the body
    // has loaded.
    struct Shown {
        KXAlertView* alert = nullptr;
        CustomizeView* band = nullptr;
        ZKWebContentView* body = nullptr;
    };
    void ShowAndLoad(const std::shared_ptr<PushMessageDataModel>& model, Shown& shown) {
        shown.alert = ShowNotice(model);
        ASSERT_NE(shown.alert, nullptr);
        shown.band = Band(*shown.alert);
        ASSERT_NE(shown.band, nullptr);
        ASSERT_TRUE(shown.band->contentWebView);
        shown.body = shown.band->contentWebView.get();
        ASSERT_TRUE(TurnUntil([&shown] { return Loaded(*shown.band); }));
    }

    KXAlertView* ShowNotice(const std::shared_ptr<PushMessageDataModel>& model) {
        AnnouncementManager::sharedInstance().showAlertWithModelList({model});
        return KXAlertView::getPopedView();
    }
    static std::shared_ptr<PushMessageDataModel> Notice(int contentType, const std::string& url) {
        auto model = std::make_shared<PushMessageDataModel>();
        model->msgID = "b1";
        model->msgTitle = "Body";
        model->setNoticeType(0);
        model->showStyle = 1;
        model->contentType = contentType;
        model->contentUrl = url;
        return model;
    }
    static CustomizeView* Band(KXAlertView& alert) {
        return dynamic_cast<CustomizeView*>(alert.viewWithTag(AnnouncementManager::kContentTag));
    }
    static bool Loaded(CustomizeView& band) {
        return band.contentWebView && !band.contentWebView->isHidden() && band.loadingView &&
               band.loadingView->isHidden() && band.contentWebView->contentSize().width > 0.0;
    }
    // The page's window's frame, in the game window's points.
    static CGRect PageFrame(ZKWebContentView& body) {
        Platform::UIWebView& page = body.GetWebView();
        return {page.GetX(), page.GetY(), page.GetWidth(), page.GetHeight()};
    }
    static CGRect AsPlaced(const CGRect& frame) {
        return {static_cast<float>(frame.origin.x), static_cast<float>(frame.origin.y),
                static_cast<float>(frame.size.width), static_cast<float>(frame.size.height)};
    }

    std::unique_ptr<GameWindow> m_window;
    std::unique_ptr<TestSupport::LoopbackHttpServer> m_pages;
};

TEST_F(NoticeBodyScreenTest, APageBodyShowsWhereTheAlertShowsItThroughTheBounceAndGoesWithTheAlert) {
    m_pages->SetHandler("/page", [](const TestSupport::LoopbackHttpServer::Request&) {
        TestSupport::LoopbackHttpServer::Reply reply;
        reply.body = "<html><body style=\"margin:0;background:rgb(30,150,110)\"></body></html>";
        reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
        return reply;
    });
    // The clock held at the bounce's start: the page loads while the alert is still a dot.
    Shown notice;
    ASSERT_NO_FATAL_FAILURE(ShowAndLoad(Notice(2, m_pages->GetBaseUrl() + "/page"), notice));
    KXAlertView* alert = notice.alert;
    CustomizeView* band = notice.band;
    ZKWebContentView& body = *notice.body;
    // A page that finished loading in the toolkit's turn after a frame placed its body shows from the next
    // frame's placing on.
    ASSERT_TRUE(TurnUntil([&body] { return body.GetWebView().IsVisible(); }))
        << "the loaded page body never shows";

    // A sixth of the way into the bounce the alert shows at a little over half its size, and the page with
    // it.
    TestSupport::DesktopFrame(0.05);
    const CGRect model = body.FrameInRoot();
    const CGRect presented = body.PresentedFrameOnScreen();
    ASSERT_EQ(model, CGRect(20, 182, 280, 200));
    EXPECT_NEAR(presented.size.width, 0.555 * 280, 1.0);
    EXPECT_NEAR(presented.GetMidX(), 160, 1.0);
    EXPECT_TRUE(body.GetWebView().IsVisible());
    EXPECT_EQ(PageFrame(body), AsPlaced(presented));
    // On the display: the page's colour where the alert shows the body, none where the model puts it only.
    ScreenPicture shown;
    ASSERT_TRUE(TurnUntil([&] {
        shown = m_window->ReadWindow();
        return Near(shown.At(static_cast<int>(presented.GetMidX()), static_cast<int>(presented.GetMidY())),
                    kPageColour);
    })) << Text(shown.At(static_cast<int>(presented.GetMidX()), static_cast<int>(presented.GetMidY())));
    EXPECT_EQ(NotShowing(shown, presented, kPageColour), std::vector<std::string>{});
    EXPECT_TRUE(ShowsGame(shown, 25, 187, m_window->GetFrame()))
        << "the model's corner of the body: " << Text(shown.At(25, 187));

    // At rest the page fills the body's whole area.
    ASSERT_TRUE(FramesUntilStill(*alert)) << "the bounce never ends";
    ASSERT_EQ(body.PresentedFrameOnScreen(), model);
    EXPECT_EQ(PageFrame(body), model);
    ASSERT_TRUE(TurnUntil([&] {
        shown = m_window->ReadWindow();
        return NotShowing(shown, model, kPageColour).empty();
    })) << NotShowing(shown, model, kPageColour).front();
    EXPECT_FALSE(Near(shown.At(20 + 140, 182 - 20), kPageColour)) << "the title above the body";

    // The body hidden, the page goes and the dimmed game shows through the alert; shown again, it comes back.
    band->setHidden(true);
    TestSupport::DesktopFrame();
    EXPECT_FALSE(body.GetWebView().IsVisible());
    ASSERT_TRUE(TurnUntil([&] {
        shown = m_window->ReadWindow();
        return ShowsGame(shown, 160, 282, m_window->GetFrame());
    })) << Text(shown.At(160, 282));
    band->setHidden(false);
    TestSupport::DesktopFrame();
    EXPECT_TRUE(body.GetWebView().IsVisible());

    // The alert fades out: the page goes at once and stays gone; the game shows where it was.
    alert->dismiss();
    TestSupport::DesktopFrame();
    EXPECT_FALSE(body.GetWebView().IsVisible());
    ASSERT_TRUE(FramesUntilStill(*alert)) << "the fade never ends";
    ASSERT_EQ(KXAlertView::getPopedView(), nullptr);
    EXPECT_FALSE(body.GetWebView().IsVisible());
    ASSERT_TRUE(TurnUntil([&] {
        shown = m_window->ReadWindow();
        const ScreenPicture::Colour game = GameWindow::GameColour(160, 282, m_window->GetFrame());
        return Near(shown.At(160, 282), {game.r, game.g, game.b});
    })) << Text(shown.At(160, 282));
    EXPECT_EQ(Points(shown, model, kPageColour, true), std::vector<std::string>{})
        << "the body's old place shows the page";
}

TEST_F(NoticeBodyScreenTest, APictureBodyShowsItsPictureWhereTheBodyLies) {
    // The picture is the body's size, so the page shows it whole and unscaled: left half orange, right blue.
    TestSupport::PNGWriter png;
    png.width = 280;
    png.height = 150;
    png.colorType = 2;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            const Rgb& c = x < png.width / 2 ? kPictureLeft : kPictureRight;
            png.samples.insert(png.samples.end(),
                               {static_cast<std::uint16_t>(c.r), static_cast<std::uint16_t>(c.g),
                                static_cast<std::uint16_t>(c.b)});
        }
    }
    auto model = Notice(1, "");
    PicDataModel portrait;
    portrait.screenDir = 1;
    portrait.picPath = m_dir.Write("portrait.png", png.Encode());
    model->picArray = {portrait};
    Shown notice;
    ASSERT_NO_FATAL_FAILURE(ShowAndLoad(model, notice));
    ZKWebContentView& body = *notice.body;
    ASSERT_TRUE(FramesUntilStill(*notice.alert)) << "the bounce never ends";
    const CGRect area = body.PresentedFrameOnScreen();
    ASSERT_EQ(area, CGRect(20, 207, 280, 150));
    EXPECT_TRUE(body.GetWebView().IsVisible());
    EXPECT_EQ(PageFrame(body), area);
    const CGRect left(area.GetMinX(), area.GetMinY(), area.size.width / 2, area.size.height);
    const CGRect right(area.GetMidX(), area.GetMinY(), area.size.width / 2, area.size.height);
    ScreenPicture shown;
    ASSERT_TRUE(TurnUntil([&] {
        shown = m_window->ReadWindow();
        return NotShowing(shown, left, kPictureLeft).empty() &&
               NotShowing(shown, right, kPictureRight).empty();
    })) << (NotShowing(shown, left, kPictureLeft).empty()
                ? "right " + NotShowing(shown, right, kPictureRight).front()
                : "left " + NotShowing(shown, left, kPictureLeft).front());
}

} // namespace
} // namespace NoticeBodyScreenTests
