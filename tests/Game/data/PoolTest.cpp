/*
 * Exercises the queue template and the item and projectile pools through their public calls alone.
 * Allocate fills a free list, Acquire takes the oldest record from it, Add may register that
 * record under its id, and Release or RemoveAndRelease bring it back. The tests follow single
 * pointers round this path, so the counts and ids expected late in a test depend on the steps
 * before them. Several tests end by expecting a lock depth of zero, so that the calls, refused
 * ones included, leave no lock held.
 */
#include "Game/data/records/GCItemPool.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/containers/GPPool.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The duplicate check goes by this field and not by the address: below, two separate objects with
// key 7 count as duplicates.
struct Keyed {
    int32_t key;
};

TEST(GPPool, FirstInFirstOutAndRefusesNull) {
    GPPool<Keyed> pool;
    Keyed a{1}, b{2};
    // Popping an empty queue gives null and must not push the count below zero.
    EXPECT_EQ(pool.Pop(true), nullptr);
    EXPECT_EQ(pool.GetCount(), 0);
    EXPECT_FALSE(pool.Push(nullptr));
    EXPECT_TRUE(pool.Push(&a));
    EXPECT_TRUE(pool.Push(&b));
    EXPECT_TRUE(pool.Push(&a)); // the check is off: the same pointer twice is taken
    EXPECT_EQ(pool.GetCount(), 3);
    EXPECT_EQ(pool.Pop(true), &a);
    EXPECT_EQ(pool.Pop(false), &b);
    EXPECT_EQ(pool.Pop(true), &a);
    EXPECT_EQ(pool.Pop(true), nullptr);
    EXPECT_EQ(pool.GetCount(), 0);
    EXPECT_EQ(pool.GetLockDepth(), 0);
}

TEST(GPPool, DuplicateCheckRefusesASecondKeyWithItsMessage) {
    std::vector<std::string> lines;
    Platform::SetLogSink(
        [&](Platform::LogLevel, const char*, const char* message) { lines.push_back(message); });
    const Platform::LogLevel level = Platform::GetLogLevel();
    // Set to Debug so that the message of the refused push reaches the sink whatever level was in
    // force before.
    Platform::SetLogLevel(Platform::LogLevel::Debug);

    GPPool<Keyed> pool;
    pool.SetDuplicateCheck(true);
    Keyed a{7}, b{7}, c{8};
    EXPECT_TRUE(pool.Push(&a));
    EXPECT_FALSE(pool.Push(&b));
    EXPECT_TRUE(pool.Push(&c));
    // Of the three pushes just the refused one logs, so exactly one line is expected.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Exist Same Pointer in GPPool.(assign : 1)");
    EXPECT_EQ(pool.Pop(true), &a);
    EXPECT_TRUE(pool.Push(&b)); // key 7 left with a
    EXPECT_EQ(pool.GetCount(), 2);
    pool.Clear();
    // Clear turns the duplicate check off as well as emptying the queue, so a queue reused after
    // it takes repeated keys until the check is switched on again.
    EXPECT_FALSE(pool.IsDuplicateCheckOn());
    EXPECT_EQ(pool.GetCount(), 0);
    EXPECT_EQ(pool.GetLockDepth(), 0);

    Platform::SetLogLevel(level);
    Platform::SetLogSink(nullptr);
}

TEST(GCItemPool, AllocateAcquireAddAndRelease) {
    GCItemPool pool;
    for (int n : {0, -3}) {
        EXPECT_FALSE(pool.Allocate(n));
    }
    EXPECT_EQ(pool.GetFreeCount(), 0);
    EXPECT_EQ(pool.GetAllocatedCount(), 0);
    ASSERT_TRUE(pool.Allocate(3));
    EXPECT_EQ(pool.GetAllocatedCount(), 3);

    GPItem* a = pool.Acquire(true);
    GPItem* b = pool.Acquire(true);
    GPItem* c = pool.Acquire(false);
    ASSERT_NE(c, nullptr);
    // All three records are out: the pool answers null and does not grow by itself.
    EXPECT_EQ(pool.Acquire(true), nullptr);
    a->SetUID(10);
    b->SetUID(10);
    EXPECT_TRUE(pool.Add(a, true));
    EXPECT_FALSE(pool.Add(b, true)); // the key is taken
    EXPECT_FALSE(pool.Add(a, true)); // already registered
    EXPECT_FALSE(pool.Add(nullptr, true));
    EXPECT_EQ(pool.Find(10, true), a);

    // The duplicate's removal leaves the registered item's entry alone and still brings it back.
    EXPECT_FALSE(pool.RemoveAndRelease(b, true));
    EXPECT_EQ(pool.Find(10, true), a);
    EXPECT_EQ(pool.GetFreeCount(), 1);
    EXPECT_EQ(b->GetUID(), 0u); // reset

    // A nonzero level makes the reset visible: it has to read 0 once the item is back in the free
    // list.
    a->SetLevel(4);
    EXPECT_TRUE(pool.RemoveAndRelease(a, true));
    EXPECT_EQ(a->GetLevel(), 0);
    EXPECT_EQ(pool.Find(10, true), nullptr);
    EXPECT_EQ(pool.GetFreeCount(), 2);

    // An item taken and never added goes back too, with a false answer.
    EXPECT_FALSE(pool.RemoveAndRelease(c, true));
    EXPECT_EQ(pool.GetFreeCount(), 3);

    // Releasing twice leaves one free-list entry.
    GPItem* d = pool.Acquire(true);
    EXPECT_TRUE(pool.Release(d, true));
    EXPECT_FALSE(pool.Release(d, true));
    EXPECT_FALSE(pool.RemoveAndRelease(d, true));
    EXPECT_EQ(pool.GetFreeCount(), 3);
    EXPECT_FALSE(pool.Release(nullptr, true));

    // Oldest free first: b came back first, was taken again as d and came back last.
    EXPECT_EQ(d, b);
    EXPECT_EQ(pool.Acquire(true), a);
    EXPECT_EQ(pool.Acquire(true), c);
    EXPECT_EQ(pool.Acquire(true), b);
    // The records are handed back at the end because the pool's destruction frees just those in
    // its free list.
    pool.Release(a, true);
    pool.Release(b, true);
    pool.Release(c, true);
    EXPECT_EQ(pool.GetLockDepth(), 0);
}

// The item is registered under 5 but carries 6 when it is removed, hence the false answer. The map
// must still end up empty, since an entry left under 5 would lead to a record already waiting for
// reuse.
TEST(GCItemPool, RegisteredItemWhoseUidChangedLeavesNoStaleEntry) {
    GCItemPool pool;
    ASSERT_TRUE(pool.Allocate(1));
    GPItem* item = pool.Acquire(true);
    item->SetUID(5);
    ASSERT_TRUE(pool.Add(item, true));
    item->SetUID(6);
    EXPECT_FALSE(pool.RemoveAndRelease(item, true));
    EXPECT_TRUE(pool.GetMap().empty());
    EXPECT_EQ(pool.GetFreeCount(), 1);
}

// The item here lives on the stack, so taking it into the free list would let the pool hand out or
// delete memory it never allocated. Add and RemoveAndRelease still work as registration and return
// true, while the free count stays at 0.
TEST(GCItemPool, ItemsNotFromThePoolAreNeverTakenIn) {
    GCItemPool pool;
    GPItem own;
    own.SetUID(3);
    EXPECT_FALSE(pool.Release(&own, true));
    EXPECT_TRUE(pool.Add(&own, true));
    EXPECT_TRUE(pool.RemoveAndRelease(&own, true));
    EXPECT_EQ(pool.GetFreeCount(), 0);
    EXPECT_TRUE(pool.GetMap().empty());
}

// Of four records two stay out, one merely acquired and one registered as well. Being in the map
// does not make the pool their owner at destruction, so the test deletes both.
TEST(GCItemPool, DestructionFreesOnlyTheFreeRecords) {
    GPItem* taken = nullptr;
    GPItem* registered = nullptr;
    {
        GCItemPool pool;
        ASSERT_TRUE(pool.Allocate(4));
        taken = pool.Acquire(true);
        registered = pool.Acquire(true);
        registered->SetUID(1);
        ASSERT_TRUE(pool.Add(registered, true));
    }
    // Still ours: writing to them is fine under AddressSanitizer, and freeing them keeps LeakSanitizer quiet.
    taken->SetUID(9);
    registered->SetUID(9);
    delete taken;
    delete registered;
}

// Acquire numbers each projectile with the last id plus one. The highest id given is INT_MAX - 1;
// after it numbering starts again at 1 and passes over ids still registered.
TEST(GCProjectilePool, IdsRunUpWrapAndSkipThoseInFlight) {
    GCProjectilePool pool;
    ASSERT_TRUE(pool.Allocate(4));
    GCProjectile* p1 = pool.Acquire(true);
    GCProjectile* p2 = pool.Acquire(true);
    EXPECT_EQ(p1->GetID(), 1);
    EXPECT_EQ(p2->GetID(), 2);
    // Both are registered before the wrap below, so that ids 1 and 2 are occupied when numbering
    // starts over.
    ASSERT_TRUE(pool.Add(p1, true));
    ASSERT_TRUE(pool.Add(p2, true));
    EXPECT_EQ(pool.Find(2, true), p2);

    pool.SetLastID(INT_MAX - 1);
    GCProjectile* p3 = pool.Acquire(true);
    EXPECT_EQ(p3->GetID(), 3); // 1 and 2 are in flight
    EXPECT_EQ(pool.GetLastID(), 3);
    pool.SetLastID(INT_MAX - 2);
    GCProjectile* p4 = pool.Acquire(true);
    EXPECT_EQ(p4->GetID(), INT_MAX - 1);

    // Nothing free: no id used.
    EXPECT_EQ(pool.Acquire(true), nullptr);
    EXPECT_EQ(pool.GetLastID(), INT_MAX - 1);

    EXPECT_TRUE(pool.RemoveAndRelease(p1, true));
    EXPECT_EQ(p1->GetID(), 0);
    // False because p3 was never added, yet it goes back to the free list: the count of 4 below
    // includes it.
    EXPECT_FALSE(pool.RemoveAndRelease(p3, true));
    EXPECT_TRUE(pool.Release(p4, true));
    EXPECT_TRUE(pool.RemoveAndRelease(p2, true));
    EXPECT_EQ(pool.GetFreeCount(), 4);
    GCProjectile* again = pool.Acquire(true);
    // The last id is still INT_MAX - 1, so this call wraps to 1, which is usable again now that p1
    // has been removed.
    EXPECT_EQ(again->GetID(), 1);
    pool.Release(again, true);
    EXPECT_EQ(pool.GetLockDepth(), 0);
}

TEST(GCProjectile, SetKeepsEveryFieldButIdAndLaunchTime) {
    GCProjectile p;
    p.SetID(5);
    p.SetLaunchTime(1234);
    const float flight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const float hitFloats[4] = {0.5f, 1.5f, 2.5f, 3.5f};
    const uint8_t hitBytes[6] = {1, 2, 3, 4, 5, 6};
    // The caster UID needs more than 32 bits, so a narrowing copy would come back as 2.
    p.Set(77, 1, 0x100000002ULL, 2, 99, flight, 9, -4, 40, 11, 12, hitFloats, hitBytes);
    EXPECT_EQ(p.GetID(), 5);
    EXPECT_EQ(p.GetLaunchTime(), 1234);
    EXPECT_EQ(p.GetSourceID(), 77);
    EXPECT_EQ(p.GetCasterUID(), 0x100000002ULL);
    EXPECT_EQ(p.GetTargetType(), 2);
    EXPECT_EQ(p.GetEndZ(), 6.0f);
    EXPECT_EQ(p.GetFlightParam2(), 8.0f);
    EXPECT_EQ(p.GetHitValue1(), -4);
    EXPECT_EQ(p.GetHitByte3(), 12);
    EXPECT_EQ(p.GetHitFloat(3), 3.5f);
    EXPECT_EQ(p.GetHitFlag(5), 6);
    // Index 6 is one past the six stored bytes and reads as 0.
    EXPECT_EQ(p.GetHitFlag(6), 0);
    p.SetStartPoint(-1, -2, -3);
    EXPECT_EQ(p.GetStartY(), -2.0f);
    p.Reset();
    EXPECT_EQ(p.GetLaunchTime(), 0);
    EXPECT_EQ(p.GetEndZ(), 0.0f);
}

} // namespace
