#pragma once

#include "sdk/messenger_b/MWApiObject.h"

#include "platform/foundation/PlistValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One message between the host and the messenger-B app: the requests and responses as a property-list
// dictionary under the command codes, and back. Numbers travel as decimal text, thumbnails and data as bytes.
class AppCommunicateData : public MWObject {
public:
    static constexpr std::uint64_t kCommandMediaMessage = 1010;
    static constexpr std::uint64_t kCommandTextMessage = 1020;
    static constexpr std::uint64_t kCommandAuthRequest = 1030;
    static constexpr std::uint64_t kCommandShowMessageResp = 1070;
    static constexpr std::uint64_t kCommandGetMessageReq = 2000;
    static constexpr std::uint64_t kCommandSendMessageResp2010 = 2010;
    static constexpr std::uint64_t kCommandSendMessageResp = 2020;
    static constexpr std::uint64_t kCommandAuthResp = 2030;
    static constexpr std::uint64_t kCommandLaunchReq = 2040;

    // Limits, in UTF-16 units for texts and bytes for data.
    static constexpr std::size_t kMaxText = 10240;
    static constexpr std::size_t kMaxTitle = 512;
    static constexpr std::size_t kMaxDescription = 1024;
    static constexpr std::size_t kMaxThumbBytes = 32768;
    static constexpr std::size_t kMaxMediaTagName = 64;
    static constexpr std::size_t kMaxMessageExt = 2048;
    static constexpr std::size_t kMaxMessageAction = 2048;
    static constexpr std::size_t kMaxUrl = 10240;
    static constexpr std::size_t kMaxExtInfo = 2048;
    static constexpr std::size_t kMaxFileExt = 64;
    static constexpr std::size_t kMaxObjectData = 10485760;
    static constexpr std::size_t kMaxScope = 1024;
    static constexpr std::size_t kMaxState = 1024;

    // Command 0, no dictionary, result 1, not an answer.
    AppCommunicateData() = default;
    // Decoding an incoming message: everything zero (result too) unless the dictionary says otherwise.
    static std::shared_ptr<AppCommunicateData> initWithPropertList(const Platform::PlistValue* dictionary);
    // The same, keeping the given dictionary itself.
    static std::shared_ptr<AppCommunicateData> initWithPropertList(Platform::PlistValue&& dictionary);

    void initCommonField(std::uint64_t command);
    bool MakeCommand(std::uint64_t command);
    bool ReqToData(const BaseReq* req);
    bool ReqToData(const BaseReq* req, const MWMediaInternalMessage* internalMessage);
    bool RespToData(const BaseResp* resp);
    bool MakeAuthRequest(const SendAuthReq* req);
    bool MakeAuthResp(const SendAuthResp* resp);
    bool MakeTextMessage(const MWText& text);
    bool MakeMediaMessage(const MWMediaMessage* message);
    bool MakeLinkObject(const MWObject* object);
    bool MakeMediaInternalMessage(const MWMediaInternalMessage* message);

    std::shared_ptr<BaseReq> DataToReq() const;
    std::shared_ptr<BaseResp> DataToResp() const;
    std::shared_ptr<MWMediaMessage> mediaMessage() const;
    std::shared_ptr<MWAuthInternal> authRequest() const;
    std::shared_ptr<SendAuthResp> authResp() const;
    MWText textMessage() const;
    std::shared_ptr<MWMediaInternalMessage> mediaInternalMessage() const;

    // The dictionary being built or read; null when there is none.
    const Platform::PlistValue* propertList() const { return m_dictionary ? &*m_dictionary : nullptr; }
    std::uint64_t command() const { return m_command; }

    const MWText& openID() const { return m_openID; }
    void setOpenID(MWText value) { m_openID = std::move(value); }
    const MWText& sdkVer() const { return m_sdkVer; }
    void setSdkVer(MWText value) { m_sdkVer = std::move(value); }
    const MWText& lang() const { return m_lang; }
    void setLang(MWText value) { m_lang = std::move(value); }
    const MWText& country() const { return m_country; }
    void setCountry(MWText value) { m_country = std::move(value); }
    const MWBytes& fileData() const { return m_fileData; }
    void setFileData(MWBytes value) { m_fileData = std::move(value); }
    const MWText& conversationAccount() const { return m_conversationAccount; }
    void setConversationAccount(MWText value) { m_conversationAccount = std::move(value); }
    bool returnFromApp() const { return m_returnFromApp; }
    void setReturnFromApp(bool value) { m_returnFromApp = value; }
    std::int32_t result() const { return m_result; }
    void setResult(std::int32_t value) { m_result = value; }
    std::int32_t scene() const { return m_scene; }
    void setScene(std::int32_t value) { m_scene = value; }

private:
    void SetText(const char* key, const MWText& value);
    void SetBytes(const char* key, const MWBytes& value);
    MWText TextOf(const char* key) const;
    MWBytes BytesOf(const char* key) const;
    // Puts object data where the system version wants it.
    void PlaceObjectData(const MWBytes& data);

    std::uint64_t m_command = 0;
    std::optional<Platform::PlistValue> m_dictionary;
    MWBytes m_fileData;
    bool m_returnFromApp = false;
    std::int32_t m_result = 1;
    std::int32_t m_scene = 0;
    MWText m_conversationAccount;
    MWText m_openID;
    MWText m_sdkVer;
    MWText m_lang;
    MWText m_country;
};
