#include "Game/data/units/GPMoveObject.h"

#include "Game/data/rules/GPGameRule.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"

#include <cmath>
#include <cstring>

namespace {

// Sums 32-bit parts with wrapping.
template <typename... Parts> int32_t Sum32(Parts... parts) {
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<int32_t>(parts)) + ... + 0u));
}

// Sums parts as 32-bit integers and keeps the low 16 bits as a signed value.
template <typename... Parts> int16_t Sum16(Parts... parts) {
    return static_cast<int16_t>(static_cast<uint16_t>(Sum32(parts...)));
}

constexpr float kSpecialModeHPFactor = 0.6f;
constexpr float kPercentFactor = 0.01f;
constexpr float kGradeAddend = 0.5f;

} // namespace

GPMoveObject::GPMoveObject() {
    Reset();
}

void GPMoveObject::Reset() {
    m_d = Data{};
    m_coolTimes.Reset();
    m_abnormals.clear();
    m_abnormalTemplates.clear();
    m_action = ActionValues{};
}

int32_t GPMoveObject::Truncate(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

int32_t GPMoveObject::Heal(int32_t amount) {
    const int32_t maxHP = GetMaxHP();
    const int64_t healed = static_cast<int64_t>(m_d.hp) + amount;
    m_d.hp = healed > maxHP ? maxHP : static_cast<int32_t>(healed);
    return maxHP;
}

void GPMoveObject::SubMaxHPPart(int32_t& part, int32_t value) {
    part = WrapSub<int32_t>(part, value);
    const int32_t maxHP = GetMaxHP();
    if (m_d.hp > maxHP) {
        m_d.hp = maxHP;
    }
}

// States.

void GPMoveObject::SetIdleState() {
    m_d.actionState = kIdleState;
    SetPoint(m_d.destination, m_d.position[0], m_d.position[1], m_d.position[2]);
}

void GPMoveObject::SetMoveState(float x, float y, float z) {
    m_d.actionState = kMoveState;
    SetPoint(m_d.destination, x, y, z);
}

void GPMoveObject::SetReturnState(float x, float y, float z) {
    m_d.actionState = kReturnState;
    SetPoint(m_d.destination, x, y, z);
}

void GPMoveObject::SetAttackState(uint32_t targetType, uint64_t targetUID, uint32_t time, uint8_t flag) {
    m_d.actionState = kAttackState;
    m_d.targetType = targetType;
    m_d.targetUID = targetUID;
    m_d.commandTime = time;
    m_d.attackFlag = flag;
}

void GPMoveObject::SetSecondAttackState(uint32_t targetType, uint64_t targetUID, uint32_t time,
                                        uint8_t flag) {
    SetAttackState(targetType, targetUID, time, flag);
    m_d.actionState = kSecondAttackState;
}

void GPMoveObject::SetTargetState(uint32_t targetType, uint64_t targetUID, uint32_t time) {
    m_d.actionState = kTargetState;
    m_d.targetType = targetType;
    m_d.targetUID = targetUID;
    m_d.commandTime = time;
}

// Skills.

void GPMoveObject::IncSkillCounter(int slot) {
    if (ValidSlot(slot)) {
        m_d.skillCounters[slot] = WrapAdd<int32_t>(m_d.skillCounters[slot], 1);
    }
}

int GPMoveObject::AddSkillEffectEntry(int slot, const GPPacketDataSkillEffect* entry) {
    if (!ValidSlot(slot) || entry == nullptr) {
        return 0;
    }
    int32_t& count = m_d.effectCounts[slot - 1];
    if (count < 0 || count >= kEffectsPerSlot) {
        return 0;
    }
    m_d.effects[slot - 1][count] = *entry;
    ++count;
    return 1;
}

const GPPacketDataSkillEffect* GPMoveObject::GetSkillEffectEntry(int slot, int index) const {
    if (!ValidSlot(slot) || index < 0 || index >= kEffectsPerSlot) {
        return nullptr;
    }
    return &m_d.effects[slot - 1][index];
}

int GPMoveObject::AddPendingEffectEntry(const GPPacketDataSkillEffect* entry) {
    if (entry == nullptr || m_d.pendingCount < 0 || m_d.pendingCount >= kPendingEffectCount) {
        return 0;
    }
    m_d.pending[m_d.pendingCount] = *entry;
    ++m_d.pendingCount;
    return 1;
}

const GPPacketDataSkillEffect* GPMoveObject::GetPendingEffectEntry(int index) const {
    if (index < 0 || index >= m_d.pendingCount || index >= kPendingEffectCount) {
        return nullptr;
    }
    return &m_d.pending[index];
}

void GPMoveObject::ClearSkillEffects() {
    for (int slot = 1; slot <= kSkillSlotCount; ++slot) {
        ClearSkillEffectsOfSlot(slot);
    }
}

void GPMoveObject::ClearSkillEffectsOfSlot(int slot) {
    if (!ValidSlot(slot)) {
        return;
    }
    for (GPPacketDataSkillEffect& entry : m_d.effects[slot - 1]) {
        entry.Reset();
    }
    m_d.effectCounts[slot - 1] = 0;
}

void GPMoveObject::ClearPendingEffects() {
    for (GPPacketDataSkillEffect& entry : m_d.pending) {
        entry.Reset();
    }
    m_d.pendingCount = 0;
}

// Abnormal lists.

int GPMoveObject::AddAbnormal(const GPMDBSkillAbnormalTemplateS* abnormalTemplate, uint32_t value) {
    if (abnormalTemplate == nullptr) {
        return 0;
    }
    GPAbnormal abnormal;
    abnormal.InitFromTemplate(abnormalTemplate);
    abnormal.SetValue(value);
    m_abnormals.push_back(abnormal);
    return 1;
}

int GPMoveObject::RemoveAbnormal(uint32_t abnormalID, uint32_t* value) {
    for (auto it = m_abnormals.begin(); it != m_abnormals.end(); ++it) {
        if (it->GetAbnormalID() == abnormalID) {
            if (value != nullptr) {
                *value = it->GetValue();
            }
            m_abnormals.erase(it);
            return 1;
        }
    }
    if (value != nullptr) {
        *value = 0;
    }
    return 0;
}

int GPMoveObject::AddAbnormalTemplate(const GPMDBSkillAbnormalTemplateS* abnormalTemplate) {
    if (abnormalTemplate == nullptr) {
        return 0;
    }
    m_abnormalTemplates.push_back(abnormalTemplate);
    return 1;
}

bool GPMoveObject::RemoveAbnormalTemplate(uint32_t templateID) {
    for (auto it = m_abnormalTemplates.begin(); it != m_abnormalTemplates.end(); ++it) {
        if ((*it)->GetID() == templateID) {
            m_abnormalTemplates.erase(it);
            return true;
        }
    }
    return false;
}

void GPMoveObject::SetUnitFlags(const uint8_t* flags) {
    if (flags != nullptr) {
        std::memcpy(m_d.unitFlags, flags, sizeof m_d.unitFlags);
    }
}

int GPMoveObject::SubAbnormalKind29Charges(int32_t n) {
    if (m_d.kind29Charges < 1) {
        return 0;
    }
    const int64_t left = static_cast<int64_t>(m_d.kind29Charges) - n;
    m_d.kind29Charges = left < 0 ? 0 : (left > INT32_MAX ? INT32_MAX : static_cast<int32_t>(left));
    return 1;
}

// Partial resets.

void GPMoveObject::ResetLeaderBonus() {
    m_d.leaderAttack = 0;
    m_d.leaderDefence = 0;
    m_d.leaderMaxHP = 0;
}

void GPMoveObject::ResetFormationBonus() {
    m_d.formationAttack = 0;
    m_d.formationDefence = 0;
    m_d.formationMaxHP = 0;
}

void GPMoveObject::ResetCostumeBonus() {
    m_d.costumeAttack = 0;
    m_d.costumeDefence = 0;
    m_d.costumeMaxHP = 0;
    m_d.costumeAttackSpeed = 0;
}

void GPMoveObject::ResetPassiveBonus() {
    m_d.passiveAttack = 0;
    m_d.passiveDefence = 0;
    m_d.passiveCritical = 0;
    m_d.passiveCriticalDamage = 0;
    m_d.passiveBlock = 0;
    m_d.passiveCounterattack = 0;
    m_d.passiveAttackSpeed = 0;
    m_d.passiveIntelligence = 0;
    m_d.passiveMaxHP = 0;
    m_d.passiveDamageBonus = 0;
    m_d.extraDamageBonus = 0;
    m_d.passiveValue = 0;
    m_d.passiveBlockReduction = 0;
    m_d.passiveIntelligenceDamageBonus = 0;
    m_d.levelFlag1 = 0;
    m_d.levelFlag2 = 0;
}

void GPMoveObject::ResetItemOptions() {
    m_d.itemOptionDefence = 0;
    m_d.itemOptionCritical = 0;
    m_d.itemOptionCriticalDamage = 0;
    m_d.itemOptionBlock = 0;
    m_d.itemOptionCounterattack = 0;
    m_d.itemOptionAttackSpeed = 0;
    m_d.itemOptionIntelligence = 0;
    m_d.itemOptionMaxHP = 0;
    m_d.itemOptionDamageBonus = 0;
    m_d.itemOptionBlockReduction = 0;
    m_d.itemOptionIntelligenceDamageBonus = 0;
    m_d.itemOptionValue11 = 0;
    m_d.itemOptionValue12 = 0;
    m_d.itemOptionValue114 = 0;
    m_d.option500Value = 0;
    m_d.abnormalSlotValue1 = 0;
    m_d.abnormalSlotValue2 = 0;
    m_d.abnormalSlotValue3 = 0;
    m_d.reviveHPPercent = 0;
    m_d.reviveCount = 0;
    m_d.deathConsequencesRun = 0;
    m_d.spareValues5[0] = 0;
    m_d.spareValues5[1] = 0;
}

void GPMoveObject::ResetSecondOptions() {
    m_d.secondOptionDefence = 0;
    m_d.secondOptionCritical = 0;
    m_d.secondOptionCriticalDamage = 0;
    m_d.secondOptionBlock = 0;
    m_d.secondOptionCounterattack = 0;
    m_d.secondOptionIntelligence = 0;
    m_d.secondOptionMaxHP = 0;
    m_d.secondOptionDamageBonus = 0;
    m_d.secondOptionBlockReduction = 0;
    m_d.secondOptionIntelligenceDamageBonus = 0;
    m_d.secondOptionValue114 = 0;
}

void GPMoveObject::ResetAbnormalState() {
    m_d.abnormalAttack = 0;
    m_d.abnormalAttack2 = 0;
    m_d.abnormalDefence = 0;
    m_d.abnormalCritical = 0;
    m_d.abnormalBlock = 0;
    m_d.abnormalSpareStat = 0;
    m_d.abnormalCounterattack = 0;
    m_d.abnormalAttackSpeed = 0;
    m_d.abnormalIntelligence = 0;
    m_d.abnormalMaxHP = 0;
    m_d.abnormalDamageBonus = 0;
    m_d.damageTakenBonus = 0;
    m_d.kind1Value = m_d.kind2Value = m_d.kind3Value = m_d.kind4Value = m_d.kind5Value = m_d.kind6Value = 0;
    m_d.kind8Value = m_d.kind12Value = m_d.kind14Value = m_d.kind15Value = m_d.kind16Value = 0;
    m_d.kind23Value = m_d.kind24Value = m_d.kind25Value = 0;
    m_d.effectValue1 = m_d.effectValue2 = 0;
    m_d.abnormalSlotValue1 = m_d.abnormalSlotValue2 = m_d.abnormalSlotValue3 = 0;
    m_d.kind21Value = 0;
    m_d.kind32Value = 0;
    std::memset(m_d.groupCounts, 0, sizeof m_d.groupCounts);
    std::memset(m_d.kindCounts, 0, sizeof m_d.kindCounts);
    std::memset(m_d.immunityCounts, 0, sizeof m_d.immunityCounts);
    m_d.storedTemplateID = 0;
    m_d.kind7Charges = m_d.kind29Charges = m_d.kind31Charges = m_d.kind33Charges = 0;
    m_d.useCounter = 0;
    m_d.currentSkillID = 0;
    m_d.lastAppliedTriggerEffect = 0;
    std::memset(m_d.spareValues1, 0, sizeof m_d.spareValues1);
    m_d.spareValue2 = 0;
}

// Totals.

int32_t GPMoveObject::GetAttack() const {
    const int32_t sum = Sum32(m_d.baseAttack, m_d.itemAttack, m_d.abnormalAttack, m_d.passiveAttack,
                              m_d.leaderAttack, m_d.formationAttack, m_d.costumeAttack, m_d.abnormalAttack2);
    if (m_d.specialMode != 0) {
        return sum < kAttackCap ? sum : kAttackCap;
    }
    if (m_d.type == 1 && sum > kAttackCap) {
        return kAttackCap;
    }
    return sum;
}

int32_t GPMoveObject::GetDefence() const {
    return Sum32(m_d.baseDefence, m_d.itemDefence, m_d.abnormalDefence, m_d.passiveDefence,
                 m_d.itemOptionDefence, m_d.secondOptionDefence, m_d.leaderDefence, m_d.formationDefence,
                 m_d.costumeDefence);
}

int16_t GPMoveObject::GetCritical() const {
    return Sum16(m_d.baseCritical, m_d.itemCritical, m_d.abnormalCritical, m_d.passiveCritical,
                 m_d.itemOptionCritical, m_d.secondOptionCritical, m_d.boostCritical);
}

int16_t GPMoveObject::GetCriticalDamage() const {
    return Sum16(m_d.passiveCriticalDamage, m_d.itemOptionCriticalDamage, m_d.secondOptionCriticalDamage);
}

int16_t GPMoveObject::GetBlock() const {
    return Sum16(m_d.baseBlock, m_d.itemBlock, m_d.abnormalBlock, m_d.passiveBlock, m_d.itemOptionBlock,
                 m_d.secondOptionBlock);
}

int16_t GPMoveObject::GetCounterattack() const {
    return Sum16(m_d.baseCounterattack, m_d.itemCounterattack, m_d.abnormalCounterattack,
                 m_d.passiveCounterattack, m_d.itemOptionCounterattack, m_d.secondOptionCounterattack);
}

int16_t GPMoveObject::GetAttackSpeed() const {
    return Sum16(m_d.baseAttackSpeed, m_d.itemAttackSpeed, m_d.abnormalAttackSpeed, m_d.passiveAttackSpeed,
                 m_d.costumeAttackSpeed, m_d.itemOptionAttackSpeed);
}

int16_t GPMoveObject::GetIntelligence() const {
    return Sum16(m_d.baseIntelligence, m_d.itemIntelligence, m_d.abnormalIntelligence,
                 m_d.passiveIntelligence, m_d.itemOptionIntelligence, m_d.secondOptionIntelligence,
                 m_d.boostIntelligence);
}

int32_t GPMoveObject::GetMaxHP() const {
    int32_t sum =
        Sum32(m_d.baseMaxHP, m_d.itemMaxHP, m_d.abnormalMaxHP, m_d.passiveMaxHP, m_d.itemOptionMaxHP,
              m_d.secondOptionMaxHP, m_d.leaderMaxHP, m_d.formationMaxHP, m_d.costumeMaxHP);
    if (m_d.statScaleEnabled != 0 && m_d.statScalePercent >= 1) {
        const float factor = static_cast<float>(m_d.statScalePercent) * kPercentFactor;
        sum = Truncate(static_cast<float>(sum) * factor);
    }
    if (m_d.specialMode != 0) {
        sum = Truncate(static_cast<float>(sum) * kSpecialModeHPFactor);
    }
    return sum;
}

int32_t GPMoveObject::GetDamageBonus() const {
    return Sum32(m_d.abnormalDamageBonus, m_d.passiveDamageBonus, m_d.itemOptionDamageBonus,
                 m_d.secondOptionDamageBonus);
}

int16_t GPMoveObject::GetBlockReduction() const {
    return Sum16(m_d.passiveBlockReduction, m_d.itemOptionBlockReduction, m_d.secondOptionBlockReduction);
}

int16_t GPMoveObject::GetIntelligenceDamageBonus() const {
    return Sum16(m_d.passiveIntelligenceDamageBonus, m_d.itemOptionIntelligenceDamageBonus,
                 m_d.secondOptionIntelligenceDamageBonus);
}

int32_t GPMoveObject::GetFightingPower(int32_t wAttack, int32_t wDefence, int32_t wHP, int32_t wCritical,
                                       int32_t wBlock, int32_t wCounter, int32_t wSpeed) const {
    const auto term = [](int32_t part, int32_t weight) {
        return static_cast<uint32_t>(part) * static_cast<uint32_t>(weight);
    };
    const uint32_t power =
        term(Sum32(m_d.baseAttack, m_d.itemAttack, m_d.costumeAttack), wAttack) +
        term(Sum32(m_d.baseDefence, m_d.itemDefence, m_d.costumeDefence), wDefence) +
        term(Sum32(m_d.baseMaxHP, m_d.itemMaxHP, m_d.costumeMaxHP), wHP) +
        term(Sum32(m_d.baseCritical, m_d.itemCritical), wCritical) +
        term(Sum32(m_d.baseBlock, m_d.itemBlock), wBlock) +
        term(Sum32(m_d.baseCounterattack, m_d.itemCounterattack), wCounter) +
        term(Sum32(m_d.baseAttackSpeed, m_d.itemAttackSpeed, m_d.costumeAttackSpeed), wSpeed);
    return static_cast<int32_t>(power);
}

// Level formula.

int32_t GPMoveObject::CalculateLevelStats(int16_t job, uint8_t grade, int32_t physicalAttack,
                                          int32_t magicAttack, int32_t defenceBase, int32_t hpBase,
                                          float attackGrowth, float defenceGrowth, float hpGrowth,
                                          float scale) {
    const uint8_t enchant = m_d.enchant;
    const int16_t level = m_d.level;
    const uint16_t band = static_cast<uint16_t>(level);
    int32_t effective = level;
    if (m_d.specialMode != 0 || m_d.type == 1) {
        if (band >= 31 && band <= 40) {
            effective = 6 * level - 150;
        }
    } else if (band >= 31 && band <= 36) {
        effective = 2 * level - 30;
    } else if (band >= 37 && band <= 40) {
        effective = 4 * level - 102;
    }
    const int16_t levelPrime = static_cast<int16_t>(effective);
    const float n = static_cast<float>(levelPrime - 1);

    int32_t attack = Truncate(n * attackGrowth * scale);
    if (physicalAttack >= 1) {
        attack = Truncate(static_cast<float>(physicalAttack) * scale + static_cast<float>(attack));
        m_d.attackType = 1;
    } else if (magicAttack >= 1) {
        attack = Truncate(static_cast<float>(magicAttack) * scale + static_cast<float>(attack));
        m_d.attackType = 2;
    }
    int32_t defence = Truncate(static_cast<float>(Sum32(Truncate(n * defenceGrowth), defenceBase)) * scale);
    int32_t maxHP = Truncate(static_cast<float>(Sum32(Truncate(n * hpGrowth), hpBase)) * scale);

    if (enchant != 0) {
        if (const GPEnchantBonus* bonus = GPGameRule::GetInstance().GetEnchantBonus(job, grade)) {
            const auto apply = [&](int32_t base, int16_t perLevel) {
                const int16_t total = static_cast<int16_t>(static_cast<uint16_t>(enchant * perLevel));
                return Truncate(static_cast<float>(base) + static_cast<float>(total) * scale);
            };
            attack = apply(attack, bonus->GetAttack());
            defence = apply(defence, bonus->GetDefence());
            maxHP = apply(maxHP, bonus->GetMaxHP());
        }
    }
    m_d.baseAttack = attack;
    m_d.baseDefence = defence;
    m_d.baseMaxHP = maxHP;
    const int16_t gradeValue =
        static_cast<int16_t>(Truncate(static_cast<float>(grade) * scale + kGradeAddend));
    m_d.baseCritical = gradeValue;
    m_d.baseBlock = gradeValue;
    m_d.hp = GetMaxHP();
    return m_d.hp;
}

void GPMoveObject::InitStatsFromTemplate(const GPMDBHeroTemplateS* heroTemplate, float scale) {
    if (heroTemplate == nullptr) {
        return;
    }
    CalculateLevelStats(heroTemplate->GetJob(), heroTemplate->GetGrade(),
                        static_cast<int32_t>(heroTemplate->GetPhysicalAttack()),
                        static_cast<int32_t>(heroTemplate->GetMagicAttack()),
                        static_cast<int32_t>(heroTemplate->GetDefence()),
                        static_cast<int32_t>(heroTemplate->GetMaxHP()), heroTemplate->GetAttackGrowth(),
                        heroTemplate->GetDefenceGrowth(), heroTemplate->GetMaxHPGrowth(), scale);
}
