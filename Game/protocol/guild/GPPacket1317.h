#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Guild request naming a member.
class GPPacket1317 : public GPGuildPacket<1317> {
public:
    // Returns 0 and writes nothing when a record or text is missing.
    int Set(const GPUserName* memberName) {
        if (memberName == nullptr) {
            return 0;
        }
        WriteRecord<GPUserName>("MemberName", *memberName);
        return 1;
    }
    const GPUserName* GetMemberName() const { return RecordOf<GPUserName>("MemberName"); }
};
