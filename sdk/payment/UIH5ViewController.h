#pragma once

#include "platform/ui/UIOverlayView.h"
#include "platform/ui/UIViewController.h"
#include "platform/web/UIWebView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// An error a page hands its container: a domain text, a code and the page's parameters.
struct PayH5Error {
    std::string domain;
    long code = 0;
    std::map<std::string, std::string> userInfo;
};

// The page container, as an H5 page reaches it.
class UIH5ViewControllerDelegate {
public:
    virtual ~UIH5ViewControllerDelegate() = default;
    virtual void onClose() = 0;
    virtual void onH5RequestPayProduct(const std::string& productId, const std::string& zoneId, bool deposit,
                                       const std::string& productType) = 0;
    // A call of the page that went wrong (a parameter without "=", an error the page reports).
    virtual void onPageError(const std::string& page, const PayH5Error& error) = 0;
    // The page did not load.
    virtual void onPageLoadError(const std::string& page, const PayH5Error& error) = 0;
    virtual void onPageRefresh(const std::string& page) = 0;
    virtual void onPageLoadSucess(const std::string& page) = 0;
    virtual void onRepay() = 0;
};

// One server-hosted payment page in the page container. The page calls the app by navigating to URLs
// holding "kavobill.sdk.ios" (parameters in the query, "page" and "action" naming one of nine handlers) or
// "objc://back"; those navigations count only while the page's document comes from the H5 host over https
// (or is the local 404 page), so a page reached by a link elsewhere cannot buy or close anything.
class UIH5ViewController : public Platform::UIViewController, private Platform::UIWebViewDelegate {
public:
    using Params = std::map<std::string, std::string>;
    // The result page's parameter that marks the web payment route.
    static constexpr const char* kWebRouteKey = "webRoute";

    static std::shared_ptr<UIH5ViewController> h5ViewControllerWithOrientation(long orientation);
    explicit UIH5ViewController(long orientation);
    ~UIH5ViewController() override;

    // The page's web view (made on first use): hidden until its first load has finished, then shown where
    // the page's slot for it (tag 1) is on screen. From the page's view being made until the page is gone,
    // "<the web view's own agent> CorraIAPSDK/<version>" is the registered "UserAgent" default, which the
    // page's web view sends.
    Platform::UIWebView& webView();
    static std::string UserAgent();
    const std::string& rawUserAgent() const { return m_rawUserAgent; }
    // The web view's place in the page's view.
    Platform::UIOverlayView* webSlot();
    // The web view's horizontal and vertical margin.
    Platform::CGSize getPadding() const;
    // Fits the web view to a content height: the screen's width less the margins, at most the screen's
    // height less twice the status bar, centred on the screen.
    void FitContentHeight(double contentHeight);

    long orientation() const { return m_orientation; }
    UIH5ViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(UIH5ViewControllerDelegate* delegate) { m_delegate = delegate; }
    const std::string& page() const { return m_page; }
    void setPage(const std::string& page) { m_page = page; }
    const std::string& urlReq() const { return m_urlReq; }
    bool useScreenSizeRatio() const { return m_useScreenSizeRatio; }
    void setUseScreenSizeRatio(bool use) { m_useScreenSizeRatio = use; }
    // The file URL of the local 404 page ("" when the bundle has none) and its text.
    // Without this, the bundle's "404.html" is looked up when a status fails.
    void setLocal404(const std::string& fileUrl, const std::string& html) {
        m_local404Given = true;
        m_local404Url = fileUrl;
        m_local404Html = html;
    }

    // Runs the status check of a URL and answers with didReceiveResponse or didFailStatusCheck; the default
    // asks the server over libcurl (verified https) and reads only the status.
    void setStatusProbe(std::function<void(const std::string& url)> probe) {
        m_statusProbe = std::move(probe);
    }
    // Keeps the URL for a refresh and starts the status check, which decides what is shown.
    void loadScheme(const std::string& scheme, const std::string& host, const std::string& path);
    // The status check's answer: 2xx loads the page, any other status the local 404 page (or a load error
    // with domain "HTTP错误" without one). A check that fails before any answer is a load error too.
    void didReceiveResponse(long status);
    void didFailStatusCheck(const std::string& reason);
    // What the web view is to show: the page's URL, or the local 404 page's text.
    const std::string& LoadedUrl() const { return m_loadedUrl; }
    bool Showing404() const { return m_showing404; }

    std::optional<Params> parseParam(const std::string& url);
    static std::optional<std::string> combineMethodNamePage(const std::string& page,
                                                            const std::string& action);
    // Calls the handler of that name; false for a name outside the nine.
    bool perform_string(const std::string& name, const Params& params);
    // The navigation policy of the web view: false refuses the navigation. `documentUrl` is the URL of the
    // document the navigation starts from.
    bool shouldStartLoadWithRequest(const std::string& url, const std::string& documentUrl);
    void webViewDidFinishLoad(bool fileUrl);
    void didFailLoadWithError(bool fileUrl, const PayH5Error& error);

    void on_list_pay(const Params& p);
    void on_list_close(const Params& p);
    void on_list_error(const Params& p);
    void on_404_refresh(const Params& p);
    void on_404_returntogame(const Params& p);
    void on_channel_cancel(const Params& p);
    void on_result_error(const Params& p);
    void on_result_repay(const Params& p);
    // Without parameters: the web payment route came back ("objc://back").
    void on_result_cancel(const std::optional<Params>& p);

protected:
    void loadView() override;

private:
    class StatusCheck;

    void PlaceWebView(const Platform::UIOverlayPlacement& placement);
    void ShowLocal404();

    bool FromTrustedDocument(const std::string& documentUrl) const;
    void StartStatusCheck();
    bool ShouldStartLoad(Platform::UIWebView& view, const Platform::WebNavigation& navigation) override;
    void DidFinishLoad(Platform::UIWebView& view) override;
    void DidFailLoad(Platform::UIWebView& view, const Platform::WebLoadError& error) override;

    long m_orientation;
    bool m_useScreenSizeRatio = false;
    UIH5ViewControllerDelegate* m_delegate = nullptr;
    std::string m_page;
    std::string m_urlReq;
    std::string m_loadedUrl;
    bool m_showing404 = false;
    std::string m_local404Url;
    std::string m_local404Html;
    bool m_local404Given = false;
    std::function<void(const std::string&)> m_statusProbe;
    std::unique_ptr<StatusCheck> m_statusCheck;
    std::unique_ptr<Platform::UIWebView> m_webView;
    std::string m_rawUserAgent;
    std::shared_ptr<Platform::UIOverlayView> m_webSlot;
    // The first load has finished: the web view may show.
    bool m_loadedOnce = false;
    // Whether a screen placed the slot (its placement says whether it shows); until then the web view shows
    // where it was made.
    bool m_placed = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
