#include "sdk/messenger_a/QMWebViewLoadJs.h"

#include "platform/foundation/AppUrl.h"
#include "platform/foundation/MainQueue.h"
#include "sdk/messenger_a/QMSdkSettings.h"

namespace {

QMWebViewLoadJs*& LoadJsInstance() {
    static QMWebViewLoadJs* instance = nullptr;
    return instance;
}

// The text as the inside of a single-quoted script string: the login reply's values never end the string.
std::string ScriptStringContent(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\' || c == '\'' || c == '"' || c == '<' || c == '>' || c == '&' || c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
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
    return "if(!!window.localStorage){try{document.domain = '" + ScriptStringContent(domain) +
           "';localStorage['" + ScriptStringContent(storageKey) + "'] = encodeURIComponent('" +
           ScriptStringContent(token) + "');}catch(e){}}";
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
