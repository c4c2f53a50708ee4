#include "sdk/platform/Locator.h"

#include "platform/location/LocationService.h"
#include "sdk/platform/ZELKITLogger.h"

Locator::~Locator() {
    delegate = nullptr;
    Platform::LocationService& service = Platform::LocationService::GetInstance();
    if (m_start != 0 && service.GetStartCount() == m_start) {
        service.StopUpdating();
    }
}

void Locator::getLocation() {
    Platform::LocationService& service = Platform::LocationService::GetInstance();
    if (!service.LocationServicesEnabled()) {
        ZKLOG(" Cannot Starting CLLocationManager");
        if (delegate != nullptr) {
            delegate->locationFailed(Platform::LocationService::kErrorDenied,
                                     "Cannot Starting CLLocationManager,Device turn off Location Service");
        }
        return;
    }
    ZKLOG(" Starting CLLocationManager");
    service.StartUpdating(
        [this](double latitude, double longitude) {
            hasCheckinLocation = true;
            checkinLatitude = latitude;
            checkinLongitude = longitude;
            if (delegate != nullptr) {
                delegate->didGetLocation(latitude, longitude);
            }
        },
        [this](int code, const std::string& description) {
            if (delegate != nullptr) {
                delegate->locationFailed(code, description);
            }
        });
    m_start = service.GetStartCount();
}
