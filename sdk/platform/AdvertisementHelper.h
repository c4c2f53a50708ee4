#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// Fetches the ad data after each login and stores the server's answer.
class AdvertisementHelper {
public:
    static AdvertisementHelper& sharedInstance();

    // Sends the ad-data request when ad updates are switched on.
    void getAdvertiseData(const std::string& openId);
    // Stores a "success" reply; any reply but none queues the ad job again.
    void parserAdvertiseData(const nlohmann::json& reply);
    void cleanAdData();

    // The request's fields for an open id.
    static nlohmann::json RequestFields(const std::string& openId);

private:
    AdvertisementHelper() = default;
};
