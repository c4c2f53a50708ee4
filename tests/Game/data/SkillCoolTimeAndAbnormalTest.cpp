/*
 * Checks the pair of skill cooldown entries and the abnormal state that is built from a skill
 * template. The cooldown set is searched by skill id with entry 0 looked at first, and its reset
 * zeroes both entries and the set's own value. An abnormal takes its fields from a template,
 * filled byte by byte in one test and loaded through the master data fixture in the other, and its
 * remaining count is then reduced by calls that report whether there was anything to reduce.
 */
#include "Game/data/units/GPAbnormal.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/units/GPSkillCoolTimeSet.h"

#include "tests/Game/data/MasterDataFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(GPSkillCoolTimeSet, EntriesAndLookups) {
    GPSkillCoolTimeSet set;
    // Indexes 0 and 1 are valid; either side of them the answer is null.
    EXPECT_EQ(set.GetEntry(2), nullptr);
    EXPECT_EQ(set.GetEntry(-1), nullptr);
    ASSERT_NE(set.GetEntry(0), nullptr);
    ASSERT_NE(set.GetEntry(1), nullptr);
    EXPECT_FALSE(set.GetEntry(0)->IsSet());

    set.GetEntry(0)->Set(500, 1000);
    set.GetEntry(0)->SetCoolTime(3000);
    set.GetEntry(1)->Set(500, 2000); // one skill in both entries: the first answers
    EXPECT_EQ(set.FindEntry(500), set.GetEntry(0));
    EXPECT_EQ(set.GetReadyTimeOf(500), 1000u);
    // An unknown skill reads as ready time 0, the same as an empty entry; FindEntry tells them
    // apart by its null.
    EXPECT_EQ(set.GetReadyTimeOf(501), 0u);
    EXPECT_EQ(set.FindEntry(501), nullptr);

    set.GetEntry(1)->Set(600, 2500);
    set.GetEntry(1)->SetReadyTime(4000);
    EXPECT_EQ(set.GetReadyTimeOf(600), 4000u);
    set.SetValue(77);

    set.Reset();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(set.GetEntry(i)->GetSkillID(), 0u);
        EXPECT_EQ(set.GetEntry(i)->GetReadyTime(), 0u);
        EXPECT_EQ(set.GetEntry(i)->GetCoolTime(), 0u);
    }
    EXPECT_EQ(set.GetValue(), 0u);
    // An empty entry holds skill id 0.
    EXPECT_EQ(set.FindEntry(0), set.GetEntry(0));
}

TEST(GPAbnormal, RemainingCountsWorkInSixteenBitsWithAFloorOfZero) {
    struct Case {
        int16_t count;
        int16_t sub; // 0: DecRemainCount
        int result;
        int16_t after;
    };
    // A count of zero or less gives 0 and stays as it is, so -2 remains -2. A positive count gives
    // 1 and stops at zero: 3 less 5 leaves 0. A negative amount adds, so 5 less -3 leaves 8.
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 0, 1, 0},   {-2, 0, 0, -2}, {3, 5, 1, 0},      {3, 2, 1, 1},
        {0, 5, 0, 0}, {-1, 1, 0, -1}, {5, -3, 1, 8},  {2, -32767, 1, 0}, // 2 + 32767 wraps negative: 0
    };
    for (const Case& c : cases) {
        GPMDBSkillAbnormalTemplateS abnormalTemplate;
        auto* bytes = abnormalTemplate.GetBytes();
        // The count sits in bytes 24 and 25, low byte first: -2 is stored as 0xFE, 0xFF.
        bytes[24] = static_cast<uint8_t>(c.count);
        bytes[25] = static_cast<uint8_t>(static_cast<uint16_t>(c.count) >> 8);
        GPAbnormal abnormal;
        abnormal.InitFromTemplate(&abnormalTemplate);
        ASSERT_EQ(abnormal.GetRemainCount(), c.count);
        const int result = c.sub == 0 ? abnormal.DecRemainCount() : abnormal.SubRemainCount(c.sub);
        EXPECT_EQ(result, c.result) << c.count << " - " << c.sub;
        EXPECT_EQ(abnormal.GetRemainCount(), c.after) << c.count << " - " << c.sub;
    }
}

class GPAbnormalTemplateTest : public MasterData::MasterDataTest {};

TEST_F(GPAbnormalTemplateTest, InitFromLoadedTemplates) {
    MasterData::MasterDataWriter w;
    MasterData::AddSkill(w, 40);
    MasterData::AddAbnormal(w, 7001, 40, 0)
        .I16(12, 8)
        .I16(14, -5)
        .I16(16, 500)
        .I16(18, 12)
        .U32(20, 99)
        .I16(24, 3);
    MasterData::AddAbnormal(w, 7002, 40, 0).I16(12, 3).I16(14, 1).I16(24, 2);
    ASSERT_TRUE(Load(w));
    const GPMDBSkillAbnormalTemplateS* converted = Manager().FindSkillModule(7001);
    const GPMDBSkillAbnormalTemplateS* plain = Manager().FindSkillModule(7002);
    ASSERT_NE(converted, nullptr);
    ASSERT_NE(plain, nullptr);

    GPAbnormal abnormal;
    EXPECT_EQ(abnormal.GetAbnormalID(), 0u);
    abnormal.SetValue(1234);
    // A null template changes nothing, so the id stays 0 and the value set before survives.
    abnormal.InitFromTemplate(nullptr);
    EXPECT_EQ(abnormal.GetAbnormalID(), 0u);
    EXPECT_EQ(abnormal.GetValue(), 1234u);

    abnormal.InitFromTemplate(converted);
    EXPECT_EQ(abnormal.GetAbnormalID(), 7001u);
    EXPECT_EQ(abnormal.GetTemplateValue(), 40u);
    // The template's 8 at offset 12 becomes kind 3 with the converted flag set; a template that
    // holds 3 there gives kind 3 with the flag at 0.
    EXPECT_EQ(abnormal.GetKind(), 3);
    EXPECT_EQ(abnormal.GetConvertedFlag(), 1);
    EXPECT_EQ(abnormal.GetParam1(), -5);
    EXPECT_EQ(abnormal.GetParam2(), 500);
    EXPECT_EQ(abnormal.GetParam3(), 12);
    EXPECT_EQ(abnormal.GetRemainCount(), 3);
    EXPECT_EQ(abnormal.GetValue(), 1234u); // the adder's value stays

    // The same object is filled again, so leftovers would show: the flag has to fall from 1 to 0
    // and the second parameter from 500 to 0.
    abnormal.InitFromTemplate(plain);
    EXPECT_EQ(abnormal.GetKind(), 3);
    EXPECT_EQ(abnormal.GetConvertedFlag(), 0);
    EXPECT_EQ(abnormal.GetParam2(), 0);
    EXPECT_EQ(abnormal.GetRemainCount(), 2);
}

} // namespace
