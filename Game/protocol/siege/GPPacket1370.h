#pragma once

// The guild contribution answer is read through its named record.
#include "Game/protocol/siege/GPPacketGuildContributionAck.h"
