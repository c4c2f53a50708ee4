/*
 * Keeps the switch in one byte, which the getter widens to 32 bits.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Auto-battle switch (local).
class GPPacket410 : public GPBattlePacket<410> {
public:
    void Set(uint8_t autoBattle) { WriteU8("AutoBattle", autoBattle); }
    uint32_t GetAutoBattle() const { return ReadU8("AutoBattle"); }
};
