#pragma once

#include "Game/protocol/core/GPPacketFieldsLogin.h"
#include "Game/protocol/core/GPPacketRecord.h"

// Base of the login, account and stage-entry packet records.
template <uint16_t Id> using GPLoginPacket = GPPacketRecord<Id, kGPLoginPacketFields>;
