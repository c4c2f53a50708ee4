#include "sdk/messenger_a/PeltaApi/PeltaWebViewKit.h"

#include "platform/foundation/AppUrl.h"
#include "platform/foundation/RepeatingTimer.h"
#include "platform/log/Log.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
#include "sdk/messenger_a/QMWebViewKit.h"
#include "sdk/messenger_a/QmApiTool.h"
#include "platform/foundation/JsonReader.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace {

constexpr std::size_t kPeltaSummaryLimit = 200;
constexpr std::size_t kPeltaSummaryKeep = 199;
constexpr std::size_t kPeltaTitleLimit = 40;
constexpr std::size_t kPeltaTitleKeep = 39;

// The first `keep` characters (UTF-16 units, as the page counts them) when the text has more than `limit`.
std::string PeltaCutText(const std::string& text, std::size_t limit, std::size_t keep) {
    std::size_t units = 0;
    std::size_t cutAt = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) {
            continue;
        }
        const std::size_t width = c >= 0xF0 ? 2 : 1;
        if (units + width > keep && cutAt == std::string::npos) {
            cutAt = i;
        }
        units += width;
    }
    if (units <= limit || cutAt == std::string::npos) {
        return text;
    }
    return text.substr(0, cutAt);
}

std::string PeltaLowerText(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

PeltaWebViewKit& PeltaWebViewKit::instance() {
    static PeltaWebViewKit kit;
    return kit;
}

void PeltaWebViewKit::ResetInstance() {
    auto& kit = instance();
    kit.webViewKit.reset();
    kit.timer.reset();
    kit.shareCheckAddress = kDefaultShareCheckAddress;
    kit.authHost = kDefaultAuthHost;
    kit.browserIdentifier = kDefaultBrowserIdentifier;
}

bool PeltaWebViewKit::shareToFriend(const PeltaApiMessage* message) {
    if (message == nullptr) {
        return false;
    }
    QuenmarParams params = QmApiTool::SDKInfo();
    const PeltaApiObject* object = message->object.get();
    if (object != nullptr && object->isMemberOfClass<PeltaApiTextObject>()) {
        const auto& text = static_cast<const PeltaApiTextObject&>(*object).text;
        if (text) {
            params.Set("summary", PeltaCutText(*text, kPeltaSummaryLimit, kPeltaSummaryKeep));
        }
    } else if (object != nullptr) {
        if (object->title) {
            params.Set("title", PeltaCutText(*object->title, kPeltaTitleLimit, kPeltaTitleKeep));
        }
        if (object->description) {
            params.Set("summary", PeltaCutText(*object->description, kPeltaSummaryLimit, kPeltaSummaryKeep));
        }
        if (object->isMemberOfClass<PeltaApiExtendObject>()) {
            return false;
        }
        if (const auto* link = dynamic_cast<const PeltaApiURLObject*>(object)) {
            if (link->url) {
                params.Set("targeturl", *link->url);
            }
            if (link->previewImageURL) {
                params.Set("imageUrl", *link->previewImageURL);
            }
        }
    }
    const auto& appId = PeltaApiDatastore::instance().appId;
    if (appId) {
        params.Set("appId", *appId);
    }
    params.Set("page", "shareindex.html");
    params.Set("style", "9");
    const auto url = QmApiTool::GetURLWithParam(shareCheckAddress, params);
    if (!QmApiTool::isRegistSchemeInfoPlistFile("quenmar" + appId.value_or(""))) {
        return false;
    }
    if (!url || !Platform::AppUrl::GetInstance().CanOpen(*url)) {
        return false;
    }
    return Platform::AppUrl::GetInstance().Open(*url);
}

bool PeltaWebViewKit::canHanleOpenUrlFromSafari(const std::string& url) {
    const auto& appId = PeltaApiDatastore::instance().appId;
    if (!appId || url.empty()) {
        return false;
    }
    // Compared parsed: the app's own web-answer scheme and the authorisation host, not substrings.
    const auto parsed = Platform::AppUrl::Parse(url);
    return parsed && parsed->scheme == PeltaLowerText("quenmar" + *appId) &&
           PeltaLowerText(parsed->host) == PeltaLowerText(instance().authHost);
}

std::shared_ptr<PeltaApiMessage> PeltaWebViewKit::messageWithSafariUrl(const std::string& url) {
    if (!canHanleOpenUrlFromSafari(url)) {
        return nullptr;
    }
    const auto pairs = dictionaryByParseUrlFromSeparator(url, "?#");
    const auto find = [&pairs](const char* name) -> std::optional<std::string> {
        const auto it = pairs.find(name);
        return it == pairs.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    if (find("action") != std::optional<std::string>("shareToPelta")) {
        return nullptr;
    }
    auto result = std::make_shared<PeltaApiResultObject>();
    const auto outcome = find("result");
    if (outcome == std::optional<std::string>("cancel")) {
        result->error = "-4";
        result->errorDescription = "the user give up the current operation";
    } else if (outcome == std::optional<std::string>("complete")) {
        const auto response = find("response");
        Platform::Log(Platform::LogLevel::Info, "PeltaApi", "share answer of %zu chars",
                      response.value_or("").size());
        const auto json = JSONValue(response);
        const nlohmann::json* ret =
            json && json->is_object() && json->contains("ret") ? &(*json)["ret"] : nullptr;
        if (ret == nullptr) {
            result->error = "(null)";
        } else {
            result->error = ret->is_string() ? ret->get<std::string>() : ret->dump();
        }
        if (json && json->is_object() && json->contains("msg") && (*json)["msg"].is_string()) {
            result->errorDescription = (*json)["msg"].get<std::string>();
        }
    } else {
        result->error = "-5";
        result->errorDescription = "unknown error";
    }
    return PeltaApiMessage::messageWithObject(result, 6);
}

std::optional<nlohmann::json> PeltaWebViewKit::JSONValue(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    nlohmann::json value = Platform::JsonReader::Parse(*text);
    if (value.is_discarded()) {
        Platform::Log(Platform::LogLevel::Info, "PeltaApi",
                      "-JSONValue failed. Error trace is: no JSON, or nested too deep");
        return std::nullopt;
    }
    return value;
}

std::map<std::string, std::string>
PeltaWebViewKit::dictionaryByParseUrlFromSeparator(const std::string& text, const std::string& separator) {
    std::map<std::string, std::string> pairs;
    const auto at = separator.empty() ? std::string::npos : text.find(separator);
    if (at == std::string::npos) {
        return pairs;
    }
    const std::string rest = text.substr(at + separator.size());
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find('&', start);
        if (end == std::string::npos) {
            end = rest.size();
        }
        const std::string part = rest.substr(start, end - start);
        const auto equals = part.find('=');
        if (equals != std::string::npos && equals > 0 && part.find('=', equals + 1) == std::string::npos) {
            const auto name = Platform::AppUrl::PercentDecode(part.substr(0, equals));
            const auto value = Platform::AppUrl::PercentDecode(part.substr(equals + 1));
            if (name && value) {
                pairs[*name] = *value;
            }
        }
        start = end + 1;
    }
    return pairs;
}

void PeltaWebViewKit::openWebKit() {
    if (timer) {
        timer->Stop();
        timer.reset();
    }
    if (webViewKit) {
        webViewKit->open();
    }
}
