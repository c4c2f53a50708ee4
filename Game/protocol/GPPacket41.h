/*
 * Exposes the Name field as a GPUserName record through the login table.
 */
#pragma once

#include "Game/protocol/GPLoginPacket.h"
#include "Game/protocol/GPUserName.h"

// Account created.
class GPPacket41 : public GPLoginPacket<41> {
public:
    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
};
