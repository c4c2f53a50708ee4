#pragma once

#include <cstddef>
#include <cstdint>

// One hero to spawn in a running battle, unpacked from the packet's 64-byte entry.
class GCHeroSpawnEntry {
public:
    static constexpr std::size_t kPackedSize = 64;
    static constexpr std::size_t kUnitFlagCount = 27;

    // Reads the packed entry: u32 at 0, u8 at 4, i16 at 5, four u32 at 7..19, four i16 at 23..29, f32 at
    // 31, u8 at 35 and 36, the flag bytes from 37.
    void CopyFrom(const uint8_t* packed);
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
    float m_modelScale = 0;
    uint8_t m_formationPosition = 0;
    uint8_t m_extra = 0;
    uint8_t m_unitFlags[kUnitFlagCount] = {};
};

// The hero spawn entries of the play in progress: at most five.
class GCHeroSpawnList {
public:
    static constexpr int kMaxEntries = 5;

    GCHeroSpawnList();

    // The two leading fields and the count back to 0.
    void Clear();
    // Null when index < 0 or index >= count.
    GCHeroSpawnEntry* GetEntry(int index);
    // Takes the packet's list (a u32 count, then packed entries) of `length` bytes. A list of more than
    // five entries is cut to five, and a count larger than the bytes hold is cut to the entries present.
    // Answers the packet's count.
    uint32_t CopyFrom(const uint8_t* packed, std::size_t length);
    uint32_t GetCount() const { return m_count; }

private:
    uint32_t m_value1 = 0;
    uint32_t m_value2 = 0;
    uint32_t m_count = 0;
    GCHeroSpawnEntry m_entries[kMaxEntries];
};
