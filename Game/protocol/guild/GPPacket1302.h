#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Guild request naming a guild.
class GPPacket1302 : public GPGuildPacket<1302> {
public:
    // Returns 0 and writes nothing when a record or text is missing.
    int Set(const GPUserName* guildName) {
        if (guildName == nullptr) {
            return 0;
        }
        WriteRecord<GPUserName>("GuildName", *guildName);
        return 1;
    }
    const GPUserName* GetGuildName() const { return RecordOf<GPUserName>("GuildName"); }
};
