/*
 * Hands out the name record of packet 41 as a typed pointer.
 */
#pragma once

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Account created.
class GPPacket41 : public GPLoginPacket<41> {
public:
    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
};
