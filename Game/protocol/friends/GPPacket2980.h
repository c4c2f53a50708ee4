#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Friend deck request by name record.
class GPPacket2980 : public GPFriendsPacket<2980> {
public:
    // Returns 0 and writes nothing when a pointer is null.
    int Set(const GPUserName* name) {
        if (name == nullptr) {
            return 0;
        }
        WriteRecord<GPUserName>("Name", *name);
        return 1;
    }

    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
};
