#include "platform/web/UIWebView.h"
#include "platform/ui/ScreenFacts.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
// With X11 itself, after the test framework: X11 defines words (None, Bool) the framework uses as names.
#include "tests/platform/web/WindowPlace.h"
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace UIWebViewPlacingTests {

using Platform::UIWebView;

struct Colour {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Colour&) const = default;
};

std::string Css(const Colour& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return text;
}

int Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = mask >> shift;
    return static_cast<int>((value * 255 + top / 2) / top);
}

// Whether the display (one XGetImage of the root) shows `colour` on every pixel of `rect` (x, y, width,
// height in the root's pixels) and not on the pixels just around it.
bool DisplayShows(Display* display, const std::vector<int>& rect, const Colour& colour) {
    const int x = rect[0] - 1;
    const int y = rect[1] - 1;
    const int width = rect[2] + 2;
    const int height = rect[3] + 2;
    gdk_display_sync(gdk_display_get_default());
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    bool shows = true;
    for (int row = 0; row < height && shows; ++row) {
        for (int column = 0; column < width && shows; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            const Colour seen{Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                              Channel(pixel, image->blue_mask)};
            const bool inside = row > 0 && column > 0 && row < height - 1 && column < width - 1;
            shows = (seen == colour) == inside;
        }
    }
    XDestroyImage(image);
    return shows;
}

// What the test does to the page, in the order of a case.
enum class Step {
    // The page is placed at the case's next frame.
    PlaceNext,
    // The toolkit lays the page's window out, as its frame clock does at the next frame: before the server's
    // answers to what was asked so far were read, unless TakeAnswers came first.
    LayOut,
    // Everything the server answered so far is handled, without laying anything out.
    TakeAnswers,
    // The owner hides the page, or shows it again (the toolkit lays a window out as it shows it).
    Hide,
    Show,
    // The page paints itself anew over the whole of where it was placed last, and the display shows it: its
    // content then has that size (which the toolkit reads as the page's natural size).
    Paint,
};

struct Order {
    const char* name;
    std::vector<Step> steps;
    // The frames the PlaceNext steps take in turn (the game's window's points).
    std::vector<Platform::CGRect> frames;
};

// The page lies at kStart before each case; kWider and kTaller are other sizes elsewhere, kGrown another
// size at the same corner, kMoved the same size elsewhere.
const Platform::CGRect kStart(10, 20, 100, 80);
const Platform::CGRect kWider(30, 15, 160, 120);
const Platform::CGRect kTaller(40, 30, 90, 150);
const Platform::CGRect kMoved(50, 60, 100, 80);
const Platform::CGRect kGrown(10, 20, 160, 120);

class UIWebViewPlacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UIWebView::IsAvailable()) << "web views need a display";
        display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
        // The game's window stands in: a black X window at the root's corner, so its pixels are the root's.
        host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0, 0);
        XMapWindow(display, host);
        XSync(display, False);
        UIWebView::SetHostWindow(host);
        Platform::ScreenFacts::GetInstance().SetScale(1.0);
        page = std::make_unique<UIWebView>(kStart.origin.x, kStart.origin.y, kStart.size.width,
                                           kStart.size.height);
    }
    void TearDown() override {
        page.reset();
        UIWebView::SetHostWindow(0);
        XDestroyWindow(display, host);
        XSync(display, False);
    }

    void Place(const Platform::CGRect& frame) {
        Platform::UIOverlayPlacement placement;
        placement.frame = frame;
        placement.visible = true;
        placement.parts = {frame};
        page->Place(placement);
    }
    // The page's toolkit window.
    static GtkWidget* PageWindow() {
        GtkWidget* found = nullptr;
        GList* toplevels = gtk_window_list_toplevels();
        for (GList* item = toplevels; item != nullptr; item = item->next) {
            GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
            if (child != nullptr && WEBKIT_IS_WEB_VIEW(child)) {
                found = GTK_WIDGET(item->data);
            }
        }
        g_list_free(toplevels);
        return found;
    }
    // What the server answered so far, handled as the toolkit's turn handles it, with nothing laid out.
    static void TakeAnswers() {
        GdkDisplay* toolkit = gdk_display_get_default();
        gdk_display_sync(toolkit);
        while (GdkEvent* event = gdk_display_get_event(toolkit)) {
            gtk_main_do_event(event);
            gdk_event_free(event);
        }
    }
    // The page's window's place in the game's window, as the server has it now.
    std::vector<int> WindowPlace() const {
        GtkWidget* window = PageWindow();
        if (window == nullptr || gtk_widget_get_window(window) == nullptr) {
            return {};
        }
        return WebTests::WindowPlace(display, gdk_x11_window_get_xid(gtk_widget_get_window(window)));
    }
    static std::vector<int> Pixels(const Platform::CGRect& frame) {
        return {static_cast<int>(frame.origin.x), static_cast<int>(frame.origin.y),
                static_cast<int>(frame.size.width), static_cast<int>(frame.size.height)};
    }
    // Gives the page `colour` and waits until the display shows it over the whole of `frame`. A window whose
    // repaints the toolkit holds back never shows it; the limit is only a guard.
    bool Shows(const Platform::CGRect& frame, const Colour& colour) {
        page->EvaluateScript("document.body.style.background = '" + Css(colour) + "'", nullptr);
        return UIWebView::RunUntil([&] { return DisplayShows(display, Pixels(frame), colour); }, 20.0);
    }

    Display* display = nullptr;
    Window host = 0;
    std::unique_ptr<UIWebView> page;
};

// However the page's new places, the toolkit's layouts and the server's answers interleave, the page's
// window ends at its last place and goes on showing what the page paints.
TEST_F(UIWebViewPlacingTest, APageShowsWhatItPaintsHoweverItsPlacesAndTheToolkitsLayoutsInterleave) {
    const Step place = Step::PlaceNext;
    const Step layOut = Step::LayOut;
    const Step answers = Step::TakeAnswers;
    const Step hide = Step::Hide;
    const Step show = Step::Show;
    const Step paint = Step::Paint;
    // The toolkit holds its layouts back while it waits for the server to answer what it asked: two
    // layouts have the server's answers taken between them.
    const Order orders[] = {
        {"laid out before the server answers", {place, layOut}, {kWider}},
        {"laid out after the server answers", {place, answers, layOut}, {kWider}},
        {"grown at its corner, laid out before the answer", {place, layOut}, {kGrown}},
        {"there and back in one turn", {place, place}, {kWider, kStart}},
        {"there and back, laid out before the answers", {place, place, layOut}, {kWider, kStart}},
        {"laid out there, back before the answer", {place, layOut, place, answers, layOut}, {kWider, kStart}},
        {"laid out there, answered, back", {place, layOut, answers, place, layOut}, {kWider, kStart}},
        {"answered there, back, laid out", {place, answers, place, layOut}, {kWider, kStart}},
        {"through two sizes to a third",
         {place, layOut, place, place, answers, layOut},
         {kWider, kStart, kTaller}},
        {"to two sizes and back to the first",
         {place, layOut, place, answers, place, layOut},
         {kWider, kTaller, kWider}},
        {"moved at its size", {place, layOut}, {kMoved}},
        {"moved, then to a new size", {place, place, layOut, answers, layOut}, {kMoved, kWider}},
        {"placed where it lies", {place, layOut}, {kStart}},
        // A page that painted at a larger size holds content of that size until it lays out again: the
        // toolkit's own layouts must not take that for the size it wants.
        {"shrunk once it painted larger", {place, paint, place}, {kWider, kStart}},
        {"shrunk once it painted larger, laid out after the answer",
         {place, paint, place, layOut, answers, layOut, answers, layOut},
         {kWider, kStart}},
        {"wider and lower once it painted, laid out after the answer",
         {place, paint, place, answers, layOut, answers, layOut},
         {kTaller, kWider}},
        {"narrower and taller once it painted, laid out before the answer",
         {place, paint, place, layOut, answers, layOut},
         {kWider, kTaller}},
        {"shrunk once it painted larger, hidden and shown",
         {place, paint, place, hide, show},
         {kWider, kStart}},
        {"grown, laid out, hidden and shown before the answer", {place, layOut, hide, show}, {kGrown}},
        {"moved and grown, laid out, hidden and shown before the answer",
         {place, layOut, hide, show},
         {kWider}},
        {"grown, laid out, hidden, placed back and shown before the answer",
         {place, layOut, hide, place, show},
         {kGrown, kStart}},
        {"moved and grown, laid out, hidden, placed back and shown before the answer",
         {place, layOut, hide, place, show},
         {kWider, kStart}},
        {"hidden and shown in the turn it is placed", {place, hide, show}, {kWider}},
        {"laid out, hidden, answered, shown", {place, layOut, hide, answers, show}, {kWider}},
        {"laid out, hidden, placed back, answered, shown",
         {place, layOut, hide, place, answers, show},
         {kWider, kStart}},
        {"hidden, placed back and shown in one turn", {place, hide, place, show}, {kWider, kStart}},
        {"hidden, placed elsewhere, shown, laid out", {place, hide, place, show, layOut}, {kWider, kTaller}},
        {"laid out, hidden, placed elsewhere, shown, answered, laid out",
         {place, layOut, hide, place, show, answers, layOut},
         {kWider, kTaller}},
        {"placed while hidden", {hide, place, show}, {kWider}},
        {"placed while hidden, laid out once shown", {hide, place, show, layOut}, {kWider}},
        {"placed and laid out while hidden", {hide, place, layOut, show}, {kWider}},
        {"hidden once placed, laid out hidden", {place, hide, layOut, show}, {kWider}},
        {"hidden once placed, laid out hidden, placed back",
         {place, hide, layOut, place, show},
         {kWider, kStart}},
    };
    // Colours far from white and from one another: the page's settled one, the one it paints in at a step
    // and the one it changes to at the end.
    const Colour settled{0, 0, 255};
    const Colour painted{160, 0, 160};
    const Colour changed{0, 160, 0};

    page->LoadHtml("<html><body style='margin:0;background:" + Css(settled) + "'></body></html>");
    Place(kStart);
    page->Show();
    ASSERT_NE(PageWindow(), nullptr);
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        Place(kStart);
        ASSERT_TRUE(Shows(kStart, settled)) << "the page never shows at its start";
        size_t next = 0;
        for (const Step step : order.steps) {
            if (step == place) {
                ASSERT_LT(next, order.frames.size());
                Place(order.frames[next++]);
            } else if (step == layOut) {
                gtk_container_check_resize(GTK_CONTAINER(PageWindow()));
            } else if (step == answers) {
                TakeAnswers();
            } else if (step == paint) {
                ASSERT_GT(next, 0u);
                ASSERT_TRUE(Shows(order.frames[next - 1], painted)) << "the page never paints at its place";
            } else if (step == hide) {
                page->Hide();
            } else {
                page->Show();
            }
        }
        ASSERT_EQ(next, order.frames.size());
        const Platform::CGRect& last = order.frames.back();
        EXPECT_TRUE(Shows(last, changed)) << "the page's new colour never shows";
        EXPECT_EQ(WindowPlace(), Pixels(last));
    }
}

// A page first shown after the toolkit laid it out while the server's answers to its placings came in,
// as a page opens in a screen that lays out over its first frames, then moved: the toolkit's later layouts
// leave it at its new place.
TEST_F(UIWebViewPlacingTest, APageMovedOnceShownStaysWhereItWasMovedThroughTheToolkitsLayouts) {
    const Colour settled{0, 0, 255};
    page->LoadHtml("<html><body style='margin:0;background:" + Css(settled) + "'></body></html>");
    ASSERT_NE(PageWindow(), nullptr);
    Place({kStart.origin.x, kStart.origin.y, kStart.size.width, 1});
    TakeAnswers();
    Place(kStart);
    page->Show();
    TakeAnswers();
    Place(kTaller);
    for (int turn = 0; turn < 3; ++turn) {
        TakeAnswers();
        gtk_container_check_resize(GTK_CONTAINER(PageWindow()));
    }
    EXPECT_TRUE(Shows(kTaller, settled)) << "the page never shows at its new place";
    EXPECT_EQ(WindowPlace(), Pixels(kTaller));
}

} // namespace UIWebViewPlacingTests
