#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

// Asks the server for its settings.
class GPPacket5 : public GPLoginPacket<5> {
public:
    void Set(uint32_t value) { SetValue(value); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    void SetValue(uint32_t value) { WriteU32("Value", value); }
};
