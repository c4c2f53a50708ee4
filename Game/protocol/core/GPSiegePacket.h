#pragma once

#include "Game/protocol/core/GPPacketFieldsSiege.h"
#include "Game/protocol/core/GPPacketRecord.h"

// Base of the siege, arena, raid and connection packet records.
template <uint16_t Id> using GPSiegePacket = GPPacketRecord<Id, kGPSiegePacketFields>;
