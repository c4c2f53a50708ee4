/*
 * Checks the friends' card list and its single card record: how cards are ordered, what the fixed
 * storage accepts, how a card copies its input, and which hero a weekday gives. The sort tests
 * fill a list through Add, sort it and read the order back as tags. The sort mode outlives a
 * Reset, so a block can depend on the mode set before it. The weekday test replaces the list's
 * clock and the process time zone.
 */
#include "Game/data/records/GPWildCardList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The user record's value tells the cards apart after a sort.
void Add(GPWildCardList& list, uint32_t tag, uint8_t grade, int16_t level, int32_t coolTime) {
    const GPUserName user("friend", tag);
    list.AddWildCard(&user, 4000 + tag, grade, level, 0, coolTime, "name", 0);
}

std::vector<uint32_t> Tags(const GPWildCardList& list) {
    std::vector<uint32_t> tags;
    for (int i = 0; i < list.GetCount(); ++i) {
        tags.push_back(list.GetWildCard(i)->GetUserRecord().GetValue());
    }
    return tags;
}

TEST(GPWildCardList, SortsUsableCardsFirst) {
    auto list = std::make_unique<GPWildCardList>();
    EXPECT_EQ(list->GetSortMode(), 1u);
    Add(*list, 1, 5, 30, 0);
    Add(*list, 2, 6, 30, 0);
    Add(*list, 3, 1, 1, 20);
    Add(*list, 4, 1, 1, 10);

    // Cards 1 and 2 are ready and tie on level 30, so grade 6 beats grade 5. Cards 3 and 4 are
    // still cooling down and follow, the shorter wait first: 10 before 20.
    list->SetSortMode(GPWildCardList::kSortByLevel);
    list->Sort();
    EXPECT_EQ(Tags(*list), (std::vector<uint32_t>{2, 1, 4, 3}));

    list->Reset();
    EXPECT_EQ(list->GetSortMode(), 2u); // kept by Reset
    Add(*list, 1, 5, 40, 0);
    Add(*list, 2, 6, 10, 0);
    // Card 3 has the best grade and the best level, yet its cooldown of 5 keeps it last in both
    // modes.
    Add(*list, 3, 7, 50, 5);
    list->Sort();
    EXPECT_EQ(Tags(*list), (std::vector<uint32_t>{1, 2, 3}));
    list->SetSortMode(GPWildCardList::kSortByGrade);
    list->Sort();
    EXPECT_EQ(Tags(*list), (std::vector<uint32_t>{2, 1, 3}));

    // Equal grade: the higher level; a negative level is lower.
    list->Reset();
    // The list is still in grade mode. Read as signed, 200 would be -56 and card 3 would lead.
    Add(*list, 1, 200, -1, 0);
    Add(*list, 2, 200, 3, 0);
    Add(*list, 3, 100, 90, 0); // grade compared unsigned: 200 is higher
    list->Sort();
    EXPECT_EQ(Tags(*list), (std::vector<uint32_t>{2, 1, 3}));

    // Modes 0 and 3 leave the cards as added: even the cooling card 1 stays in front of the ready
    // card 2.
    for (uint32_t mode : {0u, 3u}) {
        list->SetSortMode(mode);
        list->Reset();
        Add(*list, 1, 1, 1, 9);
        Add(*list, 2, 9, 9, 0);
        list->Sort();
        EXPECT_EQ(Tags(*list), (std::vector<uint32_t>{1, 2})) << mode;
    }
}

TEST(GPWildCardList, CapacityCooldownsAndIndexes) {
    auto list = std::make_unique<GPWildCardList>();
    for (int i = 0; i < GPWildCardList::kCapacity; ++i) {
        // The first card gets a cooldown of -5, which has to read back as 0.
        Add(*list, static_cast<uint32_t>(i), 1, 1, i == 0 ? -5 : i);
    }
    Add(*list, 500, 1, 1, 0);
    EXPECT_EQ(list->GetCount(), 99);
    EXPECT_EQ(list->GetWildCard(0)->GetCoolTime(), 0);
    EXPECT_EQ(list->GetWildCard(98)->GetUserRecord().GetValue(), 98u);
    EXPECT_EQ(list->GetWildCard(99), nullptr);
    EXPECT_EQ(list->GetWildCard(-1), nullptr);

    list->Reset();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetWildCard(0), nullptr);
    // A null user record still adds an empty card.
    list->AddWildCard(nullptr, 4001, 5, 30, 2, 0, "x", 0x0102);
    // The count grows although a card refuses a null user record. The slot held template 4000
    // before the Reset, and none of that may show through.
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetWildCard(0)->GetHeroTemplateID(), 0u);
    EXPECT_EQ(list->GetWildCard(0)->GetGrade(), 0);
}

TEST(GPWildCard, SetCopiesTheRecordAndSplitsTheFlags) {
    GPUserName user("lender", 77);
    char name[GPWildCard::kNameSize];
    std::memset(name, 'n', sizeof(name)); // a full field without a terminator
    GPWildCard card;
    // The flag word splits into bytes: 0xAB01 gives name flag 1 from the low byte and extra flag
    // 0xAB from the high one.
    EXPECT_EQ(card.Set(&user, 4057, 6, 35, 3, 1200, name, 0xAB01), 1);
    EXPECT_EQ(card.GetUserRecord().GetName(), "lender");
    EXPECT_EQ(card.GetHeroTemplateID(), 4057u);
    EXPECT_EQ(card.GetGrade(), 6);
    EXPECT_EQ(card.GetLevel(), 35);
    EXPECT_EQ(card.GetEnchant(), 3);
    EXPECT_EQ(card.GetCoolTime(), 1200);
    EXPECT_EQ(card.GetExtraFlag(), 0xAB);
    uint8_t nameFlag = 0;
    EXPECT_EQ(card.GetFriendName(&nameFlag), std::string(64, 'n'));
    EXPECT_EQ(nameFlag, 1);
    EXPECT_EQ(card.GetFriendName(nullptr).size(), 64u);

    EXPECT_EQ(card.Set(nullptr, 1, 1, 1, 1, 1, "other", 0), 0);
    EXPECT_EQ(card.GetHeroTemplateID(), 4057u);
    EXPECT_EQ(card.Set(&user, 1, 1, 1, 1, 1, "short", 0), 1);
    EXPECT_EQ(card.GetFriendName(nullptr), "short");
    EXPECT_EQ(card.Set(&user, 1, 1, 1, 1, 1, nullptr, 0), 1);
    EXPECT_EQ(card.GetFriendName(nullptr), "");

    GPWildCard copy;
    copy = card;
    EXPECT_EQ(copy.GetUserRecord().GetValue(), 77u);
    EXPECT_EQ(copy.GetHeroTemplateID(), 1u);
    EXPECT_EQ(copy.GetFriendName(&nameFlag), "");
}

// The weekday is read in a fixed time zone from a clock the test sets.
class TodayHeroTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz != nullptr) {
            // Copied into a string, since setenv may invalidate the pointer getenv returned.
            m_savedTZ = tz;
        }
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        // An unset TZ differs from an empty one, so the two cases are restored separately.
        if (m_savedTZ) {
            setenv("TZ", m_savedTZ->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        GPWildCardList::GetInstance().SetClock(nullptr);
    }

    static time_t Now() { return s_now; }
    static inline time_t s_now = 0;
    std::optional<std::string> m_savedTZ;
};

TEST_F(TodayHeroTest, WeekdayTable) {
    auto list = std::make_unique<GPWildCardList>();
    list->SetClock(&TodayHeroTest::Now);
    constexpr time_t kSundayNoon = 1704628800; // 2024-01-07 12:00 UTC
    const uint32_t expected[7] = {4063, 4030, 4054, 4057, 4033, 4036, 4060};
    for (int day = 0; day < 7; ++day) {
        // UTC has no daylight shift, so 86400 seconds move exactly one weekday; index 0 is Sunday,
        // as in tm_wday.
        s_now = kSundayNoon + day * 86400;
        EXPECT_EQ(list->GetTodayHeroTemplateID(), expected[day]) << day;
    }
    s_now = kSundayNoon + 11 * 3600 + 59 * 60 + 59; // Sunday 23:59:59
    EXPECT_EQ(list->GetTodayHeroTemplateID(), 4063u);
    // -1 is what time() returns on failure; the answer is then 0 instead of a hero.
    s_now = static_cast<time_t>(-1);
    EXPECT_EQ(list->GetTodayHeroTemplateID(), 0u);

    list->SetClock(nullptr);
    EXPECT_NE(list->GetTodayHeroTemplateID(), 0u);
}

} // namespace
