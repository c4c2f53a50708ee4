/*
 * Tests heroes and units built from master data: what they take from a template, how equipped
 * items change their stats, and how the pools hand objects out and take them back. The fixture
 * writes one hero template and several item templates, loads them, and gives each test a fresh
 * hero. Equipping adds an item's values and level bonus to the hero's item parts and marks the
 * item as worn, and unequipping has to undo both. The tests at the end need no loaded data, apart
 * from one that fills a unit from the hero template.
 */
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "tests/Game/data/MasterDataFixture.h"

#include <gtest/gtest.h>

namespace {

using MasterData::MasterDataWriter;

// Loads a small set of master data before each test, with values chosen so that every stat can be
// told apart.
class GPHeroTest : public MasterData::MasterDataTest {
protected:
    void SetUp() override {
        // The base set-up comes first, then the rows are written, loaded and looked up. The
        // template lookup can only succeed after Load.
        MasterDataTest::SetUp();
        MasterDataWriter w;
        MasterData::AddHero(w, 4001, 1, 3)
            .I16(168, 1)
            .U32(172, 100)
            .U32(180, 40)
            .U32(184, 500)
            .I16(200, 7)
            .I16(202, 6)
            .I16(204, 5)
            .I16(206, 4)
            .I16(208, 3)
            .F32(210, 1.5f)
            .F32(214, 3.5f)
            .U32(218, 120)
            .F32(222, 2.0f)
            .F32(245, 0.75f);
        // Items of grade 2: item attack 3, item defence 2, gem attack 3, gem defence 2, max HP 30 per level.
        AddItem(w, 1, 1, 100, 10, 20);
        // The id equals the item type except for the last two: id 8 has type 4, which gets no
        // level bonus, and id 9 is a type 1 item whose attack of 40000 doesn't fit 16 bits.
        AddItem(w, 2, 2, 100, 10, 20);
        AddItem(w, 3, 3, 100, 10, 20);
        AddItem(w, 5, 5, 100, 10, 20);
        AddItem(w, 6, 6, 100, 10, 20);
        AddItem(w, 7, 7, 100, 10, 20);
        AddItem(w, 8, 4, 100, 10, 20);
        AddItem(w, 9, 1, 40000, 0, 0);
        ASSERT_TRUE(Load(w));
        m_heroTemplate = Manager().FindHeroTemplate(4001);
        ASSERT_NE(m_heroTemplate, nullptr);
    }

    // Writes an item row by byte offset. The six values from offset 99 on run from 1 to 6, so a
    // stat read from its neighbour's field shows as a wrong number.
    static void AddItem(MasterDataWriter& w, uint32_t id, int16_t type, uint32_t attack, uint32_t defence,
                        uint32_t maxHP) {
        MasterData::AddItem(w, id)
            .U8(84, 2)
            .I16(85, type)
            .U32(87, attack)
            .U32(91, defence)
            .U32(95, maxHP)
            .I16(99, 1)
            .I16(101, 2)
            .I16(103, 3)
            .I16(105, 4)
            .I16(107, 5)
            .I16(109, 6);
    }

    // Builds the hero in the order the stats need: first the identity and template values, then
    // the level formula, which replaces some of them. The uid 77 is what an equipped item later
    // reports as its owner.
    GCHero MakeHero() const {
        GCHero hero;
        hero.SetUID(77);
        hero.Init(4001, 1, 10, 0, 0, 0, 0x30, 9, m_heroTemplate);
        hero.InitStatsFromTemplate(m_heroTemplate, 1.0f);
        return hero;
    }

    // Borrowed from the loaded master data, so the fixture never frees it.
    const GPMDBHeroTemplateS* m_heroTemplate = nullptr;
};

TEST_F(GPHeroTest, InitTakesTheTemplateValues) {
    GCHero hero = MakeHero();
    EXPECT_EQ(hero.GetType(), 1u);
    EXPECT_EQ(hero.GetTemplateID(), 4001u);
    EXPECT_EQ(hero.GetHeroState(), 1);
    EXPECT_EQ(hero.GetLevel(), 10);
    EXPECT_EQ(hero.GetOwnerUserIndex(), 9u);
    EXPECT_EQ(hero.GetGrade(), 3);
    EXPECT_EQ(hero.GetBaseBlock(), 3); // the level formula wrote grade x scale + 0.5 over the template's 6
    EXPECT_EQ(hero.GetBaseSpareStat(), 5);
    EXPECT_EQ(hero.GetBaseCounterattack(), 4);
    EXPECT_EQ(hero.GetBaseIntelligence(), 3);
    EXPECT_EQ(hero.GetRange(0), 1.5f);
    EXPECT_EQ(hero.GetRange(1), 3.5f);
    EXPECT_EQ(hero.GetBaseAttackSpeed(), 120);
    EXPECT_EQ(hero.GetMoveSpeed(), 2.0f);
    EXPECT_EQ(hero.GetSecondSpeed(), 0.75f);
    EXPECT_EQ(hero.GetOpenExtraSlotCount(), 2);
    // Starts as true so that the false expected for slot 3 must have been written by the call.
    bool open = true;
    // The return value tells whether the slot is one that can be opened at all, and the output
    // whether it is open. Slot 3 fails the first, slot 6 passes it but is still closed.
    EXPECT_FALSE(hero.IsExtraSlotOpen(3, &open));
    EXPECT_FALSE(open);
    EXPECT_TRUE(hero.IsExtraSlotOpen(5, &open));
    EXPECT_TRUE(open);
    EXPECT_TRUE(hero.IsExtraSlotOpen(6, &open));
    EXPECT_FALSE(open);
}

TEST_F(GPHeroTest, ItemTypesAddTheirLevelBonuses) {
    struct Case {
        uint32_t templateID;
        int32_t attack, defence, maxHP;
    };
    // Level 2 of grade 2: item attack 6, item defence 4, gem attack 6, gem defence 4, max HP 60.
    for (const Case& c : {Case{1, 106, 10, 20}, Case{2, 106, 10, 20}, Case{3, 100, 14, 20},
                          Case{5, 106, 10, 20}, Case{6, 100, 10, 80}, Case{7, 100, 14, 20},
                          Case{8, 100, 10, 20}, Case{9, 40000 + 6 - 65536, 0, 0}}) {
        // A new hero for each row, since stats added by the previous item would distort the next
        // sum.
        GCHero hero = MakeHero();
        GPItem item;
        item.SetUID(500);
        item.SetTemplateID(c.templateID);
        item.SetLevel(2);
        // Taken before equipping, so the checks below measure just what the item added.
        const int32_t attack = hero.GetAttack();
        const int32_t maxHP = hero.GetMaxHP();
        // With the flag false the bonus uses the item's own level 2 and not the 9 passed last: the
        // attack is 100 + 2 x 3 = 106, where level 9 would give 127.
        ASSERT_TRUE(hero.Equip(1, &item, Manager().FindItemTemplate(c.templateID), m_heroTemplate, false, 9));
        EXPECT_EQ(hero.GetItemAttack(), c.attack) << c.templateID;
        EXPECT_EQ(hero.GetItemDefence(), c.defence) << c.templateID;
        EXPECT_EQ(hero.GetItemMaxHP(), c.maxHP) << c.templateID;
        EXPECT_EQ(hero.GetItemCritical(), 1);
        EXPECT_EQ(hero.GetItemSpareStat(), 3);
        EXPECT_EQ(hero.GetItemAttackSpeed(), 6);
        EXPECT_EQ(hero.GetAttack(), attack + c.attack);
        EXPECT_EQ(hero.GetHP(), maxHP + c.maxHP); // level stats rerun: HP = the new max HP
        // Equipping writes to the item as well: its slot, its owner and the changed mark.
        EXPECT_EQ(item.GetEquipSlot(), 1u);
        EXPECT_EQ(item.GetOwnerUID(), 77u);
        EXPECT_EQ(item.GetChanged(), 1);
    }
}

TEST_F(GPHeroTest, EquipThenUnequipRestoresEveryItemPart) {
    GCHero hero = MakeHero();
    // A copy from before any item is worn, the yardstick for the checks after unequipping.
    const GCHero before = hero;
    GPItem gem;
    gem.SetUID(1);
    gem.SetTemplateID(5);
    gem.SetLevel(3);
    GPItem armour;
    armour.SetUID(2);
    armour.SetTemplateID(3);
    armour.SetLevel(1);
    // With both items on, the attack is 100 + 3 x 3 + 100 = 209 and the defence 10 + 10 + 1 x 2 =
    // 22. Different types and levels make a bonus taken off the wrong stat or at the wrong level
    // visible.
    ASSERT_TRUE(hero.Equip(2, &gem, Manager().FindItemTemplate(5), m_heroTemplate, false, 0));
    ASSERT_TRUE(hero.Equip(3, &armour, Manager().FindItemTemplate(3), m_heroTemplate, false, 0));
    // The slot getters answer 0 for an empty slot, as slot 1 shows.
    EXPECT_EQ(hero.GetSlot2ItemTemplateID(), 5u);
    EXPECT_EQ(hero.GetSlot3ItemLevel(), 1);
    EXPECT_EQ(hero.GetSlot1ItemTemplateID(), 0u);
    // An occupied slot refuses and changes nothing.
    GPItem other;
    EXPECT_FALSE(hero.Equip(3, &other, Manager().FindItemTemplate(1), m_heroTemplate, false, 0));
    EXPECT_EQ(hero.GetEquipItem(3), &armour);
    // Slot 7 is out of range, and a null item template is refused before the slot is filled, so
    // slot 4 stays empty.
    EXPECT_FALSE(hero.Equip(7, &other, Manager().FindItemTemplate(1), m_heroTemplate, false, 0));
    EXPECT_FALSE(hero.Equip(4, &other, nullptr, m_heroTemplate, false, 0));
    EXPECT_EQ(hero.GetEquipItem(4), nullptr);

    // Each item goes off with the template it was put on with. Another template would take away
    // other numbers than were added.
    ASSERT_TRUE(hero.Unequip(2, &gem, Manager().FindItemTemplate(5), m_heroTemplate));
    ASSERT_TRUE(hero.Unequip(3, &armour, Manager().FindItemTemplate(3), m_heroTemplate));
    EXPECT_FALSE(hero.Unequip(7, &armour, Manager().FindItemTemplate(3), m_heroTemplate));
    EXPECT_EQ(hero.GetItemAttack(), before.GetItemAttack());
    EXPECT_EQ(hero.GetItemDefence(), before.GetItemDefence());
    EXPECT_EQ(hero.GetItemMaxHP(), before.GetItemMaxHP());
    EXPECT_EQ(hero.GetItemCritical(), before.GetItemCritical());
    EXPECT_EQ(hero.GetItemBlock(), before.GetItemBlock());
    EXPECT_EQ(hero.GetItemSpareStat(), before.GetItemSpareStat());
    EXPECT_EQ(hero.GetItemCounterattack(), before.GetItemCounterattack());
    EXPECT_EQ(hero.GetItemIntelligence(), before.GetItemIntelligence());
    EXPECT_EQ(hero.GetItemAttackSpeed(), before.GetItemAttackSpeed());
    EXPECT_EQ(hero.GetHP(), before.GetHP());
    // The item is free again: slot and owner are back to 0, so it can be told from a worn one.
    EXPECT_EQ(gem.GetEquipSlot(), 0u);
    EXPECT_EQ(gem.GetOwnerUID(), 0u);
    EXPECT_EQ(hero.GetEquipItem(2), nullptr);
}

TEST_F(GPHeroTest, ApplyOnlyAddsWithTheGivenLevelAndAnswersFalse) {
    // An attack of 40000 at level 0 (no level bonus) adds -25536 after the 16-bit narrowing.
    GCHero narrow = MakeHero();
    // Here false doesn't mean that nothing happened. With the flag set the stats are added but no
    // slot is filled, so no item is needed and null is passed.
    EXPECT_FALSE(narrow.Equip(1, nullptr, Manager().FindItemTemplate(9), m_heroTemplate, true, 0));
    EXPECT_EQ(narrow.GetItemAttack(), -25536);
    GCHero hero = MakeHero();
    EXPECT_FALSE(hero.Equip(1, nullptr, Manager().FindItemTemplate(6), m_heroTemplate, true, 4));
    // The level comes from the last argument: 30 max HP per level x 4 = 120 on top of the item's
    // 20.
    EXPECT_EQ(hero.GetItemMaxHP(), 20 + 120);
    EXPECT_EQ(hero.GetEquipItem(1), nullptr);
}

TEST(GPHero, SlotOperations) {
    GPHero hero;
    GPItem a, b;
    // Valid slots are 0 to 6. An occupied slot keeps its item until it is cleared, and null isn't
    // accepted as a way to empty one.
    EXPECT_TRUE(hero.SetEquipItem(0, &a));
    EXPECT_FALSE(hero.SetEquipItem(0, &b));
    EXPECT_EQ(hero.GetEquipItem(0), &a);
    EXPECT_FALSE(hero.SetEquipItem(7, &b));
    EXPECT_FALSE(hero.SetEquipItem(-1, &b));
    EXPECT_FALSE(hero.SetEquipItem(6, nullptr));
    EXPECT_EQ(hero.GetEquipItem(7), nullptr);
    b.SetChanged(0);
    // Clearing a slot that is already empty still succeeds. Only a slot number out of range fails.
    EXPECT_TRUE(hero.ClearEquipItem(5));
    EXPECT_EQ(b.GetChanged(), 0);
    EXPECT_FALSE(hero.ClearEquipItem(7));
    EXPECT_TRUE(hero.ClearEquipItem(0));
    EXPECT_EQ(hero.GetEquipItem(0), nullptr);

    hero.SetHeroState(2);
    hero.SetWildCard(1);
    hero.SetEquipItem(6, &b);
    hero.SetLevel(9);
    // Reset empties slots and state but keeps the type 1 that marks a hero, and sets the maximum
    // level back to 30 and not to 0.
    hero.Reset();
    EXPECT_EQ(hero.GetType(), 1u);
    EXPECT_EQ(hero.GetHeroState(), 0);
    EXPECT_EQ(hero.IsWildCard(), 0);
    EXPECT_EQ(hero.GetEquipItem(6), nullptr);
    EXPECT_EQ(hero.GetLevel(), 0);
    EXPECT_EQ(hero.GetMaxLevel(), 30);
}

TEST(GCHeroPool, AHeroTakenButNeverAddedComesBack) {
    GCHeroPool pool;
    ASSERT_TRUE(pool.Allocate(2));
    GCHero* hero = pool.Acquire(true);
    hero->SetUID(5);
    hero->SetNew(1);
    // The false says that the hero wasn't registered under its uid, not that it was lost: it is
    // reset and goes back to the free list, which the count of 2 confirms.
    EXPECT_FALSE(pool.RemoveAndRelease(hero, true));
    EXPECT_EQ(pool.GetFreeCount(), 2);
    EXPECT_EQ(hero->IsNew(), 0);
    EXPECT_EQ(hero->GetType(), 1u);

    GCHero* registered = pool.Acquire(true);
    registered->SetUID(6);
    ASSERT_TRUE(pool.Add(registered, true));
    EXPECT_EQ(pool.Find(6, true), registered);
    EXPECT_TRUE(pool.RemoveAndRelease(registered, true));
    // A second release must not put the same hero on the free list twice, or two later Acquire
    // calls could hand out one object. The count would then read 3.
    EXPECT_FALSE(pool.RemoveAndRelease(registered, true)); // free already: not pushed again
    EXPECT_EQ(pool.GetFreeCount(), 2);
}

TEST(GPUnitObject, DefaultsAndTemplateValues) {
    GCUnitObject unit;
    EXPECT_EQ(unit.GetType(), 2u);
    EXPECT_EQ(unit.GetModelScale(), 1.0f);
    EXPECT_EQ(unit.GetSpawnValue1(), 0u);
    EXPECT_EQ(unit.GetActionState(), 2u);
    unit.SetModelScale(2.0f);
    unit.SetSpawnValue1(4);
    unit.SetSpawnValue2(5);
    unit.SetSpawnValue(6);
    unit.SetUnitFlag(1);
    unit.SetGrade(3);
    // Without a template just the level is set, and the grade given before stays.
    unit.InitFromTemplate(12, nullptr);
    EXPECT_EQ(unit.GetLevel(), 12);
    EXPECT_EQ(unit.GetGrade(), 3);
    // The values all differ, so two swapped parameters would show in the getters.
    unit.SetTemplateValues(9, 4, 1, 2, 3, 4, 5, 1.5f, 2.5f, 130, 3.0f, 0.5f);
    EXPECT_EQ(unit.GetTemplateID(), 9u);
    EXPECT_EQ(unit.GetBaseIntelligence(), 5);
    EXPECT_EQ(unit.GetBaseAttackSpeed(), 130);
    EXPECT_EQ(unit.GetRange(1), 2.5f);
    EXPECT_EQ(unit.GetSecondSpeed(), 0.5f);
    // Reset restores the defaults of a new unit: the scale goes to 1 and not 0, since 1 is the
    // neutral factor, and the type stays 2.
    unit.Reset();
    EXPECT_EQ(unit.GetType(), 2u);
    EXPECT_EQ(unit.GetModelScale(), 1.0f);
    EXPECT_EQ(unit.GetSpawnValue1(), 0u);
    EXPECT_EQ(unit.GetSpawnValue(), 0u);
    EXPECT_EQ(unit.GetUnitFlag(), 0);
    EXPECT_EQ(unit.GetTemplateID(), 0u);
}

TEST_F(GPHeroTest, UnitFromALoadedTemplate) {
    GPUnitObject unit;
    unit.InitFromTemplate(20, m_heroTemplate);
    EXPECT_EQ(unit.GetLevel(), 20);
    EXPECT_EQ(unit.GetTemplateID(), 4001u);
    EXPECT_EQ(unit.GetBaseCritical(), 7);
    // A unit keeps the template's block of 6. The hero above ends with 3 because its level formula
    // overwrites it.
    EXPECT_EQ(unit.GetBaseBlock(), 6);
    EXPECT_EQ(unit.GetBaseAttackSpeed(), 120);
    EXPECT_EQ(unit.GetSecondSpeed(), 0.75f);
}

TEST(GCUnitObjectPool, CountsUnitsInTheMap) {
    GCUnitObjectPool pool;
    ASSERT_TRUE(pool.Allocate(2));
    GCUnitObject* a = pool.Acquire(true);
    GCUnitObject* b = pool.Acquire(true);
    a->SetUID(1);
    b->SetUID(2);
    pool.Add(a, true);
    // Both units are already acquired, but the count covers just those added to the map.
    EXPECT_EQ(pool.GetCount(), 1);
    pool.Add(b, true);
    EXPECT_EQ(pool.GetCount(), 2);
    a->SetModelScale(3.0f);
    EXPECT_TRUE(pool.RemoveAndRelease(a, true));
    // The pool keeps the memory of a released unit, so it can still be read here and shows its
    // reset scale.
    EXPECT_EQ(a->GetModelScale(), 1.0f);
    EXPECT_EQ(pool.GetCount(), 1);
    pool.RemoveAndRelease(b, true);
    // A depth of 0 shows that each lock taken by the calls above was released again.
    EXPECT_EQ(pool.GetLockDepth(), 0);
}

} // namespace
