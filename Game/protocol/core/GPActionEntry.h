#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// An action entry of the battle report (24 bytes): an id and five values.
class GPActionEntry : public GPRecordBytes<24> {
public:
    static constexpr const char* kRecordName = "GPActionEntry";

    uint32_t GetID() const { return U32(0); }
    void SetID(uint32_t id) { PutU32(0, id); }
    uint32_t GetValue(int i) const { return i >= 0 && i < 5 ? U32(4 + 4 * i) : 0; }
    int SetValue(int i, uint32_t value) {
        if (i < 0 || i >= 5) {
            return 0;
        }
        PutU32(4 + 4 * i, value);
        return 1;
    }
};
