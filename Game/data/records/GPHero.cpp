/*
 * Keeps a hero's equipment slots and the item share of its stats in step. Equip and Unequip first
 * change the slot through SetEquipItem or ClearEquipItem, which also write the wearer's uid and
 * slot into the item, then add or subtract what ComputeItemValues gives for the template and
 * level, and last have the level stats recomputed. Both directions share that one calculation, so
 * a removal cancels the matching equip as long as template and level are unchanged.
 */
#include "Game/data/records/GPHero.h"

#include "Game/data/rules/GPGameRule.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"

namespace {

// Keeps the low 16 bits and reads them as signed: 40000 becomes -25536 and 70000 becomes 4464, so
// larger sums wrap instead of being held at a limit.
int16_t Narrow(uint32_t value) {
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

} // namespace

GPHero::GPHero() {
    ClearHeroPart();
    SetType(1);
}

void GPHero::Reset() {
    // The base reset comes first, so the enchant and type set below stand whatever it leaves
    // behind.
    GPMoveObject::Reset();
    ClearHeroPart();
    SetType(1);
}

// The slots have no initializers, so the constructor depends on this to make them null. Only the
// pointers are dropped: an item still worn keeps its owner uid and slot, unlike with
// ClearEquipItem.
void GPHero::ClearHeroPart() {
    SetEnchant(0);
    m_heroState = 0;
    m_wildCard = 0;
    for (GPItem*& slot : m_slots) {
        slot = nullptr;
    }
    m_ownerUserIndex = 0;
}

void GPHero::Init(uint32_t templateID, uint8_t heroState, int16_t level, uint32_t exp, uint8_t enchant,
                  int16_t enchantPoints, uint8_t unlockFlags, uint32_t ownerUserIndex,
                  const GPMDBHeroTemplateS* heroTemplate) {
    SetTemplateID(templateID);
    SetHeroState(heroState);
    SetLevel(level);
    SetExp(exp);
    SetEnchant(enchant);
    SetEnchantPoint(enchantPoints);
    SetUnlockFlags(unlockFlags);
    SetOwnerUserIndex(ownerUserIndex);
    // Without a template the grade and base values stay as they were; everything above is stored
    // regardless.
    if (heroTemplate != nullptr) {
        SetTemplateStats(heroTemplate->GetGrade(), heroTemplate->GetCritical(), heroTemplate->GetBlock(),
                         heroTemplate->GetSpareStat(), heroTemplate->GetCounterattack(),
                         heroTemplate->GetIntelligence(), heroTemplate->GetAttackRange(),
                         heroTemplate->GetSkillRange(), Narrow(heroTemplate->GetAttackSpeed()),
                         heroTemplate->GetMoveSpeed(), heroTemplate->GetBodyWidth());
    }
}

void GPHero::SetTemplateStats(uint8_t grade, int16_t critical, int16_t block, int16_t spareStat,
                              int16_t counterattack, int16_t intelligence, float attackRange,
                              float skillRange, int16_t attackSpeed, float moveSpeed, float secondSpeed) {
    SetGrade(grade);
    SetBaseCritical(critical);
    SetBaseBlock(block);
    SetBaseSpareStat(spareStat);
    SetBaseCounterattack(counterattack);
    SetBaseIntelligence(intelligence);
    SetAttackRange(attackRange);
    SetSkillRange(skillRange);
    SetBaseAttackSpeed(attackSpeed);
    SetMoveSpeed(moveSpeed);
    SetSecondSpeed(secondSpeed);
}

uint32_t GPHero::SlotTemplateID(int slot) const {
    // GetEquipItem checks the range, so a slot outside and an empty slot both read as 0.
    const GPItem* item = GetEquipItem(slot);
    return item != nullptr ? item->GetTemplateID() : 0;
}

uint8_t GPHero::GetSlot3ItemLevel() const {
    const GPItem* item = GetEquipItem(3);
    return item != nullptr ? item->GetLevel() : 0;
}

bool GPHero::SetEquipItem(int slot, GPItem* item) {
    // A taken slot is refused, not replaced; the worn item has to be taken out first.
    if (item == nullptr || !ValidEquipSlot(slot) || m_slots[slot] != nullptr) {
        return false;
    }
    m_slots[slot] = item;
    item->SetEquipSlot(static_cast<uint32_t>(slot));
    // Copies the hero's uid as it is now, so the uid has to be set before anything is equipped.
    item->SetOwnerUID(GetUID());
    item->SetChanged(1);
    return true;
}

bool GPHero::ClearEquipItem(int slot) {
    if (!ValidEquipSlot(slot)) {
        return false;
    }
    GPItem* item = m_slots[slot];
    // An empty slot already is in the wanted state and counts as success.
    if (item == nullptr) {
        return true;
    }
    item->SetEquipSlot(0);
    item->SetOwnerUID(0);
    item->SetChanged(1);
    m_slots[slot] = nullptr;
    return true;
}

// The item type picks which value grows with level: 1 and 2 attack, 3 defence, 5 attack by the gem
// rate, 6 max HP, 7 defence by the gem rate. For other types, and for the remaining values, the
// template's numbers are used as they stand.
GPHero::ItemValues GPHero::ComputeItemValues(const GPMDBItemTemplate& itemTemplate, uint8_t level) {
    const GPGameRule& rule = GPGameRule::GetInstance();
    const int type = itemTemplate.GetItemType();
    const int grade = itemTemplate.GetGrade();
    uint32_t attack = itemTemplate.GetAttackValue();
    if (type == 1 || type == 2) {
        // The step through int32_t drops any fraction and lets a negative bonus wrap correctly in
        // the unsigned sum: base 100 with a bonus of 12.9 gives 112, with -5 it gives 95.
        attack += static_cast<uint32_t>(static_cast<int32_t>(rule.GetItemAttackPerLevel(grade, level)));
    } else if (type == 5) {
        attack += static_cast<uint32_t>(static_cast<int32_t>(rule.GetGemAttackPerLevel(grade, level)));
    }
    uint32_t defence = itemTemplate.GetDefenceValue();
    if (type == 3) {
        defence += static_cast<uint32_t>(static_cast<int32_t>(rule.GetItemDefencePerLevel(grade, level)));
    } else if (type == 7) {
        defence += static_cast<uint32_t>(static_cast<int32_t>(rule.GetGemDefencePerLevel(grade, level)));
    }
    uint32_t maxHP = itemTemplate.GetMaxHp();
    if (type == 6) {
        maxHP += static_cast<uint32_t>(static_cast<int32_t>(rule.GetItemMaxHPPerLevel(grade, level)));
    }
    return ItemValues{Narrow(attack),
                      Narrow(defence),
                      Narrow(maxHP),
                      itemTemplate.GetCritical(),
                      itemTemplate.GetBlock(),
                      itemTemplate.GetSpareStat(),
                      itemTemplate.GetCounterattack(),
                      itemTemplate.GetIntelligence(),
                      itemTemplate.GetAttackSpeed()};
}

bool GPHero::Equip(int slot, GPItem* item, const GPMDBItemTemplate* itemTemplate,
                   const GPMDBHeroTemplateS* heroTemplate, bool applyOnly, uint8_t level) {
    if (itemTemplate == nullptr) {
        return false;
    }
    // With applyOnly the item is never touched and may be null. Otherwise the slot is filled
    // before any value is added, so a refusal leaves the stats alone, and the item's own level
    // replaces the argument.
    if (!applyOnly) {
        if (!SetEquipItem(slot, item)) {
            return false;
        }
        level = item->GetLevel();
    }
    const ItemValues v = ComputeItemValues(*itemTemplate, level);
    AddItemAttack(v.attack);
    AddItemDefence(v.defence);
    AddItemMaxHP(v.maxHP);
    AddItemCritical(v.critical);
    AddItemBlock(v.block);
    AddItemSpareStat(v.spareStat);
    AddItemCounterattack(v.counterattack);
    AddItemIntelligence(v.intelligence);
    AddItemAttackSpeed(v.attackSpeed);
    // Has to follow the additions, so that the recomputed stats include the new item parts.
    InitStatsFromTemplate(heroTemplate, 1.0f);
    return !applyOnly;
}

bool GPHero::Unequip(int slot, GPItem* item, const GPMDBItemTemplate* itemTemplate,
                     const GPMDBHeroTemplateS* heroTemplate) {
    if (item == nullptr || itemTemplate == nullptr) {
        return false;
    }
    if (!ClearEquipItem(slot)) {
        return false;
    }
    // The level is read now, not remembered from Equip: an item put on at level 5 must still be
    // level 5 here, or the item parts do not return to their earlier sums.
    const ItemValues v = ComputeItemValues(*itemTemplate, item->GetLevel());
    SubItemAttack(v.attack);
    SubItemDefence(v.defence);
    SubItemMaxHP(v.maxHP);
    SubItemCritical(v.critical);
    SubItemBlock(v.block);
    SubItemSpareStat(v.spareStat);
    SubItemCounterattack(v.counterattack);
    SubItemIntelligence(v.intelligence);
    SubItemAttackSpeed(v.attackSpeed);
    InitStatsFromTemplate(heroTemplate, 1.0f);
    return true;
}

bool GPHero::IsExtraSlotOpen(int slot, bool* open) const {
    bool isOpen = false;
    bool known = false;
    if (slot >= 4 && slot <= 6) {
        // The slot number is also the bit number. Flags 0x50 have bits 4 and 6 set, so slots 4 and
        // 6 are open and slot 5 is closed.
        isOpen = (GetUnlockFlags() >> slot & 1) != 0;
        known = true;
    }
    if (open != nullptr) {
        *open = isOpen;
    }
    return known;
}

int GPHero::GetOpenExtraSlotCount() const {
    const uint8_t flags = GetUnlockFlags();
    // Bit 6 is left out, so flags 0x50 count as 1.
    return (flags >> 4 & 1) + (flags >> 5 & 1);
}
