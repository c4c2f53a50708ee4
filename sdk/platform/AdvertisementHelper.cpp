#include "sdk/platform/AdvertisementHelper.h"

#include <nlohmann/json.hpp>

AdvertisementHelper& AdvertisementHelper::sharedInstance() {
    static AdvertisementHelper helper;
    return helper;
}

void AdvertisementHelper::getAdvertiseData(const std::string& /*openId*/) {}

void AdvertisementHelper::parserAdvertiseData(const nlohmann::json& /*reply*/) {}

void AdvertisementHelper::cleanAdData() {}
