#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Option flags request.
class GPPacket2990 : public GPFriendsPacket<2990> {
public:
    int Set(uint8_t optionFlags) {
        WriteU8("OptionFlags", optionFlags);
        return 1;
    }
    void SetOptionFlags(uint8_t optionFlags) { WriteU8("OptionFlags", optionFlags); }

    uint32_t GetOptionFlags() const { return ReadU8("OptionFlags"); }
};
