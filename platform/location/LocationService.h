#pragma once

#include <functional>
#include <string>

namespace Platform {

// The device's position as the SDKs ask for it. The desktop has no GPS: the position is a setting (the
// application settings' "LocationPosition" as "latitude,longitude", or one set here), unavailable, or
// location services are switched off. Answers arrive on the main queue, like a location manager's
// callbacks on the thread that made it. Main thread only.
class LocationService {
public:
    static constexpr const char* kPositionKey = "LocationPosition";
    // The location error domain's code for a denied or switched-off service.
    static constexpr int kErrorDenied = 1;
    static constexpr int kErrorUnavailable = 0;

    using PositionHandler = std::function<void(double latitude, double longitude)>;
    using FailureHandler = std::function<void(int code, const std::string& description)>;

    static LocationService& GetInstance();
    // Tests only: services on, no position set, no lookup running.
    static void ResetInstance();

    void SetPosition(double latitude, double longitude);
    void ClearPosition();
    void SetServicesEnabled(bool enabled) { m_servicesEnabled = enabled; }
    bool LocationServicesEnabled() const { return m_servicesEnabled; }

    // One answer per start: the position, or a failure when none can be had. A start while one is
    // running replaces its handlers.
    void StartUpdating(PositionHandler onPosition, FailureHandler onFailure);
    void StopUpdating();
    bool IsUpdating() const { return m_updating; }
    int GetStartCount() const { return m_starts; }

private:
    LocationService() = default;

    bool m_servicesEnabled = true;
    bool m_hasPosition = false;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    bool m_updating = false;
    int m_starts = 0;
    unsigned m_generation = 0;
    PositionHandler m_onPosition;
    FailureHandler m_onFailure;
};

} // namespace Platform
