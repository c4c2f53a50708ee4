#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory_resource>
#include <mutex>
#include <vector>

#include "Game/data/containers/GPFlatMap.h"
#include "Game/data/containers/GPFlatStringTable.h"
#include "Game/data/containers/GPFlatTable.h"
#include "Game/data/mdb/GPMDBRecordArena.h"

class GPMDBArenaRewardRange;
class GPMDBCashItemTemplate;
class GPMDBCostumeTemplate;
class GPMDBEventTemplate;
class GPMDBFormationPositionTemplate;
class GPMDBFormationTemplate;
class GPMDBGameConstData;
class GPMDBGuildSkillTemplate;
class GPMDBHeroEnchantTemplate;
class GPMDBHeroTemplateS;
class GPMDBHeroUpgradeTemplate;
class GPMDBItemCollectionTemplate;
class GPMDBItemTemplate;
class GPMDBLimitlessTowerFloor;
class GPMDBProjectileTemplate;
class GPMDBQuestTemplate;
class GPMDBRaidItemMakeTemplate;
class GPMDBRandomBox;
class GPMDBSection18Record;
class GPMDBSection19Record;
class GPMDBSection20Record;
class GPMDBSection26Record;
class GPMDBSection27Record;
class GPMDBSection31Record;
class GPMDBSection34Record;
class GPMDBSelectBox;
class GPMDBSelectBoxInfo;
class GPMDBSkillAbnormalTemplateS;
class GPMDBSkillEffectTemplate;
class GPMDBSkillHitData;
class GPMDBSkillTemplate;
class GPMDBStageMapTemplate;
class GPMDBStageTemplate;
class GPMDBVipBenefitTemplate;
class GPMDBWeekDungeonTemplate;
class GPMDBLoader;
enum EGameConstDataContentType : uint32_t;

// The one owner of the master-data tables. Load reads the downloaded master-data file in one pass and feeds
// the rule tables outside the manager on the way (experience, formation positions, the stage table, the
// item collection, the stage chain); Clear empties all of them again.
//
// The resource patcher reloads on its worker thread. Load and Clear hold the manager's table lock for their
// whole run and every lookup takes it, so a lookup answers from the old tables, from none or from the new
// ones, never from half a table. A record stays valid only while the tables are not cleared: code on
// another thread than the one that reloads holds a TableLock for as long as it uses what it looked up.
class GPMDBManager {
public:
    static constexpr int kSectionCount = 35;
    // The file record size of each section 1..35 (index 0 unused).
    static const size_t kRecordSizes[kSectionCount + 1];

    using QuestTable = GPFlatMap<int32_t, GPMDBQuestTemplate*>;
    using ArenaRewardTable = GPFlatMap<int32_t, GPMDBArenaRewardRange*>;
    using GameConstTable = GPFlatMap<int32_t, GPMDBGameConstData*>;
    using Section20Table = GPFlatMap<int32_t, GPMDBSection20Record*>;

    // Holds the table lock for its scope (it may be taken again by the same thread).
    class TableLock {
    public:
        explicit TableLock(const GPMDBManager& manager);
        TableLock();
        TableLock(const TableLock&) = delete;
        TableLock& operator=(const TableLock&) = delete;

    private:
        std::unique_lock<std::recursive_mutex> m_lock;
    };

    static GPMDBManager& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GPMDBManager();
    ~GPMDBManager();
    GPMDBManager(const GPMDBManager&) = delete;
    GPMDBManager& operator=(const GPMDBManager&) = delete;

    // Reads the named file of the resource folder. True only when the whole file was read, every section
    // that decides it stored its last record, and the trailer equals the byte sum. A missing name or file
    // gives false and changes nothing; records stored before a failure stay. Load only adds: a reload is
    // Clear followed by Load.
    bool Load(const char* fileName);
    // Load of a file already in memory.
    bool LoadFromMemory(const uint8_t* data, size_t size);
    // Destroys every record and empties every table, including the derived tables the loader fills
    // (formation positions, stage-table records, item collection, stage chain); the stage-table flags,
    // the progress arrays and the experience tables stay. The records' storage is kept for the next load.
    void Clear();
    // True after a Load that returned true, until the next Clear or failed Load.
    bool IsLoaded() const { return m_loaded.load(); }

    // Heroes, skills and items.
    const GPMDBHeroTemplateS* FindHeroTemplate(uint32_t templateID) const;
    int64_t SumHeroTemplateValues(uint32_t templateID) const;
    const GPMDBItemTemplate* FindItemTemplate(uint32_t templateID) const;
    const GPFlatTable<GPMDBItemTemplate>& GetItemTemplateTable() const { return m_itemTemplates; }
    int64_t SumItemTemplateValues(uint32_t templateID) const;
    const GPMDBSkillTemplate* FindSkillTemplate(uint32_t skillID) const;
    const GPMDBSkillAbnormalTemplateS* FindSkillModule(uint32_t abnormalID) const;
    int64_t SumSkillModuleValues(const GPMDBSkillAbnormalTemplateS* module) const;
    const GPMDBSkillEffectTemplate* FindSkillEffect(uint32_t effectID) const;
    const GPMDBSkillHitData* FindSkillHitData(uint32_t heroTemplateID, int32_t skillNumber) const;
    // Hero template id x 2^32 + the skill number sign-extended, wrapping in unsigned 64-bit arithmetic.
    static uint64_t HitDataKey(uint32_t heroTemplateID, int32_t skillNumber) {
        return (static_cast<uint64_t>(heroTemplateID) << 32) +
               static_cast<uint64_t>(static_cast<int64_t>(skillNumber));
    }
    const GPMDBHeroEnchantTemplate* FindHeroEnchant(int targetGrade, int targetEnchant,
                                                    int materialGrade) const;
    const GPMDBHeroUpgradeTemplate* FindHeroUpgradeRecord(uint32_t heroTemplateID) const;
    const GPFlatTable<GPMDBCostumeTemplate>& GetCostumeTemplateTable() const { return m_costumes; }
    // Null for costume id 0.
    const GPMDBCostumeTemplate* FindCostumeTemplate(uint32_t costumeID) const;
    // The highest-grade hero template of the costume's hero group, the first in text order of the ids
    // among equals; 0 for costume 0, an absent costume or no such hero.
    uint32_t FindHeroTemplateOfCostume(uint32_t costumeID) const;
    // Empties the list, then appends the costume ids of the template's hero group in costume-id order;
    // nothing happens when the template is absent or the list is null.
    void GetCostumesOfHero(uint32_t heroTemplateID, std::list<uint32_t>* costumeIDs) const;

    // Shop, boxes and raid recipes.
    const GPMDBCashItemTemplate* FindCashItemTemplate(uint32_t cashItemID) const;
    // The cash items in file order.
    const std::vector<const GPMDBCashItemTemplate*>& GetCashItemTemplateList() const {
        return m_cashItemList;
    }
    const GPMDBRandomBox* FindRandomBox(uint32_t boxID) const;
    const GPMDBSelectBoxInfo* FindSelectBox(uint32_t boxID) const;
    // Appends, in entry-id order, every choice of the select box; the list is not emptied first.
    void GetSelectBoxEntries(uint32_t selectBoxID, std::list<const GPMDBSelectBox*>* entries) const;
    const GPFlatTable<GPMDBRaidItemMakeTemplate>& GetRaidItemMakeTable() const { return m_raidItemMakes; }
    const GPMDBRaidItemMakeTemplate* FindRaidItemMake(uint32_t recipeID) const;

    // Stages, quests, dungeons and the tower.
    const GPMDBStageTemplate* FindStageTemplate(uint32_t stageID) const;
    const GPMDBStageMapTemplate* FindStageMap(uint32_t stageID) const;
    const GPMDBStageMapTemplate* FindStageMapBySecondKey(int32_t secondKey) const;
    // The quest type is cut to 16 bits.
    const QuestTable* GetQuestTemplatesOfType(int32_t questType) const;
    const GPMDBQuestTemplate* FindQuestTemplate(int32_t questType, int32_t questID) const;
    const GPMDBWeekDungeonTemplate* FindWeekDungeonTemplate(uint32_t dungeonID) const;
    const GPMDBLimitlessTowerFloor* FindLimitlessTowerFloor(uint32_t floor) const;

    // Formations, guild, VIP, arena, events and constants.
    const GPMDBFormationTemplate* FindFormationTemplate(uint32_t key) const;
    const GPMDBProjectileTemplate* FindProjectileTemplate(uint32_t projectileID) const;
    // The first guild skill in id order whose selector bytes equal the low 8 bits of the arguments.
    const GPMDBGuildSkillTemplate* FindGuildSkill(int firstSelector, int secondSelector) const;
    // The value for VIP grade 1..10 of the benefit kind; 0 for an absent kind or another grade.
    int GetVipBenefitValue(uint32_t benefitKind, int vipGrade) const;
    const ArenaRewardTable* GetArenaRewardRanges(int32_t rangeKind) const;
    const GPFlatTable<GPMDBEventTemplate>& GetEventTable() const { return m_events; }
    const GPMDBGameConstData* FindGameConstData(EGameConstDataContentType contentType, int32_t subKey) const;
    const GPMDBSection26Record* FindSection26Record(int32_t key) const;
    const GPFlatTable<GPMDBSection34Record>& GetSection34Table() const { return m_section34; }

    // The stored-only sections, for tools and tests.
    const GPFlatTable<GPMDBFormationPositionTemplate>& GetFormationPositionTable() const {
        return m_formationPositions;
    }
    const GPFlatTable<GPMDBSection18Record>& GetSection18Table() const { return m_section18; }
    const GPFlatTable<GPMDBSection19Record>& GetSection19Table() const { return m_section19; }
    const GPFlatMap<int32_t, Section20Table>& GetSection20Table() const { return m_section20; }
    const GPFlatTable<GPMDBSection27Record>& GetSection27Table() const { return m_section27; }
    const GPFlatTable<GPMDBSection31Record>& GetSection31Table() const { return m_section31; }
    const GPFlatTable<GPMDBItemCollectionTemplate>& GetItemCollectionTable() const {
        return m_itemCollection;
    }
    const GPFlatStringTable<GPMDBHeroTemplateS>& GetHeroTemplateTable() const { return m_heroTemplates; }

private:
    friend class GPMDBLoader;

    void DestroyRecords();
    // Puts every table in walking order, so that a walk after a load finds the work done.
    void SealTables();

    mutable std::recursive_mutex m_tableLock;
    std::atomic<bool> m_loaded{false};
    GPMDBRecordArena m_records; // every record of the tables below

    GPFlatTable<GPMDBFormationPositionTemplate> m_formationPositions; // section 1
    GPFlatTable<GPMDBLimitlessTowerFloor> m_towerFloors;              // 2
    GPFlatTable<GPMDBHeroEnchantTemplate> m_heroEnchants;             // 3
    GPFlatTable<GPMDBHeroUpgradeTemplate> m_heroUpgrades;             // 4
    GPFlatStringTable<GPMDBHeroTemplateS> m_heroTemplates;            // 5
    GPFlatTable<GPMDBStageMapTemplate> m_stageMaps;                   // 6
    GPFlatTable<GPMDBStageMapTemplate> m_stageMapsBySecondKey;        // 6, records of m_stageMaps
    GPFlatTable<GPMDBItemCollectionTemplate> m_itemCollection;        // 7
    GPFlatTable<GPMDBItemTemplate> m_itemTemplates;                   // 8
    GPFlatTable<GPMDBCashItemTemplate> m_cashItems;                   // 9
    std::vector<const GPMDBCashItemTemplate*> m_cashItemList;         // 9, records of m_cashItems
    GPFlatTable<GPMDBSkillEffectTemplate> m_skillEffects;             // 11
    GPFlatTable<GPMDBSkillAbnormalTemplateS> m_skillAbnormals;        // 12
    GPFlatTable<GPMDBSkillTemplate> m_skillTemplates;                 // 10
    GPFlatTable<GPMDBSkillHitData, uint64_t> m_skillHitData;          // 13
    GPFlatTable<GPMDBStageTemplate> m_stageTemplates;                 // 14
    GPFlatTable<GPMDBProjectileTemplate> m_projectiles;               // 15
    GPFlatMap<int16_t, QuestTable> m_quests;                          // 16
    GPFlatTable<GPMDBRandomBox> m_randomBoxes;                        // 17
    GPFlatTable<GPMDBSection18Record> m_section18;                    // 18
    GPFlatTable<GPMDBSection19Record> m_section19;                    // 19
    GPFlatMap<int32_t, Section20Table> m_section20;                   // 20
    GPFlatTable<GPMDBFormationTemplate> m_formations;                 // 21
    GPFlatTable<GPMDBWeekDungeonTemplate> m_weekDungeons;             // 22
    GPFlatTable<GPMDBSelectBox> m_selectBoxes;                        // 24
    GPFlatTable<GPMDBSelectBoxInfo> m_selectBoxInfos;                 // 23
    GPFlatTable<GPMDBCostumeTemplate> m_costumes;                     // 25
    GPFlatTable<GPMDBSection26Record> m_section26;                    // 26
    GPFlatTable<GPMDBSection27Record> m_section27;                    // 27
    GPFlatTable<GPMDBGuildSkillTemplate> m_guildSkills;               // 28
    GPFlatTable<GPMDBRaidItemMakeTemplate> m_raidItemMakes;           // 29
    GPFlatTable<GPMDBVipBenefitTemplate> m_vipBenefits;               // 30
    GPFlatTable<GPMDBSection31Record> m_section31;                    // 31
    GPFlatTable<GPMDBEventTemplate> m_events;                         // 33
    GPFlatMap<int32_t, ArenaRewardTable> m_arenaRewardRanges;         // 32
    GPFlatTable<GPMDBSection34Record> m_section34;                    // 34
    GPFlatMap<int32_t, GameConstTable> m_gameConstData;               // 35
};
