/*
 * Runs a web page between a title bar and a tool bar, with a script bridge to the page and store
 * links handed to a separate controller. Until the view exists an address is only recorded; show
 * builds the views through EnsureView, presents them and keeps the controller alive until dismiss.
 * Navigation callbacks update the title, the button flags and the refresh picture, and scroll
 * messages from the page move the bars. LayoutBars computes the frames and PlaceViews puts them on
 * the views. The screen size and the list of shown controllers are shared by all controllers.
 */
#include "sdk/platform/WebView/ZKGameWebViewController.h"

#include "platform/foundation/JsonReader.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIProgressView.h"
#include "platform/ui/UIScreenPresenter.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIApplication.h"
#include "sdk/platform/AdvertisementDBHelper.h"
#include "sdk/platform/AdvertisementPosInfo.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/ResourceUtils.h"
#include "sdk/platform/WebView/ActionSheetItem.h"
#include "sdk/platform/WebView/GameWebPresentViewController.h"
#include "sdk/platform/WebView/GameWebViewObserver.h"
#include "sdk/platform/WebView/LVActionSheet.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZIZodaScrollTextView.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKInterfaceImpl.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKRotationView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>

namespace {

constexpr double kWebBarHeight = 44.0;
// Also the lower limit for a bar height taken from the layout resource, as the progress strip lies
// inside the title bar.
constexpr double kWebProgressHeight = 2.5;
constexpr double kWebBarSeconds = 0.3;
constexpr double kWebTipSeconds = 3.0;
constexpr double kWebStoreDelaySeconds = 1.0;
constexpr double kWebPi = 3.14159265358979323846;
// Both handler names are spelled out again inside the scripts below, as
// webkit.messageHandlers.zkbridge and .zkscroll; a name changed in one place only would cut the
// page off from its handler.
constexpr const char* kWebBridgeHandler = "zkbridge";
constexpr const char* kWebScrollHandler = "zkscroll";

// WebKit scrolls the page itself and tells the view nothing: the page reports when a touch begins and ends a
// drag (a finger on the screen, the mouse button held on the scroll bar, or a burst of wheel turns) with the
// offset then, and each change of its vertical offset, so the bars can step out of the way while one reads
// on. Offsets after a drag ends are the page coasting.
constexpr const char* kWebScrollScript = R"JS(
(function() {
  if (window.ZKWebScroll) { return; }
  window.ZKWebScroll = true;
  var post = function(kind) {
    window.webkit.messageHandlers.zkscroll.postMessage({kind: kind, offset: window.scrollY});
  };
  var touching = false, pressed = false, wheeling = null, dragging = false;
  var follow = function() {
    var now = touching || pressed || wheeling !== null;
    if (now !== dragging) { dragging = now; post(now ? 'begin' : 'end'); }
  };
  var touches = function(e) { touching = e.touches.length > 0; follow(); };
  var options = {passive: true, capture: true};
  window.addEventListener('touchstart', touches, options);
  window.addEventListener('touchend', touches, options);
  window.addEventListener('touchcancel', touches, options);
  window.addEventListener('mousedown', function() { pressed = true; follow(); }, options);
  window.addEventListener('mouseup', function() { pressed = false; follow(); }, options);
  window.addEventListener('wheel', function() {
    if (wheeling !== null) { clearTimeout(wheeling); }
    wheeling = setTimeout(function() { wheeling = null; follow(); }, 200);
    follow();
  }, options);
  var last = window.scrollY;
  window.addEventListener('scroll', function() {
    if (window.scrollY === last) { return; }
    last = window.scrollY;
    post('scroll');
  }, {passive: true});
})();
)JS";

// The page's side of the script bridge: ZKWebBridge.callHandler(name, data, callback) and
// ZKWebBridge.send(data, callback); replies come back through _reply.
constexpr const char* kWebBridgeScript = R"JS(
(function() {
  if (window.ZKWebBridge) { return; }
  var callbacks = {}; var next = 1;
  function post(name, data, callback) {
    var id = next++;
    if (callback) { callbacks[id] = callback; }
    window.webkit.messageHandlers.zkbridge.postMessage({id: id, handlerName: name, data: data === undefined ? null : data});
  }
  window.ZKWebBridge = {
    callHandler: function(name, data, callback) { post(name, data, callback); },
    send: function(data, callback) { post(null, data, callback); },
    _reply: function(id, text) { var c = callbacks[id]; delete callbacks[id]; if (c) { c(text); } }
  };
})();
)JS";

// The screen that the bars and the page are laid out on, in the same units as the view frames.
struct WebScreen {
    double width = 0;
    double height = 0;
    bool portrait = true;
    // Set by a rotation; until then the main screen as the interface is turned.
    bool set = false;
};

// One setting for the whole process: a size stored by one controller also lays out the others,
// until ResetScreen clears it.
WebScreen& WebScreenSetting() {
    static WebScreen screen;
    return screen;
}

WebScreen WebScreenState() {
    if (WebScreenSetting().set) {
        return WebScreenSetting();
    }
    const Platform::UIApplication& application = Platform::UIApplication::GetInstance();
    const Platform::CGRect bounds = application.GetScreenBounds();
    const long orientation = application.GetStatusBarOrientation();
    // Orientations 1 and 2 count as portrait. The set flag is raised only in this returned copy
    // and not in the shared setting, so the next call reads the application's bounds again.
    return {bounds.size.width, bounds.size.height, orientation == 1 || orientation == 2, true};
}

// The controllers on screen, in the order they were shown: a page opened over another (a second notice's
// details) closes first, and the one under it is on screen again.
std::vector<std::weak_ptr<ZKGameWebViewController>>& WebPresentedControllers() {
    // Allocated once and never freed, so the list can still be used while other static objects are
    // being destroyed.
    static auto* presented = new std::vector<std::weak_ptr<ZKGameWebViewController>>();
    return *presented;
}

// Removes the controller and, in the same pass, entries whose controller is gone. Calling it
// before adding the controller again moves that controller to the end of the list without a
// duplicate.
void ForgetPresented(const ZKGameWebViewController* controller) {
    std::erase_if(WebPresentedControllers(),
                  [controller](const std::weak_ptr<ZKGameWebViewController>& weak) {
                      const std::shared_ptr<ZKGameWebViewController> shown = weak.lock();
                      return shown == nullptr || shown.get() == controller;
                  });
}

// Lowers the text byte by byte. The lambda takes unsigned char because std::tolower is undefined
// for negative values, which a plain char above 127 can give.
std::string WebLowerText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The bars' built-in layout: the tool bar's actions in order with their pictures.
struct WebBarItemLayout {
    const char* action;
    const char* image;
};
// The action names are the keys of the action table in LoadLayout; an entry whose name is not in
// that table is logged and gets no button. The order here is the order on the bar.
constexpr WebBarItemLayout kWebDefaultItems[] = {
    {"back:", "webview_back.png"},
    {"forward:", "webview_forward.png"},
    {"home:", "webview_home.png"},
    {"refresh:", "refresh.png"},
    {"showRecommandUrl:", "webview_recommend.png"},
    {"showMore:", "webview_more.png"},
    {"close:", "webview_close.png"},
};

// A picture of the web view's resources, or none when the file is missing or not a picture.
std::shared_ptr<const Platform::UIImage> WebResourceImage(const std::string& name) {
    // Only a bare file name is accepted: "icons/back.png" gives no picture, since the name is
    // appended straight to the resource folder.
    if (name.empty() || name.find('/') != std::string::npos) {
        return nullptr;
    }
    std::ifstream in(ResourceUtils::webResourcePath() + "/" + name, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::optional<Platform::UIImage> image = Platform::UIImage::FromData(bytes);
    return image ? std::make_shared<const Platform::UIImage>(std::move(*image)) : nullptr;
}

// The controller's view: a layout pass after the window it lies in took another size tells the controller
// of its own size then, as the system tells a controller whose view turned with the screen.
class WebRootView : public Platform::UIView {
public:
    // The view keeps this callback for as long as it lives, and a view can outlast its controller,
    // so the callback should hold the controller weakly, as LoadLayout does.
    WebRootView(const Platform::CGRect& frame, std::function<void(const Platform::CGSize&)> resized)
        : Platform::UIView(frame), m_resized(std::move(resized)) {}
    void layoutSubviews() override {
        const Platform::UIView* parent = superview();
        const Platform::CGSize size = parent != nullptr ? parent->bounds().size : Platform::CGSize{};
        // The first pass under a parent only records that parent and its size. With the same
        // parent going from 320 x 480 to 480 x 320 the next pass reports a resize; a move to
        // another parent is not reported, whatever its size.
        const bool resized = parent != nullptr && parent == m_parent && size != m_parentSize;
        m_parent = parent;
        m_parentSize = size;
        // The new parent size is stored before the call, so a layout pass set off by the callback
        // does not report the same change again.
        if (resized && m_resized) {
            m_resized(bounds().size);
        }
    }

private:
    // May be empty; the layout pass tests it before calling.
    std::function<void(const Platform::CGSize&)> m_resized;
    // The superview seen at the last pass (only compared, never followed) and its size then.
    const Platform::UIView* m_parent = nullptr;
    // Stays at zero size while the view has no superview.
    Platform::CGSize m_parentSize;
};

} // namespace

// From here on the size is read from the application again, as before the first rotation.
void ZKGameWebViewController::ResetScreen() {
    WebScreenSetting() = WebScreen{};
}

// Takes over from the application's bounds for later layouts, but moves nothing itself: the caller
// has to run LayoutBars afterwards.
void ZKGameWebViewController::SetScreen(double width, double height, bool portrait) {
    WebScreenSetting() = WebScreen{width, height, portrait, true};
}

std::shared_ptr<ZKGameWebViewController> ZKGameWebViewController::initWithHome(const std::string& home,
                                                                               ZKPlatformObserver* observer,
                                                                               const std::string& openID) {
    std::shared_ptr<ZKGameWebViewController> controller(new ZKGameWebViewController());
    // Callbacks made later capture m_self weakly and do nothing when it cannot be locked, so it
    // has to be filled before any of them is created. The returned pointer is the only strong hold
    // until show takes its own.
    controller->m_self = controller;
    controller->setHome(home, observer, openID);
    return controller;
}

// Searches from the end, so the controller shown last wins, and steps over entries whose
// controller is gone. Null when none is left.
std::shared_ptr<ZKGameWebViewController> ZKGameWebViewController::GetPresented() {
    std::vector<std::weak_ptr<ZKGameWebViewController>>& shown = WebPresentedControllers();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (std::shared_ptr<ZKGameWebViewController> controller = it->lock()) {
            return controller;
        }
    }
    return nullptr;
}

ZKGameWebViewController::ZKGameWebViewController() {
    // Gives the frames a first value. No view controller exists yet, so PlaceViews returns at once
    // and only the numbers are set.
    LayoutBars(true);
}

// Undoes what still points at this object, also when dismiss was never called. The order matters:
// delayed calls and delegates are cut first, and the views are taken out of the tree last.
ZKGameWebViewController::~ZKGameWebViewController() {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    for (uint64_t id : {m_openAppDelay, m_tipHideDelay, m_moreDelay}) {
        if (id != 0) {
            queue.CancelDelayed(id);
        }
    }
    if (auto sheet = m_sheet.lock()) {
        // Cleared before the sheet is removed, so that the sheet keeps no pointer to a controller
        // that is going away.
        sheet->setIconDelegate(nullptr);
        sheet->removeFromWindow();
    }
    if (m_webViewOb) {
        // The platform was given a raw pointer to m_webViewOb, so the earlier observer goes back
        // in before that object is freed. After dismiss m_webViewOb is already empty and this step
        // is skipped.
        ZKPlatform::GetInstance()->ZKSetObserver(m_orgObserver);
        m_webViewOb.reset();
    }
    if (m_webHolder) {
        // The place may outlive the controller in a presented tree.
        m_webHolder->setPlacement(nullptr);
    }
    if (m_webView) {
        // The delegate goes first, so that closing the page cannot call back into a half-destroyed
        // controller.
        m_webView->SetDelegate(nullptr);
        m_webView->Close();
    }
    if (m_tipsView) {
        m_tipsView->removeFromSuperview();
    }
    if (m_viewController) {
        // A presented view leaves through its presenter, without a slide. One that show put
        // straight into the delegate's window is simply removed from it.
        if (Platform::UIViewController* presenter = m_viewController->presentingViewController()) {
            presenter->dismissViewControllerAnimated(false, nullptr);
        } else if (m_viewController->isViewLoaded()) {
            m_viewController->view()->removeFromSuperview();
        }
    }
}

// Puts the controller's own observer in front of the platform and remembers the caller's, which
// dismiss or the destructor puts back. The caller's observer is kept as a raw pointer and so must
// live until then.
void ZKGameWebViewController::setHome(const std::string& home, ZKPlatformObserver* observer,
                                      const std::string&) {
    m_homeUrl = home;
    m_orgObserver = observer;
    if (!m_webViewOb) {
        m_webViewOb = std::make_unique<GameWebViewObserver>();
        m_webViewOb->SetController(this);
    }
    ZKPlatform::GetInstance()->ZKSetObserver(m_webViewOb.get());
    startLoad();
}

void ZKGameWebViewController::startLoad() {
    loadUrl(m_homeUrl);
}

// Starts a new visit list with this address as its first entry, the one home() returns to. The old
// list is cleared before the address is converted, so an address that gives no request leaves the
// list empty and home() without effect. An empty text changes nothing.
void ZKGameWebViewController::loadUrl(const std::string& text) {
    if (text.empty()) {
        return;
    }
    m_urlList.clear();
    std::optional<std::string> request = getRequestByStr(text);
    if (!request || request->empty()) {
        return;
    }
    m_urlList.push_back(*request);
    // Without a web view the address only waits in the list; viewDidLoad finds the list filled and
    // starts the load.
    if (m_webView) {
        m_webView->Stop();
        m_webView->LoadUrl(*request);
    }
}

// Builds the views once, on first need; later calls return at once. LoadLayout must come first
// because it sets m_barHeight and creates the views, and viewDidLoad last because it needs the web
// view and the title bar's frame.
void ZKGameWebViewController::EnsureView() {
    if (m_viewLoaded) {
        return;
    }
    m_viewLoaded = true;
    // The view, its bars and its page, as the layout resource makes them.
    LoadLayout();
    const WebScreen screen = WebScreenState();
    // The page gets what the two bars leave: on a 320 x 480 screen with 44-point bars it starts at
    // y 44 and is 480 - 88 = 392 high.
    m_webView = std::make_unique<Platform::UIWebView>(0, static_cast<float>(m_barHeight), screen.width,
                                                      screen.height - 2 * m_barHeight);
    // Repeated after the constructor's call because the bar height may have come from the resource
    // since, and the views now exist to be placed.
    LayoutBars(true);
    viewDidLoad();
}

void ZKGameWebViewController::viewDidLoad() {
    m_canShowMore = true;
    m_webView->SetDelegate(this);
    // Delegate and scripts are in place before startLoad below, so the first page already has the
    // bridge and its navigation is reported here.
    RegisterBridge();
    if (!m_urlList.empty()) {
        startLoad();
    }
    // The button is usable only when there is at least one recommendation row, the condition
    // showRecommandUrl tests again on a tap. The button itself is null when the layout leaves it
    // out.
    m_recommendEnabled = !AdvertisementDBHelper::getWebRecommAdInfo().empty();
    if (m_recommandBtn && !m_recommendEnabled) {
        m_recommandBtn->enabled = false;
        m_recommandBtn->customView.reset();
        m_recommandBtn->imageInsets = {};
    }
    // The refresh slot shows the stop picture while loading and the refresh picture otherwise; a tap on
    // either stops or reloads.
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    for (auto* slot : {&m_waittingView, &m_refreshView}) {
        // Both views are built by the same steps and differ only in their picture; the address of
        // the member tells which of the two the loop is at.
        const char* name = slot == &m_waittingView ? "webview_stop.png" : "refresh.png";
        *slot = std::make_shared<Platform::UIImageView>(WebResourceImage(name));
        (*slot)->setFrame({0, 0, 30, 30});
        (*slot)->setUserInteractionEnabled(true);
        (*slot)->addGestureRecognizer(
            std::make_shared<Platform::UITapGestureRecognizer>(1, [weak](Platform::UITapGestureRecognizer&) {
                if (auto self = weak.lock()) {
                    self->refresh();
                }
            }));
    }
    // The slot opens with the stop picture and keeps it until pageLoaded or loadFailed changes it.
    SetRefreshImage(true);
    if (Platform::ScreenFacts::GetInstance().GetSystemVersionNumber() >= 5.0) {
        m_toolBarView->backgroundImage = WebResourceImage("webview_toolbg.png");
        // Resizable below its top 10 pixels.
        m_toolBarView->backgroundImageInsets = {10, 0, 0, 0};
    }
    // Lies along the lower edge of the title bar: with a 44-point bar it starts at 44 - 2.5 =
    // 41.5. It is only created here; viewDidAppear adds it to the bar and viewWillDisappear takes
    // it off.
    m_progressView = std::make_shared<Platform::UIProgressView>(
        Platform::CGRect(0, m_titleBar.height - kWebProgressHeight, m_titleBar.width, kWebProgressHeight));
    SyncBarItems();
}

// Creates the view controller, its root view, both bars and the buttons, guided by an optional
// property list. A file that cannot be read, or a key of the wrong type, falls back to the
// built-in value, so a layout may name just the parts it changes. Runs once, from EnsureView.
void ZKGameWebViewController::LoadLayout() {
    const std::string path = ResourceUtils::resourceBundle() + "/" + kLayoutFile;
    std::string error;
    std::optional<Platform::PlistValue> layout = Platform::PropertyList::ReadFile(path, &error);
    if (layout && !layout->IsDictionary()) {
        ZKLOG(" bar layout %s is not a dictionary, the built-in one is used", kLayoutFile);
        layout.reset();
    }
    // Reads a text from the layout. A missing layout, a missing key and a value that is not a
    // string give the fallback; an empty string in the layout is kept, and WebResourceImage then
    // gives no picture.
    const auto text = [&](const char* key, const char* fallback) -> std::string {
        const Platform::PlistValue* value = layout ? layout->Find(key) : nullptr;
        return value != nullptr && value->IsString() ? value->GetString() : fallback;
    };
    m_barHeight = kWebBarHeight;
    // Accepted only above 2.5 and below 200: a layout height of 60 is used, while 2 or 500 leaves
    // the 44 set just before.
    if (const Platform::PlistValue* height = layout ? layout->Find("barHeight") : nullptr;
        height != nullptr && height->IsNumber() && height->GetReal() > kWebProgressHeight &&
        height->GetReal() < 200.0) {
        m_barHeight = height->GetReal();
    }
    m_viewController = std::make_shared<Platform::UIViewController>();
    // The presenter refers to the view controller made one line earlier, so that one has to exist
    // first.
    m_presentedScreen = std::make_unique<Platform::UIScreenPresenter>(*m_viewController);
    const WebScreen screen = WebScreenState();
    std::weak_ptr<ZKGameWebViewController> owner = m_self;
    m_viewController->setView(std::make_shared<WebRootView>(
        Platform::CGRect(0, 0, screen.width, screen.height), [owner](const Platform::CGSize& size) {
            if (auto self = owner.lock()) {
                self->ViewResized(size);
            }
        }));
    const std::shared_ptr<Platform::UIView>& root = m_viewController->view();
    // The layout's views follow the view's size: the bars keep to their edges across it, the page between.
    root->setAutoresizingMask(Platform::UIView::kFlexibleWidth | Platform::UIView::kFlexibleHeight);
    root->setBackgroundColor(Platform::UIColor::White());
    // The page's place: the screen shows the page's own window there, cut to what the bars and sheets
    // over it leave.
    m_webHolder = std::make_shared<Platform::UIOverlayView>();
    // This callback captures the controller as a raw pointer, which is why the destructor clears
    // the placement before anything else can ask for it.
    m_webHolder->setPlacement(
        [this](const Platform::UIOverlayPlacement& placement) { PlaceNativePage(placement); });
    m_webHolder->setAutoresizingMask(Platform::UIView::kFlexibleWidth | Platform::UIView::kFlexibleHeight);
    // Added before the bars, so the bars lie above the page's place where they overlap, for
    // instance while they slide.
    root->addSubview(m_webHolder);
    m_titleBarView = std::make_shared<Platform::UIImageView>(
        WebResourceImage(text("titleBarImage", "webview_titlebg.png")));
    m_titleBarView->setBackgroundColor(Platform::UIColor::FromBytes(247, 247, 247));
    m_titleBarView->setAutoresizingMask(Platform::UIView::kFlexibleWidth |
                                        Platform::UIView::kFlexibleBottomMargin);
    root->addSubview(m_titleBarView);
    m_titleLbl = std::make_shared<Platform::UILabel>();
    m_titleLbl->setAutoresizingMask(Platform::UIView::kFlexibleWidth);
    m_titleLbl->setTextAlignment(Platform::NSTextAlignment::kCenter);
    m_titleLbl->setFont(Platform::UIFont::boldSystemFontOfSize(17.0));
    m_titleLbl->setLineBreakMode(Platform::NSLineBreakMode::kByTruncatingTail);
    m_titleBarView->addSubview(m_titleLbl);
    m_toolBarView = std::make_shared<Platform::UIToolbar>();
    m_toolBarView->setBackgroundColor(Platform::UIColor::FromBytes(247, 247, 247));
    m_toolBarView->backgroundImage = WebResourceImage(text("toolBarImage", "webview_toolbg.png"));
    m_toolBarView->setAutoresizingMask(Platform::UIView::kFlexibleWidth |
                                       Platform::UIView::kFlexibleTopMargin);
    root->addSubview(m_toolBarView);

    struct BarEntry {
        std::string action;
        std::string image;
        Platform::UIEdgeInsets insets;
    };
    std::vector<BarEntry> items;
    const Platform::PlistValue* list = layout ? layout->Find("items") : nullptr;
    // An "items" array replaces the built-in buttons as a whole, even when it is empty; the two
    // lists are never merged. Without an array the default seven are used.
    if (list != nullptr && list->IsArray()) {
        for (const Platform::PlistValue& entry : list->GetArray()) {
            const Platform::PlistValue* action = entry.IsDictionary() ? entry.Find("action") : nullptr;
            const Platform::PlistValue* image = entry.IsDictionary() ? entry.Find("image") : nullptr;
            if (action == nullptr || !action->IsString()) {
                ZKLOG(" bar layout item without an action skipped");
                continue;
            }
            BarEntry bar{
                action->GetString(), image != nullptr && image->IsString() ? image->GetString() : "", {}};
            // "imageInsets": top, left, bottom, right; anything else leaves the picture unshifted.
            const Platform::PlistValue* insets = entry.Find("imageInsets");
            if (insets != nullptr && insets->IsArray() && insets->GetArray().size() == 4) {
                double values[4] = {};
                bool numbers = true;
                for (std::size_t i = 0; i < 4; ++i) {
                    // Once one entry is not a number the flag stays down for the rest, so { 1, 2,
                    // "x", 4 } gives no insets rather than a partly filled set.
                    numbers = numbers && insets->GetArray()[i].IsNumber();
                    values[i] = numbers ? insets->GetArray()[i].GetReal() : 0.0;
                }
                if (numbers) {
                    bar.insets = {values[0], values[1], values[2], values[3]};
                }
            }
            items.push_back(std::move(bar));
        }
    } else {
        for (const WebBarItemLayout& item : kWebDefaultItems) {
            items.push_back({item.action, item.image, {}});
        }
    }
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    // The only actions a layout can name. The layout holds plain texts, and this table ties them
    // to methods; a new button needs an entry here as well as in the layout.
    const std::map<std::string, void (ZKGameWebViewController::*)()> actions = {
        {"back:", &ZKGameWebViewController::back},
        {"forward:", &ZKGameWebViewController::forward},
        {"home:", &ZKGameWebViewController::home},
        {"refresh:", &ZKGameWebViewController::refresh},
        {"showRecommandUrl:", &ZKGameWebViewController::showRecommandUrl},
        {"showMore:", &ZKGameWebViewController::showMore},
        {"close:", &ZKGameWebViewController::dismiss},
    };
    for (const auto& [action, image, insets] : items) {
        const auto found = actions.find(action);
        // The first button for an action wins. m_barItems holds one item for each name, so a
        // second one would have taken the place of the item that the later updates reach.
        if (found == actions.end() || m_barItems.count(action) != 0) {
            ZKLOG(" bar layout action %s unknown or repeated, skipped", action.c_str());
            continue;
        }
        // The item stores the method pointer and a weak hold, so a tap that arrives after the
        // controller is gone does nothing, and the item does not keep its controller alive.
        auto item = std::make_shared<Platform::UIBarButtonItem>("", [weak, method = found->second] {
            if (auto self = weak.lock()) {
                ((*self).*method)();
            }
        });
        item->image = WebResourceImage(image);
        item->imageInsets = insets;
        // The stretching space goes between buttons only, not before the first or after the last:
        // seven buttons make 7 + 6 = 13 bar entries.
        if (!m_toolBarView->items.empty()) {
            m_toolBarView->items.push_back(Platform::UIBarButtonItem::FlexibleSpace());
        }
        m_toolBarView->items.push_back(item);
        m_barItems[action] = item;
    }
    // Null for an action the layout left out, so code that uses these members has to test them
    // first.
    m_backBtn = GetBarItem("back:");
    m_forwardBtn = GetBarItem("forward:");
    m_homeBtn = GetBarItem("home:");
    m_refreshBtn = GetBarItem("refresh:");
    m_recommandBtn = GetBarItem("showRecommandUrl:");
}

std::shared_ptr<Platform::UIBarButtonItem>
ZKGameWebViewController::GetBarItem(const std::string& action) const {
    const auto found = m_barItems.find(action);
    return found != m_barItems.end() ? found->second : nullptr;
}

Platform::UIScreenWindow* ZKGameWebViewController::GetPresentedWindow() const {
    return m_presentedScreen != nullptr ? m_presentedScreen->GetWindow() : nullptr;
}

Platform::UIView* ZKGameWebViewController::GetTitleBar() const {
    return m_titleBarView.get();
}

// Copies the enabled flags onto the buttons that exist. The flags are the source: code changes a
// flag and then calls this, and a value set directly on one of these buttons is overwritten at the
// next call.
void ZKGameWebViewController::SyncBarItems() {
    const std::pair<Platform::UIBarButtonItem*, bool> states[] = {{m_backBtn.get(), m_backEnabled},
                                                                  {m_forwardBtn.get(), m_forwardEnabled},
                                                                  {m_homeBtn.get(), m_homeEnabled},
                                                                  {m_recommandBtn.get(), m_recommendEnabled}};
    for (const auto& [item, enabled] : states) {
        if (item != nullptr) {
            item->enabled = enabled;
        }
    }
}

void ZKGameWebViewController::webViewProgress(float progress) {
    if (m_progressView) {
        m_progressView->setProgress(progress, true);
    }
}

// Must run before the first load, so that the page finds both scripts. The handlers lock the
// controller weakly, since messages can still arrive while it is going away.
void ZKGameWebViewController::RegisterBridge() {
    m_webView->AddUserScript(kWebBridgeScript);
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    m_webView->AddMessageHandler(kWebBridgeHandler, [weak](const std::string& json) {
        if (auto self = weak.lock()) {
            self->HandleBridgeMessage(json);
        }
    });
    m_webView->AddUserScript(kWebScrollScript);
    m_webView->AddMessageHandler(kWebScrollHandler, [weak](const std::string& json) {
        if (auto self = weak.lock()) {
            self->HandlePageScroll(json);
        }
    });
}

// Turns the page's reports into the scroll calls below. A message without a text "kind" and a
// numeric "offset" is dropped, and so is one of an unknown kind.
void ZKGameWebViewController::HandlePageScroll(const std::string& json) {
    const nlohmann::json message = Platform::JsonReader::Parse(json);
    if (!message.is_object() || !message.contains("kind") || !message["kind"].is_string() ||
        !message.contains("offset") || !message["offset"].is_number()) {
        return;
    }
    const std::string kind = message["kind"].get<std::string>();
    const double offset = message["offset"].get<double>();
    // An infinite offset stored as the start of a drag would make later distances infinite or not
    // a number, and the 5-point test in scrollViewDidScroll would lose its meaning.
    if (!std::isfinite(offset)) {
        return;
    }
    if (kind == "begin") {
        scrollViewWillBeginDragging(offset);
    } else if (kind == "end") {
        // The page cannot tell whether it coasts on: what moves until the next drag is coasting.
        scrollViewDidEndDragging(true);
    } else if (kind == "scroll") {
        scrollViewDidScroll(offset);
    }
}

// Answers a call from the page by running its _reply with the same id. A message without an
// integer id cannot be answered and is dropped; a handler name not known here gets no answer
// either.
void ZKGameWebViewController::HandleBridgeMessage(const std::string& json) {
    // A page's message deeper than any bridge call needs is no call.
    const nlohmann::json message = Platform::JsonReader::Parse(json);
    if (!message.is_object() || !message.contains("id") || !message["id"].is_number_integer()) {
        return;
    }
    // Echoed as the page wrote it, every digit, also past the signed 64-bit range.
    const std::string id = message["id"].dump();
    static const nlohmann::json kNoData;
    const nlohmann::json& data = message.contains("data") ? message["data"] : kNoData;
    // ZKWebBridge.send posts a null name, which ends up as an empty string here and takes the
    // first branch below.
    const std::string name = message.contains("handlerName") && message["handlerName"].is_string()
                                 ? message["handlerName"].get<std::string>()
                                 : "";
    // What a page sends is the page's: only which handler it asked for and how long it was.
    ZKLOG(" Received message from javascript: handler %.64s, %zu bytes",
          name.empty() ? "(none)" : name.c_str(), json.size());
    std::string reply;
    if (name.empty()) {
        reply = "Right back atcha";
    } else if (name == "testObjcCallback") {
        reply = "Response from testObjcCallback";
    } else if (name == "getInstallState") {
        std::string packageUrl;
        if (data.is_object() && data.contains("packageUrl") && data["packageUrl"].is_string()) {
            packageUrl = data["packageUrl"].get<std::string>();
        }
        // Only the SDK's own pages may ask which apps are installed.
        std::string page = m_webView ? m_webView->GetUrl() : "";
        std::vector<std::string> hosts = GetSigningHosts();
        std::optional<Platform::ParsedUrl> parsed = Platform::AppUrl::Parse(page);
        std::string host = Platform::AppUrl::HostOf(page);
        // Scheme and host must both fit: a listed host reached over plain http is refused, and so
        // is an https page on a host that is not in the list.
        bool allowed =
            parsed && parsed->scheme == "https" && std::find(hosts.begin(), hosts.end(), host) != hosts.end();
        // The test for the app is reached only for an allowed page with a non-empty address.
        bool installed =
            allowed && !packageUrl.empty() && Platform::AppUrl::GetInstance().CanOpen(packageUrl);
        // A page that may not ask gets the same "no" as one asking for an app that is not
        // installed, so the two cases look alike to it.
        reply = installed ? "get_install_state:yes" : "get_install_state:no";
    } else {
        return;
    }
    if (m_webView) {
        // The id was checked to be an integer, so its text is digits with at most a minus sign and
        // can stand in the script as it is. The reply is text and goes through
        // ScriptStringLiteral.
        m_webView->EvaluateScript("ZKWebBridge._reply(" + id + ", " +
                                      Platform::UIWebView::ScriptStringLiteral(reply) + ")",
                                  nullptr);
    }
}

// Puts the controller on screen: presented by the current root controller when there is one that
// accepts it, otherwise directly in the application delegate's window. Calling it while the view
// is already up only brings the windows forward.
void ZKGameWebViewController::show() {
    // Keeps the controller alive while it is on screen, even when the caller drops its pointer;
    // dismiss gives this hold back.
    m_holdSelf = m_self.lock();
    // Taken out and added again, so a controller shown twice is listed once, as the newest.
    ForgetPresented(this);
    WebPresentedControllers().push_back(m_self);
    // Must come before the window below, which is made from the view that this call creates.
    EnsureView();
    // The bars' layer; the page's own window rides where the screen shows its place (the view sliding in
    // or out, the bars moving aside) from the next frame on.
    if (m_screenWindow == nullptr) {
        m_screenWindow = std::make_unique<Platform::UIScreenWindow>(m_viewController->view());
    }
    m_screenWindow->Show();
    m_webView->Show();
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    if (m_viewController->presentingViewController() != nullptr ||
        m_viewController->view()->superview() != nullptr) {
        // The view already has a presenter or a superview; presenting it a second time is left
        // out.
        return;
    }
    Platform::UIViewController* presenter = getCurrentRootViewController();
    if (presenter != nullptr) {
        // Raised before the call because presentationDidComplete ignores a completion that finds
        // it down.
        m_isPrensenting = true;
        if (!presenter->presentViewController(m_viewController, true, [weak] {
                if (auto self = weak.lock()) {
                    self->presentationDidComplete();
                }
            })) {
            // The presenter shows another controller already: over the application delegate's window.
            m_isPrensenting = false;
            // Setting it to null leads into the fallback below, the same path as when no presenter
            // was found.
            presenter = nullptr;
        }
    }
    if (presenter == nullptr) {
        m_viewController->view()->setFrame(Platform::UIWindow::GetDelegateWindow()->bounds());
        Platform::UIWindow::GetDelegateWindow()->addSubview(m_viewController->view());
        // Tells dismiss that there is no presentation to slide away, so it takes the view out of
        // the window instead.
        m_isPresented = false;
        PlaceViews();
        viewDidAppear();
    }
}

void ZKGameWebViewController::viewDidAppear() {
    if (m_titleBarView && m_progressView) {
        m_titleBarView->addSubview(m_progressView);
    }
}

void ZKGameWebViewController::viewWillDisappear() {
    if (m_progressView) {
        m_progressView->removeFromSuperview();
    }
}

// Picks the controller to present from: the key window if it is at the normal level, otherwise the
// first window that is. In that window the controller of the bottom subview is preferred over the
// root controller. The result may be null, and show handles that.
Platform::UIViewController* ZKGameWebViewController::getCurrentRootViewController() {
    Platform::UIWindow* window = Platform::UIWindow::GetKeyWindow();
    if (window == nullptr || window->windowLevel() != Platform::kUIWindowLevelNormal) {
        window = nullptr;
        for (Platform::UIWindow* candidate : Platform::UIWindow::GetWindows()) {
            if (candidate->windowLevel() == Platform::kUIWindowLevelNormal) {
                window = candidate;
                break;
            }
        }
    }
    // A window with no subviews gives no presenter, even if it has a root controller.
    if (window == nullptr || window->subviews().empty()) {
        return nullptr;
    }
    if (Platform::UIViewController* controller = window->subviews().front()->viewController()) {
        return controller;
    }
    return window->rootViewController().get();
}

// Ends the slide in. The flag test makes a completion that arrives after dismiss do nothing, since
// dismiss has lowered the flag by then.
void ZKGameWebViewController::presentationDidComplete() {
    if (!m_isPrensenting) {
        return;
    }
    m_isPrensenting = false;
    m_isPresented = true;
    // The screen may have changed its size during the slide, so the views are placed once more
    // before the progress strip is added.
    PlaceViews();
    viewDidAppear();
}

// Takes the controller off screen, gives the platform its earlier observer back and announces the
// end. It works once: the flag is raised first, so a second tap on close, or a call made from
// within these steps, returns at once.
void ZKGameWebViewController::dismiss() {
    if (m_dismissed) {
        return;
    }
    m_dismissed = true;
    if (auto sheet = m_sheet.lock()) {
        sheet->setIconDelegate(nullptr);
        sheet->removeFromWindow();
    }
    viewWillDisappear();
    bool sliding = false;
    if (m_viewController) {
        // A store sheet still up goes first, so the dismissal below takes this controller's own view.
        if (m_viewController->presentedViewController() != nullptr) {
            m_viewController->dismissViewControllerAnimated(false, nullptr);
        }
        // The second test covers a view that is still sliding in, when m_isPresented is not yet
        // set.
        if (m_isPresented || m_viewController->presentingViewController() != nullptr) {
            // The view slides down off the screen: its desktop window (and the controller, through the
            // hold taken by show) stays until the slide is over.
            sliding =
                m_viewController->dismissViewControllerAnimated(true, [hold = m_holdSelf, weak = m_self] {
                    if (auto self = weak.lock(); self && self->m_screenWindow) {
                        self->m_screenWindow->Hide();
                        if (self->m_webView) {
                            self->m_webView->Hide();
                        }
                    }
                });
        } else if (m_viewController->isViewLoaded()) {
            m_viewController->view()->removeFromSuperview();
        }
    }
    m_isPresented = false;
    m_isPrensenting = false;
    // Sliding, the page stays in its place until the slide is over and its layer goes.
    if (m_screenWindow && !sliding) {
        // Without a slide there is no completion to hide the windows, so they go now; with one,
        // the completion above does it.
        m_screenWindow->Hide();
    }
    if (m_webView && !sliding) {
        m_webView->Hide();
    }
    if (m_webViewOb) {
        // Done here rather than left to the destructor, because others may hold the controller for
        // some time after it has closed. The observer is swapped back before its object is freed.
        ZKPlatform::GetInstance()->ZKSetObserver(m_orgObserver);
        m_webViewOb.reset();
    }
    m_orgObserver = nullptr;
    if (m_webView) {
        // Cleared before Stop, so that a load broken off by it is not reported to this controller.
        m_webView->SetDelegate(nullptr);
        m_webView->Stop();
    }
    Platform::NotificationCenter& center = Platform::NotificationCenter::GetDefault();
    // Posted after the observer is back in place, so whoever reacts by opening something else
    // finds the platform restored.
    center.Post("nKXAlertViewCanShowNext");
    center.Post("nKXAlertViewDismissed");
    // With this entry gone, GetPresented returns the controller underneath, if there is one.
    ForgetPresented(this);
    // Released last: this may be the last hold on the controller.
    std::shared_ptr<ZKGameWebViewController> hold = std::move(m_holdSelf);
}

// Checks the page's history at the moment of the tap. When there is nothing to go back to, the
// flag was out of date and the button is switched off instead; forward works the same way.
void ZKGameWebViewController::back() {
    if (m_webView && m_webView->CanGoBack()) {
        m_webView->GoBack();
    } else {
        m_backEnabled = false;
        SyncBarItems();
    }
}

void ZKGameWebViewController::forward() {
    if (m_webView && m_webView->CanGoForward()) {
        m_webView->GoForward();
    } else {
        m_forwardEnabled = false;
        SyncBarItems();
    }
}

// Loads the first entry of the visit list, the address last given to loadUrl, and leaves the list
// as it is. Links followed since then stand behind it.
void ZKGameWebViewController::home() {
    if (m_urlList.empty()) {
        return;
    }
    std::optional<std::string> request = getRequestByStr(m_urlList.front());
    if (request && !request->empty() && m_webView) {
        m_webView->Stop();
        m_webView->LoadUrl(*request);
    }
}

// One button with two meanings: it stops a load under way and otherwise reloads, which matches the
// picture that SetRefreshImage shows.
void ZKGameWebViewController::refresh() {
    if (!m_webView) {
        return;
    }
    if (m_isLoading) {
        m_webView->Stop();
    } else {
        m_webView->Reload();
    }
}

void ZKGameWebViewController::showRecommandUrl() {
    std::vector<AdvertisementPosInfo> rows = AdvertisementDBHelper::getWebRecommAdInfo();
    if (rows.empty()) {
        return;
    }
    // The last row is used. A row without an address becomes an empty text, which loadUrl ignores.
    // As loadUrl starts a new visit list, home() leads to this address afterwards.
    loadUrl(rows.back().adPosUrl.value_or(""));
}

void ZKGameWebViewController::openApp(const std::string& url) {
    if (url.empty() || m_appCtlPresented) {
        return;
    }
    m_appCtlPresented = true;
    if (GameWebPresentViewController::IsAvailable()) {
        // Made on first use and kept for later store links.
        if (!m_presentCtl) {
            m_presentCtl = std::make_shared<GameWebPresentViewController>();
        }
        m_presentCtl->openApp(url);
        std::weak_ptr<ZKGameWebViewController> weak = m_self;
        // A store link may be opened before show; the view controller that presents the sheet is
        // created here if need be.
        EnsureView();
        m_viewController->presentViewController(m_presentCtl, true, [weak] {
            if (auto self = weak.lock()) {
                self->m_presentCtl->viewDidAppear();
                // Lowered only when the presentation is complete, so further store links are
                // ignored while the sheet is on its way up.
                self->m_appCtlPresented = false;
            }
        });
        return;
    }
    Platform::AppUrl::GetInstance().Open(url);
}

// Shows a short text over the lower part of the page for three seconds. A second call reuses the
// same view, replaces the text and starts the time again.
void ZKGameWebViewController::showTips(const std::string& text) {
    if (text.empty() || !m_webView) {
        return;
    }
    if (!m_tipsView) {
        m_tipsView = std::make_shared<Platform::UITipView>(Platform::CGRect());
        m_tipsView->setRemoveFromSuperViewOnHide(true);
        m_tipViewsMade = 1;
    }
    m_tip.text = text;
    // Measured from the page's place, not the screen: for a page of 320 x 392 the tip lies at (80,
    // 292) and is 160 x 40.
    m_tip.frame = ZKWebRect{80, m_webFrame.height - 100, m_webFrame.width - 160, 40};
    m_tip.visible = true;
    m_tipsView->setFrame({m_tip.frame.x, m_tip.frame.y, m_tip.frame.width, m_tip.frame.height});
    m_tipsView->label().setText(text);
    // The view takes itself out of the tree when it hides, so it has to be added again for the
    // next tip; a tip still showing stays where it is.
    if (m_webHolder && m_tipsView->superview() != m_webHolder.get()) {
        m_webHolder->addSubview(m_tipsView);
    }
    m_tipsView->show(true);
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    if (m_tipHideDelay != 0) {
        // Without this the timer of an earlier tip would hide the new one too soon: a tip replaced
        // after two seconds would stay for just one more.
        queue.CancelDelayed(m_tipHideDelay);
    }
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    m_tipHideDelay = queue.PostAfter(kWebTipSeconds, [weak] {
        if (auto self = weak.lock()) {
            self->m_tip.visible = false;
            self->m_tipHideDelay = 0;
            if (self->m_tipsView) {
                self->m_tipsView->hide(true, 0.0);
            }
        }
    });
}

// The new size is stored first because LayoutBars reads it back through WebScreenState. The bars
// stay shown or hidden as they were.
void ZKGameWebViewController::didRotateFromInterfaceOrientation(double width, double height, bool portrait) {
    SetScreen(width, height, portrait);
    LayoutBars(m_titleBar.y >= 0);
    if (m_tip.visible) {
        // The page's frame has just changed, so a visible tip is worked out again with the same
        // margins as in showTips.
        m_tip.frame = ZKWebRect{80, m_webFrame.height - 100, m_webFrame.width - 160, 40};
        if (m_tipsView) {
            const Platform::CGRect to(m_tip.frame.x, m_tip.frame.y, m_tip.frame.width, m_tip.frame.height);
            // The animation holds the view itself rather than the controller, so it needs no
            // controller to run.
            const std::shared_ptr<Platform::UITipView> tip = m_tipsView;
            Platform::UIView::Animate(kWebBarSeconds, 0.0, 0, [tip, to] { tip->setFrame(to); });
        }
        m_lastAnimation = kWebBarSeconds;
    }
}

// Called by the root view after its parent changed size. A size equal to the current one is
// ignored, which ends the circle: the layout below sets the root view's frame, and that can bring
// another layout pass. Empty sizes are ignored too.
void ZKGameWebViewController::ViewResized(const Platform::CGSize& size) {
    const WebScreen screen = WebScreenState();
    if (size.width <= 0.0 || size.height <= 0.0 ||
        (size.width == screen.width && size.height == screen.height)) {
        return;
    }
    const long orientation = Platform::UIApplication::GetInstance().GetStatusBarOrientation();
    didRotateFromInterfaceOrientation(size.width, size.height, orientation == 1 || orientation == 2);
}

// Works out the frames for bars shown or hidden. On a 320 x 480 screen with 44-point bars, shown
// gives the title bar at y 0, the tool bar at 436 and a page 392 high; hidden gives the bars at
// -44 and 480, just off the screen, and a page 480 high. The web view gets its frame at once,
// while the views around it may take `seconds` to arrive.
void ZKGameWebViewController::LayoutBars(bool shown, double seconds) {
    const WebScreen screen = WebScreenState();
    const double h = screen.height;
    const double bar = m_barHeight;
    if (shown) {
        m_titleBar = ZKWebRect{0, 0, screen.width, bar};
        m_toolBar = ZKWebRect{0, h - bar, screen.width, bar};
        m_webFrame = ZKWebRect{0, m_titleBar.Bottom(), screen.width, h - 2 * bar};
    } else {
        m_titleBar = ZKWebRect{0, -bar, screen.width, bar};
        m_toolBar = ZKWebRect{0, h, screen.width, bar};
        m_webFrame = ZKWebRect{0, 0, screen.width, h};
    }
    if (m_webView) {
        m_webView->SetFrame(static_cast<float>(m_webFrame.x), static_cast<float>(m_webFrame.y),
                            static_cast<float>(m_webFrame.width), static_cast<float>(m_webFrame.height));
    }
    PlaceViews(seconds);
}

// Copies the computed frames onto the views. Does nothing before LoadLayout has made them, which
// lets the constructor call LayoutBars.
void ZKGameWebViewController::PlaceViews(double seconds) {
    if (!m_viewController) {
        return;
    }
    if (seconds > 0.0) {
        // The views move there over `seconds` on the screen; the model is there at once.
        Platform::UIView::Animate(seconds, 0.0, 0, [this] { PlaceViews(0.0); });
        return;
    }
    const auto rect = [](const ZKWebRect& r) { return Platform::CGRect(r.x, r.y, r.width, r.height); };
    const WebScreen screen = WebScreenState();
    // Set only when it changes: setting it would end the view's own slide (a presentation) under way.
    if (const Platform::CGRect whole(0, 0, screen.width, screen.height);
        m_viewController->view()->frame() != whole) {
        m_viewController->view()->setFrame(whole);
    }
    m_titleBarView->setFrame(rect(m_titleBar));
    // Leaves 60 points free at each end: a bar 320 wide gives a label of 200. Below 120 the width
    // is held at 0 rather than going negative.
    m_titleLbl->setFrame({60, 0, std::max(0.0, m_titleBar.width - 120), m_titleBar.height});
    m_toolBarView->setFrame(rect(m_toolBar));
    m_webHolder->setFrame(rect(m_webFrame));
    if (m_progressView) {
        m_progressView->setFrame(
            {0, m_titleBar.height - kWebProgressHeight, m_titleBar.width, kWebProgressHeight});
    }
}

void ZKGameWebViewController::PlaceNativePage(const Platform::UIOverlayPlacement& placement) {
    if (!m_webView) {
        return;
    }
    m_webView->Follow(placement, true);
}

// Records where the drag starts. Later offsets are compared with this point and not with the one
// before, so a slow drag also adds up to the 5 points needed.
void ZKGameWebViewController::scrollViewWillBeginDragging(double offsetY) {
    m_lastPositionY = offsetY;
    m_decelerating = false;
}

void ZKGameWebViewController::scrollViewDidScroll(double offsetY) {
    // In portrait the bars are never hidden by scrolling, and bars hidden earlier in landscape
    // come back at the next scroll.
    if (WebScreenState().portrait) {
        showTabBar(true, true);
        return;
    }
    // With a drag begun at 100, an offset of 104 changes nothing, 106 hides the bars because the
    // page moved on, and 90 shows them again.
    const float d = static_cast<float>(std::fabs(offsetY - m_lastPositionY));
    if (d > 5.0f) {
        showTabBar(!(offsetY > m_lastPositionY), true);
    }
}

void ZKGameWebViewController::showTabBar(bool show, bool animated) {
    // A title bar at y 0 or below the top edge counts as shown, a negative y as hidden. Calls that
    // ask for the present state end here, so the many scroll reports do not start the animation
    // over and over.
    if (m_decelerating || show == (m_titleBar.y >= 0)) {
        return;
    }
    LayoutBars(show, animated ? kWebBarSeconds : 0.0);
    if (animated) {
        m_lastAnimation = kWebBarSeconds;
    }
}

// Chooses the picture for the refresh slot. The name is recorded even if the layout has no refresh
// button.
void ZKGameWebViewController::SetRefreshImage(bool loading) {
    m_refreshImage = loading ? "webview_stop.png" : "refresh.png";
    if (m_refreshBtn) {
        m_refreshBtn->customView = loading ? m_waittingView : m_refreshView;
    }
}

// The title comes back through a callback, possibly after the controller is gone, hence the weak
// hold. When the script fails, the old title stays.
void ZKGameWebViewController::UpdateTitleFromPage() {
    if (!m_webView) {
        return;
    }
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    m_webView->EvaluateScript("document.title", [weak](bool ok, const std::string& text) {
        if (auto self = weak.lock(); self && ok) {
            self->m_titleLabel = text;
            if (self->m_titleLbl) {
                self->m_titleLbl->setText(text);
            }
        }
    });
}

// Decides whether the page may follow a navigation. A store link is refused here and opened by
// openApp instead; anything else is allowed, and the visit list, title and buttons are brought up
// to date.
bool ZKGameWebViewController::ShouldStartLoad(Platform::UIWebView& view,
                                              const Platform::WebNavigation& navigation) {
    const std::optional<Platform::ParsedUrl> target = Platform::AppUrl::Parse(navigation.url);
    // Only http and https links to exactly the store's host count; the configured host is lowered
    // first so that its spelling does not matter.
    const bool storeLink = target && (target->scheme == "http" || target->scheme == "https") &&
                           Platform::AppUrl::HostOf(navigation.url) == WebLowerText(GetStoreHost());
    if (storeLink) {
        // While this controller is still sliding in, it waits a second before presenting another
        // one. The delay's id is kept so that the destructor can cancel it.
        if (m_isPrensenting) {
            std::weak_ptr<ZKGameWebViewController> weak = m_self;
            std::string url = navigation.url;
            m_openAppDelay = Platform::MainQueue::GetInstance().PostAfter(kWebStoreDelaySeconds, [weak, url] {
                if (auto self = weak.lock()) {
                    self->m_openAppDelay = 0;
                    self->openApp(url);
                }
            });
        } else {
            openApp(navigation.url);
        }
        return false;
    }
    using Type = Platform::WebNavigationType;
    // Only steps the user takes through links and forms enter the list; other kinds of navigation,
    // such as a reload, do not lengthen it.
    if ((navigation.type == Type::LinkClicked || navigation.type == Type::FormSubmitted ||
         navigation.type == Type::FormResubmitted) &&
        !navigation.url.empty()) {
        m_urlList.push_back(navigation.url);
    }
    m_homeEnabled = isLogin();
    UpdateTitleFromPage();
    m_forwardEnabled = view.CanGoForward();
    m_backEnabled = view.CanGoBack();
    SyncBarItems();
    return true;
}

void ZKGameWebViewController::DidStartLoad(Platform::UIWebView&) {
    m_isLoading = true;
    SetRefreshImage(true);
}

void ZKGameWebViewController::DidFinishLoad(Platform::UIWebView&) {
    m_isLoading = false;
    pageLoaded();
}

// Runs after a finished load. The history is read again here because it may have changed since
// ShouldStartLoad looked at it before the load.
void ZKGameWebViewController::pageLoaded() {
    UpdateTitleFromPage();
    if (m_webView) {
        m_backEnabled = m_webView->CanGoBack();
        m_forwardEnabled = m_webView->CanGoForward();
    }
    SyncBarItems();
    SetRefreshImage(false);
}

void ZKGameWebViewController::DidFailLoad(Platform::UIWebView&, const Platform::WebLoadError& error) {
    ZKLOG(" Load failed,reson:%s", error.message.c_str());
    // Lowered on failure as well, so that the next tap on the refresh slot reloads instead of
    // stopping.
    m_isLoading = false;
    loadFailed();
}

void ZKGameWebViewController::loadFailed() {
    SetRefreshImage(false);
}

Platform::CGAffineTransform ZKGameWebViewController::transformForCurrentOrientation() {
    return Platform::CGAffineTransform::Rotation(
        angleForOrientation(Platform::UIApplication::GetInstance().GetStatusBarOrientation()));
}

// Turns the view to the status bar's orientation. Notifications that arrive during a turn are
// ignored until its completion lowers m_isRatating.
void ZKGameWebViewController::deviceOrientationChanged() {
    if (m_isRatating || !m_viewController) {
        return;
    }
    ZKLOG(" deviceOrientationChanged");
    m_isRatating = true;
    const std::shared_ptr<Platform::UIView>& view = m_viewController->view();
    const Platform::CGAffineTransform target = transformForCurrentOrientation();
    double duration = Platform::UIApplication::GetInstance().GetStatusBarOrientationAnimationDuration();
    // Only a half turn takes twice as long.
    if (static_cast<float>(angleBetweenTransforms(view->transform(), target)) > kWebPi) {
        // The cast to float matters for a half turn: pi as a float is about 3.14159274, just above
        // the double kWebPi, so it passes the strict comparison. A quarter turn, about 1.57, keeps
        // the plain duration.
        duration *= 2.0;
    }
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    // Both callbacks hold their targets weakly, so a turn under way keeps neither the view nor the
    // controller alive.
    std::weak_ptr<Platform::UIView> turned = view;
    Platform::UIView::Animate(
        duration, 0.0, 0,
        [turned, target] {
            if (auto v = turned.lock()) {
                v->setTransform(target);
            }
        },
        [weak](bool) {
            if (auto self = weak.lock()) {
                self->m_isRatating = false;
            }
        });
    if (const Platform::UIView* parent = view->superview()) {
        // The view is turned about its centre, so the centre is put back to the middle of the
        // parent, whose bounds may have changed with the orientation.
        view->setCenter({parent->bounds().GetMidX(), parent->bounds().GetMidY()});
    }
}

// Returns the banner already shown, or null when there is none to show.
std::shared_ptr<ZIZodaScrollTextView> ZKGameWebViewController::showAlert() {
    std::shared_ptr<ZIZodaScrollTextView> banner = AnnouncementManager::getBannerViewWithStyle(
        0, "c1234567890d1234567890e1234567890f1234567890g1234567890j1234567890l1234567890");
    if (banner) {
        banner->show();
    }
    return banner;
}
