#pragma once

#include <cstdint>

class GPPacketDataDeckHero;

// One hero of the arena opponent's deck, as the arena-match answer describes it.
class GCArenaOpponentHero {
public:
    static constexpr int kValueCount = 6;

    GCArenaOpponentHero() { Reset(); }

    void Reset();
    void Set(uint32_t templateID, int16_t value1, int16_t value2, uint8_t enchant, uint8_t extraByte,
             uint32_t costumeID);
    // Every field of the packed record; a null record only clears.
    void SetFrom(const GPPacketDataDeckHero* record);

    uint32_t GetTemplateID() const { return m_templateID; }
    int16_t GetValue1() const { return m_value1; }
    int16_t GetValue2() const { return m_value2; }
    uint8_t GetEnchant() const { return m_enchant; }
    uint8_t GetExtraByte() const { return m_extraByte; }
    uint32_t GetCostumeID() const { return m_costumeID; }
    // Index 0..5; 0 outside.
    uint32_t GetValue(int i) const { return i >= 0 && i < kValueCount ? m_values[i] : 0; }
    uint8_t GetByte(int i) const { return i >= 0 && i < kValueCount ? m_bytes[i] : 0; }

private:
    uint32_t m_templateID;
    int16_t m_value1;
    int16_t m_value2;
    uint8_t m_enchant;
    uint8_t m_extraByte;
    uint32_t m_costumeID;
    uint32_t m_values[kValueCount];
    uint8_t m_bytes[kValueCount];
};
