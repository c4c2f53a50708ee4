/*
 * Loads pages into real web views from loopback servers and checks what the delegate hears, what
 * scripts answer, which pixels and window places result, and that pages leave no files behind. The
 * fixture gives each test a server, a view and a recorder that notes the delegate's calls. Most
 * answers come through callbacks while the toolkit's loop turns, so a test starts an action and
 * then calls RunUntil with a condition on the recorder or on a captured flag. Load waits compare
 * the recorder's running totals with earlier ones, which have to be read before the load starts.
 * The geometry tests go past the view and ask the X server itself.
 */
#include "platform/web/UIWebView.h"
#include "platform/ui/ScreenFacts.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/TempDir.h"
#include "devworld/TestCertificateAuthority.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <X11/Xlib.h>
// With X11 itself, after the test framework: X11 defines words (None, Bool) the framework uses as names.
#include "tests/platform/web/WindowPlace.h"
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::UIWebView;
using Platform::WebNavigation;
using Platform::WebNavigationType;
using TestSupport::LoopbackHttpServer;
using TestSupport::TestCertificateAuthority;

// The value of the enumerator is the index, so the names must stand in the order WebNavigationType
// declares its types. A type added there without a name here would read past the array.
const char* TypeName(WebNavigationType type) {
    static const char* const names[] = {"link", "form", "backforward", "reload", "resubmit", "other"};
    return names[static_cast<int>(type)];
}

// Records what the view reports; refuses the navigations whose address starts with `refusePrefix`.
class WebEventRecorder : public Platform::UIWebViewDelegate {
public:
    // The navigation is recorded before it is judged, so a refused one appears in `navigations` as
    // well. The refusal tests wait on just that.
    bool ShouldStartLoad(UIWebView&, const WebNavigation& navigation) override {
        // One entry reads like "form POST /posted": type, method, then the path without the
        // server's address, whose port a test can't know beforehand.
        navigations.push_back(std::string(TypeName(navigation.type)) + " " + navigation.method + " " +
                              PathOf(navigation.url));
        // rfind from position 0 can match at the very start alone, which makes it a prefix test.
        // An empty prefix would match every address, so it is ruled out first and refuses nothing.
        return refusePrefix.empty() || navigation.url.rfind(refusePrefix, 0) != 0;
    }
    void DidStartLoad(UIWebView&) override { ++starts; }
    void DidFinishLoad(UIWebView& view) override {
        ++finishes;
        // This destroys the view from inside its own callback. From here on `view` may refer to a
        // dead object, so nothing may be read from it; the count above is already taken, and the
        // recorder belongs to the fixture and lives on.
        if (destroyOnFinish) {
            destroyOnFinish->reset();
        }
        (void)view;
    }
    void DidFailLoad(UIWebView&, const Platform::WebLoadError& error) override { failures.push_back(error); }
    void DidChangeTitle(UIWebView& view) override { titles.push_back(view.GetTitle()); }

    // Cuts scheme, host and port off a web address and leaves any query on the path.
    static std::string PathOf(const std::string& url) {
        std::string::size_type scheme = url.find("://");
        if (scheme == std::string::npos || url.compare(0, 4, "http") != 0) {
            return url;
        }
        // The search starts three characters on, behind "://", so the slash it finds is the one
        // that ends host and port. An address with no such slash stands for the root, "/".
        std::string::size_type path = url.find('/', scheme + 3);
        return path == std::string::npos ? "/" : url.substr(path);
    }

    // In the order the view asked; tests clear it between steps to see one step's navigations
    // alone.
    std::vector<std::string> navigations;
    std::vector<Platform::WebLoadError> failures;
    std::vector<std::string> titles;
    // Running totals over the whole test, never set back: a wait looks for growth past an earlier
    // reading, not for a fixed value.
    int starts = 0;
    int finishes = 0;
    std::string refusePrefix;
    // Points at the owner's pointer rather than at the view, so that the reset also leaves the
    // owner with null, which the test can wait for.
    std::unique_ptr<UIWebView>* destroyOnFinish = nullptr;
};

// The recorder is declared before the view and so is destroyed after it, which matters because the
// view is handed the recorder's address as its delegate.
class UIWebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test's body, yet TearDown still runs; the pointers are
        // then null and resetting them does nothing.
        ASSERT_TRUE(UIWebView::IsAvailable()) << "web views need a display";
        // The fixture's server gets its certificate from this same authority, so its pages pass
        // the view's check. A server made with another authority does not.
        UIWebView::SetTrustedCaFile(TestCertificateAuthority::Shared().GetCaFile());
        server = std::make_unique<LoopbackHttpServer>(TestCertificateAuthority::Shared());
        view = std::make_unique<UIWebView>(0, 0, 320, 240);
        view->SetDelegate(&recorder);
    }
    void TearDown() override {
        // The view goes first, as it may still be loading from the server.
        view.reset();
        server.reset();
    }

    // Loads `url` and turns the loop until it finished or failed.
    bool LoadAndWait(const std::string& url) {
        // Both totals are read before LoadUrl, because a load can fail inside that very call, as
        // an address that does not parse does. Read afterwards, they would already include the
        // failure and the wait would miss it.
        int finished = recorder.finishes;
        size_t failed = recorder.failures.size();
        view->LoadUrl(url);
        return WaitForLoad(finished, failed);
    }
    // True means that the load ended, well or badly; the caller has to look at `failures` to tell
    // which. False means that neither happened within RunUntil's time.
    bool WaitForLoad(int finished, size_t failed) {
        return UIWebView::RunUntil(
            [&] { return recorder.finishes > finished || recorder.failures.size() > failed; });
    }
    // Turns the script's later answer into a return value by turning the loop until the callback
    // ran. A script that fails gives the text "error", so a test should not use a script whose
    // proper answer is that word.
    std::string Run(const std::string& script) {
        bool done = false;
        std::string result;
        view->EvaluateScript(script, [&](bool ok, const std::string& text) {
            done = true;
            result = ok ? text : "error";
        });
        EXPECT_TRUE(UIWebView::RunUntil([&] { return done; }));
        return result;
    }
    std::string Url(const std::string& path) const { return server->GetBaseUrl() + path; }
    // The title reaches the view a little after the page: waits for it.
    bool HasTitle(const std::string& title) {
        return UIWebView::RunUntil([&] { return view->GetTitle() == title; }, 5.0);
    }
    void ServePage(const std::string& path, const std::string& html) {
        // The page is captured by value, since the handler runs when a request comes in, long
        // after ServePage has returned.
        server->SetHandler(path, [html](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Reply reply;
            reply.body = html;
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
    }

    std::unique_ptr<LoopbackHttpServer> server;
    WebEventRecorder recorder;
    std::unique_ptr<UIWebView> view;
};

// The links are relative, so the page works on whatever port the server got. The tests reach the
// elements by their ids, and the form's one field is what makes the posted body "k=v".
const char* const kLinkPage =
    "<html><head><title>First page</title></head><body>"
    "<a id='next' href='/second'>next</a>"
    "<a id='bridge' href='objc://bridge/getInstallState'>bridge</a>"
    "<form id='form' method='post' action='/posted'><input name='k' value='v'></form>"
    "</body></html>";

TEST_F(UIWebViewTest, LoadsAVerifiedPageAndShowsItsTitle) {
    ServePage("/first", kLinkPage);
    ASSERT_TRUE(LoadAndWait(Url("/first")));
    // The message is built only when the check fails, that is when there is a first failure to
    // read.
    ASSERT_TRUE(recorder.failures.empty()) << recorder.failures[0].message;
    EXPECT_TRUE(HasTitle("First page"));
    EXPECT_EQ(view->GetUrl(), Url("/first"));
    EXPECT_FALSE(view->IsLoading());
    EXPECT_DOUBLE_EQ(view->GetProgress(), 1.0);
    // The second try after the certificate checked out is not asked of the delegate again.
    EXPECT_EQ(recorder.navigations, (std::vector<std::string>{"other GET /first"}));
    EXPECT_EQ(recorder.starts, 1);
    EXPECT_EQ(recorder.finishes, 1);
}

// LoadAndWait is true here because the load failed, not because a page came.
TEST_F(UIWebViewTest, APageOfAnUntrustedAuthorityFails) {
    TestCertificateAuthority other;
    LoopbackHttpServer untrusted(other);
    untrusted.SetContent("/first", kLinkPage); // never asked for
    ASSERT_TRUE(LoadAndWait(untrusted.GetBaseUrl() + "/first"));
    ASSERT_EQ(recorder.failures.size(), 1u);
    EXPECT_FALSE(recorder.failures[0].cancelled);
    EXPECT_EQ(recorder.finishes, 0);
    // The certificate is refused while the connection is being set up, before the request for the
    // path would go out, so the server counts none.
    EXPECT_EQ(untrusted.CountRequests("/first"), 0);
}

// The steps share one view and its history, so each relies on where the one before it ended; they
// can't be reordered or run alone.
TEST_F(UIWebViewTest, NavigationsReachTheDelegateWithTheirType) {
    ServePage("/first", kLinkPage);
    ServePage("/second", "<html><head><title>Second</title></head><body>two</body></html>");
    ServePage("/posted", "<html><head><title>Posted</title></head><body>posted</body></html>");
    ASSERT_TRUE(LoadAndWait(Url("/first")));

    struct Step {
        std::string action;
        std::string expected;
        std::string title;
    };
    // The history, traced: the click puts /second after /first, and back returns to /first. The
    // post then takes the place of /second as the next entry, which is why the later forward leads
    // to /posted. Reloading a page that came from a post is reported as "resubmit", not "reload".
    const std::vector<Step> steps = {
        {"click", "link GET /second", "Second"},          {"back", "backforward GET /first", "First page"},
        {"submit", "form POST /posted", "Posted"},        {"reload", "resubmit POST /posted", "Posted"},
        {"back", "backforward GET /first", "First page"}, {"forward", "backforward POST /posted", "Posted"},
        {"load", "other GET /second", "Second"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        // Emptied for each step, so that the first entry below belongs to this step.
        recorder.navigations.clear();
        int finished = recorder.finishes;
        size_t failed = recorder.failures.size();
        if (step.action == "click") {
            view->EvaluateScript("document.getElementById('next').click()", nullptr);
        } else if (step.action == "submit") {
            view->EvaluateScript("document.getElementById('form').submit()", nullptr);
        } else if (step.action == "back") {
            ASSERT_TRUE(view->CanGoBack());
            view->GoBack();
        } else if (step.action == "forward") {
            ASSERT_TRUE(view->CanGoForward());
            view->GoForward();
        } else if (step.action == "reload") {
            view->Reload();
        } else {
            view->LoadUrl(Url("/second"));
        }
        ASSERT_TRUE(WaitForLoad(finished, failed));
        ASSERT_FALSE(recorder.navigations.empty());
        // Just the first navigation is compared; more that follow it in the same step would not
        // fail the test.
        EXPECT_EQ(recorder.navigations.front(), step.expected);
        EXPECT_TRUE(HasTitle(step.title)) << view->GetTitle();
    }
    // The first post is the form's own; the resubmit and the way forward may add others behind it.
    EXPECT_EQ(server->GetRequests("/posted").at(0).body, "k=v");
}

TEST_F(UIWebViewTest, ARefusedNavigationLeavesThePage) {
    ServePage("/first", kLinkPage);
    ServePage("/second", "<html><head><title>Second</title></head></html>");
    ASSERT_TRUE(LoadAndWait(Url("/first")));
    recorder.refusePrefix = "objc://";
    recorder.navigations.clear();
    view->EvaluateScript("document.getElementById('bridge').click()", nullptr);
    // No new page comes of a refused link, so the wait ends as soon as the delegate has been
    // asked.
    ASSERT_TRUE(UIWebView::RunUntil([&] { return !recorder.navigations.empty(); }));
    EXPECT_EQ(recorder.navigations, (std::vector<std::string>{"link GET objc://bridge/getInstallState"}));
    // An own load that is refused fails as interrupted, and the page stays.
    recorder.refusePrefix = Url("/second");
    view->LoadUrl(Url("/second"));
    // The list was not cleared since the link was refused: the second entry is this load's. The
    // checks below would pass too early if the delegate had not been asked yet.
    UIWebView::RunUntil([&] { return recorder.navigations.size() == 2; });
    EXPECT_EQ(Run("document.title"), "First page");
    EXPECT_EQ(view->GetUrl(), Url("/first"));
    // The refusal comes before anything is sent, so the server never hears of the page.
    EXPECT_EQ(server->CountRequests("/second"), 0);
}

TEST_F(UIWebViewTest, ScriptsAnswerTheirValueAsText) {
    view->LoadHtml("<html><head><title>Inline</title></head><body><p id='p'>hi</p></body></html>",
                   Url("/base/"));
    // Zeros will do as the earlier totals because this is the test's first load.
    ASSERT_TRUE(WaitForLoad(0, 0));
    EXPECT_TRUE(HasTitle("Inline"));
    // Both undefined and null become empty text, and an array is joined as JavaScript's own String
    // does it. The address case shows that the page takes the base address given to LoadHtml. An
    // exception and a syntax error both reach Run as a failed answer.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1 + 2", "3"},
        {"'text'", "text"},
        {"document.getElementById('p').textContent", "hi"},
        {"undefined", ""},
        {"null", ""},
        {"true", "true"},
        {"[1, 2]", "1,2"},
        {"location.href", Url("/base/")},
        {"throw new Error('broken')", "error"},
        {"syntax error here", "error"},
    };
    for (const auto& [script, expected] : cases) {
        EXPECT_EQ(Run(script), expected) << script;
    }
}

TEST_F(UIWebViewTest, ASnapshotHoldsThePagesPixels) {
    view->LoadHtml("<html><body style='margin:0;background:#ff0000'></body></html>");
    ASSERT_TRUE(WaitForLoad(0, 0));
    view->Show();
    bool done = false;
    // A width of 0 means that no picture has come yet. The loop's condition tests it before it
    // looks at `rgba`, which has no first pixel until then.
    Platform::WebSnapshot shot;
    // The first frames may still be in flight: ask until the page's colour shows.
    for (int attempt = 0; attempt < 50 && (shot.width == 0 || shot.rgba[0] != 255 || shot.rgba[1] != 0);
         ++attempt) {
        // Set back for each attempt; left true, the wait below would end before the new picture
        // came.
        done = false;
        view->TakeSnapshot([&](bool, const Platform::WebSnapshot& snapshot) {
            shot = snapshot;
            done = true;
        });
        ASSERT_TRUE(UIWebView::RunUntil([&] { return done; }));
    }
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);
    ASSERT_EQ(shot.rgba.size(), 320u * 240u * 4u);
    // Row 120, column 160, four bytes a pixel: (120 * 320 + 160) * 4 = 154240. The bytes there are
    // red, green, blue and alpha.
    size_t middle = (120u * 320u + 160u) * 4u;
    EXPECT_EQ(shot.rgba[middle + 0], 255);
    EXPECT_EQ(shot.rgba[middle + 1], 0);
    EXPECT_EQ(shot.rgba[middle + 2], 0);
    EXPECT_EQ(shot.rgba[middle + 3], 255);
}

// The size is the page's own times the zoom, but in each direction no less than the view's. At
// half size 1000 x 800 gives 500 x 400; a page 100 wide and 3000 tall gives 320 x 3000, as its
// width alone falls short.
TEST_F(UIWebViewTest, ThePageReportsItsContentSizeAtTheViewsZoom) {
    struct Case {
        const char* name;
        const char* body;
        double zoom;
        double width;
        double height;
    };
    // The view is 320 x 240: a smaller page reports the view's own size.
    const Case cases[] = {
        {"larger page", "<div style='width:1000px;height:800px'></div>", 1.0, 1000, 800},
        {"smaller page", "<div style='width:10px;height:10px'></div>", 1.0, 320, 240},
        {"larger page at half size", "<div style='width:1000px;height:800px'></div>", 0.5, 500, 400},
        {"taller only", "<div style='width:100px;height:3000px'></div>", 1.0, 320, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetZoomScale(c.zoom);
        const int finished = recorder.finishes;
        view->LoadHtml(std::string("<html><body style='margin:0'>") + c.body + "</body></html>");
        ASSERT_TRUE(WaitForLoad(finished, recorder.failures.size()));
        EXPECT_DOUBLE_EQ(view->GetZoomScale(), c.zoom);
        bool answered = false;
        bool ok = false;
        double width = 0;
        double height = 0;
        view->GetContentSize([&](bool fine, double w, double h) {
            answered = true;
            ok = fine;
            width = w;
            height = h;
        });
        ASSERT_TRUE(UIWebView::RunUntil([&] { return answered; }));
        EXPECT_TRUE(ok);
        EXPECT_DOUBLE_EQ(width, c.width);
        EXPECT_DOUBLE_EQ(height, c.height);
    }
    // Zooms that are not positive change nothing.
    for (double zoom : {0.0, -1.0}) {
        // The last case left the zoom at 1.0, so that is the value that must survive.
        view->SetZoomScale(zoom);
        EXPECT_DOUBLE_EQ(view->GetZoomScale(), 1.0);
    }
    // A closed view never answers.
    bool called = false;
    // Asked before the view closes, so an answer is still outstanding at Close and has to be
    // dropped.
    view->GetContentSize([&](bool, double, double) { called = true; });
    view->Close();
    // A condition that is never true simply turns the loop for the given time, here long enough
    // for a late answer to show itself.
    UIWebView::RunUntil([] { return false; }, 0.2);
    EXPECT_FALSE(called);
}

// On a screen of two and three pixels a point, a page's frame in points takes that many pixels of the
// desktop a point, and the page shows at that zoom: laid out as wide as its frame's points.
TEST_F(UIWebViewTest, AtTheScreensScaleThePageTakesThatManyPixelsAPointAndShowsAtThatZoom) {
    view->LoadHtml("<html><body style='margin:0;background:#ff0000'></body></html>");
    ASSERT_TRUE(WaitForLoad(0, 0));
    struct Case {
        double scale;
        double zoom;
        const char* innerWidth;
    };
    // The frame is 160 points wide. At scale 2 it takes 320 pixels, and with zoom 1 each of the
    // page's own units covers 2 of them: 160 units. With zoom 0.5 a unit covers 2 * 0.5 = 1 pixel,
    // so the page is 320 units wide.
    const Case cases[] = {{2.0, 1.0, "160"}, {3.0, 1.0, "160"}, {2.0, 0.5, "320"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", zoom " + std::to_string(c.zoom));
        // Every case sets both scale and zoom, because the screen's facts and the view keep what
        // the case before gave them.
        Platform::ScreenFacts::GetInstance().SetScale(c.scale);
        view->SetZoomScale(c.zoom);
        Platform::UIOverlayPlacement placement;
        placement.frame = {10, 20, 160, 120};
        placement.visible = true;
        placement.parts = {placement.frame};
        view->Place(placement);
        view->Show();
        // The owner reads back the zoom it set; the screen's scale must not show in it.
        EXPECT_DOUBLE_EQ(view->GetZoomScale(), c.zoom) << "the page's zoom, in points";
        const int width = static_cast<int>(160 * c.scale);
        const int height = static_cast<int>(120 * c.scale);
        // The window takes its new size a few turns later: asked until the page's picture has it.
        Platform::WebSnapshot shot;
        // The empty picture matches no case's size, so at least one is always taken. If the size
        // never comes, the loop gives up after 100 and the checks below report the last one seen.
        for (int attempt = 0; attempt < 100 && (shot.width != width || shot.height != height); ++attempt) {
            bool done = false;
            view->TakeSnapshot([&](bool, const Platform::WebSnapshot& snapshot) {
                shot = snapshot;
                done = true;
            });
            ASSERT_TRUE(UIWebView::RunUntil([&] { return done; }));
        }
        EXPECT_EQ(shot.width, width) << "the page's pixels across";
        EXPECT_EQ(shot.height, height) << "the page's pixels down";
        EXPECT_EQ(Run("String(window.innerWidth)"), c.innerWidth) << "the page's own width";
    }
}

// The X window of a page of the test: a toolkit window that holds a web view, a child of `parent` (0: of
// the root).
Window PageWindow(Window parent = 0) {
    // GTK goes on listing a window as a toplevel even when its X window lies inside another's, so
    // the toolkit's list alone can't tell where a page is. The X server is asked for the true
    // parent of each candidate.
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    if (parent == 0) {
        parent = DefaultRootWindow(display);
    }
    Window found = 0;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item != nullptr; item = item->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
        GdkWindow* own = gtk_widget_get_window(GTK_WIDGET(item->data));
        // A window that is not realized yet has no GdkWindow, and a toplevel may hold something
        // other than a web view. The tests run left to right, so the null child is caught before
        // its type is asked.
        if (child == nullptr || !WEBKIT_IS_WEB_VIEW(child) || own == nullptr || !GDK_IS_X11_WINDOW(own)) {
            continue;
        }
        Window root = 0;
        Window above = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, gdk_x11_window_get_xid(own), &root, &above, &children, &count) != 0) {
            // Xlib allocates the list of children and leaves it to the caller to free, although
            // only the parent is wanted here.
            XFree(children);
            if (above == parent) {
                // The search goes on after a match: with several pages under one parent the last
                // in the list is returned, and with none the result stays 0.
                found = gdk_x11_window_get_xid(own);
            }
        }
    }
    // Frees the list alone; the windows in it still belong to GTK.
    g_list_free(toplevels);
    return found;
}

TEST_F(UIWebViewTest, APartOfAPageCutByWhatLiesOverItMeetsThePagesEdgesOnTheSamePixels) {
    view->LoadHtml("<html><body style='margin:0;background:#00ff00'></body></html>");
    ASSERT_TRUE(WaitForLoad(0, 0));
    Platform::ScreenFacts::GetInstance().SetScale(2.0);
    // A page at (10.25, 20.25) points lies from pixel (21, 41) of the game's window (half a pixel rounds
    // away); a part of it from the whole point (12, 22), 50 x 40 points, at (24, 44) of the window, 100 x 80
    // pixels: 3 pixels in from the page's corner each way, not the 3.5 its points apart round to.
    Platform::UIOverlayPlacement placement;
    placement.frame = {10.25, 20.25, 160, 120};
    placement.visible = true;
    // Placed whole at first and cut afterwards with the same frame, so the second placing changes
    // nothing but the parts.
    placement.parts = {placement.frame};
    view->Place(placement);
    view->Show();
    placement.parts = {{12, 22, 50, 40}};
    view->Place(placement);
    const Window page = PageWindow();
    ASSERT_NE(page, 0u) << "no window of the page";
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    // The bounding shape decides which pixels of the window show, the input shape which of them
    // take the pointer. Both have to be cut alike, or touches would land on a part that isn't
    // seen.
    for (const int kind : {ShapeBounding, ShapeInput}) {
        SCOPED_TRACE(kind == ShapeBounding ? "the shown part" : "the touched part");
        int count = 0;
        int ordering = 0;
        // The rectangles are relative to the window's own corner, hence the 3 and not the 24 of
        // the game's window. The call waits for the server's reply, so it sees all that was sent
        // before it on this connection.
        XRectangle* rects = XShapeGetRectangles(display, page, kind, &count, &ordering);
        // Fatal, because without a rectangle there is nothing for the lines below to read.
        ASSERT_EQ(count, 1);
        EXPECT_EQ(rects[0].x, 3);
        EXPECT_EQ(rects[0].y, 3);
        EXPECT_EQ(rects[0].width, 100);
        EXPECT_EQ(rects[0].height, 80);
        XFree(rects);
    }
}

TEST_F(UIWebViewTest, APageInTheGamesWindowLiesAtANewPlaceAsSoonAsItIsPlacedThere) {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    // The game's window stands in: a plain X window on the root.
    const Window host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0, 0);
    XMapWindow(display, host);
    // Waits until the server has made and mapped the window, before a page is to be put inside it.
    XSync(display, False);
    UIWebView::SetHostWindow(host);
    Platform::ScreenFacts::GetInstance().SetScale(2.0);
    auto page = std::make_unique<UIWebView>(0, 0, 100, 80);
    page->LoadHtml("<html><body style='margin:0;background:#0000ff'></body></html>");
    Platform::UIOverlayPlacement placement;
    placement.frame = {10, 20, 100, 80};
    placement.visible = true;
    placement.parts = {placement.frame};
    page->Place(placement);
    page->Show();
    const Window own = PageWindow(host);
    ASSERT_NE(own, 0u) << "the page is no child of the game's window";
    // Its window's place in the game's window's pixels, as the server has it now.
    const auto place = [&] { return WebTests::WindowPlace(display, own); };
    // At scale 2 the frame (10, 20, 100, 80) becomes (20, 40, 200, 160). The first place may take
    // some turns of the loop to arrive, so it is waited for.
    EXPECT_TRUE(UIWebView::RunUntil([&] {
        return place() == std::vector<int>{20, 40, 200, 160};
    })) << "the page's window never takes its first place";
    // Placed again (the view it follows moved, as in a bounce), the window lies there before the toolkit
    // turns again: in the frame composed now, not a frame later.
    placement.frame = {30, 15, 60, 50};
    placement.parts = {placement.frame};
    page->Place(placement);
    // No turn of the loop may come between Place and this check, since it proves that the move
    // needs none. The frame (30, 15, 60, 50) doubles to (60, 30, 120, 100).
    EXPECT_EQ(place(), (std::vector<int>{60, 30, 120, 100}));
    // And stays there once the toolkit lays it out.
    UIWebView::RunUntil([] { return false; }, 0.3);
    EXPECT_EQ(place(), (std::vector<int>{60, 30, 120, 100}));
    // The page has to go before the host: X destroys a window's children along with it, which
    // would take the page's window away beneath the toolkit. The host is then unset, so that no
    // later view is given a window that no longer exists.
    page.reset();
    UIWebView::SetHostWindow(0);
    XDestroyWindow(display, host);
    XSync(display, False);
}

TEST_F(UIWebViewTest, BadAddressesAndClosedViewsFailQuietly) {
    view->LoadUrl("not an address");
    // The failure is there without a turn of the loop, as LoadUrl reports an address it can't
    // parse before it returns.
    ASSERT_EQ(recorder.failures.size(), 1u);
    EXPECT_EQ(recorder.failures[0].message, "address does not parse");

    bool called = false;
    // The script is still unanswered when the view closes, and its callback must not run after
    // that.
    view->EvaluateScript("1", [&](bool, const std::string&) { called = true; });
    view->Close();
    EXPECT_TRUE(view->IsClosed());
    // Calls on a closed view have no effect: this load sends no request, and Show leaves the view
    // hidden.
    view->LoadUrl(Url("/first"));
    view->Show();
    EXPECT_FALSE(view->IsVisible());
    UIWebView::RunUntil([] { return false; }, 0.2);
    EXPECT_FALSE(called);
    EXPECT_EQ(server->CountRequests("/first"), 0);
}

TEST_F(UIWebViewTest, AnOwnersLoadMayPassTheCachesByAndStopsAtItsTimeOut) {
    ServePage("/first", kLinkPage);
    // The first value asks past the caches, the second is the time out in seconds. The load
    // finishes with 0.0, so zero does not mean that it stops at once.
    view->LoadUrl(Url("/first"), Platform::WebLoadPolicy{true, 0.0});
    ASSERT_TRUE(WaitForLoad(0, 0));
    ASSERT_TRUE(recorder.failures.empty());
    const auto fresh = server->GetRequests("/first");
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].Header("Cache-Control"), "no-cache");
    EXPECT_EQ(fresh[0].Header("Pragma"), "no-cache");
    ASSERT_TRUE(LoadAndWait(Url("/first")));
    EXPECT_FALSE(server->GetRequests("/first").back().HasHeader("Pragma"))
        << "a plain load asks as WebKit does";

    // A server that takes the connection and never answers.
    const int silent = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in the zeroed address is 0, which lets the kernel choose a free one; getsockname
    // below reads back which it was.
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    const int finished = recorder.finishes;
    view->LoadUrl(url, Platform::WebLoadPolicy{false, 0.2});
    ASSERT_TRUE(WaitForLoad(finished, 0));
    // Closed only after the load has ended. Closing it earlier would break the connection, and the
    // load would fail for that reason instead of its time out.
    close(silent);
    ASSERT_EQ(recorder.failures.size(), 1u);
    EXPECT_TRUE(recorder.failures[0].timedOut);
    EXPECT_FALSE(recorder.failures[0].cancelled);
    EXPECT_EQ(recorder.finishes, finished);
}

TEST_F(UIWebViewTest, TheDelegateMayDestroyTheView) {
    ServePage("/first", kLinkPage);
    recorder.destroyOnFinish = &view;
    view->LoadUrl(Url("/first"));
    // The fixture's own pointer is watched, since the recorder resets it from within the finish
    // callback. TearDown then finds it null already.
    ASSERT_TRUE(UIWebView::RunUntil([&] { return view == nullptr; }));
    // Gives whatever was still queued for the destroyed view a chance to run, so that a use of it
    // after its end would show up in this test.
    UIWebView::RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(recorder.finishes, 1);
}

} // namespace

namespace {

TEST_F(UIWebViewTest, UserScriptsRunFirstAndPagesPostMessages) {
    std::vector<std::string> messages;
    // Has to run before the page's own script in the head. If it came later, bridgeReady would be
    // undefined there and the message would arrive without its "ready" entry.
    view->AddUserScript("window.bridgeReady = 'yes';");
    view->AddMessageHandler("bridge", [&](const std::string& json) { messages.push_back(json); });
    ServePage("/first", "<html><head><title>t</title><script>"
                        "window.webkit.messageHandlers.bridge.postMessage({ready: window.bridgeReady});"
                        "</script></head></html>");
    ASSERT_TRUE(LoadAndWait(Url("/first")));
    // The message takes its own way to the handler, so the end of the load is no proof that it has
    // arrived.
    ASSERT_TRUE(UIWebView::RunUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages, (std::vector<std::string>{"{\"ready\":\"yes\"}"}));
    // Shows that the user script and evaluated scripts see the same window object.
    EXPECT_EQ(Run("window.bridgeReady"), "yes");
}

} // namespace

namespace {

// WebKit saves a download into the user's download folder, or the home folder when there is none; for the
// test the download folder is a fresh one of its own.
class DownloadFolder {
public:
    // GLib reads the user's folders from user-dirs.dirs in the configuration folder; the
    // XDG_DOWNLOAD_DIR line in it names the download folder.
    DownloadFolder() {
        std::filesystem::create_directories(Path());
        const std::string config = g_get_user_config_dir();
        std::filesystem::create_directories(config);
        m_dirsFile = config + "/user-dirs.dirs";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when GLib reads it next.
        std::ofstream(m_dirsFile) << "XDG_DOWNLOAD_DIR=\"" << Path() << "\"\n";
        // GLib keeps the folders it has read once; without this call it could go on answering with
        // the earlier one.
        g_reload_user_special_dirs_cache();
    }
    ~DownloadFolder() { std::filesystem::remove(m_dirsFile); }
    // A copy would remove the same file a second time, and while the other object still needs it.
    DownloadFolder(const DownloadFolder&) = delete;
    DownloadFolder& operator=(const DownloadFolder&) = delete;

    std::string Path() const { return m_dir.File("Downloads"); }
    // So that what one case saved does not count against the next.
    void Empty() const {
        // The names are gathered before the first removal, so the folder does not change while it
        // is being read.
        for (const std::string& name : Entries(Path())) {
            std::filesystem::remove_all(Path() + "/" + name);
        }
    }
    // Entries of `folder` whose names start with `prefix`, partial downloads included.
    static std::vector<std::string> Entries(const std::string& folder, const std::string& prefix = "") {
        std::vector<std::string> names;
        std::error_code error;
        // With an error code a folder that is missing or can't be opened gives an empty list
        // instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            // The default empty prefix matches every name.
            if (name.rfind(prefix, 0) == 0) {
                names.push_back(name);
            }
        }
        return names;
    }

private:
    TestSupport::TempDir m_dir;
    std::string m_dirsFile;
};

TEST_F(UIWebViewTest, PagesSaveNothingTheyAreSent) {
    DownloadFolder downloads;
    // Makes sure that the switch of folders took effect. Otherwise the folder would stay empty
    // whatever a page did, and the checks on it would prove nothing.
    ASSERT_STREQ(g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD), downloads.Path().c_str());
    const std::string home = g_get_home_dir();
    // The home folder may hold files of its own, so it is compared with its state before the
    // loads, and just for names with the prefix the served files share.
    const auto homeBefore = DownloadFolder::Entries(home, "kv-");
    TestSupport::LogCapture log(Platform::LogLevel::Info);

    const auto serve = [&](const std::string& path, const std::string& type, const std::string& disposition) {
        // Type and disposition are captured by value because the handler runs after `serve` has
        // returned. An empty disposition sends no such header at all.
        server->SetHandler(path, [type, disposition](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Reply reply;
            reply.body = "saved bytes";
            reply.headers = {{"Content-Type", type}};
            if (!disposition.empty()) {
                reply.headers.emplace_back("Content-Disposition", disposition);
            }
            return reply;
        });
    };
    serve("/kv-notes", "text/plain", "attachment; filename=\"kv-notes.txt\"");
    // The same disposition with a capital, stray spaces and no quotes, so a plain comparison with
    // "attachment" would not recognise it.
    serve("/kv-spaced", "text/plain", " Attachment ;filename=kv-spaced.txt");
    serve("/kv-payload", "application/octet-stream", "");
    // Nothing in this reply asks for a download; only the `download` attribute of the link that
    // leads to it does.
    serve("/kv-saved", "text/plain", "");
    serve("/kv-framed", "text/html", "attachment; filename=kv-framed.html");
    ServePage("/links", "<html><body><a id='notes' href='/kv-notes'>notes</a>"
                        "<a id='spaced' href='/kv-spaced'>spaced</a>"
                        "<a id='saved' href='/kv-saved' download='kv-saved.txt'>saved</a></body></html>");
    ServePage("/frame", "<html><body><iframe src='/kv-framed'></iframe></body></html>");

    // Each case sets either `click`, the id of a link on /links, or `load`, a path to open
    // directly; the other stays null and the loop chooses by that.
    const struct {
        const char* name;
        const char* click;
        const char* load;
        std::string logged;
    } cases[] = {
        {"an attachment a link leads to", "notes", nullptr, "/kv-notes not loaded: an attachment"},
        {"an attachment however spelled", "spaced", nullptr, "/kv-spaced not loaded: an attachment"},
        {"a type no view shows", nullptr, "/kv-payload",
         "/kv-payload not loaded: a type not shown, application/octet-stream"},
        {"an attachment in a frame", nullptr, "/frame", "/kv-framed not loaded: an attachment"},
        {"a link that asks to save", "saved", nullptr, "download of " + Url("/kv-saved") + " cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadAndWait(Url("/links")));
        // Cleared after the links page has loaded, so that a line from an earlier case can't
        // satisfy this one.
        log.Clear();
        if (c.click != nullptr) {
            view->EvaluateScript(std::string("document.getElementById('") + c.click + "').click()", nullptr);
        } else {
            view->LoadUrl(Url(c.load));
        }
        // Refused, or a file on its way into the folder.
        EXPECT_TRUE(UIWebView::RunUntil(
            [&] { return log.Mentions(c.logged) || !DownloadFolder::Entries(downloads.Path()).empty(); }));
        // Another load to its end gives anything still on its way a turn to land.
        ASSERT_TRUE(LoadAndWait(Url("/links")));
        // The wait above also ends when a file appears, so the two outcomes are told apart here:
        // the refusal must be logged and the folder must be empty.
        EXPECT_TRUE(log.Mentions(c.logged));
        EXPECT_EQ(DownloadFolder::Entries(downloads.Path()), std::vector<std::string>{});
        downloads.Empty();
    }
    EXPECT_EQ(DownloadFolder::Entries(home, "kv-"), homeBefore);
    // The framed page was asked for once: its refusal rests on the reply's headers, and no second
    // request was made to save it.
    EXPECT_EQ(server->CountRequests("/kv-framed"), 1);
}

} // namespace
