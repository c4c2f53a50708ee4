#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid list request.
class GPPacket3400 : public GPSiegePacket<3400> {
public:
    int Set(uint32_t pageValue) {
        WriteU32("PageValue", pageValue);
        return 1;
    }
    void SetPageValue(uint32_t pageValue) { WriteU32("PageValue", pageValue); }

    uint32_t GetPageValue() const { return ReadU32("PageValue"); }
};
