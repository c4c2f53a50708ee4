/*
 * Stores what the arena-match answer says about the opponent, unpacking and bounding it on the way
 * in. Reset blanks the whole record for construction, while Set refills it and hands the hero
 * records one by one to GCArenaOpponentHero::SetFrom.
 */
#include "Game/data/records/GCArenaOpponent.h"

#include "Game/protocol/core/GPPacketDataDeckHero.h"

#include <cstring>

void GCArenaOpponent::Reset() {
    std::memset(m_name, 0, sizeof m_name);
    std::memset(m_shortValues, 0, sizeof m_shortValues);
    std::memset(m_parts, 0, sizeof m_parts);
    std::memset(m_values, 0, sizeof m_values);
    m_leaderTemplateId = 0;
    m_extraValue2 = 0;
    for (GCArenaOpponentHero& hero : m_heroes) {
        hero.Reset();
    }
}

void GCArenaOpponent::Set(const char* name, uint32_t leaderTemplateId, int16_t value1, int16_t value2,
                          int16_t value3, uint64_t packedParts, const uint32_t* values,
                          const GPPacketDataDeckHero* heroes) {
    std::memset(m_name, 0, sizeof m_name);
    std::memset(m_shortValues, 0, sizeof m_shortValues);
    std::memset(m_parts, 0, sizeof m_parts);
    std::memset(m_values, 0, sizeof m_values);
    if (name != nullptr) {
        // The name comes from a fixed packet field that need not end in a zero.
        size_t length = 0;
        while (length < static_cast<size_t>(kNameSize) && name[length] != '\0') {
            ++length;
        }
        // m_name has 45 bytes and was just zeroed, so even a full 44-byte name keeps its closing
        // zero.
        std::memcpy(m_name, name, length);
    }
    m_leaderTemplateId = leaderTemplateId;
    m_shortValues[0] = value1;
    m_shortValues[1] = value2;
    m_shortValues[2] = value3;
    for (int k = 0; k < 4; ++k) {
        // A packed value of 0x0004000300020001 gives the parts 1, 2, 3, 4.
        m_parts[k] = static_cast<int16_t>(static_cast<uint16_t>(packedParts >> (16 * k)));
    }
    m_shortValues[3] = value3 == 0 ? int16_t{1} : value3;
    if (values != nullptr) {
        // Reads 56 bytes, so a non-null array must hold all 14 values.
        std::memcpy(m_values, values, sizeof m_values);
    }
    for (int i = 0; i < kHeroCount; ++i) {
        m_heroes[i].SetFrom(heroes != nullptr ? &heroes[i] : nullptr);
    }
}
