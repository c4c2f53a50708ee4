/*
 * Checks the hero lists, name field and reset of a user record, and the pool that lends such
 * records out. Lists hold raw hero pointers owned by the fixture, close their gaps on removal and
 * refuse additions once full. Pool users are allocated first, then acquired, then added under a
 * key, and ReleaseAll takes them back in one go.
 */
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCUser.h"
#include "Game/data/records/GCUserPool.h"
#include "Game/protocol/core/GPUserName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

class GCUserTest : public ::testing::Test {
protected:
    // The vector may move its unique_ptr elements as it grows, but the heroes stay where they are,
    // so earlier pointers remain usable.
    GCHero* Hero(uint64_t uid) {
        m_heroes.push_back(std::make_unique<GCHero>());
        m_heroes.back()->SetUID(uid);
        return m_heroes.back().get();
    }

    GCUser m_user;
    std::vector<std::unique_ptr<GCHero>> m_heroes;
};

TEST_F(GCUserTest, HeroListLimitsAndRemoval) {
    GCHero* a = Hero(1);
    GCHero* b = Hero(2);
    GCHero* c = Hero(3);
    ASSERT_TRUE(m_user.AddHero(a));
    ASSERT_TRUE(m_user.AddHero(b));
    ASSERT_TRUE(m_user.AddHero(c));
    // An unused place, an index past the limit and a negative index all give null, so callers need
    // not check the range first.
    EXPECT_EQ(m_user.GetHero(5), nullptr);
    EXPECT_EQ(m_user.GetHero(199), nullptr);
    EXPECT_EQ(m_user.GetHero(-1), nullptr);
    EXPECT_EQ(m_user.GetHeroByUID(2), b);
    EXPECT_EQ(m_user.GetHeroByUID(4), nullptr);

    // Later heroes move down by one and keep their order: b goes from index 1 to 0 and c from 2 to
    // 1. Indexes held across a removal are therefore stale.
    EXPECT_EQ(m_user.RemoveHeroByUID(1), a);
    EXPECT_EQ(m_user.GetHeroCount(), 2);
    EXPECT_EQ(m_user.GetHero(0), b);
    EXPECT_EQ(m_user.GetHero(1), c);
    EXPECT_EQ(m_user.GetHero(2), nullptr);
    EXPECT_EQ(m_user.RemoveHeroByUID(1), nullptr);

    EXPECT_TRUE(m_user.AddHero(nullptr)); // a null hero is appended too
    for (int i = m_user.GetHeroCount(); i < GCUser::kMaxHeroes; ++i) {
        // The same hero is added again and again, which works because the list does not refuse
        // duplicates.
        ASSERT_TRUE(m_user.AddHero(a));
    }
    EXPECT_FALSE(m_user.AddHero(b));
    EXPECT_EQ(m_user.GetHeroCount(), 199);
    EXPECT_EQ(m_user.GetHero(198), a);
    EXPECT_EQ(m_user.RemoveHeroByUID(3), c); // skips the null entry on the way
}

TEST_F(GCUserTest, NewFlagsAndTemporaryHeroes) {
    GCHero* a = Hero(1);
    GCHero* b = Hero(2);
    m_user.AddHero(a);
    m_user.AddHero(b);
    EXPECT_FALSE(m_user.HasNewHero());
    b->SetNew(1);
    b->SetReceivedTime(50);
    EXPECT_TRUE(m_user.HasNewHero());
    m_user.ClearHeroFlags();
    EXPECT_FALSE(m_user.HasNewHero());
    EXPECT_EQ(b->GetReceivedTime(), 0u);

    for (uint64_t uid = 10; uid < 15; ++uid) {
        ASSERT_TRUE(m_user.AddTemporaryHero(Hero(uid)));
    }
    // Five temporary heroes are the limit, so the sixth is refused, although the list of ordinary
    // heroes still has room.
    EXPECT_FALSE(m_user.AddTemporaryHero(a));
    EXPECT_EQ(m_user.FindTemporaryHero(12)->GetUID(), 12u);
    EXPECT_EQ(m_user.RemoveTemporaryHero(10)->GetUID(), 10u);
    EXPECT_EQ(m_user.GetTemporaryHeroCount(), 4);
    EXPECT_EQ(m_user.GetTemporaryHero(0)->GetUID(), 11u);
    EXPECT_EQ(m_user.GetTemporaryHero(4), nullptr);
    EXPECT_EQ(m_user.FindTemporaryHero(10), nullptr);

    EXPECT_FALSE(m_user.SetRepresentativeHero(nullptr));
    EXPECT_TRUE(m_user.SetRepresentativeHero(a));
    // Null is refused and does not clear the choice, so a stays the representative.
    EXPECT_FALSE(m_user.SetRepresentativeHero(nullptr));
    EXPECT_EQ(m_user.GetRepresentativeHero(), a);
}

TEST_F(GCUserTest, NameNeverReadsPastItsField) {
    EXPECT_FALSE(m_user.SetName(nullptr));
    GPUserName record;
    std::memset(record.GetBytes(), 'x', 32); // no terminator inside the name field
    // The four bytes after the name are nonzero, so a copy that ran on past 32 characters would
    // give a longer string. They are also the number stored with the name, hence 0xFFFFFFFF below.
    std::memset(record.GetBytes() + 32, 0xFF, 4);
    ASSERT_TRUE(m_user.SetName(&record));
    EXPECT_EQ(std::strlen(m_user.GetName()), 32u);
    EXPECT_EQ(m_user.GetNameValue(), 0xFFFFFFFFu);
    const GPUserName lina("Lina", 7);
    ASSERT_TRUE(m_user.SetName(&lina));
    EXPECT_STREQ(m_user.GetName(), "Lina");
}

TEST_F(GCUserTest, ResetZeroesTheBlockAndTheUserInfo) {
    GPUserName name("Lina", 7);
    m_user.SetName(&name);
    m_user.AddHero(Hero(1));
    m_user.AddTemporaryHero(Hero(2));
    m_user.SetRepresentativeHero(Hero(3));
    m_user.SetMaxStamina(40);
    m_user.Reset();
    EXPECT_STREQ(m_user.GetName(), "");
    EXPECT_EQ(m_user.GetHeroCount(), 0);
    EXPECT_EQ(m_user.GetHero(0), nullptr);
    EXPECT_EQ(m_user.GetTemporaryHeroCount(), 0);
    EXPECT_EQ(m_user.GetRepresentativeHero(), nullptr);
    EXPECT_EQ(m_user.GetMaxStamina(), 7);
}

TEST(GCUserPool, ReleaseAllEmptiesTheMap) {
    GCUserPool pool;
    ASSERT_TRUE(pool.Allocate(3));
    GCUser* a = pool.Acquire(true);
    GCUser* b = pool.Acquire(true);
    // A value other than the default 7 is set so that the check after ReleaseAll proves the user
    // was reset on its way back.
    a->SetMaxStamina(40);
    ASSERT_TRUE(pool.Add(11, a, true));
    ASSERT_TRUE(pool.Add(12, b, true));
    // User b is already in the map under 12. A second key is refused, or ReleaseAll would meet the
    // same user twice.
    EXPECT_FALSE(pool.Add(13, b, true));
    EXPECT_EQ(pool.Find(11, true), a);
    pool.ReleaseAll(true);
    EXPECT_TRUE(pool.GetMap().empty());
    EXPECT_EQ(pool.GetFreeCount(), 3);
    EXPECT_EQ(a->GetMaxStamina(), 7);
    // The lock depth must be back at 0 after all the calls above, including the refused Add.
    EXPECT_EQ(pool.GetLockDepth(), 0);
}

} // namespace
