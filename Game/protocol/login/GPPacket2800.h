#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Idle-connection or system-message request with one value.
class GPPacket2800 : public GPFriendsPacket<2800> {
public:
    int Set(uint32_t value) {
        WriteU32("Value", value);
        return 1;
    }
    void SetValue(uint32_t value) { WriteU32("Value", value); }

    uint32_t GetValue() const { return ReadU32("Value"); }
};
