#include "MasterDataFixture.h"

#include "Game/data/mdb/GPMDBSkillRecords.h"

#include <cmath>
#include <limits>

namespace MasterData {
namespace {

using MasterDataSumTest = MasterDataTest;

// Abnormal 1 of skill 100 with effect 200; its module sum, worked out by hand, is 589.
void AddSkillWithModule(MasterDataWriter& w) {
    AddSkill(w, 100).I16(84, 6).I16(86, 5).I16(88, 2).U8(90, 255).U32(91, 0xFFFFFFFF).I16(95, 4);
    AddEffect(w, 200).I16(4, 10).U32(6, 11).U32(10, 12).U32(14, 13);
    AddAbnormal(w, 1, 100, 200).I16(12, 3).I16(14, 4).I16(16, 5).I16(18, 6).U32(20, 7).I16(24, 8).U32(26, 9);
    AddAbnormal(w, 2, 100, 999).U32(20, 0xFFFFFFFF); // no effect; its chance counts as -1
}

TEST_F(MasterDataSumTest, SkillModuleSumReadsUnsignedFieldsAsSigned) {
    MasterDataWriter w;
    AddSkillWithModule(w);
    ASSERT_TRUE(Load(w));
    // 1 + 4 + 9 + 8 + 5 + 6 + 200, effect 11 + 12 + 13 + 200 + 10, then 7 + 100 + 3.
    EXPECT_EQ(Manager().SumSkillModuleValues(Manager().FindSkillModule(1)), 589);
    // 2 + 999 - 1 + 100.
    EXPECT_EQ(Manager().SumSkillModuleValues(Manager().FindSkillModule(2)), 1100);
    EXPECT_EQ(Manager().SumSkillModuleValues(nullptr), 0);
}

TEST_F(MasterDataSumTest, ItemSumCountsTheGradeUnsigned) {
    MasterDataWriter w;
    AddItem(w, 1)
        .U32(765, 1)
        .U32(87, 4294967295u) // -1
        .I16(109, -2)
        .I16(101, 3)
        .I16(105, 4)
        .I16(99, 5)
        .U32(91, 6)
        .I16(103, 7)
        .U8(84, 250) // unsigned
        .I16(115, 8)
        .I16(107, 9)
        .U32(361, 10)
        .U32(95, 11)
        .U32(117, 12)
        .U32(111, 13)
        .I16(85, 14);
    ASSERT_TRUE(Load(w));
    EXPECT_EQ(Manager().SumItemTemplateValues(1), 350);
    EXPECT_EQ(Manager().SumItemTemplateValues(2), 0);
}

// Golden values: the float steps round the running value to single precision and truncate, so a sum
// kept in double precision gives other numbers.
TEST_F(MasterDataSumTest, HeroSumStepsThroughSinglePrecision) {
    MasterDataWriter w;
    AddSkillWithModule(w);
    // Only the physical attack: 2^24 + 1 becomes 2^24 when the move speed 0.0 is added.
    w.Add(5).U32(0, 1).U32(172, 16777217);
    w.Add(5)
        .U32(0, 2)
        .U32(257, 100) // skill 1 exists: 589 + 1100 from its modules, then 2 - 1 + 255 + 4 + 5 + 6
        .U32(172, 10)  // step 2
        .F32(222, 0.75f)
        .U32(218, 0xFFFFFFFF)
        .I16(202, -3)
        .F32(245, 2.5f)
        .U8(171, 200)
        .U8(170, 6)
        .U32(4, 0xFFFFFFFE)
        .F32(249, -0.5f)
        .U32(184, 1000)
        .F32(188, 1.9f)
        .F32(192, 1.9f)
        .F32(196, 1.9f)
        .I16(281, -5)
        .F32(210, 0.25f)
        .I16(168, 3)
        .F32(214, -0.75f);
    w.Add(5).U32(0, 3).U32(172, 5).F32(222, std::numeric_limits<float>::quiet_NaN());
    w.Add(5).U32(0, 4).U32(172, 5).F32(222, std::numeric_limits<float>::infinity());
    w.Add(5).U32(0, 5).F32(222, -std::numeric_limits<float>::infinity()).U32(176, 3);
    w.Add(5).U32(0, 6).U32(269, 4242).U32(273, 100); // an absent skill adds nothing
    ASSERT_TRUE(Load(w));

    EXPECT_EQ(Manager().SumHeroTemplateValues(1), 16777216);
    // 1960 after the skill; 1970; 1970.75 -> 1970; 1966; 1968.5 -> 1968; 2172; 2171.5 -> 2171; 3171;
    // three times + 1.9 -> 3174; 3169 + 100 = 3269; 3269.25 -> 3269; 3272; 3271.25 -> 3271.
    EXPECT_EQ(Manager().SumHeroTemplateValues(2), 3271);
    EXPECT_EQ(Manager().SumHeroTemplateValues(3), 0); // NaN truncates to 0
    EXPECT_EQ(Manager().SumHeroTemplateValues(4), std::numeric_limits<int64_t>::max());
    // Saturated low; the magic attack added later is rounded away again by the last float steps.
    EXPECT_EQ(Manager().SumHeroTemplateValues(5), std::numeric_limits<int64_t>::min());
    // Active skill 2 is skill 100 (1960), every other field 0, skill ids 1..3 are 0.
    EXPECT_EQ(Manager().SumHeroTemplateValues(6), 1960);
    EXPECT_EQ(Manager().SumHeroTemplateValues(7), 0);
}

} // namespace
} // namespace MasterData
