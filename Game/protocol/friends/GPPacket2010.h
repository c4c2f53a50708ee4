/*
 * Carries five unsigned 32-bit values to the chat server, each stored and read back under a field
 * name through the GPFriendsPacket base. Set fills all five in one call, and the single setters
 * rewrite one of them.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Acquisition notice to the chat server: a hero or an item, its route and two further values.
class GPPacket2010 : public GPFriendsPacket<2010> {
public:
    // Hero and item ids are both written whatever their values, so the caller supplies both on
    // each call. The result is 1 for any arguments.
    int Set(uint32_t heroTemplateID, uint32_t itemTemplateID, uint32_t route, uint32_t routeValue1,
            uint32_t routeValue2) {
        WriteU32("HeroTemplateID", heroTemplateID);
        WriteU32("ItemTemplateID", itemTemplateID);
        WriteU32("Route", route);
        WriteU32("RouteValue1", routeValue1);
        WriteU32("RouteValue2", routeValue2);
        return 1;
    }
    // The name string selects the field, so it has to match the one used in Set and in the getter.
    void SetHeroTemplateID(uint32_t heroTemplateID) { WriteU32("HeroTemplateID", heroTemplateID); }
    void SetItemTemplateID(uint32_t itemTemplateID) { WriteU32("ItemTemplateID", itemTemplateID); }
    void SetRoute(uint32_t route) { WriteU32("Route", route); }
    void SetRouteValue1(uint32_t routeValue1) { WriteU32("RouteValue1", routeValue1); }
    void SetRouteValue2(uint32_t routeValue2) { WriteU32("RouteValue2", routeValue2); }

    uint32_t GetHeroTemplateID() const { return ReadU32("HeroTemplateID"); }
    uint32_t GetItemTemplateID() const { return ReadU32("ItemTemplateID"); }
    uint32_t GetRoute() const { return ReadU32("Route"); }
    uint32_t GetRouteValue1() const { return ReadU32("RouteValue1"); }
    uint32_t GetRouteValue2() const { return ReadU32("RouteValue2"); }
};
