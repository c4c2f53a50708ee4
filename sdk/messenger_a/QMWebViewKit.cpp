/*
 * Opens an SDK page in its own window, slides the app's other windows aside, and undoes both on
 * closing. Page events come in through the QMWebViewControllerDelegate methods and go on to the
 * kit's delegate if it responds to them. An animated close runs from doClose through the slide-out
 * to animationFinished and closeWindow; m_isClosing keeps it from starting twice, and
 * m_pageReported keeps the end from being told twice. Delegate calls may destroy the kit, so code
 * that continues after the end report first checks m_alive.
 */
#include "sdk/messenger_a/QMWebViewKit.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIWindow.h"
#include "sdk/messenger_a/QMWebNavigationController.h"
#include "sdk/messenger_a/QmApiTool.h"

QMWebViewKit::QMWebViewKit(std::string url, std::optional<std::string> webTitle,
                           QMWebViewKitDelegate* delegate)
    : m_requestUrl(std::move(url)), m_webTitle(std::move(webTitle)), m_delegate(delegate) {}

// Clearing the flag turns pending animation and button callbacks into no-ops. With the delegate
// gone and the end marked as told, the close below restores the windows without reporting
// anything.
QMWebViewKit::~QMWebViewKit() {
    *m_alive = false;
    m_delegate = nullptr;
    m_pageReported = true;
    doCloseWithNotAnimation();
}

std::shared_ptr<const Platform::UIImage> QMWebViewKit::barPicture() const {
    return m_navigation != nullptr ? m_navigation->barPicture() : nullptr;
}

bool QMWebViewKit::HasWebView() const {
    return m_page != nullptr && m_page->HasWebView();
}

void QMWebViewKit::MoveOtherWindowOutOfFrame(bool animated) {
    QmApiTool::AddWindowsOffScreen(m_windowsArray);
    QmApiTool::MoveAllWindowOutOfScreen(m_windowsArray, animated);
}

void QMWebViewKit::MoveOhterWindowIntoFrame(bool animated) {
    QmApiTool::MoveAllWindowIntoScreen(m_windowsArray, animated);
    // Emptied so that a second close, such as doCloseWithNotAnimation during a slide-out, does not
    // move the same windows again.
    m_windowsArray.clear();
}

bool QMWebViewKit::open() {
    if (m_window != nullptr) {
        // The other windows come back before the kit opens anew, so they are never shifted twice.
        MoveOhterWindowIntoFrame(false);
        // Marks the old page's end as told, so reopening does not reach the delegate as a finish
        // when closeWindow takes that page down.
        m_pageReported = true;
    }
    closeWindow();
    auto& app = Platform::UIApplication::GetInstance();
    // Looked up after closeWindow, which has handed key status back, and before the new window
    // takes it.
    if (Platform::UIWindow* key = Platform::UIWindow::GetKeyWindow()) {
        m_keywindow = std::static_pointer_cast<Platform::UIWindow>(key->weak_from_this().lock());
    }
    const Platform::CGRect screen = app.GetScreenBounds();
    // Starts one screen width to the left: on a screen 320 wide at x 0 the window begins at x -320
    // and slides to 0.
    m_window = std::make_shared<Platform::UIWindow>(Platform::CGRect(
        screen.GetMinX() - screen.size.width, screen.GetMinY(), screen.size.width, screen.size.height));
    m_window->setDescription("<QMWebViewKitWindow>");
    m_window->setWindowLevel(Platform::kUIWindowLevelNormal);
    m_window->makeKeyAndVisible();
    MoveWindowIntoFrame();
    // Reset only after the old page is gone and before the new one loads, so neither page's events
    // are mixed with the other's state.
    m_isClosing = false;
    m_pageReported = false;
    m_pageError.reset();
    m_page = std::make_shared<QMWebViewController>(m_requestUrl, m_webTitle, this);
    m_navigation = std::make_shared<QMWebNavigationController>(m_page);
    m_navigation->setTitle(m_webTitle.value_or(""));
    std::weak_ptr<bool> alive = m_alive;
    // The button can outlive the kit, so its action tests the flag before touching it.
    m_navigation->setLeftBarButtonItem(
        std::make_shared<Platform::UIBarButtonItem>(kCloseTitle, [this, alive] {
            if (auto live = alive.lock(); live && *live) {
                onClickClose();
            }
        }));
    // The page's view loads here, and with it the page.
    m_window->setRootViewController(m_navigation);
    m_windowsArray.push_back(m_window);
    MoveOtherWindowOutOfFrame(true);
    return true;
}

std::shared_ptr<QMWebViewController>
QMWebViewKit::getViewControllerWithUrl(const std::string& url, const std::optional<std::string>& webTitle,
                                       QMWebViewKitDelegate* delegate) {
    m_requestUrl = url;
    m_webTitle = webTitle;
    m_delegate = delegate;
    if (m_page != nullptr) {
        // The caller may still hold the earlier page; without a delegate its late events cannot be
        // taken for the new page's.
        m_page->setDelegate(nullptr);
    }
    m_pageReported = false;
    m_pageError.reset();
    m_page = std::make_shared<QMWebViewController>(url, webTitle, this);
    return m_page;
}

bool QMWebViewKit::openWithUrl(const std::string& url, const std::optional<std::string>& webTitle,
                               QMWebViewKitDelegate* delegate) {
    m_requestUrl = url;
    m_webTitle = webTitle;
    m_delegate = delegate;
    return open();
}

void QMWebViewKit::loadURL(const std::string& url, const std::optional<std::string>& webTitle,
                           QMWebViewKitDelegate* delegate) {
    m_requestUrl = url;
    m_webTitle = webTitle;
    m_delegate = delegate;
    // A page handed out by getViewControllerWithUrl counts as well: it is reloaded where it is,
    // and no window opens.
    if (m_page != nullptr) {
        StartPage();
    } else {
        open();
    }
}

void QMWebViewKit::StartPage() {
    if (m_page == nullptr) {
        return;
    }
    m_page->setWebTitle(m_webTitle);
    m_page->setRequestURLStr(m_requestUrl);
    // Set again because a page that has reported its end has dropped its delegate. Address and
    // delegate must be in place before loadURL, which starts the navigation.
    m_page->setDelegate(this);
    m_page->loadURL();
}

void QMWebViewKit::evaluateScript(const std::string& script) {
    if (m_page != nullptr) {
        m_page->evaluateScript(script);
    }
}

void QMWebViewKit::webViewControllerDidCloseWithLastError(QMWebViewController& /*controller*/,
                                                          const std::optional<QuenmarError>& /*error*/) {
    // The report may destroy the kit, so a weak copy taken beforehand tells whether doClose can
    // still be called. The page's error argument is not used, as the kit keeps its own in
    // m_pageError.
    std::weak_ptr<bool> alive = m_alive;
    ReportPageEnd();
    if (!alive.expired()) {
        doClose();
    }
}

void QMWebViewKit::webViewControllerDidFailLoadWithError(QMWebViewController& /*controller*/,
                                                         const QuenmarError& error) {
    PageDidFailLoad(error);
}

bool QMWebViewKit::webViewControllerShouldStartLoad(QMWebViewController& /*controller*/,
                                                    const std::string& url) {
    return PageShouldStartLoad(url);
}

bool QMWebViewKit::webViewControllerShouldAutorotate(const QMWebViewController& /*controller*/,
                                                     long orientation) {
    if (m_delegate != nullptr && m_delegate->respondsTo(QMWebViewKitDelegate::Method::ShouldAutorotate)) {
        return m_delegate->webViewKitShouldAutorotate(*this, orientation);
    }
    return true;
}

void QMWebViewKit::doClose() {
    // The window stays until the slide-out ends, so m_isClosing is what stops the second call when
    // both the page's report and onClickClose ask to close.
    if (m_window == nullptr || m_isClosing) {
        return;
    }
    m_isClosing = true;
    MoveOhterWindowIntoFrame(true);
    MoveWindowOutOfFrame(true);
}

void QMWebViewKit::MoveWindowIntoFrame() {
    if (m_window == nullptr) {
        return;
    }
    QmApiTool::MoveWindowAnimation(m_window, 0, Platform::UIApplication::GetInstance().GetScreenBounds(),
                                   kSlideInSeconds, kMoveIntoFrame, nullptr);
}

void QMWebViewKit::MoveWindowOutOfFrame(bool animated) {
    if (m_window == nullptr) {
        return;
    }
    const double width = Platform::UIApplication::GetInstance().GetScreenBounds().size.width;
    Platform::CGRect frame = m_window->frame();
    frame.origin.x -= width;
    // Without animation only the frame changes, and the caller must call closeWindow itself.
    if (!animated) {
        m_window->setFrame(frame);
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    QmApiTool::MoveWindowAnimation(m_window, 0, frame, kSlideOutSeconds, kMoveOutOfFrame,
                                   [this, alive](bool finished) {
                                       if (auto live = alive.lock(); live && *live) {
                                           animationFinished(kMoveOutOfFrame, finished, nullptr);
                                       }
                                   });
}

void QMWebViewKit::animationFinished(const std::string& name, bool /*finished*/, void* /*context*/) {
    // The slide-out ends the window even when cut short.
    if (name == kMoveOutOfFrame) {
        closeWindow();
    }
}

// Does not test m_isClosing, so it also cuts short a slide-out already running.
void QMWebViewKit::doCloseWithNotAnimation() {
    if (m_window == nullptr) {
        return;
    }
    MoveOhterWindowIntoFrame(false);
    MoveWindowOutOfFrame(false);
    closeWindow();
}

void QMWebViewKit::onClickClose() {
    // The page reports its end (and the kit starts closing); the report may end the kit.
    std::weak_ptr<bool> alive = m_alive;
    if (m_page != nullptr) {
        m_page->doClose();
    }
    if (alive.expired()) {
        return;
    }
    // Normally the page's report has done both steps already and these return at once. They matter
    // when there is no page or its delegate was already dropped.
    ReportPageEnd();
    doClose();
}

void QMWebViewKit::closeWindow() {
    if (m_window == nullptr) {
        return;
    }
    // Other windows are not moved back here; callers do that first, because the list is cleared
    // below.
    if (auto key = m_keywindow.lock()) {
        key->makeKeyAndVisible();
    }
    m_keywindow.reset();
    // The local copy keeps the page alive until its last report, after the window and navigation
    // controller have let go of it.
    const std::shared_ptr<QMWebViewController> page = std::move(m_page);
    m_window->setRootViewController(nullptr);
    m_window->setHidden(true);
    m_window.reset();
    m_windowsArray.clear();
    m_navigation.reset();
    m_isClosing = false;
    // Taken off the window, the page has disappeared: it reports its end, unless its close button did.
    if (page != nullptr) {
        // Comes last because it calls back into the kit and its delegate, which may reopen or
        // destroy the kit. With m_window already null, the doClose it leads to returns at once.
        page->viewDidDisappear();
    }
}

void QMWebViewKit::ReportPageEnd() {
    if (m_pageReported) {
        return;
    }
    // Set before the call so that closing again from inside it reports nothing. The error is
    // copied because the delegate may reopen the kit, which resets m_pageError.
    m_pageReported = true;
    const auto error = m_pageError;
    if (m_delegate != nullptr && m_delegate->respondsTo(QMWebViewKitDelegate::Method::DidFinishedWithError)) {
        m_delegate->webViewKitDidFinishedWithError(*this, error);
    }
}

bool QMWebViewKit::PageShouldStartLoad(const std::string& url) {
    if (m_delegate != nullptr && m_delegate->respondsTo(QMWebViewKitDelegate::Method::ShouldStartLoad)) {
        return m_delegate->webViewKitShouldStartLoad(*this, url);
    }
    return true;
}

void QMWebViewKit::PageDidFailLoad(const QuenmarError& error) {
    // Kept even for failures not passed on now, so the final report still carries them. A timeout,
    // mapped to -1001, goes to the network method, -999 to the content method, and WebKit's 102 to
    // neither.
    m_pageError = error;
    if (m_delegate == nullptr) {
        return;
    }
    if (error.domain == QuenmarError::kURLDomain && error.code == -999) {
        if (m_delegate->respondsTo(QMWebViewKitDelegate::Method::DidLoadWithContentError)) {
            m_delegate->webViewKitDidLoadWithContentError(*this, error);
        }
    } else if (error.domain == QuenmarError::kWebKitDomain && error.code == 102) {
        return;
    } else if (m_delegate->respondsTo(QMWebViewKitDelegate::Method::DidLoadWithNetworkError)) {
        m_delegate->webViewKitDidLoadWithNetworkError(*this, error);
    }
}
