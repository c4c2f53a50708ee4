#pragma once

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/core/GPPacketDataHero.h"

// Hero replaced: as many hero entries as the count says and the length holds.
class GPPacket250 : public GPLoginPacket<250> {
public:
    uint32_t GetCount() const { return ReadU32("Count"); }
    int GetHeroCount() const { return EntryCountOf<GPPacketDataHero>("Heroes"); }
    const GPPacketDataHero* GetHero(int i) const { return EntryOf<GPPacketDataHero>("Heroes", i); }
};
