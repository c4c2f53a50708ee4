#pragma once

#include "Game/protocol/GPPacketFieldsBattle.h"
#include "Game/protocol/GPPacketRecord.h"

// Base of the battle, deck, hero and item packet records.
template <uint16_t Id> using GPBattlePacket = GPPacketRecord<Id, kGPBattlePacketFields>;
