#pragma once

#include <string>

// Told about one lookup's outcome.
class ZKLocationDelegate {
public:
    virtual ~ZKLocationDelegate() = default;
    virtual void didGetLocation(double latitude, double longitude) = 0;
    virtual void locationFailed(int code, const std::string& description) = 0;
};

// One position lookup over the platform's location service; destroying it ends its updates, unless a newer
// lookup has started on the shared service since.
class Locator {
public:
    Locator() = default;
    ~Locator();
    Locator(const Locator&) = delete;
    Locator& operator=(const Locator&) = delete;

    void getLocation();

    ZKLocationDelegate* delegate = nullptr;
    bool hasCheckinLocation = false;
    double checkinLatitude = 0.0;
    double checkinLongitude = 0.0;

private:
    // The service's start count of this lookup (0: none started).
    int m_start = 0;
};
