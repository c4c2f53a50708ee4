/*
 * Fills packet 40 by field name and reads it back under the same names. Set tests both pointers
 * before its first write, so a refused call leaves the earlier contents in place.
 */
#pragma once

#include <string_view>

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Account create or rename request.
class GPPacket40 : public GPLoginPacket<40> {
public:
    int Set(const GPUserName* name, uint32_t loginPlatform, const char* text, uint32_t value2, uint8_t flag) {
        if (name == nullptr || text == nullptr) {
            return 0;
        }
        WriteRecord<GPUserName>("Name", *name);
        WriteU32("LoginPlatform", loginPlatform);
        // Copied as a whole buffer and not up to a terminator, so text must have as many readable
        // bytes as the field holds.
        WriteFixed("Text", text);
        WriteU32("Value2", value2);
        WriteU8("Flag", flag);
        return 1;
    }
    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
    uint32_t GetLoginPlatform() const { return ReadU32("LoginPlatform"); }
    std::string_view GetText() const { return ReadText("Text"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    uint32_t GetFlag() const { return ReadU8("Flag"); }
};
