#include "Game/data/records/GCHeroSpawnList.h"

#include <cstring>

namespace {

template <typename T> T SpawnRead(const uint8_t* packed, std::size_t at) {
    T value;
    std::memcpy(&value, packed + at, sizeof value);
    return value;
}

} // namespace

void GCHeroSpawnEntry::CopyFrom(const uint8_t* packed) {
    m_templateId = SpawnRead<uint32_t>(packed, 0);
    m_enchant = packed[4];
    m_level = SpawnRead<int16_t>(packed, 5);
    m_itemAttack = SpawnRead<uint32_t>(packed, 7);
    m_itemDefence = SpawnRead<uint32_t>(packed, 11);
    m_itemMaxHp = SpawnRead<uint32_t>(packed, 15);
    m_itemAttackSpeed = SpawnRead<uint32_t>(packed, 19);
    m_itemCritical = SpawnRead<int16_t>(packed, 23);
    m_itemBlock = SpawnRead<int16_t>(packed, 25);
    m_itemCounterattack = SpawnRead<int16_t>(packed, 27);
    m_itemIntelligence = SpawnRead<int16_t>(packed, 29);
    m_modelScale = SpawnRead<float>(packed, 31);
    m_formationPosition = packed[35];
    m_extra = packed[36];
    std::memcpy(m_unitFlags, packed + 37, kUnitFlagCount);
}

void GCHeroSpawnEntry::ClearValues() {
    uint8_t flags[kUnitFlagCount];
    std::memcpy(flags, m_unitFlags, kUnitFlagCount);
    *this = GCHeroSpawnEntry();
    std::memcpy(m_unitFlags, flags, kUnitFlagCount);
}

GCHeroSpawnList::GCHeroSpawnList() {
    for (GCHeroSpawnEntry& entry : m_entries) {
        entry.ClearValues();
    }
}

void GCHeroSpawnList::Clear() {
    m_value1 = 0;
    m_value2 = 0;
    m_count = 0;
}

GCHeroSpawnEntry* GCHeroSpawnList::GetEntry(int index) {
    return index >= 0 && static_cast<uint32_t>(index) < m_count ? &m_entries[index] : nullptr;
}

uint32_t GCHeroSpawnList::CopyFrom(const uint8_t* packed, std::size_t length) {
    m_value1 = 0;
    m_value2 = 0;
    m_count = 0;
    if (packed == nullptr || length < 4) {
        return 0;
    }
    const uint32_t count = SpawnRead<uint32_t>(packed, 0);
    const std::size_t present = (length - 4) / GCHeroSpawnEntry::kPackedSize;
    uint32_t taken = 0;
    while (taken < count && taken < static_cast<uint32_t>(kMaxEntries) && taken < present) {
        m_entries[taken].CopyFrom(packed + 4 + taken * GCHeroSpawnEntry::kPackedSize);
        ++taken;
    }
    m_count = taken;
    return count;
}
