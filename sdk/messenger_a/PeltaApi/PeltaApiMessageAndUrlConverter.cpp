#include "sdk/messenger_a/PeltaApi/PeltaApiMessageAndUrlConverter.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/KeyedArchive.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiLog.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiURLDecoder.h"
#include "sdk/messenger_a/PeltaApi/PeltaOpenApiUtility.h"
#include "sdk/messenger_a/PeltaApi/PeltaWebViewKit.h"

#include <cctype>

namespace {

bool PeltaEmpty(const PeltaString& text) {
    return !text || text->empty();
}

std::size_t PeltaLength(const PeltaString& text) {
    return text ? PeltaApiCharacterCount(*text) : 0;
}

std::size_t PeltaSize(const PeltaBytes& data) {
    return data ? data->size() : 0;
}

std::string PeltaLower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// "src_type", "version", "callback_type" and "callback_name" (the last only with a registered scheme).
void PeltaAddCallbackItems(PeltaQueryItems& items, bool sourceItems, bool callbackType) {
    const auto& scheme = PeltaApiDatastore::instance().scheme;
    if (sourceItems) {
        items["src_type"] = "app";
        items["version"] = "1";
    }
    if (callbackType) {
        items["callback_type"] = "scheme";
    }
    if (scheme) {
        items["callback_name"] = *scheme;
    }
}

const char* PeltaLinkFileType(std::int32_t targetContentType) {
    switch (targetContentType) {
    case 0:
        return "url";
    case 1:
        return "audio";
    case 2:
        return "video";
    case 3:
        return "news";
    default:
        return "unknown";
    }
}

} // namespace

std::size_t PeltaApiCharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) {
            continue;
        }
        count += c >= 0xF0 ? 2 : 1;
    }
    return count;
}

std::optional<std::string> PeltaApiAppDisplayName() {
    auto& info = Platform::AppInfo::GetInstance();
    const std::string localized = std::string("localized.") + "CFBundleDisplayName";
    if (info.HasValue(localized)) {
        return info.GetValue(localized);
    }
    if (info.HasValue("CFBundleDisplayName")) {
        return info.GetValue("CFBundleDisplayName");
    }
    return std::nullopt;
}

void PeltaApiMessageAndUrlConverter::setTitle(const PeltaString& title, const PeltaString& description,
                                              const PeltaString& appName, PeltaQueryItems& items) {
    setString(title, "title", items);
    setString(description, "description", items);
    setString(appName, "thirdAppDisplayName", items);
}

void PeltaApiMessageAndUrlConverter::setTitle(const PeltaString& title, const PeltaString& description,
                                              PeltaQueryItems& items) {
    setTitle(title, description, std::nullopt, items);
}

void PeltaApiMessageAndUrlConverter::setPreviewImageData(const PeltaBytes& data, PeltaQueryItems& items) {
    if (const auto text = PeltaOpenApiUtility::base64EncodedStringWithData(data)) {
        items["previewimageData"] = *text;
    }
}

void PeltaApiMessageAndUrlConverter::setString(const PeltaString& text, const std::string& key,
                                               PeltaQueryItems& items) {
    if (key.empty()) {
        return;
    }
    if (const auto encoded = PeltaOpenApiUtility::base64EncodedStringWithUTF8String(text)) {
        items[key] = *encoded;
    }
}

void PeltaApiMessageAndUrlConverter::setURL(const PeltaString& url, const std::string& key,
                                            PeltaQueryItems& items) {
    setString(smartURLString(url), key, items);
}

PeltaString PeltaApiMessageAndUrlConverter::smartURLString(const PeltaString& url) {
    // Links are kept as their absolute text already.
    return url;
}

void PeltaApiMessageAndUrlConverter::setPasteBoardPrevImageData(const PeltaBytes& previewImageData,
                                                                const PeltaBytes& filedata) {
    auto largeData = Platform::PlistValue::MakeDictionary();
    if (previewImageData) {
        largeData.Set("previewimagedata", Platform::PlistValue::MakeData(*previewImageData));
    }
    if (filedata) {
        largeData.Set("file_data", Platform::PlistValue::MakeData(*filedata));
    }
    PeltaApiDatastore::instance().setApiLargeData(largeData);
}

std::optional<std::string> PeltaApiMessageAndUrlConverter::urlWithMessage(const PeltaApiMessage* message) {
    if (message == nullptr) {
        return std::nullopt;
    }
    const PeltaApiObject* object = message->object.get();
    if (object == nullptr) {
        PELTA_API_LOG("param error: object is nil");
        return std::nullopt;
    }
    if (PeltaLength(object->title) > kMaxTitle) {
        PELTA_API_LOG("param error: title is too long");
        return std::nullopt;
    }
    if (PeltaLength(object->description) > kMaxDescription) {
        PELTA_API_LOG("param error: description is too long");
        return std::nullopt;
    }
    const auto type = static_cast<std::int32_t>(message->type);
    if (object->isMemberOfClass<PeltaApiTextObject>()) {
        return urlWithTextObject(static_cast<const PeltaApiTextObject&>(*object), type);
    }
    if (object->isMemberOfClass<PeltaApiExtendObject>()) {
        return urlWithExtendObject(static_cast<const PeltaApiExtendObject&>(*object), type);
    }
    if (object->isMemberOfClass<PeltaApiImageObject>()) {
        return urlWithImageObject(static_cast<const PeltaApiImageObject&>(*object), type);
    }
    if (object->isKindOfClass<PeltaApiURLObject>()) {
        return urlWithURLObject(static_cast<const PeltaApiURLObject&>(*object), type);
    }
    if (object->isMemberOfClass<PeltaApiCommonContentObject>()) {
        return urlWithCommonContentObject(static_cast<const PeltaApiCommonContentObject&>(*object), type);
    }
    if (object->isMemberOfClass<PeltaApiPayObject>()) {
        return urlWithPayObject(static_cast<const PeltaApiPayObject&>(*object), type);
    }
    if (object->isMemberOfClass<PeltaApiKWAObject>()) {
        return urlWithKWAObject(static_cast<const PeltaApiKWAObject&>(*object), type);
    }
    if (object->isMemberOfClass<PeltaApiAddFriendObject>()) {
        return urlWithAddFriendObject(static_cast<const PeltaApiAddFriendObject&>(*object), type);
    }
    if (object->isMemberOfClass<PeltaApiGameBindingGroupObject>()) {
        return urlWithApiGameConsortiumBindingGroupObject(
            static_cast<const PeltaApiGameBindingGroupObject&>(*object), type);
    }
    return std::nullopt;
}

std::optional<std::string> PeltaApiMessageAndUrlConverter::urlWithTextObject(const PeltaApiTextObject& object,
                                                                             std::int32_t type) {
    if (PeltaEmpty(object.text)) {
        PELTA_API_LOG("param error: text is nil");
        return std::nullopt;
    }
    if (PeltaLength(object.text) > kMaxText) {
        PELTA_API_LOG("param error: text is too long");
        return std::nullopt;
    }
    const auto encoded = PeltaOpenApiUtility::base64EncodedStringWithUTF8String(object.text);
    if (!encoded) {
        return std::nullopt;
    }
    PeltaQueryItems items;
    PeltaAddCallbackItems(items, true, true);
    items["file_type"] = "text";
    items["file_data"] = *encoded;
    setTitle(object.title, object.description, PeltaApiDatastore::instance().appName, items);
    return urlWithQueryItem(std::move(items), type);
}

namespace {

std::optional<std::string> PeltaExtendUrl(const PeltaApiExtendObject& object, std::int32_t type,
                                          const char* fileType, const char* nilText, const char* bigText) {
    if (!object.data || object.data->empty()) {
        PELTA_API_LOG("%s", nilText);
        return std::nullopt;
    }
    if (object.data->size() > PeltaApiMessageAndUrlConverter::kMaxData) {
        PELTA_API_LOG("%s", bigText);
        return std::nullopt;
    }
    if (PeltaSize(object.previewImageData) > PeltaApiMessageAndUrlConverter::kMaxPreview) {
        PELTA_API_LOG("param error: preview image data is too big");
        return std::nullopt;
    }
    PeltaQueryItems items;
    PeltaAddCallbackItems(items, true, true);
    items["file_type"] = fileType;
    items["objectlocation"] = "pasteboard";
    PeltaApiMessageAndUrlConverter::setTitle(object.title, object.description,
                                             PeltaApiDatastore::instance().appName, items);
    PeltaApiMessageAndUrlConverter::setPasteBoardPrevImageData(object.previewImageData, object.data);
    return PeltaApiMessageAndUrlConverter::urlWithQueryItem(std::move(items), type);
}

} // namespace

std::optional<std::string>
PeltaApiMessageAndUrlConverter::urlWithExtendObject(const PeltaApiExtendObject& object, std::int32_t type) {
    return PeltaExtendUrl(object, type, "file", "param error: data is nil", "param error: data is too big");
}

std::optional<std::string>
PeltaApiMessageAndUrlConverter::urlWithImageObject(const PeltaApiImageObject& object, std::int32_t type) {
    return PeltaExtendUrl(object, type, "img", "param error: image data is nil",
                          "param error: image data is too big");
}

std::optional<std::string> PeltaApiMessageAndUrlConverter::urlWithURLObject(const PeltaApiURLObject& object,
                                                                            std::int32_t type) {
    if (PeltaSize(object.previewImageData) > kMaxPreview) {
        PELTA_API_LOG("param error: preview image data is too big");
        return std::nullopt;
    }
    if (PeltaEmpty(object.title)) {
        PELTA_API_LOG("param error: title is nil");
        return std::nullopt;
    }
    if (PeltaEmpty(object.url)) {
        PELTA_API_LOG("param error: url is nil");
        return std::nullopt;
    }
    if (PeltaLength(object.url) > kMaxUrl) {
        PELTA_API_LOG("param error: url is too long");
        return std::nullopt;
    }
    PeltaQueryItems items;
    PeltaAddCallbackItems(items, true, true);
    items["file_type"] = PeltaLinkFileType(object.targetContentType);
    items["objectlocation"] = "pasteboard";
    setURL(object.url, "url", items);
    setURL(object.previewImageURL, "previewimageUrl", items);
    if (const auto* audio = dynamic_cast<const PeltaApiAudioObject*>(&object)) {
        setURL(audio->flashURL, "flashurl", items);
    } else if (const auto* video = dynamic_cast<const PeltaApiVideoObject*>(&object)) {
        setURL(video->flashURL, "flashurl", items);
    }
    setTitle(object.title, object.description, PeltaApiDatastore::instance().appName, items);
    setPasteBoardPrevImageData(object.previewImageData, std::nullopt);
    return urlWithQueryItem(std::move(items), type);
}

std::optional<std::string>
PeltaApiMessageAndUrlConverter::urlWithCommonContentObject(const PeltaApiCommonContentObject& object,
                                                           std::int32_t type) {
    if (!object.previewImageData || object.previewImageData->empty()) {
        PELTA_API_LOG("param error: image data is nil");
        return std::nullopt;
    }
    const std::size_t texts = object.textArray ? object.textArray->size() : 0;
    const std::size_t pictures = object.pictureDataArray ? object.pictureDataArray->size() : 0;
    if (texts == 0 && pictures == 0) {
        PELTA_API_LOG("param error: image data is nil");
        return std::nullopt;
    }
    if (object.previewImageData->size() > kMaxPreview) {
        PELTA_API_LOG("param error: preview image data is too big");
        return std::nullopt;
    }
    if (PeltaLength(object.title) > kMaxTitle || texts > 1 || pictures > 1) {
        return std::nullopt;
    }
    if (texts == 1 && PeltaApiCharacterCount((*object.textArray)[0]) > kMaxText) {
        return std::nullopt;
    }
    if (pictures == 1 && (*object.pictureDataArray)[0].size() > kMaxData) {
        return std::nullopt;
    }
    PeltaQueryItems items;
    PeltaAddCallbackItems(items, true, true);
    items["file_type"] = "common";
    items["objectlocation"] = "pasteboard";
    setTitle(object.title, object.description, PeltaApiDatastore::instance().appName, items);
    const auto archive = Platform::KeyedArchiver::ArchivedData(object.toDictionary());
    setPasteBoardPrevImageData(std::nullopt, std::string(archive.begin(), archive.end()));
    return urlWithQueryItem(std::move(items), type);
}

std::optional<std::string> PeltaApiMessageAndUrlConverter::urlWithPayObject(const PeltaApiPayObject& object,
                                                                            std::int32_t type) {
    if (PeltaEmpty(object.OrderNo)) {
        PELTA_API_LOG("param error: PayID is nil");
        return std::nullopt;
    }
    PeltaQueryItems items;
    PeltaAddCallbackItems(items, true, true);
    items["order_no"] = *object.OrderNo;
    setTitle(object.title, object.description, PeltaApiDatastore::instance().appName, items);
    return urlWithQueryItemForPay(std::move(items), type);
}

std::optional<std::string> PeltaApiMessageAndUrlConverter::urlWithKWAObject(const PeltaApiKWAObject& object,
                                                                            std::int32_t type) {
    if (PeltaEmpty(object.uin)) {
        PELTA_API_LOG("param error: uin is nil");
        return std::nullopt;
    }
    const bool hasScheme = PeltaApiDatastore::instance().scheme.has_value();
    PeltaQueryItems items;
    PeltaAddCallbackItems(items, true, hasScheme);
    items["chat_type"] = "kwa";
    items["uin"] = *object.uin;
    setTitle(object.title, object.description, items);
    const auto name = PeltaApiAppDisplayName();
    setString(name && !name->empty() ? *name : std::string("返回"), "thirdAppDisplayName", items);
    return urlWithQueryItemForKWA(items, type);
}

std::optional<std::string>
PeltaApiMessageAndUrlConverter::urlWithAddFriendObject(const PeltaApiAddFriendObject& object,
                                                       std::int32_t type) {
    if (PeltaEmpty(object.openID)) {
        PELTA_API_LOG("urlWithAddFriendObject param error: openID is nil");
        return std::nullopt;
    }
    const auto& store = PeltaApiDatastore::instance();
    const bool hasScheme = store.scheme.has_value();
    PeltaQueryItems items;
    PeltaAddCallbackItems(items, hasScheme, hasScheme);
    items["addfriend_to_openid"] = *object.openID;
    if (object.subID) {
        items["addfriend_sourceid"] = *object.subID;
    }
    if (!PeltaEmpty(object.remark)) {
        setString(object.remark, "addfriend_remark", items);
    }
    setString(PeltaApiAppDisplayName(), "addfriend_displayname", items);
    if (store.openId) {
        items["openId"] = *store.openId;
    }
    setTitle(object.title, object.description, items);
    return urlWithQueryItemForAddFriend(items, type);
}

std::optional<std::string> PeltaApiMessageAndUrlConverter::urlWithApiGameConsortiumBindingGroupObject(
    const PeltaApiGameBindingGroupObject& object, std::int32_t type) {
    const auto& store = PeltaApiDatastore::instance();
    const bool hasScheme = store.scheme.has_value();
    PeltaQueryItems items;
    PeltaAddCallbackItems(items, hasScheme, hasScheme);
    if (store.openId) {
        items["openId"] = *store.openId;
    }
    if (store.appId) {
        items["appid"] = *store.appId;
    }
    if (object.signature) {
        items["signature"] = *object.signature;
    }
    if (object.unionid) {
        items["unionid"] = *object.unionid;
    }
    if (object.zoneID) {
        items["zoneid"] = *object.zoneID;
    }
    setString(object.appDisplayName ? object.appDisplayName : PeltaApiAppDisplayName(), "displayName", items);
    setTitle(object.title, object.description, items);
    return urlWithQueryItemForGameBindingGroup(items, type);
}

std::optional<std::string> PeltaApiMessageAndUrlConverter::urlWithQueryItem(PeltaQueryItems items,
                                                                            std::int32_t type) {
    const auto& store = PeltaApiDatastore::instance();
    if (type == 4) {
        items["messagetype"] = "responsefromapp";
    }
    if (store.openId) {
        items["openId"] = *store.openId;
    }
    if (store.uin) {
        items["uin"] = *store.uin;
    }
    if (store.isPeltaSupportApiGeneralPastboard()) {
        items["generalpastboard"] = "1";
    }
    if (const auto object = PeltaApiThreadObject::Get()) {
        items["cflag"] = std::to_string(object->cflag);
    }
    return PeltaApiURLEncoder::urlWithScheme("mpeltaapi", "share", "/to_fri", items);
}

std::optional<std::string> PeltaApiMessageAndUrlConverter::urlWithQueryItemForPay(PeltaQueryItems items,
                                                                                  std::int32_t type) {
    if (type == 4) {
        items["messagetype"] = "responsefromapp";
    }
    return PeltaApiURLEncoder::urlWithScheme("mpeltaapiwallet", "wallet", "/pay", items);
}

std::optional<std::string>
PeltaApiMessageAndUrlConverter::urlWithQueryItemForKWA(const PeltaQueryItems& items, std::int32_t /*type*/) {
    return PeltaApiURLEncoder::urlWithScheme("mpeltakwa", "im", "/chat", items);
}

std::optional<std::string>
PeltaApiMessageAndUrlConverter::urlWithQueryItemForAddFriend(const PeltaQueryItems& items,
                                                             std::int32_t /*type*/) {
    return PeltaApiURLEncoder::urlWithScheme("mpeltaopensdkfriend", "friend", "/addfriend", items);
}

std::optional<std::string>
PeltaApiMessageAndUrlConverter::urlWithQueryItemForGameBindingGroup(const PeltaQueryItems& items,
                                                                    std::int32_t /*type*/) {
    return PeltaApiURLEncoder::urlWithScheme("mpeltagamebindinggroup", "game", "/bindinggroup", items);
}

std::shared_ptr<PeltaApiMessage> PeltaApiMessageAndUrlConverter::messageWithUrl(const std::string& url) {
    return messageWithUrlNoClipboard(url);
}

std::shared_ptr<PeltaApiMessage>
PeltaApiMessageAndUrlConverter::messageWithUrlNoClipboard(const std::string& url) {
    if (PeltaWebViewKit::canHanleOpenUrlFromSafari(url)) {
        return PeltaWebViewKit::messageWithSafariUrl(url);
    }
    const auto decoder = PeltaApiURLDecoder::decoderWithUrl(url);
    if (!decoder || decoder->host.empty() || decoder->queryItem.empty()) {
        return nullptr;
    }
    // Only the app's own scheme carries the messenger's requests and answers.
    const auto& scheme = PeltaApiDatastore::instance().scheme;
    if (!scheme || PeltaLower(*scheme) != decoder->scheme) {
        return nullptr;
    }
    if (decoder->host == "request_from_pelta") {
        return messageWithRequestFromPelta(*decoder);
    }
    if (decoder->host == "response_from_pelta") {
        return messageWithResponseFromPelta(*decoder);
    }
    return nullptr;
}

std::shared_ptr<PeltaApiMessage>
PeltaApiMessageAndUrlConverter::messageWithRequestFromPelta(const PeltaApiURLDecoder& decoder) {
    if (decoder.path == "/pick") {
        return PeltaApiMessage::messageWithObject(nullptr, 3);
    }
    if (decoder.path == "/view") {
        return PeltaApiMessage::messageWithObject(getObjectByUrl(decoder.queryItem), 1);
    }
    return nullptr;
}

std::shared_ptr<PeltaApiMessage>
PeltaApiMessageAndUrlConverter::messageWithResponseFromPelta(const PeltaApiURLDecoder& decoder) {
    auto result = std::make_shared<PeltaApiResultObject>();
    const auto& items = decoder.queryItem;
    if (const auto it = items.find("error"); it != items.end()) {
        result->error = it->second;
    }
    if (const auto it = items.find("error_description"); it != items.end()) {
        result->errorDescription = PeltaOpenApiUtility::UTF8StringWithBase64String(it->second);
    }
    if (const auto it = items.find("error_extend_info"); it != items.end()) {
        result->extendInfo = PeltaOpenApiUtility::UTF8StringWithBase64String(it->second);
    }
    return PeltaApiMessage::messageWithObject(result, 6);
}

std::shared_ptr<PeltaApiMessage>
PeltaApiMessageAndUrlConverter::messageWithUrlUsedClipboard(const std::string& url) {
    if (PeltaWebViewKit::canHanleOpenUrlFromSafari(url)) {
        return PeltaWebViewKit::messageWithSafariUrl(url);
    }
    const auto decoder = PeltaApiURLDecoder::decoderWithUrl(url);
    if (!decoder) {
        return nullptr;
    }
    const auto it = decoder->queryItem.find("NeedToGetData");
    if (it == decoder->queryItem.end() || it->second != "true") {
        return nullptr;
    }
    return PeltaApiDatastore::instance().getApiMessage();
}

namespace {

PeltaString PeltaDecodedItem(const std::map<std::string, std::string>& items, const char* name) {
    const auto it = items.find(name);
    if (it == items.end()) {
        return std::nullopt;
    }
    return PeltaOpenApiUtility::UTF8StringWithBase64String(it->second);
}

PeltaBytes PeltaLargeDataEntry(const std::optional<Platform::PlistValue>& largeData, const char* key) {
    if (!largeData || !largeData->IsDictionary()) {
        return std::nullopt;
    }
    const auto* value = largeData->Find(key);
    if (value == nullptr || !value->IsData()) {
        return std::nullopt;
    }
    return value->GetData();
}

} // namespace

std::shared_ptr<PeltaApiObject>
PeltaApiMessageAndUrlConverter::getObjectByUrl(const std::map<std::string, std::string>& items) {
    const auto fileTypeIt = items.find("file_type");
    const PeltaString title = PeltaDecodedItem(items, "title");
    const PeltaString description = PeltaDecodedItem(items, "description");
    const PeltaString link = PeltaDecodedItem(items, "url");
    if (fileTypeIt == items.end()) {
        return nullptr;
    }
    const std::string& fileType = fileTypeIt->second;
    if (fileType == "text") {
        auto object = PeltaApiTextObject::objectWithText(PeltaDecodedItem(items, "file_data"));
        object->title = title;
        object->description = description;
        return object;
    }
    const auto largeData = PeltaApiDatastore::instance().getApiLargeData();
    const PeltaBytes fileData = PeltaLargeDataEntry(largeData, "file_data");
    const PeltaBytes preview = PeltaLargeDataEntry(largeData, "previewimagedata");
    if (fileType == "img" || fileType == "image") {
        return PeltaApiImageObject::objectWithData(fileData, preview, title, description);
    }
    if (fileType == "file") {
        return PeltaApiExtendObject::objectWithData(fileData, preview, title, description);
    }
    if (fileType == "audio") {
        return PeltaApiAudioObject::objectWithURL(link, title, description, preview);
    }
    if (fileType == "video") {
        return PeltaApiVideoObject::objectWithURL(link, title, description, preview);
    }
    if (fileType == "news") {
        return PeltaApiNewsObject::objectWithURL(link, title, description, preview);
    }
    if (fileType == "url") {
        return PeltaApiURLObject::objectWithURL(link, title, description, preview, 0);
    }
    if (fileType == "common" && largeData) {
        return PeltaApiCommonContentObject::objectWithDictionary(*largeData);
    }
    return nullptr;
}
