#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Fame and fame limit.
class GPPacket2600 : public GPFriendsPacket<2600> {
public:
    int32_t GetFame() const { return ReadI16("Fame"); }
    int32_t GetFameLimit() const { return ReadI16("FameLimit"); }
};
