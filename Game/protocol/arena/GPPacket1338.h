#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Arena list request with a page or kind 0..3.
class GPPacket1338 : public GPGuildPacket<1338> {
public:
    void Set(uint8_t page) { WriteU8("Page", page); }
    uint32_t GetPage() const { return ReadU8("Page"); }
};
