#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class PeltaApiMessage;
class QMWebViewKit;
namespace Platform {
class RepeatingTimer;
}

// The web fallback: a link share goes to the messenger's web share page in the browser when the app is
// missing or too old, and the page's answer ("quenmar<appId>://<auth host>/?#action=shareToPelta&...")
// becomes the same type-6 message the app would have sent.
class PeltaWebViewKit {
public:
    static constexpr const char* kDefaultShareCheckAddress = "https://openmobile.quenmar.com/api/check";
    static constexpr const char* kDefaultAuthHost = "openmobile.quenmar.com";
    // The browser's identifier in the app-URL layer: web answers come only from it.
    static constexpr const char* kDefaultBrowserIdentifier = "com.kelvarin.browser";

    static PeltaWebViewKit& instance();
    // Tests only: the default settings, no kit.
    static void ResetInstance();

    // True when the share page was opened in the browser.
    bool shareToFriend(const PeltaApiMessage* message);
    static bool canHanleOpenUrlFromSafari(const std::string& url);
    static std::shared_ptr<PeltaApiMessage> messageWithSafariUrl(const std::string& url);
    static std::optional<nlohmann::json> JSONValue(const std::optional<std::string>& text);
    static std::map<std::string, std::string> dictionaryByParseUrlFromSeparator(const std::string& text,
                                                                                const std::string& separator);
    // Stops and drops a caller's timer, then opens a caller's web view kit.
    void openWebKit();

    // Neither is set by the message API: a caller may hand in a kit to open and a timer that ends there.
    std::shared_ptr<QMWebViewKit> webViewKit;
    std::shared_ptr<Platform::RepeatingTimer> timer;

    std::string shareCheckAddress = kDefaultShareCheckAddress;
    std::string authHost = kDefaultAuthHost;
    std::string browserIdentifier = kDefaultBrowserIdentifier;

private:
    PeltaWebViewKit() = default;
};
