#pragma once

#include "sdk/messenger_a/QMWebViewController.h"
#include "sdk/messenger_a/QuenmarRequest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMWebNavigationController;
class QMWebViewKit;
namespace Platform {
class UIImage;
class UIWindow;
} // namespace Platform

// What an SDK page tells its owner; every method is optional (respondsTo).
class QMWebViewKitDelegate {
public:
    enum class Method {
        DidFinishedWithError,
        DidLoadWithContentError,
        DidLoadWithNetworkError,
        ShouldStartLoad,
        ShouldAutorotate
    };
    virtual ~QMWebViewKitDelegate() = default;
    virtual bool respondsTo(Method /*method*/) const { return true; }
    // The page was closed; its last load error, or none.
    virtual void webViewKitDidFinishedWithError(QMWebViewKit& /*kit*/,
                                                const std::optional<QuenmarError>& /*error*/) {}
    virtual void webViewKitDidLoadWithContentError(QMWebViewKit& /*kit*/, const QuenmarError& /*error*/) {}
    virtual void webViewKitDidLoadWithNetworkError(QMWebViewKit& /*kit*/, const QuenmarError& /*error*/) {}
    virtual bool webViewKitShouldStartLoad(QMWebViewKit& /*kit*/, const std::string& /*url*/) { return true; }
    virtual bool webViewKitShouldAutorotate(QMWebViewKit& /*kit*/, long /*orientation*/) { return true; }
};

// An SDK web page in a window of its own that slides in from the left over the app's windows (which slide
// right by the screen's width), under a bar with its title and a close button "关闭". The page's loads,
// errors and end reach the delegate. The page is a web view when a display answers; without one the kit
// keeps its windows and navigation rules and loads nothing. Main thread only.
class QMWebViewKit : public QMWebViewControllerDelegate {
public:
    static constexpr const char* kCloseTitle = "关闭";
    static constexpr const char* kMoveIntoFrame = "moveIntoFrame";
    static constexpr const char* kMoveOutOfFrame = "moveOutOfFrame";
    static constexpr double kSlideInSeconds = 0.2;
    static constexpr double kSlideOutSeconds = 0.3;

    // No title: the page takes its own once loaded.
    QMWebViewKit(std::string url, std::optional<std::string> webTitle, QMWebViewKitDelegate* delegate);
    ~QMWebViewKit() override;
    QMWebViewKit(const QMWebViewKit&) = delete;
    QMWebViewKit& operator=(const QMWebViewKit&) = delete;

    bool open();
    bool openWithUrl(const std::string& url, const std::optional<std::string>& webTitle,
                     QMWebViewKitDelegate* delegate);
    void loadURL(const std::string& url, const std::optional<std::string>& webTitle,
                 QMWebViewKitDelegate* delegate);
    // A new page for the caller to present, without the kit's window; any earlier page is dropped.
    std::shared_ptr<QMWebViewController> getViewControllerWithUrl(const std::string& url,
                                                                  const std::optional<std::string>& webTitle,
                                                                  QMWebViewKitDelegate* delegate);
    void doClose();
    void doCloseWithNotAnimation();
    void onClickClose();
    void closeWindow();
    // Runs a script in the page (its result is not waited for).
    void evaluateScript(const std::string& script);

    bool isOpen() const { return m_window != nullptr; }
    bool isClosing() const { return m_isClosing; }
    const std::string& requestUrl() const { return m_requestUrl; }
    const std::optional<std::string>& webTitle() const { return m_webTitle; }
    QMWebViewKitDelegate* delegate() const { return m_delegate; }
    void setDelegate(QMWebViewKitDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<Platform::UIWindow>& window() const { return m_window; }
    const std::vector<std::shared_ptr<Platform::UIWindow>>& windowsArray() const { return m_windowsArray; }
    // Whether a web view shows the page (a display answered).
    bool HasWebView() const;
    // The page and the navigation controller around it while the window is open.
    const std::shared_ptr<QMWebViewController>& webViewController() const { return m_page; }
    const std::shared_ptr<QMWebNavigationController>& navigationController() const { return m_navigation; }
    // The bar picture found when the page opened; none leaves the bar plain.
    std::shared_ptr<const Platform::UIImage> barPicture() const;

    void MoveOtherWindowOutOfFrame(bool animated);
    void MoveOhterWindowIntoFrame(bool animated);
    // The kit's own window slides in over the screen, or out to its left (at the end of the animation the
    // window closes).
    void MoveWindowIntoFrame();
    void MoveWindowOutOfFrame(bool animated);

    // What the page reports (the web view's callbacks): a navigation about to start (false refuses it) and a
    // failed load.
    bool PageShouldStartLoad(const std::string& url);
    void PageDidFailLoad(const QuenmarError& error);
    // The page as its controller's delegate.
    void webViewControllerDidCloseWithLastError(QMWebViewController& controller,
                                                const std::optional<QuenmarError>& error) override;
    void webViewControllerDidFailLoadWithError(QMWebViewController& controller,
                                               const QuenmarError& error) override;
    bool webViewControllerShouldStartLoad(QMWebViewController& controller, const std::string& url) override;
    bool webViewControllerShouldAutorotate(const QMWebViewController& controller, long orientation) override;
    // The last load error the page keeps.
    const std::optional<QuenmarError>& GetPageError() const { return m_pageError; }

protected:
    void StartPage();
    void ReportPageEnd();

    bool m_isClosing = false;
    std::string m_requestUrl;
    std::optional<std::string> m_webTitle;
    QMWebViewKitDelegate* m_delegate = nullptr;

private:
    void animationFinished(const std::string& name, bool finished, void* context);

    std::shared_ptr<QMWebViewController> m_page;
    std::shared_ptr<QMWebNavigationController> m_navigation;
    std::shared_ptr<Platform::UIWindow> m_window;
    std::vector<std::shared_ptr<Platform::UIWindow>> m_windowsArray;
    std::weak_ptr<Platform::UIWindow> m_keywindow;
    bool m_pageReported = false;
    std::optional<QuenmarError> m_pageError;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
