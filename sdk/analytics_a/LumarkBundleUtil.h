#pragma once

#include <string>

// Analytics A's bundle helpers; only the device-identity store the crash SDK reads is here.
class LumarkBundleUtil {
public:
    static constexpr const char* kService = "quenmar.mpelta.analytics";
    static constexpr const char* kOstrelAccount = "fyx.ostrel";
    static constexpr const char* kOstrelKey = "ana_ostrel";

    // Stores the text under "ana_ostrel" (in memory) and as the keychain item "fyx.ostrel", replacing what
    // was there; null does nothing.
    static void saveOstrel(const std::string* ostrel);
};
