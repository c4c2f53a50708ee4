#pragma once

#include <memory>
#include <optional>
#include <string>

class PeltaApiMessage;

class PeltaApiMessageUtil {
public:
    static std::shared_ptr<PeltaApiMessage> messageWithURL(const std::string& url);
    static std::optional<std::string> URLWithMessage(const PeltaApiMessage* message);
};
