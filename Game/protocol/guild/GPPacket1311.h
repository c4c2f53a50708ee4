#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Guild request naming a guild, with a flag (second kind).
class GPPacket1311 : public GPGuildPacket<1311> {
public:
    // Returns 0 and writes nothing when a record or text is missing.
    int Set(const GPUserName* guildName, uint8_t flag) {
        if (guildName == nullptr) {
            return 0;
        }
        WriteRecord<GPUserName>("GuildName", *guildName);
        WriteU8("Flag", flag);
        return 1;
    }
    const GPUserName* GetGuildName() const { return RecordOf<GPUserName>("GuildName"); }
    uint32_t GetFlag() const { return ReadU8("Flag"); }
};
