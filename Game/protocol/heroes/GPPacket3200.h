/*
 * Carries one formation index in an unsigned 16-bit field, which limits it to 0..65535; the getter
 * widens it to 32 bits.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Formation level-up request.
class GPPacket3200 : public GPSiegePacket<3200> {
public:
    int Set(uint16_t formationIndex) {
        WriteU16("FormationIndex", formationIndex);
        return 1;
    }
    void SetFormationIndex(uint16_t formationIndex) { WriteU16("FormationIndex", formationIndex); }

    uint32_t GetFormationIndex() const { return ReadU16("FormationIndex"); }
};
