#pragma once

#include "sdk/messenger_a/QuenmarRequest.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {
class UIWebView;
}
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
    virtual void webViewControllerDidFinishLoad(QMWebViewController& /*controller*/) {}
    virtual bool webViewControllerShouldStartLoad(QMWebViewController& /*controller*/,
                                                  const std::string& /*url*/) {
        return true;
    }
};

// One SDK page: a web view (when a display answers) loading `requestURLStr`, whose navigations, load errors
// and end go to its delegate. Made by the web view kit, either inside the kit's window or handed out for the
// caller to present (viewDidLoad builds and loads it). Main thread only.
class QMWebViewController {
public:
    static constexpr double kTimeoutSeconds = 30.0;

    QMWebViewController(std::string url, std::string webTitle, QMWebViewControllerDelegate* delegate);
    ~QMWebViewController();
    QMWebViewController(const QMWebViewController&) = delete;
    QMWebViewController& operator=(const QMWebViewController&) = delete;

    // Builds the web view and loads the page.
    void viewDidLoad();
    // Loads `requestURLStr` afresh, ignoring cached data.
    void loadURL();
    // The close button: reports the end to the delegate, which is then dropped.
    void doClose();
    // The page left the screen: the same report, unless doClose made it.
    void viewDidDisappear();
    void evaluateScript(const std::string& script);

    const std::string& requestURLStr() const { return m_requestURLStr; }
    void setRequestURLStr(const std::string& url) { m_requestURLStr = url; }
    const std::string& webTitle() const { return m_webTitle; }
    void setWebTitle(const std::string& title) { m_webTitle = title; }
    const std::optional<QuenmarError>& error() const { return m_error; }
    QMWebViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(QMWebViewControllerDelegate* delegate) { m_delegate = delegate; }
    bool HasWebView() const { return m_webView != nullptr; }

private:
    struct ViewDelegate;
    void ReportClose();

    std::string m_requestURLStr;
    std::string m_webTitle;
    QMWebViewControllerDelegate* m_delegate = nullptr;
    std::optional<QuenmarError> m_error;
    std::unique_ptr<ViewDelegate> m_viewDelegate;
    std::unique_ptr<Platform::UIWebView> m_webView;
};
