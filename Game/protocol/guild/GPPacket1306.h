#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/guild/GPPacketDataGuild.h"

// Guild created: gold after the creation cost and the own guild record.
class GPPacket1306 : public GPGuildPacket<1306> {
public:
    uint64_t GetGold() const { return ReadU64("Gold"); }
    const GPPacketDataGuild* GetGuild() const { return RecordOf<GPPacketDataGuild>("Guild"); }
};
