/*
 * Checks what a load leaves in the master data tables, and in the tables derived from them, for
 * good, damaged and large files. Apart from the size checks, the tests build a file with
 * MasterDataWriter, load it through the fixture and then question GPMDBManager and the singletons
 * it feeds. Sections are read in order and stored as they are read, so a failed load stops at the
 * failing section and keeps what came before it. Order matters for links too: abnormals in section
 * 12 are tied to the skills of section 10 and the effects of section 11.
 */
#include "MasterDataFixture.h"

#include "Game/data/mdb/GPMDBFormationRecords.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBSectionRecords.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/mdb/GPMDBTableRecords.h"

#include <cstring>
#include <functional>

namespace MasterData {
namespace {

// In section order, 1 to 35, these are the bytes one record takes in the file. Odd sizes such as
// 23 and 1297 mean that records follow one another without padding. A class whose size changes
// stops the build here instead of misreading whatever follows its section.
static_assert(GPMDBFormationPositionTemplate::kSize == 86 && GPMDBLimitlessTowerFloor::kSize == 32 &&
              GPMDBHeroEnchantTemplate::kSize == 23 && GPMDBHeroUpgradeTemplate::kSize == 20 &&
              GPMDBHeroTemplateS::kSize == 1514 && GPMDBStageMapTemplate::kSize == 26 &&
              GPMDBItemCollectionTemplate::kSize == 24 && GPMDBItemTemplate::kSize == 773 &&
              GPMDBCashItemTemplate::kSize == 130 && GPMDBSkillTemplate::kSize == 1297 &&
              GPMDBSkillEffectTemplate::kSize == 18 && GPMDBSkillAbnormalTemplateS::kSize == 30 &&
              GPMDBSkillHitData::kSize == 70 && GPMDBStageTemplate::kSize == 661 &&
              GPMDBProjectileTemplate::kSize == 16 && GPMDBQuestTemplate::kSize == 366 &&
              GPMDBRandomBox::kSize == 52 && GPMDBSection18Record::kSize == 57 &&
              GPMDBSection19Record::kSize == 8 && GPMDBSection20Record::kSize == 14 &&
              GPMDBFormationTemplate::kSize == 72 && GPMDBWeekDungeonTemplate::kSize == 24 &&
              GPMDBSelectBoxInfo::kSize == 53 && GPMDBSelectBox::kSize == 16 &&
              GPMDBCostumeTemplate::kSize == 119 && GPMDBSection26Record::kSize == 5 &&
              GPMDBSection27Record::kSize == 5 && GPMDBGuildSkillTemplate::kSize == 80 &&
              GPMDBRaidItemMakeTemplate::kSize == 904 && GPMDBVipBenefitTemplate::kSize == 44 &&
              GPMDBSection31Record::kSize == 15 && GPMDBArenaRewardRange::kSize == 18 &&
              GPMDBEventTemplate::kSize == 13 && GPMDBSection34Record::kSize == 14 &&
              GPMDBGameConstData::kSize == 130);

TEST(MasterDataSizes, ManagerAndWriterAgree) {
    // Index 0 stands for section 1, so section 5 is expected[4] = 1514, while the manager and the
    // writer are both asked by the section number itself. They are checked one by one against this
    // third list, so a wrong size shared by both would still be noticed.
    const size_t expected[] = {86,  32,  23, 20,  1514, 26, 24, 773, 130, 1297, 18, 30,
                               70,  661, 16, 366, 52,   57, 8,  14,  72,  24,   53, 16,
                               119, 5,   5,  80,  904,  44, 15, 18,  13,  14,   130};
    for (int section = 1; section <= 35; ++section) {
        EXPECT_EQ(GPMDBManager::kRecordSizes[section], expected[section - 1]) << section;
        EXPECT_EQ(MasterDataWriter::RecordSize(section), expected[section - 1]) << section;
    }
}

using MasterDataLoadTest = MasterDataTest;

// Part of a file's behaviour: how to build it, what Load answers, and what the tables hold afterwards.
struct EdgeCase {
    const char* name;
    // Receives a fresh writer; an empty body gives a file of zero counts with a matching trailer.
    std::function<void(MasterDataWriter&)> build;
    // The answer expected from Load and, after it, from IsLoaded.
    bool loads;
    // May be null. It also runs after a failed load, because such a load can leave records behind.
    std::function<void(const GPMDBManager&)> check;
};

TEST_F(MasterDataLoadTest, EdgeCasesOfTheFile) {
    // In the case with another scramble word, a single bit of the word differs. The first count,
    // written as 0, is then read as 0x01000000 = 16777216 values, far more than the file holds.
    const EdgeCase cases[] = {
        {"every count 0 and a zero trailer", [](MasterDataWriter&) {}, true,
         [](const GPMDBManager& m) {
             EXPECT_TRUE(m.GetItemTemplateTable().GetMap().empty());
             EXPECT_TRUE(m.GetHeroTemplateTable().GetMap().empty());
         }},
        {"a wrong trailer",
         [](MasterDataWriter& w) {
             // The trailer is compared only after the sections have been stored, so the load fails
             // although item 5 can be found.
             AddItem(w, 5);
             w.SetTrailer(MasterDataWriter::Trailer::Wrong);
         },
         false, [](const GPMDBManager& m) { EXPECT_NE(m.FindItemTemplate(5), nullptr); }},
        {"a scrambled trailer",
         [](MasterDataWriter& w) {
             // The trailer is the sum of the unscrambled bytes and, unlike counts and records,
             // stands in the file as plain bytes. Scrambling it makes the comparison fail.
             AddItem(w, 5);
             w.SetTrailer(MasterDataWriter::Trailer::Scrambled);
         },
         false, [](const GPMDBManager& m) { EXPECT_NE(m.FindItemTemplate(5), nullptr); }},
        {"no trailer", [](MasterDataWriter& w) { w.SetTrailer(MasterDataWriter::Trailer::Missing); }, false,
         nullptr},
        {"another scramble word",
         [](MasterDataWriter& w) { w.SetWord(MasterDataWriter::BuildWord() ^ 0x01000000); }, false, nullptr},
        {"a duplicate inside section 8",
         [](MasterDataWriter& w) {
             // The result of the last record decides whether section 8 succeeds. The refused
             // duplicate is followed by item 2, which is accepted, so the load goes on to section
             // 9.
             AddItem(w, 1).Text(4, "first");
             AddItem(w, 1).Text(4, "second");
             AddItem(w, 2);
             AddCashItem(w, 3);
         },
         true,
         [](const GPMDBManager& m) {
             ASSERT_NE(m.FindItemTemplate(1), nullptr);
             EXPECT_STREQ(m.FindItemTemplate(1)->GetName(), "first");
             EXPECT_EQ(m.GetItemTemplateTable().GetMap().size(), 2u);
             EXPECT_NE(m.FindCashItemTemplate(3), nullptr);
         }},
        {"a duplicate as the last record of section 8",
         [](MasterDataWriter& w) {
             AddItem(w, 1).Text(4, "first");
             AddItem(w, 2);
             // The same items in another order: the refused duplicate now comes last and its
             // result becomes that of the section. Items 1 and 2 were stored before that and stay.
             AddItem(w, 1).Text(4, "second");
             AddCashItem(w, 3);
         },
         false,
         [](const GPMDBManager& m) {
             EXPECT_STREQ(m.FindItemTemplate(1)->GetName(), "first");
             EXPECT_NE(m.FindItemTemplate(2), nullptr);
             EXPECT_EQ(m.FindCashItemTemplate(3), nullptr); // section 9 is never read
         }},
        {"a duplicate last in section 1 stops before section 2",
         [](MasterDataWriter& w) {
             AddFormationPosition(w, 1, 2);
             AddFormationPosition(w, 1, 2);
             // A valid floor in section 2, which would be found if the load went on after section
             // 1.
             w.Add(2).U32(4, 10001);
         },
         false,
         [](const GPMDBManager& m) {
             EXPECT_EQ(m.FindLimitlessTowerFloor(10001), nullptr);
             // The refused record must not be entered as a second position of kind 2.
             EXPECT_EQ(GPFormationPositionTable::GetInstance().GetCount(2), 1);
         }},
        {"section 12 without its effect or skill",
         [](MasterDataWriter& w) {
             AddSkill(w, 100);
             AddEffect(w, 200);
             AddAbnormal(w, 1, 999, 200); // no such skill
             AddAbnormal(w, 2, 100, 999); // no such effect
         },
         true,
         [](const GPMDBManager& m) {
             ASSERT_NE(m.FindSkillModule(1), nullptr);
             // The unknown skill does not cost module 1 its effect; the module is kept and simply
             // appears under no skill.
             EXPECT_EQ(m.FindSkillModule(1)->GetEffect(), m.FindSkillEffect(200));
             ASSERT_NE(m.FindSkillModule(2), nullptr);
             EXPECT_EQ(m.FindSkillModule(2)->GetEffect(), nullptr);
             ASSERT_EQ(m.FindSkillTemplate(100)->GetModuleCount(), 1);
             // The unknown effect leaves a null pointer in module 2 but does not keep it from
             // being listed under its skill.
             EXPECT_EQ(m.FindSkillTemplate(100)->GetModule(0), m.FindSkillModule(2));
         }},
        {"a sixth abnormal of one skill",
         [](MasterDataWriter& w) {
             AddSkill(w, 100);
             // A skill lists at most five modules, in file order. The sixth is still stored in the
             // module table and can be found by ID, and the load does not fail over it.
             for (uint32_t id = 1; id <= 6; ++id) {
                 AddAbnormal(w, id, 100, 0);
             }
         },
         true,
         [](const GPMDBManager& m) {
             const GPMDBSkillTemplate* skill = m.FindSkillTemplate(100);
             ASSERT_EQ(skill->GetModuleCount(), 5);
             for (int i = 0; i < 5; ++i) {
                 EXPECT_EQ(skill->GetModule(i)->GetID(), static_cast<uint32_t>(i + 1));
             }
             // Index 5 is the first one past the list and gives null, not a stray pointer.
             EXPECT_EQ(skill->GetModule(5), nullptr);
             EXPECT_NE(m.FindSkillModule(6), nullptr);
         }},
        {"a section-12 duplicate is neither kept nor listed",
         [](MasterDataWriter& w) {
             AddSkill(w, 100);
             AddSkill(w, 101);
             // The second record with ID 1 names skill 101. It has to be refused before it is
             // linked, or skill 101 would list two modules instead of one. Abnormal 2 comes last
             // so that the section does not end on a duplicate, which would fail the load.
             AddAbnormal(w, 1, 100, 0);
             AddAbnormal(w, 1, 101, 0);
             AddAbnormal(w, 2, 101, 0);
         },
         true,
         [](const GPMDBManager& m) {
             EXPECT_EQ(m.FindSkillModule(1)->GetSkillID(), 100u);
             ASSERT_EQ(m.FindSkillTemplate(101)->GetModuleCount(), 1);
             EXPECT_EQ(m.FindSkillTemplate(101)->GetModule(0)->GetID(), 2u);
         }},
        {"120 account values",
         [](MasterDataWriter& w) {
             // The values run from 1001 to 1120 and levels count from 1, so level 99 gives 1099
             // and level 100 gives 0. The surplus values must still be read past, because the hero
             // values come next in the file.
             std::vector<uint32_t> values;
             for (uint32_t i = 1; i <= 120; ++i) {
                 values.push_back(1000 + i);
             }
             w.SetAccountExp(values);
             w.SetHeroExp({5, 6, 0xFFFFFFFF});
         },
         true,
         [](const GPMDBManager&) {
             const GPGameRule& rule = GPGameRule::GetInstance();
             EXPECT_EQ(rule.GetAccountExp(1), 1001);
             EXPECT_EQ(rule.GetAccountExp(99), 1099);
             EXPECT_EQ(rule.GetAccountExp(100), 0);
             EXPECT_EQ(rule.GetHeroExp(2), 6);
             // Values are handed out as signed numbers, so 0xFFFFFFFF comes back as -1.
             EXPECT_EQ(rule.GetHeroExp(3), -1);
         }},
        {"quest and hit-data duplicates keep the first and leave the flag",
         [](MasterDataWriter& w) {
             // Here the duplicates are the last records of sections 16 and 13, yet the load
             // succeeds. Unlike sections 1, 8 and 12, these two do not let a refused record decide
             // their result.
             AddQuest(w, 3, 7).U32(100, 1);
             AddQuest(w, 3, 7).U32(100, 2);
             w.Add(13).U32(0, 4001).I32(4, -1).I32(26, 1);
             w.Add(13).U32(0, 4001).I32(4, -1).I32(26, 2);
         },
         true,
         [](const GPMDBManager& m) {
             EXPECT_EQ(m.FindQuestTemplate(3, 7)->GetGoalCount(), 1u);
             EXPECT_EQ(m.FindSkillHitData(4001, -1)->GetHitValue(0), 1);
         }},
        {"a failure in section 12 stops before section 14",
         [](MasterDataWriter& w) {
             // The second abnormal is both a duplicate and the last record, so section 12 fails.
             // The hit data and the stage after it are valid and would be found if reading went
             // on.
             AddAbnormal(w, 1, 0, 0);
             AddAbnormal(w, 1, 0, 0);
             w.Add(13).U32(0, 1);
             AddStage(w, 1101, 0, 1);
         },
         false,
         [](const GPMDBManager& m) {
             EXPECT_EQ(m.FindSkillHitData(1, 0), nullptr);
             EXPECT_EQ(m.FindStageTemplate(1101), nullptr);
             // The progress table is filled from the stages of section 14, so it stays empty as
             // well.
             EXPECT_EQ(GPStageProgress::GetInstance().GetStageCount(), 0);
         }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading only adds to the tables; without this, records left by the previous case would
        // count as duplicates in this one.
        ResetTables();
        MasterDataWriter writer;
        c.build(writer);
        EXPECT_EQ(Load(writer), c.loads);
        EXPECT_EQ(Manager().IsLoaded(), c.loads);
        // Calling a null std::function would throw. An ASSERT that fails inside a check leaves
        // just that lambda, so the remaining cases still run.
        if (c.check) {
            c.check(Manager());
        }
    }
}

TEST_F(MasterDataLoadTest, EachSectionFeedsItsTableAndTheDerivedOnes) {
    MasterDataWriter w;
    w.SetAccountExp({10, 20}).SetHeroExp({30});
    // The IDs go down while the file order goes on, which shows that positions of one kind are
    // numbered by file order and not by ID.
    AddFormationPosition(w, 9, 2, 1.0f);
    AddFormationPosition(w, 8, 2, 100.0f);
    AddFormationPosition(w, 7, 3, 0.0f);
    AddStageMap(w, 1, 1, 1101, 4);
    AddStageMap(w, 31, 1, 1102, 4); // outside the stage table's grid; the second key repeats
    // The first two numbers are places counted from 1, so 2 and 3 are asked for below as
    // GetEntry(1, 2). The ID, 501, stands at byte 8.
    w.Add(7).U32(0, 2).U32(4, 3).U32(8, 501).U32(12, 11).U32(16, 12).U32(20, 13);
    AddCashItem(w, 30);
    AddCashItem(w, 10);
    AddCashItem(w, 20);
    // Bytes 102 to 117 are filled with 0xEE on purpose: the loader has to clear them, and the loop
    // below expects 16 zeros.
    AddStage(w, 1101, 1102, 1, 0x00010002).Fill(102, 16, 0xEE).Text(8, "First");
    AddStage(w, 1102, 0, 0, 0xFFFF);
    for (int i = 0; i < 3; ++i) {
        w.Add(18).U8(0, static_cast<uint8_t>(i));
        // The value, 100 to 102, differs from the record's place, 0 to 2, so a look-up by place
        // can be told from one by value.
        w.Add(19).U16(0, static_cast<uint16_t>(i + 100));
        w.Add(34).U32(0, static_cast<uint32_t>(i));
    }
    for (int i = 0; i < 30; ++i) {
        w.Add(20).U8(0, static_cast<uint8_t>(i));
    }
    // The key is a signed byte, so 0xFF is found as -1. The number after it starts at byte 1,
    // which is not aligned.
    w.Add(26).U8(0, 0xFF).U32(1, 777);
    w.Add(35).U32(0, 7).U32(4, 0).I16(8, 1).Text(10, "3600");
    w.Add(35).U32(0, 7).U32(4, 1).I16(8, 2).Text(10, "x");
    w.Add(35).U32(0, 5).U32(4, 2).I16(8, 1).Text(10, "30");
    ASSERT_TRUE(Load(w));

    const GPMDBManager& m = Manager();
    EXPECT_EQ(GPGameRule::GetInstance().GetAccountExp(2), 20);
    EXPECT_EQ(GPGameRule::GetInstance().GetHeroExp(1), 30);

    const GPFormationPositionTable& positions = GPFormationPositionTable::GetInstance();
    ASSERT_EQ(positions.GetCount(2), 2);
    // Position 1 is record 9, whose x values start at 1. Position 2 is record 8, and z[9] is its
    // twentieth float: 100 + 19 = 119.
    EXPECT_FLOAT_EQ(positions.GetPosition(2, 1)->GetXArray()[0], 1.0f);
    EXPECT_FLOAT_EQ(positions.GetPosition(2, 2)->GetZArray()[9], 119.0f);
    EXPECT_EQ(positions.GetCount(3), 1);
    EXPECT_EQ(m.GetFormationPositionTable().GetMap().size(), 3u);

    // Area 31 has no place in the grid, so the record is in the map table while the stage table
    // does not know stage 1102. The second key 4 stays with the record that came first.
    EXPECT_EQ(m.FindStageMap(1102)->GetArea(), 31u);
    EXPECT_EQ(m.FindStageMapBySecondKey(4), m.FindStageMap(1101));
    EXPECT_EQ(GCStageTable::GetInstance().FindStage(1101), GCStageTable::GetInstance().GetStage(0, 0));
    // This 1102 is stageID + 1 of the record for 1101, not the second stage map.
    EXPECT_EQ(GCStageTable::GetInstance().GetStage(0, 0)->GetFormHeroID1(), 1102u);
    EXPECT_EQ(GCStageTable::GetInstance().FindStage(1102), nullptr);

    const GPMDBItemCollectionTemplate* entry = GCItemCollectionTable::GetInstance().GetEntry(1, 2);
    EXPECT_EQ(entry->GetID(), 501u);
    EXPECT_EQ(entry->GetValue3(), 13u);
    EXPECT_EQ(GCItemCollectionTable::GetInstance().FindEntry(501), entry);
    EXPECT_NE(m.GetItemCollectionTable().Find(501, false), nullptr);

    std::vector<uint32_t> listed;
    for (const GPMDBCashItemTemplate* item : m.GetCashItemTemplateList()) {
        listed.push_back(item->GetID());
    }
    // The list keeps file order and is not sorted by ID.
    EXPECT_EQ(listed, (std::vector<uint32_t>{30, 10, 20}));

    const GPMDBStageTemplate* stage = m.FindStageTemplate(1101);
    ASSERT_NE(stage, nullptr);
    EXPECT_STREQ(stage->GetName(), "First");
    for (int i = 102; i < 118; ++i) {
        EXPECT_EQ(stage->GetBytes()[i], 0) << i;
    }
    const GPStageProgress& progress = GPStageProgress::GetInstance();
    ASSERT_NE(progress.FindStage(1101), nullptr);
    EXPECT_EQ(progress.FindStage(1101)->nextID, 1102u);
    EXPECT_EQ(progress.FindStage(1101)->kind, 2); // the u32 at 90 cut to 16 bits
    EXPECT_EQ(progress.FindStageBySequence(1), progress.FindStage(1101));
    // The 16 bits are kept without a sign; a signed field would give -1 here.
    EXPECT_EQ(progress.FindStage(1102)->kind, 0xFFFF);

    EXPECT_EQ(m.GetSection18Table().Find(2, false)->GetBytes()[0], 2);
    // Key 1 is the place counted from 0: the second record written, which holds 101.
    EXPECT_EQ(m.GetSection19Table().Find(1, false)->GetValue0(), 101);
    EXPECT_EQ(m.GetSection34Table().Find(2, false)->GetBoxId(), 2u);
    const auto& section20 = m.GetSection20Table();
    ASSERT_EQ(section20.size(), 30u);
    // Thirty records give thirty outer keys; the last one holds a single record, under the inner
    // key 1.
    ASSERT_EQ(section20.at(29).size(), 1u);
    EXPECT_EQ(section20.at(29).begin()->first, 1);
    EXPECT_EQ(section20.at(29).begin()->second->GetBytes()[0], 29);
    ASSERT_NE(m.FindSection26Record(-1), nullptr);
    EXPECT_EQ(m.FindSection26Record(-1)->GetGuildPoint(), 777u);
    EXPECT_STREQ(m.FindGameConstData(EGameConstDataContentType(7), 0)->GetValueText(), "3600");
}

TEST_F(MasterDataLoadTest, LoadOnlyAddsAndClearEmptiesEverything) {
    MasterDataWriter w;
    AddFormationPosition(w, 1, 2);
    AddHero(w, 10);
    AddItem(w, 3);
    AddStageMap(w, 1, 2, 1101, 1);
    AddStage(w, 1101, 0, 1);
    ASSERT_TRUE(Load(w));
    // Into filled tables the first record already present fails section 1.
    EXPECT_FALSE(GPMDBManager::GetInstance().Load(kFileName));
    // The failed second load also takes back the loaded state that the first one had set.
    EXPECT_FALSE(Manager().IsLoaded());
    EXPECT_EQ(GPFormationPositionTable::GetInstance().GetCount(2), 1);

    // Indices count from 0, so (0, 1) is area 1, stage 2, the stage loaded above. The flag is set
    // by a call and not read from the file; it has to outlast Clear, while the stage itself goes.
    GCStageTable::GetInstance().SetFlag3(0, 1, 1);
    Manager().Clear();
    EXPECT_EQ(Manager().FindHeroTemplate(10), nullptr);
    EXPECT_EQ(Manager().FindItemTemplate(3), nullptr);
    EXPECT_EQ(Manager().FindStageMapBySecondKey(1), nullptr);
    EXPECT_EQ(GPFormationPositionTable::GetInstance().GetCount(2), 0);
    EXPECT_EQ(GCStageTable::GetInstance().FindStage(1101), nullptr);
    EXPECT_TRUE(GCStageTable::GetInstance().IsThirdFlagSet(0, 1));
    EXPECT_EQ(GPStageProgress::GetInstance().GetStageCount(), 0);

    // The same file loads again only if Clear has emptied every table in which its records would
    // now be duplicates.
    ASSERT_TRUE(GPMDBManager::GetInstance().Load(kFileName));
    EXPECT_NE(Manager().FindHeroTemplate(10), nullptr);
    EXPECT_EQ(GPFormationPositionTable::GetInstance().GetCount(2), 1);
}

TEST_F(MasterDataLoadTest, MissingNamesAndFilesChangeNothing) {
    MasterDataWriter w;
    AddItem(w, 3);
    ASSERT_TRUE(Load(w));
    // A name that leads to no readable file fails before the tables or the loaded state are
    // touched. This differs from a file that is read and then refused, which ends with IsLoaded
    // false.
    EXPECT_FALSE(Manager().Load(nullptr));
    EXPECT_FALSE(Manager().Load(""));
    EXPECT_FALSE(Manager().Load("absent.mdb"));
    EXPECT_FALSE(Manager().Load("res")); // a folder, not a file
    EXPECT_NE(Manager().FindItemTemplate(3), nullptr);
    EXPECT_TRUE(Manager().IsLoaded());
    EXPECT_FALSE(Manager().Load(std::string(2000, 'a').c_str())); // no path that long
}

TEST_F(MasterDataLoadTest, TextsThatFillTheirFieldStillEnd) {
    MasterDataWriter w;
    // The name field covers bytes 8 to 87, and 80 letters leave no room for a terminator. The
    // loader has to end the text inside the field, which keeps 79 letters and leaves the prefix at
    // byte 88 whole.
    AddHero(w, 1).Text(8, std::string(80, 'n')).Text(88, "prefix");
    ASSERT_TRUE(Load(w));
    const GPMDBHeroTemplateS* hero = Manager().FindHeroTemplate(1);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(std::strlen(hero->GetName()), 79u);
    EXPECT_STREQ(hero->GetNamePrefix(), "prefix");
}

// A file of some megabytes is read in pieces, so runs of records of every kind of size (whole words, odd,
// longer than a vector block, with members after their bytes) cross the joins between pieces. It loads
// exactly as the same bytes in memory do, and a file cut anywhere around a join does not load.
TEST_F(MasterDataLoadTest, AFileLargerThanAPieceLoadsAsItsBytesInMemory) {
    // Heroes take 500 * 1514 = 757000 bytes, items 386500 and skills 389100. With effects,
    // abnormals and hit data the file comes to about 2.3 million bytes, above the 2097152 asserted
    // below; lower counts could drop it under that.
    constexpr uint32_t kHeroes = 500;
    constexpr uint32_t kItems = 500;
    constexpr uint32_t kSkills = 300;
    constexpr uint32_t kEffects = 20000;
    constexpr uint32_t kHits = 6000;
    MasterDataWriter w;
    for (uint32_t i = 1; i <= kHeroes; ++i) {
        // The number at byte 1510 fills the last four bytes of the 1514. The other loops also
        // write up to the end of their records, so a lost or shifted tail changes the snapshot.
        AddHero(w, 1000 + i, i, static_cast<uint8_t>(1 + i % 6)).Text(8, "Hero").U32(1510, i * 7);
    }
    for (uint32_t i = 1; i <= kItems; ++i) {
        AddItem(w, i).U32(769, i * 3);
    }
    for (uint32_t i = 1; i <= kSkills; ++i) {
        AddSkill(w, i).U32(1293, i * 5);
    }
    for (uint32_t i = 1; i <= kEffects; ++i) {
        AddEffect(w, i).U32(14, i * 11);
    }
    for (uint32_t i = 1; i <= 3 * kSkills; ++i) {
        // Each skill gets three abnormals, below the limit of five: skill 300 gets 299, 599 and
        // 899. Effect i exists for all 900 of them, so every link is made.
        AddAbnormal(w, i, 1 + i % kSkills, i).U16(28, static_cast<uint16_t>(i));
    }
    for (uint32_t i = 1; i <= kHits; ++i) {
        // The second key, i, is different in each record, so none is a duplicate although the hero
        // IDs repeat. Record 6000 belongs to 1001, because 6000 % 500 = 0.
        w.Add(13).U32(0, 1001 + i % kHeroes).I32(4, static_cast<int32_t>(i)).U32(66, i);
    }
    const std::vector<uint8_t> bytes = w.Build();
    ASSERT_GT(bytes.size(), size_t{2} << 20);

    // Every record the tables hold, as its bytes, and each skill's modules.
    const auto snapshot = [&] {
        std::vector<uint8_t> all;
        const auto add = [&all](const auto* record) {
            // The leading 1 or 0 records whether the look-up succeeded, so a missing record leaves
            // its own mark in the snapshot.
            all.push_back(record != nullptr ? 1 : 0);
            if (record != nullptr) {
                // The bytes are copied, so a snapshot can still be compared after ResetTables has
                // emptied the tables.
                all.insert(all.end(), record->GetBytes(), record->GetBytes() + record->kSize);
            }
        };
        for (uint32_t i = 1; i <= kHeroes; ++i) {
            add(Manager().FindHeroTemplate(1000 + i));
        }
        for (uint32_t i = 1; i <= kItems; ++i) {
            add(Manager().FindItemTemplate(i));
        }
        for (uint32_t i = 1; i <= kSkills; ++i) {
            const GPMDBSkillTemplate* skill = Manager().FindSkillTemplate(i);
            add(skill);
            for (int m = 0; skill != nullptr && m < skill->GetModuleCount(); ++m) {
                // Going through the skill's own list also covers the links and their order, which
                // the record bytes alone would not show.
                add(skill->GetModule(m));
            }
        }
        for (uint32_t i = 1; i <= kEffects; ++i) {
            add(Manager().FindSkillEffect(i));
        }
        for (uint32_t i = 1; i <= kHits; ++i) {
            add(Manager().FindSkillHitData(1001 + i % kHeroes, static_cast<int32_t>(i)));
        }
        return all;
    };

    ASSERT_TRUE(LoadBytes(bytes));
    const std::vector<uint8_t> fromFile = snapshot();
    const GPMDBSkillTemplate* lastSkill = Manager().FindSkillTemplate(kSkills);
    ASSERT_NE(lastSkill, nullptr);
    EXPECT_EQ(lastSkill->GetModuleCount(), 3);
    ASSERT_NE(Manager().FindHeroTemplate(1000 + kHeroes), nullptr);
    EXPECT_STREQ(Manager().FindHeroTemplate(1000 + kHeroes)->GetName(), "Hero");
    // 500 * 7 = 3500, whose lowest byte is 172; it comes first because numbers are stored with the
    // low byte first.
    EXPECT_EQ(Manager().FindHeroTemplate(1000 + kHeroes)->GetBytes()[1510], (kHeroes * 7) & 0xFF);
    EXPECT_EQ(Manager().GetHeroTemplateTable().GetCount(), static_cast<int32_t>(kHeroes));
    ASSERT_NE(Manager().FindSkillHitData(1001, static_cast<int32_t>(kHits)), nullptr);
    EXPECT_EQ(Manager().FindSkillHitData(1001, static_cast<int32_t>(kHits))->GetTotalRatio(), kHits);

    // The pointers taken above are not used past this point, since the records behind them are
    // cleared.
    ResetTables();
    ASSERT_TRUE(Manager().LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_TRUE(snapshot() == fromFile);

    // The offsets are 262144 and 786432. The first falls inside the 174th hero and the second
    // inside the 39th item, so all eight cuts end in the middle of a record and not between two.
    for (const size_t join : {size_t{1} << 18, size_t{3} << 18}) {
        for (const size_t cut : {join - 1, join, join + 1, join + 17}) {
            ResetTables();
            EXPECT_FALSE(
                LoadBytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut))))
                << "cut at " << cut;
        }
    }
}
} // namespace
} // namespace MasterData
