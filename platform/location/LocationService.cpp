#include "platform/location/LocationService.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"

#include <cstdio>

namespace Platform {

LocationService& LocationService::GetInstance() {
    static LocationService service;
    return service;
}

void LocationService::ResetInstance() {
    LocationService& service = GetInstance();
    const unsigned generation = service.m_generation + 1;
    service = LocationService();
    service.m_generation = generation; // answers still queued find a newer generation and drop
}

void LocationService::SetPosition(double latitude, double longitude) {
    m_hasPosition = true;
    m_latitude = latitude;
    m_longitude = longitude;
}

void LocationService::ClearPosition() {
    m_hasPosition = false;
}

void LocationService::StartUpdating(PositionHandler onPosition, FailureHandler onFailure) {
    m_onPosition = std::move(onPosition);
    m_onFailure = std::move(onFailure);
    m_updating = true;
    ++m_starts;
    bool has = m_hasPosition;
    double latitude = m_latitude;
    double longitude = m_longitude;
    if (!has) {
        const std::string text = AppInfo::GetInstance().GetValue(kPositionKey);
        has = !text.empty() && std::sscanf(text.c_str(), "%lf,%lf", &latitude, &longitude) == 2;
    }
    const unsigned generation = ++m_generation;
    MainQueue::GetInstance().Post([this, generation, has, latitude, longitude] {
        if (generation != m_generation || !m_updating) {
            return; // stopped or restarted meanwhile
        }
        if (has) {
            if (m_onPosition) {
                m_onPosition(latitude, longitude);
            }
        } else if (m_onFailure) {
            m_onFailure(kErrorUnavailable, "no position");
        }
    });
}

void LocationService::StopUpdating() {
    m_updating = false;
    m_onPosition = nullptr;
    m_onFailure = nullptr;
}

} // namespace Platform
