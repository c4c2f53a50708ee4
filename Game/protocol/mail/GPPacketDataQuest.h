#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// Quest entry (12 bytes).
class GPPacketDataQuest : public GPRecordBytes<12> {
public:
    static constexpr const char* kRecordName = "GPPacketDataQuest";

    int32_t GetQuestType() const { return I16(0); }
    int32_t GetQuestID() const { return I16(2); }
    uint32_t GetProgress() const { return U32(4); }
    uint32_t GetState() const { return U32(8); }
};
