/*
 * Gives typed access to a guild list: a list kind, then summaries fetched by index up to the
 * readable count.
 */
#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/guild/GPPacketDataSimpleGuild.h"

// Guild list answer: guild summaries of 76 bytes.
class GPPacket1327 : public GPGuildPacket<1327> {
public:
    int32_t GetListKind() const { return ReadI8("ListKind"); }
    int32_t GetCount() const { return ReadI8("Count"); }
    // Loop bound for GetGuild, limited by capacity and packet length, unlike the raw Count.
    int GetGuildCount() const { return EntryCountOf<GPPacketDataSimpleGuild>("Guilds"); }
    const GPPacketDataSimpleGuild* GetGuild(int i) const {
        return EntryOf<GPPacketDataSimpleGuild>("Guilds", i);
    }
};
