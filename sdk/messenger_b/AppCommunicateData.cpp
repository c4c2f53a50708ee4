#include "sdk/messenger_b/AppCommunicateData.h"

#include "platform/foundation/ClampedInteger.h"
#include "sdk/messenger_b/MWApi.h"
#include "sdk/messenger_b/MoorloApiUtil.h"

#include "platform/ui/UIImage.h"

namespace {

using Platform::PlistValue;

// One media object as the message carries it.
struct MoorloLinkFields {
    std::uint64_t objectType = 0;
    MWText mainUrl;
    MWText lowBandUrl;
    MWText dataUrl;
    MWText lowBandDataUrl;
    MWText extInfo;
    MWText fileExt;
    // A view of the object's bytes, so a large object is not copied to be checked.
    const MWBytes* data = nullptr;
};

const MWBytes& MoorloLinkData(const MoorloLinkFields& link) {
    static const MWBytes none;
    return link.data != nullptr ? *link.data : none;
}

bool MoorloGatherLink(const MWObject* object, MoorloLinkFields& out) {
    if (const auto* image = dynamic_cast<const MWImageObject*>(object)) {
        out.objectType = 2;
        out.mainUrl = image->imageUrl();
        out.data = &image->imageData();
    } else if (const auto* music = dynamic_cast<const MWMusicObject*>(object)) {
        out.objectType = 3;
        out.mainUrl = music->musicUrl();
        out.lowBandUrl = music->musicLowBandUrl();
        out.dataUrl = music->musicDataUrl();
        out.lowBandDataUrl = music->musicLowBandDataUrl();
    } else if (const auto* video = dynamic_cast<const MWVideoObject*>(object)) {
        out.objectType = 4;
        out.mainUrl = video->videoUrl();
        out.lowBandUrl = video->videoLowBandUrl();
    } else if (const auto* page = dynamic_cast<const MWWebpageObject*>(object)) {
        out.objectType = 5;
        out.mainUrl = page->webpageUrl();
    } else if (const auto* file = dynamic_cast<const MWFileObject*>(object)) {
        out.objectType = 6;
        out.fileExt = file->fileExtension();
        out.data = &file->fileData();
    } else if (const auto* extend = dynamic_cast<const MWAppExtendObject*>(object)) {
        out.objectType = 7;
        out.mainUrl = extend->url();
        out.extInfo = extend->extInfo();
        out.data = &extend->fileData();
    } else if (const auto* emoticon = dynamic_cast<const MWEmoticonObject*>(object)) {
        out.objectType = 8;
        out.data = &emoticon->emoticonData();
    } else {
        return false;
    }
    return true;
}

// A new media object of the kind, filled from the fields; null for a kind outside 2..8.
std::shared_ptr<MWObject> MoorloMakeLinkObject(const MoorloLinkFields& in) {
    switch (in.objectType) {
    case 2: {
        auto object = MWImageObject::object();
        object->setImageUrl(in.mainUrl);
        object->setImageData(MoorloLinkData(in));
        return object;
    }
    case 3: {
        auto object = MWMusicObject::object();
        object->setMusicUrl(in.mainUrl);
        object->setMusicLowBandUrl(in.lowBandUrl);
        object->setMusicDataUrl(in.dataUrl);
        object->setMusicLowBandDataUrl(in.lowBandDataUrl);
        return object;
    }
    case 4: {
        auto object = MWVideoObject::object();
        object->setVideoUrl(in.mainUrl);
        object->setVideoLowBandUrl(in.lowBandUrl);
        return object;
    }
    case 5: {
        auto object = MWWebpageObject::object();
        object->setWebpageUrl(in.mainUrl);
        return object;
    }
    case 6: {
        auto object = MWFileObject::object();
        object->setFileExtension(in.fileExt);
        object->setFileData(MoorloLinkData(in));
        return object;
    }
    case 7: {
        auto object = MWAppExtendObject::object();
        object->setUrl(in.mainUrl);
        object->setExtInfo(in.extInfo);
        object->setFileData(MoorloLinkData(in));
        return object;
    }
    case 8: {
        auto object = MWEmoticonObject::object();
        object->setEmoticonData(MoorloLinkData(in));
        return object;
    }
    default:
        return nullptr;
    }
}

bool MoorloTextFits(const MWText& text, std::size_t limit) {
    return !text || MoorloApiUtil::utf16Length(*text) <= limit;
}

bool MoorloBytesFit(const MWBytes& bytes, std::size_t limit) {
    return !bytes || bytes->size() <= limit;
}

// The object limits, in the order main URL, low-band URL, data URL, low-band data URL, extInfo, file
// extension, data; an object needs a main URL, data or extInfo.
bool MoorloLinkFits(const MoorloLinkFields& link) {
    if (!link.mainUrl && !MoorloLinkData(link) && !link.extInfo) {
        return false;
    }
    using Data = AppCommunicateData;
    return MoorloTextFits(link.mainUrl, Data::kMaxUrl) && MoorloTextFits(link.lowBandUrl, Data::kMaxUrl) &&
           MoorloTextFits(link.dataUrl, Data::kMaxUrl) &&
           MoorloTextFits(link.lowBandDataUrl, Data::kMaxUrl) &&
           MoorloTextFits(link.extInfo, Data::kMaxExtInfo) &&
           MoorloTextFits(link.fileExt, Data::kMaxFileExt) &&
           MoorloBytesFit(MoorloLinkData(link), Data::kMaxObjectData);
}

// The message limits, in the order title, description, thumbData, mediaTagName, messageExt, messageAction.
bool MoorloMessageFits(const MWText& title, const MWText& description, const MWBytes& thumbData,
                       const MWText& mediaTagName, const MWText& messageExt, const MWText& messageAction,
                       bool thumbMustDecode) {
    using Data = AppCommunicateData;
    if (!MoorloTextFits(title, Data::kMaxTitle) || !MoorloTextFits(description, Data::kMaxDescription) ||
        !MoorloBytesFit(thumbData, Data::kMaxThumbBytes)) {
        return false;
    }
    if (thumbMustDecode && thumbData && !Platform::UIImage::FromData(*thumbData)) {
        return false;
    }
    return MoorloTextFits(mediaTagName, Data::kMaxMediaTagName) &&
           MoorloTextFits(messageExt, Data::kMaxMessageExt) &&
           MoorloTextFits(messageAction, Data::kMaxMessageAction);
}

std::string MoorloDecimal(std::int64_t value) {
    return std::to_string(value);
}

} // namespace

std::shared_ptr<AppCommunicateData> AppCommunicateData::initWithPropertList(const PlistValue* dictionary) {
    if (dictionary == nullptr) {
        return initWithPropertList(PlistValue(std::int64_t{0}));
    }
    return initWithPropertList(PlistValue(*dictionary));
}

std::shared_ptr<AppCommunicateData> AppCommunicateData::initWithPropertList(PlistValue&& incoming) {
    auto data = std::make_shared<AppCommunicateData>();
    data->m_result = 0;
    if (!incoming.IsDictionary() || incoming.Find("command") == nullptr) {
        return data;
    }
    data->m_dictionary = std::move(incoming);
    const PlistValue* dictionary = &*data->m_dictionary;
    const PlistValue* command = dictionary->Find("command");
    // Numbers are read from decimal text; a number value reads as itself.
    const auto numberOf = [](const PlistValue& value) -> std::int32_t {
        if (value.IsString()) {
            return MoorloApiUtil::intValue(value.GetString());
        }
        return value.IsInteger() ? Platform::ClampedInteger<std::int32_t>(value.GetInteger()) : 0;
    };
    data->m_command = static_cast<std::uint64_t>(static_cast<std::int64_t>(numberOf(*command)));
    data->m_conversationAccount = data->TextOf("account");
    const MWText returnFromApp = data->TextOf("returnFromApp");
    data->m_returnFromApp = returnFromApp && *returnFromApp == "1";
    data->m_openID = data->TextOf("openID");
    data->m_sdkVer = data->TextOf("sdkver");
    data->m_lang = data->TextOf("language");
    data->m_country = data->TextOf("country");
    if (const PlistValue* result = dictionary->Find("result")) {
        data->m_result = numberOf(*result);
    }
    if (const PlistValue* scene = dictionary->Find("scene")) {
        data->m_scene = numberOf(*scene);
    }
    return data;
}

void AppCommunicateData::SetText(const char* key, const MWText& value) {
    if (value && m_dictionary) {
        m_dictionary->Set(key, PlistValue(*value));
    }
}

void AppCommunicateData::SetBytes(const char* key, const MWBytes& value) {
    if (value && m_dictionary) {
        m_dictionary->Set(key, PlistValue::MakeData(std::string(value->begin(), value->end())));
    }
}

MWText AppCommunicateData::TextOf(const char* key) const {
    const PlistValue* value = m_dictionary ? m_dictionary->Find(key) : nullptr;
    if (value == nullptr || !value->IsString()) {
        return std::nullopt;
    }
    return value->GetString();
}

MWBytes AppCommunicateData::BytesOf(const char* key) const {
    const PlistValue* value = m_dictionary ? m_dictionary->Find(key) : nullptr;
    if (value == nullptr || !value->IsData()) {
        return std::nullopt;
    }
    const std::string& bytes = value->GetData();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void AppCommunicateData::initCommonField(std::uint64_t command) {
    m_command = command;
    m_dictionary = PlistValue::MakeDictionary();
    m_dictionary->Set("command", PlistValue(MoorloDecimal(static_cast<std::int64_t>(command))));
    m_dictionary->Set("returnFromApp", PlistValue(m_returnFromApp ? "1" : "0"));
    m_dictionary->Set("result", PlistValue(MoorloDecimal(m_result)));
    SetText("account", m_conversationAccount);
    m_dictionary->Set("sdkver", PlistValue(MWApi::kApiVersion));
}

bool AppCommunicateData::MakeCommand(std::uint64_t command) {
    initCommonField(command);
    return true;
}

bool AppCommunicateData::ReqToData(const BaseReq* req) {
    return ReqToData(req, nullptr);
}

bool AppCommunicateData::ReqToData(const BaseReq* req, const MWMediaInternalMessage* internalMessage) {
    if (const auto* auth = dynamic_cast<const SendAuthReq*>(req)) {
        initCommonField(kCommandAuthRequest);
        return MakeAuthRequest(auth);
    }
    if (const auto* send = dynamic_cast<const SendMessageToMWReq*>(req)) {
        bool made = false;
        if (send->bText()) {
            initCommonField(kCommandTextMessage);
            made = MakeTextMessage(send->text());
        } else {
            initCommonField(kCommandMediaMessage);
            made = MakeMediaMessage(send->message().get());
        }
        m_dictionary->Set("scene", PlistValue(MoorloDecimal(send->scene())));
        SetText("openID", send->openID());
        return made;
    }
    if (const auto* get = dynamic_cast<const GetMessageFromMWReq*>(req)) {
        initCommonField(kCommandGetMessageReq);
        SetText("openID", get->openID());
        SetText("language", get->lang());
        SetText("country", get->country());
        return true;
    }
    const auto writeShowOrLaunch = [&](std::uint64_t command, const BaseReq& base, const MWText& lang,
                                       const MWText& country) {
        initCommonField(command);
        if (internalMessage != nullptr) {
            MakeMediaInternalMessage(internalMessage);
        }
        SetText("openID", base.openID());
        SetText("language", lang);
        SetText("country", country);
        return true;
    };
    if (const auto* show = dynamic_cast<const ShowMessageFromMWReq*>(req)) {
        return writeShowOrLaunch(kCommandMediaMessage, *show, show->lang(), show->country());
    }
    if (const auto* launch = dynamic_cast<const LaunchFromMWReq*>(req)) {
        return writeShowOrLaunch(kCommandLaunchReq, *launch, launch->lang(), launch->country());
    }
    return false;
}

bool AppCommunicateData::RespToData(const BaseResp* resp) {
    if (const auto* auth = dynamic_cast<const SendAuthResp*>(resp)) {
        initCommonField(kCommandAuthResp);
        return MakeAuthResp(auth);
    }
    if (const auto* get = dynamic_cast<const GetMessageFromMWResp*>(resp)) {
        if (get->bText()) {
            initCommonField(kCommandTextMessage);
            return MakeTextMessage(get->text());
        }
        initCommonField(kCommandMediaMessage);
        return MakeMediaMessage(get->message().get());
    }
    if (dynamic_cast<const ShowMessageFromMWResp*>(resp) != nullptr) {
        initCommonField(kCommandShowMessageResp);
        return true;
    }
    if (const auto* send = dynamic_cast<const SendMessageToMWResp*>(resp)) {
        initCommonField(kCommandSendMessageResp);
        SetText("language", send->lang());
        SetText("country", send->country());
        return true;
    }
    return false;
}

bool AppCommunicateData::MakeAuthRequest(const SendAuthReq* req) {
    if (req == nullptr || !req->scope() || !MoorloTextFits(req->scope(), kMaxScope) ||
        !MoorloTextFits(req->state(), kMaxState) || !m_dictionary) {
        return false;
    }
    SetText("scope", req->scope());
    SetText("state", req->state());
    return true;
}

bool AppCommunicateData::MakeAuthResp(const SendAuthResp* resp) {
    if (resp == nullptr || !MoorloTextFits(resp->state(), kMaxState) || !m_dictionary) {
        return false;
    }
    SetText("state", resp->state());
    return true;
}

bool AppCommunicateData::MakeTextMessage(const MWText& text) {
    if (!text || text->empty() || !MoorloTextFits(text, kMaxText) || !m_dictionary) {
        return false;
    }
    SetText("title", text);
    return true;
}

bool AppCommunicateData::MakeMediaMessage(const MWMediaMessage* message) {
    if (message == nullptr || !m_dictionary ||
        !MoorloMessageFits(message->title(), message->description(), message->thumbData(),
                           message->mediaTagName(), message->messageExt(), message->messageAction(), true)) {
        return false;
    }
    // The object is checked before any key is written, so a refused message leaves the dictionary as it was.
    MoorloLinkFields link;
    if (!MoorloGatherLink(message->mediaObject().get(), link) || !MoorloLinkFits(link)) {
        return false;
    }
    SetText("title", message->title());
    SetText("description", message->description());
    SetBytes("thumbData", message->thumbData());
    SetText("mediaTagName", message->mediaTagName());
    SetText("messageExt", message->messageExt());
    SetText("messageAction", message->messageAction());
    return MakeLinkObject(message->mediaObject().get());
}

void AppCommunicateData::PlaceObjectData(const MWBytes& data) {
    if (MoorloApiUtil::isiOS7plus()) {
        SetBytes("fileData", data);
    } else {
        m_fileData = data;
    }
}

bool AppCommunicateData::MakeLinkObject(const MWObject* object) {
    MoorloLinkFields link;
    if (!m_dictionary || !MoorloGatherLink(object, link) || !MoorloLinkFits(link)) {
        return false;
    }
    m_dictionary->Set("objectType", PlistValue(MoorloDecimal(static_cast<std::int64_t>(link.objectType))));
    SetText("mediaUrl", link.mainUrl);
    SetText("mediaLowBandUrl", link.lowBandUrl);
    SetText("mediaDataUrl", link.dataUrl);
    SetText("mediaLowBandDataUrl", link.lowBandDataUrl);
    SetText("extInfo", link.extInfo);
    SetText("fileExt", link.fileExt);
    PlaceObjectData(MoorloLinkData(link));
    return true;
}

bool AppCommunicateData::MakeMediaInternalMessage(const MWMediaInternalMessage* message) {
    if (message == nullptr) {
        return false;
    }
    if (!m_dictionary) {
        initCommonField(kCommandMediaMessage);
    }
    SetText("title", message->title());
    SetText("description", message->description());
    SetBytes("thumbData", message->thumbData());
    m_dictionary->Set("objectType",
                      PlistValue(MoorloDecimal(static_cast<std::int64_t>(message->objectType()))));
    SetText("mediaTagName", message->mediaTagName());
    SetText("messageExt", message->messageExt());
    SetText("messageAction", message->messageAction());
    SetText("mediaUrl", message->mediaUrl());
    SetText("mediaLowBandUrl", message->mediaLowBandUrl());
    SetText("mediaDataUrl", message->mediaDataUrl());
    SetText("mediaLowBandDataUrl", message->mediaLowBandDataUrl());
    SetText("extInfo", message->extInfo());
    SetText("fileExt", message->fileExt());
    PlaceObjectData(message->fileData());
    return true;
}

std::shared_ptr<BaseReq> AppCommunicateData::DataToReq() const {
    switch (m_command) {
    case kCommandLaunchReq: {
        // A launch message that breaks the message limits decodes to nothing.
        auto message = mediaMessage();
        if (!message) {
            return nullptr;
        }
        auto req = std::make_shared<LaunchFromMWReq>();
        req->setOpenID(m_openID);
        req->setLang(m_lang);
        req->setCountry(m_country);
        req->setMessage(std::move(message));
        return req;
    }
    case kCommandGetMessageReq: {
        auto req = std::make_shared<GetMessageFromMWReq>();
        req->setOpenID(m_openID);
        req->setLang(m_lang);
        req->setCountry(m_country);
        return req;
    }
    case kCommandMediaMessage: {
        auto message = mediaMessage();
        if (!message || !std::dynamic_pointer_cast<MWAppExtendObject>(message->mediaObject())) {
            return nullptr;
        }
        auto req = std::make_shared<ShowMessageFromMWReq>();
        req->setOpenID(m_openID);
        req->setMessage(std::move(message));
        req->setLang(m_lang);
        req->setCountry(m_country);
        return req;
    }
    default:
        return nullptr;
    }
}

std::shared_ptr<BaseResp> AppCommunicateData::DataToResp() const {
    switch (m_command) {
    case kCommandAuthResp: {
        auto resp = std::make_shared<SendAuthResp>();
        resp->setErrCode(m_result);
        return resp;
    }
    case kCommandSendMessageResp: {
        auto resp = std::make_shared<SendMessageToMWResp>();
        resp->setErrCode(m_result);
        return resp;
    }
    case kCommandSendMessageResp2010: {
        auto resp = std::make_shared<SendMessageToMWResp>();
        resp->setErrCode(m_result);
        resp->setLang(m_lang);
        resp->setCountry(m_country);
        return resp;
    }
    default:
        return nullptr;
    }
}

std::shared_ptr<MWMediaMessage> AppCommunicateData::mediaMessage() const {
    if (!m_dictionary) {
        return nullptr;
    }
    if (m_command == kCommandLaunchReq) {
        // Another program wrote it: the message limits hold on the way in too.
        const MWText ext = TextOf("messageExt");
        const MWText action = TextOf("messageAction");
        if (!MoorloTextFits(ext, kMaxMessageExt) || !MoorloTextFits(action, kMaxMessageAction)) {
            return nullptr;
        }
        auto message = MWMediaMessage::message();
        message->setMessageExt(ext);
        message->setMessageAction(action);
        return message;
    }
    if (m_command != kCommandMediaMessage) {
        return nullptr;
    }
    const PlistValue* type = m_dictionary->Find("objectType");
    if (type == nullptr || !type->IsString()) {
        return nullptr;
    }
    MoorloLinkFields link;
    link.objectType =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(MoorloApiUtil::intValue(type->GetString())));
    link.mainUrl = TextOf("mediaUrl");
    link.lowBandUrl = TextOf("mediaLowBandUrl");
    link.dataUrl = TextOf("mediaDataUrl");
    link.lowBandDataUrl = TextOf("mediaLowBandDataUrl");
    link.extInfo = TextOf("extInfo");
    link.fileExt = TextOf("fileExt");
    link.data = &m_fileData;
    auto object = MoorloMakeLinkObject(link);
    if (!object) {
        return nullptr;
    }
    // Only the fields the kind carries count against the object limits.
    MoorloLinkFields carried;
    MoorloGatherLink(object.get(), carried);
    auto message = MWMediaMessage::message();
    message->setTitle(TextOf("title"));
    message->setDescription(TextOf("description"));
    message->setThumbData(BytesOf("thumbData"));
    message->setMediaTagName(TextOf("mediaTagName"));
    message->setMessageExt(TextOf("messageExt"));
    message->setMessageAction(TextOf("messageAction"));
    if (!MoorloMessageFits(message->title(), message->description(), message->thumbData(),
                           message->mediaTagName(), message->messageExt(), message->messageAction(), false) ||
        !MoorloLinkFits(carried)) {
        return nullptr;
    }
    message->setMediaObject(std::move(object));
    return message;
}

std::shared_ptr<MWAuthInternal> AppCommunicateData::authRequest() const {
    if (!m_dictionary || m_command != kCommandAuthRequest) {
        return nullptr;
    }
    const MWText scope = TextOf("scope");
    const MWText state = TextOf("state");
    if (!scope || !MoorloTextFits(scope, kMaxScope) || !MoorloTextFits(state, kMaxState)) {
        return nullptr;
    }
    auto auth = std::make_shared<MWAuthInternal>();
    auth->setScope(scope);
    auth->setState(state);
    return auth;
}

std::shared_ptr<SendAuthResp> AppCommunicateData::authResp() const {
    if (!m_dictionary || m_command != kCommandAuthResp) {
        return nullptr;
    }
    const MWText state = TextOf("state");
    if (!MoorloTextFits(state, kMaxState)) {
        return nullptr;
    }
    auto resp = std::make_shared<SendAuthResp>();
    resp->setState(state);
    return resp;
}

MWText AppCommunicateData::textMessage() const {
    if (!m_dictionary || m_command != kCommandTextMessage) {
        return std::nullopt;
    }
    MWText text = TextOf("title");
    if (!MoorloTextFits(text, kMaxText)) {
        return std::nullopt;
    }
    return text;
}

std::shared_ptr<MWMediaInternalMessage> AppCommunicateData::mediaInternalMessage() const {
    if (!m_dictionary || m_command != kCommandMediaMessage) {
        return nullptr;
    }
    const PlistValue* type = m_dictionary->Find("objectType");
    if (type == nullptr || !type->IsString()) {
        return nullptr;
    }
    auto message = MWMediaInternalMessage::message();
    message->setTitle(TextOf("title"));
    message->setDescription(TextOf("description"));
    message->setThumbData(BytesOf("thumbData"));
    message->setObjectType(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(MoorloApiUtil::intValue(type->GetString()))));
    message->setMediaTagName(TextOf("mediaTagName"));
    message->setMessageExt(TextOf("messageExt"));
    message->setMessageAction(TextOf("messageAction"));
    message->setMediaUrl(TextOf("mediaUrl"));
    message->setMediaLowBandUrl(TextOf("mediaLowBandUrl"));
    message->setMediaDataUrl(TextOf("mediaDataUrl"));
    message->setMediaLowBandDataUrl(TextOf("mediaLowBandDataUrl"));
    message->setExtInfo(TextOf("extInfo"));
    message->setFileExt(TextOf("fileExt"));
    message->setFileData(m_fileData);
    MoorloLinkFields link;
    link.mainUrl = message->mediaUrl();
    link.lowBandUrl = message->mediaLowBandUrl();
    link.dataUrl = message->mediaDataUrl();
    link.lowBandDataUrl = message->mediaLowBandDataUrl();
    link.extInfo = message->extInfo();
    link.fileExt = message->fileExt();
    link.data = &message->fileData();
    if (!MoorloMessageFits(message->title(), message->description(), message->thumbData(),
                           message->mediaTagName(), message->messageExt(), message->messageAction(), false) ||
        !MoorloLinkFits(link)) {
        return nullptr;
    }
    return message;
}
