/*
 * Unpacks a wave packet into a fixed list of spawn entries. The list's CopyFrom empties the list,
 * lets each entry unpack its own packed record, and sets the count last. Readers go through
 * GetEntry, which trusts the count alone, so stale entries behind it stay hidden.
 */
#include "Game/data/records/GCHeroSpawnList.h"

#include "Game/protocol/core/GPPacketDataSpawn.h"
#include "Game/protocol/core/GPWeekDungeonWaveData.h"

#include <cstring>

void GCHeroSpawnEntry::CopyFrom(const GPPacketDataSpawn* packed) {
    if (packed == nullptr) {
        return;
    }
    m_templateId = packed->GetHeroTemplateID();
    // The casts here and below keep the low bits that fit the field.
    m_enchant = static_cast<uint8_t>(packed->GetByte4());
    m_level = static_cast<int16_t>(packed->GetLevel());
    m_itemAttack = packed->GetItemAttack();
    m_itemDefence = packed->GetItemDefence();
    m_itemMaxHp = packed->GetItemMaxHP();
    m_itemAttackSpeed = packed->GetItemAttackSpeed();
    m_itemCritical = static_cast<int16_t>(packed->GetItemCritical());
    m_itemBlock = static_cast<int16_t>(packed->GetItemBlock());
    m_itemCounterattack = static_cast<int16_t>(packed->GetItemCounterattack());
    m_itemIntelligence = static_cast<int16_t>(packed->GetItemIntelligence());
    m_modelScale = packed->GetModelScale();
    m_formationPosition = static_cast<uint8_t>(packed->GetFormationNumber());
    m_extra = static_cast<uint8_t>(packed->GetSlot());
    std::memcpy(m_unitFlags, packed->GetUnitFlags().data(), kUnitFlagCount);
}

void GCHeroSpawnEntry::ClearValues() {
    // The flags are saved first because the assignment of a fresh entry zeroes them too.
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
    // The entries keep their old values; with a count of 0 GetEntry answers null for every index.
    m_value1 = 0;
    m_value2 = 0;
    m_count = 0;
}

const GCHeroSpawnEntry* GCHeroSpawnList::GetEntry(int index) const {
    return index >= 0 && static_cast<uint32_t>(index) < m_count ? &m_entries[index] : nullptr;
}

uint32_t GCHeroSpawnList::CopyFrom(const GPWeekDungeonWaveData* packed) {
    Clear();
    if (packed == nullptr) {
        return 0;
    }
    // The record has room for five entries whatever count it carries.
    const int taken = packed->GetUsedSpawnCount();
    for (int i = 0; i < taken; ++i) {
        m_entries[i].CopyFrom(packed->GetSpawn(i));
    }
    m_count = static_cast<uint32_t>(taken);
    // This can exceed GetCount(): a packet count of 7 answers 7 while five entries are kept.
    return packed->GetSpawnCount();
}
