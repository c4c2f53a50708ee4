#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

// One advertisement: its picture, where a tap leads and its time stamps. Built from a server reply or a
// store row (the same keys); building it registers its picture with the picture manager.
class AdvertisementInfo {
public:
    static AdvertisementInfo getInfoByDict(const nlohmann::json& dict);
    // The seven row keys, texts empty when absent.
    nlohmann::json toDict() const;
    // The local file of the picture once it is on the device; nothing before.
    std::optional<std::string> getPicLocalPath() const;
    void saveToDB() const;
    bool operator==(const AdvertisementInfo&) const = default;

    std::string adID;
    double timestamp = 0;
    double beginTime = 0;
    double endTime = 0;
    std::optional<std::string> adPicUrl;
    std::optional<std::string> adJumpUrl;
    std::optional<std::string> adPicHashVal;
};
