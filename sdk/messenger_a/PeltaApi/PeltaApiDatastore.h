#pragma once

#include "platform/foundation/PlistValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PeltaApiAdItem;
class PeltaApiMessage;
class PeltaPluginMetadata;

// The message API's registration values (in memory) and its boards.
class PeltaApiDatastore {
public:
    static constexpr const char* kRegisterBoard = "com.quenmar.mpelta.api.registerAppPlugin";
    static constexpr const char* kLargeDataBoard = "com.quenmar.mpelta.api.apiLargeData";
    static constexpr const char* kMessageBoard = "com.quenmar.mpelta.api.apiMessage";
    static constexpr const char* kAdItemsBoard = "com.quenmar.mpelta.api.aditems";
    static constexpr const char* kGeneralPasteboardProbe = "mpeltaopensdkapiV2://";

    static PeltaApiDatastore& instance();
    // Tests only: no registration values.
    static void ResetInstance();

    // 0 done; -1 no metadata or no board. The record of the same bundle identifier is replaced in place.
    std::int32_t registerWithMetadata(const PeltaPluginMetadata* metadata);
    std::int32_t setAdItemArray(const std::vector<std::shared_ptr<PeltaApiAdItem>>& items);
    // Entries that do not read back are null.
    std::optional<std::vector<std::shared_ptr<PeltaApiAdItem>>> getAdItemArray();
    // None clears the board.
    std::int32_t setApiMessage(const PeltaApiMessage* message);
    std::shared_ptr<PeltaApiMessage> getApiMessage();
    void clearApiMessage();
    // None clears both pasteboards; a messenger that reads the general pasteboard gets it there only.
    std::int32_t setApiLargeData(const std::optional<Platform::PlistValue>& largeData);
    std::optional<Platform::PlistValue> getApiLargeData();
    std::optional<Platform::PlistValue> getApiLargeDataByGeneralPastboard();
    void clearApiLargeData();
    bool isPeltaSupportApiGeneralPastboard() const;

    std::optional<std::string> scheme;
    std::optional<std::string> appId;
    std::optional<std::string> openId;
    std::optional<std::string> appName;
    std::optional<std::string> uin;

private:
    PeltaApiDatastore() = default;
};
