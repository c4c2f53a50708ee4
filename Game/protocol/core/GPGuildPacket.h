#pragma once

#include "Game/protocol/core/GPPacketFieldsGuild.h"
#include "Game/protocol/core/GPPacketRecord.h"

// Base of the guild, arena and siege packet records.
template <uint16_t Id> using GPGuildPacket = GPPacketRecord<Id, kGPGuildPacketFields>;
