#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// The heal sample of a battle (138 bytes); every byte a heal does not fill stays zero.
class GPHealLog : public GPRecordBytes<138> {
public:
    static constexpr const char* kRecordName = "GPHealLog";

    void Init() { Reset(); }
    void SetKind(uint32_t v) { PutU32(49, v); }
    void SetTargetMaxHP(uint32_t v) { PutU32(53, v); }
    void SetPercent(uint32_t v) { PutU32(61, v); }
    void SetBonusPercent(int32_t v) { PutU32(65, static_cast<uint32_t>(v)); }
    void SetArenaFlag(uint8_t v) { PutU8(69, v); }
    void SetAmount(uint32_t v) { PutU32(70, v); }
    void SetTargetTemplateID(uint32_t v) { PutU32(134, v); }

    uint32_t GetKind() const { return U32(49); }
    uint32_t GetAmount() const { return U32(70); }
};
