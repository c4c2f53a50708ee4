/*
 * Reads the mail sort order as an unsigned 32-bit number, unchecked against any range.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Mail sort order.
class GPPacket3554 : public GPSiegePacket<3554> {
public:
    uint32_t GetMailSortOrder() const { return ReadU32("MailSortOrder"); }
};
