#pragma once

#include <cstdint>

#include "Game/data/records/GCArenaOpponentHero.h"

class GPPacketDataDeckHero;

// The opponent of the current arena match, filled by the arena-match answer: name, values and the five
// heroes of the opponent's deck.
class GCArenaOpponent {
public:
    static constexpr int kNameSize = 44;
    static constexpr int kValueCount = 14;
    static constexpr int kHeroCount = 5;

    GCArenaOpponent() { Reset(); }

    // Everything zeroed.
    void Reset();
    // Zeroes the record, copies the name (at most 44 bytes, up to its first zero) when not null, stores the
    // leader's hero template, the three values (the account level, the leader's level and the formation
    // number as the answer gives them), the fourth (the formation number, 1 when 0 is given) and the four
    // 16-bit parts of the packed value (the levels of formations 1..4, lowest first), the 14 values and the
    // five heroes (each cleared first; a null array leaves them empty).
    void Set(const char* name, uint32_t leaderTemplateId, int16_t value1, int16_t value2, int16_t value3,
             uint64_t packedParts, const uint32_t* values, const GPPacketDataDeckHero* heroes);

    // Always terminated inside the 44-byte field.
    const char* GetName() const { return m_name; }
    // Values 1..3 as given and value 4, the formation number the opponent's deck stands in (never 0).
    int16_t GetValue1() const { return m_shortValues[0]; }
    int16_t GetValue2() const { return m_shortValues[1]; }
    int16_t GetValue3() const { return m_shortValues[2]; }
    int16_t GetValue4() const { return m_shortValues[3]; }
    // Part k 1..4 of the packed value, the opponent's level of formation k; 0 outside.
    int16_t GetPart(int k) const { return k >= 1 && k <= 4 ? m_parts[k - 1] : 0; }
    // Value k 0..13; 0 outside.
    uint32_t GetValue(int k) const { return k >= 0 && k < kValueCount ? m_values[k] : 0; }
    // The hero template of the opponent's leader, whose leader bonus the enemy deck takes; its level is
    // value 2.
    uint32_t GetLeaderTemplateId() const { return m_leaderTemplateId; }
    uint32_t GetExtraValue2() const { return m_extraValue2; }
    void SetExtraValue2(uint32_t value) { m_extraValue2 = value; }
    // Entry i 0..4; null outside.
    GCArenaOpponentHero* GetHero(int i) { return i >= 0 && i < kHeroCount ? &m_heroes[i] : nullptr; }
    const GCArenaOpponentHero* GetHero(int i) const {
        return i >= 0 && i < kHeroCount ? &m_heroes[i] : nullptr;
    }

private:
    char m_name[kNameSize + 1];
    int16_t m_shortValues[4];
    int16_t m_parts[4];
    uint32_t m_values[kValueCount];
    uint32_t m_leaderTemplateId;
    uint32_t m_extraValue2;
    GCArenaOpponentHero m_heroes[kHeroCount];
};
