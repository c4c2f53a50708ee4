#include "sdk/messenger_a/PeltaApi/PeltaApi.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiLog.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessageAndUrlConverter.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessageUtil.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiTaskDownloadURLObjectPreviewData.h"
#include "sdk/messenger_a/PeltaApi/PeltaOpenApiUtility.h"
#include "sdk/messenger_a/PeltaApi/PeltaPluginMetadata.h"
#include "sdk/messenger_a/PeltaApi/PeltaWebViewKit.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

struct PeltaApiState {
    bool awaitingAnswer = false;
    std::string installUrl = PeltaApi::kDefaultInstallURL;
};

PeltaApiState& PeltaApiShared() {
    static PeltaApiState state;
    return state;
}

// The localised information value, else the plain one; none when neither is set or both are empty.
std::optional<std::string> PeltaInfoValue(const std::string& key) {
    auto& info = Platform::AppInfo::GetInstance();
    if (info.HasValue("localized." + key) && !info.GetValue("localized." + key).empty()) {
        return info.GetValue("localized." + key);
    }
    if (info.HasValue(key)) {
        return info.GetValue(key);
    }
    return std::nullopt;
}

// A list value of the information file: names separated by commas.
std::vector<std::string> PeltaInfoList(const std::string& key, bool localized) {
    auto& info = Platform::AppInfo::GetInstance();
    const std::string fullKey = localized ? "localized." + key : key;
    std::vector<std::string> names;
    if (!info.HasValue(fullKey)) {
        return names;
    }
    std::stringstream stream(info.GetValue(fullKey));
    std::string name;
    while (std::getline(stream, name, ',')) {
        const auto first = name.find_first_not_of(' ');
        const auto last = name.find_last_not_of(' ');
        names.push_back(first == std::string::npos ? std::string() : name.substr(first, last - first + 1));
    }
    return names;
}

std::vector<std::string> PeltaIconNames() {
    for (const bool localized : {true, false}) {
        for (const char* key : {"CFBundleIconFiles", "Icon files", "CFBundleIconFile", "Icon file"}) {
            auto names = PeltaInfoList(key, localized);
            if (!names.empty()) {
                return names;
            }
        }
    }
    return {};
}

std::string PeltaReadResource(const std::string& name, const std::string& type) {
    if (name.empty() || name.find('/') != std::string::npos || type.find('/') != std::string::npos) {
        return "";
    }
    std::ifstream file(Platform::AppFolders::GetInstance().GetPackageFolder() + "/" + name + "." + type,
                       std::ios::binary);
    if (!file) {
        return "";
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool PeltaEmptyText(const std::optional<std::string>& text) {
    return !text || text->empty();
}

} // namespace

void PeltaApi::registerPeltaConnectAppId(const std::optional<std::string>& appId) {
    PeltaApiDatastore::instance().appId = appId;
}

void PeltaApi::registerPeltaConnectOpenId(const std::optional<std::string>& openId) {
    PeltaApiDatastore::instance().openId = openId;
}

void PeltaApi::registerPeltaUin(const std::optional<std::string>& uin) {
    PeltaApiDatastore::instance().uin = uin;
}

void PeltaApi::registerPluginWithId(const std::optional<std::string>& scheme) {
    PeltaPluginMetadata metadata;
    metadata.scheme = scheme;
    metadata.bundleIdentifier = Platform::AppInfo::GetInstance().GetBundleIdentifier();
    metadata.version = PeltaInfoValue("CFBundleVersion");
    metadata.displayName = PeltaInfoValue("CFBundleDisplayName");
    PeltaApiDatastore::instance().appName = metadata.displayName;
    for (const auto& name : PeltaIconNames()) {
        if (metadata.iconFiles.size() >= kMaxIcons) {
            break;
        }
        if (name.empty()) {
            continue;
        }
        const auto dot = name.find('.');
        if (dot == std::string::npos) {
            continue;
        }
        const auto second = name.find('.', dot + 1);
        const std::string data = PeltaReadResource(
            name.substr(0, dot),
            name.substr(dot + 1, second == std::string::npos ? std::string::npos : second - dot - 1));
        if (!data.empty()) {
            metadata.iconFiles[name] = data;
        }
    }
    if (metadata.iconFiles.empty()) {
        const std::string data = PeltaReadResource("icon", "png");
        if (!data.empty()) {
            metadata.iconFiles["icon.png"] = data;
        }
    }
    PeltaApiDatastore::instance().registerWithMetadata(&metadata);
    PeltaApiDatastore::instance().scheme = scheme;
}

bool PeltaApi::checkPeltaApiURLMessage(const PeltaApiMessage* message) {
    if (message == nullptr) {
        return false;
    }
    const auto* object = message->object.get();
    if (object == nullptr) {
        PELTA_API_LOG("param error: object is nil");
        return false;
    }
    const auto* link = dynamic_cast<const PeltaApiURLObject*>(object);
    const auto length = [](const std::optional<std::string>& text) {
        return text ? PeltaApiCharacterCount(*text) : 0;
    };
    if (length(object->title) > PeltaApiMessageAndUrlConverter::kMaxTitle) {
        PELTA_API_LOG("param error: title is too long");
        return false;
    }
    if (length(object->description) > PeltaApiMessageAndUrlConverter::kMaxDescription) {
        PELTA_API_LOG("param error: description is too long");
        return false;
    }
    if (link != nullptr && link->previewImageData &&
        link->previewImageData->size() > PeltaApiMessageAndUrlConverter::kMaxPreview) {
        PELTA_API_LOG("param error: preview image data is too big");
        return false;
    }
    if (PeltaEmptyText(object->title)) {
        PELTA_API_LOG("param error: title is nil");
        return false;
    }
    if (link == nullptr || PeltaEmptyText(link->url)) {
        PELTA_API_LOG("param error: url is nil");
        return false;
    }
    if (length(link->url) > PeltaApiMessageAndUrlConverter::kMaxUrl) {
        PELTA_API_LOG("param error: url is too long");
        return false;
    }
    return true;
}

namespace {

PeltaApiSendResultCode PeltaWebShare(const PeltaApiMessage& message) {
    // The page answers through the browser later; a page not opened is a missing messenger all the same.
    if (PeltaWebViewKit::instance().shareToFriend(&message)) {
        PeltaApi::SetAwaitingAnswer(true);
    }
    return 1;
}

} // namespace

PeltaApiSendResultCode PeltaApi::sendMessage(const std::shared_ptr<PeltaApiMessage>& message) {
    const PeltaApiObject* object = message ? message->object.get() : nullptr;
    if (object != nullptr && (object->isKindOfClass<PeltaApiKWAObject>() ||
                              object->isKindOfClass<PeltaApiGameBindingGroupObject>())) {
        if (object->isKindOfClass<PeltaApiGameBindingGroupObject>() &&
            !isPeltaSupportApiForGameConsortiumBindingGroup()) {
            return 2;
        }
        const auto url = PeltaApiMessageUtil::URLWithMessage(message.get());
        if (PeltaOpenApiUtility::openURL(url) == 0) {
            return 0;
        }
        PeltaOpenApiUtility::openURL(getPeltaInstallURL());
        return 0;
    }
    const bool link = object != nullptr && object->isKindOfClass<PeltaApiURLObject>();
    if (!isPeltaInstalled()) {
        return link ? PeltaWebShare(*message) : 1;
    }
    if (object != nullptr && object->isMemberOfClass<PeltaApiPayObject>()) {
        if (!isPeltaSupportApiForWallet()) {
            return 2;
        }
    } else if (object != nullptr && object->isMemberOfClass<PeltaApiAddFriendObject>()) {
        if (!isPeltaSupportAddFriend()) {
            return 2;
        }
    } else if (!isPeltaSupportApi()) {
        return link ? PeltaWebShare(*message) : 2;
    }
    if (!PeltaApiDatastore::instance().scheme) {
        return 6;
    }
    if (!message || (message->type != 2 && message->type != 4 && message->type != 5)) {
        PELTA_API_LOG("parame error: illegal message type");
        return 3;
    }
    if (object == nullptr) {
        PELTA_API_LOG("param error: nil object");
        return 4;
    }
    const bool accepted =
        object->isMemberOfClass<PeltaApiTextObject>() || object->isMemberOfClass<PeltaApiExtendObject>() ||
        object->isMemberOfClass<PeltaApiImageObject>() || link ||
        object->isKindOfClass<PeltaApiCommonContentObject>() || object->isKindOfClass<PeltaApiPayObject>() ||
        object->isMemberOfClass<PeltaApiAddFriendObject>();
    if (!accepted) {
        PELTA_API_LOG("param error: illegal object type");
        return 5;
    }
    if (link) {
        if (!checkPeltaApiURLMessage(message.get())) {
            return 5;
        }
        const auto& linkObject = static_cast<const PeltaApiURLObject&>(*object);
        if (!message->isAssociatedWithTask() && linkObject.previewImageURL && !linkObject.previewImageData) {
            std::make_shared<PeltaApiTaskDownloadURLObjectPreviewData>(message)->postOnMainThread();
            return 7;
        }
    }
    PeltaApiThreadObject::Set(message->object);
    const auto url = PeltaApiMessageUtil::URLWithMessage(message.get());
    PeltaApiThreadObject::Set(nullptr);
    if (!url) {
        PELTA_API_LOG("param error: illegal object param");
        return 5;
    }
    if (PeltaOpenApiUtility::openURL(url) != 0) {
        return -1;
    }
    SetAwaitingAnswer(true);
    return 0;
}

std::shared_ptr<PeltaApiMessage> PeltaApi::handleOpenURL(const std::string& url,
                                                         const std::string& /*sourceApplication*/,
                                                         const void* /*annotation*/) {
    return PeltaApiMessageUtil::messageWithURL(url);
}

std::shared_ptr<PeltaApiMessage> PeltaApi::handleOpenURL(const std::string& url) {
    return handleOpenURL(url, "", nullptr);
}

std::optional<std::vector<std::shared_ptr<PeltaApiAdItem>>> PeltaApi::getAdItemArray() {
    return PeltaApiDatastore::instance().getAdItemArray();
}

bool PeltaApi::isPeltaInstalled() {
    return PeltaOpenApiUtility::canOpenURL(std::string(kInstalledProbe));
}

bool PeltaApi::isPeltaSupportApi() {
    return PeltaOpenApiUtility::canOpenURL(std::string(kApiProbe));
}

bool PeltaApi::isPeltaSupportApiForWallet() {
    return PeltaOpenApiUtility::canOpenURL(std::string(kWalletProbe));
}

bool PeltaApi::isPeltaSupportAddFriend() {
    return PeltaOpenApiUtility::canOpenURL(std::string(kAddFriendProbe));
}

bool PeltaApi::isPeltaSupportApiForKWA() {
    return PeltaOpenApiUtility::canOpenURL(std::string(kKWAProbe));
}

bool PeltaApi::isPeltaSupportApiForGameConsortiumBindingGroup() {
    return PeltaOpenApiUtility::canOpenURL(std::string(kBindingGroupProbe));
}

std::string PeltaApi::getPeltaInstallURL() {
    return PeltaApiShared().installUrl;
}

bool PeltaApi::openPeltaApp() {
    const auto& scheme = PeltaApiDatastore::instance().scheme;
    return PeltaOpenApiUtility::openURL("mpelta://sourceScheme=" + scheme.value_or("")) == 0;
}

bool PeltaApi::IsAwaitingAnswer() {
    return PeltaApiShared().awaitingAnswer;
}

void PeltaApi::SetAwaitingAnswer(bool awaiting) {
    PeltaApiShared().awaitingAnswer = awaiting;
}

void PeltaApi::ResetInstance() {
    PeltaApiShared() = PeltaApiState();
}

void PeltaApi::SetInstallURL(const std::string& url) {
    PeltaApiShared().installUrl = url;
}
