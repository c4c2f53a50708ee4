/*
 * Gives read access to a relayed notice: the five values that GPPacket2010 sends, together with a
 * name record.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Acquisition notice relayed by the chat server.
class GPPacket2011 : public GPFriendsPacket<2011> {
public:
    // Hands out a pointer to the record, while the getters below return plain values.
    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
    uint32_t GetHeroTemplateID() const { return ReadU32("HeroTemplateID"); }
    uint32_t GetItemTemplateID() const { return ReadU32("ItemTemplateID"); }
    uint32_t GetRoute() const { return ReadU32("Route"); }
    uint32_t GetRouteValue1() const { return ReadU32("RouteValue1"); }
    uint32_t GetRouteValue2() const { return ReadU32("RouteValue2"); }
};
