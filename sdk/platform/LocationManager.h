#pragma once

#include "sdk/platform/Locator.h"

#include <memory>
#include <string>

// Finds the player's position once per request and uploads it or asks for the persons nearby.
class LocationManager : public ZKLocationDelegate {
public:
    static LocationManager& sharedInstance();
    // Tests only: no lookup, upload mode.
    static void ResetInstance();

    void getNearbyPersons();
    void setLocation();
    void didGetLocation(double latitude, double longitude) override;
    void locationFailed(int code, const std::string& description) override;
    // The nearby-persons text for a position.
    static std::string getLocationStr(double latitude, double longitude);
    // The upload text for a position.
    static std::string getUploadStr(double latitude, double longitude);

    bool isNearBy = false;
    bool IsLooking() const { return m_locator != nullptr; }

private:
    LocationManager() = default;
    void Finish();

    std::unique_ptr<Locator> m_locator;
};
