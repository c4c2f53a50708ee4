/*
 * Reads the notice kind from a siege packet by field name.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Duplicate connection notice.
class GPPacket3000 : public GPSiegePacket<3000> {
public:
    uint32_t GetNoticeKind() const { return ReadU32("NoticeKind"); }
};
