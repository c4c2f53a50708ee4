#pragma once

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Auth-login answer.
class GPPacket21 : public GPLoginPacket<21> {
public:
    uint32_t GetResult() const { return ReadU8("Result"); }
    uint64_t GetAccountValue() const { return ReadU64("AccountValue"); }
    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
    uint32_t GetClientValue1() const { return ReadU32("ClientValue1"); }
    uint32_t GetClientValue2() const { return ReadU32("ClientValue2"); }
    uint64_t GetExtraValue64() const { return ReadU64("ExtraValue64"); }
    uint32_t GetExtraValue32() const { return ReadU32("ExtraValue32"); }
};
