#pragma once

// The castle ranking answer is read through its named record.
#include "Game/protocol/siege/GPPacketCastleRankAck.h"
