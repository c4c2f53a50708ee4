/*
 * Copies one packed deck-hero record into plain fields, narrowing its numbers to the stored
 * widths. SetFrom takes the packet data and clears first, so nothing of the previous opponent's
 * hero shows through.
 */
#include "Game/data/records/GCArenaOpponentHero.h"

#include "Game/protocol/core/GPPacketDataDeckHero.h"

#include <cstring>

void GCArenaOpponentHero::Reset() {
    m_templateID = 0;
    m_value1 = 0;
    m_value2 = 0;
    m_enchant = 0;
    m_extraByte = 0;
    m_costumeID = 0;
    std::memset(m_values, 0, sizeof m_values);
    std::memset(m_bytes, 0, sizeof m_bytes);
}

// Leaves m_values and m_bytes alone; SetFrom fills those itself after this call.
void GCArenaOpponentHero::Set(uint32_t templateID, int16_t value1, int16_t value2, uint8_t enchant,
                              uint8_t extraByte, uint32_t costumeID) {
    m_templateID = templateID;
    m_value1 = value1;
    m_value2 = value2;
    m_enchant = enchant;
    m_extraByte = extraByte;
    m_costumeID = costumeID;
}

void GCArenaOpponentHero::SetFrom(const GPPacketDataDeckHero* record) {
    Reset();
    if (record == nullptr) {
        return;
    }
    Set(record->GetTemplateID(), static_cast<int16_t>(record->GetFirstValue()),
        static_cast<int16_t>(record->GetSecondValue()), static_cast<uint8_t>(record->GetEnchant()),
        static_cast<uint8_t>(record->GetFurtherByte()), record->GetCostumeID());
    // The values and bytes run in pairs under one index, 0 to 5.
    for (int i = 0; i < kValueCount; ++i) {
        m_values[i] = record->GetValue(i);
        m_bytes[i] = static_cast<uint8_t>(record->GetByte(i));
    }
}
