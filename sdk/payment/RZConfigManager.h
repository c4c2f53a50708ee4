#pragma once

#include <cstdint>

// The per-offer configuration of the payment SDK. For now it keeps the report counter in memory; the
// settings file that outlives the process comes with the payment settings.
class RZConfigManager {
public:
    static RZConfigManager& sharedInstance();
    static void ResetInstance();

    // The current report counter; advances it by one, from 99999 back to 0.
    int32_t logCountIncredment();

private:
    int32_t m_logCount = 0;
};
