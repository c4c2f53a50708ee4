/*
 * Checks the head picture page, from framing and moving a picture to cropping it, handing it to
 * the delegate and showing the reply, and then the kit that puts the page into a window. Pictures
 * carry their own coordinates in their colours, so a crop can be traced back to the source pixels
 * it came from. Time stands still until Advance moves the test clock and drains the main queue,
 * which is how delayed work such as toasts and closing is stepped through. Usage reports go to the
 * loopback server and are compared as sorted totals for the whole test.
 */
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/ui/UIZoomingScrollView.h"
#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/QMUiKit.h"
#include "sdk/messenger_a/QMWebViewKit.h"
#include "sdk/messenger_a/SetHeadImageViewController.h"
#include "sdk/messenger_a/UINotifyView.h"
#include "tests/sdk/messenger_a/MessengerAFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// A picture whose pixels tell where they came from: red and green the low bytes of x and y, blue their high
// bits.
std::shared_ptr<const Platform::UIImage> HeadCodedPicture(int width, int height) {
    // Blue holds four high bits for each axis, so coordinates up to 4095 can be told apart. The
    // pixel at x = 996, y = 300 gets red 228 and green 44, with blue 3 | (1 << 4) = 19.
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(y & 255),
                                     static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4)), 255});
        }
    }
    return std::make_shared<const Platform::UIImage>(
        *Platform::UIImage::FromPixels(width, height, std::move(rgba)));
}

// Reverses HeadCodedPicture: red 228, green 44, blue 19 give 228 | 3 << 8 = 996 and 44 | 1 << 8 =
// 300. It is exact only for pixels that were not blended, since a mix of x = 255 and x = 256 can
// decode to a quite different place. Outside the picture it records a failure and returns {-1,
// -1}.
std::pair<int, int> HeadSourceOf(const Platform::UIImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
        ADD_FAILURE() << "no pixel " << x << "," << y << " in a " << image.GetWidth() << "x"
                      << image.GetHeight() << " picture";
        return {-1, -1};
    }
    const auto* p = &image.GetPixels()[(static_cast<std::size_t>(y) * image.GetWidth() + x) * 4];
    return {p[0] | ((p[2] & 15) << 8), p[1] | ((p[2] >> 4) << 8)};
}

// The page's delegate: keeps the chosen pictures and closings; answers each choice with `answer`.
class RecordingHeadImageDelegate : public setHeadImageDelegate {
public:
    int didFinishedSetUserLocalPic(SetHeadImageViewController&,
                                   std::shared_ptr<const Platform::UIImage> image,
                                   const std::string& fileName) override {
        images.push_back(image);
        fileNames.push_back(fileName);
        return answer;
    }
    bool didCancelled(int seq) override {
        cancels.push_back(seq);
        return true;
    }
    // What the delegate returns for a choice. The page takes 5 over as its seq, while a test that
    // sets -1 makes the delegate refuse.
    int answer = 5;
    std::vector<std::shared_ptr<const Platform::UIImage>> images;
    std::vector<std::string> fileNames;
    std::vector<int> cancels;
};

class SetHeadImageTest : public MessengerAFixture {
protected:
    // Fixes what the page depends on: a clock that starts at 0, a 320 × 568 screen, on which the
    // numbers in the tables below rest, and a network that counts as reachable whatever the
    // machine's own state.
    void SetUp() override {
        MessengerAFixture::SetUp();
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        Platform::ScreenFacts::GetInstance().SetBounds(320, 568);
        Platform::Reachability::GetInstance().SetRoutedForTesting(true);
    }
    void TearDown() override {
        // Requests still under way are settled before the forced network state is lifted.
        Settle();
        Platform::Reachability::GetInstance().SetRoutedForTesting(std::nullopt);
    }
    // Builds a page without a kit or window. The picture is set last, with the delegate and app id
    // already in place; the fixture's delegate is passed as a raw pointer and outlives the page.
    std::shared_ptr<SetHeadImageViewController> Page(std::shared_ptr<const Platform::UIImage> picture) {
        auto page = std::make_shared<SetHeadImageViewController>();
        page->setDelegate(&m_delegate);
        page->setAppId(std::string("100200"));
        page->setImage(std::move(picture));
        return page;
    }
    // The clock moves first and the queue is drained after it, so work that falls due within the
    // step has run on return.
    void Advance(double seconds) {
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        Platform::MainQueue::GetInstance().Drain();
    }
    // The report actions that reached the report endpoint, sorted: each report is a request of its own, so
    // they may arrive in any order.
    std::vector<std::string> Reports(int count) {
        // The log is not emptied between calls, so count is the number of reports since the test
        // began, not since the last call.
        Settle("/report/report", count);
        std::vector<std::string> actions;
        for (const auto& request : m_server.GetRequests("/report/report")) {
            // A report without nValue would show up as an empty string in the list, not stop the
            // test.
            actions.push_back(QueryOf(request.query)["nValue"]);
        }
        std::sort(actions.begin(), actions.end());
        return actions;
    }
    static std::unique_ptr<APIResponse> Reply(int retCode, nlohmann::json json) {
        auto reply = std::make_unique<APIResponse>();
        reply->retCode = retCode;
        reply->jsonResponse = std::move(json);
        return reply;
    }

    RecordingHeadImageDelegate m_delegate;
};

// Waiting for its picture, the page turns a large white spinner over its dark page.
TEST_F(SetHeadImageTest, TheWaitingSpinnerIsLargeAndWhite) {
    auto page = std::make_shared<SetHeadImageViewController>();
    page->setDelegate(&m_delegate);
    const std::shared_ptr<Platform::UIView>& root = page->view();
    Platform::UIActivityIndicatorView* spinner = nullptr;
    // Only direct children are searched, so the spinner's frame is already in the root's
    // coordinates and can be used below to index the painted picture.
    for (const auto& child : root->subviews()) {
        if (auto* found = dynamic_cast<Platform::UIActivityIndicatorView*>(child.get())) {
            spinner = found;
        }
    }
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(spinner->activityIndicatorViewStyle(), Platform::UIActivityIndicatorViewStyle::kWhiteLarge);
    EXPECT_EQ(spinner->frame().size, (Platform::CGSize{37, 37}));
    // Painted: white spokes round its centre.
    const Platform::UIImage picture = Platform::UIViewPainter::Render(*root);
    const Platform::CGRect area = spinner->frame();
    int white = 0;
    for (int y = static_cast<int>(area.GetMinY()); y < static_cast<int>(area.GetMaxY()); ++y) {
        for (int x = static_cast<int>(area.GetMinX()); x < static_cast<int>(area.GetMaxX()); ++x) {
            const std::uint8_t* p =
                &picture.GetPixels()[(static_cast<std::size_t>(y) * picture.GetWidth() + x) * 4];
            // Counts a pixel when all three channels are above 200, which leaves out the dark page
            // and the faint edges of the spokes.
            white += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 20);
}

TEST_F(SetHeadImageTest, ThePictureIsFramedUnderTheWindow) {
    // The window is a 320-point square, and the first zoom makes the shorter side fill it: 320 /
    // 480 = 0.66667. The maximum fits twice that or 1.0, whichever is larger, so 0.32 gives 1.0
    // and 3.2 gives 6.4. The longer side is centred: 640 × 0.66667 = 426.667 leaves (426.667 −
    // 320) / 2 = 53.333. A 3000 × 2000 picture is first reduced to a width of 2048, while 2100 ×
    // 1900 keeps its size.
    const struct {
        int w, h;
        // The vertical offset is given with the top band added, so 0 means that the picture's top
        // lies on the window's top edge.
        double keptW, keptH, zoom, maxZoom, offsetX, offsetYPlusBand;
    } cases[] = {
        {3000, 2000, 2048, 1365.333, 0.23438, 1.0, (480.0 - 320) / 2, 0},
        {2000, 3000, 1365.333, 2048, 0.23438, 1.0, 0, (480.0 - 320) / 2},
        {2100, 1900, 2100, 1900, 0.16842, 1.0, (353.684 - 320) / 2, 0},
        {640, 480, 640, 480, 0.66667, 1.33333, 53.333, 0},
        {480, 640, 480, 640, 0.66667, 1.33333, 0, 53.333},
        {1000, 1000, 1000, 1000, 0.32, 1.0, 0, 0},
        {200, 100, 200, 100, 3.2, 6.4, 160, 0},
    };
    for (const auto& c : cases) {
        // The pixels stay zero because only the size matters here.
        auto page = Page(std::make_shared<const Platform::UIImage>(*Platform::UIImage::FromPixels(
            c.w, c.h, std::vector<std::uint8_t>(static_cast<std::size_t>(c.w) * c.h * 4))));
        EXPECT_NEAR(page->imageSize().width, c.keptW, 0.01) << c.w;
        EXPECT_NEAR(page->imageSize().height, c.keptH, 0.01) << c.w;
        auto& scroll = page->scrollView();
        EXPECT_NEAR(scroll.zoomScale(), c.zoom, 1e-4) << c.w;
        EXPECT_NEAR(scroll.maximumZoomScale, c.maxZoom, 1e-4) << c.w;
        EXPECT_NEAR(scroll.contentOffset().x, c.offsetX, 0.01) << c.w;
        EXPECT_NEAR(scroll.contentOffset().y + page->topBandHeight(), c.offsetYPlusBand, 0.01) << c.w;
    }
}

TEST_F(SetHeadImageTest, ChoosingCropsTheFramedSquare) {
    // The crop lies one point inside the 320-point window. At zoom 0.32 this is 1 / 0.32 = 3.1 to
    // 319 / 0.32 = 996.9, so pixels 3 to 996, reduced to 640. At zoom 3.2 with the offset 160 it
    // is 161 / 3.2 = 50.3 to 479 / 3.2 = 149.7, so pixels 50 to 149; these 100 pixels are not
    // enlarged.
    const struct {
        int side, height;
        int resultSide;
        std::pair<int, int> first, last;
    } cases[] = {{1000, 1000, 640, {3, 3}, {996, 996}}, {200, 100, 100, {50, 0}, {149, 99}}};
    for (const auto& c : cases) {
        m_delegate.images.clear();
        auto page = Page(HeadCodedPicture(c.side, c.height));
        // An empty name is set on purpose: the delegate must then receive the default name.
        page->setFileName(std::string());
        page->selectBtnClick();
        // Looked at before the queue is drained, so the button has to go off within the click
        // itself.
        EXPECT_FALSE(page->selectButton().enabled);
        Advance(0.01);
        ASSERT_EQ(m_delegate.images.size(), 1u) << c.side;
        const auto& crop = *m_delegate.images[0];
        EXPECT_EQ(crop.GetWidth(), c.resultSide);
        EXPECT_EQ(crop.GetHeight(), c.resultSide);
        EXPECT_EQ(HeadSourceOf(crop, 0, 0), c.first) << c.side;
        EXPECT_EQ(HeadSourceOf(crop, c.resultSide - 1, c.resultSide - 1), c.last) << c.side;
        ASSERT_FALSE(m_delegate.fileNames.empty());
        EXPECT_EQ(m_delegate.fileNames.back(), "peltaPic");
        EXPECT_EQ(page->seq(), 5);
        EXPECT_TRUE(page->isSetUserPic());
    }
}

// The page in the kit's window on the screen: a drag moves the picture within the crop window's reach, a
// pinch zooms it up to its maximum, and what "选取" then crops is the square the window shows.
TEST_F(SetHeadImageTest, DragsAndPinchesMoveThePictureAndTheChoiceCropsWhatIsShown) {
    QMUiKit kit(std::string("100200"));
    ASSERT_TRUE(
        kit.popSetHeadImageViewWnd(&m_delegate, HeadCodedPicture(640, 480), std::nullopt, std::nullopt));
    // The kit hands the picture to the page on a later turn of the queue; without this step there
    // would be no kept image to drag.
    Advance(0.01);
    auto* page = dynamic_cast<SetHeadImageViewController*>(kit.window()->rootViewController().get());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->keptImage());
    // The screen side has to take up the kit's new window before a screen window can be looked up
    // for it.
    Platform::UIWindowScreen::GetInstance().Sync();
    Platform::UIScreenWindow* screen = Platform::UIWindowScreen::GetInstance().GetScreenWindow(*kit.window());
    ASSERT_NE(screen, nullptr);
    auto& scroll = page->scrollView();
    const double topH = page->topBandHeight();
    const double z = scroll.zoomScale();
    ASSERT_NEAR(z, 2.0 / 3.0, 1e-4);
    // The picture's x reaches from 0 to 640 × z − 320 + 1 (the inset on the right); it starts in the middle.
    const double startX = scroll.contentOffset().x;
    ASSERT_NEAR(startX, (640 * z - 320) / 2, 0.01);

    // What the screen shows just inside the frame's top left corner, and what a choice crops now.
    const auto shownCorner = [&] {
        // Redraws first, since the picture read next must show the latest offset and zoom. The
        // pixel one point in from the left and one below the window's top is where the crop starts
        // too.
        screen->Redraw();
        return HeadSourceOf(*screen->GetPicture(), 1, static_cast<int>(topH) + 1);
    };
    const auto chosenCorner = [&] {
        // Emptied so that the first image is the one from this click. The toolbar is then looked
        // for through the whole view tree, and its last item is clicked as a user would. Refusing
        // the upload and waiting out the toast puts the page back into a state in which this can
        // be called again.
        m_delegate.images.clear();
        Platform::UIToolbar* bar = nullptr;
        std::vector<Platform::UIView*> walk{page->view().get()};
        while (!walk.empty() && bar == nullptr) {
            Platform::UIView* view = walk.back();
            walk.pop_back();
            bar = dynamic_cast<Platform::UIToolbar*>(view);
            for (const auto& child : view->subviews()) {
                walk.push_back(child.get());
            }
        }
        EXPECT_NE(bar, nullptr);
        if (bar == nullptr) {
            return std::pair<int, int>{-1, -1};
        }
        // Item frames are relative to the bar, so the bar's own place in the root is added to
        // reach screen coordinates.
        const Platform::CGRect slot = bar->ItemFrames().back();
        const Platform::CGRect at = bar->FrameInRoot();
        EXPECT_TRUE(screen->Click(at.origin.x + slot.GetMidX(), at.origin.y + slot.GetMidY()));
        Advance(0.01);
        EXPECT_EQ(m_delegate.images.size(), 1u);
        // A refused upload gives the button back, as "重试".
        const auto refused = Reply(0, {{"ret", 1}});
        EXPECT_TRUE(page->setViewControllerResponse(refused.get()));
        // Its toast, over the picture, goes after 1.1 s.
        Advance(1.2);
        EXPECT_FALSE(page->notifyView());
        return m_delegate.images.empty() || !m_delegate.images[0] ? std::pair<int, int>{-1, -1}
                                                                  : HeadSourceOf(*m_delegate.images[0], 0, 0);
    };
    // At zoom 2/3 one screen point covers 1.5 source pixels, so the shown and the cropped corner
    // may differ by rounding; two pixels allow for that.
    const auto near = [](std::pair<int, int> a, std::pair<int, int> b) {
        return std::abs(a.first - b.first) <= 2 && std::abs(a.second - b.second) <= 2;
    };

    // A drag 40 points to the right shows more of the picture's left.
    const double y = topH + 160;
    ASSERT_TRUE(screen->Press(200, y));
    screen->MoveTo(220, y);
    screen->MoveTo(240, y);
    EXPECT_TRUE(screen->Release(240, y));
    EXPECT_NEAR(scroll.contentOffset().x, startX - 40, 1e-6);
    const auto dragged = shownCorner();
    // With startX = 53.33 the offset is now 13.33, so the corner shows about (13.33 + 1.5) /
    // 0.6667 = 22 in the source.
    EXPECT_NEAR(dragged.first, (startX - 40 + 1.5) / z, 2.0);
    EXPECT_TRUE(near(chosenCorner(), dragged)) << dragged.first;

    // Further than the picture reaches: it stops at its left edge.
    ASSERT_TRUE(screen->Press(20, y));
    screen->MoveTo(300, y);
    screen->Release(300, y);
    // The drag of 280 points from 13.33 would lead to −266.67; the offset must end at 0 and not
    // beyond.
    EXPECT_NEAR(scroll.contentOffset().x, 0.0, 1e-6);

    // A pinch spreading by half again about the window's centre zooms to 1.0, keeping what lies under the
    // centre there; a wider one stops at the maximum, twice the first zoom.
    const Platform::CGPoint centre{160, topH + 160};
    // The source x under the window's centre: (0 + 160) / 0.6667 = 240. At zoom 1.0 source pixels
    // and points are the same, so the offset plus 160 must again be 240, which puts the offset at
    // 80.
    const double underX = (scroll.contentOffset().x + centre.x) / z;
    EXPECT_TRUE(screen->Pinch(centre.x, centre.y, 1.5));
    EXPECT_NEAR(scroll.zoomScale(), 1.0, 1e-4);
    EXPECT_NEAR(scroll.contentOffset().x + centre.x, underX, 1e-3);
    EXPECT_TRUE(screen->Pinch(centre.x, centre.y, 2.0));
    // Twice 1.0 would be 2.0, but the maximum for this picture is 4/3.
    const double zoom = scroll.zoomScale();
    EXPECT_NEAR(zoom, 2 * z, 1e-4);
    EXPECT_NEAR(scroll.contentSize().width, 640 * zoom, 1e-3);
    const auto zoomed = shownCorner();
    EXPECT_NEAR(zoomed.first, (scroll.contentOffset().x + 1.5) / zoom, 2.0);
    EXPECT_TRUE(near(chosenCorner(), zoomed)) << zoomed.first;
    ASSERT_EQ(m_delegate.images.size(), 1u);
    // 318 points of the window, widened to whole pixels at both edges.
    EXPECT_NEAR(m_delegate.images[0]->GetWidth(), 318 / zoom, 2.0);
    kit.doClose();
}

TEST_F(SetHeadImageTest, ARefusedChoiceOffersTheMiddleHalfAtMostTheResultSide) {
    // The square starts at a quarter of each dimension and its side is half the shorter one, at
    // most 640. For 1000 × 800 that is (250, 200) with side 400; for 1600 × 1400 it is (400, 350),
    // where 700 is reduced to 640.
    const struct {
        int w, h;
        int resultSide;
        std::pair<int, int> first;
    } cases[] = {{1000, 800, 400, {250, 200}}, {1600, 1400, 640, {400, 350}}};
    m_delegate.answer = -1;
    for (const auto& c : cases) {
        m_delegate.images.clear();
        auto page = Page(HeadCodedPicture(c.w, c.h));
        page->selectBtnClick();
        Advance(0.01);
        // The same click makes two offers: the framed crop comes first, and after the refusal the
        // middle square.
        ASSERT_EQ(m_delegate.images.size(), 2u) << c.w;
        ASSERT_NE(m_delegate.images[1], nullptr) << c.w;
        const auto& square = *m_delegate.images[1];
        EXPECT_EQ(square.GetWidth(), c.resultSide) << c.w;
        EXPECT_EQ(square.GetHeight(), c.resultSide) << c.w;
        const auto first = HeadSourceOf(square, 0, 0);
        EXPECT_NEAR(first.first, c.first.first, 1) << c.w;
        EXPECT_NEAR(first.second, c.first.second, 1) << c.w;
        EXPECT_TRUE(page->selectButton().enabled) << "refused twice, the button is back";
    }
}

TEST_F(SetHeadImageTest, OfflineTheButtonBecomesRetryWhichReportsItself) {
    auto page = Page(HeadCodedPicture(200, 100));
    // Cut off only after the page is built, so the click is the first thing to meet the missing
    // network.
    Platform::Reachability::GetInstance().SetRoutedForTesting(false);
    page->selectBtnClick();
    Advance(0.01);
    EXPECT_TRUE(m_delegate.images.empty());
    ASSERT_TRUE(page->notifyView());
    EXPECT_EQ(page->notifyView()->text(),
              std::optional<std::string>(SetHeadImageViewController::kOfflineText));
    EXPECT_EQ(page->selectButton().title, "重试");
    EXPECT_TRUE(page->selectButton().enabled);
    Platform::Reachability::GetInstance().SetRoutedForTesting(true);
    page->selectBtnClick();
    Advance(0.01);
    EXPECT_EQ(m_delegate.images.size(), 1u);
    // The list is complete, so building a page without a kit sends no report of its own, and each
    // of the two clicks accounts for one.
    EXPECT_EQ(Reports(2), (std::vector<std::string>{"10655", "10657"})) << "never 10655 for the retry";
}

TEST_F(SetHeadImageTest, TheReplyShowsItsOutcomeThenClosesOnSuccess) {
    // A failed call (-1) and a call that worked but was refused (ret 1) get different texts, and
    // both leave the page open for a retry. A reply without "ret" brings a toast without text and
    // still closes the page.
    const struct {
        int retCode;
        nlohmann::json json;
        std::optional<std::string> text;
        const char* title;
        bool closes;
    } cases[] = {
        {0, {{"ret", 0}}, std::string("设置成功"), "选取", true},
        {0, {{"ret", 1}}, std::string(SetHeadImageViewController::kFailureText), "重试", false},
        {-1, nullptr, std::string(SetHeadImageViewController::kOfflineText), "重试", false},
        {0, {{"msg", "no ret"}}, std::nullopt, "选取", true},
    };
    for (const auto& c : cases) {
        m_delegate.cancels.clear();
        auto page = Page(HeadCodedPicture(200, 100));
        const auto reply = Reply(c.retCode, c.json);
        EXPECT_TRUE(page->setViewControllerResponse(reply.get()));
        ASSERT_TRUE(page->notifyView());
        EXPECT_EQ(page->notifyView()->text(), c.text);
        EXPECT_EQ(page->selectButton().title, c.title);
        // The toast lasts 1.1 s: after 1.0 s nothing may have closed, and after 1.2 s the toast is
        // gone and a successful page has told its delegate.
        Advance(1.0);
        EXPECT_TRUE(m_delegate.cancels.empty());
        Advance(0.2);
        EXPECT_FALSE(page->notifyView());
        EXPECT_EQ(m_delegate.cancels, c.closes ? std::vector<int>{-1} : std::vector<int>{});
    }
    auto page = Page(HeadCodedPicture(20, 10));
    EXPECT_FALSE(page->setViewControllerResponse(nullptr));
    // An empty nick is turned down, while the same key with a name is taken over.
    EXPECT_FALSE(page->setViewControllerData({{"nick", ""}}));
    EXPECT_TRUE(page->setViewControllerData({{"nick", "Ann"}}));
    EXPECT_EQ(page->nick(), std::optional<std::string>("Ann"));
}

TEST_F(SetHeadImageTest, NicksAreCutAtTwentyFourWidthUnits) {
    std::string chinese12;
    for (int i = 0; i < 12; ++i) {
        chinese12 += "字";
    }
    // A Latin letter counts one unit and a Chinese character two, so 24 letters or 12 characters
    // just fit. Too long a nick ends in an ellipsis within the limit: 25 letters keep 23, and 13
    // characters keep 11. The cut is at 11 * 3 because each of these characters takes three bytes
    // in UTF-8.
    const struct {
        std::string nick;
        std::string shown;
    } cases[] = {
        {std::string(24, 'a'), std::string(24, 'a')},
        {std::string(25, 'a'), std::string(23, 'a') + "…"},
        {chinese12, chinese12},
        {chinese12 + "字", chinese12.substr(0, 11 * 3) + "…"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetHeadImageViewController::stringByQMOSDKTruncateWithDotAtLimit(24, c.nick),
                  std::optional<std::string>(c.shown));
    }
    EXPECT_FALSE(SetHeadImageViewController::stringByQMOSDKTruncateWithDotAtLimit(24, std::nullopt));
}

TEST_F(SetHeadImageTest, TheKitHostsThePageInAWindowOfItsOwn) {
    // Windows wholly off the screen and the keyboard's window stay where they are.
    auto offScreen = std::make_shared<Platform::UIWindow>(Platform::CGRect(-640, 0, 320, 568));
    // This window ends at x = −320, well left of the screen, so there is nothing to move out of
    // the way.
    offScreen->makeKeyAndVisible();
    auto keyboard = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 300, 320, 268));
    // The keyboard's window does lie on the screen; its description is what sets it apart from the
    // game's window.
    keyboard->setDescription("<UITextEffectsWindow: 0x2>");
    keyboard->makeKeyAndVisible();
    auto game = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 568));
    game->makeKeyAndVisible();
    {
        QMUiKit kit(std::string("100200"));
        EXPECT_FALSE(kit.popSetHeadImageViewWnd(&m_delegate, nullptr, std::nullopt, std::nullopt));
        ASSERT_TRUE(kit.popSetHeadImageViewWnd(&m_delegate, HeadCodedPicture(200, 100), std::nullopt,
                                               std::string("Ann")));
        // The game's window is moved right by the screen's width as part of the call, before the
        // queue has had a turn.
        EXPECT_EQ(game->frame().origin.x, 320.0) << "moved at once";
        EXPECT_EQ(offScreen->frame().origin.x, -640.0);
        EXPECT_EQ(keyboard->frame().origin.x, 0.0);
        EXPECT_FALSE(
            kit.popSetHeadImageViewWnd(&m_delegate, HeadCodedPicture(200, 100), std::nullopt, std::nullopt));
        auto* page = dynamic_cast<SetHeadImageViewController*>(kit.window()->rootViewController().get());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->fileName(), "peltaPic");
        // The file name is set at once, but the picture and the nick are checked only after a turn
        // of the queue.
        EXPECT_FALSE(page->keptImage());
        Advance(0.01);
        EXPECT_TRUE(page->keptImage());
        EXPECT_EQ(page->nick(), std::optional<std::string>("Ann"));
        EXPECT_TRUE(kit.setViewControllerData(nlohmann::json{{"nick", "Bo"}}));
        EXPECT_EQ(page->nick(), std::optional<std::string>("Bo"));
        // Closing has to undo the move for the game's window and leave the two others untouched.
        kit.doClose();
        EXPECT_FALSE(kit.window());
        EXPECT_EQ(game->frame().origin.x, 0.0);
        EXPECT_EQ(offScreen->frame().origin.x, -640.0);
        EXPECT_EQ(keyboard->frame().origin.x, 0.0);

        // Without a window: the page is handed out and still gets data and replies.
        auto handed = kit.getHeadImageViewController(&m_delegate, HeadCodedPicture(20, 10), std::string("f"),
                                                     std::nullopt);
        ASSERT_TRUE(handed);
        Advance(0.1);
        EXPECT_TRUE(handed->keptImage());
        const auto reply = Reply(0, {{"ret", 0}});
        EXPECT_TRUE(kit.setViewControllerResponse(reply.get()));
        EXPECT_EQ(handed->notifyView()->text(), std::optional<std::string>("设置成功"));
        // A page that was handed out does not block a window of the kit's own. This window is
        // still open when the block ends and the kit is destroyed; the reports are counted after
        // that.
        EXPECT_TRUE(
            kit.popSetHeadImageViewWnd(&m_delegate, HeadCodedPicture(20, 10), std::nullopt, std::nullopt));
    }
    EXPECT_EQ(Reports(6), (std::vector<std::string>{"10653", "10653", "10653", "10658", "10659", "10661"}));
    // The test's windows were made visible by hand and are withdrawn by hand, so that a kit in a
    // later test does not find them on the screen.
    game->resignVisible();
    keyboard->resignVisible();
    offScreen->resignVisible();
}

TEST_F(SetHeadImageTest, OnlyAFinishedSlideOutClosesTheKitsWindow) {
    auto game = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 568));
    game->makeKeyAndVisible();
    // The name and the finished flag must both fit: an interrupted slide-out and a finished
    // slide-in leave the window open. The nick given at the start decides which closing report is
    // sent.
    const struct {
        const char* name;
        bool finished;
        std::optional<std::string> nick;
        const char* closeReport; // none: the window stays open
    } cases[] = {
        {"moveOutOfFrame", true, "Ann", "10659"},
        {"moveOutOfFrame", true, std::nullopt, "10661"},
        {"moveOutOfFrame", false, "Ann", nullptr},
        {"moveIntoFrame", true, "Ann", nullptr},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        QMUiKit kit(std::string("100200"));
        ASSERT_TRUE(kit.popSetHeadImageViewWnd(&m_delegate, HeadCodedPicture(20, 10), std::nullopt, c.nick));
        // Called directly in place of a real animation's end, so a row can also play an
        // interrupted one.
        kit.animationFinished(c.name, c.finished, nullptr);
        const bool closes = c.closeReport != nullptr;
        EXPECT_EQ(kit.window() == nullptr, closes) << c.name << " " << c.finished;
        EXPECT_EQ(game->frame().origin.x, closes ? 0.0 : 320.0) << c.name << " " << c.finished;
        expected.push_back("10653");
        if (closes) {
            expected.push_back(c.closeReport);
        }
        // Reports returns a sorted list, and the entries were added in the order of events.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Reports(static_cast<int>(expected.size())), expected) << c.name << " " << c.finished;
        if (!closes) {
            // Windows left open by the row are closed here, which puts the game's window back to 0
            // for the next row. Their closing report is added to the list after this row's
            // comparison and is first checked by the next one.
            kit.closeWindow();
            expected.push_back(c.nick ? "10659" : "10661");
        }
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Reports(static_cast<int>(expected.size())), expected);
    game->resignVisible();
}

// Records the ends the web view kit reports.
class RecordingWebKitDelegate : public QMWebViewKitDelegate {
public:
    void webViewKitDidFinishedWithError(QMWebViewKit&, const std::optional<QuenmarError>&) override {
        ++ends;
    }
    int ends = 0;
};

TEST_F(SetHeadImageTest, TheKitHandsOutAWebPageWithoutAWindow) {
    QMUiKit kit(std::string("100200"));
    RecordingWebKitDelegate first;
    RecordingWebKitDelegate second;
    auto page = kit.getWebViewController("https://example.org/a", "T", &first);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->requestURLStr(), "https://example.org/a");
    EXPECT_EQ(page->webTitle(), "T");
    ASSERT_TRUE(kit.webViewKit());
    EXPECT_FALSE(kit.webViewKit()->isOpen()) << "the caller presents the page";
    page->view(); // the caller presents it: its view loads the page
    // Closing and disappearing are two signs of the same end, and the delegate must hear of it
    // just once.
    page->doClose();
    page->viewDidDisappear();
    EXPECT_EQ(first.ends, 1) << "the end is reported once";

    // Kept for comparing addresses only; it must not be followed once the next page has been asked
    // for.
    auto* earlier = kit.webViewKit().get();
    auto next = kit.getWebViewController("https://example.org/b", "U", &second);
    EXPECT_NE(kit.webViewKit().get(), earlier) << "a fresh kit for each page";
    // This page ends without its view having been loaded. The end must reach the second delegate
    // and leave the first one's count at 1.
    next->viewDidDisappear();
    EXPECT_EQ(second.ends, 1);
    EXPECT_EQ(first.ends, 1);
}

} // namespace
