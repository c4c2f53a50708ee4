#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

// One picture of a notice or ad, from its PICINFO row.
class PicDataModel {
public:
    static std::optional<PicDataModel> parserDataFromJSON(const nlohmann::json& row);

    std::string picUrl;
    int64_t screenDir = 0;
    std::string hashValue;
    std::string picPath;
    std::string picType;
};
