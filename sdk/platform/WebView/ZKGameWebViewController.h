#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIOverlayView.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/WebView/LVActionSheetDelegate.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct LoginRet;
class ZKPlatformObserver;
namespace Platform {
class UIBarButtonItem;
class UIImageView;
class UILabel;
class UIProgressView;
class UIScreenPresenter;
class UITipView;
class UIToolbar;
class UIView;
class UIViewController;
} // namespace Platform
class GameWebViewObserver;
class GameWebPresentViewController;
class ActionSheetItem;
class LVActionSheet;
class ZIZodaScrollTextView;

// A plain frame in points.
struct ZKWebRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double Bottom() const { return y + height; }
};

// The text-only tip shown over the page.
struct ZKWebTip {
    bool visible = false;
    std::string text;
    ZKWebRect frame;
};

// A page over the game with a title bar and a tool bar (back, forward, home, refresh, recommendation,
// "more", close). Every address it loads itself is signed with the player's login first; links to the
// application store open the store sheet instead; while it is on screen the platform's callbacks go to its
// own observer, which answers with tips. Main thread only, except construction.
class ZKGameWebViewController : public Platform::UIWebViewDelegate, public LVActionSheetDelegate {
public:
    // The store's web host and the hosts that receive the signed query (by default the hosts of
    // "ZELKIT_URL" and "EVCO_URL").
    static constexpr const char* kDefaultStoreHost = "itunes.apple.com";
    static void SetStoreHost(const std::string& host);
    static std::string GetStoreHost();
    // An empty list goes back to the default.
    static void SetSigningHosts(const std::vector<std::string>& hosts);
    static std::vector<std::string> GetSigningHosts();
    // Tests only: the settings back to their defaults.
    static void ResetSettings();

    // The bars' layout: a property list of this name in the platform SDK's resource bundle, its pictures in
    // "WebViewResources". Keys: "barHeight" (number), "titleBarImage" and "toolBarImage" (picture names),
    // "items" (a list of dictionaries with "action", one of the tool bar's actions "back:", "forward:",
    // "home:", "refresh:", "showRecommandUrl:", "showMore:", "close:", and "image"). Without the file (or
    // with one that does not read) the built-in layout of the same pictures is used.
    static constexpr const char* kLayoutFile = "ZKGameWebViewController.plist";
    // The controller to present from: the key window's, or the first normal-level window's when the key
    // window is of another level. Its first subview's controller, else its root controller; null when none.
    static Platform::UIViewController* getCurrentRootViewController();

    // The screen the controller lays itself out on, in points, and whether it is held upright.
    static void SetScreen(double width, double height, bool portrait);
    static void ResetScreen();

    // Signing (class operations without state).
    // The signed address for `text`; none for an empty text, "" when the result does not parse.
    static std::optional<std::string> getRequestByStr(const std::string& text);
    static std::optional<std::string> getParamStr(const LoginRet& record);
    static std::vector<std::string> paramKeyList();
    static std::string removeParamsFromUrl(const std::string& url, const std::vector<std::string>& keyList);
    static bool isLogin();

    // The facade's entry: stores the home and swaps the observer; the page loads on `show`.
    static std::shared_ptr<ZKGameWebViewController>
    initWithHome(const std::string& home, ZKPlatformObserver* observer, const std::string& openID);
    // The controller on screen now (held by itself between show and dismiss), or null.
    static std::shared_ptr<ZKGameWebViewController> GetPresented();

    ~ZKGameWebViewController() override;

    void setHome(const std::string& home, ZKPlatformObserver* observer, const std::string& openID);
    void startLoad();
    void loadUrl(const std::string& text);
    void show();
    void dismiss();
    void close() { dismiss(); }
    void back();
    void forward();
    void home();
    void refresh();
    void showRecommandUrl();
    void showMore();
    void changeCanShowMore() { m_canShowMore = true; }
    void openApp(const std::string& url);
    void showTips(const std::string& text);
    void showTabBar(bool show, bool animated);
    // The page's scrolling, as its scroll view tells it: a touch begins a drag at `offsetY`; the page
    // decelerates from the touch's end (when it may coast on) until the next drag; every offset change.
    void scrollViewWillBeginDragging(double offsetY);
    void scrollViewDidEndDragging(bool decelerate) { m_decelerating = decelerate; }
    bool isDecelerating() const { return m_decelerating; }
    void scrollViewDidScroll(double offsetY);
    // The interface turned to a screen of that size: the bars follow, and a tip on screen moves to its place.
    void didRotateFromInterfaceOrientation(double width, double height, bool portrait);
    // The controller turns with the system, in every orientation.
    bool shouldAutorotate() const { return true; }
    bool shouldAutorotateToInterfaceOrientation(long /*orientation*/) const { return true; }
    static constexpr unsigned kAllOrientations = 30;
    unsigned supportedInterfaceOrientations() const { return kAllOrientations; }
    // A rotation by the status bar's orientation, and the turn of the controller's view to it; nothing
    // connects them to the orientation notification.
    static Platform::CGAffineTransform transformForCurrentOrientation();
    void deviceOrientationChanged();
    bool IsRotating() const { return m_isRatating; }
    // A test banner of style 0 with a long text, shown (and handed back); nothing calls it.
    static std::shared_ptr<ZIZodaScrollTextView> showAlert();

    // The progress bar joins the title bar while the controller is on screen.
    void viewDidAppear();
    void viewWillDisappear();
    // A page finished loading: its title, the back and forward controls, the refresh picture.
    void pageLoaded();
    // A page failed: the refresh picture.
    void loadFailed();

    // The web view's delegate.
    bool ShouldStartLoad(Platform::UIWebView& view, const Platform::WebNavigation& navigation) override;
    void DidStartLoad(Platform::UIWebView& view) override;
    void DidFinishLoad(Platform::UIWebView& view) override;
    void DidFailLoad(Platform::UIWebView& view, const Platform::WebLoadError& error) override;

    // What tests and the sheets read.
    Platform::UIWebView* GetWebView() const { return m_webView.get(); }
    const std::vector<std::string>& GetUrlList() const { return m_urlList; }
    const std::string& GetHomeUrl() const { return m_homeUrl; }
    const std::string& GetTitleLabel() const { return m_titleLabel; }
    bool IsLoading() const { return m_isLoading; }
    bool IsHomeEnabled() const { return m_homeEnabled; }
    bool IsBackEnabled() const { return m_backEnabled; }
    bool IsForwardEnabled() const { return m_forwardEnabled; }
    bool IsRecommendEnabled() const { return m_recommendEnabled; }
    // "webview_stop.png" while loading, "refresh.png" when idle.
    const std::string& GetRefreshImage() const { return m_refreshImage; }
    bool IsPresented() const { return m_isPresented; }
    bool IsPresenting() const { return m_isPrensenting; }
    bool IsStoreSheetPresented() const { return m_appCtlPresented; }
    GameWebPresentViewController* GetStoreSheet() const { return m_presentCtl.get(); }
    // The desktop window of what the controller presents (the store sheet); null when nothing is.
    Platform::UIScreenWindow* GetPresentedWindow() const;
    GameWebViewObserver* GetObserver() const { return m_webViewOb.get(); }
    const ZKWebRect& GetTitleBarFrame() const { return m_titleBar; }
    const ZKWebRect& GetToolBarFrame() const { return m_toolBar; }
    const ZKWebRect& GetWebViewFrame() const { return m_webFrame; }
    const ZKWebTip& GetTip() const { return m_tip; }
    int GetTipViewsMade() const { return m_tipViewsMade; }
    double GetLastAnimationSeconds() const { return m_lastAnimation; }
    // The views on screen (made when the controller is first shown).
    Platform::UIViewController* GetViewController() const { return m_viewController.get(); }
    Platform::UIView* GetTitleBar() const;
    Platform::UIToolbar* GetToolBar() const { return m_toolBarView.get(); }
    const Platform::UIScreenWindow* GetScreenWindow() const { return m_screenWindow.get(); }
    Platform::UILabel* GetTitleLabelView() const { return m_titleLbl.get(); }
    // Where the page lies in the view tree (the page itself is WebKit's window over it); tips go on it.
    Platform::UIView* GetWebHolder() const { return m_webHolder.get(); }
    Platform::UIProgressView* GetProgressView() const { return m_progressView.get(); }
    Platform::UITipView* GetTipsView() const { return m_tipsView.get(); }
    // The tool bar's item of an action ("back:" ...), or null.
    std::shared_ptr<Platform::UIBarButtonItem> GetBarItem(const std::string& action) const;
    // The progress tracker's report; nothing attaches one to the page, so the bar keeps its first state.
    void webViewProgress(float progress);
    // The presentation animation finished (the platform calls it; tests may call it sooner).
    void presentationDidComplete();

    // A message the page posted to the bridge (JSON with an "id", a "handlerName" and its "data"): the named
    // handler answers through the page's script; anything else is dropped.
    void HandleBridgeMessage(const std::string& json);
    // A scroll the page reported ({"from": offset, "to": offset}).
    void HandlePageScroll(const std::string& json);

    // Sharing (the share sheet).
    const std::vector<std::shared_ptr<ActionSheetItem>>& GetMoreItems() const { return m_moreItemList; }
    // The share sheet's delegate.
    int numberOfItemsInActionSheet() override { return static_cast<int>(m_moreItemList.size()); }
    std::shared_ptr<LVActionSheetCell> cellForActionAtIndex(int index) override;
    void DidTapOnItemAtIndex(int index) override;
    Size cellSize() override { return Size{70, 70}; }
    void sheetBeginPop() override;
    void sheetDidDismiss() override;
    // The sheet on screen now, or null.
    std::shared_ptr<LVActionSheet> GetShareSheet() const { return m_sheet.lock(); }
    // Where a share's dictionary went last (tests read it).
    bool IsShareSheetOpen() const { return m_shareSheetOpen; }
    // JPEG at `compression` of `rgba` scaled by `scale` (both from 0 to 1).
    static std::string resizeWithImage(const Platform::WebSnapshot& image, double scale, double compression);
    // The JPEG of a snapshot that the share sends: quality 0.6, then smaller and rougher until it fits.
    static std::string ShareImageData(const Platform::WebSnapshot& image);

private:
    ZKGameWebViewController();
    void EnsureView();
    // Once the view is loaded: the first page, the controls, the refresh slot, the bars' pictures, the
    // bridge.
    void viewDidLoad();
    void LoadLayout();
    void SyncBarItems();
    // The views where the model puts them, moving there over `seconds` when above 0.
    void PlaceViews(double seconds = 0.0);
    // The page's window follows its place as the screen shows it, and shows while the place does.
    void PlaceNativePage(const Platform::UIOverlayPlacement& placement);
    void SetRefreshImage(bool loading);
    void UpdateTitleFromPage();
    void LayoutBars(bool shown, double seconds = 0.0);
    // The view took another size (its window was resized): laid out for it as after a turn.
    void ViewResized(const Platform::CGSize& size);
    void BuildMoreItems();
    void Share(const std::map<std::string, std::string>& texts, const std::string& data, int index);
    void RegisterBridge();

    std::weak_ptr<ZKGameWebViewController> m_self;
    std::shared_ptr<ZKGameWebViewController> m_holdSelf;
    std::unique_ptr<Platform::UIWebView> m_webView;
    // The bars and their page on the desktop, under the page's own window.
    std::unique_ptr<Platform::UIScreenWindow> m_screenWindow;
    std::string m_homeUrl;
    std::vector<std::string> m_urlList;
    std::string m_titleLabel;
    std::string m_refreshImage = "webview_stop.png";
    bool m_isLoading = false;
    bool m_homeEnabled = true;
    bool m_backEnabled = false;
    bool m_forwardEnabled = false;
    bool m_recommendEnabled = true;
    bool m_viewLoaded = false;
    bool m_isRatating = false;
    bool m_isPresented = false;
    bool m_isPrensenting = false;
    bool m_appCtlPresented = false;
    bool m_canShowMore = false;
    bool m_shareSheetOpen = false;
    bool m_dismissed = false;
    double m_lastPositionY = 0;
    bool m_decelerating = false;
    ZKPlatformObserver* m_orgObserver = nullptr;
    std::unique_ptr<GameWebViewObserver> m_webViewOb;
    std::shared_ptr<GameWebPresentViewController> m_presentCtl;
    std::vector<std::shared_ptr<ActionSheetItem>> m_moreItemList;
    std::weak_ptr<LVActionSheet> m_sheet;
    ZKWebRect m_titleBar;
    ZKWebRect m_toolBar;
    ZKWebRect m_webFrame;
    ZKWebTip m_tip;
    int m_tipViewsMade = 0;
    double m_lastAnimation = 0;
    uint64_t m_openAppDelay = 0;
    uint64_t m_tipHideDelay = 0;
    uint64_t m_moreDelay = 0;
    std::shared_ptr<Platform::UIViewController> m_viewController;
    // What the controller presents, on the desktop over the page (gone before the controller).
    std::unique_ptr<Platform::UIScreenPresenter> m_presentedScreen;
    std::shared_ptr<Platform::UIImageView> m_titleBarView;
    std::shared_ptr<Platform::UILabel> m_titleLbl;
    // The tool bar's controls (also in m_barItems by their actions).
    std::shared_ptr<Platform::UIBarButtonItem> m_backBtn;
    std::shared_ptr<Platform::UIBarButtonItem> m_forwardBtn;
    std::shared_ptr<Platform::UIBarButtonItem> m_homeBtn;
    std::shared_ptr<Platform::UIBarButtonItem> m_refreshBtn;
    std::shared_ptr<Platform::UIBarButtonItem> m_recommandBtn;
    std::shared_ptr<Platform::UIToolbar> m_toolBarView;
    std::shared_ptr<Platform::UIOverlayView> m_webHolder;
    std::shared_ptr<Platform::UIProgressView> m_progressView;
    std::shared_ptr<Platform::UITipView> m_tipsView;
    std::shared_ptr<Platform::UIImageView> m_waittingView;
    std::shared_ptr<Platform::UIImageView> m_refreshView;
    std::map<std::string, std::shared_ptr<Platform::UIBarButtonItem>> m_barItems;
    double m_barHeight = 44.0;
};
