#pragma once

#include "Game/protocol/GPPacketFieldsLogin.h"
#include "Game/protocol/GPPacketRecord.h"

// Base of the login, account and stage-entry packet records.
template <uint16_t Id> using GPLoginPacket = GPPacketRecord<Id, kGPLoginPacketFields>;
