#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Guild attendance reward answer: two arrays of two values.
class GPPacket1361 : public GPGuildPacket<1361> {
public:
    uint32_t GetFirstValue(int i) const { return ReadValue<GPFieldType::U32>("FirstValues", i); }
    uint32_t GetSecondValue(int i) const { return ReadValue<GPFieldType::U32>("SecondValues", i); }
};
