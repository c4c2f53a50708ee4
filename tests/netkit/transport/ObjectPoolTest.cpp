#include "transport/Thread.h"
#include "transport/ByteArrayPtrPool.h"
#include "transport/Singleton.h"

#include <gtest/gtest.h>

#include <string>

using namespace Netkit;

namespace {

int64_t g_now = 0;
int64_t FakeClock() {
    return g_now;
}

typedef ByteArrayPtr::Tombstone Unit;

std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no exception)";
}

} // namespace

TEST(ObjectPoolTest, TrimKeepsTheSwingInDemand) {
    CObjectPool<Unit> pool;
    pool.SetClock(&FakeClock);
    g_now = 0;
    pool.ShrinkOnNeed(); // nothing idle: nothing to do

    for (int i = 0; i < 10; ++i)
        pool.Push(new Unit());
    g_now = 5000;
    pool.ShrinkOnNeed(); // the first trim runs; demand swung from 0 to 10 idle, so all stay
    EXPECT_EQ(pool.GetFreeCount(), 10);

    // Idle count swings between 4 and 10.
    Unit* taken[6];
    for (Unit*& unit : taken)
        unit = pool.Pop();
    for (Unit* unit : taken)
        pool.Push(unit);
    EXPECT_EQ(pool.GetLowestFreeCount(), 4);
    EXPECT_EQ(pool.GetHighestFreeCount(), 10);

    g_now = 15000;
    pool.ShrinkOnNeed();
    EXPECT_EQ(pool.GetFreeCount(), 10) << "10,000 ms after the last trim is too early";
    g_now = 15001;
    pool.ShrinkOnNeed();
    EXPECT_EQ(pool.GetFreeCount(), 6);

    // No swing since: every idle unit goes.
    g_now = 25002;
    pool.ShrinkOnNeed();
    EXPECT_EQ(pool.GetFreeCount(), 0);
}

TEST(ObjectPoolTest, TrimInterval32BitWraps) {
    CObjectPool<Unit> pool;
    pool.SetClock(&FakeClock);
    pool.Push(new Unit());
    g_now = 0xFFFFFF00LL;
    pool.ShrinkOnNeed();
    EXPECT_EQ(pool.GetFreeCount(), 1);
    Unit* unit = pool.Pop();
    pool.Push(unit);
    g_now = 0x100000000LL + 10000; // 10,256 ms later across the wrap of the low 32 bits
    pool.ShrinkOnNeed();
    EXPECT_EQ(pool.GetFreeCount(), 1);
    EXPECT_EQ(pool.GetLowestFreeCount(), 1);
}

TEST(ByteArrayPtrPoolTest, TakeAndDrop) {
    ByteArrayPtrPool pool;
    EXPECT_EQ(pool.GetIdleCount(), 0);
    Unit* unit = pool.NewOrRecycle();
    EXPECT_EQ(unit->m_magic, 7654);
    EXPECT_EQ(unit->m_refCount.load(), 0);
    EXPECT_EQ(unit->m_poolLink, nullptr);
    EXPECT_EQ(unit->m_byteArray.GetCount(), 0);
    EXPECT_EQ(unit->m_byteArray.GetHeap(), nullptr);

    pool.Drop(unit);
    EXPECT_EQ(pool.GetIdleCount(), 1);
    // Given back twice, even as the only idle unit.
    EXPECT_EQ(MessageOf([&] { pool.Drop(unit); }), "An invalid argument is detected!");
    EXPECT_EQ(MessageOf([&] { pool.Drop(nullptr); }), "An invalid argument is detected!");
    Unit stranger;
    stranger.m_magic = 1234;
    EXPECT_EQ(MessageOf([&] { pool.Drop(&stranger); }), "An invalid argument is detected!");
    EXPECT_EQ(pool.GetIdleCount(), 1);

    EXPECT_EQ(pool.NewOrRecycle(), unit);
    pool.Drop(unit);
}

namespace {
void ReleaseHandle(void* context) {
    static_cast<ByteArrayPtr*>(context)->Release();
}
} // namespace

TEST(ByteArrayPtrPoolTest, LastReleaseOnAnotherThreadRecyclesTheArray) {
    ByteArrayPtr first;
    first.TakeFromPool();
    first.SetCount(500);
    ByteArray& bytes = first.GetInternal();
    const int capacity = bytes.GetCapacity();
    Unit* unit = first.GetTombstone();

    ByteArrayPtr second(first);
    EXPECT_EQ(unit->m_refCount.load(), 2);
    EXPECT_EQ(second.GetData(), first.GetData());
    first.Release();
    EXPECT_EQ(unit->m_refCount.load(), 1);

    Thread releaser(&ReleaseHandle, &second);
    releaser.Start();
    releaser.Join();
    EXPECT_TRUE(CObjectPool<Unit>::IsIdle(unit));

    ByteArrayPtr again;
    again.TakeFromPool();
    EXPECT_EQ(again.GetTombstone(), unit);
    EXPECT_EQ(again.GetCount(), 0);
    EXPECT_EQ(again.GetInternal().GetCapacity(), capacity);
    EXPECT_EQ(unit->m_refCount.load(), 1);
    EXPECT_EQ(MessageOf([&] { again.TakeFromPool(); }), "An invalid argument is detected!");
}

TEST(ByteArrayPtrTest, ExternalViewAndNullHandle) {
    ByteArrayPtr none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(MessageOf([&] { none.GetCount(); }), "error: ArrayPtr is null!");
    EXPECT_EQ(MessageOf([&] { none.GetInternal(); }), "error: ArrayPtr is null!");
    EXPECT_EQ(MessageOf([&] { none.SetCount(1); }), "error: ArrayPtr is null!");
    none.SetCount(0);

    unsigned char area[16];
    ByteArrayPtr lent;
    lent.UseExternalBuffer(area, sizeof(area));
    lent.SetCount(4);
    ByteArrayPtr view(lent);
    EXPECT_TRUE(view.HasExternal());
    EXPECT_EQ(view.GetData(), area);
    EXPECT_EQ(view.GetCount(), 4);
    EXPECT_EQ(MessageOf([&] { view.SetCount(17); }), "An invalid argument is detected!");

    ByteArrayPtr pooled;
    pooled.TakeFromPool();
    view = pooled;
    EXPECT_TRUE(view.HasInternal());
    EXPECT_FALSE(view.HasExternal());
    EXPECT_EQ(pooled.GetTombstone()->m_refCount.load(), 2);
    ByteArrayPtr& alias = view;
    view = alias;
    EXPECT_EQ(pooled.GetTombstone()->m_refCount.load(), 2);
    EXPECT_EQ(CSingleton<ByteArrayPtrPool>::GetState(), 2);
}
