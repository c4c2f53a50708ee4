#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Guild list request naming a guild.
class GPPacket1326 : public GPGuildPacket<1326> {
public:
    // Returns 0 and writes nothing when a record or text is missing.
    int Set(uint8_t listKind, const GPUserName* guildName) {
        if (guildName == nullptr) {
            return 0;
        }
        WriteU8("ListKind", listKind);
        WriteRecord<GPUserName>("GuildName", *guildName);
        return 1;
    }
    uint32_t GetListKind() const { return ReadU8("ListKind"); }
    const GPUserName* GetGuildName() const { return RecordOf<GPUserName>("GuildName"); }
};
