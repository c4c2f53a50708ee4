#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Topaz item unequip (retained for a resend): the wearing hero, the item and its slot.
class GPPacket3175 : public GPSiegePacket<3175> {
public:
    int Set(uint64_t ticketValue, uint64_t heroUID, uint64_t itemUID, uint8_t slot) {
        WriteU64("TicketValue", ticketValue);
        WriteU64("HeroUID", heroUID);
        WriteU64("ItemUID", itemUID);
        WriteU8("Slot", slot);
        return 1;
    }
    void SetTicketValue(uint64_t ticketValue) { WriteU64("TicketValue", ticketValue); }
    void SetHeroUID(uint64_t heroUID) { WriteU64("HeroUID", heroUID); }
    void SetItemUID(uint64_t itemUID) { WriteU64("ItemUID", itemUID); }
    void SetSlot(uint8_t slot) { WriteU8("Slot", slot); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint64_t GetTicketValue() const { return ReadU64("TicketValue"); }
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
    uint64_t GetItemUID() const { return ReadU64("ItemUID"); }
    uint32_t GetSlot() const { return ReadU8("Slot"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
