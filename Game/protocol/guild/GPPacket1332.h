#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Guild request naming a member (second kind).
class GPPacket1332 : public GPGuildPacket<1332> {
public:
    // Returns 0 and writes nothing when a record or text is missing.
    int Set(const GPUserName* name) {
        if (name == nullptr) {
            return 0;
        }
        WriteRecord<GPUserName>("Name", *name);
        return 1;
    }
    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
};
