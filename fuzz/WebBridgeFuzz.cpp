// What web pages hand the SDKs through their bridges: the platform web view's bridge messages (JSON from any
// page) and the payment page's bridge addresses ("kavobill.sdk.ios…?page=…&action=…"). The first byte picks:
// even, the rest is a bridge message; odd, the rest is an address the payment page asks to load.
#include "fuzz/FuzzSupport.h"
#include "sdk/payment/UIH5ViewController.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::UseTemporaryAppFolders();
    if (size == 0) {
        return 0;
    }
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) == 0) {
        static const std::shared_ptr<ZKGameWebViewController> controller =
            ZKGameWebViewController::initWithHome("https://example.com/", nullptr, "");
        controller->HandleBridgeMessage(rest);
        return 0;
    }
    static UIH5ViewController page(1);
    const std::optional<UIH5ViewController::Params> params = page.parseParam(rest);
    if (params && rest.find('?') == std::string::npos) {
        std::abort();
    }
    const UIH5ViewController::Params p = params.value_or(UIH5ViewController::Params{});
    const auto pageName = p.find("page");
    const auto action = p.find("action");
    UIH5ViewController::combineMethodNamePage(pageName != p.end() ? pageName->second : std::string(),
                                              action != p.end() ? action->second : std::string());
    // From a page that is not the SDK's own, a bridge address is refused and nothing is called; any other
    // address loads.
    const bool bridge =
        rest.find("kavobill.sdk.ios") != std::string::npos || rest.find("objc://back") != std::string::npos;
    if (page.shouldStartLoadWithRequest(rest, "https://elsewhere.example/") == bridge) {
        std::abort();
    }
    return 0;
}
