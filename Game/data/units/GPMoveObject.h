#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "Game/data/units/GPAbnormal.h"
#include "Game/data/units/GPSkillCoolTimeSet.h"
#include "Game/protocol/battle/GPPacketDataSkillEffect.h"

class GPMDBHeroTemplateS;
class GPMDBSkillAbnormalTemplateS;

// One unit that can stand in a battle, a hero or any other unit. Every stat is kept in parts, one per source
// (level, equipment, abnormal effects, passive skills, party leader, formation, costume and the two item
// option groups); the totals are worked out from the parts on every read. Besides the stats the record
// holds the unit's movement, action state and target, skill counters and skill-effect entries, the
// abnormal effects on it and the values the battle code keeps per unit.
//
// Adds and subtracts work in the field's own width: 16-bit parts wrap at 16 bits, 32-bit ones at 32.
class GPMoveObject {
public:
    static constexpr int16_t kDefaultMaxLevel = 30;
    static constexpr uint32_t kIdleState = 2;
    static constexpr uint32_t kMoveState = 3;
    static constexpr uint32_t kAttackState = 4;
    static constexpr uint32_t kSecondAttackState = 5;
    static constexpr uint32_t kReturnState = 6;
    static constexpr uint32_t kTargetState = 7;
    static constexpr uint32_t kDeadState = 11;
    static constexpr int32_t kAttackCap = 30000;

    static constexpr int kSkillSlotCount = 3;
    static constexpr int kEffectsPerSlot = 10;
    static constexpr int kPendingEffectCount = 10;
    static constexpr int kGroupCount = 5;
    static constexpr int kKindCount = 33;
    static constexpr int kImmunityCount = 24;
    static constexpr int kTriggerKindCount = 13;
    static constexpr int kUnitFlagCount = 27;
    static constexpr int kBattleFlagCount = 11;

    GPMoveObject();
    ~GPMoveObject() = default;
    GPMoveObject(const GPMoveObject&) = default;
    GPMoveObject& operator=(const GPMoveObject&) = default;

    // Every field back to its default: 0, level cap 30, action state 2, deck percent 100; the cool-time set
    // reset, the skill-effect entries cleared and both lists emptied.
    void Reset();

    // Identity, template and progress.
    uint32_t GetType() const { return m_d.type; }
    void SetType(uint32_t type) { m_d.type = type; }
    uint64_t GetUID() const { return m_d.uid; }
    void SetUID(uint64_t uid) { m_d.uid = uid; }
    uint32_t GetTemplateID() const { return m_d.templateID; }
    void SetTemplateID(uint32_t id) { m_d.templateID = id; }
    uint8_t GetGrade() const { return m_d.grade; }
    void SetGrade(uint8_t grade) { m_d.grade = grade; }
    uint8_t GetTargetMark() const { return m_d.targetMark; }
    void SetTargetMark(uint8_t mark) { m_d.targetMark = mark; }
    uint8_t GetEnchant() const { return m_d.enchant; }
    void SetEnchant(uint8_t enchant) { m_d.enchant = enchant; }
    int16_t GetEnchantPoint() const { return m_d.enchantPoint; }
    void SetEnchantPoint(int16_t points) { m_d.enchantPoint = points; }
    uint8_t GetUnlockFlags() const { return m_d.unlockFlags; }
    void SetUnlockFlags(uint8_t flags) { m_d.unlockFlags = flags; }
    int16_t GetLevel() const { return m_d.level; }
    void SetLevel(int16_t level) { m_d.level = level; }
    int16_t GetMaxLevel() const { return m_d.maxLevel; }
    void SetMaxLevel(int16_t level) { m_d.maxLevel = level; }
    // The low 16 bits of the stored experience, sign-extended.
    int32_t GetExp() const { return static_cast<int16_t>(static_cast<uint16_t>(m_d.exp)); }
    void SetExp(uint32_t exp) { m_d.exp = exp; }
    // 1 physical, 2 magic; written by the level formula.
    uint32_t GetAttackType() const { return m_d.attackType; }
    int32_t GetExtraAttack1() const { return m_d.extraAttack1; }
    void SetExtraAttack1(int32_t value) { m_d.extraAttack1 = value; }
    int32_t GetExtraAttack2() const { return m_d.extraAttack2; }
    int32_t GetExtraAttack3() const { return m_d.extraAttack3; }

// clang-format off
// A getter and setter of one stat part.
#define GP_PART(Name, Type, member)                                                                            \
    Type Get##Name() const { return m_d.member; }                                                              \
    void Set##Name(Type value) { m_d.member = value; }
// Add and subtract of one stat part, in the part's width.
#define GP_ADDSUB(Name, Type, member)                                                                          \
    void Add##Name(Type value) { m_d.member = WrapAdd<Type>(m_d.member, value); }                              \
    void Sub##Name(Type value) { m_d.member = WrapSub<Type>(m_d.member, value); }

    // Stat parts: base (level formula), item, abnormal, passive, item option, second option, leader,
    // formation and costume.
    GP_PART(BaseAttack, int32_t, baseAttack)
    GP_PART(ItemAttack, int32_t, itemAttack)
    GP_ADDSUB(ItemAttack, int32_t, itemAttack)
    GP_PART(AbnormalAttack, int32_t, abnormalAttack)
    GP_ADDSUB(AbnormalAttack, int32_t, abnormalAttack)
    GP_PART(PassiveAttack, int32_t, passiveAttack)
    GP_ADDSUB(PassiveAttack, int32_t, passiveAttack)
    GP_PART(LeaderAttack, int32_t, leaderAttack)
    GP_PART(FormationAttack, int32_t, formationAttack)
    GP_PART(CostumeAttack, int32_t, costumeAttack)
    GP_PART(AbnormalAttack2, int32_t, abnormalAttack2)
    GP_ADDSUB(AbnormalAttack2, int32_t, abnormalAttack2)

    GP_PART(BaseDefence, int32_t, baseDefence)
    GP_PART(ItemDefence, int32_t, itemDefence)
    GP_ADDSUB(ItemDefence, int32_t, itemDefence)
    GP_PART(AbnormalDefence, int32_t, abnormalDefence)
    GP_ADDSUB(AbnormalDefence, int32_t, abnormalDefence)
    GP_PART(PassiveDefence, int32_t, passiveDefence)
    GP_ADDSUB(PassiveDefence, int32_t, passiveDefence)
    GP_PART(ItemOptionDefence, int32_t, itemOptionDefence)
    GP_PART(SecondOptionDefence, int32_t, secondOptionDefence)
    GP_PART(LeaderDefence, int32_t, leaderDefence)
    GP_PART(FormationDefence, int32_t, formationDefence)
    GP_PART(CostumeDefence, int32_t, costumeDefence)

    GP_PART(BaseCritical, int16_t, baseCritical)
    GP_PART(ItemCritical, int16_t, itemCritical)
    GP_ADDSUB(ItemCritical, int16_t, itemCritical)
    GP_PART(AbnormalCritical, int16_t, abnormalCritical)
    GP_ADDSUB(AbnormalCritical, int16_t, abnormalCritical)
    GP_PART(PassiveCritical, int16_t, passiveCritical)
    GP_ADDSUB(PassiveCritical, int16_t, passiveCritical)
    GP_PART(ItemOptionCritical, int16_t, itemOptionCritical)
    GP_PART(SecondOptionCritical, int32_t, secondOptionCritical)
    GP_PART(BoostCritical, int32_t, boostCritical)

    GP_PART(PassiveCriticalDamage, int16_t, passiveCriticalDamage)
    GP_ADDSUB(PassiveCriticalDamage, int16_t, passiveCriticalDamage)
    GP_PART(ItemOptionCriticalDamage, int16_t, itemOptionCriticalDamage)
    GP_PART(SecondOptionCriticalDamage, int32_t, secondOptionCriticalDamage)

    GP_PART(BaseBlock, int16_t, baseBlock)
    GP_PART(ItemBlock, int16_t, itemBlock)
    GP_ADDSUB(ItemBlock, int16_t, itemBlock)
    GP_PART(AbnormalBlock, int16_t, abnormalBlock)
    GP_ADDSUB(AbnormalBlock, int16_t, abnormalBlock)
    GP_PART(PassiveBlock, int16_t, passiveBlock)
    GP_ADDSUB(PassiveBlock, int16_t, passiveBlock)
    GP_PART(ItemOptionBlock, int16_t, itemOptionBlock)
    GP_PART(SecondOptionBlock, int32_t, secondOptionBlock)

    // The stat that follows block in the templates; it has no total.
    GP_PART(BaseSpareStat, int16_t, baseSpareStat)
    GP_PART(ItemSpareStat, int16_t, itemSpareStat)
    GP_ADDSUB(ItemSpareStat, int16_t, itemSpareStat)
    GP_PART(AbnormalSpareStat, int16_t, abnormalSpareStat)
    GP_ADDSUB(AbnormalSpareStat, int16_t, abnormalSpareStat)

    GP_PART(BaseCounterattack, int16_t, baseCounterattack)
    GP_PART(ItemCounterattack, int16_t, itemCounterattack)
    GP_ADDSUB(ItemCounterattack, int16_t, itemCounterattack)
    GP_PART(AbnormalCounterattack, int16_t, abnormalCounterattack)
    GP_ADDSUB(AbnormalCounterattack, int16_t, abnormalCounterattack)
    GP_PART(PassiveCounterattack, int16_t, passiveCounterattack)
    GP_ADDSUB(PassiveCounterattack, int16_t, passiveCounterattack)
    GP_PART(ItemOptionCounterattack, int16_t, itemOptionCounterattack)
    GP_PART(SecondOptionCounterattack, int32_t, secondOptionCounterattack)

    GP_PART(BaseAttackSpeed, int16_t, baseAttackSpeed)
    GP_PART(ItemAttackSpeed, int16_t, itemAttackSpeed)
    GP_ADDSUB(ItemAttackSpeed, int16_t, itemAttackSpeed)
    GP_PART(AbnormalAttackSpeed, int16_t, abnormalAttackSpeed)
    GP_ADDSUB(AbnormalAttackSpeed, int16_t, abnormalAttackSpeed)
    GP_PART(PassiveAttackSpeed, int16_t, passiveAttackSpeed)
    GP_ADDSUB(PassiveAttackSpeed, int16_t, passiveAttackSpeed)
    GP_PART(ItemOptionAttackSpeed, int16_t, itemOptionAttackSpeed)
    GP_PART(CostumeAttackSpeed, int16_t, costumeAttackSpeed)

    GP_PART(BaseIntelligence, int16_t, baseIntelligence)
    GP_PART(ItemIntelligence, int16_t, itemIntelligence)
    GP_ADDSUB(ItemIntelligence, int16_t, itemIntelligence)
    GP_PART(AbnormalIntelligence, int16_t, abnormalIntelligence)
    GP_ADDSUB(AbnormalIntelligence, int16_t, abnormalIntelligence)
    GP_PART(PassiveIntelligence, int16_t, passiveIntelligence)
    GP_ADDSUB(PassiveIntelligence, int16_t, passiveIntelligence)
    GP_PART(ItemOptionIntelligence, int16_t, itemOptionIntelligence)
    GP_PART(SecondOptionIntelligence, int32_t, secondOptionIntelligence)
    GP_PART(BoostIntelligence, int32_t, boostIntelligence)

    // Max HP: the subtracts lower the current HP to the new max HP when it lies above it.
    GP_PART(BaseMaxHP, int32_t, baseMaxHP)
    GP_PART(ItemMaxHP, int32_t, itemMaxHP)
    void AddItemMaxHP(int32_t value) { m_d.itemMaxHP = WrapAdd<int32_t>(m_d.itemMaxHP, value); }
    void SubItemMaxHP(int32_t value) { SubMaxHPPart(m_d.itemMaxHP, value); }
    GP_PART(AbnormalMaxHP, int32_t, abnormalMaxHP)
    void AddAbnormalMaxHP(int32_t value) { m_d.abnormalMaxHP = WrapAdd<int32_t>(m_d.abnormalMaxHP, value); }
    void SubAbnormalMaxHP(int32_t value) { SubMaxHPPart(m_d.abnormalMaxHP, value); }
    GP_PART(PassiveMaxHP, int32_t, passiveMaxHP)
    void AddPassiveMaxHP(int32_t value) { m_d.passiveMaxHP = WrapAdd<int32_t>(m_d.passiveMaxHP, value); }
    void SubPassiveMaxHP(int32_t value) { SubMaxHPPart(m_d.passiveMaxHP, value); }
    GP_PART(ItemOptionMaxHP, int32_t, itemOptionMaxHP)
    GP_PART(SecondOptionMaxHP, int32_t, secondOptionMaxHP)
    GP_PART(LeaderMaxHP, int32_t, leaderMaxHP)
    GP_PART(FormationMaxHP, int32_t, formationMaxHP)
    GP_PART(CostumeMaxHP, int32_t, costumeMaxHP)

    // Damage bonus parts; the extra damage bonus is a separate percent the damage rules add.
    int32_t GetAbnormalDamageBonus() const { return m_d.abnormalDamageBonus; }
    GP_ADDSUB(AbnormalDamageBonus, int32_t, abnormalDamageBonus)
    int32_t GetPassiveDamageBonus() const { return m_d.passiveDamageBonus; }
    void AddPassiveDamageBonus(int32_t value) {
        m_d.passiveDamageBonus = WrapAdd<int32_t>(m_d.passiveDamageBonus, value);
    }
    GP_PART(ItemOptionDamageBonus, int32_t, itemOptionDamageBonus)
    GP_PART(SecondOptionDamageBonus, int32_t, secondOptionDamageBonus)
    GP_PART(DamageTakenBonus, int32_t, damageTakenBonus)
    int32_t GetExtraDamageBonus() const { return m_d.extraDamageBonus; }
    void AddExtraDamageBonus(int32_t value) {
        m_d.extraDamageBonus = WrapAdd<int32_t>(m_d.extraDamageBonus, value);
    }

    GP_PART(PassiveBlockReduction, int32_t, passiveBlockReduction)
    GP_ADDSUB(PassiveBlockReduction, int32_t, passiveBlockReduction)
    GP_PART(ItemOptionBlockReduction, int32_t, itemOptionBlockReduction)
    GP_PART(SecondOptionBlockReduction, int32_t, secondOptionBlockReduction)
    GP_PART(PassiveIntelligenceDamageBonus, int32_t, passiveIntelligenceDamageBonus)
    GP_ADDSUB(PassiveIntelligenceDamageBonus, int32_t, passiveIntelligenceDamageBonus)
    GP_PART(ItemOptionIntelligenceDamageBonus, int32_t, itemOptionIntelligenceDamageBonus)
    GP_PART(SecondOptionIntelligenceDamageBonus, int32_t, secondOptionIntelligenceDamageBonus)

    // Values of option codes that have fields of their own.
    GP_PART(ItemOptionValue11, int32_t, itemOptionValue11)
    GP_PART(ItemOptionValue12, int32_t, itemOptionValue12)
    GP_PART(ItemOptionValue114, int32_t, itemOptionValue114)
    GP_PART(Option500Value, int32_t, option500Value)
    GP_PART(SecondOptionValue114, int32_t, secondOptionValue114)
    GP_PART(ReviveHPPercent, int32_t, reviveHPPercent)
    // Both boost parts are set to one value by one battle effect and cleared together.
    void ClearBoost() {
        m_d.boostCritical = 0;
        m_d.boostIntelligence = 0;
    }

    // Current HP.
    int32_t GetHP() const { return m_d.hp; }
    void SetHP(int32_t hp) { m_d.hp = hp; }
    // Adds to the HP with the max HP as ceiling; answers the max HP.
    int32_t Heal(int32_t amount);

    // Sync values 1 to 6 are the decided attack's pending damage, its first and second critical damage, the
    // reflected damage, the heal and the hit kind (see the attack action below).
    // The item-skill mark: an attacker's item skill does not run on a target that carries its effect value.
    GP_PART(ItemSkillMark, int32_t, itemSkillMark)
    // A boss's combo count, one more at every attack of its own; some counts arm its combo attack.
    int32_t GetComboCount() const { return m_d.comboCount; }
    int32_t IncComboCount() { return m_d.comboCount = WrapAdd<int32_t>(m_d.comboCount, 1); }
    // Sync value 7 is the current skill id (see below).
    GP_PART(SyncValue7, uint32_t, currentSkillID)
    int32_t GetPassiveValue() const { return m_d.passiveValue; }
    GP_ADDSUB(PassiveValue, int32_t, passiveValue)
    GP_PART(AbnormalSlotValue1, int32_t, abnormalSlotValue1)
    GP_PART(AbnormalSlotValue2, int32_t, abnormalSlotValue2)
    GP_PART(AbnormalSlotValue3, int32_t, abnormalSlotValue3)
    GP_PART(StatScalePercent, int32_t, statScalePercent)

    // Values of active abnormal kinds (kinds 12 and 13 share one field) and of effect codes 197 and 198.
    GP_PART(AbnormalKind1Value, int32_t, kind1Value)
    GP_PART(AbnormalKind2Value, int32_t, kind2Value)
    GP_PART(AbnormalKind3Value, int32_t, kind3Value)
    GP_PART(PhysicalDamageReduction, int32_t, kind4Value)
    GP_PART(MagicDamageReduction, int32_t, kind5Value)
    GP_PART(DamageReduction, int32_t, kind6Value)
    GP_PART(AbnormalKind8Value, int32_t, kind8Value)
    GP_PART(AbnormalKind12Value, int32_t, kind12Value)
    GP_PART(AbnormalKind14Value, int32_t, kind14Value)
    GP_PART(AbnormalKind15Value, int32_t, kind15Value)
    GP_PART(AbnormalKind16Value, int32_t, kind16Value)
    GP_PART(AbnormalKind21Value, int32_t, kind21Value)
    GP_PART(AbnormalKind23Value, int32_t, kind23Value)
    GP_PART(AbnormalKind24Value, int32_t, kind24Value)
    GP_PART(AbnormalKind25Value, int32_t, kind25Value)
    GP_PART(AbnormalKind32Value, int32_t, kind32Value)
    GP_PART(EffectValue1, int32_t, effectValue1)
    GP_PART(EffectValue2, int32_t, effectValue2)

    // Position and movement.
    float GetPositionX() const { return m_d.position[0]; }
    float GetPositionY() const { return m_d.position[1]; }
    float GetPositionZ() const { return m_d.position[2]; }
    void SetPosition(float x, float y, float z) { SetPoint(m_d.position, x, y, z); }
    float GetDestinationX() const { return m_d.destination[0]; }
    float GetDestinationY() const { return m_d.destination[1]; }
    float GetDestinationZ() const { return m_d.destination[2]; }
    void SetDestination(float x, float y, float z) { SetPoint(m_d.destination, x, y, z); }
    float GetHomePositionX() const { return m_d.home[0]; }
    float GetHomePositionY() const { return m_d.home[1]; }
    float GetHomePositionZ() const { return m_d.home[2]; }
    void SetHomePosition(float x, float y, float z) { SetPoint(m_d.home, x, y, z); }
    GP_PART(MoveFlag, uint8_t, moveFlag)
    // The skill range and its bonus for a non-zero argument, else the attack range and its bonus.
    float GetRange(int skill) const {
        return skill != 0 ? m_d.skillRange + m_d.skillRangeBonus : m_d.attackRange + m_d.attackRangeBonus;
    }
    GP_PART(AttackRange, float, attackRange)
    GP_PART(SkillRange, float, skillRange)
    GP_PART(MoveDistance, float, moveDistance)
    GP_PART(LevelFlag1, uint8_t, levelFlag1)
    GP_PART(LevelFlag2, uint8_t, levelFlag2)
    GP_PART(MoveSpeed, float, moveSpeed)
    bool IsImmobile() const { return m_d.moveSpeed == 0.0f; }
    GP_PART(SecondSpeed, float, secondSpeed)
    GP_PART(ModelID, uint32_t, modelID)
    GP_PART(CostumeID, uint32_t, costumeID)
    GP_PART(CostumeValue, uint32_t, costumeValue)
    GP_PART(TeamSlot, uint32_t, teamSlot)

    // Action state and target.
    GP_PART(ActionState, uint32_t, actionState)
    GP_PART(CommandTime, uint32_t, commandTime)
    GP_PART(SyncTime, uint32_t, syncTime)
    uint32_t GetDeckValue() const { return m_d.deckValue; }
    uint32_t GetDeckPercent() const { return m_d.deckPercent; }
    void ResetDeckValues() {
        m_d.deckValue = 0;
        m_d.deckPercent = 100;
    }
    GP_PART(SpecialMode, uint8_t, specialMode)
    GP_PART(BattleValue, uint32_t, battleValue)
    uint32_t GetTargetType() const { return m_d.targetType; }
    uint64_t GetTargetUID() const { return m_d.targetUID; }
    uint8_t GetAttackFlag() const { return m_d.attackFlag; }
    // State 2, destination = the current position.
    void SetIdleState();
    // State 3 towards the point.
    void SetMoveState(float x, float y, float z);
    // State 6 towards the point (callers pass the home position).
    void SetReturnState(float x, float y, float z);
    void SetAttackState(uint32_t targetType, uint64_t targetUID, uint32_t time, uint8_t flag);
    void SetSecondAttackState(uint32_t targetType, uint64_t targetUID, uint32_t time, uint8_t flag);
    void SetTargetState(uint32_t targetType, uint64_t targetUID, uint32_t time);
    GP_PART(ActionFlag1, uint8_t, actionFlags[0])
    GP_PART(ActionFlag2, uint8_t, actionFlags[1])
    GP_PART(ActionFlag3, uint8_t, actionFlags[2])
    void ClearActionFlags() { m_d.actionFlags[0] = m_d.actionFlags[1] = m_d.actionFlags[2] = 0; }
    uint8_t IsDead() const { return m_d.dead; }
    void SetDead(uint8_t dead) { m_d.dead = dead; }
    // Set once the consequences of the unit's death have run (its fall skill, the other side's kill answers,
    // the kill's count), until it comes back into the battle: a unit dies once, whichever hit, countdown,
    // reflected damage or trigger reports its death.
    uint8_t HasDeathConsequencesRun() const { return m_d.deathConsequencesRun; }
    void SetDeathConsequencesRun(uint8_t run) { m_d.deathConsequencesRun = run; }
    uint8_t HasReviveOption() const { return m_d.reviveOption; }
    void SetReviveOption(uint8_t option) { m_d.reviveOption = option; }
    GP_PART(LocalValue1, float, localValues[0])
    GP_PART(LocalValue2, float, localValues[1])
    GP_PART(LocalValue3, float, localValues[2])
    GP_PART(LocalValue4, float, localValues[3])
    int32_t GetReviveCount() const { return m_d.reviveCount; }
    void IncReviveCount() { m_d.reviveCount = WrapAdd<int32_t>(m_d.reviveCount, 1); }

    // Skills.
    GPSkillCoolTimeSet* GetSkillCoolTime() { return &m_coolTimes; }
    const GPSkillCoolTimeSet* GetSkillCoolTime() const { return &m_coolTimes; }
    // Counter 0..3; 0 outside.
    int32_t GetSkillCounter(int i) const { return i >= 0 && i < 4 ? m_d.skillCounters[i] : 0; }
    int32_t GetSkillCounter0() const { return m_d.skillCounters[0]; }
    void SetSkillCounter0(int32_t value) { m_d.skillCounters[0] = value; }
    // Counter 1..3 (uses of that skill slot); nothing outside.
    void IncSkillCounter(int slot);
    void ResetSkillCounters() { m_d.skillCounters[1] = m_d.skillCounters[2] = m_d.skillCounters[3] = 0; }

    // Skill-effect entries of skill slots 1..3, ten per slot, and ten pending entries (slot code 999).
    int32_t GetSkillEffectCount(int slot) const { return ValidSlot(slot) ? m_d.effectCounts[slot - 1] : 0; }
    // Copies the entry into the slot's next free place: 0 for a slot outside 1..3, a null entry or a full
    // slot, else 1.
    int AddSkillEffectEntry(int slot, const GPPacketDataSkillEffect* entry);
    // Null for a slot outside 1..3 or an index outside 0..9.
    const GPPacketDataSkillEffect* GetSkillEffectEntry(int slot, int index) const;
    int AddPendingEffectEntry(const GPPacketDataSkillEffect* entry);
    // Null for an index outside 0 .. pending count - 1.
    const GPPacketDataSkillEffect* GetPendingEffectEntry(int index) const;
    int32_t GetPendingEffectCount() const { return m_d.pendingCount; }
    void ClearSkillEffects();
    // Slot 1..3; nothing outside.
    void ClearSkillEffectsOfSlot(int slot);
    void ClearPendingEffects();

    // Abnormal effects in arrival order, and the templates of effects armed on the unit.
    const std::vector<GPAbnormal>& GetAbnormalList() const { return m_abnormals; }
    std::vector<GPAbnormal>& GetAbnormalList() { return m_abnormals; }
    const std::vector<const GPMDBSkillAbnormalTemplateS*>& GetAbnormalTemplateList() const {
        return m_abnormalTemplates;
    }
    // Appends an effect built from the template with the value: 0 for a null template, else 1.
    int AddAbnormal(const GPMDBSkillAbnormalTemplateS* abnormalTemplate, uint32_t value);
    // Removes the first effect of the id and writes its value: 1; with no match writes 0 and answers 0.
    int RemoveAbnormal(uint32_t abnormalID, uint32_t* value);
    int AddAbnormalTemplate(const GPMDBSkillAbnormalTemplateS* abnormalTemplate);
    // Removes the first template reference of the id.
    bool RemoveAbnormalTemplate(uint32_t templateID);
    void ClearAbnormalList() { m_abnormals.clear(); }
    void ClearAbnormalTemplateList() { m_abnormalTemplates.clear(); }

    // Counters of abnormal groups 1..5, kinds 1..33 and immunities 1..24: 0 and no change outside.
    int32_t GetAbnormalGroupCount(int group) const {
        return InRange(group, kGroupCount) ? m_d.groupCounts[group - 1] : 0;
    }
    void IncAbnormalGroupCount(int group) { Step(m_d.groupCounts, kGroupCount, group, 1); }
    void DecAbnormalGroupCount(int group) { Step(m_d.groupCounts, kGroupCount, group, -1); }
    int32_t GetAbnormalCount(int kind) const {
        return InRange(kind, kKindCount) ? m_d.kindCounts[kind - 1] : 0;
    }
    void IncAbnormalCount(int kind) { Step(m_d.kindCounts, kKindCount, kind, 1); }
    void DecAbnormalCount(int kind) { Step(m_d.kindCounts, kKindCount, kind, -1); }
    int32_t GetImmunityCount(int kind) const {
        return InRange(kind, kImmunityCount) ? m_d.immunityCounts[kind - 1] : 0;
    }
    void IncImmunityCount(int kind) { Step(m_d.immunityCounts, kImmunityCount, kind, 1); }
    void DecImmunityCount(int kind) { Step(m_d.immunityCounts, kImmunityCount, kind, -1); }

    // Skill slot 1..3 reacting to trigger kind 1..13, and the trigger kind of each skill slot 1..3.
    int32_t GetTriggerSkillSlot(int kind) const {
        return InRange(kind, kTriggerKindCount) ? m_d.triggerSkillSlots[kind - 1] : 0;
    }
    void SetTriggerSkillSlot(int kind, int slot) {
        if (InRange(kind, kTriggerKindCount) && ValidSlot(slot)) {
            m_d.triggerSkillSlots[kind - 1] = slot;
        }
    }
    int32_t GetSkillSlotTrigger(int slot) const { return ValidSlot(slot) ? m_d.slotTriggers[slot - 1] : 0; }
    void SetSkillSlotTrigger(int kind, int slot) {
        if (ValidSlot(slot)) {
            m_d.slotTriggers[slot - 1] = kind;
        }
    }

    // Flag bytes of the spawn data, 0..26.
    uint8_t GetUnitFlag(int i) const { return i >= 0 && i < kUnitFlagCount ? m_d.unitFlags[i] : 0; }
    // Copies all 27; nothing for null.
    void SetUnitFlags(const uint8_t* flags);

    // Charges of abnormal kinds 7, 29, 31 and 33 and the use counter.
    GP_PART(AbnormalKind7Charges, int32_t, kind7Charges)
    GP_PART(AbnormalKind29Charges, int32_t, kind29Charges)
    GP_PART(AbnormalKind31Charges, int32_t, kind31Charges)
    GP_PART(AbnormalKind33Charges, int32_t, kind33Charges)
    int UseAbnormalKind7Charge() { return UseCharge(m_d.kind7Charges); }
    int UseAbnormalKind29Charge() { return UseCharge(m_d.kind29Charges); }
    int UseAbnormalKind31Charge() { return UseCharge(m_d.kind31Charges); }
    int UseAbnormalKind33Charge() { return UseCharge(m_d.kind33Charges); }
    // When at least one is left, n less with a floor of 0 and 1; else 0 and no change.
    int SubAbnormalKind29Charges(int32_t n);
    int32_t GetUseCounter() const { return m_d.useCounter; }
    void IncUseCounter() { m_d.useCounter = WrapAdd<int32_t>(m_d.useCounter, 1); }

    GP_PART(StatScaleEnabled, uint8_t, statScaleEnabled)

    // The charge-counted abnormal of the hit rules is kind 31: one charge taken when there is one.
    bool DecAbnormalCharges() { return UseAbnormalKind31Charge() != 0; }
    uint32_t GetAbnormalCharges() const {
        const int32_t left = GetAbnormalKind31Charges();
        return left < 0 ? 0u : static_cast<uint32_t>(left);
    }
    // Marks of a skill's hits: a projectile of the unit is in flight; the unit is the target of a skill's
    // final projectile hit; reactions of trigger kinds 5 and 6 to fire at the end of the action.
    GP_PART(ProjectilePending, uint8_t, projectilePending)
    GP_PART(FinalHitPending, uint8_t, finalHitPending)
    GP_PART(TriggerFlag5, uint8_t, triggerFlag5)
    GP_PART(TriggerFlag6, uint8_t, triggerFlag6)
    // State flag 4 is the trigger-5 (counter-trigger) flag: the deck's preparation clears it, the return to
    // idle (510) reads it.
    GP_PART(StateFlag4, uint8_t, triggerFlag5)
    // State flag 5 is the trigger-6 flag: an attack result sets it on a target with a kind-6 trigger, the
    // end of the action fires that trigger and clears it.
    GP_PART(StateFlag5, uint8_t, triggerFlag6)
    // The same two marks as the hit handlers set them: the attacker's counter-trigger (kind 5) and the
    // trigger-6 reaction pending on the unit.
    void SetCounterTriggerPending(uint8_t value) { m_d.triggerFlag5 = value; }
    void SetTrigger6Pending(uint8_t value) { m_d.triggerFlag6 = value; }
    // The skill the unit is running, set by its skill result and cleared at the end of the skill: its slot
    // (0 none, 1 or 2) and its id, by which its hits find their hit data.
    GP_PART(CurrentSkillSlot, uint32_t, currentSkillSlot)
    uint32_t GetRunningSkillSlot() const { return m_d.currentSkillSlot; }
    uint32_t GetCurrentSkillID() const { return GetSyncValue7(); }
    void SetCurrentSkillID(uint32_t id) { SetSyncValue7(id); }
    uint32_t GetRunningSkillNumber() const { return m_d.currentSkillID; }
    // The id of the last triggered effect applied to the unit.
    void SetLastAppliedTriggerEffect(uint32_t id) { m_d.lastAppliedTriggerEffect = id; }

// A getter, a setter and a reset of one battle flag.
#define GP_BATTLE_FLAG(n)                                                                                      \
    uint8_t GetBattleFlag##n() const { return m_d.battleFlags[n - 1]; }                                        \
    void SetBattleFlag##n(uint8_t value) { m_d.battleFlags[n - 1] = value; }                                   \
    void ResetBattleFlag##n() { m_d.battleFlags[n - 1] = 0; }
    GP_BATTLE_FLAG(1)
    GP_BATTLE_FLAG(2)
    GP_BATTLE_FLAG(3)
    GP_BATTLE_FLAG(4)
    GP_BATTLE_FLAG(5)
    GP_BATTLE_FLAG(6)
    GP_BATTLE_FLAG(7)
    GP_BATTLE_FLAG(8)
    GP_BATTLE_FLAG(9)
    GP_BATTLE_FLAG(10)
    GP_BATTLE_FLAG(11)
#undef GP_BATTLE_FLAG
    void SetTripleFlags(uint8_t flag3, uint8_t flag4, uint8_t flag5) {
        m_d.battleFlags[2] = flag3;
        m_d.battleFlags[3] = flag4;
        m_d.battleFlags[4] = flag5;
    }
    GP_PART(DamageValue, uint32_t, damageValue)
    void ResetDamageValue() { m_d.damageValue = 0; }
    GP_PART(HPSnapshot, int32_t, hpSnapshot)
    void ResetHPSnapshot() { m_d.hpSnapshot = 0; }
    GP_PART(StoredTemplateID, uint32_t, storedTemplateID)
    uint32_t GetResultValue1() const { return m_d.resultValues[0]; }
    uint32_t GetResultValue2() const { return m_d.resultValues[1]; }
    uint32_t GetResultValue3() const { return m_d.resultValues[2]; }
    // The costume put aside while a battle shows the hero without it.
    GP_PART(StoredCostumeID, uint32_t, storedCostumeID)

#undef GP_PART
#undef GP_ADDSUB

    // Partial resets (each clears only the parts it names).
    void ResetLeaderBonus();
    void ResetFormationBonus();
    void ResetCostumeBonus();
    // Every passive part, the extra damage bonus, the passive value and both level flags.
    void ResetPassiveBonus();
    // Every item-option part, the values of codes 11, 12, 114 and 500, the abnormal slot values, the revive
    // HP percent, the revive count and the death mark: the unit's lives start anew with the battle.
    void ResetItemOptions();
    void ResetSecondOptions();
    // Every abnormal part and value, the counts of groups, kinds and immunities, the charges and the use
    // counter, the stored template id and the current skill id.
    void ResetAbnormalState();

    // Totals, worked out from the parts on every call.
    int32_t GetAttack() const;
    int32_t GetDefence() const;
    int16_t GetCritical() const;
    int16_t GetCriticalDamage() const;
    int16_t GetBlock() const;
    int16_t GetCounterattack() const;
    int16_t GetAttackSpeed() const;
    int16_t GetIntelligence() const;
    int32_t GetMaxHP() const;
    int32_t GetDamageBonus() const;
    int16_t GetBlockReduction() const;
    int16_t GetIntelligenceDamageBonus() const;
    // Base, item and costume parts weighted; abnormal, passive, leader, formation and options do not count.
    int32_t GetFightingPower(int32_t wAttack, int32_t wDefence, int32_t wHP, int32_t wCritical,
                             int32_t wBlock, int32_t wCounter, int32_t wSpeed) const;

    // The level formula: fills the base attack, defence, max HP, critical and block from the level, enchant
    // and the template values, sets the attack type and the HP to the new max HP, which it answers.
    int32_t CalculateLevelStats(int16_t job, uint8_t grade, int32_t physicalAttack, int32_t magicAttack,
                                int32_t defenceBase, int32_t hpBase, float attackGrowth, float defenceGrowth,
                                float hpGrowth, float scale);
    // The level formula with the template's values; nothing for a null template.
    void InitStatsFromTemplate(const GPMDBHeroTemplateS* heroTemplate, float scale);

    // Truncation of a float toward zero into 32 bits; NaN gives 0 and values beyond the range the nearest
    // end.
    static int32_t Truncate(float value);

    // Battle presentation: the move flag is the side the unit faces (1 towards +x, drawn unmirrored; 0
    // mirrored); the local blow reports keep the blow's start and target points in local values 1..4.
    uint8_t GetFacing() const { return m_d.moveFlag; }
    void SetFacingFlag(uint8_t facing) { SetMoveFlag(facing); }
    void SetSideFlag(uint8_t side) { m_d.moveFlag = side; }
    void SetBlowPoints(float startX, float startZ, float targetX, float targetZ) {
        m_d.localValues[0] = startX;
        m_d.localValues[1] = startZ;
        m_d.localValues[2] = targetX;
        m_d.localValues[3] = targetZ;
    }

    // ---- Attack action: values kept from the decided attack to its hit and end ----
    struct ActionValues {
        uint32_t pendingHitKind = 0;
        uint32_t pendingDamage = 0;
        uint32_t pendingCritical1 = 0;
        uint32_t pendingCritical2 = 0;
        uint32_t pendingReflectDamage = 0;
        uint8_t pendingReflectFlag = 0;
        int32_t pendingHeal = 0;
        uint8_t pendingTargetEffect2 = 0;
        uint8_t animationEnded = 0;
        uint8_t projectileDone = 0;
        float approachTime = 0.0f;
    };
    // The record's sync values 1 to 6 hold the decided attack; the attack handlers' names for them go
    // through the sync-value accessors, so each value has one reader and one writer.
    uint32_t GetSyncValue6() const { return m_action.pendingHitKind; }
    void SetSyncValue6(uint32_t kind) { m_action.pendingHitKind = kind; }
    uint32_t GetPendingHitKind() const { return GetSyncValue6(); }
    void SetPendingHitKind(uint32_t kind) { SetSyncValue6(kind); }
    int32_t GetSyncValue1() const { return static_cast<int32_t>(m_action.pendingDamage); }
    void SetSyncValue1(int32_t damage) { m_action.pendingDamage = static_cast<uint32_t>(damage); }
    uint32_t GetPendingDamage() const { return static_cast<uint32_t>(GetSyncValue1()); }
    void SetPendingDamage(uint32_t damage) { SetSyncValue1(static_cast<int32_t>(damage)); }
    int32_t GetSyncValue2() const { return static_cast<int32_t>(m_action.pendingCritical1); }
    void SetSyncValue2(int32_t damage) { m_action.pendingCritical1 = static_cast<uint32_t>(damage); }
    int32_t GetSyncValue3() const { return static_cast<int32_t>(m_action.pendingCritical2); }
    void SetSyncValue3(int32_t damage) { m_action.pendingCritical2 = static_cast<uint32_t>(damage); }
    uint32_t GetPendingCriticalDamage1() const { return static_cast<uint32_t>(GetSyncValue2()); }
    void SetPendingCriticalDamage1(uint32_t damage) { SetSyncValue2(static_cast<int32_t>(damage)); }
    uint32_t GetPendingCriticalDamage2() const { return static_cast<uint32_t>(GetSyncValue3()); }
    void SetPendingCriticalDamage2(uint32_t damage) { SetSyncValue3(static_cast<int32_t>(damage)); }
    int32_t GetSyncValue4() const { return static_cast<int32_t>(m_action.pendingReflectDamage); }
    void SetSyncValue4(int32_t damage) { m_action.pendingReflectDamage = static_cast<uint32_t>(damage); }
    uint32_t GetPendingReflectDamage() const { return static_cast<uint32_t>(GetSyncValue4()); }
    void SetPendingReflectDamage(uint32_t damage) { SetSyncValue4(static_cast<int32_t>(damage)); }
    uint8_t GetPendingReflectFlag() const { return m_action.pendingReflectFlag; }
    void SetPendingReflectFlag(uint8_t flag) { m_action.pendingReflectFlag = flag; }
    int32_t GetSyncValue5() const { return m_action.pendingHeal; }
    void SetSyncValue5(int32_t heal) { m_action.pendingHeal = heal; }
    int32_t GetPendingHeal() const { return GetSyncValue5(); }
    void SetPendingHeal(int32_t heal) { SetSyncValue5(heal); }
    uint8_t HasPendingTargetEffect2() const { return m_action.pendingTargetEffect2; }
    void SetPendingTargetEffect2(uint8_t flag) { m_action.pendingTargetEffect2 = flag; }
    // The hit kind, damage, reflected damage, reflect flag and heal of the decided attack.
    void ClearPendingAttack() {
        m_action.pendingHitKind = 0;
        m_action.pendingDamage = 0;
        m_action.pendingReflectDamage = 0;
        m_action.pendingReflectFlag = 0;
        m_action.pendingHeal = 0;
    }
    // The two halves of an action with a projectile: the projectile in flight (ProjectilePending), the
    // attack animation over, the projectile landed.
    uint8_t IsAnimationEnded() const { return m_action.animationEnded; }
    void SetAnimationEnded(uint8_t flag) { m_action.animationEnded = flag; }
    uint8_t IsProjectileDone() const { return m_action.projectileDone; }
    void SetProjectileDone(uint8_t flag) { m_action.projectileDone = flag; }
    void ClearProjectileFlags() {
        m_d.projectilePending = 0;
        m_action.animationEnded = 0;
        m_action.projectileDone = 0;
    }
    // The transformed flag (battle flag 7) that the transform effect sets: the unit takes its form when its
    // skill ends.
    uint8_t IsTransformPending() const { return GetBattleFlag7(); }
    void SetTransformPending(uint8_t flag) { SetBattleFlag7(flag); }
    void ClearTransformPending() { ResetBattleFlag7(); }
    // The fell-by-hit flag (battle flag 9): damage its own attack sent back to the unit (a blow's reflected
    // damage, a skill hit's returned damage) took its last HP, and that hit posts no fall, so the fall is
    // still to be shown when the unit's action ends. A revive and the deck's preparation for battle reset it.
    uint8_t IsFallPending() const { return GetBattleFlag9(); }
    void SetFellByHit() { SetBattleFlag9(1); }
    void ClearFellByHit() { ResetBattleFlag9(); }
    float GetApproachTime() const { return m_action.approachTime; }
    void SetApproachTime(float time) { m_action.approachTime = time; }
    // The skill answer's name for the move distance: the speed of the skill dash that the battle sync steps.
    void SetSkillApproachTime(float time) { SetMoveDistance(time); }

protected:
    template <typename T> static T WrapAdd(T a, T b) {
        using U = std::make_unsigned_t<T>;
        return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
    }
    template <typename T> static T WrapSub(T a, T b) {
        using U = std::make_unsigned_t<T>;
        return static_cast<T>(static_cast<U>(static_cast<U>(a) - static_cast<U>(b)));
    }

private:
    struct Data {
        Data() = default;

        // Identity, template and progress.
        uint32_t type = 0;
        uint64_t uid = 0;
        uint32_t templateID = 0;
        uint8_t grade = 0;
        uint8_t targetMark = 0;
        uint8_t enchant = 0;
        int16_t enchantPoint = 0;
        uint8_t unlockFlags = 0;
        int16_t level = 0;
        int16_t maxLevel = kDefaultMaxLevel;
        uint32_t exp = 0;
        uint32_t attackType = 0;
        int32_t extraAttack1 = 0;
        int32_t extraAttack2 = 0;
        int32_t extraAttack3 = 0;
        // Stat parts, first block.
        int32_t baseAttack = 0, itemAttack = 0, abnormalAttack = 0, passiveAttack = 0, leaderAttack = 0,
                formationAttack = 0, abnormalAttack2 = 0;
        int32_t baseDefence = 0, itemDefence = 0, abnormalDefence = 0, passiveDefence = 0,
                itemOptionDefence = 0, leaderDefence = 0, formationDefence = 0;
        int16_t baseCritical = 0, itemCritical = 0, abnormalCritical = 0, passiveCritical = 0;
        int16_t passiveCriticalDamage = 0;
        int16_t itemOptionCritical = 0, itemOptionCriticalDamage = 0;
        int16_t baseBlock = 0, itemBlock = 0, abnormalBlock = 0, passiveBlock = 0, itemOptionBlock = 0;
        int16_t baseSpareStat = 0, itemSpareStat = 0, abnormalSpareStat = 0;
        int16_t baseCounterattack = 0, itemCounterattack = 0, abnormalCounterattack = 0,
                passiveCounterattack = 0;
        int16_t passiveAttackSpeed = 0;
        int16_t itemOptionCounterattack = 0;
        int16_t baseIntelligence = 0, itemIntelligence = 0, abnormalIntelligence = 0, passiveIntelligence = 0,
                itemOptionIntelligence = 0;
        int32_t baseMaxHP = 0, itemMaxHP = 0;
        int32_t hp = 0;
        int32_t abnormalMaxHP = 0, passiveMaxHP = 0, itemOptionMaxHP = 0, leaderMaxHP = 0, formationMaxHP = 0;
        // Battle values.
        int32_t abnormalDamageBonus = 0;
        int32_t damageTakenBonus = 0;
        int32_t extraDamageBonus = 0;
        int32_t passiveDamageBonus = 0, itemOptionDamageBonus = 0;
        int32_t passiveValue = 0;
        int32_t itemSkillMark = 0, comboCount = 0;
        int32_t kind1Value = 0, kind2Value = 0, kind3Value = 0, kind4Value = 0, kind5Value = 0,
                kind6Value = 0, kind8Value = 0, kind12Value = 0, kind14Value = 0, kind15Value = 0,
                kind16Value = 0, kind23Value = 0, kind24Value = 0, kind25Value = 0, effectValue1 = 0,
                effectValue2 = 0;
        int32_t itemOptionValue114 = 0;
        int32_t abnormalSlotValue1 = 0;
        int32_t itemOptionValue11 = 0, itemOptionValue12 = 0;
        int32_t abnormalSlotValue2 = 0, abnormalSlotValue3 = 0;
        int32_t spareValues1[5] = {};
        int32_t option500Value = 0;
        int32_t reviveHPPercent = 0;
        int32_t kind21Value = 0;
        int32_t spareValue2 = 0;
        int32_t statScalePercent = 0;
        // Stat parts, later block.
        int16_t baseAttackSpeed = 0, itemAttackSpeed = 0, abnormalAttackSpeed = 0;
        int32_t costumeAttack = 0, costumeDefence = 0;
        int16_t costumeAttackSpeed = 0;
        int16_t itemOptionAttackSpeed = 0;
        int32_t costumeMaxHP = 0;
        int32_t secondOptionDefence = 0, secondOptionCritical = 0, secondOptionCriticalDamage = 0;
        int32_t passiveBlockReduction = 0, itemOptionBlockReduction = 0, secondOptionBlockReduction = 0;
        int32_t passiveIntelligenceDamageBonus = 0, itemOptionIntelligenceDamageBonus = 0,
                secondOptionIntelligenceDamageBonus = 0;
        int32_t secondOptionIntelligence = 0, secondOptionBlock = 0, secondOptionCounterattack = 0,
                secondOptionMaxHP = 0, secondOptionDamageBonus = 0, secondOptionValue114 = 0;
        int32_t boostCritical = 0, boostIntelligence = 0;
        int32_t kind32Value = 0;
        // Movement.
        float position[3] = {};
        float destination[3] = {};
        float home[3] = {};
        uint8_t moveFlag = 0;
        float attackRange = 0.0f, attackRangeBonus = 0.0f, skillRange = 0.0f, skillRangeBonus = 0.0f;
        uint32_t spareValue3 = 0;
        float moveDistance = 0.0f;
        uint8_t levelFlag1 = 0, levelFlag2 = 0;
        float moveSpeed = 0.0f, secondSpeed = 0.0f;
        uint32_t modelID = 0, costumeID = 0, costumeValue = 0, teamSlot = 0;
        uint32_t spareValue4 = 0;
        // Action and target.
        uint32_t actionState = kIdleState;
        uint32_t commandTime = 0, syncTime = 0;
        uint32_t deckValue = 0, deckPercent = 100;
        uint8_t specialMode = 0;
        uint8_t projectilePending = 0, finalHitPending = 0, triggerFlag5 = 0, triggerFlag6 = 0;
        uint32_t currentSkillSlot = 0, currentSkillID = 0;
        uint32_t lastAppliedTriggerEffect = 0;
        uint32_t battleValue = 0;
        uint32_t targetType = 0;
        uint64_t targetUID = 0;
        uint8_t actionFlags[3] = {};
        uint8_t attackFlag = 0, dead = 0, reviveOption = 0, deathConsequencesRun = 0;
        float localValues[4] = {};
        int32_t reviveCount = 0;
        // Skills.
        int32_t skillCounters[4] = {};
        int32_t effectCounts[kSkillSlotCount] = {};
        GPPacketDataSkillEffect effects[kSkillSlotCount][kEffectsPerSlot];
        int32_t pendingCount = 0;
        GPPacketDataSkillEffect pending[kPendingEffectCount];
        // Abnormal counters, triggers, spawn flags and charges.
        int32_t groupCounts[kGroupCount] = {};
        int32_t kindCounts[kKindCount] = {};
        int32_t immunityCounts[kImmunityCount] = {};
        int32_t triggerSkillSlots[kTriggerKindCount] = {};
        int32_t slotTriggers[kSkillSlotCount] = {};
        uint8_t unitFlags[kUnitFlagCount] = {};
        int32_t kind7Charges = 0, kind29Charges = 0, kind31Charges = 0, kind33Charges = 0, useCounter = 0;
        int32_t spareValues5[2] = {};
        uint8_t statScaleEnabled = 0;
        uint8_t battleFlags[kBattleFlagCount] = {};
        uint32_t damageValue = 0;
        int32_t hpSnapshot = 0;
        uint32_t storedTemplateID = 0;
        uint32_t resultValues[3] = {};
        uint32_t storedCostumeID = 0;
    };

    static bool ValidSlot(int slot) { return slot >= 1 && slot <= kSkillSlotCount; }
    static bool InRange(int n, int count) { return n >= 1 && n <= count; }
    static void Step(int32_t* counts, int count, int n, int32_t by) {
        if (InRange(n, count)) {
            counts[n - 1] = WrapAdd<int32_t>(counts[n - 1], by);
        }
    }
    static int UseCharge(int32_t& charges) {
        if (charges < 1) {
            return 0;
        }
        --charges;
        return 1;
    }
    static void SetPoint(float* point, float x, float y, float z) {
        point[0] = x;
        point[1] = y;
        point[2] = z;
    }
    void SubMaxHPPart(int32_t& part, int32_t value);

    Data m_d;
    GPSkillCoolTimeSet m_coolTimes;
    std::vector<GPAbnormal> m_abnormals;
    std::vector<const GPMDBSkillAbnormalTemplateS*> m_abnormalTemplates;
    // Attack action
    ActionValues m_action;
    // clang-format on
};
