#pragma once

#include "platform/foundation/KeyedArchive.h"

#include <optional>
#include <string>

// One advertisement item on the ad-item board.
class PeltaApiAdItem : public Platform::KeyedCodable {
public:
    static constexpr const char* kArchiveClassName = "PeltaApiAdItem";

    std::string GetArchiveClassName() const override { return kArchiveClassName; }
    void EncodeWithCoder(Platform::KeyedArchiver& coder) const override;
    // Fills the fields only for "version" 1.
    bool InitWithCoder(Platform::KeyedUnarchiver& coder) override;

    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::string> imageData;
    // The link's absolute text.
    std::optional<std::string> target;
};
