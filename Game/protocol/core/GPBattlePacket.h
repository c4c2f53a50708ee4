#pragma once

#include "Game/protocol/core/GPPacketFieldsBattle.h"
#include "Game/protocol/core/GPPacketRecord.h"

// Base of the battle, deck, hero and item packet records.
template <uint16_t Id> using GPBattlePacket = GPPacketRecord<Id, kGPBattlePacketFields>;
