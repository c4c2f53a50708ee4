#pragma once

#include "platform/foundation/KeyedArchive.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The reply record of every open-API exchange; archivable, so a story reply can carry one.
class APIResponse : public Platform::KeyedCodable {
public:
    static constexpr const char* kArchiveClassName = "APIResponse";

    std::int32_t detailRetCode = 0;
    std::int32_t retCode = 0;
    std::int32_t seq = 0;
    std::optional<std::string> errorMsg;
    // A dictionary (or none: null).
    nlohmann::json jsonResponse;
    std::optional<std::string> message;
    // The caller's tag of the request; not archived.
    std::shared_ptr<void> userData;

    std::string GetArchiveClassName() const override { return kArchiveClassName; }
    void EncodeWithCoder(Platform::KeyedArchiver& coder) const override;
    bool InitWithCoder(Platform::KeyedUnarchiver& coder) override;

    // The class map that reads an archived reply and nothing else.
    static const Platform::KeyedClassMap& AllowedClasses();
    static std::unique_ptr<APIResponse> Unarchive(const std::string& bytes);
    std::string Archive() const;
};

// Conversions between the JSON values of the SDK and property-list values (archives and settings files).
Platform::PlistValue QuenmarJsonToPlist(const nlohmann::json& value);
nlohmann::json QuenmarPlistToJson(const Platform::PlistValue& value);
