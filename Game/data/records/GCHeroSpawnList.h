#pragma once

#include <cstddef>
#include <cstdint>

class GPPacketDataSpawn;
class GPWeekDungeonWaveData;

// One hero to spawn into a running battle, unpacked from the packet's 64-byte entry.
class GCHeroSpawnEntry {
public:
    static constexpr std::size_t kUnitFlagCount = 27;

    // Every packed field unpacked; the flag bytes copied as they are. Null copies nothing.
    void CopyFrom(const GPPacketDataSpawn* packed);
    // Every field but the flag bytes back to 0.
    void ClearValues();

    uint32_t GetTemplateId() const { return m_templateId; }
    uint8_t GetEnchant() const { return m_enchant; }
    int16_t GetLevel() const { return m_level; }
    uint32_t GetItemAttack() const { return m_itemAttack; }
    uint32_t GetItemDefence() const { return m_itemDefence; }
    uint32_t GetItemMaxHp() const { return m_itemMaxHp; }
    uint32_t GetItemAttackSpeed() const { return m_itemAttackSpeed; }
    int16_t GetItemCritical() const { return m_itemCritical; }
    int16_t GetItemBlock() const { return m_itemBlock; }
    int16_t GetItemCounterattack() const { return m_itemCounterattack; }
    int16_t GetItemIntelligence() const { return m_itemIntelligence; }
    float GetModelScale() const { return m_modelScale; }
    uint8_t GetFormationPosition() const { return m_formationPosition; }
    uint8_t GetExtra() const { return m_extra; }
    const uint8_t* GetUnitFlags() const { return m_unitFlags; }

private:
    uint32_t m_templateId = 0;
    uint8_t m_enchant = 0;
    int16_t m_level = 0;
    uint32_t m_itemAttack = 0;
    uint32_t m_itemDefence = 0;
    uint32_t m_itemMaxHp = 0;
    uint32_t m_itemAttackSpeed = 0;
    int16_t m_itemCritical = 0;
    int16_t m_itemBlock = 0;
    int16_t m_itemCounterattack = 0;
    int16_t m_itemIntelligence = 0;
    float m_modelScale = 0.0f;
    uint8_t m_formationPosition = 0;
    uint8_t m_extra = 0;
    uint8_t m_unitFlags[kUnitFlagCount] = {};
};

// The heroes a raid wave spawns into the running battle: at most five.
class GCHeroSpawnList {
public:
    static constexpr int kMaxEntries = 5;

    GCHeroSpawnList();

    // The two leading fields and the count back to 0.
    void Clear();
    // Null when index < 0 or index >= count.
    const GCHeroSpawnEntry* GetEntry(int index) const;
    // Takes the packet's wave list; a list of more than five entries is cut to five. Answers the packet's
    // count; a null list empties this one and answers 0.
    uint32_t CopyFrom(const GPWeekDungeonWaveData* packed);
    uint32_t GetCount() const { return m_count; }

private:
    uint32_t m_value1 = 0;
    uint32_t m_value2 = 0;
    uint32_t m_count = 0;
    GCHeroSpawnEntry m_entries[kMaxEntries];
};
