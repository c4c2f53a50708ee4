/*
 * Each test writes a small table file with MasterDataWriter, loads it through the fixture and asks
 * the manager's lookups for what the file holds. The number given to Add picks the table, and the
 * chained calls place typed values at byte offsets in the record, so an expected answer can be
 * traced back to one offset. Some records are out of id order, repeated or without a partner, and
 * the checks fix what follows: null, zero, an untouched list or the first match. A failed Load
 * ends the test at once, since later checks dereference results directly.
 */
#include "MasterDataFixture.h"

#include "Game/data/mdb/GPMDBFormationRecords.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/mdb/GPMDBTableRecords.h"
#include "Game/data/rules/GlobalWeight.h"
#include "engine/core/StringUtil.h"

#include <list>

namespace MasterData {
namespace {

using MasterDataLookupTest = MasterDataTest;

// Heroes and costumes meet through a group number: the second number given to AddHero against
// offset 84 of a costume record. Costumes 0, 30 and 10 name group 9, costume 20 names group 8, and
// costume 40 names group 77, which no hero has.
TEST_F(MasterDataLookupTest, HeroesCostumesAndTheirLines) {
    MasterDataWriter w;
    AddHero(w, 99, 9, 5);
    AddHero(w, 100, 9, 5);
    AddHero(w, 2000, 9, 4);
    AddHero(w, 7, 8, 6);
    AddHero(w, 8, 5, 1)
        .U32(257, 31)
        .U32(261, 32)
        .U32(265, 33)
        .U32(269, 34)
        .U32(273, 35)
        .I16(168, 3)
        .U8(685, 1)
        .Text(88, "Sir");
    // The bytes 5, 2 and 4 together form the key of this record.
    w.Add(3).U8(4, 5).U8(5, 2).U8(6, 4).U32(7, 10000);
    w.Add(4).U32(4, 99).U32(8, 100).U32(12, 2000).U32(16, 500);
    w.Add(25).U32(0, 0).U32(84, 9);
    w.Add(25).U32(0, 30).U32(84, 9);
    w.Add(25).U32(0, 10).U32(84, 9).Text(4, "Cape");
    w.Add(25).U32(0, 20).U32(84, 8);
    w.Add(25).U32(0, 40).U32(84, 77);
    ASSERT_TRUE(Load(w));
    const GPMDBManager& m = Manager();

    const GPMDBHeroTemplateS* hero = m.FindHeroTemplate(8);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetSkillIDByIndex(1), 31u);
    EXPECT_EQ(hero->GetSkillIDByIndex(3), 33u);
    // Skill indexes run from 1 to 3. Offset 269, right behind the third id, holds 34, so an
    // unchecked index 4 would show up as 34 instead of 0.
    EXPECT_EQ(hero->GetSkillIDByIndex(0), 0u);
    EXPECT_EQ(hero->GetSkillIDByIndex(4), 0u);
    EXPECT_EQ(hero->GetActiveSkillID2(), 35u);
    EXPECT_EQ(hero->GetJob(), 3);
    EXPECT_EQ(hero->IsHidden(), 1);
    EXPECT_STREQ(hero->GetNamePrefix(), "Sir");
    EXPECT_EQ(m.FindHeroTemplate(9), nullptr);

    ASSERT_NE(m.FindHeroEnchant(5, 2, 4), nullptr);
    EXPECT_EQ(m.FindHeroEnchant(5, 2, 4)->GetSuccessRate(), 10000u);
    EXPECT_EQ(m.FindHeroEnchant(5 + 256, 2, 4), nullptr); // no byte: no key
    // The same three numbers with the first and last exchanged: the order of the key parts
    // matters.
    EXPECT_EQ(m.FindHeroEnchant(4, 2, 5), nullptr);
    EXPECT_EQ(m.FindHeroUpgradeRecord(99)->GetResultTemplateID(), 2000u);
    // Hero 100 is in the upgrade record too, at offset 8, but the lookup goes by the number at
    // offset 4.
    EXPECT_EQ(m.FindHeroUpgradeRecord(100), nullptr);

    EXPECT_EQ(m.FindCostumeTemplate(0), nullptr); // even though costume 0 was loaded
    // Costume 0 is among the five, so code that walks the map meets it although the lookup by id
    // refuses it.
    EXPECT_EQ(m.GetCostumeTemplateTable().GetMap().size(), 5u);
    EXPECT_STREQ(m.FindCostumeTemplate(10)->GetName(), "Cape");
    // Two grade-5 heroes of group 9: "100" comes before "99" in text order.
    EXPECT_EQ(m.FindHeroTemplateOfCostume(10), 100u);
    EXPECT_EQ(m.FindHeroTemplateOfCostume(20), 7u);
    // Zero stands for "no hero" in three cases: costume 0, costume 55 that is not in the file, and
    // costume 40 whose group has no heroes.
    EXPECT_EQ(m.FindHeroTemplateOfCostume(0), 0u);
    EXPECT_EQ(m.FindHeroTemplateOfCostume(55), 0u);
    EXPECT_EQ(m.FindHeroTemplateOfCostume(40), 0u);

    std::list<uint32_t> costumes = {1, 2, 3};
    m.GetCostumesOfHero(2000, &costumes);
    // The old 1, 2, 3 are replaced, not added to. The ids come out ascending although the file has
    // 30 before 10, and costume 0 is included.
    EXPECT_EQ(costumes, (std::list<uint32_t>{0, 10, 30}));
    m.GetCostumesOfHero(12345, &costumes); // absent hero: untouched
    EXPECT_EQ(costumes.size(), 3u);
    // Hero 8 exists, but no costume names its group 5, so the list is emptied rather than left
    // alone.
    m.GetCostumesOfHero(8, &costumes);
    EXPECT_TRUE(costumes.empty());
    m.GetCostumesOfHero(2000, nullptr);
}

TEST_F(MasterDataLookupTest, SkillsEffectsAndHitData) {
    MasterDataWriter w;
    AddSkill(w, 1).Text(4, "Slash").U32(91, 12);
    // 600 does not fit in one byte: a read of the low byte alone would give 600 - 512 = 88.
    AddEffect(w, 5).I16(4, 600);
    AddAbnormal(w, 3, 1, 5).I16(16, 500);
    // The five first values start at offset 26 and the five second values at 46, four bytes apart.
    // The last second value is therefore at 46 + 4 * 4 = 62.
    w.Add(13).U32(0, 4001).I32(4, -2).I32(26, 5).I32(30, 0).I32(34, 7).I32(46, 90).I32(62, 10);
    w.Add(13).U32(0, 4001).I32(4, 2).I32(42, -1);
    ASSERT_TRUE(Load(w));
    const GPMDBManager& m = Manager();
    EXPECT_STREQ(m.FindSkillTemplate(1)->GetName(), "Slash");
    EXPECT_EQ(m.FindSkillTemplate(1)->GetCooldown(), 12u);
    EXPECT_EQ(m.FindSkillModule(3)->GetParam2(), 500);
    EXPECT_EQ(m.FindSkillEffect(5)->GetKind(), 600);
    // The addresses are compared, not the contents: the module points at the very record the
    // effect table hands out.
    EXPECT_EQ(m.FindSkillModule(3)->GetEffect(), m.FindSkillEffect(5));

    const GPMDBSkillHitData* hit = m.FindSkillHitData(4001, -2);
    ASSERT_NE(hit, nullptr);
    // The zero between 5 and 7 is counted, because the count runs up to the last positive value:
    // 3, not 2.
    EXPECT_EQ(hit->GetHitCount(), 3); // first values 5, 0, 7, 0, 0
    EXPECT_EQ(hit->GetHitValue(2), 7);
    EXPECT_EQ(hit->GetHitValue2(0), 90);
    EXPECT_EQ(hit->GetHitValue2(4), 10);
    // If both series were read as one, index 5 would reach the 90 at offset 46. Outside 0 to 4 the
    // answer is 0.
    EXPECT_EQ(hit->GetHitValue(5), 0);
    EXPECT_EQ(hit->GetHitValue(-1), 0);
    EXPECT_EQ(m.FindSkillHitData(4001, 2)->GetHitCount(), 0); // 0, 0, 0, 0, -1
    EXPECT_EQ(m.FindSkillHitData(4001, 3), nullptr);
    EXPECT_EQ(m.FindSkillHitData(4000, -2), nullptr);
}

TEST_F(MasterDataLookupTest, ShopBoxesAndRecipes) {
    MasterDataWriter w;
    AddCashItem(w, 5).Text(8, "first").I16(88, 96);
    AddCashItem(w, 2);
    // A repeated id does not make Load fail. The first record wins as a whole, so its name and its
    // kind 96 both stay.
    AddCashItem(w, 5).Text(8, "repeat");
    AddCashItem(w, 3).F32(102, 4.99f);
    w.Add(17).U32(4, 70).I16(8, 2).Text(12, "Box");
    w.Add(23).U32(0, 900).U8(4, 3).Text(5, "Pick one");
    w.Add(23).U32(0, 901);
    // An entry has its own id at offset 0, its box at 4 and its hero at 12. Entry 13 names box
    // 902, which has no box record, and the load still succeeds.
    w.Add(24).U32(0, 12).U32(4, 900).U32(12, 1001);
    w.Add(24).U32(0, 11).U32(4, 900).U32(12, 1002);
    w.Add(24).U32(0, 13).U32(4, 902).U32(12, 1003);
    w.Add(29).U32(0, 40).I16(6, 7).U32(8, 3).Text(822, "Blade").I16(902, 12);
    ASSERT_TRUE(Load(w));
    const GPMDBManager& m = Manager();

    std::vector<uint32_t> listed;
    // The list follows the file, where id order would give 2, 3, 5.
    for (const GPMDBCashItemTemplate* item : m.GetCashItemTemplateList()) {
        listed.push_back(item->GetID());
    }
    EXPECT_EQ(listed, (std::vector<uint32_t>{5, 2, 3})); // the repeated 5 is neither kept nor listed
    EXPECT_STREQ(m.FindCashItemTemplate(5)->GetName(), "first");
    EXPECT_EQ(m.FindCashItemTemplate(5)->GetKind(), 96);
    EXPECT_FLOAT_EQ(m.FindCashItemTemplate(3)->GetDollarPrice(), 4.99f);

    EXPECT_STREQ(m.FindRandomBox(70)->GetName(), "Box");
    EXPECT_EQ(m.FindRandomBox(70)->GetKind(), 2);
    EXPECT_EQ(m.FindSelectBox(900)->GetBoxType(), 3);

    std::list<const GPMDBSelectBox*> entries;
    m.GetSelectBoxEntries(900, &entries);
    m.GetSelectBoxEntries(900, &entries);
    ASSERT_EQ(entries.size(), 4u);                          // appended twice, never emptied
    EXPECT_EQ(entries.front()->GetHeroTemplateID(), 1002u); // entry-id order: 11 before 12
    std::list<const GPMDBSelectBox*> none;
    m.GetSelectBoxEntries(901, &none);
    EXPECT_TRUE(none.empty());
    // An empty entry list does not mean that the box is missing: 901 has a record but no entries.
    EXPECT_NE(m.FindSelectBox(901), nullptr);
    m.GetSelectBoxEntries(900, nullptr);

    const GPMDBRaidItemMakeTemplate* recipe = m.FindRaidItemMake(40);
    ASSERT_NE(recipe, nullptr);
    EXPECT_STREQ(recipe->GetName(), "Blade");
    EXPECT_EQ(recipe->GetMaterial1Count(), 3u);
    EXPECT_EQ(recipe->GetIconID(), 12);
    EXPECT_EQ(m.GetRaidItemMakeTable().GetMap().size(), 1u);
}

TEST_F(MasterDataLookupTest, StagesQuestsDungeonsAndTheTower) {
    MasterDataWriter w;
    w.Add(2).U32(4, 10001).I16(8, 50).U32(28, 900);
    AddStageMap(w, 1, 1, 1101, 7);
    // Both map records have the second key 7. The lookup by that key answers with the first one,
    // stage 1101.
    AddStageMap(w, 1, 2, 1102, 7);
    AddStage(w, 1101, 1102, 1).I16(118, 6).U8(659, 3).Text(626, "1,2,3");
    AddQuest(w, 3, 7).U32(100, 10).Text(6, "Win");
    AddQuest(w, 3, -2);
    AddQuest(w, -1, 1);
    w.Add(22).U32(4, 5).U32(8, 1001).U32(20, 300);
    ASSERT_TRUE(Load(w));
    const GPMDBManager& m = Manager();
    EXPECT_EQ(m.FindLimitlessTowerFloor(10001)->GetRubyCount(), 50);
    EXPECT_EQ(m.FindLimitlessTowerFloor(10001)->GetSelectBoxID(), 900u);
    EXPECT_EQ(m.FindStageMapBySecondKey(7)->GetStageID(), 1101u);
    EXPECT_EQ(m.FindStageMapBySecondKey(8), nullptr);
    EXPECT_EQ(m.FindStageTemplate(1101)->GetStaminaCost(), 6);
    EXPECT_EQ(m.FindStageTemplate(1101)->GetVillageBGM(), 3);
    EXPECT_STREQ(m.FindStageTemplate(1101)->GetNumberText(), "1,2,3");

    ASSERT_NE(m.FindQuestTemplate(3, 7), nullptr);
    EXPECT_STREQ(m.FindQuestTemplate(3, 7)->GetName(), "Win");
    EXPECT_EQ(m.FindQuestTemplate(3 + 65536, 7), m.FindQuestTemplate(3, 7)); // the type is cut to 16 bits
    EXPECT_NE(m.FindQuestTemplate(3, -2), nullptr);
    // 65534 is what the low 16 bits of -2 give, so a cut id would find quest -2 here.
    EXPECT_EQ(m.FindQuestTemplate(3, 65534), nullptr); // the id is not cut
    EXPECT_EQ(m.FindQuestTemplate(3, 8), nullptr);
    EXPECT_EQ(m.FindQuestTemplate(4, 7), nullptr);
    // The type -1 in the file reads as 0xFFFF in 16 unsigned bits, and the quest is found under
    // that number.
    EXPECT_NE(m.FindQuestTemplate(0xFFFF, 1), nullptr);
    ASSERT_NE(m.GetQuestTemplatesOfType(3), nullptr);
    EXPECT_EQ(m.GetQuestTemplatesOfType(3)->size(), 2u);
    // A type without quests gives null, not an empty container, so callers must check before they
    // ask for the size.
    EXPECT_EQ(m.GetQuestTemplatesOfType(9), nullptr);

    EXPECT_EQ(m.FindWeekDungeonTemplate(5)->GetRewardHeroID(), 1001u);
    EXPECT_EQ(m.FindWeekDungeonTemplate(5)->GetGold(), 300u);
}

TEST_F(MasterDataLookupTest, FormationsGuildVipArenaEventsAndConstants) {
    MasterDataWriter w;
    // Each position takes 12 bytes from offset 8 on: attack, defense, max HP. Position 5 starts at
    // 8 + 4 * 12 = 56, which puts its max HP at 64. Position 6 gives 0.
    w.Add(21).U32(0, 41).F32(8, 0.1f).F32(12, 0.2f).F32(16, 0.3f).F32(56, 0.5f).F32(64, 0.7f);
    w.Add(15).U32(0, 3).F32(4, 1.5f).F32(8, 2.5f);
    w.Add(28).U32(0, 8).U8(9, 1).U8(10, 2).Text(12, "later");
    w.Add(28).U32(0, 5).U8(9, 1).U8(10, 2).Text(12, "first");
    w.Add(28).U32(0, 6).U8(9, 0xFF).U8(10, 0x80);
    // All ten values are written through this reference before the next Add, so it does not matter
    // whether Add moves earlier records.
    MasterDataRecord& vip = w.Add(30).U32(0, 3);
    for (int grade = 1; grade <= 10; ++grade) {
        vip.U32(static_cast<size_t>(4 * grade), static_cast<uint32_t>(grade * 100));
    }
    w.Add(32).U32(0, 2).I16(4, 1).U32(6, 1).U32(10, 10).U32(14, 50);
    w.Add(32).U32(0, 1).I16(4, 1).U32(6, 5).U32(10, 20).U32(14, 70);
    // Id 1 occurs under type 1 and under type 2, and both records are kept: an id has to be unique
    // only within its type.
    w.Add(32).U32(0, 1).I16(4, 2).U32(14, 90);
    w.Add(33).U32(0, 20).U8(4, 1).U32(5, 5).U32(9, 1001);
    w.Add(33).U32(0, 10);
    // Offset 0 holds the content type, 4 the index, 8 a state and 10 the number as text.
    w.Add(35).U32(0, 5).U32(4, 2).I16(8, 1).Text(10, "30");
    w.Add(35).U32(0, 5).U32(4, 3).I16(8, 0).Text(10, "31");
    w.Add(35).U32(0, 5).U32(4, 4).I16(8, 2).Text(10, "32");
    w.Add(35).U32(0, 6).U32(4, 0).I16(8, 1).Text(10, "-12abc");
    ASSERT_TRUE(Load(w));
    const GPMDBManager& m = Manager();

    const GPMDBFormationTemplate* formation = m.FindFormationTemplate(41);
    ASSERT_NE(formation, nullptr);
    EXPECT_FLOAT_EQ(formation->GetAttackBonus(1), 0.1f);
    EXPECT_FLOAT_EQ(formation->GetDefenseBonus(1), 0.2f);
    EXPECT_FLOAT_EQ(formation->GetMaxHPBonus(1), 0.3f);
    EXPECT_FLOAT_EQ(formation->GetAttackBonus(5), 0.5f);
    EXPECT_FLOAT_EQ(formation->GetMaxHPBonus(5), 0.7f);
    EXPECT_FLOAT_EQ(formation->GetAttackBonus(6), 0.0f);
    EXPECT_FLOAT_EQ(m.FindProjectileTemplate(3)->GetParam2(), 2.5f);

    ASSERT_NE(m.FindGuildSkill(257, 2), nullptr); // only the low 8 bits of each selector count
    EXPECT_STREQ(m.FindGuildSkill(1, 2)->GetDescription(), "first"); // id order: 5 before 8
    EXPECT_EQ(m.FindGuildSkill(-1, 0x80)->GetID(), 6u);
    EXPECT_EQ(m.FindGuildSkill(2, 1), nullptr);

    EXPECT_EQ(m.GetVipBenefitValue(3, 1), 100);
    EXPECT_EQ(m.GetVipBenefitValue(3, 10), 1000);
    // Value n is at offset 4 * n, so number 0 would land on the record's own id, 3. The expected 0
    // shows that it is refused.
    EXPECT_EQ(m.GetVipBenefitValue(3, 0), 0);
    EXPECT_EQ(m.GetVipBenefitValue(3, 11), 0);
    EXPECT_EQ(m.GetVipBenefitValue(4, 1), 0);

    const GPMDBManager::ArenaRewardTable* ranges = m.GetArenaRewardRanges(1);
    ASSERT_NE(ranges, nullptr);
    ASSERT_EQ(ranges->size(), 2u);
    EXPECT_EQ(ranges->begin()->second->GetAmount(), 70u); // smaller id first
    EXPECT_EQ(m.GetArenaRewardRanges(2)->size(), 1u);
    EXPECT_EQ(m.GetArenaRewardRanges(3), nullptr);

    ASSERT_EQ(m.GetEventTable().GetMap().size(), 2u);
    EXPECT_EQ(m.GetEventTable().GetMap().begin()->first, 10);
    EXPECT_EQ(m.GetEventTable().Find(20, false)->GetValue(), 1001u);

    using Game::GlobalWeight;
    // The first argument is the fallback, returned when no record matches or its state is not 1.
    // The 9 used below differs from the stored 31 and 32, so the fallback cannot be mistaken for a
    // stored value.
    EXPECT_EQ(GlobalWeight::GetGlobalWeight<int>(7200, EGameConstDataContentType(7), 0), 7200);
    EXPECT_EQ(GlobalWeight::GetGlobalWeight<int>(0, EGameConstDataContentType(5), 2), 30);
    EXPECT_EQ(GlobalWeight::GetGlobalWeight<int>(0, EGameConstDataContentType(5), 1), 0);
    EXPECT_EQ(GlobalWeight::GetGlobalWeight<int>(9, EGameConstDataContentType(5), 3), 9); // state 0
    EXPECT_EQ(GlobalWeight::GetGlobalWeight<int>(9, EGameConstDataContentType(5), 4), 9); // state 2
    // The expected number comes from StringToInt itself, so this check ties the two conversions
    // together without fixing the result for trailing letters.
    EXPECT_EQ(GlobalWeight::GetGlobalWeight<int>(9, EGameConstDataContentType(6), 0),
              Engine::StringToInt("-12abc"));
    EXPECT_EQ(GlobalWeight::ReadIntegerValue(nullptr, 4), 4);
}

} // namespace
} // namespace MasterData
