#pragma once

#include "Game/protocol/GPPacketField.h"

// Packet schema: fields of the siege, arena, raid and connection packets written so far.
namespace GPSiegeFields {
using namespace GPFields;
using GPFieldFlag::Secret;

// Costume request. Kept at its 18 bytes: the u64 the table once listed at 18 would lie beyond the packet's
// end, so it is not part of the layout.
inline constexpr GPPacketField k3153[] = {U32("Kind", 6), U64("HeroUID", 10)};

// Enter a raid battle. Kept at its 38 bytes: the u16 once listed at 22 overlapped the date-time that sits
// there, so only the date-time is part of the layout.
inline constexpr GPPacketField k3406[] = {
    U32("RaidIndex", 6),
    U64("RaidUID", 10),
    U32("Value", 18),
    Record("DateTime", 22, 16, "GPDateTime"),
};

// Game-server login and re-login: the user id and the five payment texts are secrets.
inline constexpr GPPacketField kServerLoginSecrets[] = {
    Text("UserID", 14, 64, Secret),         Text("PaymentText1", 78, 256, Secret),
    Text("PaymentText2", 334, 256, Secret), Text("PaymentText3", 590, 256, Secret),
    Text("PaymentText4", 846, 128, Secret), Text("PaymentText5", 974, 16, Secret),
};

inline constexpr GPPacketField k3542Secrets[] = {
    Text("PaymentText1", 6, 256, Secret),   Text("PaymentText2", 262, 256, Secret),
    Text("PaymentText3", 518, 256, Secret), Text("PaymentText4", 774, 128, Secret),
    Text("PaymentText5", 902, 16, Secret),
};

} // namespace GPSiegeFields

inline constexpr GPPacketFieldSet kGPSiegePacketFields[] = {
    {3153, GPSiegeFields::k3153},
    {3406, GPSiegeFields::k3406},
    {3500, GPSiegeFields::kServerLoginSecrets, false},
    {3503, GPSiegeFields::kServerLoginSecrets, false},
    {3542, GPSiegeFields::k3542Secrets, false},
};
