/*
 * Checks the advertisement alert and its picture gallery: layout with and without ads, which
 * buttons the configuration yields, taps, drags and timed page flips. Tests write a plist into the
 * package folder before making an alert, or leave it out to get the default button. Time is
 * simulated: the main queue's clock is advanced and drained, so timers and animations run without
 * real waiting. Button taps are seen through an observer set on the shared platform object,
 * picture taps through the recorded analytics actions.
 */
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/platform/AdvertisementAlertView.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/ImageGalleryView.h"
#include "sdk/platform/ZKAdObserver.h"
#include "sdk/platform/ZKPlatform.h"
#include "tests/sdk/platform/NoticeFixture.h"

#include <algorithm>

namespace {

using Platform::CGRect;

class RecordingAdObserver : public ZKAdObserver {
public:
    // Stores a copy, so the entry stays valid after the notifying call has returned.
    void OnAdNotify(AdRet& ret) override { received.push_back(ret); }
    std::vector<AdRet> received;
};

// Builds the inputs for the alert tests, namely plist, button entries and ads, and reads back
// buttons and analytics counts.
class AdvertisementAlertTest : public NoticeTest {
protected:
    // The .keep file is written first so that the folder exists when the plist is saved.
    // ASSERT_TRUE leaves just this helper on failure; the calling test is marked failed but runs
    // on.
    void WriteAdConfig(const Plist& config) const {
        m_dir.Write("package/ZKPlatformResources.bundle/AdvertisementResources/.keep", "");
        ASSERT_TRUE(Platform::PropertyList::WriteFile(
            m_dir.File("package/ZKPlatformResources.bundle/AdvertisementResources/AdvertisementConfig.plist"),
            config));
    }
    // Makes entries tagged "t0", "t1" and so on, all titled "B"; a count of 0 gives an empty list,
    // which is not the same as having no configuration.
    static Plist Entries(std::size_t count, const char* tagPrefix = "t") {
        Plist list = Plist::MakeArray();
        for (std::size_t i = 0; i < count; ++i) {
            list.Append(Dict({{"tag", std::string(tagPrefix) + std::to_string(i)}, {"title", "B"}}));
        }
        return list;
    }
    // With an empty `jump` the jump URL is left unset instead of being set to an empty string,
    // which gives ads that have nowhere to go when tapped.
    static std::vector<AdvertisementInfo> Ads(std::size_t count, const std::string& jump = "") {
        std::vector<AdvertisementInfo> ads;
        for (std::size_t i = 0; i < count; ++i) {
            AdvertisementInfo info;
            info.adID = "ad" + std::to_string(i);
            info.adPicUrl = "pic" + std::to_string(i);
            if (!jump.empty()) {
                info.adJumpUrl = jump;
            }
            ads.push_back(info);
        }
        return ads;
    }
    // Looks at the strip's direct children and skips those that are not buttons. The pointers
    // belong to the alert and are valid only while it lives and keeps those views.
    static std::vector<Platform::UIButton*> Buttons(AdvertisementAlertView& alert) {
        std::vector<Platform::UIButton*> buttons;
        for (const auto& view : alert.bottomView->subviews()) {
            if (auto* button = dynamic_cast<Platform::UIButton*>(view.get())) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }
    // Advancing the clock makes delayed work due, and draining runs it. The gallery tests
    // therefore pass time twice per flip: 3 seconds for the timer to fire, then 0.3 for the scroll
    // it started to finish.
    static void Pass(double seconds) {
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        Platform::MainQueue::GetInstance().Drain();
    }
    // Counts over the whole recorded list, not just what happened since the last call.
    static int AdEvents(const std::string& name) {
        const auto& actions = AnalyticsInterface::GetUserActions();
        return static_cast<int>(
            std::count_if(actions.begin(), actions.end(), [&](const auto& a) { return a.name == name; }));
    }
};

TEST_F(AdvertisementAlertTest, GeometryWithAds) {
    struct Case {
        int entries;
        std::vector<double> xs;
        double buttonWidth;
        double contentWidth;
    };
    // A third of 290, about 96.67, rounded to float. It is the distance from one button to the
    // next when three share the strip.
    const double s = static_cast<float>(290.0 / 3.0);
    // -1 means no configuration is written, so that case must come first: the plist of the second
    // stays on disk. With three entries the buttons start at 10, 106.67 and 203.33, are 86.67
    // wide, and the content ends at 5 + 290 = 295.
    const Case cases[] = {{-1, {5}, 290, 5}, {3, {10, 10 + s, 10 + 2 * s}, s - 10, 5 + 3 * s}};
    for (const Case& c : cases) {
        if (c.entries >= 0) {
            WriteAdConfig(Dict({{"AD_PAUSE", Entries(static_cast<std::size_t>(c.entries))}}));
        }
        auto alert = AdvertisementAlertView::Make({0, 0, 300, 300}, Ads(2), 1);
        ASSERT_TRUE(alert->contentView);
        // The gallery is the 300 width less 10 on each side, and half as tall as wide. The strip
        // starts at 10 + 140 + 10 = 160 and is 70 high, 50 for a button and 10 above and below, so
        // the alert ends at 230.
        EXPECT_EQ(alert->contentView->frame(), CGRect(10, 10, 280, 140));
        EXPECT_EQ(alert->bottomView->frame(), CGRect(0, 160, 300, 70));
        EXPECT_DOUBLE_EQ(alert->frame().size.height, 230);
        EXPECT_EQ(alert->verticalViewFrame, CGRect(0, 0, 300, 230));
        const auto buttons = Buttons(*alert);
        ASSERT_EQ(buttons.size(), c.xs.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_NEAR(buttons[i]->frame().GetMinX(), c.xs[i], 1e-4) << i;
            EXPECT_DOUBLE_EQ(buttons[i]->frame().GetMinY(), 10);
            EXPECT_NEAR(buttons[i]->frame().size.width, c.buttonWidth, 1e-4);
            EXPECT_DOUBLE_EQ(buttons[i]->frame().size.height, 50);
        }
        EXPECT_NEAR(alert->bottomView->contentSize().width, c.contentWidth, 1e-4);
        // The separator lies just above the strip, across the alert.
        const Platform::UIImage picture = Platform::UIViewPainter::Render(*alert);
        // These two checks guard the raw index below: column 2 needs a width of 3, and row 159
        // needs 160 full rows at four bytes a pixel.
        ASSERT_GE(picture.GetWidth(), 3);
        ASSERT_GE(picture.GetPixels().size(), 160u * static_cast<std::size_t>(picture.GetWidth()) * 4);
        // Row 159 is the last one above the strip at 160. For a picture 300 wide the offset is
        // (159 * 300 + 2) * 4 = 190808.
        const std::uint8_t* p = &picture.GetPixels()[(159u * picture.GetWidth() + 2) * 4];
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{217, 217, 217, 255}));
    }
}

TEST_F(AdvertisementAlertTest, GeometryWithoutAds) {
    struct Case {
        int entries;
        double stripHeight;
        double contentHeight;
        double alertHeight;
    };
    // In both cases the alert is the strip plus 100, of which the header takes 50: 85 gives 185
    // and 250 gives 350. Four buttons need 20 + 4 * 75 = 320, more than the strip's 250, so the
    // content is taller than what is visible.
    for (const Case& c : {Case{-1, 85, 0, 185}, Case{4, 250, 320, 350}}) {
        if (c.entries >= 0) {
            WriteAdConfig(Dict({{"AD_PAUSE", Entries(static_cast<std::size_t>(c.entries))}}));
        }
        auto alert = AdvertisementAlertView::Make({0, 0, 300, 300}, {}, 1);
        auto* header = alert->viewWithTag(AnnouncementManager::kTitleTag);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->frame(), CGRect(0, 0, 300, 50));
        ASSERT_FALSE(header->subviews().empty());
        // The title is expected as the header's last child; another view added after it would make
        // the cast yield null.
        auto* label = dynamic_cast<Platform::UILabel*>(header->subviews().back().get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "游戏暂停");
        EXPECT_DOUBLE_EQ(alert->bottomView->frame().GetMinY(), 50);
        EXPECT_DOUBLE_EQ(alert->bottomView->frame().size.height, c.stripHeight);
        EXPECT_DOUBLE_EQ(alert->bottomView->contentSize().height, c.contentHeight);
        EXPECT_DOUBLE_EQ(alert->frame().size.height, c.alertHeight);
        if (c.entries == 4) {
            const auto buttons = Buttons(*alert);
            ASSERT_EQ(buttons.size(), 4u);
            for (std::size_t i = 0; i < 4; ++i) {
                // Buttons are stacked 75 apart, at 20, 95, 170 and 245.
                EXPECT_DOUBLE_EQ(buttons[i]->frame().GetMinY(), 20 + 75.0 * static_cast<double>(i));
            }
        }
    }
}

// Gives the two lists different lengths so that the button count alone tells which was used: one
// entry for AD_STOP, two for AD_PAUSE. Type 2 takes the first, and 1, 0 and 5 all take the second.
TEST_F(AdvertisementAlertTest, TypeChoosesTheButtonListAndTapsReachTheObserver) {
    Plist stop = Plist::MakeArray();
    stop.Append(Dict({{"title", "no tag"}}));
    WriteAdConfig(Dict({{"AD_STOP", stop}, {"AD_PAUSE", Entries(2, "p")}}));
    for (const auto& [type, count] : {std::pair<int, std::size_t>{2, 1}, {1, 2}, {0, 2}, {5, 2}}) {
        auto alert = AdvertisementAlertView::Make({0, 0, 300, 300}, Ads(1), type);
        EXPECT_EQ(Buttons(*alert).size(), count) << type;
    }
    RecordingAdObserver observer;
    ZKPlatform::GetInstance()->SetAdObserver(&observer);
    auto stopAlert = AdvertisementAlertView::Make({0, 0, 300, 300}, Ads(1), 2);
    ASSERT_FALSE(Buttons(*stopAlert).empty());
    Buttons(*stopAlert)[0]->SendTouchUpInside();
    ASSERT_EQ(observer.received.size(), 1u);
    // The AD_STOP entry has a title but no tag; it still gets a button, and its tap reports an
    // empty tag.
    EXPECT_EQ(observer.received[0].tag, "");
    EXPECT_EQ(observer.received[0].type, 1);
    // The platform object is shared and outlives this local observer, so the pointer is taken out
    // before the test ends.
    ZKPlatform::GetInstance()->SetAdObserver(nullptr);
}

TEST_F(AdvertisementAlertTest, DefaultButtonResumesThroughTheObserverAndTheAlertStays) {
    RecordingAdObserver observer;
    auto alert = AdvertisementAlertView::Make({0, 0, 300, 300}, Ads(1), 1);
    alert->show();
    ASSERT_FALSE(Buttons(*alert).empty());
    // The first tap happens with no observer set and must simply go nowhere; the second, after one
    // is set, reports AD_RESUME.
    Buttons(*alert)[0]->SendTouchUpInside();
    EXPECT_TRUE(observer.received.empty()) << "no observer set";
    ZKPlatform::GetInstance()->SetAdObserver(&observer);
    Buttons(*alert)[0]->SendTouchUpInside();
    ASSERT_EQ(observer.received.size(), 1u);
    EXPECT_EQ(observer.received[0].tag, "AD_RESUME");
    EXPECT_EQ(observer.received[0].type, 1);
    // A full second is more than a closing animation needs, so the alert still being the popped
    // view shows that the tap did not close it.
    Pass(1);
    EXPECT_EQ(KXAlertView::getPopedView(), alert.get());
    ZKPlatform::GetInstance()->SetAdObserver(nullptr);
    // Face up and a repeated orientation change nothing.
    auto& device = Platform::UIDevice::GetInstance();
    device.SetOrientation(5);
    // The field keeps its starting 0 after orientation 5, whereas 3 is taken over.
    EXPECT_EQ(alert->previousDeviceOrientation, 0);
    device.SetOrientation(3);
    EXPECT_EQ(alert->previousDeviceOrientation, 3);
    alert->dismissWithStyle(0);
}

TEST_F(AdvertisementAlertTest, GalleryOfOnePicture) {
    auto gallery = ImageGalleryView::Make({0, 0, 280, 140});
    gallery->setImgList(Ads(1));
    gallery->layoutIfNeeded();
    EXPECT_TRUE(gallery->GetPageControl().IsIndicatorHidden());
    // With several pictures this much time would flip a page; with one the offset stays at 0.
    Pass(3);
    Pass(0.3);
    EXPECT_EQ(gallery->GetScrollView().contentOffset().x, 0);
}

TEST_F(AdvertisementAlertTest, GalleryReusesItsThreeViewsAroundThePageShown) {
    auto gallery = ImageGalleryView::Make({0, 0, 100, 50});
    gallery->setImgList(Ads(5));
    gallery->layoutIfNeeded();
    EXPECT_FALSE(gallery->GetPageControl().IsIndicatorHidden());
    // Lists the page each view covers, from its x over the gallery width of 100, with the picture
    // it holds. Sorting is needed because views are moved around as pages change, so their order
    // in the list says nothing about position.
    const auto pagesCovered = [&] {
        std::vector<std::pair<int, std::string>> pages;
        for (const auto& view : gallery->GetImageViews()) {
            pages.emplace_back(static_cast<int>(view->frame().GetMinX() / 100), view->urlPath());
        }
        std::sort(pages.begin(), pages.end());
        return pages;
    };
    // Two flips from page 0 lead to page 2, with the views on the pages 1 to 3 around it.
    for (int flip = 0; flip < 2; ++flip) {
        Pass(3);
        Pass(0.3);
    }
    EXPECT_EQ(gallery->currentScrollPage(), 2u);
    EXPECT_EQ(pagesCovered(),
              (std::vector<std::pair<int, std::string>>{{1, "pic1"}, {2, "pic2"}, {3, "pic3"}}));
    // The same list again changes nothing: the gallery stays on its page.
    gallery->setImgList(Ads(5));
    gallery->layoutIfNeeded();
    EXPECT_NEAR(gallery->GetScrollView().contentOffset().x, 200, 1e-6);
    Pass(3);
    Pass(0.3);
    EXPECT_EQ(gallery->currentScrollPage(), 3u);
    EXPECT_EQ(pagesCovered(),
              (std::vector<std::pair<int, std::string>>{{2, "pic2"}, {3, "pic3"}, {4, "pic4"}}));
    EXPECT_EQ(gallery->GetPageControl().currentPage(), 3);
    // This flip goes from page 3 to page 4, the last of the five.
    Pass(3);
    Pass(0.3);
    // From the last page the timer flips back to the first.
    Pass(3);
    Pass(0.3);
    EXPECT_EQ(gallery->GetScrollView().contentOffset().x, 0);
    EXPECT_EQ(gallery->GetPageControl().currentPage(), 0);
    EXPECT_GT(AdEvents("ZELKIT_AD_1"), 0);
}

// The alert on screen: a press that moves across its gallery drags it, and letting go settles it on the
// nearest page, where the page indicator follows; the press taps no picture.
TEST_F(AdvertisementAlertTest, ADragAcrossTheGalleryMovesItAPageAndSnaps) {
    auto alert = AdvertisementAlertView::Make({0, 0, 300, 300}, Ads(3, "https://example.com/ad"), 1);
    alert->show();
    // Lets the opening animation finish before positions are read; coordinates taken while the
    // alert is still moving would miss the gallery.
    Pass(1.0);
    // Brings the screen side up to date with the windows, so that the lookup below can find the
    // one belonging to the delegate window.
    Platform::UIWindowScreen::GetInstance().Sync();
    auto window = Platform::UIApplication::GetInstance().GetDelegateWindow();
    ASSERT_TRUE(window);
    Platform::UIScreenWindow* screen = Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window);
    ASSERT_NE(screen, nullptr);
    ImageGalleryView& gallery = *alert->contentView;
    Platform::UIScrollView& pictures = gallery.GetScrollView();
    const Platform::CGRect frame = gallery.FrameInRoot();
    const double W = frame.size.width;
    ASSERT_GT(W, 0.0);
    // The gallery's frame is in root coordinates while presses are given relative to the screen
    // window, so that window's origin is subtracted.
    const double y = frame.GetMidY() - screen->GetScreenFrame().origin.y;
    const double left = frame.origin.x - screen->GetScreenFrame().origin.x;
    struct Case {
        double from; // where the press begins, in gallery widths
        double to;   // where it lifts
        long page;   // the page it settles on
    };
    // The cases build on each other, each starting on the page where the last one settled. The
    // third goes from offset W by 0.8 W to 1.8 W and settles on 2 W; the fifth goes from 2 W back
    // by 0.6 W to 1.4 W and settles on W.
    const Case cases[] = {
        {0.7, 0.4, 0}, // less than half a page: back to the first
        {0.8, 0.2, 1}, // more than half: on to the second
        {0.9, 0.1, 2}, // and the third
        {0.2, 0.1, 2}, // past the last page, nothing further
        {0.2, 0.8, 1}, // back a page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        const double start = pictures.contentOffset().x;
        ASSERT_TRUE(screen->Press(left + c.from * W, y));
        // Little steps, as a pointer moves; the first ones stay within the threshold.
        for (int step = 1; step <= 10; ++step) {
            screen->MoveTo(left + (c.from + (c.to - c.from) * step / 10.0) * W, y);
        }
        EXPECT_TRUE(pictures.isDragging());
        // The content follows the pointer one to one in the opposite direction, and the distance
        // spent within the threshold counts too. Three pictures put the last page at 2 W, and the
        // offset stops there without overshooting.
        EXPECT_NEAR(pictures.contentOffset().x, std::clamp(start + (c.from - c.to) * W, 0.0, 2 * W), 1e-6);
        EXPECT_GT(pictures.IndicatorAlpha(), 0.0);
        EXPECT_TRUE(screen->Release(left + c.to * W, y));
        EXPECT_FALSE(pictures.isDragging());
        // Release starts the settling scroll; once its duration has passed the offset must be
        // exactly on a page.
        Pass(Platform::UIScrollView::kScrollSeconds);
        EXPECT_FALSE(pictures.isDecelerating());
        EXPECT_DOUBLE_EQ(pictures.contentOffset().x, c.page * W);
        EXPECT_EQ(gallery.GetPageControl().currentPage(), c.page);
        EXPECT_EQ(gallery.currentScrollPage(), static_cast<uint64_t>(c.page));
        // A drag must not leave the automatic flipping switched off.
        EXPECT_TRUE(gallery.IsTimerRunning());
    }
    EXPECT_EQ(KXAlertView::getPopedView(), alert.get()) << "no picture was tapped";
    EXPECT_EQ(AdEvents("ZELKIT_AD_2"), 0);
}

TEST_F(AdvertisementAlertTest, TapOnAPictureWithAJumpUrl) {
    // The taps come in as the screen hands them over: at a point of the gallery, through its pictures.
    auto plain = ImageGalleryView::Make({0, 0, 100, 50});
    plain->setImgList(Ads(1));
    // The tap is accepted even though the ad has no jump URL; it just records no action.
    EXPECT_TRUE(plain->TapAt({50, 20}));
    EXPECT_EQ(AdEvents("ZELKIT_AD_2"), 0);

    auto alert = AdvertisementAlertView::Make({0, 0, 300, 300}, Ads(2, "https://example.com/ad"), 1);
    alert->show();
    const Platform::CGRect gallery = alert->contentView->bounds();
    // For the 280 by 140 gallery this is the point (140, 35), centred across and in the upper
    // half.
    EXPECT_TRUE(alert->contentView->TapAt({gallery.GetMidX(), gallery.GetMidY() / 2.0}));
    // Gives the alert time to close, since a tap on a picture with a jump URL dismisses it, unlike
    // a button tap.
    Pass(0.25);
    EXPECT_EQ(KXAlertView::getPopedView(), nullptr);
    EXPECT_EQ(AdEvents("ZELKIT_AD_2"), 1);
}

} // namespace
