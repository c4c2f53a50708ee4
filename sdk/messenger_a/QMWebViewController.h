#pragma once

#include "platform/ui/UIOverlayPlacement.h"

#include "platform/ui/UIViewController.h"
#include "sdk/messenger_a/QuenmarRequest.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {
class UIActivityIndicatorView;
class UIOverlayView;
class UIWebView;
} // namespace Platform
class QMWebViewController;

// What an SDK page tells its owner (the web view kit).
class QMWebViewControllerDelegate {
public:
    virtual ~QMWebViewControllerDelegate() = default;
    // The page went away; its last load error, or none. Told once.
    virtual void webViewControllerDidCloseWithLastError(QMWebViewController& /*controller*/,
                                                        const std::optional<QuenmarError>& /*error*/) {}
    virtual void webViewControllerDidFailLoadWithError(QMWebViewController& /*controller*/,
                                                       const QuenmarError& /*error*/) {}
    virtual bool webViewControllerShouldStartLoad(QMWebViewController& /*controller*/,
                                                  const std::string& /*url*/) {
        return true;
    }
    virtual bool webViewControllerShouldAutorotate(const QMWebViewController& /*controller*/,
                                                   long /*orientation*/) {
        return true;
    }
};

// One SDK page: a web view filling the controller's view (when a display answers) that loads
// `requestURLStr`, with a spinner over its centre while a page loads; navigations, load errors and the end
// go to its delegate. Made by the web view kit, either inside the kit's window or handed out for the caller
// to present; the view, made when first asked, builds the web view and starts the load. On the desktop the
// page rides over the picture of its window and comes on screen once its first load is over, so the spinner
// shows until then. Main thread only.
class QMWebViewController : public Platform::UIViewController {
public:
    static constexpr double kTimeoutSeconds = 30.0;

    // No title: the page's own "document.title" becomes its title once a load has finished.
    QMWebViewController(std::string url, std::optional<std::string> webTitle,
                        QMWebViewControllerDelegate* delegate);
    ~QMWebViewController() override;

    // Loads `requestURLStr` afresh, ignoring cached data, waiting at most kTimeoutSeconds for an answer.
    void loadURL();
    // The close button: reports the end to the delegate, which is then dropped.
    void doClose();
    // The page left the screen: the same report, unless doClose made it.
    void viewDidDisappear();
    void evaluateScript(const std::string& script);
    bool shouldAutorotateToInterfaceOrientation(long orientation) const override;

    const std::string& requestURLStr() const { return m_requestURLStr; }
    void setRequestURLStr(const std::string& url) { m_requestURLStr = url; }
    const std::optional<std::string>& webTitle() const { return m_webTitle; }
    void setWebTitle(const std::optional<std::string>& title) { m_webTitle = title; }
    const std::optional<QuenmarError>& error() const { return m_error; }
    QMWebViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(QMWebViewControllerDelegate* delegate) { m_delegate = delegate; }
    bool HasWebView() const { return m_webView != nullptr; }
    // The page's web view; null until the view is made, and without a display.
    Platform::UIWebView* webview() const { return m_webView.get(); }
    // The spinner (made with the view): turning and shown while a page loads.
    const std::shared_ptr<Platform::UIActivityIndicatorView>& activityIndicatorView() const {
        return m_spinner;
    }

protected:
    // The page's view: the web view's place and the spinner over its centre; then the load starts.
    void loadView() override;

private:
    struct ViewDelegate;
    void viewDidLoad();
    void ReportClose();
    void SetLoading(bool loading);
    void PlaceWebView(const Platform::UIOverlayPlacement& placement);

    std::string m_requestURLStr;
    std::optional<std::string> m_webTitle;
    QMWebViewControllerDelegate* m_delegate = nullptr;
    std::optional<QuenmarError> m_error;
    std::shared_ptr<Platform::UIOverlayView> m_webSlot;
    std::shared_ptr<Platform::UIActivityIndicatorView> m_spinner;
    std::unique_ptr<ViewDelegate> m_viewDelegate;
    std::unique_ptr<Platform::UIWebView> m_webView;
    // Whether a load has ended since the page was made.
    bool m_loadEnded = false;
};
