#pragma once

#include "Game/protocol/GPPacketFieldsGuild.h"
#include "Game/protocol/GPPacketRecord.h"

// Base of the guild, arena and siege packet records.
template <uint16_t Id> using GPGuildPacket = GPPacketRecord<Id, kGPGuildPacketFields>;
