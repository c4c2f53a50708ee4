#pragma once

#include <cstdint>

#include "Game/data/units/GPMoveObject.h"

class GPItem;
class GPMDBHeroTemplateS;
class GPMDBItemTemplate;

// A hero: a battle unit of object type 1 with seven equipment slots (0..6; 4, 5 and 6 are extra slots the
// unlock flags open), its state in the current play, the wild-card flag and its owner's user index. The
// items belong to GCItemPool; the hero only points at them.
class GPHero : public GPMoveObject {
public:
    static constexpr int kSlotCount = 7;
    static constexpr uint8_t kStateReady = 1;
    static constexpr uint8_t kStateFell = 2;

    GPHero();

    // The unit reset, object type 1, enchant 0, state and wild-card flag 0, every slot empty, owner 0.
    void Reset();

    // Stores the values through the unit's setters and, with a template, its grade and base values. The
    // callers then set the model, run InitStatsFromTemplate with scale 1.0 and set the HP to the max HP.
    void Init(uint32_t templateID, uint8_t heroState, int16_t level, uint32_t exp, uint8_t enchant,
              int16_t enchantPoints, uint8_t unlockFlags, uint32_t ownerUserIndex,
              const GPMDBHeroTemplateS* heroTemplate);
    void SetTemplateStats(uint8_t grade, int16_t critical, int16_t block, int16_t spareStat,
                          int16_t counterattack, int16_t intelligence, float attackRange, float skillRange,
                          int16_t attackSpeed, float moveSpeed, float secondSpeed);

    uint8_t GetHeroState() const { return m_heroState; }
    void SetHeroState(uint8_t state) { m_heroState = state; }
    uint8_t IsWildCard() const { return m_wildCard; }
    void SetWildCard(uint8_t wildCard) { m_wildCard = wildCard; }
    uint32_t GetOwnerUserIndex() const { return m_ownerUserIndex; }
    void SetOwnerUserIndex(uint32_t index) { m_ownerUserIndex = index; }

    // The item in slot 0..6; null when empty or outside.
    GPItem* GetEquipItem(int slot) const { return ValidEquipSlot(slot) ? m_slots[slot] : nullptr; }
    uint32_t GetSlot1ItemTemplateID() const { return SlotTemplateID(1); }
    uint32_t GetSlot2ItemTemplateID() const { return SlotTemplateID(2); }
    uint32_t GetSlot3ItemTemplateID() const { return SlotTemplateID(3); }
    uint32_t GetSlot4ItemTemplateID() const { return SlotTemplateID(4); }
    uint32_t GetSlot5ItemTemplateID() const { return SlotTemplateID(5); }
    uint32_t GetSlot6ItemTemplateID() const { return SlotTemplateID(6); }
    uint8_t GetSlot3ItemLevel() const;

    // Puts the item into an empty slot 0..6 and marks it worn by this hero; false for a null item, a slot
    // outside or a taken slot.
    bool SetEquipItem(int slot, GPItem* item);
    // Empties slot 0..6 and marks its item worn by nobody; true for an empty slot, false outside.
    bool ClearEquipItem(int slot);

    // Puts the item into the slot and adds its values for the level to the item parts, then recomputes the
    // level stats. With applyOnly nothing goes into a slot and the given level is used (display heroes);
    // the answer is then false although the values were added. False with no change for a null item
    // template, or when the slot refuses the item.
    bool Equip(int slot, GPItem* item, const GPMDBItemTemplate* itemTemplate,
               const GPMDBHeroTemplateS* heroTemplate, bool applyOnly, uint8_t level);
    // Takes the item out of the slot and subtracts its values for the item's level; false with no change
    // when the slot refuses or a template or the item is missing.
    bool Unequip(int slot, GPItem* item, const GPMDBItemTemplate* itemTemplate,
                 const GPMDBHeroTemplateS* heroTemplate);

    // For slot 4, 5 or 6 writes whether its unlock bit is set and answers true; else writes false and
    // answers false.
    bool IsExtraSlotOpen(int slot, bool* open) const;
    // Open extra slots among 4 and 5.
    int GetOpenExtraSlotCount() const;

private:
    struct ItemValues {
        int16_t attack, defence, maxHP, critical, block, spareStat, counterattack, intelligence, attackSpeed;
    };
    static ItemValues ComputeItemValues(const GPMDBItemTemplate& itemTemplate, uint8_t level);
    static bool ValidEquipSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
    uint32_t SlotTemplateID(int slot) const;
    void ClearHeroPart();

    uint8_t m_heroState;
    uint8_t m_wildCard;
    GPItem* m_slots[kSlotCount];
    uint32_t m_ownerUserIndex;
};
