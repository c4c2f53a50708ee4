#pragma once

#include "Game/protocol/core/GPPacketFieldsFriends.h"
#include "Game/protocol/core/GPPacketRecord.h"

// Base of the friend, chat, mail and event packet records.
template <uint16_t Id> using GPFriendsPacket = GPPacketRecord<Id, kGPFriendsPacketFields>;
