#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Guild open request naming a guild.
class GPPacket1329 : public GPGuildPacket<1329> {
public:
    // Returns 0 and writes nothing when a record or text is missing.
    int Set(const GPUserName* guildName, uint8_t kind) {
        if (guildName == nullptr) {
            return 0;
        }
        WriteRecord<GPUserName>("GuildName", *guildName);
        WriteU8("Kind", kind);
        return 1;
    }
    const GPUserName* GetGuildName() const { return RecordOf<GPUserName>("GuildName"); }
    uint32_t GetKind() const { return ReadU8("Kind"); }
};
