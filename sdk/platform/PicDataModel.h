#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

// One picture of a notice or ad, from its PICINFO row.
class PicDataModel {
public:
    static std::optional<PicDataModel> parserDataFromJSON(const nlohmann::json& row);

    // 0 unknown, 1 PNG, 2 JPEG, 3 GIF (from the URL's suffix).
    int32_t type = 0;
    std::string picUrl;
    // 1 portrait, 2 landscape.
    int64_t screenDir = 0;
    // The file in the disk cache; empty when the URL is not registered.
    std::string picPath;
    std::string hashValue;
};
