#include "sdk/platform/WebView/ZKGameWebViewController.h"

#include "platform/foundation/AppUrl.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UIImage.h"
#include "sdk/platform/AdvertisementDBHelper.h"
#include "sdk/platform/AdvertisementPosInfo.h"
#include "sdk/platform/ResourceUtils.h"
#include "sdk/platform/WebView/ActionSheetItem.h"
#include "sdk/platform/WebView/GameWebPresentViewController.h"
#include "sdk/platform/WebView/GameWebViewObserver.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKInterfaceImpl.h"
#include "sdk/platform/ZKPlatform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr double kWebBarHeight = 44.0;
constexpr double kWebPresentSeconds = 0.3;
constexpr double kWebBarSeconds = 0.3;
constexpr double kWebTipSeconds = 3.0;
constexpr double kWebStoreDelaySeconds = 1.0;
constexpr const char* kWebBridgeHandler = "zkbridge";

// The page's side of the script bridge: ZKWebBridge.callHandler(name, data, callback) and
// ZKWebBridge.send(data, callback); replies come back through _reply.
constexpr const char* kWebBridgeScript = R"JS(
(function() {
  if (window.ZKWebBridge) { return; }
  var callbacks = {}; var next = 1;
  function post(name, data, callback) {
    var id = next++;
    if (callback) { callbacks[id] = callback; }
    window.webkit.messageHandlers.zkbridge.postMessage({id: id, handlerName: name, data: data === undefined ? null : data});
  }
  window.ZKWebBridge = {
    callHandler: function(name, data, callback) { post(name, data, callback); },
    send: function(data, callback) { post(null, data, callback); },
    _reply: function(id, text) { var c = callbacks[id]; delete callbacks[id]; if (c) { c(text); } }
  };
})();
)JS";

struct WebScreen {
    double width = 320;
    double height = 480;
    bool portrait = true;
};

WebScreen& WebScreenState() {
    static WebScreen screen;
    return screen;
}

std::weak_ptr<ZKGameWebViewController>& WebPresentedController() {
    static std::weak_ptr<ZKGameWebViewController> presented;
    return presented;
}

std::string WebLowerText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A JavaScript string literal of `text`.
std::string WebScriptString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

void ZKGameWebViewController::ResetScreen() {
    WebScreenState() = WebScreen{};
}

void ZKGameWebViewController::SetScreen(double width, double height, bool portrait) {
    WebScreenState() = WebScreen{width, height, portrait};
}

std::shared_ptr<ZKGameWebViewController> ZKGameWebViewController::initWithHome(const std::string& home,
                                                                               ZKPlatformObserver* observer,
                                                                               const std::string& openID) {
    std::shared_ptr<ZKGameWebViewController> controller(new ZKGameWebViewController());
    controller->m_self = controller;
    controller->setHome(home, observer, openID);
    return controller;
}

std::shared_ptr<ZKGameWebViewController> ZKGameWebViewController::GetPresented() {
    return WebPresentedController().lock();
}

ZKGameWebViewController::ZKGameWebViewController() {
    LayoutBars(true);
}

ZKGameWebViewController::~ZKGameWebViewController() {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    for (uint64_t id : {m_openAppDelay, m_tipHideDelay, m_moreDelay}) {
        if (id != 0) {
            queue.CancelDelayed(id);
        }
    }
    if (m_webViewOb) {
        ZKPlatform::GetInstance()->ZKSetObserver(m_orgObserver);
        m_webViewOb.reset();
    }
    if (m_webView) {
        m_webView->SetDelegate(nullptr);
        m_webView->Close();
    }
}

void ZKGameWebViewController::setHome(const std::string& home, ZKPlatformObserver* observer,
                                      const std::string&) {
    m_homeUrl = home;
    m_orgObserver = observer;
    if (!m_webViewOb) {
        m_webViewOb = std::make_unique<GameWebViewObserver>();
        m_webViewOb->SetController(this);
    }
    ZKPlatform::GetInstance()->ZKSetObserver(m_webViewOb.get());
    startLoad();
}

void ZKGameWebViewController::startLoad() {
    loadUrl(m_homeUrl);
}

void ZKGameWebViewController::loadUrl(const std::string& text) {
    if (text.empty()) {
        return;
    }
    m_urlList.clear();
    std::optional<std::string> request = getRequestByStr(text);
    if (!request || request->empty()) {
        return;
    }
    m_urlList.push_back(*request);
    if (m_webView) {
        m_webView->Stop();
        m_webView->LoadUrl(*request);
    }
}

void ZKGameWebViewController::EnsureView() {
    if (m_viewLoaded) {
        return;
    }
    m_viewLoaded = true;
    m_canShowMore = true;
    const WebScreen& screen = WebScreenState();
    m_webView = std::make_unique<Platform::UIWebView>(0, kWebBarHeight, screen.width,
                                                      screen.height - 2 * kWebBarHeight);
    m_webView->SetDelegate(this);
    RegisterBridge();
    LayoutBars(true);
    m_recommendEnabled = !AdvertisementDBHelper::getWebRecommAdInfo().empty();
    SetRefreshImage(true);
    if (!m_urlList.empty()) {
        startLoad();
    }
}

void ZKGameWebViewController::RegisterBridge() {
    m_webView->AddUserScript(kWebBridgeScript);
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    m_webView->AddMessageHandler(kWebBridgeHandler, [weak](const std::string& json) {
        if (auto self = weak.lock()) {
            self->HandleBridgeMessage(json);
        }
    });
}

void ZKGameWebViewController::HandleBridgeMessage(const std::string& json) {
    nlohmann::json message = nlohmann::json::parse(json, nullptr, false);
    if (!message.is_object() || !message.contains("id") || !message["id"].is_number_integer()) {
        return;
    }
    const long long id = message["id"].get<long long>();
    const nlohmann::json& data = message.contains("data") ? message["data"] : nlohmann::json();
    const std::string name = message.contains("handlerName") && message["handlerName"].is_string()
                                 ? message["handlerName"].get<std::string>()
                                 : "";
    std::string reply;
    if (name.empty()) {
        ZKLOG(" Received message from javascript: %s", data.dump().c_str());
        reply = "Right back atcha";
    } else if (name == "getInstallState") {
        ZKLOG(" testObjcCallback called: %s", data.dump().c_str());
        std::string packageUrl;
        if (data.is_object() && data.contains("packageUrl") && data["packageUrl"].is_string()) {
            packageUrl = data["packageUrl"].get<std::string>();
        }
        // Only the SDK's own pages may ask which apps are installed.
        std::string page = m_webView ? m_webView->GetUrl() : "";
        std::vector<std::string> hosts = GetSigningHosts();
        std::optional<Platform::ParsedUrl> parsed = Platform::AppUrl::Parse(page);
        std::string host = parsed ? WebLowerText(parsed->host.substr(0, parsed->host.find(':'))) : "";
        bool allowed =
            parsed && parsed->scheme == "https" && std::find(hosts.begin(), hosts.end(), host) != hosts.end();
        bool installed =
            allowed && !packageUrl.empty() && Platform::AppUrl::GetInstance().CanOpen(packageUrl);
        reply = installed ? "get_install_state:yes" : "get_install_state:no";
    } else {
        return;
    }
    if (m_webView) {
        m_webView->EvaluateScript(
            "ZKWebBridge._reply(" + std::to_string(id) + ", " + WebScriptString(reply) + ")", nullptr);
    }
}

void ZKGameWebViewController::show() {
    m_holdSelf = m_self.lock();
    WebPresentedController() = m_self;
    EnsureView();
    m_isPrensenting = true;
    m_webView->Show();
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    Platform::MainQueue::GetInstance().PostAfter(kWebPresentSeconds, [weak] {
        if (auto self = weak.lock()) {
            self->presentationDidComplete();
        }
    });
}

void ZKGameWebViewController::presentationDidComplete() {
    if (!m_isPrensenting) {
        return;
    }
    m_isPrensenting = false;
    m_isPresented = true;
}

void ZKGameWebViewController::dismiss() {
    if (m_dismissed) {
        return;
    }
    m_dismissed = true;
    m_isPresented = false;
    m_isPrensenting = false;
    if (m_webView) {
        m_webView->Hide();
    }
    if (m_webViewOb) {
        ZKPlatform::GetInstance()->ZKSetObserver(m_orgObserver);
        m_webViewOb.reset();
    }
    m_orgObserver = nullptr;
    if (m_webView) {
        m_webView->SetDelegate(nullptr);
        m_webView->Stop();
    }
    Platform::NotificationCenter& center = Platform::NotificationCenter::GetDefault();
    center.Post("nKXAlertViewCanShowNext");
    center.Post("nKXAlertViewDismissed");
    if (WebPresentedController().lock().get() == this) {
        WebPresentedController().reset();
    }
    // Released last: this may be the last hold on the controller.
    std::shared_ptr<ZKGameWebViewController> hold = std::move(m_holdSelf);
}

void ZKGameWebViewController::back() {
    if (m_webView && m_webView->CanGoBack()) {
        m_webView->GoBack();
    } else {
        m_backEnabled = false;
    }
}

void ZKGameWebViewController::forward() {
    if (m_webView && m_webView->CanGoForward()) {
        m_webView->GoForward();
    } else {
        m_forwardEnabled = false;
    }
}

void ZKGameWebViewController::home() {
    if (m_urlList.empty()) {
        return;
    }
    std::optional<std::string> request = getRequestByStr(m_urlList.front());
    if (request && !request->empty() && m_webView) {
        m_webView->Stop();
        m_webView->LoadUrl(*request);
    }
}

void ZKGameWebViewController::refresh() {
    if (!m_webView) {
        return;
    }
    if (m_isLoading) {
        m_webView->Stop();
    } else {
        m_webView->Reload();
    }
}

void ZKGameWebViewController::showRecommandUrl() {
    std::vector<AdvertisementPosInfo> rows = AdvertisementDBHelper::getWebRecommAdInfo();
    if (rows.empty()) {
        return;
    }
    loadUrl(rows.back().adPosUrl.value_or(""));
}

void ZKGameWebViewController::openApp(const std::string& url) {
    if (url.empty() || m_appCtlPresented) {
        return;
    }
    m_appCtlPresented = true;
    if (GameWebPresentViewController::IsAvailable()) {
        if (!m_presentCtl) {
            m_presentCtl = std::make_unique<GameWebPresentViewController>();
        }
        m_presentCtl->openApp(url);
        std::weak_ptr<ZKGameWebViewController> weak = m_self;
        m_presentCtl->present([weak] {
            if (auto self = weak.lock()) {
                self->m_appCtlPresented = false;
            }
        });
        return;
    }
    Platform::AppUrl::GetInstance().Open(url);
}

void ZKGameWebViewController::showTips(const std::string& text) {
    if (text.empty() || !m_webView) {
        return;
    }
    if (m_tipViewsMade == 0) {
        m_tipViewsMade = 1;
    }
    m_tip.text = text;
    m_tip.frame = ZKWebRect{80, m_webFrame.height - 100, m_webFrame.width - 160, 40};
    m_tip.visible = true;
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    if (m_tipHideDelay != 0) {
        queue.CancelDelayed(m_tipHideDelay);
    }
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    m_tipHideDelay = queue.PostAfter(kWebTipSeconds, [weak] {
        if (auto self = weak.lock()) {
            self->m_tip.visible = false;
            self->m_tipHideDelay = 0;
        }
    });
}

void ZKGameWebViewController::didRotate(double width, double height, bool portrait) {
    SetScreen(width, height, portrait);
    LayoutBars(m_titleBar.y >= 0);
    if (m_tip.visible) {
        m_tip.frame = ZKWebRect{80, m_webFrame.height - 100, m_webFrame.width - 160, 40};
        m_lastAnimation = kWebBarSeconds;
    }
}

void ZKGameWebViewController::LayoutBars(bool shown) {
    const WebScreen& screen = WebScreenState();
    const double h = screen.height;
    if (shown) {
        m_titleBar = ZKWebRect{0, 0, screen.width, kWebBarHeight};
        m_toolBar = ZKWebRect{0, h - kWebBarHeight, screen.width, kWebBarHeight};
        m_webFrame = ZKWebRect{0, m_titleBar.Bottom(), screen.width, h - 2 * kWebBarHeight};
    } else {
        m_titleBar = ZKWebRect{0, -kWebBarHeight, screen.width, kWebBarHeight};
        m_toolBar = ZKWebRect{0, h, screen.width, kWebBarHeight};
        m_webFrame = ZKWebRect{0, 0, screen.width, h};
    }
    if (m_webView) {
        m_webView->SetFrame(static_cast<float>(m_webFrame.x), static_cast<float>(m_webFrame.y),
                            static_cast<float>(m_webFrame.width), static_cast<float>(m_webFrame.height));
    }
}

void ZKGameWebViewController::scrollViewDidScroll(double offsetY, bool decelerating) {
    if (WebScreenState().portrait) {
        if (!decelerating) {
            showTabBar(true, true);
        }
        return;
    }
    const float d = static_cast<float>(std::fabs(offsetY - m_lastPositionY));
    if (d > 5.0f && !decelerating) {
        showTabBar(!(offsetY > m_lastPositionY), true);
    }
}

void ZKGameWebViewController::showTabBar(bool show, bool animated) {
    if (show == (m_titleBar.y >= 0)) {
        return;
    }
    LayoutBars(show);
    if (animated) {
        m_lastAnimation = kWebBarSeconds;
    }
}

void ZKGameWebViewController::SetRefreshImage(bool loading) {
    m_refreshImage = loading ? "webview_stop.png" : "refresh.png";
}

void ZKGameWebViewController::UpdateTitleFromPage() {
    if (!m_webView) {
        return;
    }
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    m_webView->EvaluateScript("document.title", [weak](bool ok, const std::string& text) {
        if (auto self = weak.lock(); self && ok) {
            self->m_titleLabel = text;
        }
    });
}

bool ZKGameWebViewController::ShouldStartLoad(Platform::UIWebView& view,
                                              const Platform::WebNavigation& navigation) {
    const std::string lower = WebLowerText(navigation.url);
    const std::string store = GetStoreHost();
    if (lower.rfind("http://" + store, 0) == 0 || lower.rfind("https://" + store, 0) == 0) {
        if (m_isPrensenting) {
            std::weak_ptr<ZKGameWebViewController> weak = m_self;
            std::string url = navigation.url;
            m_openAppDelay = Platform::MainQueue::GetInstance().PostAfter(kWebStoreDelaySeconds, [weak, url] {
                if (auto self = weak.lock()) {
                    self->m_openAppDelay = 0;
                    self->openApp(url);
                }
            });
        } else {
            openApp(navigation.url);
        }
        return false;
    }
    using Type = Platform::WebNavigationType;
    if ((navigation.type == Type::LinkClicked || navigation.type == Type::FormSubmitted ||
         navigation.type == Type::FormResubmitted) &&
        !navigation.url.empty()) {
        m_urlList.push_back(navigation.url);
    }
    m_homeEnabled = isLogin();
    UpdateTitleFromPage();
    m_forwardEnabled = view.CanGoForward();
    m_backEnabled = view.CanGoBack();
    return true;
}

void ZKGameWebViewController::DidStartLoad(Platform::UIWebView&) {
    m_isLoading = true;
    SetRefreshImage(true);
}

void ZKGameWebViewController::DidFinishLoad(Platform::UIWebView& view) {
    m_isLoading = false;
    UpdateTitleFromPage();
    m_backEnabled = view.CanGoBack();
    m_forwardEnabled = view.CanGoForward();
    SetRefreshImage(false);
}

void ZKGameWebViewController::DidFailLoad(Platform::UIWebView&, const Platform::WebLoadError& error) {
    ZKLOG(" Load failed,reson:%s", error.message.c_str());
    m_isLoading = false;
    SetRefreshImage(false);
}
