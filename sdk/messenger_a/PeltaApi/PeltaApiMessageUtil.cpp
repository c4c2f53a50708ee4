#include "sdk/messenger_a/PeltaApi/PeltaApiMessageUtil.h"

#include "sdk/messenger_a/PeltaApi/PeltaApiMessageAndUrlConverter.h"

std::shared_ptr<PeltaApiMessage> PeltaApiMessageUtil::messageWithURL(const std::string& url) {
    return PeltaApiMessageAndUrlConverter::messageWithUrl(url);
}

std::optional<std::string> PeltaApiMessageUtil::URLWithMessage(const PeltaApiMessage* message) {
    return PeltaApiMessageAndUrlConverter::urlWithMessage(message);
}
