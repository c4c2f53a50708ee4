#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

// One advertising position ("1" the pause ad, "3" the web recommendation) with the ids of its ads.
class AdvertisementPosInfo {
public:
    static AdvertisementPosInfo getInfoByDict(const nlohmann::json& dict);
    // "posid", "adUrl", "pLooptime".
    nlohmann::json toDict() const;
    // The position row, then one relation row per ad id.
    void saveToDB() const;
    // Reloads the ad ids from the relation table.
    void getAds();

    std::string posID;
    double loopInternal = 0;
    std::optional<std::string> adPosUrl;
    std::optional<std::vector<std::string>> adIds;
};
