/*
 * Checks how notices become pop-up alerts and a scrolling banner, and how those are queued, shown,
 * dismissed, drawn and turned. A test writes a layout, hands notices to the announcement manager
 * or builds a view directly, then moves a simulated clock forward and looks at the view on screen,
 * its frames, its animations or its pixels. Window, notification centre, screen size and manager
 * are process-wide objects, so a step sees what earlier steps in the same test left behind. Alert
 * notifications are collected in order, which is how the tests tell a plain dismissal from one
 * that lets the next notice through. Nothing timed happens until the clock is stepped, so the size
 * and order of the steps matter.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIWindow.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/platform/AnnouncementAlertView.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/CustomizeButton.h"
#include "sdk/platform/GameAlertView.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/ZIZodaScrollTextView.h"
#include "sdk/platform/ZKCommonMethods.h"

#include <algorithm>
#include <cmath>
#include "tests/sdk/platform/NoticeFixture.h"

namespace {

using Platform::CGRect;

// Extends the notice fixture with a recorder for alert notifications and helpers to build notices,
// read the alert on screen and step time.
class NoticeAlertTest : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        Platform::NotificationCenter::GetDefault().AddObserver(
            this, "", [this](const std::string& name, const Platform::NotificationCenter::UserInfo&) {
                // rfind with position 0 can match only at the start, so this is a prefix test.
                // Other notifications must stay out, because the tests compare the whole list.
                if (name.rfind("nKXAlertView", 0) == 0) {
                    posted.push_back(name);
                }
            });
    }

    // Builds a notice whose title and content are derived from its id, so a label can be traced
    // back to its notice. Type 0 goes to an alert and type 1 to the banner; showStyle 1 picks the
    // White layout, and tests that want Blue set 2 afterwards.
    static AnnouncementManager::Model Notice(const std::string& id, const std::string& link = "",
                                             int noticeType = 0) {
        auto model = std::make_shared<PushMessageDataModel>();
        model->msgID = id;
        model->msgTitle = "Title " + id;
        model->msgContent = "Content " + id;
        model->msgUrl = link;
        model->setNoticeType(noticeType);
        model->showStyle = 1;
        return model;
    }
    static KXAlertView* OnScreen() { return KXAlertView::getPopedView(); }
    // Gives an empty string when no alert is up, when the alert is of another kind, or when its
    // notice has no id. A comparison with an expected id then fails instead of dereferencing null.
    static std::string OnScreenId() {
        auto* alert = dynamic_cast<AnnouncementAlertView*>(OnScreen());
        return alert && alert->model && alert->model->msgID ? *alert->model->msgID : std::string();
    }
    // Lays the screen out and runs what is due after `seconds`.
    static void Pass(double seconds) {
        auto& queue = Platform::MainQueue::GetInstance();
        // The clock moves before the queue is drained, so work falling due in this step runs now;
        // layout comes last, so it covers views that work has added or changed. Pass(0) moves no
        // time but still drains and lays out. Steps add up: Pass(0.2) then Pass(0.06) stands at
        // 0.26 s.
        queue.AdvanceClock(seconds);
        queue.Drain();
        Platform::UIApplication::GetInstance().GetDelegateWindow()->layoutIfNeeded();
    }
    // Reduces the recorded user actions to the notice events, in order, as "name:id". An action
    // without a messageId gives "name:" with nothing after the colon, so it still shows up in a
    // comparison.
    static std::vector<std::string> NoticeEvents() {
        std::vector<std::string> events;
        for (const auto& action : AnalyticsInterface::GetUserActions()) {
            if (action.name.rfind("ZELKIT_NOTICE_", 0) == 0) {
                auto id = action.params.find("messageId");
                events.push_back(action.name + ":" + (id == action.params.end() ? "" : id->second));
            }
        }
        return events;
    }

    // Names of the alert notifications in the order they were posted. Tests clear it before the
    // step they want to observe.
    std::vector<std::string> posted;
};

// Walks the queue from end to end: the first notice shows at once, and closing one brings up the
// next only after its fade has finished.
TEST_F(NoticeAlertTest, ThreeNoticesShowOneAtATime) {
    WriteLayout("WhiteAlertImages", StandardLayout());
    AnnouncementManager& manager = AnnouncementManager::sharedInstance();
    manager.showAlertWithModelList({Notice("m1"), Notice("m2"), Notice("m3")});
    ASSERT_NE(OnScreen(), nullptr);
    EXPECT_EQ(OnScreen(), manager.GetAlertView().get());
    EXPECT_EQ(OnScreen()->tag(), KXAlertView::kAlertTag);
    EXPECT_EQ(OnScreenId(), "m1");
    // The notice on screen is no longer in the queue, so three notices leave two waiting.
    EXPECT_EQ(manager.GetQueueLength(), 2u);
    Pass(0);

    for (const char* next : {"m2", "m3"}) {
        // The alert is looked up again on each turn, since the one closed in the previous turn has
        // been replaced.
        ASSERT_NE(OnScreen()->cancelButton, nullptr);
        EXPECT_EQ(OnScreen()->cancelButton->titleForState(), "关闭");
        posted.clear();
        OnScreen()->cancelButton->SendTouchUpInside();
        EXPECT_EQ(posted, std::vector<std::string>{"nKXAlertViewCanShowNext"});
        // The tap posts the permission to go on immediately, while Dismissed waits for the fade.
        // At 0.2 s the fade is still running; 0.06 s more reaches 0.26 s, past its end at 0.25 s,
        // and by then the next notice is up.
        Pass(0.2);
        EXPECT_EQ(posted.size(), 1u) << "the fade lasts 0.25 s";
        Pass(0.06);
        EXPECT_EQ(posted, (std::vector<std::string>{"nKXAlertViewCanShowNext", "nKXAlertViewDismissed"}));
        EXPECT_EQ(OnScreenId(), next);
    }
    EXPECT_EQ(manager.GetQueueLength(), 0u);
    // One event per notice, in the order shown. Closing with the cancel button adds no event, or
    // the list would be longer.
    EXPECT_EQ(NoticeEvents(),
              (std::vector<std::string>{"ZELKIT_NOTICE_1:m1", "ZELKIT_NOTICE_1:m2", "ZELKIT_NOTICE_1:m3"}));
}

// Covers a second list arriving behind a visible alert, and a third arriving when the screen has
// been freed without the queue moving on.
TEST_F(NoticeAlertTest, ListsArrivingWhileAnAlertIsUpQueueBehindTheOlderOnes) {
    WriteLayout("WhiteAlertImages", StandardLayout());
    AnnouncementManager& manager = AnnouncementManager::sharedInstance();
    manager.showAlertWithModelList({Notice("a1"), Notice("a2")});
    manager.showAlertWithModelList({Notice("b1"), Notice("b2")});
    EXPECT_EQ(OnScreenId(), "a1");
    // a2, b1 and b2 wait, in that order; a1 is on screen and not counted.
    EXPECT_EQ(manager.GetQueueLength(), 3u);
    // The screen is free but older notices wait: the new list's first shows at once, the rest queue.
    OnScreen()->dismissWithStyle(0);
    // Style 0 removes the alert without a clock step, and without the second argument no Dismissed
    // is posted. The queue therefore stays put, and a2 does not take the free screen before this
    // list arrives.
    manager.showAlertWithModelList({Notice("c1"), Notice("c2")});
    EXPECT_EQ(OnScreenId(), "c1");
    // c1 went straight to the screen, so only c2 joins a2, b1 and b2.
    EXPECT_EQ(manager.GetQueueLength(), 4u);
}

// The argument of hideAlert selects what goes: 0 the alert, 1 the banner, 2 both. The waiting
// notices are dropped in all three cases, even when the alert itself stays.
TEST_F(NoticeAlertTest, HideAlertByKind) {
    WriteLayout("WhiteAlertImages", StandardLayout());
    struct Case {
        int which;
        bool alertStays;
        bool bannerStays;
    };
    for (const Case& c : {Case{1, true, false}, Case{0, false, true}, Case{2, false, false}}) {
        // A fresh manager for each case, so no queue or banner is carried over from the one
        // before.
        AnnouncementManager::ResetInstance();
        AnnouncementManager& manager = AnnouncementManager::sharedInstance();
        // x1 takes the screen, x2 waits, and s1 goes to the banner because of its type 1.
        manager.showAlertWithModelList({Notice("x1"), Notice("x2"), Notice("s1", "", 1)});
        ASSERT_TRUE(manager.GetScrollTextView());
        EXPECT_NE(manager.GetScrollTextView()->superview(), nullptr);
        manager.hideAlert(c.which);
        Pass(0.25);
        EXPECT_EQ(manager.GetQueueLength(), 0u) << c.which;
        EXPECT_EQ(OnScreen() != nullptr, c.alertStays) << c.which;
        EXPECT_EQ(manager.GetScrollTextView()->superview() != nullptr, c.bannerStays) << c.which;
        // Nothing follows a hidden alert.
        EXPECT_EQ(std::count(posted.begin(), posted.end(), "nKXAlertViewDismissed"), 0) << c.which;
        // After case 1 the alert is still up and would make the next round's x1 wait instead of
        // showing. It is taken down without a Dismissed post, because the count above runs over
        // all rounds: posted is not cleared between them.
        if (OnScreen() != nullptr) {
            OnScreen()->dismissWithStyle(0);
        }
    }
}

// The details button closes the alert like the cancel button does, but posts DoNotShowNext, so the
// Dismissed that follows the fade leaves d2 waiting.
TEST_F(NoticeAlertTest, DetailsOpensTheLinkAndHoldsTheQueueUntilTheWebViewCloses) {
    WriteLayout("WhiteAlertImages", StandardLayout());
    AnnouncementManager& manager = AnnouncementManager::sharedInstance();
    manager.showAlertWithModelList({Notice("d1", "https://example.com/n"), Notice("d2")});
    auto* details =
        dynamic_cast<Platform::UIButton*>(OnScreen()->viewWithTag(AnnouncementManager::kConfirmTag));
    // The cast gives null both when no view has the tag and when the tagged view is not a button.
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->titleForState(), "详情");
    posted.clear();
    details->SendTouchUpInside();
    Pass(0.25);
    EXPECT_EQ(posted, (std::vector<std::string>{"nKXAlertViewDoNotShowNext", "nKXAlertViewDismissed"}));
    EXPECT_EQ(OnScreen(), nullptr);
    ASSERT_FALSE(NoticeEvents().empty());
    // Opening the link is recorded as event 2 with the id of the notice it belongs to.
    EXPECT_EQ(NoticeEvents().back(), "ZELKIT_NOTICE_2:d1");
    // The web view's closing moves the queue on.
    Platform::NotificationCenter::GetDefault().Post(AnnouncementManager::kCanShowNextNotification);
    // These are the two names the cancel button's path posts, in the same order: permission first,
    // then Dismissed. d2 is up with no clock step in between, so the observers run inside Post.
    Platform::NotificationCenter::GetDefault().Post(KXAlertView::kDismissedNotification);
    EXPECT_EQ(OnScreenId(), "d2");
}

// With the content band removed the alert is the title band plus the button row, 40 + 44 = 84
// points high. A confirm button halves the row, 280 / 2 = 140 each; without it the cancel button
// takes all 280.
TEST_F(NoticeAlertTest, AlertLayoutSumsBandsAndSharesTheButtonRow) {
    Plist layout = StandardLayout();
    layout.Find("AlertView")->Remove("content");
    WriteLayout("WhiteAlertImages", layout);
    struct Case {
        std::string link;
        CGRect cancel;
        bool confirm;
    };
    for (const Case& c : {Case{"https://x/", {0, 40, 140, 44}, true}, Case{"", {0, 40, 280, 44}, false}}) {
        // The confirm title is passed in both cases, so a title without a block and link does not
        // bring the button. The explicit Block gives the conditional a type that nullptr can
        // convert to; a bare lambda would not compile here.
        auto alert = AnnouncementManager::getAlertViewWithStyle(
            0, "关闭", [] {}, "详情", c.link.empty() ? nullptr : AnnouncementManager::Block([] {}),
            Notice("l1", c.link));
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->frame(), CGRect(0, 0, 280, 84));
        EXPECT_EQ(alert->verticalViewFrame, CGRect(0, 0, 280, 84));
        // Portrait and landscape frames agree because the screen is upright and the layout has no
        // content band.
        EXPECT_EQ(alert->horizontalViewFrame, CGRect(0, 0, 280, 84));
        ASSERT_TRUE(alert->cancelButton);
        EXPECT_EQ(alert->cancelButton->frame(), c.cancel) << c.link;
        auto* confirm = alert->viewWithTag(AnnouncementManager::kConfirmTag);
        EXPECT_EQ(confirm != nullptr, c.confirm);
        if (confirm != nullptr) {
            EXPECT_EQ(confirm->frame(), CGRect(140, 40, 140, 44));
        }
        auto* title = alert->viewWithTag(AnnouncementManager::kTitleTag);
        ASSERT_NE(title, nullptr);
        // back() on an empty list is undefined, so this has to stop the test before the next line.
        ASSERT_FALSE(title->subviews().empty());
        auto* label = dynamic_cast<Platform::UILabel*>(title->subviews().back().get());
        ASSERT_NE(label, nullptr);
        // The title band carries the general heading, not the notice's own "Title l1", which
        // belongs to the content band.
        EXPECT_EQ(label->text(), "系统公告");
    }
}

// An empty title in the layout is treated differently for the two buttons: cancel falls back to
// the title passed by the caller, while confirm is left out although it has a title, a block and a
// link.
TEST_F(NoticeAlertTest, EmptyButtonTitles) {
    Plist layout = StandardLayout();
    layout.Find("AlertView")->Find("cancelButton")->Set("buttonTitle", "");
    layout.Find("AlertView")->Find("confirmButton")->Set("buttonTitle", "");
    WriteLayout("WhiteAlertImages", layout);
    auto alert = AnnouncementManager::getAlertViewWithStyle(
        0, "关闭", [] {}, "详情", [] {}, Notice("e1", "https://x/"));
    ASSERT_TRUE(alert && alert->cancelButton);
    EXPECT_EQ(alert->cancelButton->titleForState(), "关闭");
    EXPECT_TRUE(alert->otherButtons.empty());
}

// Follows the content band through short text, a shifted band, empty content and text too long to
// fit. Several layouts are written in turn, and an alert is built from the one written last.
TEST_F(NoticeAlertTest, TextContentBands) {
    WriteLayout("WhiteAlertImages", StandardLayout());
    // Has to be the font the content band uses, as the expected heights below are measured with
    // it.
    const Platform::UIFont font = Platform::UIFont::systemFontOfSize(14);
    auto shortNotice = Notice("t1");
    auto alert = AnnouncementManager::getAlertViewWithStyle(
        0, "关闭", [] {}, "详情", nullptr, shortNotice);
    ASSERT_TRUE(alert);
    auto* band = alert->viewWithTag(AnnouncementManager::kContentTag);
    ASSERT_NE(band, nullptr);
    // Title and text are stacked: 5 above the title, 20 below it, then the text and 10 more, both
    // measured at a width of 260. If each were one line of 17 points, the title would end at 5 +
    // 17 + 20 = 42, the band would be 42 + 17 + 10 = 69 and the alert 40 + 69 + 44 = 153.
    const double titleBottom = 5 + font.sizeOfText("Title t1", 260).height + 20;
    // The sum is rounded through float as the band's height is; at the tolerance of
    // EXPECT_DOUBLE_EQ an unrounded double could differ.
    const double expected = static_cast<float>(titleBottom + font.sizeOfText("Content t1", 260).height + 10);
    EXPECT_DOUBLE_EQ(band->frame().size.height, expected);
    EXPECT_DOUBLE_EQ(alert->frame().size.height, 40 + expected + 44);
    EXPECT_DOUBLE_EQ(alert->verticalViewFrame.size.height, 40 + expected + 44);

    // The notice's title stands on the content view's centre x, which follows the band's x.
    Plist shifted = StandardLayout();
    // A band at x = 0 could not tell the two rules apart. At x = 20 the centre is 20 + 140 = 160,
    // whereas half the width would be 140.
    shifted.Find("AlertView")->Find("content")->Set("view", Frame(20, 40, 280, 150));
    WriteLayout("WhiteAlertImages", shifted);
    alert = AnnouncementManager::getAlertViewWithStyle(
        0, "关闭", [] {}, "详情", nullptr, Notice("t4"));
    ASSERT_TRUE(alert);
    // Without this flag the test would pass when no label carries the title, since the check sits
    // inside the loop.
    bool titleCentred = false;
    for (const auto& view : alert->viewWithTag(AnnouncementManager::kContentTag)->subviews()) {
        auto* label = dynamic_cast<Platform::UILabel*>(view.get());
        if (label != nullptr && label->text() == "Title t4") {
            titleCentred = true;
            EXPECT_DOUBLE_EQ(label->center().x, 20 + 280 / 2.0);
        }
    }
    EXPECT_TRUE(titleCentred);
    // The parts below rely on the standard content band of 150 points at x = 0.
    WriteLayout("WhiteAlertImages", StandardLayout());

    // Empty content shows the link.
    auto linkOnly = Notice("t2", "https://example.com/only");
    // Notice() fills in a content, so it has to be emptied for the link to take its place.
    linkOnly->msgContent = "";
    alert = AnnouncementManager::getAlertViewWithStyle(
        0, "关闭", [] {}, "详情", nullptr, linkOnly);
    bool linkShown = false;
    for (const auto& view : alert->viewWithTag(AnnouncementManager::kContentTag)->subviews()) {
        auto* label = dynamic_cast<Platform::UILabel*>(view.get());
        linkShown = linkShown || (label != nullptr && label->text() == "https://example.com/only");
    }
    EXPECT_TRUE(linkShown);

    // A long text scrolls in the band, which keeps its height; the first layout flashes it.
    auto longNotice = Notice("t3");
    // Enough text to exceed the 150 points of the band, which makes the band keep its height and
    // put the text in a scroll view.
    longNotice->msgContent = std::string(2000, 'w') + " end";
    AnnouncementManager::sharedInstance().showAlertWithModelList({longNotice});
    KXAlertView* shown = OnScreen();
    ASSERT_NE(shown, nullptr);
    auto* scroll = dynamic_cast<Platform::UIScrollView*>(shown->viewWithTag(KXAlertView::kFlashScrollTag));
    ASSERT_NE(scroll, nullptr);
    EXPECT_DOUBLE_EQ(shown->viewWithTag(AnnouncementManager::kContentTag)->frame().size.height, 150);
    Pass(0);
    // Looked up afresh rather than reusing the earlier pointer, so the checks apply to whichever
    // view carries the tag after layout.
    auto* relaid = dynamic_cast<Platform::UIScrollView*>(shown->viewWithTag(KXAlertView::kFlashScrollTag));
    ASSERT_NE(relaid, nullptr);
    // The indicator shows along the right edge, then fades.
    EXPECT_EQ(relaid->IndicatorAlpha(), 1.0);
    const Platform::CGRect bar = relaid->VerticalIndicatorFrame();
    EXPECT_GT(bar.size.height, 0.0);
    // The bar may stand up to 3 points in from the edge.
    EXPECT_NEAR(bar.GetMaxX(), relaid->bounds().size.width, 3.0);
}

// A long notice dragged 60 points: its text moves within its scroll view and shows nowhere else, not
// over the notice's title above it nor over the buttons below.
TEST_F(NoticeAlertTest, ALongNoticeDraggedShowsItsTextOnlyWithinItsScrollView) {
    WriteLayout("WhiteAlertImages", StandardLayout());
    auto longNotice = Notice("t5");
    longNotice->msgContent = std::string(600, 'w') + " end";
    AnnouncementManager::sharedInstance().showAlertWithModelList({longNotice});
    KXAlertView* shown = OnScreen();
    ASSERT_NE(shown, nullptr);
    // Longer than the 0.3 s bounce, so the alert is at rest before frames are measured and
    // pictures taken.
    Pass(1.0);
    auto* scroll = dynamic_cast<Platform::UIScrollView*>(shown->viewWithTag(KXAlertView::kFlashScrollTag));
    ASSERT_NE(scroll, nullptr);
    // At least 60 points of text must be hidden below, or the drag would hit the end and the
    // offset would fall short of 60.
    ASSERT_GT(scroll->contentSize().height, scroll->bounds().size.height + 60.0);
    // The scroll view in the alert's points (no transform stands between them).
    const CGRect inRoot = scroll->FrameInRoot();
    const CGRect alertInRoot = shown->FrameInRoot();
    // The pictures start at the alert's own corner, while FrameInRoot counts from the window, so
    // the alert's origin is subtracted.
    const CGRect place = inRoot.Offset(-alertInRoot.origin.x, -alertInRoot.origin.y);
    ASSERT_GT(place.origin.y, 20.0) << "the notice's title lies above the scroll view";

    const Platform::UIImage before = Platform::UIViewPainter::Render(*shown);
    scroll->DragBy(0, 60);
    EXPECT_EQ(scroll->contentOffset().y, 60.0);
    const Platform::UIImage after = Platform::UIViewPainter::Render(*shown);
    ASSERT_EQ(after.GetWidth(), before.GetWidth());
    ASSERT_EQ(after.GetHeight(), before.GetHeight());
    int outside = 0;
    int inside = 0;
    for (int y = 0; y < after.GetHeight(); ++y) {
        for (int x = 0; x < after.GetWidth(); ++x) {
            // Four bytes per pixel, row after row: in a picture 280 wide, pixel (3, 2) starts at
            // (2 * 280 + 3) * 4 = 2252.
            const std::size_t at = (static_cast<std::size_t>(y) * after.GetWidth() + x) * 4;
            const bool same =
                std::equal(&before.GetPixels()[at], &before.GetPixels()[at] + 4, &after.GetPixels()[at]);
            if (!same) {
                // The pixel's centre decides which side of the scroll view's edge it is on. The
                // conditional yields the counter itself, so the increment acts on one of the two.
                ++(place.Contains({x + 0.5, y + 0.5}) ? inside : outside);
            }
        }
    }
    EXPECT_EQ(outside, 0) << "pixels changed outside the scroll view";
    // Guards against an empty pass: had the drag drawn nothing new, no pixel outside would have
    // changed either.
    EXPECT_GT(inside, 0) << "the text moved within it";
}

// The alert's backdrop covers the window: a tap outside the alert reaches nothing under it, while the
// alert's own buttons take theirs; once the alert is gone the view beneath has its taps again.
TEST_F(NoticeAlertTest, TheBackdropKeepsTapsOutsideTheAlertFromTheViewsBeneath) {
    WriteLayout("WhiteAlertImages", StandardLayout());
    std::shared_ptr<Platform::UIWindow> window = Platform::UIApplication::GetInstance().GetDelegateWindow();
    ASSERT_TRUE(window);
    auto beneath = Platform::UIButton::buttonWithFrame({0, 0, 320, 60});
    int presses = 0;
    beneath->setAction([&](Platform::UIButton&) { ++presses; });
    window->addSubview(beneath);
    // Proves that the button takes this tap while nothing covers it, so the refusal further down
    // can be put down to the backdrop.
    EXPECT_TRUE(window->TapAt({160, 30}));
    EXPECT_EQ(presses, 1);

    AnnouncementManager::sharedInstance().showAlertWithModelList({Notice("b1")});
    KXAlertView* shown = OnScreen();
    ASSERT_NE(shown, nullptr);
    Pass(1.0);
    // The tap point at y = 30 must lie off the alert itself, otherwise the alert and not the
    // backdrop would be what stops it.
    ASSERT_GT(shown->FrameInRoot().origin.y, 60.0) << "the alert lies below the button";
    // False means no view handled the tap; it is swallowed, not passed on.
    EXPECT_FALSE(window->TapAt({160, 30}));
    EXPECT_EQ(presses, 1) << "the backdrop keeps the tap";

    ASSERT_NE(shown->cancelButton, nullptr);
    const CGRect cancel = shown->cancelButton->FrameInRoot();
    EXPECT_TRUE(window->TapAt({cancel.GetMidX(), cancel.GetMidY()}));
    Pass(1.0);
    EXPECT_EQ(OnScreen(), nullptr);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), KXAlertView::kDismissedNotification), 1);
    EXPECT_TRUE(window->TapAt({160, 30}));
    EXPECT_EQ(presses, 2);
    // The window belongs to the application object, while the button's action refers to the local
    // counter, so the button is taken off before that counter goes out of scope.
    beneath->removeFromSuperview();
}

// The game alert's buttons stand on its bottom panel, inside the alert, side by side (or one centred), and
// a tap on either goes to it through the delegate window and closes the alert.
TEST_F(NoticeAlertTest, TheGameAlertsButtonsStandOnItsBottomPanelAndTakeTaps) {
    std::shared_ptr<Platform::UIWindow> window = Platform::UIApplication::GetInstance().GetDelegateWindow();
    ASSERT_TRUE(window);
    struct Case {
        const char* confirm;
        const char* cancel;
        std::size_t buttons;
    };
    // An empty title leaves that button out, which gives two buttons once and a single one twice.
    for (const Case& c : {Case{"确定", "取消", 2}, Case{"确定", "", 1}, Case{"", "取消", 1}}) {
        SCOPED_TRACE(std::string(c.confirm) + "/" + c.cancel);
        GameAlertView::qlnoticeWithMsg("今天维护两小时。", "提示", c.confirm, c.cancel);
        auto* alert = dynamic_cast<GameAlertView*>(OnScreen());
        ASSERT_NE(alert, nullptr);
        Pass(1.0);
        // Cancel is collected first, so with two buttons the check below also requires it to stand
        // to the left of confirm.
        std::vector<Platform::UIButton*> buttons;
        if (alert->cancelButton) {
            buttons.push_back(alert->cancelButton.get());
        }
        for (const auto& button : alert->otherButtons) {
            buttons.push_back(button.get());
        }
        ASSERT_EQ(buttons.size(), c.buttons);
        ASSERT_NE(alert->bottomView, nullptr);
        const CGRect strip = alert->bottomView->frame();
        for (Platform::UIButton* button : buttons) {
            const CGRect frame = button->frame();
            EXPECT_GE(frame.size.width, 100.0);
            EXPECT_GE(frame.size.height, 24.0);
            EXPECT_GE(frame.GetMinY(), strip.GetMinY());
            EXPECT_LE(frame.GetMaxY(), strip.GetMaxY());
            EXPECT_LE(frame.GetMaxY(), alert->bounds().size.height)
                << "inside the alert, where touches reach";
        }
        if (buttons.size() == 2) {
            EXPECT_LE(buttons[0]->frame().GetMaxX(), buttons[1]->frame().GetMinX());
        } else {
            // A lone button is centred, whether it is cancel or confirm.
            EXPECT_NEAR(buttons[0]->center().x, alert->bounds().size.width / 2.0, 1e-9);
        }
        // The last one is confirm when there are two, or the single button otherwise.
        const CGRect last = buttons.back()->FrameInRoot();
        EXPECT_TRUE(window->TapAt({last.GetMidX(), last.GetMidY()}));
        Pass(1.0);
        EXPECT_EQ(OnScreen(), nullptr);

        // Made as that entry makes it, with blocks that count: a tap on each button runs its own block only.
        for (std::size_t tapped = 0; tapped < c.buttons; ++tapped) {
            SCOPED_TRACE(tapped);
            int cancelled = 0;
            int confirmed = 0;
            auto counting = std::make_shared<GameAlertView>();
            // The cancel title and block come before the confirm ones here, the reverse of the
            // title order in qlnoticeWithMsg.
            counting->initWithTxt(
                "今天维护两小时。", "提示", c.cancel, [&cancelled] { ++cancelled; }, c.confirm,
                [&confirmed] { ++confirmed; });
            counting->show();
            ASSERT_EQ(OnScreen(), counting.get());
            Pass(1.0);
            std::vector<Platform::UIButton*> shown;
            if (counting->cancelButton) {
                shown.push_back(counting->cancelButton.get());
            }
            for (const auto& button : counting->otherButtons) {
                shown.push_back(button.get());
            }
            ASSERT_EQ(shown.size(), c.buttons);
            const bool cancel = shown[tapped] == counting->cancelButton.get();
            const CGRect frame = shown[tapped]->FrameInRoot();
            // With the local handle gone, being shown is what has to keep the alert alive for the
            // tap. The frame and the cancel flag are read beforehand because the raw pointers in
            // shown may dangle once the alert has closed.
            counting.reset();
            EXPECT_TRUE(window->TapAt({frame.GetMidX(), frame.GetMidY()}));
            Pass(1.0);
            EXPECT_EQ(OnScreen(), nullptr);
            // Checking both counters catches a tap that runs the wrong block, both blocks, or one
            // block twice.
            EXPECT_EQ(cancelled, cancel ? 1 : 0);
            EXPECT_EQ(confirmed, cancel ? 0 : 1);
        }
    }
}

// On a screen 480 points high, content type 1 gives up 62 points of its band, 150 - 62 = 88, while
// type 0 keeps the 150 of the layout.
TEST_F(NoticeAlertTest, PictureBandsOnASmallScreen) {
    Platform::ScreenFacts::GetInstance().SetBounds(320, 480);
    Plist layout = StandardLayout();
    // Without the text part the band's height comes from the layout and not from measured text.
    layout.Find("AlertView")->Find("content")->Remove("contentText");
    WriteLayout("WhiteAlertImages", layout);
    for (const auto& [contentType, height] : {std::pair<int, double>{1, 150 - 62}, {0, 150}}) {
        auto notice = Notice("p1");
        notice->contentType = contentType;
        auto alert = AnnouncementManager::getAlertViewWithStyle(
            0, "关闭", [] {}, "详情", nullptr, notice);
        ASSERT_TRUE(alert);
        EXPECT_DOUBLE_EQ(alert->viewWithTag(AnnouncementManager::kContentTag)->frame().size.height, height)
            << contentType;
    }
}

// A layout with no AlertView entry cannot produce an alert. The call reports false, logs the
// notice's id and does not queue the notice, so it will not come up later.
TEST_F(NoticeAlertTest, AStyleWithoutAlertLayoutShowsNothingAndSaysSo) {
    WriteLayout("WhiteAlertImages", Dict({{"BannerView", Dict({})}}));
    AnnouncementManager& manager = AnnouncementManager::sharedInstance();
    EXPECT_FALSE(manager.showAlertWithModel(Notice("n1"), false));
    EXPECT_EQ(OnScreen(), nullptr);
    EXPECT_EQ(manager.GetQueueLength(), 0u);
    EXPECT_NE(LogText().find("no alert for notice n1"), std::string::npos);
    EXPECT_FALSE(manager.showAlertWithModel(Notice("s1", "", 1), false));
}

// Follows one banner from its first list through background and foreground, a second list and
// hiding.
TEST_F(NoticeAlertTest, BannerTextsStyleFramesAndWindowLevels) {
    Plist blue = StandardLayout();
    blue.Find("BannerView")->Set("text", "blue");
    WriteLayout("WhiteAlertImages", StandardLayout());
    WriteLayout("BlueAlertImages", blue);
    AnnouncementManager& manager = AnnouncementManager::sharedInstance();
    auto a = Notice("s1", "", 1);
    a->msgContent = "A";
    a->showStyle = 2;
    auto b = Notice("s2", "https://b/", 1);
    b->msgContent = "B";
    b->showStyle = 2;
    manager.showAlertWithModelList({a, b});
    auto banner = manager.GetScrollTextView();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->tag(), AnnouncementManager::kBannerTag);
    // Each message is followed by five spaces, including the last, and all of them run together in
    // one label. The link of the second notice is not part of the text.
    EXPECT_EQ(banner->textLbl->text(), "A     B     ");
    // The notice's showStyle counts from 1 and the view's style from 0, so showStyle 2 becomes 1.
    EXPECT_EQ(banner->viewConfig->style, 1);
    EXPECT_EQ(banner->frame(), CGRect(0, 0, 320, 30));
    ASSERT_TRUE(banner->splashWindow);
    // One above the status bar, so the banner is not covered by it.
    EXPECT_EQ(banner->splashWindow->windowLevel(), Platform::kUIWindowLevelStatusBar + 1);
    // One pass: from just past the right edge to just past the left one, width / 40 seconds.
    const auto* pass = banner->textLbl->animations().empty() ? nullptr : &banner->textLbl->animations()[0];
    // Points into the label's own animation list, so it may be read only until the background
    // notification below empties that list.
    ASSERT_NE(pass, nullptr);
    const double width = banner->textLbl->frame().size.width;
    EXPECT_TRUE(pass->repeats);
    EXPECT_DOUBLE_EQ(pass->fromFrame.GetMinX(), 320);
    EXPECT_DOUBLE_EQ(pass->toFrame.GetMinX(), -width);
    // Speed is fixed at 40 points a second, so time follows from the text's width: 120 points
    // would take 3 s. The tolerance allows for a duration kept as float.
    EXPECT_NEAR(pass->duration,
                Platform::UIFont::systemFontOfSize(12).sizeOfText("A     B     ").width / 40.0, 1e-5);

    // Background stops the pass, foreground starts it again.
    Platform::NotificationCenter::GetDefault().Post(ZKCommonMethods::kDidEnterBackgroundNotification);
    EXPECT_TRUE(banner->textLbl->animations().empty());
    // Stopping also puts the label back at its starting place, just past the right edge of the
    // 320-point screen.
    EXPECT_DOUBLE_EQ(banner->textLbl->frame().GetMinX(), 320);
    Platform::NotificationCenter::GetDefault().Post(ZKCommonMethods::kWillEnterForegroundNotification);
    // Exactly one animation: returning to the foreground restarts the pass and does not stack a
    // second.
    EXPECT_EQ(banner->textLbl->animations().size(), 1u);

    // A second list keeps the first list's style.
    auto c = Notice("s3", "", 1);
    c->msgContent = "C";
    c->showStyle = 1;
    manager.showAlertWithModelList({c});
    // The same banner object is reused. Its text is replaced, not extended, and its style stays 1
    // although showStyle 1 would give 0.
    EXPECT_EQ(manager.GetScrollTextView(), banner);
    EXPECT_EQ(banner->textLbl->text(), "C     ");
    EXPECT_EQ(banner->viewConfig->style, 1);

    manager.hideAlert(1);
    // Hiding drops the banner's window below normal windows as well as removing the banner from
    // it.
    EXPECT_EQ(banner->splashWindow->windowLevel(), Platform::kUIWindowLevelNormal - 1);
    EXPECT_EQ(banner->superview(), nullptr);
}

// Pins the default pass of 8.5 s, which an empty text leaves unchanged, and how the banner is
// placed upright and upside down.
TEST_F(NoticeAlertTest, BannerDurationsAndFrames) {
    auto banner = ZIZodaScrollTextView::Make(std::make_shared<AnnouncementViewConfig>());
    EXPECT_FLOAT_EQ(banner->animationInternal, 8.5f);
    EXPECT_DOUBLE_EQ(banner->viewHeight, 30);
    banner->setText("");
    EXPECT_FLOAT_EQ(banner->animationInternal, 8.5f);
    banner->setText("line\r\none");
    // The line break is removed and nothing is put in its place, so the words join.
    EXPECT_EQ(banner->textLbl->text(), "lineone");
    // 120 points of text pass in 3 s on any width.
    banner->setText("x", 120.0f / 40.0f);
    EXPECT_FLOAT_EQ(banner->animationInternal, 3.0f);
    struct Case {
        long orientation;
        CGRect frame;
    };
    // Orientation 1 puts the strip at the top. Orientation 2 puts it at the bottom of the
    // 568-point screen, at 568 - 30 = 538.
    for (const Case& c : {Case{1, {0, 0, 320, 30}}, Case{2, {0, 538, 320, 30}}}) {
        EXPECT_EQ(ZIZodaScrollTextView::getCurrentFrameWithViewHeight(30, c.orientation), c.frame)
            << c.orientation;
    }
}

// A phone held turned keeps its screen upright, so the banner turns itself along the user's top edge; the
// desktop's window turned wide is the screen itself, so the banner lies along its top unturned.
TEST_F(NoticeAlertTest, TheBannerTurnsOnlyWhereTheScreenIsKeptUpright) {
    // On the phone the strip is as long as the upright screen is high, 568 by 30, with its centre
    // at (305, 284). Turned a quarter, it covers x from 305 - 15 = 290 to 320 and y from 0 to 568,
    // the screen's right edge, which is the top for someone holding it turned. On the desktop the
    // 1136 points are the real width, so centre (568, 15) is simply the top.
    struct Case {
        const char* name;
        bool desktop;
        CGRect bounds;
        Platform::CGPoint centre;
        double angle;
    };
    const double kPi = 3.14159265358979323846;
    const Case cases[] = {
        {"phone", false, {0, 0, 568, 30}, {21 + 284, 269 + 15}, kPi / 2},
        {"desktop", true, {0, 0, 1136, 30}, {568, 15}, 0.0},
    };
    for (const Case& c : cases) {
        if (c.desktop) {
            Platform::UIWindow::SetScreenSize(1136, 640);
        } else {
            Platform::ScreenFacts::GetInstance().SetBounds(320, 568);
            Platform::UIApplication::GetInstance().SetStatusBarOrientation(3);
        }
        // Both cases report orientation 3, so orientation alone cannot decide whether the banner
        // turns.
        ASSERT_EQ(Platform::UIApplication::GetInstance().GetStatusBarOrientation(), 3) << c.name;
        auto banner = ZIZodaScrollTextView::Make(std::make_shared<AnnouncementViewConfig>());
        banner->show();
        EXPECT_EQ(banner->bounds(), c.bounds) << c.name;
        EXPECT_NEAR(banner->center().x, c.centre.x, 1e-9) << c.name;
        EXPECT_NEAR(banner->center().y, c.centre.y, 1e-9) << c.name;
        EXPECT_EQ(banner->transform(), Platform::CGAffineTransform::Rotation(c.angle)) << c.name;
        banner->hide();
    }
}

// Covers the opening bounce, the refusal of a second alert, dismissal with and without a
// notification, and showing the same alert again.
TEST_F(NoticeAlertTest, AlertShowAndDismissal) {
    auto first = std::make_shared<GameAlertView>();
    first->initWithTxt("message", "title", "OK", nullptr, "", nullptr);
    first->show();
    ASSERT_EQ(OnScreen(), first.get());
    auto* backdrop = first->GetBackdrop();
    ASSERT_NE(backdrop, nullptr);
    const auto* scale = first->animationForKey("transform.scale");
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->values, (std::vector<double>{0.01, 1.1, 0.9, 1.0}));
    EXPECT_DOUBLE_EQ(scale->duration, 0.3);

    // A second show, and a game alert while one is up, change nothing.
    auto second = std::make_shared<KXAlertView>(CGRect(0, 0, 10, 10));
    second->show();
    GameAlertView::qlnoticeWithMsg("m", "t", "ok", "");
    EXPECT_EQ(OnScreen(), first.get());
    // The first alert and its backdrop account for a single subview, so neither of the refused
    // alerts left anything in the window.
    EXPECT_EQ(Platform::UIApplication::GetInstance().GetDelegateWindow()->subviews().size(), 1u);

    // A plain dismiss fades out and posts nothing, which is why posted is still empty below.
    first->dismiss();
    Pass(0.25);
    EXPECT_EQ(OnScreen(), nullptr);
    EXPECT_TRUE(posted.empty());

    first->show();
    // The second argument asks for the Dismissed post. With style 0 both the removal and the post
    // happen before the call returns.
    first->dismissWithStyle(0, true);
    EXPECT_EQ(OnScreen(), nullptr);
    EXPECT_EQ(posted, std::vector<std::string>{"nKXAlertViewDismissed"});

    // A view tagged like an alert that is no alert hides nothing.
    auto impostor = std::make_shared<Platform::UIView>(CGRect(0, 0, 1, 1));
    impostor->setTag(KXAlertView::kAlertTag);
    Platform::UIApplication::GetInstance().GetDelegateWindow()->addSubview(impostor);
    EXPECT_EQ(KXAlertView::getPopedView(), nullptr);
    EXPECT_FALSE(KXAlertView::alreadyPopover());
}

// Pairs each dismissal style with its duration. Style 0 and the unknown style 9 remove the alert
// at once, with no clock step.
TEST_F(NoticeAlertTest, DismissalStyles) {
    struct Case {
        int style;
        double seconds;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0.3}, Case{2, 0.2}, Case{3, 0.25}, Case{4, 0.7}, Case{9, 0}}) {
        auto alert = std::make_shared<KXAlertView>(CGRect(0, 0, 100, 100));
        alert->show();
        alert->dismissWithStyle(c.style, true);
        if (c.seconds > 0) {
            // Two steps bracket the end: style 1 must still be up at 0.29 s and gone at 0.31 s.
            Pass(c.seconds - 0.01);
            EXPECT_NE(OnScreen(), nullptr) << c.style;
            Pass(0.02);
        }
        EXPECT_EQ(OnScreen(), nullptr) << c.style;
    }
    // posted is not cleared in the loop, so six cases have to give one Dismissed each.
    EXPECT_EQ(posted.size(), 6u);
}

// The scale of a transform without shear.
double ScaleOf(const Platform::CGAffineTransform& t) {
    // For a scale s and a turn t, a is s * cos t and b is s * sin t, so the root of their squares
    // is s whatever the turn. The sign of the scale is lost.
    return std::hypot(t.a, t.b);
}

TEST_F(NoticeAlertTest, TheBounceAndTheBackdropsFadeAreShownMoving) {
    auto alert = std::make_shared<GameAlertView>();
    alert->initWithTxt("message", "title", "OK", nullptr, "", nullptr);
    alert->show();
    ASSERT_EQ(OnScreen(), alert.get());
    Platform::UIView* backdrop = alert->GetBackdrop();
    ASSERT_NE(backdrop, nullptr);
    Pass(0);
    struct Case {
        double at;
        double scale;
    };
    // The key frames 0.01, 1.1, 0.9, 1.0 over 0.3 s, evenly spaced and linear: a quarter of the way is a
    // quarter past the first, half the way the middle of the second (1.0 exactly), three quarters half the
    // last.
    double clock = 0.0;
    // The spans last 0.1 s each. At 0.075 s three quarters of the first are done, 0.01 + 0.75 *
    // 1.09 = 0.8275; at 0.15 s half the second, 1.1 - 0.5 * 0.2 = 1.0; at 0.225 s a quarter of the
    // last, 0.9 + 0.25 * 0.1 = 0.925. The backdrop's alpha rises evenly over the same time: 0.25,
    // 0.5, 0.75.
    for (const Case& c : {Case{0.075, 0.8275}, Case{0.15, 1.0}, Case{0.225, 0.925}}) {
        SCOPED_TRACE(c.at);
        // The table holds absolute times while Pass takes a step, so the time already spent is
        // subtracted.
        Pass(c.at - clock);
        clock = c.at;
        EXPECT_NEAR(ScaleOf(alert->presentation().transform), c.scale, 1e-9);
        const double alpha = backdrop->presentationAlpha();
        EXPECT_GT(alpha, 0.0);
        EXPECT_LT(alpha, 1.0);
        EXPECT_NEAR(alpha, c.at / 0.3, 1e-9);
    }
    // Just past the end the shown values must equal the final ones, and the finished animation
    // must be gone from the alert.
    Pass(0.3 - clock + 0.001);
    EXPECT_EQ(ScaleOf(alert->presentation().transform), 1.0);
    EXPECT_EQ(backdrop->presentationAlpha(), 1.0);
    EXPECT_EQ(alert->animationForKey("transform.scale"), nullptr);
}

TEST_F(NoticeAlertTest, DismissalsAreShownMovingAndCompleteOnceAtTheirEnd) {
    struct Case {
        int style;
        double seconds;
        // At half the time: the backdrop's alpha, and the alert's scale and turn.
        double alpha;
        double scale;
        double angle;
    };
    // Fade 0.25 s ease-in-out; shrink 0.3 s and fall 0.7 s ease-in; grow 0.2 s linear.
    const Case cases[] = {{3, 0.25, 0.5, 1.0, 0.0},
                          {1, 0.3, 0.75, 1.0 - 0.99 * 0.25, 0.0},
                          {2, 0.2, 0.5, 1.0 + 9.0 * 0.5, 0.0},
                          {4, 0.7, 0.75, 1.0, -M_PI / 4 * 0.25}};
    // Halfway in time, an ease-in curve has covered a quarter of its way and the linear and
    // ease-in-out ones half. So the shrink from 1 to 0.01 stands at 0.7525 with alpha 0.75, the
    // growth from 1 to 10 at 5.5 with alpha 0.5, and the fall has turned a quarter of its 45
    // degrees.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        posted.clear();
        auto alert = std::make_shared<KXAlertView>(CGRect(0, 0, 100, 100));
        alert->show();
        // Lets the opening bounce finish, so the dismissal starts from scale 1.
        Pass(0.3);
        Platform::UIView* backdrop = alert->GetBackdrop();
        ASSERT_NE(backdrop, nullptr);
        const Platform::CGPoint start = alert->center();
        alert->dismissWithStyle(c.style, true);
        Pass(c.seconds / 2);
        const Platform::UIView::Presentation shown = alert->presentation();
        EXPECT_NEAR(backdrop->presentationAlpha(), c.alpha, 1e-9);
        EXPECT_GT(backdrop->presentationAlpha(), 0.0);
        EXPECT_NEAR(ScaleOf(shown.transform), c.scale, 1e-9);
        EXPECT_NEAR(shown.transform.GetAngle(), c.angle, 1e-9);
        if (c.style == 4) {
            EXPECT_GT(shown.center.y, start.y);
            // center() already holds the place where the fall ends, while the presentation is what
            // is on screen now, so the latter must lie between start and end.
            EXPECT_LT(shown.center.y, alert->center().y);
        }
        Pass(c.seconds / 2 - 0.01);
        // The alert stays registered as the one on screen until its animation ends, and no
        // notification is posted before that.
        EXPECT_EQ(OnScreen(), alert.get());
        EXPECT_TRUE(posted.empty());
        Pass(0.02);
        EXPECT_EQ(OnScreen(), nullptr);
        EXPECT_EQ(posted, std::vector<std::string>{"nKXAlertViewDismissed"});
        Pass(1.0);
        EXPECT_EQ(posted.size(), 1u) << "the completion runs once";
    }
}

// Two dismissals were asked for with a notification, so two are posted in the end: one when the
// fade is cut short, one when the shrink has run its time.
TEST_F(NoticeAlertTest, ASecondDismissalMidWayEndsTheFirst) {
    auto alert = std::make_shared<KXAlertView>(CGRect(0, 0, 100, 100));
    alert->show();
    Pass(0.3);
    alert->dismissWithStyle(3, true);
    Pass(0.1);
    EXPECT_TRUE(posted.empty());
    alert->dismissWithStyle(1, true);
    // The first's completion comes at once, cut short: the alert leaves.
    Pass(0);
    Pass(0);
    EXPECT_EQ(posted, std::vector<std::string>{"nKXAlertViewDismissed"});
    EXPECT_EQ(OnScreen(), nullptr);
    // The fade's own end passes without a second call; the shrink's end brings its own.
    Pass(0.16);
    // Counted from the first dismissal, the clock is now at 0.1 + 0.16 = 0.26 s, past the fade's
    // planned end at 0.25 s. The next step reaches 0.41 s, past the shrink's end at 0.1 + 0.3 =
    // 0.4 s.
    EXPECT_EQ(posted.size(), 1u);
    Pass(0.15);
    EXPECT_EQ(posted.size(), 2u);
}

TEST_F(NoticeAlertTest, BackdropRunsFromLightCentreToDarkCorners) {
    // At scale 1 a point is one pixel, so the image is 400 pixels wide and the lookup below can
    // use 400 as its row length.
    Platform::ScreenFacts::GetInstance().SetScale(1);
    auto image = KXAlertView::backgroundGradientImageWithSize({400, 300});
    ASSERT_TRUE(image);
    ASSERT_EQ(image->GetWidth(), 400);
    const auto alphaAt = [&](int x, int y) {
        // Alpha is the last of the four bytes: for (200, 150) that is index (150 * 400 + 200) * 4
        // + 3 = 240803.
        return image->GetPixels()[(static_cast<std::size_t>(y) * 400 + static_cast<std::size_t>(x)) * 4 + 3];
    };
    // 0.1 of 255 is 25.5 and 0.7 is 178.5; the margin of 1.5 leaves room for rounding to whole
    // bytes.
    EXPECT_NEAR(alphaAt(200, 150), 0.1 * 255, 1.5);
    EXPECT_NEAR(alphaAt(0, 0), 0.7 * 255, 1.5);
    EXPECT_NEAR(alphaAt(399, 299), 0.7 * 255, 1.5);
    // A point halfway along the diagonal must lie strictly between centre and corner, which rules
    // out a flat or stepped picture.
    EXPECT_LT(alphaAt(200, 150), alphaAt(100, 75));
    EXPECT_LT(alphaAt(100, 75), alphaAt(0, 0));
}

// Turns a shown alert from landscape to landscape and then to portrait. Only the second turn needs
// a new layout, and _isRotated marks it until that layout is done.
TEST_F(NoticeAlertTest, RotationsOfAShownNotice) {
    Plist layout = StandardLayout();
    layout.Find("AlertView")->Remove("content");
    WriteLayout("WhiteAlertImages", layout);
    auto& app = Platform::UIApplication::GetInstance();
    auto& device = Platform::UIDevice::GetInstance();
    app.SetStatusBarOrientation(3);
    AnnouncementManager::sharedInstance().showAlertWithModelList({Notice("r1")});
    KXAlertView* alert = OnScreen();
    ASSERT_NE(alert, nullptr);
    Pass(0);
    EXPECT_TRUE(alert->hasLayedOut);
    // The first pass places the alert at once.
    EXPECT_TRUE(std::none_of(alert->animations().begin(), alert->animations().end(),
                             [](const Platform::UIView::Animation& a) { return a.blockId != 0; }));

    // Landscape to landscape only re-centres (animated).
    app.SetStatusBarOrientation(4);
    // The status bar orientation is set first, so it is already the new one when this call makes
    // the alert react. The reaction shows without a clock step.
    device.SetOrientation(4);
    EXPECT_FALSE(alert->_isRotated);
    EXPECT_TRUE(std::any_of(alert->animations().begin(), alert->animations().end(),
                            [](const Platform::UIView::Animation& a) { return a.blockId != 0; }));
    Pass(0.8);

    // To portrait: marked, and after the animated pass laid out again without animation.
    app.SetStatusBarOrientation(1);
    device.SetOrientation(1);
    EXPECT_TRUE(alert->_isRotated);
    // Long enough for the animated turn to end, after which the alert is laid out again and the
    // mark is cleared.
    Pass(0.8);
    EXPECT_FALSE(alert->_isRotated);
    // The pass that follows the turn places the alert at once.
    EXPECT_TRUE(std::none_of(alert->animations().begin(), alert->animations().end(),
                             [](const Platform::UIView::Animation& a) { return a.blockId != 0; }));
    // The full portrait width is back, without the points a band loses on a turned screen.
    EXPECT_EQ(alert->frame().size.width, 280);
}

// Makes sure the layout done after a turn uses the notice's own style and does not fall back to
// White.
TEST_F(NoticeAlertTest, ABlueNoticeKeepsItsLayoutAfterARotation) {
    Plist white = StandardLayout();
    white.Find("AlertView")->Remove("content");
    Plist blue = white;
    blue.Find("AlertView")->Find("title")->Set("view", Frame(0, 0, 300, 60));
    WriteLayout("WhiteAlertImages", white);
    WriteLayout("BlueAlertImages", blue);
    auto notice = Notice("b1");
    notice->showStyle = 2;
    AnnouncementManager::sharedInstance().showAlertWithModelList({notice});
    KXAlertView* alert = OnScreen();
    ASSERT_NE(alert, nullptr);
    Pass(0);
    // Blue's title band is the widest at 300, and its 60 plus the 44 of the buttons make 104.
    // White's would give 280 by 84.
    EXPECT_EQ(alert->frame().size, (Platform::CGSize{300, 104}));
    Platform::UIApplication::GetInstance().SetStatusBarOrientation(3);
    Platform::UIDevice::GetInstance().SetOrientation(3);
    Pass(1);
    // Turned, the screen is 320 high, so every band loses 100 points of width: Blue's 300 gives 200 (White's
    // 280 would give 180).
    EXPECT_EQ(alert->frame().size, (Platform::CGSize{200, 104}));
}

TEST_F(NoticeAlertTest, CentreAlignsToPixels) {
    // At scale 2 a pixel is half a point, so edges may lie on multiples of 0.5.
    Platform::ScreenFacts::GetInstance().SetScale(2);
    auto alert = std::make_shared<KXAlertView>(CGRect(0, 0, 100, 100));
    alert->setCenterAlignToPixel({60.75, 60});
    // The left edge would fall at 60.75 - 50 = 10.75, which is 21.5 pixels. It goes down to 21
    // pixels, 10.5 points; the top edge, 60 - 50 = 10, already lies on a pixel and stays.
    EXPECT_DOUBLE_EQ(alert->frame().GetMinX(), 10.5);
    EXPECT_DOUBLE_EQ(alert->frame().GetMinY(), 10);
}

} // namespace
