#pragma once

// The SDK's URL entry.
class ZKInterface {
public:
    // No login back-end takes URLs on this platform: false.
    static bool HandleOpenURL(const char* url);
};
