/*
 * Shows one web page in a controller's view and passes the web view's events on to a delegate.
 * Making the view builds the slot, the spinner and, where one is available, the web view, then
 * starts the load. Load events arrive in ViewDelegate and go through SetLoading, which drives the
 * spinner and lets the page appear once a load has ended. ReportClose tells the end, whichever of
 * doClose and viewDidDisappear comes first.
 */
#include "sdk/messenger_a/QMWebViewController.h"

#include "platform/foundation/Reachability.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIOverlayView.h"
#include "platform/web/UIWebView.h"

namespace {

// The gray spinner's size.
constexpr double kQMSpinnerSide = 20.0;

// The tests run in order, so a load both cancelled and timed out gives -999. QMWebViewKit chooses
// which delegate method to call by these domain and code pairs, so changing one here reroutes the
// error there.
QuenmarError QuenmarErrorOfPageLoad(const Platform::WebLoadError& error) {
    QuenmarError mapped;
    if (error.cancelled || (error.domain == "WebKitNetworkError" && error.code == 302)) {
        mapped.domain = QuenmarError::kURLDomain;
        mapped.code = -999;
    } else if (error.domain == "WebKitPolicyError" && error.code == 102) {
        mapped.domain = QuenmarError::kWebKitDomain;
        mapped.code = 102;
    } else if (error.timedOut) {
        mapped.domain = QuenmarError::kURLDomain;
        mapped.code = -1001;
    } else {
        mapped.domain = QuenmarError::kURLDomain;
        // Without a route the platform names the load "not connected to the internet".
        mapped.code = Platform::Reachability::GetInstance().IsReachable() ? -1004 : -1009;
    }
    mapped.userInfo = {{"NSLocalizedDescription", error.message}};
    return mapped;
}

// The page's view: the web view's place fills it and the spinner sits at its centre, whatever its size.
class QMWebPageView : public Platform::UIView {
public:
    using UIView::UIView;
    void layoutSubviews() override {
        const Platform::CGRect& area = bounds();
        for (const std::shared_ptr<Platform::UIView>& view : subviews()) {
            // The spinner is told apart by its type and keeps its size, while other subviews are
            // stretched over the view. In a 320 by 480 area starting at 0,0 the spinner's centre
            // is 160,240.
            if (dynamic_cast<Platform::UIActivityIndicatorView*>(view.get()) != nullptr) {
                view->setCenter({area.GetMidX(), area.GetMidY()});
            } else {
                view->setFrame({0.0, 0.0, area.size.width, area.size.height});
            }
        }
    }
};

} // namespace

// Holds a plain reference to the page, whose destructor detaches it from the web view before
// closing that. The page's delegate is read anew at each event because ReportClose may have
// cleared it.
struct QMWebViewController::ViewDelegate : Platform::UIWebViewDelegate {
    explicit ViewDelegate(QMWebViewController& owner) : page(owner) {}
    bool ShouldStartLoad(Platform::UIWebView&, const Platform::WebNavigation& navigation) override {
        auto* delegate = page.m_delegate;
        return delegate == nullptr || delegate->webViewControllerShouldStartLoad(page, navigation.url);
    }
    void DidStartLoad(Platform::UIWebView&) override { page.SetLoading(true); }
    void DidFinishLoad(Platform::UIWebView& view) override {
        page.SetLoading(false);
        if (page.m_webTitle) {
            return; // the bar keeps the title it was given
        }
        // The page owns the view, and a view that goes never answers.
        QMWebViewController* owner = &page;
        view.EvaluateScript("document.title", [owner](bool ok, const std::string& title) {
            // Tested again because a title may have been set while the script ran. Once stored,
            // the title also keeps later loads from replacing it.
            if (ok && !owner->m_webTitle) {
                owner->m_webTitle = title;
            }
        });
    }
    void DidFailLoad(Platform::UIWebView&, const Platform::WebLoadError& error) override {
        page.SetLoading(false);
        // Stored before the delegate is told, and kept for ReportClose until another failure
        // replaces it.
        page.m_error = QuenmarErrorOfPageLoad(error);
        if (auto* delegate = page.m_delegate) {
            delegate->webViewControllerDidFailLoadWithError(page, *page.m_error);
        }
    }

    QMWebViewController& page;
};

QMWebViewController::QMWebViewController(std::string url, std::optional<std::string> webTitle,
                                         QMWebViewControllerDelegate* delegate)
    : m_requestURLStr(std::move(url)), m_webTitle(std::move(webTitle)), m_delegate(delegate) {}

QMWebViewController::~QMWebViewController() {
    if (m_webSlot != nullptr) {
        // The slot may outlive the page in a window's tree.
        m_webSlot->setPlacement(nullptr);
    }
    if (m_webView != nullptr) {
        m_webView->SetDelegate(nullptr);
        m_webView->Close();
    }
}

void QMWebViewController::loadView() {
    setView(std::make_shared<QMWebPageView>(Platform::UIApplication::GetInstance().GetScreenBounds()));
    viewDidLoad();
}

void QMWebViewController::viewDidLoad() {
    const std::shared_ptr<Platform::UIView>& root = view();
    const Platform::CGRect bounds = root->bounds();
    m_webSlot = std::make_shared<Platform::UIOverlayView>(bounds);
    m_webSlot->setPlacement(
        [this](const Platform::UIOverlayPlacement& placement) { PlaceWebView(placement); });
    // Added before the spinner so that the spinner lies above it. Both must exist before the load
    // starts, since SetLoading uses them without a null test.
    root->addSubview(m_webSlot);
    m_spinner = std::make_shared<Platform::UIActivityIndicatorView>(
        Platform::CGRect(0.0, 0.0, kQMSpinnerSide, kQMSpinnerSide));
    m_spinner->setCenter({bounds.GetMidX(), bounds.GetMidY()});
    m_spinner->setHidden(true);
    root->addSubview(m_spinner);
    if (m_webView == nullptr && Platform::UIWebView::IsAvailable()) {
        m_viewDelegate = std::make_unique<ViewDelegate>(*this);
        m_webView = std::make_unique<Platform::UIWebView>(
            static_cast<float>(bounds.GetMinX()), static_cast<float>(bounds.GetMinY()),
            static_cast<float>(bounds.size.width), static_cast<float>(bounds.size.height));
        // Set before loadURL below, so that the first load's events already reach the page.
        m_webView->SetDelegate(m_viewDelegate.get());
    }
    loadURL();
}

// Does nothing until the web view exists; viewDidLoad then loads whatever address is set by that
// time.
void QMWebViewController::loadURL() {
    if (m_webView != nullptr) {
        m_webView->LoadUrl(m_requestURLStr, Platform::WebLoadPolicy{true, kTimeoutSeconds});
    }
}

void QMWebViewController::SetLoading(bool loading) {
    if (loading) {
        m_spinner->startAnimating();
    } else {
        m_spinner->stopAnimating();
        // A failed load counts as ended too, and the flag never returns to false, so later loads
        // leave the page showing. It is set before PlaceWebView, which passes it on.
        m_loadEnded = true;
        // Where the screen placed the slot last, its own slide included.
        PlaceWebView(m_webSlot->GetPlacement());
    }
    m_spinner->setHidden(!loading);
}

void QMWebViewController::PlaceWebView(const Platform::UIOverlayPlacement& placement) {
    if (m_webView == nullptr) {
        return;
    }
    // Until a load has ended the picture under the page shows the spinner.
    m_webView->Follow(placement, m_loadEnded);
}

void QMWebViewController::evaluateScript(const std::string& script) {
    if (m_webView != nullptr) {
        m_webView->EvaluateScript(script, [](bool, const std::string&) {});
    }
}

bool QMWebViewController::shouldAutorotateToInterfaceOrientation(long orientation) const {
    return m_delegate == nullptr || m_delegate->webViewControllerShouldAutorotate(*this, orientation);
}

void QMWebViewController::ReportClose() {
    auto* delegate = m_delegate;
    // Cleared before the call, so a delegate that closes the page again from inside the report
    // causes no second one. The call comes last because the delegate may release the page.
    m_delegate = nullptr;
    if (delegate != nullptr) {
        delegate->webViewControllerDidCloseWithLastError(*this, m_error);
    }
}

void QMWebViewController::doClose() {
    ReportClose();
}

void QMWebViewController::viewDidDisappear() {
    ReportClose();
}
