/*
 * Asks for the status of a payment page's address first, then loads the page or a local 404 page
 * into a web view laid over a slot of the controller's view. loadScheme stores the address in
 * m_urlReq and starts the check; the answer arrives in didReceiveResponse or didFailStatusCheck. A
 * loaded page calls back by navigating to marked addresses: shouldStartLoadWithRequest stops
 * these, builds a handler name from the query and runs that handler, which ends in delegate calls,
 * notifications or reports. The check, the load and the refresh all read m_urlReq, so it must be
 * set before a check starts.
 */
#include "sdk/payment/UIH5ViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/http/HttpRequest.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/PayTool.h"
#include "sdk/payment/RZGlobalInfoManager.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kPayH5Cancel = "com.quenmar.corra.iap.jbh5cancel";
constexpr const char* kPayH5PayOk = "com.quenmar.corra.iap.jbh5payok";

// A missing key gives an empty string, so callers cannot tell it from a key sent without a value.
std::string PayParam(const UIH5ViewController::Params& p, const char* key) {
    const auto found = p.find(key);
    return found != p.end() ? found->second : std::string();
}

// The record the flow controller reads off the notification.
Platform::NotificationCenter::UserInfo PayH5Record(const UIH5ViewController::Params& p) {
    return {{"offerid", PayParam(p, "offerId")}, {"productid", PayParam(p, "productId")}};
}

} // namespace

// One GET whose status is all that is read; the body is dropped as soon as the headers are in.
class UIH5ViewController::StatusCheck : public Platform::HttpRequestDelegate {
public:
    // Starting comes last, once the delegate is set, so that no answer can arrive without a
    // receiver.
    StatusCheck(UIH5ViewController& page, const std::string& url) : m_page(page), m_request(url) {
        m_request.SetDelegate(this);
        m_request.Start();
    }
    void RequestReceivedResponseHeaders(Platform::HttpRequest& request) override {
        // The status is read before Cancel, while the request still holds its response.
        const long status = request.GetResponseStatusCode();
        request.Cancel();
        m_page.didReceiveResponse(status);
    }
    void RequestFinished(Platform::HttpRequest& request) override {
        m_page.didReceiveResponse(request.GetResponseStatusCode());
    }
    void RequestFailed(Platform::HttpRequest& request) override {
        m_page.didFailStatusCheck(request.GetErrorMessage());
    }

private:
    // The page owns this check through m_statusCheck, so the reference stays valid for the check's
    // whole life.
    UIH5ViewController& m_page;
    Platform::HttpRequest m_request;
};

std::shared_ptr<UIH5ViewController> UIH5ViewController::h5ViewControllerWithOrientation(long orientation) {
    return std::make_shared<UIH5ViewController>(orientation);
}

UIH5ViewController::UIH5ViewController(long orientation) : m_orientation(orientation) {
    // The URL argument is ignored because both callers pass m_urlReq, which StartStatusCheck reads
    // itself. A probe set through setStatusProbe replaces this one.
    m_statusProbe = [this](const std::string&) { StartStatusCheck(); };
}

// Cuts the callbacks that hold this object before its members go. The slot is shared with the view
// tree and may outlive the controller, so its placement callback, which captured `this`, has to be
// dropped.
UIH5ViewController::~UIH5ViewController() {
    if (m_webView) {
        m_webView->SetDelegate(nullptr);
        m_webView->Close();
    }
    if (m_webSlot) {
        m_webSlot->setPlacement(nullptr);
    }
    // Only loadView fills m_rawUserAgent and registers the longer agent. Without this test, a
    // controller whose view was never made would register an empty agent.
    if (isViewLoaded()) {
        CommonUtility::registerUserAgent(m_rawUserAgent);
    }
}

std::string UIH5ViewController::UserAgent() {
    return Platform::UIWebView::DefaultUserAgent() + " CorraIAPSDK/" +
           RZGlobalInfoManager::singleton().Version;
}

Platform::CGSize UIH5ViewController::getPadding() const {
    constexpr int kPayH5PadIdiom = 1;
    if (Platform::UIApplication::GetInstance().GetUserInterfaceIdiom() == kPayH5PadIdiom) {
        return {100.0, 100.0};
    }
    if (!m_useScreenSizeRatio) {
        return {10.0, 10.0};
    }
    const Platform::CGSize ratio = CommonUtility::getSizeRatio(m_orientation);
    return {10.0 * ratio.width, 10.0 * ratio.height};
}

void UIH5ViewController::loadView() {
    // Kept before the longer agent is registered, since the destructor puts this value back.
    m_rawUserAgent = Platform::UIWebView::DefaultUserAgent();
    CommonUtility::registerUserAgent(m_rawUserAgent + " CorraIAPSDK/" +
                                     RZGlobalInfoManager::singleton().Version);
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    auto view =
        std::make_shared<Platform::UIView>(Platform::CGRect(0.0, 0.0, screen.GetWidth(), screen.GetHeight()));
    view->setBackgroundColor(Platform::UIColor::Clear());
    view->setAutoresizingMask(Platform::UIView::kFlexibleWidth | Platform::UIView::kFlexibleHeight);
    view->setCornerRadius(2.0);
    const Platform::CGSize pad = getPadding();
    const double barWidth = screen.GetStatusBarWidth();
    const double barHeight = screen.GetStatusBarHeight();
    const double w = view->bounds().size.width;
    const double h = view->bounds().size.height;
    const double version = screen.GetSystemVersionNumber();
    const bool landscape = !Platform::IsPortraitOrientation(m_orientation);
    // Before iOS 8 the view keeps portrait bounds in landscape: its sides are swapped here.
    Platform::CGRect frame(pad.width, pad.height + barHeight, w - 2.0 * pad.width,
                           h - barHeight - 2.0 * pad.height);
    // With bounds of 320 by 480, margins of 10 and a status bar of 20, the default frame is (10,
    // 30, 300, 440). Landscape before iOS 7 gives (10, 10, 460, 300) with no room for the bar;
    // landscape on iOS 7 gives (10, 30, 460, 260), taking the bar's width off both top and bottom.
    if (version < 7.0) {
        frame = landscape
                    ? Platform::CGRect(pad.width, pad.height, h - 2.0 * pad.width, w - 2.0 * pad.height)
                    : Platform::CGRect(pad.width, pad.height, w - 2.0 * pad.width, h - 2.0 * pad.height);
    } else if (version < 8.0 && landscape) {
        frame = Platform::CGRect(pad.width, pad.height + barWidth, h - 2.0 * pad.width,
                                 w - 2.0 * barWidth - 2.0 * pad.height);
    }
    m_webSlot = std::make_shared<Platform::UIOverlayView>(frame);
    m_webSlot->setTag(1);
    // Stays hidden until DidFinishLoad reveals it.
    m_webSlot->setHidden(true);
    m_webSlot->setCornerRadius(2.0);
    m_webSlot->setClipsToBounds(true);
    m_webSlot->setPlacement(
        [this](const Platform::UIOverlayPlacement& placement) { PlaceWebView(placement); });
    view->addSubview(m_webSlot);
    setView(view);
}

Platform::UIOverlayView* UIH5ViewController::webSlot() {
    // Called for its side effect: the slot is created in loadView, so the view must exist before
    // the pointer is handed out.
    view();
    return m_webSlot.get();
}

void UIH5ViewController::PlaceWebView(const Platform::UIOverlayPlacement& placement) {
    // Recorded even when there is no web view yet, because DidFinishLoad later uses it to decide
    // whether the slot's visibility counts.
    m_placed = true;
    if (!m_webView) {
        return;
    }
    m_webView->Follow(placement, m_loadedOnce);
}

// On a 375 by 667 screen with margins of 10 and a status bar of 20, a content height of 1000 is
// cut to 627 and the width is 355. From iOS 7 on the centre is 333.5, so the slot starts at y =
// 20; a shorter page keeps its own height and floats in the middle.
void UIH5ViewController::FitContentHeight(double contentHeight) {
    Platform::UIOverlayView* slot = webSlot();
    const Platform::CGSize screen = CommonUtility::getSystemScreenMetrics(m_orientation);
    const Platform::ScreenFacts& facts = Platform::ScreenFacts::GetInstance();
    const bool landscape = m_orientation == 3 || m_orientation == 4;
    const double bar = landscape ? facts.GetStatusBarWidth() : facts.GetStatusBarHeight();
    const double width = screen.width - 2.0 * getPadding().width;
    const double height = std::min(contentHeight, screen.height - 2.0 * bar);
    // Before iOS 7 the page lies below the status bar, so its centre is the room under the bar's.
    const double centreY =
        facts.GetSystemVersionNumber() < 7.0 ? (screen.height - bar) / 2.0 : screen.height / 2.0;
    slot->setFrame({screen.width / 2.0 - width / 2.0, centreY - height / 2.0, width, height});
    // Back from the one-point height it was measured at, whether or not a screen places it later.
    if (m_webView) {
        const Platform::CGRect frame = slot->FrameInRoot();
        m_webView->SetFrame(static_cast<float>(frame.origin.x), static_cast<float>(frame.origin.y),
                            static_cast<float>(frame.size.width), static_cast<float>(frame.size.height));
    }
}

Platform::UIWebView& UIH5ViewController::webView() {
    if (!m_webView) {
        // Going through webSlot() makes the view first, so loadView has registered the agent by
        // the time it is read below. UserAgent() is the fallback when no default is stored.
        const Platform::CGRect frame = webSlot()->FrameInRoot();
        m_webView = std::make_unique<Platform::UIWebView>(
            static_cast<float>(frame.origin.x), static_cast<float>(frame.origin.y),
            static_cast<float>(frame.size.width), static_cast<float>(frame.size.height));
        m_webView->SetDelegate(this);
        m_webView->SetUserAgent(
            Platform::UserDefaults::GetInstance().GetString("UserAgent").value_or(UserAgent()));
    }
    return *m_webView;
}

void UIH5ViewController::StartStatusCheck() {
    // The old check is destroyed before the new one is built and started, so two checks never
    // exist side by side.
    m_statusCheck.reset();
    m_statusCheck = std::make_unique<StatusCheck>(*this, m_urlReq);
}

bool UIH5ViewController::ShouldStartLoad(Platform::UIWebView& view,
                                         const Platform::WebNavigation& navigation) {
    return shouldStartLoadWithRequest(navigation.url, view.GetUrl());
}

void UIH5ViewController::DidFinishLoad(Platform::UIWebView& view) {
    // These two scripts switch off the long-press callout and text selection in the page.
    view.EvaluateScript("document.documentElement.style.webkitTouchCallout=\"none\"", nullptr);
    view.EvaluateScript("document.documentElement.style.webkitUserSelect=\"none\"", nullptr);
    m_loadedOnce = true;
    webSlot()->setHidden(false);
    // Without a placement the web view shows where it was made; with one, it shows only if the
    // slot is visible on screen.
    if (!m_placed || m_webSlot->GetPlacement().visible) {
        view.Show();
    }
    // The page's height comes back later: the page shows at once and is fitted when it does.
    const float shownHeight = view.GetHeight();
    // Shrunk to one point so that the measured height comes from the content and not from the
    // current frame. The old height is kept in shownHeight and used when measuring fails.
    view.SetFrame(view.GetX(), view.GetY(), view.GetWidth(), 1.0f);
    // The measurement may answer after the controller is gone. m_alive dies with the controller,
    // so an expired pointer tells the callback not to touch `this`.
    std::weak_ptr<int> alive = m_alive;
    view.GetContentSize([this, alive, shownHeight](bool ok, double, double height) {
        if (alive.expired()) {
            return;
        }
        const Platform::CGSize screen = CommonUtility::getSystemScreenMetrics(m_orientation);
        FitContentHeight(ok ? height : shownHeight);
        // In portrait the page's viewport is set to the slot's width, for example 355 for a
        // 375-point screen with margins of 10, and zooming is locked.
        if (Platform::IsPortraitOrientation(m_orientation) && m_webView) {
            char script[256];
            std::snprintf(
                script, sizeof(script),
                "document.getElementsByName(\"viewport\")[0].content = \"width=%f, initial-scale=1.0, "
                "minimum-scale=1.0, maximum-scale=1.0, user-scalable=no\"",
                screen.width - 2.0 * getPadding().width);
            m_webView->EvaluateScript(script, nullptr);
        }
    });
    // rfind with position 0 is a prefix test. The delegate hears of the load here, without waiting
    // in this method for the measured height.
    webViewDidFinishLoad(view.GetUrl().rfind("file:", 0) == 0);
}

void UIH5ViewController::DidFailLoad(Platform::UIWebView& view, const Platform::WebLoadError& error) {
    // A cancelled load is not reported as a page error.
    if (error.cancelled) {
        return;
    }
    didFailLoadWithError(view.GetUrl().rfind("file:", 0) == 0,
                         PayH5Error{error.domain, error.code, {{"message", error.message}}});
}

void UIH5ViewController::loadScheme(const std::string& scheme, const std::string& host,
                                    const std::string& path) {
    // For schemes other than https the parts are joined as they are, so `path` has to bring its
    // own leading slash.
    m_urlReq = scheme == "https" ? PayTool::H5Url(host, path) : scheme + "://" + host + path;
    // What was shown before no longer counts: until the check answers, LoadedUrl() is empty and
    // the local 404 page loses its right to call handlers.
    m_loadedUrl.clear();
    m_showing404 = false;
    if (m_statusProbe) {
        m_statusProbe(m_urlReq);
    }
}

void UIH5ViewController::didReceiveResponse(long status) {
    if (status >= 200 && status <= 299) {
        m_loadedUrl = m_urlReq;
        m_showing404 = false;
        webView().LoadUrl(m_urlReq);
        return;
    }
    // Only the report depends on this choice; an address holding both words counts as "list".
    if (m_urlReq.find("list") != std::string::npos) {
        HttpClientHelper::report("sdk.iap.mallpage.h5.loadfailure");
    } else if (m_urlReq.find("result") != std::string::npos) {
        HttpClientHelper::report("sdk.iap.resultpage.h5.loadfailure");
    }
    // A page given through setLocal404 is used as it is, even if its text is empty; in that case
    // the failure goes to the delegate with the status as its code.
    if (!m_local404Given) {
        ShowLocal404();
    }
    // The URL and the flag are set before loading, since FromTrustedDocument compares the document
    // with them when the 404 page's buttons navigate.
    if (!m_local404Html.empty()) {
        m_loadedUrl = m_local404Url;
        m_showing404 = true;
        webView().LoadHtml(m_local404Html, m_local404Url);
        return;
    }
    didFailLoadWithError(false, PayH5Error{"HTTP错误", status, {}});
}

void UIH5ViewController::ShowLocal404() {
    // The bundle's page, read each time it is wanted; a missing or empty file means none.
    const std::string path = CommonUtility::frameworkBundle() + "/404.html";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    m_local404Html = text.str();
    m_local404Url = m_local404Html.empty() ? std::string() : "file://" + path;
}

void UIH5ViewController::didFailStatusCheck(const std::string& reason) {
    // No answer at all: the container hears it instead of waiting behind its indicator for ever.
    didFailLoadWithError(false, PayH5Error{"HTTP错误", 0, {{"reason", reason}}});
}

// Splits the query at "&" and each part at its first "=". "x?a=1&b=2=3&c" gives a=1 and b=2,
// dropping what follows a second "=", and reports "c" to the delegate as an error while parsing
// goes on. Values are not percent-decoded, and a repeated key keeps its last value. Without "?" or
// with nothing after it, the result is nullopt.
std::optional<UIH5ViewController::Params> UIH5ViewController::parseParam(const std::string& url) {
    const std::size_t mark = url.find('?');
    if (mark == std::string::npos || mark + 1 >= url.size()) {
        return std::nullopt;
    }
    Params params;
    std::size_t start = mark + 1;
    // "<=" lets a trailing "&" yield one last empty part, which is reported like any part without
    // "=".
    while (start <= url.size()) {
        std::size_t end = url.find('&', start);
        if (end == std::string::npos) {
            end = url.size();
        }
        const std::string part = url.substr(start, end - start);
        const std::size_t equals = part.find('=');
        if (equals == std::string::npos) {
            if (m_delegate != nullptr) {
                m_delegate->onPageError(m_page, PayH5Error{"H5ParamParseCountError:" + part, -1, {}});
            }
        } else {
            const std::size_t second = part.find('=', equals + 1);
            const std::size_t valueEnd = second == std::string::npos ? part.size() : second;
            params[part.substr(0, equals)] = part.substr(equals + 1, valueEnd - equals - 1);
        }
        start = end + 1;
    }
    return params;
}

// "list" and "pay" give "on_list_pay:"; an empty page with "pay" gives "on_pay:". The names in
// perform_string must match this form exactly, colon included.
std::optional<std::string> UIH5ViewController::combineMethodNamePage(const std::string& page,
                                                                     const std::string& action) {
    if (page.empty() && action.empty()) {
        return std::nullopt;
    }
    std::string name = "on";
    if (!page.empty()) {
        name += "_" + page;
    }
    if (!action.empty()) {
        name += "_" + action;
    }
    return name + ":";
}

bool UIH5ViewController::perform_string(const std::string& name, const Params& params) {
    using Handler = void (UIH5ViewController::*)(const Params&);
    // A new handler needs a row here. on_result_cancel is matched separately below because it
    // takes an optional and does not fit the member pointer type.
    static const std::pair<const char*, Handler> kHandlers[] = {
        {"on_list_pay:", &UIH5ViewController::on_list_pay},
        {"on_list_close:", &UIH5ViewController::on_list_close},
        {"on_list_error:", &UIH5ViewController::on_list_error},
        {"on_404_refresh:", &UIH5ViewController::on_404_refresh},
        {"on_404_returntogame:", &UIH5ViewController::on_404_returntogame},
        {"on_channel_cancel:", &UIH5ViewController::on_channel_cancel},
        {"on_result_error:", &UIH5ViewController::on_result_error},
        {"on_result_repay:", &UIH5ViewController::on_result_repay},
    };
    for (const auto& [handlerName, handler] : kHandlers) {
        if (name == handlerName) {
            (this->*handler)(params);
            return true;
        }
    }
    if (name == "on_result_cancel:") {
        on_result_cancel(params);
        return true;
    }
    return false;
}

// The slash ending `origin` makes the whole host name match, not just its beginning. The local 404
// page counts only while it is the page being shown.
bool UIH5ViewController::FromTrustedDocument(const std::string& documentUrl) const {
    const std::string origin = "https://" + PayTool::getH5Host() + "/";
    if (documentUrl.rfind(origin, 0) == 0) {
        return true;
    }
    return m_showing404 && !m_local404Url.empty() && documentUrl == m_local404Url;
}

bool UIH5ViewController::shouldStartLoadWithRequest(const std::string& url, const std::string& documentUrl) {
    const bool bridge = url.find("kavobill.sdk.ios") != std::string::npos;
    const bool back = url.find("objc://back") != std::string::npos;
    if (!bridge && !back) {
        return true;
    }
    if (!FromTrustedDocument(documentUrl)) {
        // Refused, and nothing is called: only our own pages speak for the player.
        return false;
    }
    // An address with both marks is handled as a bridge call. An unknown name falls back to
    // on_channel_cancel, while a query with neither page nor action is refused without running a
    // handler.
    if (bridge) {
        const std::optional<Params> params = parseParam(url);
        const Params p = params.value_or(Params{});
        const auto pageName = p.find("page");
        const auto action = p.find("action");
        const std::optional<std::string> name = combineMethodNamePage(
            pageName != p.end() ? pageName->second : std::string(), action != p.end() ? action->second : "");
        if (name && !perform_string(*name, p)) {
            on_channel_cancel(p);
        }
        return false;
    }
    // nullopt, unlike an empty map, tells on_result_cancel that the payment route itself came
    // back.
    on_result_cancel(std::nullopt);
    return false;
}

void UIH5ViewController::webViewDidFinishLoad(bool fileUrl) {
    if (m_delegate != nullptr) {
        m_delegate->onPageLoadSucess(fileUrl ? "404" : m_page);
    }
}

void UIH5ViewController::didFailLoadWithError(bool fileUrl, const PayH5Error& error) {
    if (m_delegate != nullptr) {
        m_delegate->onPageLoadError(fileUrl ? "404" : m_page, error);
    }
}

// "saveNumber" is passed as the product id; the deposit flag and product type are fixed.
void UIH5ViewController::on_list_pay(const Params& p) {
    if (m_delegate != nullptr) {
        m_delegate->onH5RequestPayProduct(PayParam(p, "saveNumber"), PayParam(p, "zoneId"), true,
                                          "Consumable");
    }
}

void UIH5ViewController::on_list_close(const Params&) {
    if (m_delegate != nullptr) {
        m_delegate->onClose();
    }
}

// Errors reported by the page carry code -1 and all its parameters, whereas a failed check carries
// the HTTP status, or 0 when no answer came.
void UIH5ViewController::on_list_error(const Params& p) {
    if (m_delegate != nullptr) {
        m_delegate->onPageError(m_page, PayH5Error{"H5ListCallBackError:" + PayParam(p, "detail"), -1, p});
    }
}

// m_showing404 is left alone, unlike in loadScheme, so the 404 page's buttons keep working while
// the check runs.
void UIH5ViewController::on_404_refresh(const Params&) {
    if (m_delegate != nullptr) {
        m_delegate->onPageRefresh(m_page);
    }
    // A new status check of the same address; what shows stays until it answers.
    if (m_statusProbe) {
        m_statusProbe(m_urlReq);
    }
}

void UIH5ViewController::on_404_returntogame(const Params&) {
    if (m_delegate != nullptr) {
        m_delegate->onClose();
    }
}

// Also receives bridge calls whose name perform_string does not know, so both ids in the record
// may be empty.
void UIH5ViewController::on_channel_cancel(const Params& p) {
    Platform::NotificationCenter::GetDefault().Post(kPayH5Cancel, PayH5Record(p));
}

void UIH5ViewController::on_result_error(const Params& p) {
    if (m_delegate != nullptr) {
        m_delegate->onPageError(m_page, PayH5Error{"H5ResultCallBackError:" + PayParam(p, "detail"), -1, p});
    }
}

void UIH5ViewController::on_result_repay(const Params&) {
    if (m_delegate != nullptr) {
        m_delegate->onRepay();
    }
    // Sent whether or not a delegate is set.
    HttpClientHelper::report("sdk.iap.resultpage.h5.continuetobuybtn");
}

// Has three outcomes: no parameters posts the paid notification with an empty record; webRoute
// "true" or "1" posts it with the offer and product ids; anything else closes the page and reports
// the button. The match is exact, so "TRUE" closes.
void UIH5ViewController::on_result_cancel(const std::optional<Params>& p) {
    if (!p) {
        Platform::NotificationCenter::GetDefault().Post(kPayH5PayOk, {});
        return;
    }
    const std::string route = PayParam(*p, kWebRouteKey);
    if (route == "true" || route == "1") {
        Platform::NotificationCenter::GetDefault().Post(kPayH5PayOk, PayH5Record(*p));
        return;
    }
    if (m_delegate != nullptr) {
        m_delegate->onClose();
    }
    HttpClientHelper::report("sdk.iap.resultpage.h5.returntogamebtn");
}
