#pragma once

#include "platform/foundation/KeyedArchive.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The app's registration as a plug-in of the messenger, left on the registration board for it to read.
class PeltaPluginMetadata : public Platform::KeyedCodable {
public:
    static constexpr const char* kArchiveClassName = "PeltaPluginMetadata";

    std::string GetArchiveClassName() const override { return kArchiveClassName; }
    void EncodeWithCoder(Platform::KeyedArchiver& coder) const override;
    // The fields after "ApiVersion" are read only for version 1 or more.
    bool InitWithCoder(Platform::KeyedUnarchiver& coder) override;
    std::string description() const;

    std::int32_t ApiVersion = 1;
    std::optional<std::string> scheme;
    std::optional<std::string> displayName;
    std::optional<std::string> bundleIdentifier;
    std::optional<std::string> version;
    // Icon file name to the file's bytes; at most two.
    std::map<std::string, std::string> iconFiles;
};
