#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Request from a system message; its body stays zero.
class GPPacket2806 : public GPFriendsPacket<2806> {
public:
};
