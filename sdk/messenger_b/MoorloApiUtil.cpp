#include "sdk/messenger_b/MoorloApiUtil.h"

#include "platform/foundation/ClampedInteger.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/BinaryPropertyList.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/ui/ScreenFacts.h"

#include <cstdlib>

namespace {

struct MoorloUtilCaches {
    double systemVersion = 0;
    int screenKind = -1;
    MoorloApiUtil::CanOpenHook canOpenHook;
};

MoorloUtilCaches& MoorloCaches() {
    static MoorloUtilCaches caches;
    return caches;
}

// The platform's URL parser turns the text into a URL; a refused text gives none.
std::optional<std::string> MoorloUrlFromText(const std::string& text) {
    if (!Platform::AppUrl::Parse(text)) {
        return std::nullopt;
    }
    return text;
}

} // namespace

bool MoorloApiUtil::isiOS7plus() {
    MoorloUtilCaches& caches = MoorloCaches();
    if (caches.systemVersion < 0.1) {
        const std::string version = Platform::AppInfo::GetInstance().GetSystemVersion();
        caches.systemVersion = std::strtod(version.c_str(), nullptr);
    }
    return caches.systemVersion > 6.9;
}

bool MoorloApiUtil::is2xScreen() {
    MoorloUtilCaches& caches = MoorloCaches();
    if (caches.screenKind < 0) {
        caches.screenKind = Platform::ScreenFacts::GetInstance().GetScale() == 2.0 ? 2 : 1;
    }
    return caches.screenKind == 2;
}

std::optional<Platform::PlistValue>
MoorloApiUtil::propertyListFromData(const std::optional<std::string>& data) {
    if (!data) {
        return std::nullopt;
    }
    return Platform::BinaryPropertyList::ReadAnyFormat(*data);
}

std::optional<Platform::PlistValue> MoorloApiUtil::propertyListFromData(const std::uint8_t* data,
                                                                        std::size_t size) {
    return Platform::BinaryPropertyList::ReadAnyFormat(data, size);
}

std::optional<std::string>
MoorloApiUtil::dataFromPropertyList(const std::optional<Platform::PlistValue>& list) {
    if (!list) {
        return std::nullopt;
    }
    const auto bytes = Platform::BinaryPropertyList::Write(*list);
    return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> MoorloApiUtil::getMoorloUrl(const std::optional<std::string>& appId) {
    if (!appId) {
        return std::nullopt;
    }
    return MoorloUrlFromText(kMoorloUrlFormatPrefix + *appId + "/");
}

std::optional<std::string> MoorloApiUtil::getMoorloUrl(const std::optional<std::string>& appId,
                                                       const std::optional<std::string>& extraUrl) {
    if (!appId) {
        return std::nullopt;
    }
    std::string text = kMoorloUrlFormatPrefix + *appId + "/";
    if (extraUrl && !extraUrl->empty()) {
        text += *extraUrl;
    }
    return MoorloUrlFromText(text);
}

std::optional<std::string> MoorloApiUtil::getAppUrl(const std::optional<std::string>& appId) {
    if (!appId) {
        return std::nullopt;
    }
    return MoorloUrlFromText(*appId + "://");
}

bool MoorloApiUtil::isAppOpenUrl(const std::optional<std::string>& url,
                                 const std::optional<std::string>& appId) {
    if (!appId || !url) {
        return false;
    }
    return url->rfind(*appId + "://", 0) == 0;
}

bool MoorloApiUtil::isAppInstalledWithCatchException(const std::optional<std::string>& appId) {
    try {
        return isAppInstalledWithoutCatchException(appId);
    } catch (...) {
        return false;
    }
}

bool MoorloApiUtil::isAppInstalledWithoutCatchException(const std::optional<std::string>& appId) {
    const auto url = getAppUrl(appId);
    return url && canOpenURL(*url);
}

bool MoorloApiUtil::launchApp(const std::optional<std::string>& appId) {
    const auto url = getAppUrl(appId);
    return url && openURL(*url);
}

std::optional<std::string> MoorloApiUtil::getAppUrlWithPlatformId(const std::optional<std::string>& appId) {
    return getAppUrlWithPlatformId(appId, std::nullopt);
}

std::optional<std::string>
MoorloApiUtil::getAppUrlWithPlatformId(const std::optional<std::string>& appId,
                                       const std::optional<std::string>& otherArgs) {
    if (!appId) {
        return std::nullopt;
    }
    std::string text = *appId + "://" + kPlatformMark;
    if (otherArgs && !otherArgs->empty()) {
        text += "/" + *otherArgs;
    }
    return MoorloUrlFromText(text);
}

bool MoorloApiUtil::isMWAppSupportApi() {
    return canOpenURL(kSupportProbeUrl);
}

std::optional<std::string> MoorloApiUtil::_internal_getSDKVersion() {
    const auto board = Platform::Pasteboard::WithName(kSdkInfoPasteboardName, false);
    if (!board) {
        return std::nullopt;
    }
    const auto content = board->GetData(kContentType);
    if (!content) {
        return std::nullopt;
    }
    const auto list = propertyListFromData(content->data(), content->size());
    if (!list || !list->IsDictionary()) {
        return std::nullopt;
    }
    const Platform::PlistValue* version = list->Find("version");
    if (version == nullptr || !version->IsString()) {
        return std::nullopt;
    }
    return version->GetString();
}

std::string MoorloApiUtil::getSDKVersion() {
    if (auto version = _internal_getSDKVersion()) {
        return *version;
    }
    return isMWAppSupportApi() ? "1.0" : "";
}

bool MoorloApiUtil::canOpenURL(const std::string& url) {
    if (MoorloCaches().canOpenHook) {
        return MoorloCaches().canOpenHook(url);
    }
    return Platform::AppUrl::GetInstance().CanOpen(url);
}

bool MoorloApiUtil::openURL(const std::string& url) {
    return Platform::AppUrl::GetInstance().Open(url);
}

std::size_t MoorloApiUtil::utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) {
            continue; // a continuation byte belongs to the character before it
        }
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::int32_t MoorloApiUtil::intValue(const std::string& text) {
    return Platform::ClampedInteger<std::int32_t>(text);
}

void MoorloApiUtil::SetCanOpenHook(CanOpenHook hook) {
    MoorloCaches().canOpenHook = std::move(hook);
}

void MoorloApiUtil::ResetInstance() {
    MoorloCaches() = MoorloUtilCaches();
}
