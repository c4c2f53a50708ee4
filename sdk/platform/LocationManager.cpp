#include "sdk/platform/LocationManager.h"

#include "platform/foundation/MainQueue.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKPlatformObserver.h"

#include <mutex>
#include <nlohmann/json.hpp>

LocationManager& LocationManager::sharedInstance() {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    static LocationManager manager;
    return manager;
}

void LocationManager::ResetInstance() {
    LocationManager& manager = sharedInstance();
    manager.m_locator.reset();
    manager.isNearBy = false;
}

void LocationManager::getNearbyPersons() {
    isNearBy = true;
    setLocation();
}

void LocationManager::setLocation() {
    if (!m_locator) {
        m_locator = std::make_unique<Locator>();
    }
    m_locator->delegate = this;
    m_locator->getLocation();
}

std::string LocationManager::getLocationStr(double latitude, double longitude) {
    nlohmann::json text = {{"version", "0.1.0"}, {"address", 1}, {"source", 12345}};
    LoginRet record;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    for (const TokenRet& token : record.token) {
        if (token.type == 1 || token.type == 3) {
            text["access_token"] = token.value;
            break;
        }
    }
    text["location"] = {{"latitude", latitude}, {"longitude", longitude}};
    return text.dump();
}

std::string LocationManager::getUploadStr(double latitude, double longitude) {
    return nlohmann::json{{"location", {{"latitude", latitude}, {"longitude", longitude}}}}.dump();
}

void LocationManager::didGetLocation(double latitude, double longitude) {
    if (isNearBy) {
        OpenApiHttp::sharedInstance().sendNearbyFriendsQuery(getLocationStr(latitude, longitude));
    } else {
        if (ZKPlatformObserver* observer = ZKPlatform::GetInstance()->GetObserver()) {
            LocationRet ret;
            ret.flag = 0;
            ret.longitude = longitude;
            ret.latitude = latitude;
            observer->OnLocationGotNotify(ret);
        }
        OpenApiHttp::sharedInstance().sendSetLocationQuery(getUploadStr(latitude, longitude));
    }
    Finish();
}

void LocationManager::locationFailed(int /*code*/, const std::string& /*description*/) {
    if (isNearBy) {
        if (ZKPlatformObserver* observer = ZKPlatform::GetInstance()->GetObserver()) {
            LocationRet ret;
            ret.flag = -5;
            observer->OnLocationGotNotify(ret);
        }
    } else {
        OpenApiHttp::sharedInstance().locationFailedCallBack(-4, "设备定位失败");
    }
    Finish();
}

void LocationManager::Finish() {
    // The locator's callback is still on the stack: it goes on a later turn.
    if (m_locator) {
        m_locator->delegate = nullptr;
        Platform::MainQueue::GetInstance().Post(
            [locator = std::shared_ptr<Locator>(std::move(m_locator))] {});
    }
    isNearBy = false;
}
