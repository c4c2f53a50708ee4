#include "sdk/messenger_a/QMWebViewController.h"

#include "platform/foundation/Reachability.h"
#include "platform/ui/UIApplication.h"
#include "platform/web/UIWebView.h"

namespace {

QuenmarError QuenmarErrorOfPageLoad(const Platform::WebLoadError& error) {
    QuenmarError mapped;
    if (error.cancelled || (error.domain == "WebKitNetworkError" && error.code == 302)) {
        mapped.domain = QuenmarError::kURLDomain;
        mapped.code = -999;
    } else if (error.domain == "WebKitPolicyError" && error.code == 102) {
        mapped.domain = QuenmarError::kWebKitDomain;
        mapped.code = 102;
    } else {
        mapped.domain = QuenmarError::kURLDomain;
        // Without a route the platform names the load "not connected to the internet".
        mapped.code = Platform::Reachability::GetInstance().IsReachable() ? -1004 : -1009;
    }
    mapped.userInfo = {{"NSLocalizedDescription", error.message}};
    return mapped;
}

} // namespace

struct QMWebViewController::ViewDelegate : Platform::UIWebViewDelegate {
    explicit ViewDelegate(QMWebViewController& owner) : page(owner) {}
    bool ShouldStartLoad(Platform::UIWebView&, const Platform::WebNavigation& navigation) override {
        auto* delegate = page.m_delegate;
        return delegate == nullptr || delegate->webViewControllerShouldStartLoad(page, navigation.url);
    }
    void DidFinishLoad(Platform::UIWebView&) override {
        if (auto* delegate = page.m_delegate) {
            delegate->webViewControllerDidFinishLoad(page);
        }
    }
    void DidFailLoad(Platform::UIWebView&, const Platform::WebLoadError& error) override {
        page.m_error = QuenmarErrorOfPageLoad(error);
        if (auto* delegate = page.m_delegate) {
            delegate->webViewControllerDidFailLoadWithError(page, *page.m_error);
        }
    }

    QMWebViewController& page;
};

QMWebViewController::QMWebViewController(std::string url, std::string webTitle,
                                         QMWebViewControllerDelegate* delegate)
    : m_requestURLStr(std::move(url)), m_webTitle(std::move(webTitle)), m_delegate(delegate) {}

QMWebViewController::~QMWebViewController() {
    if (m_webView != nullptr) {
        m_webView->SetDelegate(nullptr);
        m_webView->Close();
    }
}

void QMWebViewController::viewDidLoad() {
    if (m_webView == nullptr && Platform::UIWebView::IsAvailable()) {
        const Platform::CGRect bounds = Platform::UIApplication::GetInstance().GetScreenBounds();
        m_viewDelegate = std::make_unique<ViewDelegate>(*this);
        m_webView = std::make_unique<Platform::UIWebView>(
            static_cast<float>(bounds.GetMinX()), static_cast<float>(bounds.GetMinY()),
            static_cast<float>(bounds.size.width), static_cast<float>(bounds.size.height));
        m_webView->SetDelegate(m_viewDelegate.get());
        m_webView->Show();
    }
    loadURL();
}

void QMWebViewController::loadURL() {
    if (m_webView != nullptr) {
        m_webView->LoadUrl(m_requestURLStr);
    }
}

void QMWebViewController::evaluateScript(const std::string& script) {
    if (m_webView != nullptr) {
        m_webView->EvaluateScript(script, [](bool, const std::string&) {});
    }
}

void QMWebViewController::ReportClose() {
    auto* delegate = m_delegate;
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
