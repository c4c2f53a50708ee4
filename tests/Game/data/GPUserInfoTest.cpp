/*
 * Checks GPUserInfo, the user record, through its setters and getters: the constructed defaults,
 * what Reset clears and what it keeps, the 16-bit stamina sum, and the ranges of the indexed
 * fields. Writes outside a range are dropped, and the indexed setters that return a result report
 * 0 for them. Byte areas copy a fixed width from the caller's pointer and ignore null. Each test
 * builds its own record, so no state passes between tests.
 */
#include "Game/data/records/GPUserInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(GPUserInfo, ConstructionGivesTheDefaults) {
    auto info = std::make_unique<GPUserInfo>();
    EXPECT_EQ(info->GetMaxStamina(), 7);
    EXPECT_EQ(info->GetMaxTowerStamina(), 5);
    EXPECT_EQ(info->GetFameLimit(), 100);
    EXPECT_EQ(info->GetStamina(), 0);
    EXPECT_EQ(info->GetLevel(), 0);
    EXPECT_EQ(info->GetHeroSortMode(), 0u);
    EXPECT_EQ(info->GetModeBuffPercent(), 0u);
    EXPECT_EQ(info->GetBuffSkillID(), 0u);
    EXPECT_EQ(info->IsTowerStaminaCharging(), 0);
    EXPECT_EQ(info->GetItemMakingValue(), 0u);
    for (int i = 0; i < GPUserInfo::kStageArraySize; ++i) {
        ASSERT_EQ(info->GetStageClearCounts()[i], 0);
        ASSERT_EQ(info->GetStageStars()[i], 0);
    }
}

// Every field with a setter gets a marker; Reset must restore the defaults and leave the kept fields.
TEST(GPUserInfo, ResetRestoresDefaultsAndKeepsTheKeptFields) {
    auto info = std::make_unique<GPUserInfo>();
    // All twenty values are nonzero and distinct, so a byte that reads 0 after Reset was really
    // cleared, and a kept area can be compared byte by byte.
    const uint8_t bytes[20] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    uint8_t tutorial[100];
    std::memset(tutorial, 3, sizeof(tutorial));

    info->SetUserIndex(1);
    info->SetLevel(2);
    info->SetExp(3);
    info->SetStamina(4);
    info->SetMaxStamina(50);
    info->SetTowerStamina(6);
    info->SetMaxTowerStamina(70);
    info->SetArenaStamina(8);
    info->SetFame(9);
    info->SetFameLimit(10);
    info->SetUserValue1(11);
    info->SetSkillPresetIndex(2);
    info->SetCurrentDeckIndex(3);
    info->SetBattleDeckIndex(4);
    // These two setters can refuse, so their result is checked. A refused marker would leave 0
    // behind and the check after Reset would prove nothing. Both calls use the highest valid
    // indexes, and 40 is the highest level.
    EXPECT_EQ(info->SetFormationLevel(3, 40), 1);
    EXPECT_EQ(info->SetPlayerSkill(2, 13, 777), 1);
    info->SetAutoBattle(1);
    info->SetBattleSpeed(2);
    info->SetHeroSort(1, 7);
    info->SetStaminaCharging(1);
    info->SetTowerStaminaCharging(1);
    info->SetArenaStaminaCharging(1);
    info->SetStaminaChargeTime(12);
    info->SetTowerStaminaChargeTime(13);
    info->SetArenaStaminaChargeTime(14);
    info->SetLastStageID(1105);
    // 449 is the last stage index, so a Reset that stops short of the array end would be seen.
    info->GetStageClearCounts()[449] = 5;
    info->GetStageStars()[1] = 3;
    info->SetTutorialFlags(tutorial);
    info->SetInviteCount(15);
    info->SetOptionFlags(0xFF);
    info->SetGuildIndex(17);
    info->SetUserValue3(18);
    info->SetSiegePoints(19);
    info->SetEventValue1(20);
    info->SetEventValue2(21);
    info->SetMimicChargeTime(22);
    info->SetMimicCount(23);
    info->SetPlayMode(24);
    info->SetAttendanceKind(25);
    info->SetAttendanceValue(26);
    info->SetClearTime(27);
    info->SetClearStars(3);
    info->SetVipGrade(10);
    info->SetShopFlags(bytes);
    info->SetDailyCount(0, 28);
    info->SetDailyCount(5, 29);
    info->SetPeltaVipType(4);
    info->SetUserByte(5);
    info->SetUserValue4(30);
    info->SetQuestValuesA(0x0004000300020001ull, 0x0008000700060005ull);
    info->SetQuestValuesB(0x1111222233334444ull, 0x5555666677778888ull);
    info->SetShopRecord(bytes);
    info->SetExtraItemSlotCount(6);
    info->SetExtraHeroSlotCount(7);
    info->SetWildCardBytes(bytes);
    info->SetShopBytes(bytes);
    info->SetItemMakingEndTime(31);
    info->SetItemMakingSlots(bytes);
    info->SetItemMakingValue(32);

    info->Reset();

    EXPECT_EQ(info->GetUserIndex(), 0u);
    EXPECT_EQ(info->GetLevel(), 0);
    EXPECT_EQ(info->GetExp(), 0u);
    EXPECT_EQ(info->GetStamina(), 0);
    // The stamina limits and the fame limit go back to 7, 5 and 100, not to 0.
    EXPECT_EQ(info->GetMaxStamina(), 7);
    EXPECT_EQ(info->GetTowerStamina(), 0);
    EXPECT_EQ(info->GetMaxTowerStamina(), 5);
    EXPECT_EQ(info->GetArenaStamina(), 0);
    EXPECT_EQ(info->GetFame(), 0);
    EXPECT_EQ(info->GetFameLimit(), 100);
    EXPECT_EQ(info->GetUserValue1(), 0u);
    EXPECT_EQ(info->GetSkillPresetIndex(), 0);
    EXPECT_EQ(info->GetCurrentDeckIndex(), 0);
    EXPECT_EQ(info->GetBattleDeckIndex(), 0);
    EXPECT_EQ(info->GetFormationLevel(3), 0);
    EXPECT_EQ(info->GetPlayerSkill(2, 13), 0u);
    EXPECT_EQ(info->GetAutoBattle(), 0);
    EXPECT_EQ(info->GetBattleSpeed(), 0);
    EXPECT_EQ(info->GetHeroSortOrder(), 0);
    EXPECT_EQ(info->GetHeroSortMode(), 0u);
    EXPECT_EQ(info->IsStaminaCharging(), 0);
    EXPECT_EQ(info->GetStaminaChargeTime(), 0u);
    EXPECT_EQ(info->GetTowerStaminaChargeTime(), 0u);
    EXPECT_EQ(info->GetArenaStaminaChargeTime(), 0u);
    EXPECT_EQ(info->GetLastStageID(), 0u);
    EXPECT_EQ(info->GetStageClearCounts()[449], 0);
    EXPECT_EQ(info->GetStageStars()[1], 0);
    EXPECT_EQ(info->GetTutorialFlag(0), 0);
    // With index 0 above, this covers both ends of the 100 flags.
    EXPECT_EQ(info->GetTutorialFlag(99), 0);
    EXPECT_EQ(info->GetInviteCount(), 0u);
    EXPECT_EQ(info->GetOptionFlags(), 0);
    EXPECT_EQ(info->GetGuildIndex(), 0u);
    EXPECT_EQ(info->GetUserValue3(), 0);
    EXPECT_EQ(info->GetSiegePoints(), 0u);
    EXPECT_EQ(info->GetEventValue1(), 0u);
    EXPECT_EQ(info->GetEventValue2(), 0u);
    EXPECT_EQ(info->GetMimicChargeTime(), 0u);
    EXPECT_EQ(info->GetMimicCount(), 0u);
    EXPECT_EQ(info->GetPlayMode(), 0u);
    EXPECT_EQ(info->GetAttendanceKind(), 0u);
    EXPECT_EQ(info->GetAttendanceValue(), 0u);
    EXPECT_EQ(info->GetClearTime(), 0u);
    EXPECT_EQ(info->GetClearStars(), 0);
    EXPECT_EQ(info->GetVipGrade(), 0);
    EXPECT_EQ(info->GetShopFlag(0), 0);
    EXPECT_EQ(info->GetDailyCount(0), 0);
    EXPECT_EQ(info->GetDailyCount(5), 0);
    EXPECT_EQ(info->GetPeltaVipType(), 0);
    EXPECT_EQ(info->GetUserByte(), 0);
    EXPECT_EQ(info->GetExtraItemSlotCount(), 0);
    EXPECT_EQ(info->GetExtraHeroSlotCount(), 0);
    EXPECT_EQ(info->GetWildCardBytes()[0], 0);
    EXPECT_EQ(info->GetShopBytes()[19], 0);
    EXPECT_EQ(info->GetItemMakingEndTime(), 0u);

    // Kept.
    EXPECT_EQ(info->IsTowerStaminaCharging(), 1);
    // The tower and arena charging flags survive Reset, while the plain stamina flag checked above
    // is cleared and so are all three charge times.
    EXPECT_EQ(info->IsArenaStaminaCharging(), 1);
    EXPECT_EQ(info->GetUserValue4(), 30u);
    uint64_t first = 0;
    uint64_t second = 0;
    info->GetQuestValuesB(first, second);
    EXPECT_EQ(first, 0x1111222233334444ull);
    EXPECT_EQ(second, 0x5555666677778888ull);
    // Ten bytes is the width of the shop record and nine that of the making slots. The source has
    // twenty, so only that many are compared.
    EXPECT_EQ(std::memcmp(info->GetShopRecord(), bytes, 10), 0);
    EXPECT_EQ(std::memcmp(info->GetItemMakingSlots(), bytes, 9), 0);
    EXPECT_EQ(info->GetItemMakingValue(), 32u);
}

TEST(GPUserInfo, AddStaminaWorksInSixteenBits) {
    // The result is 0 when the sum was cut at 999 and 1 otherwise, even when the limit lowered the
    // value.
    struct Case {
        int16_t stamina;
        int16_t limit;
        int16_t amount;
        bool allowOverflow;
        int16_t expected;
        int result;
    };
    // The sum is taken in 16 bits first, and only then compared. A sum of 1000 or more becomes
    // 999. Without allowOverflow a sum above the limit becomes the limit, even for an amount of 0.
    // In the last row 32000 + 1000 = 33000 wraps to 33000 - 65536 = -32536, which is below both
    // bounds and stays.
    const Case cases[] = {
        {995, 7, 10, true, 999, 0},     // cut at 999
        {990, 7, 9, true, 999, 1},      // exactly 999 stays
        {990, 7, 10, true, 999, 0},     // 1000 is cut
        {3, 7, 10, true, 13, 1},        // past the limit is allowed
        {3, 7, 10, false, 7, 1},        // lowered to the limit
        {10, 7, 0, false, 7, 1},        // already above the limit
        {3, 7, -5, false, -2, 1},       // nothing raises a low value
        {32767, 7, 1, true, -32768, 1}, // 16-bit wrap: not 1000 or more
        {32000, 40, 1000, false, -32536, 1},
    };
    for (const Case& c : cases) {
        GPUserInfo info;
        // Some rows start above their limit, for example 995 with a limit of 7. The setters store
        // such values unchanged, otherwise these rows could not be set up.
        info.SetStamina(c.stamina);
        info.SetMaxStamina(c.limit);
        EXPECT_EQ(info.AddStamina(c.amount, c.allowOverflow), c.result) << c.stamina << " + " << c.amount;
        EXPECT_EQ(info.GetStamina(), c.expected) << c.stamina << " + " << c.amount;
    }
}

TEST(GPUserInfo, RangesOfIndexedFields) {
    GPUserInfo info;

    // A negative fame is stored as 0.
    info.SetFame(-3);
    EXPECT_EQ(info.GetFame(), 0);
    info.SetFame(42);
    EXPECT_EQ(info.GetFame(), 42);

    // Indexes run from 0 to 3 and levels from 1 to 40. The refused calls after this one must leave
    // the stored level 1 untouched.
    EXPECT_EQ(info.SetFormationLevel(0, 1), 1);
    EXPECT_EQ(info.SetFormationLevel(0, 0), 0);
    EXPECT_EQ(info.SetFormationLevel(0, 41), 0);
    EXPECT_EQ(info.SetFormationLevel(4, 5), 0);
    EXPECT_EQ(info.SetFormationLevel(-1, 5), 0);
    EXPECT_EQ(info.GetFormationLevel(0), 1);
    EXPECT_EQ(info.GetFormationLevel(4), 0);
    EXPECT_EQ(info.GetFormationLevel(-1), 0);

    // The table is 3 by 14, so (2, 13) is its last place. Index 3, index 14 and -1 are refused on
    // writing, and the getter gives 0 outside.
    EXPECT_EQ(info.SetPlayerSkill(0, 0, 5), 1);
    EXPECT_EQ(info.SetPlayerSkill(3, 0, 6), 0);
    EXPECT_EQ(info.SetPlayerSkill(0, 14, 6), 0);
    EXPECT_EQ(info.SetPlayerSkill(-1, 0, 6), 0);
    EXPECT_EQ(info.GetPlayerSkill(0, 0), 5u);
    EXPECT_EQ(info.GetPlayerSkill(0, 14), 0u);
    EXPECT_EQ(info.GetPlayerSkill(3, 0), 0u);

    // Unlike the other indexed getters here, this one answers 1 outside its range, so an unknown
    // index reads as a set flag.
    EXPECT_EQ(info.GetTutorialFlag(100), 1);
    EXPECT_EQ(info.GetTutorialFlag(-1), 1);
    EXPECT_EQ(info.SetTutorialFlag(100, 5), 0);
    EXPECT_EQ(info.SetTutorialFlag(99, 5), 1);
    EXPECT_EQ(info.GetTutorialFlag(99), 5);
    // A null source keeps the old flags.
    info.SetTutorialFlags(nullptr);
    EXPECT_EQ(info.GetTutorialFlag(99), 5);

    // Ten bytes are offered but only seven are kept: index 6 holds 7, and index 7 reads 0 although
    // the source had 8 there.
    const uint8_t flags[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    info.SetShopFlags(flags);
    EXPECT_EQ(info.GetShopFlag(6), 7);
    EXPECT_EQ(info.GetShopFlag(7), 0);
    EXPECT_EQ(info.GetShopFlag(-1), 0);
    info.SetShopFlags(nullptr);
    EXPECT_EQ(info.GetShopFlag(0), 1);

    for (int i = 0; i < 6; ++i) {
        info.SetDailyCount(i, 10 + i);
    }
    // Only 0 to 5 are stored, so both writes are dropped.
    info.SetDailyCount(6, 99);
    info.SetDailyCount(-1, 99);
    EXPECT_EQ(info.GetDailyCount(6), 0);
    EXPECT_EQ(info.GetDailyCount(-1), 0);
    // ResetDailyCounts clears 1 to 5 and leaves count 0 at its value of 10. ClearDailyCounts below
    // clears that one too, so the two calls are not interchangeable.
    info.ResetDailyCounts();
    EXPECT_EQ(info.GetDailyCount(0), 10);
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(info.GetDailyCount(i), 0);
    }
    info.ClearDailyCounts();
    EXPECT_EQ(info.GetDailyCount(0), 0);
}

TEST(GPUserInfo, OptionBitsAndHeroSort) {
    GPUserInfo info;
    info.SetOptionFlag(0x01 | 0x04);
    EXPECT_TRUE(info.HasOptionFlag(0x04));
    // The flags are 0x05, and 0x05 & 0x06 = 0x04, so one common bit is enough. Asking for several
    // bits at once doesn't prove that all are set.
    EXPECT_TRUE(info.HasOptionFlag(0x06)); // any bit of the mask
    EXPECT_FALSE(info.HasOptionFlag(0x02));
    info.ClearOptionFlag(0x04);
    EXPECT_FALSE(info.HasOptionFlag(0x04));
    EXPECT_EQ(info.GetOptionFlags(), 0x01);

    // The order flag comes first (login byte 978, packet 861 offset 6), the mode second.
    info.SetHeroSort(1, 70000);
    EXPECT_EQ(info.GetHeroSortOrder(), 1);
    // 70000 doesn't fit in 16 bits, so this also shows that the mode is kept wider.
    EXPECT_EQ(info.GetHeroSortMode(), 70000u);
}

TEST(GPUserInfo, ByteAreasCopyTheirWidthAndIgnoreNull) {
    GPUserInfo info;
    // Longer than the widest area, with each byte equal to its index plus one, so a shifted copy
    // would differ.
    uint8_t source[32];
    for (int i = 0; i < 32; ++i) {
        source[i] = static_cast<uint8_t>(i + 1);
    }
    info.SetWildCardBytes(source);
    info.SetShopBytes(source);
    info.SetShopRecord(source);
    info.SetItemMakingSlots(source);
    // The null calls come after the real ones, so the comparisons below show that they neither
    // cleared nor changed the areas.
    info.SetWildCardBytes(nullptr);
    info.SetShopBytes(nullptr);
    info.SetShopRecord(nullptr);
    info.SetItemMakingSlots(nullptr);
    EXPECT_EQ(std::memcmp(info.GetWildCardBytes(), source, 5), 0);
    EXPECT_EQ(std::memcmp(info.GetShopBytes(), source, 20), 0);
    EXPECT_EQ(std::memcmp(info.GetShopRecord(), source, 10), 0);
    EXPECT_EQ(std::memcmp(info.GetItemMakingSlots(), source, 9), 0);

    // The eight 16-bit quest values keep their full width and their places.
    info.SetQuestValuesB(0xFFFF000000000001ull, 0x8000);
    uint64_t first = 0;
    uint64_t second = 0;
    info.GetQuestValuesB(first, second);
    // The highest part 0xFFFF and the lowest part 1 must come back in place. In the second number
    // 0x8000 has its top bit set, and a sign extension while packing would fill the parts above it
    // with ones.
    EXPECT_EQ(first, 0xFFFF000000000001ull);
    EXPECT_EQ(second, 0x8000ull);
}

} // namespace
