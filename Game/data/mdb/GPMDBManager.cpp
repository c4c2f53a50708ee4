/*
 * Keeps the master data and answers lookups in it. Load and LoadFromMemory run a GPMDBLoader over
 * the data, seal the tables and note the result in m_loaded; a reload needs Clear first, because
 * loading adds to what the tables hold. Records live in one arena and the tables hold pointers
 * into it, so a pointer that was handed out is good until the records are destroyed. One recursive
 * lock guards the tables, which lets locked functions call each other. The Sum functions add up a
 * template's numeric fields into a single number.
 */
#include "Game/data/mdb/GPMDBManager.h"

#include "engine/core/RebuildInPlace.h"

#include "Game/data/records/GCItemCollectionTable.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/mdb/GPMDBFormationRecords.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBLoader.h"
#include "Game/data/mdb/GPMDBSectionRecords.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/mdb/GPMDBTableRecords.h"
#include "Game/data/records/GPStageProgress.h"
#include "engine/resources/ResourcePath.h"
#include "platform/log/Log.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <limits>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Must stay the same cast as the loader's AsKey, so an ID above the signed range is looked up
// under the negative key it was stored with.
int32_t AsRecordKey(uint32_t value) {
    return static_cast<int32_t>(value);
}

// Truncates toward zero; NaN gives 0 and values beyond the range the nearest end.
int64_t SaturateToInt64(float value) {
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // The bound is 2^63, which a float holds exactly, while the largest int64_t would round up to
    // it. The test therefore includes the bound, the first value that no longer fits.
    if (value >= 9223372036854775808.0f) {
        return std::numeric_limits<int64_t>::max();
    }
    // -2^63 itself fits into int64_t, so here the bound is left out and falls through to the cast.
    if (value < -9223372036854775808.0f) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

// The running value of the hero sum. Integer steps wrap as 64-bit two's complement; a float step rounds
// the value to single precision, adds in single precision and truncates back.
class HeroSum {
public:
    // Signed overflow is undefined, so the addition is done unsigned, where it wraps.
    void Add(int64_t value) {
        m_value = static_cast<int64_t>(static_cast<uint64_t>(m_value) + static_cast<uint64_t>(value));
    }
    // Values with the top bit set count as negative: 0xFFFFFFFF adds -1.
    void AddU32(uint32_t value) { Add(static_cast<int32_t>(value)); }
    // The fraction is lost at each step: 10 plus 2.75 gives 12, and adding 0.5 twice to 10 still
    // gives 10. Large totals lose low digits as well: 16777217 plus 0.5 becomes 16777216, since a
    // float cannot hold the odd number. The order of the steps therefore affects the result.
    void AddFloat(float value) {
        const float rounded = static_cast<float>(m_value);
        const float sum = rounded + value;
        m_value = SaturateToInt64(sum);
    }
    int64_t Get() const { return m_value; }

private:
    int64_t m_value = 0;
};

constexpr const char* kMasterDataTag = "MasterData";
// Pieces of the file the loader reads at a time: big enough that the reads (each one a system call) are
// few, small enough that the piece is still in the cache when its records are descrambled out of it.
constexpr size_t kMasterDataReadPieceSize = 256 * 1024;

} // namespace

// Indexed by section number, which starts at 1, so entry 0 is a filler. Entry 8, for example, is
// the 773 bytes of GPMDBItemTemplate.
const size_t GPMDBManager::kRecordSizes[kSectionCount + 1] = {
    0,  86, 32, 23, 20, 1514, 26, 24,  773, 130, 1297, 18,  30, 70, 661, 16, 366, 52,
    57, 8,  14, 72, 24, 53,   16, 119, 5,   5,   80,   904, 44, 15, 18,  13, 14,  130,
};

// For callers that walk a table or use several lookups together. The lock is recursive, so the
// Find functions can be called while it is held by the same thread.
GPMDBManager::TableLock::TableLock(const GPMDBManager& manager) : m_lock(manager.m_tableLock) {}

GPMDBManager::TableLock::TableLock() : TableLock(GetInstance()) {}

GPMDBManager& GPMDBManager::GetInstance() {
    static GPMDBManager manager;
    return manager;
}

void GPMDBManager::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

// Function-local statics are destroyed in the reverse order in which their construction finished.
// A further singleton fed by the loader belongs in this list too.
GPMDBManager::GPMDBManager() {
    // The tables the loader feeds are built first, so they outlive the manager at exit.
    GPGameRule::GetInstance();
    GPFormationPositionTable::GetInstance();
    GCStageTable::GetInstance();
    GCItemCollectionTable::GetInstance();
    GPStageProgress::GetInstance();
}

// Releases the manager's own records only; the derived tables are separate singletons and keep
// their contents.
GPMDBManager::~GPMDBManager() {
    DestroyRecords();
}

namespace {

// The file read once, front to back, in pieces through one buffer, so a load never holds a second copy of
// the file in memory.
struct MasterDataFileSource {
    // Both pointers are borrowed: Load closes the file and owns the buffer, and they have to
    // outlive the loader's run.
    std::FILE* file;
    uint8_t* buffer;
    size_t capacity;
    // Tells a read error from the normal end of the file, as fread can return 0 for both.
    bool failed = false;

    // Each call overwrites the buffer, so the piece before must be used up. The loader sees to
    // that by copying the rest of a piece out before it asks for the next.
    static bool Refill(void* context, const uint8_t** data, size_t* size) {
        MasterDataFileSource& source = *static_cast<MasterDataFileSource*>(context);
        // A short last piece is normal: a 600000-byte file arrives as 262144, 262144 and 75712
        // bytes.
        const size_t got = std::fread(source.buffer, 1, source.capacity, source.file);
        // Once set, the mark stays, even if a later read succeeds.
        source.failed = source.failed || std::ferror(source.file) != 0;
        *data = source.buffer;
        *size = got;
        return got > 0;
    }
};

} // namespace

bool GPMDBManager::Load(const char* fileName) {
    if (fileName == nullptr || fileName[0] == '\0') {
        return false;
    }
    const Game::ResourcePath path(fileName);
    std::FILE* file = path.IsEmpty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // A file that cannot be opened leaves the tables and m_loaded as they were.
        return false;
    }
    struct stat info;
    // The loader takes st_size as the total it may read and checks counts against it, and only a
    // regular file gives a size that can serve for this.
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        Platform::Log(Platform::LogLevel::Warning, kMasterDataTag, "cannot read %s", fileName);
        return false;
    }
    // The file goes through one buffer that stays in the cache: each piece is read into it and the
    // records are descrambled on their way out of it into their place.
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[kMasterDataReadPieceSize]);
    MasterDataFileSource source{file, buffer.get(), kMasterDataReadPieceSize};
    bool loaded = false;
    {
        // Held over the whole run and the sealing, so a lookup from another thread waits instead
        // of meeting half-filled tables.
        Guard guard(m_tableLock);
        GPMDBLoader loader(*this, static_cast<size_t>(info.st_size), &MasterDataFileSource::Refill, &source);
        loaded = loader.Run();
        // Also done after a failed load: the records read up to that point stay in the tables and
        // can be looked up.
        SealTables();
        m_loaded.store(loaded);
    }
    std::fclose(file);
    // To the loader a read error looks like a file that ends early, so the cause is logged here.
    if (source.failed) {
        Platform::Log(Platform::LogLevel::Warning, kMasterDataTag, "cannot read %s", fileName);
    }
    return loaded;
}

// The bytes are needed only during the call, because the records are copied into the arena. Null
// data counts as an empty file and gives false.
bool GPMDBManager::LoadFromMemory(const uint8_t* data, size_t size) {
    Guard guard(m_tableLock);
    GPMDBLoader loader(*this, data, size);
    const bool loaded = loader.Run();
    SealTables();
    m_loaded.store(loaded);
    return loaded;
}

// Empties the tables the loader derived from the records as well, so that a new load does not add
// to old entries. The experience values in GPGameRule are left as they are. Pointers obtained from
// the Find functions must not be used after this.
void GPMDBManager::Clear() {
    Guard guard(m_tableLock);
    DestroyRecords();
    GPFormationPositionTable::GetInstance().Clear();
    GCStageTable::GetInstance().ClearStages();
    GCItemCollectionTable::GetInstance().ClearEntries();
    GPStageProgress::GetInstance().Clear();
    m_loaded.store(false);
}

// The records live in the arena, which is rewound once no table names them any more.
void GPMDBManager::DestroyRecords() {
    // A new table of records has to be added here; one left out would keep pointers into memory
    // that the next load fills again.
    m_formationPositions.Clear();
    m_towerFloors.Clear();
    m_heroEnchants.Clear();
    m_heroUpgrades.Clear();
    m_heroTemplates.Clear();
    m_stageMaps.Clear();
    m_stageMapsBySecondKey.Clear();
    m_itemCollection.Clear();
    m_itemTemplates.Clear();
    m_cashItems.Clear();
    m_cashItemList.clear();
    m_skillEffects.Clear();
    m_skillAbnormals.Clear();
    m_skillTemplates.Clear();
    m_skillHitData.Clear();
    m_stageTemplates.Clear();
    m_projectiles.Clear();
    m_quests.clear();
    m_randomBoxes.Clear();
    m_section18.Clear();
    m_section19.Clear();
    m_section20.clear();
    m_formations.Clear();
    m_weekDungeons.Clear();
    m_selectBoxes.Clear();
    m_selectBoxInfos.Clear();
    m_costumes.Clear();
    m_section26.Clear();
    m_section27.Clear();
    m_guildSkills.Clear();
    m_raidItemMakes.Clear();
    m_vipBenefits.Clear();
    m_section31.Clear();
    m_events.Clear();
    m_arenaRewardRanges.clear();
    m_section34.Clear();
    m_gameConstData.clear();
    // Comes last, when no table points into the arena any more. No destructors are run, which the
    // loader allows for by accepting only trivially destructible record types.
    m_records.Rewind();
}

// The hit data is only looked up, never walked, so its entries are left in file order.
void GPMDBManager::SealTables() {
    // A new table filled through the loader's ReadTable belongs in this list too. The maps of
    // maps, such as m_quests and m_gameConstData, are plain containers without this step.
    m_formationPositions.Seal();
    m_towerFloors.Seal();
    m_heroEnchants.Seal();
    m_heroUpgrades.Seal();
    m_heroTemplates.Seal();
    m_stageMaps.Seal();
    m_stageMapsBySecondKey.Seal();
    m_itemCollection.Seal();
    m_itemTemplates.Seal();
    m_cashItems.Seal();
    m_skillEffects.Seal();
    m_skillAbnormals.Seal();
    m_skillTemplates.Seal();
    m_stageTemplates.Seal();
    m_projectiles.Seal();
    m_randomBoxes.Seal();
    m_section18.Seal();
    m_section19.Seal();
    m_formations.Seal();
    m_weekDungeons.Seal();
    m_selectBoxes.Seal();
    m_selectBoxInfos.Seal();
    m_costumes.Seal();
    m_section26.Seal();
    m_section27.Seal();
    m_guildSkills.Seal();
    m_raidItemMakes.Seal();
    m_vipBenefits.Seal();
    m_section31.Seal();
    m_events.Seal();
    m_section34.Seal();
}

// Heroes, skills and items.

const GPMDBHeroTemplateS* GPMDBManager::FindHeroTemplate(uint32_t templateID) const {
    Guard guard(m_tableLock);
    // The pointer may be used after the lock is released, since the record stays in its place in
    // the arena until the records are destroyed.
    return m_heroTemplates.Find(AsRecordKey(templateID), true);
}

// Adds unsigned fields as signed 32-bit values, so 0xFFFFFFFF counts as -1. No module gives 0,
// which lets the hero sum pass on what GetModule returns without a test.
int64_t GPMDBManager::SumSkillModuleValues(const GPMDBSkillAbnormalTemplateS* module) const {
    if (module == nullptr) {
        return 0;
    }
    Guard guard(m_tableLock);
    const GPMDBSkillAbnormalTemplateS& a = *module;
    int64_t sum = 0;
    sum += static_cast<int32_t>(a.GetID());
    sum += a.GetParam1();
    sum += static_cast<int32_t>(a.GetValue26());
    sum += a.GetDuration();
    sum += a.GetParam2();
    sum += a.GetParam3();
    sum += static_cast<int32_t>(a.GetEffectID());
    // The loader linked the effect when it read the module. Without one, the sum consists of the
    // module's own fields, its effect ID among them.
    if (const GPMDBSkillEffectTemplate* effect = a.GetEffect()) {
        sum += static_cast<int32_t>(effect->GetValue1());
        sum += static_cast<int32_t>(effect->GetValue2());
        sum += static_cast<int32_t>(effect->GetValue3());
        sum += static_cast<int32_t>(effect->GetID());
        sum += effect->GetKind();
    }
    sum += static_cast<int32_t>(a.GetChance());
    sum += static_cast<int32_t>(a.GetSkillID());
    sum += a.GetKind();
    return sum;
}

// Adds the skills with their modules first, then the hero's own fields, all into one running
// value. An unknown hero gives 0.
int64_t GPMDBManager::SumHeroTemplateValues(uint32_t templateID) const {
    Guard guard(m_tableLock);
    const GPMDBHeroTemplateS* hero = m_heroTemplates.Find(AsRecordKey(templateID), true);
    if (hero == nullptr) {
        return 0;
    }
    const GPMDBHeroTemplateS& h = *hero;
    HeroSum s;
    // A skill that fills two of these slots is counted twice, and an ID without a skill record is
    // skipped. The passive IDs are added once more as plain numbers further down, the active ones
    // are not.
    const uint32_t skills[] = {h.GetActiveSkillID1(), h.GetActiveSkillID2(), h.GetPassiveSkillID1(),
                               h.GetPassiveSkillID2(), h.GetPassiveSkillID3()};
    for (const uint32_t skillID : skills) {
        const GPMDBSkillTemplate* skill = m_skillTemplates.Find(AsRecordKey(skillID), true);
        if (skill == nullptr) {
            continue;
        }
        for (int i = 0; i < skill->GetModuleCount(); ++i) {
            s.Add(SumSkillModuleValues(skill->GetModule(i)));
        }
        s.Add(skill->GetSubType());
        s.AddU32(skill->GetCooldown());
        s.Add(skill->GetValue90());
        s.Add(skill->GetIconID());
        s.Add(skill->GetTriggerKind());
        s.Add(skill->GetSkillType());
    }
    s.Add(h.IsHidden());
    s.AddU32(h.GetPhysicalAttack());
    // Float steps round the total so far, so moving this line or another among the integer steps
    // can change the result. Keep the order as it is.
    s.AddFloat(h.GetMoveSpeed());
    s.AddU32(h.GetAttackSpeed());
    s.Add(h.GetBlock());
    s.AddFloat(h.GetBodyWidth());
    s.Add(h.IsBoss());
    s.Add(h.GetCounterattack());
    s.Add(h.GetCritical());
    s.Add(h.GetCriticalHitFrame1());
    s.Add(h.GetCriticalHitFrame2());
    s.Add(h.GetCriticalApproach());
    s.Add(h.GetValue239());
    s.Add(h.GetValue237());
    s.AddU32(h.GetCriticalProjectileID());
    s.AddU32(h.GetDefence());
    s.Add(h.GetSpareStat());
    s.AddU32(h.GetValue277());
    s.Add(h.GetGrade());
    s.AddU32(h.GetGroupID());
    s.AddFloat(h.GetBodyHeight());
    s.AddU32(h.GetMaxHP());
    s.Add(h.GetNormalHitFrame());
    s.Add(h.GetIconID());
    s.Add(h.GetIntelligence());
    s.AddU32(h.GetValue253());
    s.AddFloat(h.GetAttackGrowth());
    s.AddFloat(h.GetDefenceGrowth());
    s.AddFloat(h.GetMaxHPGrowth());
    s.Add(h.GetModelID());
    s.AddU32(h.GetMagicAttack());
    s.AddU32(h.GetPassiveSkillID1());
    s.AddU32(h.GetPassiveSkillID2());
    s.AddU32(h.GetPassiveSkillID3());
    s.AddU32(h.GetNormalProjectileID());
    s.AddFloat(h.GetAttackRange());
    s.AddU32(h.GetBattleValue());
    s.Add(h.GetJob());
    s.AddFloat(h.GetSkillRange());
    return s.Get();
}

const GPMDBItemTemplate* GPMDBManager::FindItemTemplate(uint32_t templateID) const {
    Guard guard(m_tableLock);
    return m_itemTemplates.Find(AsRecordKey(templateID), true);
}

int64_t GPMDBManager::SumItemTemplateValues(uint32_t templateID) const {
    Guard guard(m_tableLock);
    const GPMDBItemTemplate* item = m_itemTemplates.Find(AsRecordKey(templateID), true);
    if (item == nullptr) {
        return 0;
    }
    const GPMDBItemTemplate& t = *item;
    // Sixteen terms of at most 32 bits each cannot overflow 64 bits, so no wrapping is needed
    // here. The template's own ID, its evolution target and its texts are not part of the sum.
    int64_t sum = 0;
    sum += static_cast<int32_t>(t.GetValue765());
    sum += static_cast<int32_t>(t.GetAttackValue());
    sum += t.GetAttackSpeed();
    sum += t.GetBlock();
    sum += t.GetCounterattack();
    sum += t.GetCritical();
    sum += static_cast<int32_t>(t.GetDefenceValue());
    sum += t.GetSpareStat();
    sum += t.GetGrade();
    sum += t.GetIconID();
    sum += t.GetIntelligence();
    sum += static_cast<int32_t>(t.GetWearSound());
    sum += static_cast<int32_t>(t.GetMaxHp());
    sum += static_cast<int32_t>(t.GetSortValue());
    sum += static_cast<int32_t>(t.GetValue111());
    sum += t.GetItemType();
    return sum;
}

const GPMDBSkillTemplate* GPMDBManager::FindSkillTemplate(uint32_t skillID) const {
    Guard guard(m_tableLock);
    return m_skillTemplates.Find(AsRecordKey(skillID), true);
}

const GPMDBSkillAbnormalTemplateS* GPMDBManager::FindSkillModule(uint32_t abnormalID) const {
    Guard guard(m_tableLock);
    return m_skillAbnormals.Find(AsRecordKey(abnormalID), true);
}

const GPMDBSkillEffectTemplate* GPMDBManager::FindSkillEffect(uint32_t effectID) const {
    Guard guard(m_tableLock);
    return m_skillEffects.Find(AsRecordKey(effectID), true);
}

const GPMDBSkillHitData* GPMDBManager::FindSkillHitData(uint32_t heroTemplateID, int32_t skillNumber) const {
    Guard guard(m_tableLock);
    // Uses the same HitDataKey as the loader's store, so the pair is packed identically on both
    // sides.
    return m_skillHitData.Find(HitDataKey(heroTemplateID, skillNumber), true);
}

const GPMDBHeroEnchantTemplate* GPMDBManager::FindHeroEnchant(int targetGrade, int targetEnchant,
                                                              int materialGrade) const {
    // The key is made of three bytes; a value that is no byte names no record rather than another one.
    const auto isByte = [](int value) { return value >= 0 && value <= 0xFF; };
    if (!isByte(targetGrade) || !isByte(targetEnchant) || !isByte(materialGrade)) {
        return nullptr;
    }
    // Grade 5, enchant 3 and material grade 2 give 0x050302, which is 328450. Without the byte
    // test, an enchant of 256 would spill into the grade's byte and read as grade 1, enchant 0.
    const int32_t key = targetGrade << 16 | targetEnchant << 8 | materialGrade;
    Guard guard(m_tableLock);
    return m_heroEnchants.Find(key, true);
}

const GPMDBHeroUpgradeTemplate* GPMDBManager::FindHeroUpgradeRecord(uint32_t heroTemplateID) const {
    Guard guard(m_tableLock);
    // The table is keyed by the hero that is upgraded, not by the one it becomes.
    return m_heroUpgrades.Find(AsRecordKey(heroTemplateID), true);
}

const GPMDBCostumeTemplate* GPMDBManager::FindCostumeTemplate(uint32_t costumeID) const {
    // ID 0 is answered as no costume, without a look at the table.
    if (costumeID == 0) {
        return nullptr;
    }
    Guard guard(m_tableLock);
    return m_costumes.Find(AsRecordKey(costumeID), true);
}

// Costumes and heroes are tied together by their group ID. Of the heroes in the costume's group,
// the one with the highest grade is returned, or 0 if the costume is unknown or no hero fits.
uint32_t GPMDBManager::FindHeroTemplateOfCostume(uint32_t costumeID) const {
    Guard guard(m_tableLock);
    const GPMDBCostumeTemplate* costume = FindCostumeTemplate(costumeID);
    if (costume == nullptr) {
        return 0;
    }
    const uint32_t group = costume->GetGroupID();
    uint8_t bestGrade = 0;
    uint32_t best = 0;
    for (const auto& [text, hero] : m_heroTemplates.GetMap()) {
        // The comparison is strict, so with grades 3, 5 and 5 the first hero of grade 5 in table
        // order wins, and a hero of grade 0 is never chosen.
        if (hero->GetGroupID() == group && hero->GetGrade() > bestGrade) {
            bestGrade = hero->GetGrade();
            best = hero->GetID();
        }
    }
    return best;
}

void GPMDBManager::GetCostumesOfHero(uint32_t heroTemplateID, std::list<uint32_t>* costumeIDs) const {
    if (costumeIDs == nullptr) {
        return;
    }
    Guard guard(m_tableLock);
    const GPMDBHeroTemplateS* hero = m_heroTemplates.Find(AsRecordKey(heroTemplateID), true);
    if (hero == nullptr) {
        return;
    }
    // Cleared only once the hero is found, so for an unknown hero the caller's list keeps what it
    // held.
    costumeIDs->clear();
    for (const auto& [id, costume] : m_costumes.GetMap()) {
        if (costume->GetGroupID() == hero->GetGroupID()) {
            costumeIDs->push_back(costume->GetCostumeID());
        }
    }
}

// Shop, boxes and raid recipes.

const GPMDBCashItemTemplate* GPMDBManager::FindCashItemTemplate(uint32_t cashItemID) const {
    Guard guard(m_tableLock);
    return m_cashItems.Find(AsRecordKey(cashItemID), true);
}

const GPMDBRandomBox* GPMDBManager::FindRandomBox(uint32_t boxID) const {
    Guard guard(m_tableLock);
    return m_randomBoxes.Find(AsRecordKey(boxID), true);
}

const GPMDBSelectBoxInfo* GPMDBManager::FindSelectBox(uint32_t boxID) const {
    Guard guard(m_tableLock);
    // Gives the box's own record; what the box offers comes from GetSelectBoxEntries.
    return m_selectBoxInfos.Find(AsRecordKey(boxID), true);
}

// Appends to the list without clearing it, unlike GetCostumesOfHero, so a caller that reuses a
// list has to empty it first. The entries are keyed by their own IDs, so those of one box are
// found by walking the whole table.
void GPMDBManager::GetSelectBoxEntries(uint32_t selectBoxID,
                                       std::list<const GPMDBSelectBox*>* entries) const {
    if (entries == nullptr) {
        return;
    }
    Guard guard(m_tableLock);
    for (const auto& [id, entry] : m_selectBoxes.GetMap()) {
        if (entry->GetSelectBoxID() == selectBoxID) {
            entries->push_back(entry);
        }
    }
}

const GPMDBRaidItemMakeTemplate* GPMDBManager::FindRaidItemMake(uint32_t recipeID) const {
    Guard guard(m_tableLock);
    return m_raidItemMakes.Find(AsRecordKey(recipeID), true);
}

// Stages, quests, dungeons and the tower.

const GPMDBStageTemplate* GPMDBManager::FindStageTemplate(uint32_t stageID) const {
    Guard guard(m_tableLock);
    return m_stageTemplates.Find(AsRecordKey(stageID), true);
}

const GPMDBStageMapTemplate* GPMDBManager::FindStageMap(uint32_t stageID) const {
    Guard guard(m_tableLock);
    return m_stageMaps.Find(AsRecordKey(stageID), true);
}

const GPMDBStageMapTemplate* GPMDBManager::FindStageMapBySecondKey(int32_t secondKey) const {
    Guard guard(m_tableLock);
    // This index holds the same records as m_stageMaps, so the pointer equals the one FindStageMap
    // gives for that stage.
    return m_stageMapsBySecondKey.Find(secondKey, true);
}

// Returns the inner map itself, and the lock ends with the call. A caller that walks the map
// should hold a TableLock meanwhile, as Clear destroys it.
const GPMDBManager::QuestTable* GPMDBManager::GetQuestTemplatesOfType(int32_t questType) const {
    Guard guard(m_tableLock);
    // The type is cut to 16 bits, so 65537 finds type 1. An unknown type gives null and adds no
    // empty map.
    const auto it = m_quests.find(static_cast<int16_t>(questType));
    return it == m_quests.end() ? nullptr : &it->second;
}

const GPMDBQuestTemplate* GPMDBManager::FindQuestTemplate(int32_t questType, int32_t questID) const {
    Guard guard(m_tableLock);
    // Takes the lock a second time on the same thread; holding it here as well keeps the map in
    // place until the search below is done.
    const QuestTable* quests = GetQuestTemplatesOfType(questType);
    if (quests == nullptr) {
        return nullptr;
    }
    const auto it = quests->find(questID);
    return it == quests->end() ? nullptr : it->second;
}

const GPMDBWeekDungeonTemplate* GPMDBManager::FindWeekDungeonTemplate(uint32_t dungeonID) const {
    Guard guard(m_tableLock);
    return m_weekDungeons.Find(AsRecordKey(dungeonID), true);
}

const GPMDBLimitlessTowerFloor* GPMDBManager::FindLimitlessTowerFloor(uint32_t floor) const {
    Guard guard(m_tableLock);
    return m_towerFloors.Find(AsRecordKey(floor), true);
}

// Formations, guild, VIP, arena, events and constants.

const GPMDBFormationTemplate* GPMDBManager::FindFormationTemplate(uint32_t key) const {
    Guard guard(m_tableLock);
    return m_formations.Find(AsRecordKey(key), true);
}

const GPMDBProjectileTemplate* GPMDBManager::FindProjectileTemplate(uint32_t projectileID) const {
    Guard guard(m_tableLock);
    return m_projectiles.Find(AsRecordKey(projectileID), true);
}

const GPMDBGuildSkillTemplate* GPMDBManager::FindGuildSkill(int firstSelector, int secondSelector) const {
    // Selectors and record values are compared by their low byte, so 257 matches 1, and -1 matches
    // 255 whether the fields are signed or not.
    const uint8_t first = static_cast<uint8_t>(firstSelector);
    const uint8_t second = static_cast<uint8_t>(secondSelector);
    Guard guard(m_tableLock);
    // The table is keyed by ID, so the pair has to be searched for; the first match in table order
    // is returned.
    for (const auto& [id, skill] : m_guildSkills.GetMap()) {
        if (static_cast<uint8_t>(skill->GetSkillKind()) == first &&
            static_cast<uint8_t>(skill->GetSkillLevel()) == second) {
            return skill;
        }
    }
    return nullptr;
}

int GPMDBManager::GetVipBenefitValue(uint32_t benefitKind, int vipGrade) const {
    Guard guard(m_tableLock);
    const GPMDBVipBenefitTemplate* benefit = m_vipBenefits.Find(AsRecordKey(benefitKind), true);
    // An unknown kind gives 0, which a caller cannot tell from a benefit whose value is 0.
    return benefit == nullptr ? 0 : static_cast<int>(benefit->GetValue(vipGrade));
}

// As with the quest types, the inner map is returned itself, so walking it calls for a TableLock.
const GPMDBManager::ArenaRewardTable* GPMDBManager::GetArenaRewardRanges(int32_t rangeKind) const {
    Guard guard(m_tableLock);
    const auto it = m_arenaRewardRanges.find(rangeKind);
    return it == m_arenaRewardRanges.end() ? nullptr : &it->second;
}

const GPMDBGameConstData* GPMDBManager::FindGameConstData(EGameConstDataContentType contentType,
                                                          int32_t subKey) const {
    Guard guard(m_tableLock);
    // Both steps use find, so asking for a missing content type or sub-key gives null and changes
    // nothing. The outer key goes through the same cast that the loader applied.
    const auto outer = m_gameConstData.find(AsRecordKey(contentType));
    if (outer == m_gameConstData.end()) {
        return nullptr;
    }
    const auto inner = outer->second.find(subKey);
    return inner == outer->second.end() ? nullptr : inner->second;
}

const GPMDBSection26Record* GPMDBManager::FindSection26Record(int32_t key) const {
    Guard guard(m_tableLock);
    // The loader files these records under their level, so key is a level.
    return m_section26.Find(key, true);
}
