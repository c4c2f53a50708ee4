#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class UIImage;
}

// The messenger-B SDK's value classes: requests and responses between the host and the messenger-B app, the
// message a share carries and the media objects inside it. Unset texts, bytes and objects are absent,
// numbers 0 and flags false.

using MWText = std::optional<std::string>;
using MWBytes = std::optional<std::vector<std::uint8_t>>;

// The root of every value class, so media objects and messages can be held by their base.
class MWObject {
public:
    virtual ~MWObject() = default;
};

class MWMediaMessage;

// ---- Requests

class BaseReq : public MWObject {
public:
    std::int32_t type() const { return m_type; }
    void setType(std::int32_t value) { m_type = value; }
    const MWText& openID() const { return m_openID; }
    void setOpenID(MWText value) { m_openID = std::move(value); }

private:
    std::int32_t m_type = 0;
    MWText m_openID;
};

class SendMessageToMWReq : public BaseReq {
public:
    bool bText() const { return m_bText; }
    void setBText(bool value) { m_bText = value; }
    std::int32_t scene() const { return m_scene; }
    void setScene(std::int32_t value) { m_scene = value; }
    const MWText& text() const { return m_text; }
    void setText(MWText value) { m_text = std::move(value); }
    const std::shared_ptr<MWMediaMessage>& message() const { return m_message; }
    void setMessage(std::shared_ptr<MWMediaMessage> value) { m_message = std::move(value); }

private:
    bool m_bText = false;
    std::int32_t m_scene = 0;
    MWText m_text;
    std::shared_ptr<MWMediaMessage> m_message;
};

class SendAuthReq : public BaseReq {
public:
    const MWText& scope() const { return m_scope; }
    void setScope(MWText value) { m_scope = std::move(value); }
    const MWText& state() const { return m_state; }
    void setState(MWText value) { m_state = std::move(value); }

private:
    MWText m_scope;
    MWText m_state;
};

class PayReq : public BaseReq {
public:
    std::uint32_t timeStamp() const { return m_timeStamp; }
    void setTimeStamp(std::uint32_t value) { m_timeStamp = value; }
    const MWText& nonceStr() const { return m_nonceStr; }
    void setNonceStr(MWText value) { m_nonceStr = std::move(value); }
    const MWText& package() const { return m_package; }
    void setPackage(MWText value) { m_package = std::move(value); }
    const MWText& partnerId() const { return m_partnerId; }
    void setPartnerId(MWText value) { m_partnerId = std::move(value); }
    const MWText& prepayId() const { return m_prepayId; }
    void setPrepayId(MWText value) { m_prepayId = std::move(value); }
    const MWText& sign() const { return m_sign; }
    void setSign(MWText value) { m_sign = std::move(value); }

private:
    std::uint32_t m_timeStamp = 0;
    MWText m_nonceStr;
    MWText m_package;
    MWText m_partnerId;
    MWText m_prepayId;
    MWText m_sign;
};

class GetMessageFromMWReq : public BaseReq {
public:
    const MWText& lang() const { return m_lang; }
    void setLang(MWText value) { m_lang = std::move(value); }
    const MWText& country() const { return m_country; }
    void setCountry(MWText value) { m_country = std::move(value); }

private:
    MWText m_lang;
    MWText m_country;
};

class ShowMessageFromMWReq : public BaseReq {
public:
    const std::shared_ptr<MWMediaMessage>& message() const { return m_message; }
    void setMessage(std::shared_ptr<MWMediaMessage> value) { m_message = std::move(value); }
    const MWText& country() const { return m_country; }
    void setCountry(MWText value) { m_country = std::move(value); }
    const MWText& lang() const { return m_lang; }
    void setLang(MWText value) { m_lang = std::move(value); }

private:
    std::shared_ptr<MWMediaMessage> m_message;
    MWText m_country;
    MWText m_lang;
};

class LaunchFromMWReq : public BaseReq {
public:
    const MWText& lang() const { return m_lang; }
    void setLang(MWText value) { m_lang = std::move(value); }
    const MWText& country() const { return m_country; }
    void setCountry(MWText value) { m_country = std::move(value); }
    const std::shared_ptr<MWMediaMessage>& message() const { return m_message; }
    void setMessage(std::shared_ptr<MWMediaMessage> value) { m_message = std::move(value); }

private:
    MWText m_lang;
    MWText m_country;
    std::shared_ptr<MWMediaMessage> m_message;
};

// ---- Responses

class BaseResp : public MWObject {
public:
    std::int32_t errCode() const { return m_errCode; }
    void setErrCode(std::int32_t value) { m_errCode = value; }
    std::int32_t type() const { return m_type; }
    void setType(std::int32_t value) { m_type = value; }
    const MWText& errStr() const { return m_errStr; }
    void setErrStr(MWText value) { m_errStr = std::move(value); }

private:
    std::int32_t m_errCode = 0;
    std::int32_t m_type = 0;
    MWText m_errStr;
};

class SendMessageToMWResp : public BaseResp {
public:
    const MWText& lang() const { return m_lang; }
    void setLang(MWText value) { m_lang = std::move(value); }
    const MWText& country() const { return m_country; }
    void setCountry(MWText value) { m_country = std::move(value); }

private:
    MWText m_lang;
    MWText m_country;
};

class SendAuthResp : public BaseResp {
public:
    const MWText& code() const { return m_code; }
    void setCode(MWText value) { m_code = std::move(value); }
    const MWText& state() const { return m_state; }
    void setState(MWText value) { m_state = std::move(value); }
    const MWText& lang() const { return m_lang; }
    void setLang(MWText value) { m_lang = std::move(value); }
    const MWText& country() const { return m_country; }
    void setCountry(MWText value) { m_country = std::move(value); }

private:
    MWText m_code;
    MWText m_state;
    MWText m_lang;
    MWText m_country;
};

class PayResp : public BaseResp {
public:
    const MWText& returnKey() const { return m_returnKey; }
    void setReturnKey(MWText value) { m_returnKey = std::move(value); }

private:
    MWText m_returnKey;
};

class GetMessageFromMWResp : public BaseResp {
public:
    bool bText() const { return m_bText; }
    void setBText(bool value) { m_bText = value; }
    const MWText& text() const { return m_text; }
    void setText(MWText value) { m_text = std::move(value); }
    const std::shared_ptr<MWMediaMessage>& message() const { return m_message; }
    void setMessage(std::shared_ptr<MWMediaMessage> value) { m_message = std::move(value); }

private:
    bool m_bText = false;
    MWText m_text;
    std::shared_ptr<MWMediaMessage> m_message;
};

class ShowMessageFromMWResp : public BaseResp {};

// ---- Media message and objects

class MWMediaMessage : public MWObject {
public:
    static std::shared_ptr<MWMediaMessage> message() { return std::make_shared<MWMediaMessage>(); }

    const MWText& title() const { return m_title; }
    void setTitle(MWText value) { m_title = std::move(value); }
    const MWText& description() const { return m_description; }
    void setDescription(MWText value) { m_description = std::move(value); }
    const MWBytes& thumbData() const { return m_thumbData; }
    void setThumbData(MWBytes value) { m_thumbData = std::move(value); }
    const MWText& mediaTagName() const { return m_mediaTagName; }
    void setMediaTagName(MWText value) { m_mediaTagName = std::move(value); }
    const std::shared_ptr<MWObject>& mediaObject() const { return m_mediaObject; }
    void setMediaObject(std::shared_ptr<MWObject> value) { m_mediaObject = std::move(value); }
    const MWText& messageExt() const { return m_messageExt; }
    void setMessageExt(MWText value) { m_messageExt = std::move(value); }
    const MWText& messageAction() const { return m_messageAction; }
    void setMessageAction(MWText value) { m_messageAction = std::move(value); }

    // No image keeps thumbData; otherwise thumbData becomes the image as JPEG at quality 0.6.
    void setThumbImage(const Platform::UIImage* image);

private:
    MWText m_title;
    MWText m_description;
    MWBytes m_thumbData;
    MWText m_mediaTagName;
    std::shared_ptr<MWObject> m_mediaObject;
    MWText m_messageExt;
    MWText m_messageAction;
};

class MWImageObject : public MWObject {
public:
    static std::shared_ptr<MWImageObject> object() { return std::make_shared<MWImageObject>(); }
    const MWBytes& imageData() const { return m_imageData; }
    void setImageData(MWBytes value) { m_imageData = std::move(value); }
    const MWText& imageUrl() const { return m_imageUrl; }
    void setImageUrl(MWText value) { m_imageUrl = std::move(value); }

private:
    MWBytes m_imageData;
    MWText m_imageUrl;
};

class MWMusicObject : public MWObject {
public:
    static std::shared_ptr<MWMusicObject> object() { return std::make_shared<MWMusicObject>(); }
    const MWText& musicUrl() const { return m_musicUrl; }
    void setMusicUrl(MWText value) { m_musicUrl = std::move(value); }
    const MWText& musicLowBandUrl() const { return m_musicLowBandUrl; }
    void setMusicLowBandUrl(MWText value) { m_musicLowBandUrl = std::move(value); }
    const MWText& musicDataUrl() const { return m_musicDataUrl; }
    void setMusicDataUrl(MWText value) { m_musicDataUrl = std::move(value); }
    const MWText& musicLowBandDataUrl() const { return m_musicLowBandDataUrl; }
    void setMusicLowBandDataUrl(MWText value) { m_musicLowBandDataUrl = std::move(value); }

private:
    MWText m_musicUrl;
    MWText m_musicLowBandUrl;
    MWText m_musicDataUrl;
    MWText m_musicLowBandDataUrl;
};

class MWVideoObject : public MWObject {
public:
    static std::shared_ptr<MWVideoObject> object() { return std::make_shared<MWVideoObject>(); }
    const MWText& videoUrl() const { return m_videoUrl; }
    void setVideoUrl(MWText value) { m_videoUrl = std::move(value); }
    const MWText& videoLowBandUrl() const { return m_videoLowBandUrl; }
    void setVideoLowBandUrl(MWText value) { m_videoLowBandUrl = std::move(value); }

private:
    MWText m_videoUrl;
    MWText m_videoLowBandUrl;
};

class MWWebpageObject : public MWObject {
public:
    static std::shared_ptr<MWWebpageObject> object() { return std::make_shared<MWWebpageObject>(); }
    const MWText& webpageUrl() const { return m_webpageUrl; }
    void setWebpageUrl(MWText value) { m_webpageUrl = std::move(value); }

private:
    MWText m_webpageUrl;
};

class MWFileObject : public MWObject {
public:
    static std::shared_ptr<MWFileObject> object() { return std::make_shared<MWFileObject>(); }
    const MWText& fileExtension() const { return m_fileExtension; }
    void setFileExtension(MWText value) { m_fileExtension = std::move(value); }
    const MWBytes& fileData() const { return m_fileData; }
    void setFileData(MWBytes value) { m_fileData = std::move(value); }

private:
    MWText m_fileExtension;
    MWBytes m_fileData;
};

class MWAppExtendObject : public MWObject {
public:
    static std::shared_ptr<MWAppExtendObject> object() { return std::make_shared<MWAppExtendObject>(); }
    const MWText& extInfo() const { return m_extInfo; }
    void setExtInfo(MWText value) { m_extInfo = std::move(value); }
    const MWBytes& fileData() const { return m_fileData; }
    void setFileData(MWBytes value) { m_fileData = std::move(value); }
    const MWText& url() const { return m_url; }
    void setUrl(MWText value) { m_url = std::move(value); }

private:
    MWText m_extInfo;
    MWBytes m_fileData;
    MWText m_url;
};

class MWEmoticonObject : public MWObject {
public:
    static std::shared_ptr<MWEmoticonObject> object() { return std::make_shared<MWEmoticonObject>(); }
    const MWBytes& emoticonData() const { return m_emoticonData; }
    void setEmoticonData(MWBytes value) { m_emoticonData = std::move(value); }

private:
    MWBytes m_emoticonData;
};

// ---- Records of the exchange itself

class MWMediaInternalMessage : public MWObject {
public:
    static std::shared_ptr<MWMediaInternalMessage> message() {
        return std::make_shared<MWMediaInternalMessage>();
    }

    const MWText& title() const { return m_title; }
    void setTitle(MWText value) { m_title = std::move(value); }
    const MWText& description() const { return m_description; }
    void setDescription(MWText value) { m_description = std::move(value); }
    const MWBytes& thumbData() const { return m_thumbData; }
    void setThumbData(MWBytes value) { m_thumbData = std::move(value); }
    const MWText& mediaTagName() const { return m_mediaTagName; }
    void setMediaTagName(MWText value) { m_mediaTagName = std::move(value); }
    std::uint64_t objectType() const { return m_objectType; }
    void setObjectType(std::uint64_t value) { m_objectType = value; }
    const MWText& extInfo() const { return m_extInfo; }
    void setExtInfo(MWText value) { m_extInfo = std::move(value); }
    const MWText& fileExt() const { return m_fileExt; }
    void setFileExt(MWText value) { m_fileExt = std::move(value); }
    const MWBytes& fileData() const { return m_fileData; }
    void setFileData(MWBytes value) { m_fileData = std::move(value); }
    const MWText& mediaUrl() const { return m_mediaUrl; }
    void setMediaUrl(MWText value) { m_mediaUrl = std::move(value); }
    const MWText& mediaLowBandUrl() const { return m_mediaLowBandUrl; }
    void setMediaLowBandUrl(MWText value) { m_mediaLowBandUrl = std::move(value); }
    const MWText& mediaDataUrl() const { return m_mediaDataUrl; }
    void setMediaDataUrl(MWText value) { m_mediaDataUrl = std::move(value); }
    const MWText& mediaLowBandDataUrl() const { return m_mediaLowBandDataUrl; }
    void setMediaLowBandDataUrl(MWText value) { m_mediaLowBandDataUrl = std::move(value); }
    const MWText& messageExt() const { return m_messageExt; }
    void setMessageExt(MWText value) { m_messageExt = std::move(value); }
    const MWText& messageAction() const { return m_messageAction; }
    void setMessageAction(MWText value) { m_messageAction = std::move(value); }

private:
    MWText m_title;
    MWText m_description;
    MWBytes m_thumbData;
    MWText m_mediaTagName;
    std::uint64_t m_objectType = 0;
    MWText m_extInfo;
    MWText m_fileExt;
    MWBytes m_fileData;
    MWText m_mediaUrl;
    MWText m_mediaLowBandUrl;
    MWText m_mediaDataUrl;
    MWText m_mediaLowBandDataUrl;
    MWText m_messageExt;
    MWText m_messageAction;
};

class MWAuthInternal : public MWObject {
public:
    const MWText& scope() const { return m_scope; }
    void setScope(MWText value) { m_scope = std::move(value); }
    const MWText& state() const { return m_state; }
    void setState(MWText value) { m_state = std::move(value); }

private:
    MWText m_scope;
    MWText m_state;
};
