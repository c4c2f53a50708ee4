#pragma once

#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiURLEncoder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class PeltaApiMessage;
class PeltaApiURLDecoder;

// The wire format of the message API: messages to URLs of the messenger's schemes (bulky parts on the
// large-data board), and the messenger's URLs back to messages.
class PeltaApiMessageAndUrlConverter {
public:
    static constexpr std::size_t kMaxTitle = 128;
    static constexpr std::size_t kMaxDescription = 512;
    static constexpr std::size_t kMaxText = 1536;
    static constexpr std::size_t kMaxData = 5242880;
    static constexpr std::size_t kMaxPreview = 1048576;
    static constexpr std::size_t kMaxUrl = 512;

    // None (with a log line for most refusals) when the message cannot be sent as it is.
    static std::optional<std::string> urlWithMessage(const PeltaApiMessage* message);
    static std::optional<std::string> urlWithTextObject(const PeltaApiTextObject& object, std::int32_t type);
    static std::optional<std::string> urlWithExtendObject(const PeltaApiExtendObject& object,
                                                          std::int32_t type);
    static std::optional<std::string> urlWithImageObject(const PeltaApiImageObject& object,
                                                         std::int32_t type);
    static std::optional<std::string> urlWithURLObject(const PeltaApiURLObject& object, std::int32_t type);
    static std::optional<std::string> urlWithCommonContentObject(const PeltaApiCommonContentObject& object,
                                                                 std::int32_t type);
    static std::optional<std::string> urlWithPayObject(const PeltaApiPayObject& object, std::int32_t type);
    static std::optional<std::string> urlWithKWAObject(const PeltaApiKWAObject& object, std::int32_t type);
    static std::optional<std::string> urlWithAddFriendObject(const PeltaApiAddFriendObject& object,
                                                             std::int32_t type);
    static std::optional<std::string>
    urlWithApiGameConsortiumBindingGroupObject(const PeltaApiGameBindingGroupObject& object,
                                               std::int32_t type);

    static std::optional<std::string> urlWithQueryItem(PeltaQueryItems items, std::int32_t type);
    static std::optional<std::string> urlWithQueryItemForPay(PeltaQueryItems items, std::int32_t type);
    static std::optional<std::string> urlWithQueryItemForKWA(const PeltaQueryItems& items, std::int32_t type);
    static std::optional<std::string> urlWithQueryItemForAddFriend(const PeltaQueryItems& items,
                                                                   std::int32_t type);
    static std::optional<std::string> urlWithQueryItemForGameBindingGroup(const PeltaQueryItems& items,
                                                                          std::int32_t type);

    static void setTitle(const PeltaString& title, const PeltaString& description, const PeltaString& appName,
                         PeltaQueryItems& items);
    static void setTitle(const PeltaString& title, const PeltaString& description, PeltaQueryItems& items);
    static void setPreviewImageData(const PeltaBytes& data, PeltaQueryItems& items);
    static void setString(const PeltaString& text, const std::string& key, PeltaQueryItems& items);
    static void setURL(const PeltaString& url, const std::string& key, PeltaQueryItems& items);
    // The absolute text of a link.
    static PeltaString smartURLString(const PeltaString& url);
    static void setPasteBoardPrevImageData(const PeltaBytes& previewImageData, const PeltaBytes& filedata);

    // Incoming: the web share answer, or "request_from_pelta" / "response_from_pelta" on the app's own
    // scheme. None for anything else.
    static std::shared_ptr<PeltaApiMessage> messageWithUrl(const std::string& url);
    static std::shared_ptr<PeltaApiMessage> messageWithUrlNoClipboard(const std::string& url);
    // The host "request_from_pelta" (a pick or a view request) and "response_from_pelta" (the result).
    static std::shared_ptr<PeltaApiMessage> messageWithRequestFromPelta(const PeltaApiURLDecoder& decoder);
    static std::shared_ptr<PeltaApiMessage> messageWithResponseFromPelta(const PeltaApiURLDecoder& decoder);
    static std::shared_ptr<PeltaApiMessage> messageWithUrlUsedClipboard(const std::string& url);
    static std::shared_ptr<PeltaApiObject> getObjectByUrl(const std::map<std::string, std::string>& items);
};

// The app's display name: the localised information value, else the plain one.
std::optional<std::string> PeltaApiAppDisplayName();
// UTF-16 length of UTF-8 text (what the limits count).
std::size_t PeltaApiCharacterCount(const std::string& text);
