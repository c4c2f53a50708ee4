#include "netkit/RefCount.h"
#include "transport/Thread.h"
#include "transport/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <stdexcept>

using Netkit::CSingleton;
using Netkit::RefCount;
using Netkit::Thread;

namespace {

struct Counted {
    static int alive;
    Counted() { ++alive; }
    virtual ~Counted() { --alive; }
};
int Counted::alive = 0;

struct DerivedCounted : Counted {
    static int destroyed;
    ~DerivedCounted() override { ++destroyed; }
};
int DerivedCounted::destroyed = 0;

} // namespace

TEST(RefCountTest, SharingAndRelease) {
    DerivedCounted::destroyed = 0;
    {
        RefCount<Counted> a(new Counted());
        EXPECT_EQ(a.GetRefCount(), 1);
        RefCount<Counted> b(a);
        EXPECT_EQ(a.GetRefCount(), 2);

        a.AssignFrom(a);
        EXPECT_EQ(a.GetRefCount(), 2);
        a.AssignFrom(b);
        EXPECT_EQ(a.GetRefCount(), 2);
        RefCount<Counted>& alias = a;
        a = alias;
        EXPECT_EQ(a.GetRefCount(), 2);

        RefCount<Counted> other(new Counted());
        b.AssignFrom(other);
        EXPECT_EQ(a.GetRefCount(), 1);
        EXPECT_EQ(other.GetRefCount(), 2);
        EXPECT_EQ(Counted::alive, 2);

        a.Reset();
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_FALSE(a);
        RefCount<Counted> none;
        b.AssignFrom(none);
        EXPECT_EQ(other.GetRefCount(), 1);
    }
    EXPECT_EQ(Counted::alive, 0);

    // Deletion goes through the virtual destructor.
    { RefCount<Counted> derived(new DerivedCounted()); }
    EXPECT_EQ(DerivedCounted::destroyed, 1);
}

namespace {

struct RacedService {
    static std::atomic<int> constructions;
    RacedService() { ++constructions; }
};
std::atomic<int> RacedService::constructions{0};

struct RaceContext {
    std::barrier<>* start;
    RacedService* seen;
};

void RaceForSingleton(void* context) {
    RaceContext* race = static_cast<RaceContext*>(context);
    race->start->arrive_and_wait();
    race->seen = CSingleton<RacedService>::GetSharedPtr().get();
}

} // namespace

TEST(SingletonTest, RacingFirstCallersConstructOnce) {
    const int threads = 8;
    std::barrier<> start(threads);
    RaceContext contexts[threads];
    Thread* workers[threads];
    for (int i = 0; i < threads; ++i) {
        contexts[i] = {&start, nullptr};
        workers[i] = new Thread(&RaceForSingleton, &contexts[i]);
        workers[i]->Start();
    }
    for (int i = 0; i < threads; ++i)
        delete workers[i];
    EXPECT_EQ(RacedService::constructions.load(), 1);
    for (int i = 0; i < threads; ++i)
        EXPECT_EQ(contexts[i].seen, contexts[0].seen);
    EXPECT_NE(contexts[0].seen, nullptr);
    EXPECT_EQ(CSingleton<RacedService>::GetState(), 2);
}

namespace {

// Its first construction blocks until released and then fails; later ones succeed.
struct FlakyService {
    static std::atomic<int> attempts;
    static std::atomic<bool> inside;
    static std::atomic<bool> release;
    FlakyService() {
        if (attempts.fetch_add(1) == 0) {
            inside = true;
            inside.notify_all();
            release.wait(false);
            throw std::runtime_error("first construction fails");
        }
    }
};
std::atomic<int> FlakyService::attempts{0};
std::atomic<bool> FlakyService::inside{false};
std::atomic<bool> FlakyService::release{false};

struct FlakyResult {
    bool threw = false;
    FlakyService* got = nullptr;
};

void CallFlaky(void* context) {
    FlakyResult* result = static_cast<FlakyResult*>(context);
    try {
        result->got = CSingleton<FlakyService>::GetSharedPtr().get();
    } catch (const std::runtime_error&) {
        result->threw = true;
    }
}

} // namespace

TEST(SingletonTest, ThrowingConstructorLetsWaitersRetry) {
    if (CSingleton<FlakyService>::GetState() == 2)
        GTEST_SKIP() << "the singleton lives for the process; a repeated run finds it made";
    FlakyResult creator, waiter;
    Thread first(&CallFlaky, &creator);
    first.Start();
    FlakyService::inside.wait(false);
    EXPECT_EQ(CSingleton<FlakyService>::GetState(), 1);

    Thread second(&CallFlaky, &waiter);
    second.Start();
    FlakyService::release = true;
    FlakyService::release.notify_all();
    first.Join();
    second.Join();

    EXPECT_TRUE(creator.threw);
    EXPECT_FALSE(waiter.threw);
    EXPECT_NE(waiter.got, nullptr);
    EXPECT_EQ(FlakyService::attempts.load(), 2);
    EXPECT_EQ(CSingleton<FlakyService>::GetState(), 2);
}
