#include "sdk/messenger_a/QMWebViewKit.h"

// The page shown in the kit's window.
struct QMWebViewKit::Page {
    std::string url;
    std::string title;
};

QMWebViewKit::QMWebViewKit(std::string url, std::string webTitle, QMWebViewKitDelegate* delegate)
    : m_requestUrl(std::move(url)), m_webTitle(std::move(webTitle)), m_delegate(delegate) {}

QMWebViewKit::~QMWebViewKit() {
    m_delegate = nullptr;
    m_pageReported = true;
    closeWindow();
}

bool QMWebViewKit::open() {
    // A kit opened again drops its window at once and opens anew.
    if (m_open) {
        m_pageReported = true;
        closeWindow();
    }
    m_open = true;
    m_isClosing = false;
    m_pageReported = false;
    m_pageError.reset();
    m_page = std::make_unique<Page>();
    StartPage();
    return true;
}

bool QMWebViewKit::openWithUrl(const std::string& url, const std::string& webTitle,
                               QMWebViewKitDelegate* delegate) {
    m_requestUrl = url;
    m_webTitle = webTitle;
    m_delegate = delegate;
    return open();
}

void QMWebViewKit::loadURL(const std::string& url, const std::string& webTitle,
                           QMWebViewKitDelegate* delegate) {
    m_requestUrl = url;
    m_webTitle = webTitle;
    m_delegate = delegate;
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
    m_page->url = m_requestUrl;
    m_page->title = m_webTitle;
    m_loaded.push_back(m_requestUrl);
}

void QMWebViewKit::evaluateScript(const std::string& /*script*/) {}

void QMWebViewKit::doClose() {
    if (!m_open || m_isClosing) {
        return;
    }
    m_isClosing = true;
    closeWindow();
}

void QMWebViewKit::doCloseWithNotAnimation() {
    if (!m_open) {
        return;
    }
    closeWindow();
}

void QMWebViewKit::onClickClose() {
    // The page reports its end itself, once.
    ReportPageEnd();
    doClose();
}

void QMWebViewKit::closeWindow() {
    if (!m_open) {
        return;
    }
    m_open = false;
    m_page.reset();
    m_isClosing = false;
    PageDidDisappear();
}

void QMWebViewKit::ReportPageEnd() {
    if (m_pageReported) {
        return;
    }
    m_pageReported = true;
    const auto error = m_pageError;
    if (m_delegate != nullptr && m_delegate->respondsTo(QMWebViewKitDelegate::Method::DidFinishedWithError)) {
        m_delegate->webViewKitDidFinishedWithError(*this, error);
    }
    doClose();
}

bool QMWebViewKit::PageShouldStartLoad(const std::string& url) {
    if (m_delegate != nullptr && m_delegate->respondsTo(QMWebViewKitDelegate::Method::ShouldStartLoad)) {
        return m_delegate->webViewKitShouldStartLoad(*this, url);
    }
    return true;
}

void QMWebViewKit::PageDidFailLoad(const QuenmarError& error) {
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

void QMWebViewKit::PageDidFinishLoad() {}

void QMWebViewKit::PageDidDisappear() {
    ReportPageEnd();
}
