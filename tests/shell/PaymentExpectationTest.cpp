// What the player sees of the payment screens over the game, against what their descriptions put there rather
// than what the views paint: the container presented by the shell's root controller over the game's window,
// its promotion panel and its pages read off the display. The panel's header and its close picture from the
// panel's description and the SDK's own bundle; the page of the web route over the container's whole page
// frame; a click on the panel's close area leaves the game's touches alone and the bare game is left. The
// painter's own picture is one expectation among them.
//
// The packages' heights are the item views' own, so the panel's place on the screen is read from the panel;
// everything within it is typed here.
#include "tests/shell/PaymentScreens.h"

#include "devworld/TestCertificateAuthority.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIProgressHUD.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIViewController.h"
#include "platform/web/UIWebView.h"
#include "sdk/payment/GameCoinPromotionViewController.h"
#include "sdk/payment/UIGameCoinPromotionItemView.h"
#include "sdk/payment/UIGameCoinPromotionView.h"
#include "sdk/payment/UIH5ViewController.h"
#include "sdk/payment/UITotalViewController.h"
#include "shell/ViewController.h"
#include "tests/sdk/payment/PaymentGoods.h"
#include "tests/support/DesktopExpectation.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace PaymentExpectationTests {
namespace {

using Platform::CGPoint;
using Platform::CGRect;
using TestSupport::Colour;
using TestSupport::ColourAt;
using TestSupport::DesktopFrame;
using TestSupport::ShownScreen;

const TestSupport::ServedPage kListPage{"Mall", {236, 140, 30}};

// The game's design size: the screen in points, whatever the window's size.
constexpr double kDesignWidth = 568.0;
// The screen size the payment pages' padding is relative to, in landscape.
constexpr double kRatioWidth = 480.0;
constexpr double kRatioHeight = 320.0;

struct WindowSize {
    int width;
    int height;
};

// The panel: its container of RGB (239, 239, 244); the header along its top, 52 high in landscape, with the
// close picture at the top right of its 40 x 40 box at (width - 52, 12), which the 52 x 52 tap area at the
// header's top right holds.
const Colour kPanelContainer{239, 239, 244};
constexpr double kHeaderHeight = 52.0;
constexpr double kCloseBox = 40.0;
// The panel's padding at each side, in points of a 480-point-wide screen.
constexpr double kPanelPadding = 10.0;
// The container's backdrop: black at half over what lies under it.
constexpr double kBackdropAlpha = 0.5;

// The native result page: in from the screen's edges by its padding (points of a 480 x 320 screen); its
// pieces 20 points apart and 20 points in from its sides, the success picture 40 points from its top.
constexpr double kPagePadding = 10.0;
const Colour kResultBackground{239, 239, 244};
constexpr double kIconTop = 40.0;
constexpr double kPartGap = 20.0;
constexpr const char* kTitleText = "支付成功";
constexpr double kTitleFont = 24.0;
const Colour kTitleColour{85, 153, 0};
constexpr double kCoinFont = 14.0;
constexpr double kGiftFont = 12.0;
const Colour kGrey{102, 102, 102};
// A gift's label in landscape.
constexpr Platform::CGSize kGiftLabel{120.0, 30.0};
constexpr double kButtonHeight = 40.0;
constexpr double kButtonStep = 50.0;
const Colour kReturnFace{255, 120, 0};
const Colour kContinueFace{239, 239, 239};

// The message indicator: the progress indicator's box of black at 0.8 with corners of 10, its text in bold
// 16, the container's margin of 10.
constexpr const char* kPaidText = "支付成功";
constexpr double kHudMargin = 10.0;
constexpr double kHudBoxAlpha = 0.8;
constexpr double kHudCorner = 10.0;
constexpr double kHudFont = 16.0;

class PaymentExpectationTest : public ShellTests::PaymentScreensTest,
                               public testing::WithParamInterface<WindowSize> {
public:
    void SetUp() override {
        ShellTest::SetUp();
        OpenScreens(GetParam().width, GetParam().height);
    }

    double Scale() const { return GetParam().width / kDesignWidth; }
    double Width() const { return GetParam().width / Scale(); }
    double Height() const { return GetParam().height / Scale(); }
    ShownScreen Read() {
        TestSupport::ShowNow();
        return TestSupport::ReadShown(m_desktop.Window(), Scale());
    }
    void ComesToRest(const std::function<bool()>& ready, const std::vector<TestSupport::ServedPage>& pages) {
        std::string why;
        EXPECT_TRUE(TestSupport::FramesUntilAtRest([this] { return Pictures(); }, ready, pages, &why)) << why;
    }
    std::size_t Click(double x, double y) {
        const std::size_t before = m_game.touches.size();
        Platform::MainQueue::GetInstance().AdvanceClock(0.5);
        TestSupport::PointerPress(x, y);
        TestSupport::PointerRelease(x, y);
        return m_game.touches.size() - before;
    }
    // A click on a button of the container closes it without reaching the game, and the bare game is left.
    void ClosesToTheBareGame(const CGPoint& at, const std::string& button) {
        Platform::UIScreenWindow* layer = Layer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(Click(at.x, at.y), 0u) << "the click on " << button << " reached the game";
        ASSERT_TRUE(FramesUntil([layer] { return !Platform::UIScreenWindow::IsShownWindow(layer); }))
            << "the container never closes after the click on " << button;
        DesktopFrame();
        EXPECT_EQ(TestSupport::CheckBareGame(Read()), "") << "after the click on " << button;
    }
    // The view the shell's root controller presents now.
    std::shared_ptr<Platform::UIView> Presented() {
        const std::shared_ptr<Platform::UIViewController> presented =
            m_controller->GetPlatformController()->presentedViewController();
        return presented != nullptr ? presented->view() : nullptr;
    }
    // The screen's size against the 480 x 320 the payment pages' padding is relative to, in landscape.
    Platform::CGSize SizeRatio() const { return {Width() / kRatioWidth, Height() / kRatioHeight}; }
    // The panel's box of a container lying at rest: as wide as the screen less the panel's padding at each
    // side, centred on the screen; its height is the header's, the packages' and the margin below them, the
    // packages' the item views' own, read from the panel at rest.
    CGRect PanelBox() {
        const double padding = kPanelPadding * SizeRatio().width;
        double height = 0.0;
        if (Panel() != nullptr && Panel()->promotionView() != nullptr) {
            for (const std::shared_ptr<Platform::UIView>& child : Panel()->promotionView()->subviews()) {
                if (child != nullptr && child->tag() == UIGameCoinPromotionView::kTagContainer) {
                    height = child->frame().size.height;
                }
            }
        }
        EXPECT_GT(height, kHeaderHeight) << "no panel's box to read the height of";
        return {padding, (Height() - height) / 2.0, Width() - 2.0 * padding, height};
    }
    // The middle of the package where it is painted now.
    CGPoint Package(std::size_t index) {
        if (Panel() == nullptr || Panel()->promotionView() == nullptr ||
            Panel()->promotionView()->items().size() <= index) {
            ADD_FAILURE() << "no package " << index;
            return {};
        }
        const CGRect frame = Panel()->promotionView()->items()[index]->PresentedFrameOnScreen();
        return {frame.GetMidX(), frame.GetMidY()};
    }
    TestSupport::PicturePlace BundlePicture(const std::string& name) {
        TestSupport::PicturePlace place;
        place.name = name + ".png";
        place.picture = TestSupport::ReadPicture(Platform::AppFolders::GetInstance().GetPackageFolder() +
                                                 "/CorraIAPSDK.bundle/" + place.name);
        return place;
    }
};

// A text's fitted size in a plain label of the font.
Platform::CGSize Fitted(const std::string& text, const Platform::UIFont& font) {
    Platform::UILabel label;
    label.setFont(font);
    label.setText(text);
    label.sizeToFit();
    return label.frame().size;
}

ColourAt Plain(const Colour& colour) {
    return [colour](double, double) { return colour; };
}

// Points of a rectangle in from its edges, on a grid of `columns` x `rows`.
std::vector<CGPoint> Grid(const CGRect& rect, double in, int columns, int rows) {
    std::vector<CGPoint> points;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const double u = columns > 1 ? static_cast<double>(i) / (columns - 1) : 0.5;
            const double v = rows > 1 ? static_cast<double>(j) / (rows - 1) : 0.5;
            points.push_back({rect.GetMinX() + in + u * (rect.size.width - 2.0 * in),
                              rect.GetMinY() + in + v * (rect.size.height - 2.0 * in)});
        }
    }
    return points;
}

// The panel at rest: its container's colour around the header, the close picture at its own size at the top
// right of its box, the painter's picture; a click on the close area closes the container without reaching
// the game, and the bare game is left.
TEST_P(PaymentExpectationTest, ThePromotionPanelShowsItsHeaderAndClosesToTheBareGame) {
    Launch();
    ASSERT_TRUE(FramesUntil([this] { return Panel() != nullptr && Panel()->goodsResolve(); })) << "no panel";
    ComesToRest(nullptr, {});
    TestSupport::ExpectAtRest(Pictures(), "at rest");
    const ShownScreen shown = Read();
    ASSERT_TRUE(Panel()->promotionView());
    const Platform::UIView* container = nullptr;
    for (const std::shared_ptr<Platform::UIView>& child : Panel()->promotionView()->subviews()) {
        if (child != nullptr && child->tag() == 1) {
            container = child.get();
        }
    }
    ASSERT_NE(container, nullptr) << "no container in the panel";
    const CGRect box = container->PresentedFrameOnScreen();
    const CGRect header{box.origin.x, box.origin.y, box.size.width, kHeaderHeight};
    const auto plain = [](double, double) { return kPanelContainer; };
    EXPECT_EQ(TestSupport::CheckColours(shown, "the panel's header",
                                        {{header.GetMinX() + 4.0, header.GetMinY() + 4.0},
                                         {header.GetMidX(), header.GetMinY() + 4.0},
                                         {header.GetMinX() + 4.0, header.GetMaxY() - 4.0},
                                         {header.GetMaxX() - 4.0, header.GetMaxY() - 4.0}},
                                        plain),
              "");
    TestSupport::PicturePlace close;
    close.name = "kavobill_iconclose.png";
    close.picture = TestSupport::ReadPicture(Platform::AppFolders::GetInstance().GetPackageFolder() +
                                             "/CorraIAPSDK.bundle/" + close.name);
    ASSERT_TRUE(close.picture);
    const double side = close.picture->GetWidth();
    close.frame = {header.GetMaxX() - kHeaderHeight + kCloseBox - side, header.GetMinY() + 12.0, side,
                   static_cast<double>(close.picture->GetHeight())};
    close.under = plain;
    std::vector<CGPoint> points;
    for (double y : {0.5, side / 4.0, side / 2.0, side - 0.5}) {
        for (double x : {0.5, side / 4.0, side / 2.0, side - 0.5}) {
            points.push_back({x, y});
        }
    }
    EXPECT_EQ(TestSupport::CheckPicture(shown, close, points), "") << "the panel's close picture";
    ClosesToTheBareGame({header.GetMaxX() - kHeaderHeight / 2.0, header.GetMinY() + kHeaderHeight / 2.0},
                        "the panel's close area");
}

// The web route: the payment host's list page in its web view's frame.
TEST_P(PaymentExpectationTest, TheWebListPageFillsItsFrame) {
    Platform::UIWebView::SetTrustedCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
    // In landscape the host's landscape list page.
    peer.Server().SetHandler("/h5/mall/mp_hor.html", [](const TestSupport::LoopbackHttpServer::Request&) {
        TestSupport::LoopbackHttpServer::Reply reply;
        reply.body = TestSupport::PageDocument(kListPage);
        // Taller than the screen: the page is as high as the screen lets it be.
        reply.body.insert(reply.body.rfind("</body>"),
                          "<div style='height:2000px'></div><style>html,body{overflow:hidden}</style>");
        reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
        return reply;
    });
    goods = PaymentGoods::kWebRoute;
    Launch();
    const auto loaded = [this] {
        UIH5ViewController* page = H5Page(UITotalViewController::kH5ListPage);
        return page != nullptr && Container()->currentPage() == UITotalViewController::kH5ListPage &&
               !page->webView().IsLoading() && page->webView().GetTitle() == kListPage.word &&
               (Container()->Hud() == nullptr || Container()->Hud()->superview() == nullptr);
    };
    ASSERT_TRUE(FramesUntil(loaded)) << "the list page never loads";
    ComesToRest(loaded, {kListPage});
    TestSupport::ExpectAtRest(Pictures(), "at rest", {kListPage});
    // The page's web view: a padding of 10 points times the screen's size against 480 x 320 at each side,
    // as high as its content up to the screen less twice the status bar's size, centred.
    const double padding = 10.0 * Width() / kRatioWidth;
    const Platform::ScreenFacts& facts = Platform::ScreenFacts::GetInstance();
    // The bar's size across it (its frame's width in landscape before iOS 8, where the frame is not turned).
    const double bar = std::min(facts.GetStatusBarWidth(), facts.GetStatusBarHeight());
    const double height = Height() - 2.0 * bar;
    const CGRect frame{padding, Height() / 2.0 - height / 2.0, Width() - 2.0 * padding, height};
    FramesUntil([&] { return TestSupport::CheckPageRegion(Read(), frame, kListPage.colour).empty(); });
    EXPECT_EQ(TestSupport::CheckPageRegion(Read(), frame, kListPage.colour), "")
        << "the list page in its frame";
}

// Presented again while the first container slides down (closed from its panel's close area), the second
// lies over the first: half-way, where the second's box lies over the first's, the display shows the
// second's header (its box's own colour) over the first's packages, and where the rest of the second's
// backdrop lies over the first's box, the box shows dimmed; at rest the second's box alone, at its place,
// the backdrop dimming all around it.
TEST_P(PaymentExpectationTest, AContainerPresentedWhileAnotherSlidesDownLiesOverIt) {
    Launch();
    ASSERT_TRUE(PanelShown()) << "no panel";
    ComesToRest(nullptr, {});
    const std::shared_ptr<Platform::UIView> first = Presented();
    ASSERT_NE(first, nullptr);
    const CGRect box = PanelBox();
    // Two purchases within a second count as one: a second after the first.
    DesktopFrame(1.0);
    EXPECT_EQ(Click(box.GetMaxX() - kHeaderHeight / 2.0, box.GetMinY() + kHeaderHeight / 2.0), 0u)
        << "the click on the panel's close area reached the game";
    DesktopFrame(0.02);
    ASSERT_GT(first->presentationFrame().origin.y, 0.0) << "the first container does not slide down";
    Launch();
    ASSERT_TRUE(FramesUntil([&] {
        return Presented() != nullptr && Presented() != first && Layer() != nullptr;
    })) << "the second container never comes";
    const std::shared_ptr<Platform::UIView> second = Presented();
    // The first's box where its container's view lies now, and the second's view (its backdrop, its
    // pages to come) coming up over it.
    const auto firstBox = [&] { return box.Offset(0.0, first->PresentedFrameOnScreen().origin.y); };
    const CGRect screen{0.0, 0.0, Width(), Height()};
    const auto overlap = [&] {
        return firstBox().Intersection(second->PresentedFrameOnScreen()).Intersection(screen);
    };
    bool coming = true;
    while (coming && overlap().size.height < 20.0 && first->superview() != nullptr) {
        coming = second->presentationFrame() != second->frame();
        DesktopFrame(1.0 / 60.0);
    }
    ASSERT_GE(overlap().size.height, 20.0)
        << "the second never comes over the first's box: the first's box at " << firstBox().origin.y
        << ", the second at " << second->PresentedFrameOnScreen().origin.y;
    ASSERT_GT(second->PresentedFrameOnScreen().GetMinY(), firstBox().GetMinY())
        << "the second comes from below";
    const ShownScreen halfway = Read();
    // The first's box, opaque (239, 239, 244) and white, under the second's backdrop.
    std::vector<CGPoint> under;
    const CGRect covered = overlap().Inset(4.0, 2.0);
    for (double y = covered.GetMinY(); y < covered.GetMaxY(); y += 3.0) {
        for (double x = covered.GetMinX(); x < covered.GetMaxX(); x += 16.0) {
            under.push_back({x, y});
        }
    }
    ASSERT_GE(under.size(), 100u) << "too little of the first's box lies under the second";
    EXPECT_EQ(TestSupport::CheckDimmedBy(halfway, "the first's box under the second's backdrop", under,
                                         kBackdropAlpha),
              "");
    // Above the second, the first's box as it is.
    std::vector<CGPoint> above;
    for (double x = firstBox().GetMinX() + 4.0; x < firstBox().GetMaxX() - kHeaderHeight; x += 16.0) {
        above.push_back({x, firstBox().GetMinY() + 4.0});
    }
    EXPECT_EQ(TestSupport::CheckColours(halfway, "the first's header above the second", above,
                                        Plain(kPanelContainer)),
              "");
    // At rest: the second's box at its place, its header its own colour, dimmed all around.
    ComesToRest(
        [&] { return first->superview() == nullptr && second->presentationFrame() == second->frame(); }, {});
    ASSERT_TRUE(PanelShown());
    const ShownScreen rest = Read();
    const CGRect placed = PanelBox();
    EXPECT_NEAR(placed.GetMinY(), box.GetMinY(), 0.5) << "the second's box is not the first's height";
    std::vector<CGPoint> own;
    for (double x = 4.0; x < box.size.width - kHeaderHeight - 4.0; x += 24.0) {
        own.push_back({placed.GetMinX() + x, placed.GetMinY() + 4.0});
        own.push_back({placed.GetMinX() + x, placed.GetMinY() + kHeaderHeight - 4.0});
    }
    EXPECT_EQ(TestSupport::CheckColours(rest, "the second's header at rest", own, Plain(kPanelContainer)),
              "");
    std::vector<CGPoint> around;
    for (double x = 2.0; x < Width() - 2.0; x += 16.0) {
        around.push_back({x, placed.GetMinY() - 3.0});
        around.push_back({x, placed.GetMaxY() + 3.0});
    }
    for (double y = placed.GetMinY(); y < placed.GetMaxY(); y += 16.0) {
        around.push_back({placed.GetMinX() - 3.0, y});
        around.push_back({placed.GetMaxX() + 3.0, y});
    }
    EXPECT_EQ(TestSupport::CheckDimmedBy(rest, "around the second's box at rest", around, kBackdropAlpha),
              "");
}

// The native result page, in landscape, as its description lays it out: a page of (239, 239, 244) in from
// the screen's edges by the pages' padding; the success picture, "支付成功" in green, the coin line, "赠送"
// between its two rules and the one gift (the first-charge bonus: a tenth of the promotion's 300 gems) in
// its dashed box, then the two buttons, "继续购买" below the fold until the page is scrolled. A click on
// "返回游戏" closes the container without reaching the game and leaves the bare game.
TEST_P(PaymentExpectationTest, TheResultPageShowsThePurchaseAndReturnsToTheBareGame) {
    Launch();
    ASSERT_TRUE(PanelShown()) << "no panel";
    ComesToRest(nullptr, {});
    // Bought as a player buys: a click on the package of 300 gems where it is painted.
    const CGPoint package = Package(1);
    EXPECT_EQ(Click(package.x, package.y), 0u) << "the click on the package reached the game";
    const auto result = [this] {
        return Container() != nullptr && Container()->currentPage() == UITotalViewController::kResultPage &&
               (Container()->Hud() == nullptr || Container()->Hud()->superview() == nullptr);
    };
    ASSERT_TRUE(FramesUntil(result)) << "no result page after the click on the package";
    ComesToRest(result, {});

    // The page: landscape, the screen's bounds following the orientation (system 8 and later), the status
    // bar's height above it.
    const Platform::ScreenFacts& facts = Platform::ScreenFacts::GetInstance();
    ASSERT_GT(facts.GetSystemVersionNumber(), 7.9);
    const double bar = facts.GetStatusBarHeight();
    const Platform::CGSize ratio = SizeRatio();
    const double padX = kPagePadding * ratio.width;
    const double padY = kPagePadding * ratio.height;
    const CGRect page{padX, padY + bar, Width() - 2.0 * padX, Height() - 2.0 * bar - 2.0 * padY};
    const double w = page.size.width;
    // Its parts in the page's points, from its top.
    TestSupport::PicturePlace icon = BundlePicture("kavobill_iconsuc");
    ASSERT_TRUE(icon.picture);
    const double iconWidth = icon.picture->GetWidth();
    const double iconHeight = icon.picture->GetHeight();
    icon.frame = {(w - iconWidth) / 2.0, kIconTop, iconWidth, iconHeight};
    const CGRect title{0.0, icon.frame.GetMaxY() + kPartGap, w, kTitleFont};
    const Platform::CGSize titleText = Fitted(kTitleText, Platform::UIFont::systemFontOfSize(kTitleFont));
    const std::string coinText = std::string("成功充值") + "gems" + "×" + "300" + "个";
    const Platform::CGSize coinSize = Fitted(coinText, Platform::UIFont::systemFontOfSize(kCoinFont));
    const CGRect coin{(w - coinSize.width) / 2.0, title.GetMaxY() + kPartGap, coinSize.width,
                      coinSize.height};
    const Platform::CGSize giftTitleSize = Fitted("赠送", Platform::UIFont::systemFontOfSize(kGiftFont));
    const CGRect giftTitle{(w - giftTitleSize.width) / 2.0, coin.GetMaxY() + kPartGap, giftTitleSize.width,
                           giftTitleSize.height};
    TestSupport::PicturePlace leftRule = BundlePicture("kavobill_line");
    ASSERT_TRUE(leftRule.picture);
    const double ruleWidth = ((w - 2.0 * kPartGap) - giftTitle.size.width - 10.0) / 2.0;
    leftRule.frame = {kPartGap, giftTitle.GetMinY() + 6.0, ruleWidth,
                      static_cast<double>(leftRule.picture->GetHeight())};
    TestSupport::PicturePlace rightRule = leftRule;
    rightRule.frame.origin.x = (w - kPartGap) - ruleWidth;
    TestSupport::PicturePlace gift = BundlePicture("kavobill_dashbox");
    ASSERT_TRUE(gift.picture);
    gift.frame = {giftTitle.GetMidX() - kGiftLabel.width / 2.0, giftTitle.GetMaxY() + 10.0, kGiftLabel.width,
                  kGiftLabel.height};
    const Platform::CGSize giftText = Fitted("gems×30", Platform::UIFont::systemFontOfSize(kGiftFont));
    CGRect back{kPartGap, gift.frame.GetMaxY() + 24.0, w - 2.0 * kPartGap, kButtonHeight};
    CGRect more = back.Offset(0.0, kButtonStep);
    if (more.GetMaxY() + kButtonHeight < page.size.height) {
        back.origin.y = page.size.height - 10.0 * ratio.height - 2.0 * kButtonHeight - 10.0;
        more.origin.y = back.GetMinY() + kButtonStep;
    }
    const double contentHeight = more.GetMaxY() + 10.0 * ratio.height;
    // On the screen, the page scrolled by `offset`.
    const auto onScreen = [&page](const CGRect& rect, double offset) {
        return rect.Offset(page.GetMinX(), page.GetMinY() - offset);
    };
    const auto pageColour = Plain(kResultBackground);

    const ShownScreen top = Read();
    EXPECT_EQ(
        TestSupport::CheckColours(top, "the result page", Grid(page.Inset(6.0, 6.0), 0.0, 2, 3), pageColour),
        "");
    std::vector<CGPoint> outside;
    for (double y = page.GetMinY() + 6.0; y < page.GetMaxY() - 6.0; y += 24.0) {
        outside.push_back({page.GetMinX() - 3.0, y});
        outside.push_back({page.GetMaxX() + 3.0, y});
    }
    for (double x = page.GetMinX() + 6.0; x < page.GetMaxX() - 6.0; x += 24.0) {
        outside.push_back({x, page.GetMinY() - 3.0});
        outside.push_back({x, page.GetMaxY() + 3.0});
    }
    EXPECT_EQ(TestSupport::CheckDimmedBy(top, "around the result page", outside, kBackdropAlpha), "");
    for (TestSupport::PicturePlace* picture : {&icon, &leftRule, &rightRule, &gift}) {
        picture->frame = onScreen(picture->frame, 0.0);
        picture->under = pageColour;
    }
    EXPECT_EQ(TestSupport::CheckPicture(top, icon,
                                        {{0.5, 0.5},
                                         {iconWidth - 0.5, 0.5},
                                         {iconWidth / 2.0, iconHeight / 2.0},
                                         {iconWidth / 4.0, iconHeight / 2.0},
                                         {iconWidth / 2.0, iconHeight / 4.0},
                                         {iconWidth * 0.75, iconHeight * 0.75},
                                         {0.5, iconHeight - 0.5},
                                         {iconWidth - 0.5, iconHeight - 0.5}}),
              "")
        << "the success picture";
    for (const TestSupport::PicturePlace* rule : {&leftRule, &rightRule}) {
        EXPECT_EQ(TestSupport::CheckPicture(top, *rule,
                                            {{0.5, 0.5}, {ruleWidth / 2.0, 0.5}, {ruleWidth - 0.5, 0.5}}),
                  "")
            << "a rule beside \"赠送\"";
    }
    // The dashed box stretched over the gift's label, at its edges and its corners.
    // At the middles of the picture's dashes (two of its pixels long) and its inside, whatever the scale,
    // and between a dash and the inside, where the stretched picture blends the two.
    EXPECT_EQ(TestSupport::CheckPicture(top, gift,
                                        {{1.25, 15.0},
                                         {3.0, 15.0},
                                         {kGiftLabel.width - 3.0, 15.0},
                                         {kGiftLabel.width - 1.25, 15.0},
                                         {6.0, 0.5},
                                         {18.0, kGiftLabel.height - 0.5},
                                         {kGiftLabel.width - 6.0, 0.5},
                                         {kGiftLabel.width / 8.0, kGiftLabel.height / 2.0}}),
              "")
        << "the gift's dashed box";
    const CGRect titleOnScreen = onScreen(title, 0.0);
    TestSupport::TextExpectation titleInk;
    titleInk.name = "\"支付成功\"";
    titleInk.rect = {titleOnScreen.GetMidX() - titleText.width / 2.0, titleOnScreen.GetMinY(),
                     titleText.width, titleOnScreen.size.height};
    titleInk.ink = kTitleColour;
    titleInk.under = pageColour;
    titleInk.around = {page.GetMinX() + 1.0, titleOnScreen.GetMinY() - 14.0, w - 2.0,
                       titleOnScreen.size.height + 28.0};
    titleInk.minInk = 40.0;
    EXPECT_EQ(TestSupport::CheckText(top, titleInk), "");
    const CGRect coinOnScreen = onScreen(coin, 0.0);
    TestSupport::TextExpectation coinInk;
    coinInk.name = "the coin line \"" + coinText + "\"";
    coinInk.rect = coinOnScreen;
    coinInk.under = pageColour;
    coinInk.around = {page.GetMinX() + 1.0, coinOnScreen.GetMinY() - 14.0, w - 2.0,
                      coinOnScreen.size.height + 28.0};
    coinInk.minInk = 20.0;
    EXPECT_EQ(TestSupport::CheckText(top, coinInk), "");
    const CGRect giftTitleOnScreen = onScreen(giftTitle, 0.0);
    TestSupport::TextExpectation giftTitleInk;
    giftTitleInk.name = "\"赠送\"";
    giftTitleInk.rect = giftTitleOnScreen;
    giftTitleInk.ink = kGrey;
    giftTitleInk.under = pageColour;
    giftTitleInk.around = {giftTitleOnScreen.GetMinX() - 4.0, giftTitleOnScreen.GetMinY() - 12.0,
                           giftTitleOnScreen.size.width + 8.0, giftTitleOnScreen.size.height + 20.0};
    giftTitleInk.minInk = 10.0;
    EXPECT_EQ(TestSupport::CheckText(top, giftTitleInk), "");
    TestSupport::TextExpectation giftInk;
    giftInk.name = "the gift \"gems×30\"";
    giftInk.rect = {gift.frame.GetMidX() - giftText.width / 2.0, gift.frame.GetMidY() - giftText.height / 2.0,
                    giftText.width, giftText.height};
    giftInk.under = pageColour;
    giftInk.around = gift.frame.Inset(5.0, 3.5);
    giftInk.minInk = 10.0;
    EXPECT_EQ(TestSupport::CheckText(top, giftInk), "");
    // Scrolled as a player scrolls it, a drag up from the page's empty left margin: as far as its content.
    const double offset = std::max(0.0, contentHeight - page.size.height);
    const CGPoint from{page.GetMinX() + kPartGap / 2.0, page.GetMaxY() - 30.0};
    TestSupport::PointerPress(from.x, from.y);
    for (int step = 1; step <= 15; ++step) {
        TestSupport::PointerMove(from.x, from.y - 10.0 * step);
        DesktopFrame();
    }
    TestSupport::PointerRelease(from.x, from.y - 150.0);
    ComesToRest(nullptr, {});
    const ShownScreen scrolled = Read();
    const CGRect backShown = onScreen(back, offset);
    const CGRect moreShown = onScreen(more, offset);
    ASSERT_LE(moreShown.GetMaxY(), page.GetMaxY() + 0.5) << "\"继续购买\" stays below the fold";
    EXPECT_EQ(TestSupport::CheckColours(scrolled, "\"返回游戏\"", Grid(backShown.Inset(6.0, 4.0), 0.0, 2, 2),
                                        Plain(kReturnFace)),
              "");
    EXPECT_EQ(TestSupport::CheckColours(scrolled, "\"继续购买\"", Grid(moreShown.Inset(6.0, 4.0), 0.0, 2, 2),
                                        Plain(kContinueFace)),
              "");
    TestSupport::TextExpectation backTitle;
    backTitle.name = "\"返回游戏\"";
    backTitle.rect = backShown.Inset(2.0, 2.0);
    backTitle.ink = Colour{255, 255, 255};
    backTitle.under = Plain(kReturnFace);
    backTitle.minInk = 20.0;
    EXPECT_EQ(TestSupport::CheckInkCentred(scrolled, backTitle), "");
    TestSupport::TextExpectation moreTitle;
    moreTitle.name = "\"继续购买\"";
    moreTitle.rect = moreShown.Inset(2.0, 2.0);
    moreTitle.ink = Colour{0, 0, 0};
    moreTitle.under = [moreShown](double x, double y) {
        return moreShown.Contains({x, y}) ? kContinueFace : kResultBackground;
    };
    moreTitle.around = {page.GetMinX() + 1.0, moreShown.GetMinY() - 8.0, w - 2.0,
                        moreShown.size.height + 8.0};
    moreTitle.minInk = 20.0;
    EXPECT_EQ(TestSupport::CheckText(scrolled, moreTitle), "");
    EXPECT_EQ(TestSupport::CheckInkCentred(scrolled, moreTitle), "");

    ClosesToTheBareGame({backShown.GetMidX(), backShown.GetMidY()}, "\"返回游戏\"");
}

// A purchase whose goods the server had delivered already: the message indicator tells of the payment in
// the middle of the container's view, over the panel: its box, black at 0.8 over the panel, around the hint
// picture and, to its right, "支付成功" in white, 10 points of margin all round and between them.
TEST_P(PaymentExpectationTest, TheMessageIndicatorTellsOfThePaymentOverThePanel) {
    peer.Script("provide", {R"({"ret":5004,"msg":"provided"})"});
    Launch();
    ASSERT_TRUE(PanelShown()) << "no panel";
    ComesToRest(nullptr, {});
    const CGRect panel = PanelBox();
    const ShownScreen before = Read();
    const CGPoint package = Package(1);
    EXPECT_EQ(Click(package.x, package.y), 0u) << "the click on the package reached the game";
    ASSERT_TRUE(FramesUntil([this] {
        if (Container() == nullptr || Container()->Hud() == nullptr) {
            return false;
        }
        const Platform::UIProgressHUD& hud = *Container()->Hud();
        return hud.isShowing() && hud.superview() != nullptr && hud.labelText() == kPaidText &&
               hud.presentationAlpha() >= 1.0;
    })) << "the message indicator never tells of the payment";
    const ShownScreen shown = Read();

    TestSupport::PicturePlace hint = BundlePicture("kavobill_iconhint");
    ASSERT_TRUE(hint.picture);
    const Platform::CGSize picture{static_cast<double>(hint.picture->GetWidth()),
                                   static_cast<double>(hint.picture->GetHeight())};
    const Platform::CGSize text = Fitted(kPaidText, Platform::UIFont::boldSystemFontOfSize(kHudFont));
    const double width = picture.width + kHudMargin + text.width;
    const double height = std::max(picture.height, text.height);
    const CGRect box{(Width() - width) / 2.0 - kHudMargin, (Height() - height) / 2.0 - kHudMargin,
                     width + 2.0 * kHudMargin, height + 2.0 * kHudMargin};
    ASSERT_TRUE(box.GetMinX() > panel.GetMinX() && box.GetMaxX() < panel.GetMaxX() &&
                box.GetMinY() > panel.GetMinY() && box.GetMaxY() < panel.GetMaxY())
        << "the indicator's box lies beyond the panel";
    const ColourAt boxColour = [&before](double x, double y) {
        return TestSupport::Blend({0, 0, 0}, kHudBoxAlpha, before.At(x, y));
    };
    EXPECT_EQ(TestSupport::CheckColours(shown, "the indicator's box",
                                        {{box.GetMinX() + 3.0, box.GetMidY()},
                                         {box.GetMaxX() - 3.0, box.GetMidY()},
                                         {box.GetMidX(), box.GetMinY() + 3.0},
                                         {box.GetMidX(), box.GetMaxY() - 3.0},
                                         {box.GetMinX() + kHudCorner, box.GetMinY() + 2.0},
                                         {box.GetMaxX() - kHudCorner, box.GetMaxY() - 2.0}},
                                        boxColour),
              "");
    EXPECT_EQ(TestSupport::CheckColours(shown, "around the indicator's box",
                                        {{box.GetMinX() - 3.0, box.GetMidY()},
                                         {box.GetMaxX() + 3.0, box.GetMidY()},
                                         {box.GetMidX(), box.GetMinY() - 3.0},
                                         {box.GetMidX(), box.GetMaxY() + 3.0}},
                                        [&before](double x, double y) { return before.At(x, y); }),
              "");
    hint.frame = {box.GetMinX() + kHudMargin, box.GetMinY() + kHudMargin + (height - picture.height) / 2.0,
                  picture.width, picture.height};
    hint.under = boxColour;
    EXPECT_EQ(
        TestSupport::CheckPicture(shown, hint, Grid({0.0, 0.0, picture.width, picture.height}, 0.5, 5, 5)),
        "")
        << "the indicator's hint picture";
    TestSupport::TextExpectation paid;
    paid.name = "the indicator's \"支付成功\"";
    paid.rect = {hint.frame.GetMaxX() + kHudMargin, box.GetMinY() + kHudMargin + (height - text.height) / 2.0,
                 text.width, text.height};
    paid.ink = Colour{255, 255, 255};
    paid.under = [&box, &boxColour, &before](double x, double y) {
        return box.Contains({x, y}) ? boxColour(x, y) : before.At(x, y);
    };
    // Clear of the box's rounded corners, where what shows is between the box and what lies under it.
    paid.around = {hint.frame.GetMaxX() + 2.0, box.GetMinY() - 6.0,
                   box.GetMaxX() - kHudCorner - hint.frame.GetMaxX() - 2.0, box.size.height + 12.0};
    paid.minInk = 20.0;
    EXPECT_EQ(TestSupport::CheckText(shown, paid), "");
}

// The game's window at its design size; the rows hold at its multiples once the SDKs' screen is the window
// in the game's points.
const WindowSize kWindowSizes[] = {{568, 320}};

// The SDKs' screen is the window in the game's points (scale 2 and 3).
const WindowSize kScaledWindowSizes[] = {{1136, 640}, {1704, 960}};

INSTANTIATE_TEST_SUITE_P(AtTheGamesScale, PaymentExpectationTest, testing::ValuesIn(kScaledWindowSizes),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                             return "At" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Sizes, PaymentExpectationTest, testing::ValuesIn(kWindowSizes),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                             return "At" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace PaymentExpectationTests
