#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Purchase start request.
class GPPacket2790 : public GPFriendsPacket<2790> {
public:
    int Set(uint32_t value) {
        WriteU32("Value", value);
        return 1;
    }
    void SetValue(uint32_t value) { WriteU32("Value", value); }

    uint32_t GetValue() const { return ReadU32("Value"); }
};
