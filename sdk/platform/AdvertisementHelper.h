#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// Fetches the ad data after each login and stores the server's answer.
class AdvertisementHelper {
public:
    static AdvertisementHelper& sharedInstance();

    void getAdvertiseData(const std::string& openId);
    void parserAdvertiseData(const nlohmann::json& reply);
    void cleanAdData();
};
