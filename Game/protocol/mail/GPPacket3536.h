#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Ruby consume event request; its body stays zero.
class GPPacket3536 : public GPSiegePacket<3536> {
public:
};
