#include "sdk/messenger_a/PeltaApi/PeltaOpenApiUtility.h"

#include "platform/foundation/AppUrl.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiBase64.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiLog.h"

#include <cstdlib>

bool PeltaOpenApiUtility::canOpenURL(const std::optional<std::string>& url) {
    return url && Platform::AppUrl::GetInstance().CanOpen(*url);
}

std::int32_t PeltaOpenApiUtility::openURL(const std::optional<std::string>& url) {
    if (!url) {
        return -1;
    }
    if (!Platform::AppUrl::GetInstance().CanOpen(*url)) {
        PELTA_API_LOG("unable to open url:%s", url->c_str());
        return -1;
    }
    return Platform::AppUrl::GetInstance().Open(*url) ? 0 : -1;
}

std::optional<std::string>
PeltaOpenApiUtility::base64EncodedStringWithData(const std::optional<std::string>& data) {
    if (!data) {
        return std::nullopt;
    }
    std::size_t length = 0;
    char* text = PeltaApiBase64Encode(data->data(), data->size(), &length);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string out(text, length);
    std::free(text);
    return out;
}

std::optional<std::string>
PeltaOpenApiUtility::base64EncodedStringWithUTF8String(const std::optional<std::string>& text) {
    return base64EncodedStringWithData(text);
}

std::optional<std::string>
PeltaOpenApiUtility::dataWithBase64EncodedString(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::size_t length = 0;
    unsigned char* bytes = PeltaApiBase64Decode(text->data(), text->size(), &length);
    if (bytes == nullptr) {
        return std::nullopt;
    }
    std::string out(reinterpret_cast<const char*>(bytes), length);
    std::free(bytes);
    return out;
}

std::optional<std::string>
PeltaOpenApiUtility::UTF8StringWithBase64String(const std::optional<std::string>& text) {
    return dataWithBase64EncodedString(text);
}
