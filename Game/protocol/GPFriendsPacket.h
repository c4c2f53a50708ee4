#pragma once

#include "Game/protocol/GPPacketFieldsFriends.h"
#include "Game/protocol/GPPacketRecord.h"

// Base of the friend, chat, mail and event packet records.
template <uint16_t Id> using GPFriendsPacket = GPPacketRecord<Id, kGPFriendsPacketFields>;
