#include "sdk/messenger_a/QMWebViewLoadJs.h"

#include "platform/foundation/AppUrl.h"
#include "platform/foundation/MainQueue.h"
#include "sdk/messenger_a/QMSdkSettings.h"

namespace {

QMWebViewLoadJs*& LoadJsInstance() {
    static QMWebViewLoadJs* instance = nullptr;
    return instance;
}

} // namespace

QMWebViewLoadJs& QMWebViewLoadJs::getInstance() {
    QMWebViewLoadJs*& instance = LoadJsInstance();
    if (instance == nullptr) {
        instance = new QMWebViewLoadJs();
    }
    return *instance;
}

void QMWebViewLoadJs::clear() {
    QMWebViewLoadJs*& instance = LoadJsInstance();
    delete instance;
    instance = nullptr;
}

QMWebViewLoadJs::~QMWebViewLoadJs() {
    *m_alive = false;
    DropWebView();
}

std::string QMWebViewLoadJs::Script(const std::string& domain, const std::string& storageKey,
                                    const std::string& token) {
    using Platform::UIWebView;
    return "if(!!window.localStorage){try{document.domain = " + UIWebView::ScriptStringLiteral(domain) +
           ";localStorage[" + UIWebView::ScriptStringLiteral(storageKey) + "] = encodeURIComponent(" +
           UIWebView::ScriptStringLiteral(token) + ");}catch(e){}}";
}

void QMWebViewLoadJs::loadJS(const std::optional<std::string>& appId,
                             const std::optional<std::string>& openId,
                             const std::optional<std::string>& key) {
    if (!appId || !openId || !key) {
        return;
    }
    m_appId = appId;
    m_openId = openId;
    m_key = key;
    DropWebView();
    const std::string base = QMSdkSettings::GetInstance().socialBase;
    const std::optional<Platform::ParsedUrl> parsed = Platform::AppUrl::Parse(base);
    const std::string domain = parsed ? parsed->host.substr(0, parsed->host.find(':')) : std::string();
    m_webView = std::make_unique<Platform::UIWebView>();
    m_webView->SetDelegate(this);
    // Every page of the view, before its own scripts: the host's storage gets the token.
    m_webView->AddUserScript(Script(domain, *m_openId + "_" + *m_appId, *m_key));
    m_webView->LoadUrl(base + "/");
}

void QMWebViewLoadJs::DidFinishLoad(Platform::UIWebView& /*view*/) {
    DropWebViewLater();
}

void QMWebViewLoadJs::DidFailLoad(Platform::UIWebView& /*view*/, const Platform::WebLoadError& /*error*/) {
    DropWebViewLater();
}

void QMWebViewLoadJs::DropWebViewLater() {
    Platform::UIWebView* view = m_webView.get();
    std::weak_ptr<bool> alive = m_alive;
    Platform::MainQueue::GetInstance().Post([this, alive, view] {
        if (!alive.expired() && m_webView.get() == view) {
            DropWebView();
        }
    });
}

void QMWebViewLoadJs::DropWebView() {
    if (m_webView) {
        m_webView->SetDelegate(nullptr);
        m_webView->Close();
        m_webView.reset();
    }
}
