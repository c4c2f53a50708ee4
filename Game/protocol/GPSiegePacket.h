#pragma once

#include "Game/protocol/GPPacketFieldsSiege.h"
#include "Game/protocol/GPPacketRecord.h"

// Base of the siege, arena, raid and connection packet records.
template <uint16_t Id> using GPSiegePacket = GPPacketRecord<Id, kGPSiegePacketFields>;
