/*
 * Maps a 76-byte guild summary onto typed accessors, with Set filling the whole record in one
 * call. The fields leave no gaps: mark at 0, texts at 2 and 38, single bytes at 74 and 75.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPRecordBytes.h"

// A guild summary of the guild lists (76 bytes).
class GPPacketDataSimpleGuild : public GPRecordBytes<76> {
public:
    static constexpr const char* kRecordName = "GPPacketDataSimpleGuild";

    int32_t GetMark() const { return I16(0); }
    std::string_view GetName() const { return Text(2, 36); }
    std::string_view GetMasterName() const { return Text(38, 36); }
    uint32_t GetByte74() const { return U8(74); }
    int32_t GetFlags() const { return I8(75); }
    // True when at least one mask bit is set: flags 5 with mask 6 match through bit 4. A zero mask
    // never matches.
    bool HasFlag(int32_t mask) const { return (GetFlags() & mask) != 0; }

    void Set(int16_t mark, const char* name, const char* masterName, uint8_t byte74, int8_t flags) {
        PutU16(0, static_cast<uint16_t>(mark));
        PutText(2, 36, name);
        PutText(38, 36, masterName);
        PutU8(74, byte74);
        PutU8(75, static_cast<uint8_t>(flags));
    }
};
