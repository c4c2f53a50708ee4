#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Nine values, of which the client keeps value 7.
class GPPacket2810 : public GPFriendsPacket<2810> {
public:
    // Value index 1..9; 0 for any other index.
    uint32_t GetValue(int index) const { return ReadValue<GPFieldType::U32>("Values", index - 1); }
};
