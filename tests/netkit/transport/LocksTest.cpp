#include "transport/CriticalSection.h"
#include "netkit/Exception.h"
#include "transport/Thread.h"
#include "transport/Clock.h"
#include "transport/Console.h"
#include "transport/KitSystem.h"
#include "transport/Semaphore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <string>
#include <unistd.h>

using namespace Netkit;

namespace {

struct TryLockProbe {
    CriticalSection* cs;
    int result;
};

void TryLockFromOtherThread(void* context) {
    TryLockProbe* probe = static_cast<TryLockProbe*>(context);
    const bool taken = probe->cs->TryLock();
    probe->result = taken ? 0 : EBUSY;
    if (taken)
        probe->cs->Unlock();
}

int TryLockOnOtherThread(CriticalSection& cs) {
    TryLockProbe probe{&cs, -1};
    Thread thread(&TryLockFromOtherThread, &probe);
    thread.Start();
    thread.Join();
    return probe.result;
}

} // namespace

TEST(CriticalSectionTest, RecursiveLockNeedsEveryUnlock) {
    CriticalSection cs;
    EXPECT_TRUE(cs.IsValid());
    cs.Lock();
    cs.Lock();
    cs.Unlock();
    EXPECT_EQ(TryLockOnOtherThread(cs), EBUSY);
    // The holder takes it again without waiting.
    ASSERT_TRUE(cs.TryLock());
    cs.Unlock();
    cs.Unlock();
    EXPECT_EQ(TryLockOnOtherThread(cs), 0);
}

TEST(CriticalSectionTest, LockAfterDestructionReportsAndThrows) {
    alignas(CriticalSection) unsigned char storage[sizeof(CriticalSection)];
    CriticalSection* cs = new (storage) CriticalSection();
    cs->~CriticalSection();
    EXPECT_FALSE(cs->IsValid());

    cs->LockUnlessDestroyed();
    EXPECT_FALSE(cs->TryLock());

    testing::internal::CaptureStdout();
    try {
        cs->Lock();
        ADD_FAILURE() << "Lock on a destroyed section must throw";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "pthread mutex lock failed. error:22");
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(
        out.find(
            "Cannot enter critical section which has been already destroyed! NOTE: This may be solved by "
            "deleting CNetClient instance before your WinMain() finishes working."),
        std::string::npos);
}

namespace {
void WaitForever(void* context) {
    static_cast<Semaphore*>(context)->Wait(Semaphore::Infinite);
}
} // namespace

TEST(SemaphoreTest, WaitAndRelease) {
    Semaphore sem(0, 10);
    try {
        sem.Release(2);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Semaphore.Release with >1 is not supported!");
    }

    sem.Wait(0);
    EXPECT_EQ(sem.GetCount(), 0);

    sem.Release(1);
    sem.Wait(Semaphore::Infinite);
    EXPECT_EQ(sem.GetCount(), 0);

    // One release lets one waiter through, whether it started waiting before or after.
    Thread waiter(&WaitForever, &sem);
    waiter.Start();
    sem.Release(1);
    waiter.Join();
    EXPECT_EQ(sem.GetCount(), 0);
}

TEST(ClockTest, AddMsToTimeSpecCarries) {
    timespec noon = {12 * 3600, 999000000};
    timespec deadline = AddMsToTimeSpec(noon, 1500);
    EXPECT_EQ(deadline.tv_sec, 12 * 3600 + 2);
    EXPECT_EQ(deadline.tv_nsec, 499000000);

    timespec exact = AddMsToTimeSpec({10, 0}, 2000);
    EXPECT_EQ(exact.tv_sec, 12);
    EXPECT_EQ(exact.tv_nsec, 0);
}

TEST(ClockTest, Clocks) {
    int64_t before = static_cast<int64_t>(time(nullptr)) * 1000;
    int64_t wall = WallClockMs();
    EXPECT_GE(wall, before);
    EXPECT_LT(wall, before + 2000);

    timespec now = CurrentTimeSpec();
    EXPECT_LT(now.tv_nsec, 1000000000L);
    EXPECT_EQ(now.tv_nsec % 1000, 0);

    int64_t first = TimerWallClockMs();
    Sleep(0);
    EXPECT_GE(TimerWallClockMs(), first);
}

namespace {
void Nothing(void*) {}
} // namespace

TEST(ThreadTest, JoinIsIdempotent) {
    int ran = 0;
    Thread thread([](void* p) { ++*static_cast<int*>(p); }, &ran);
    thread.Join();
    thread.Start();
    EXPECT_THROW(thread.Start(), Exception);
    thread.Join();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(thread.IsRunning());
    thread.Join();

    // The destructor joins a thread that was never joined.
    Thread* finished = new Thread(&Nothing, nullptr);
    finished->Start();
    delete finished;
}

TEST(ConsoleTest, WritersAndMisuseReports) {
    testing::internal::CaptureStdout();
    ReportUserMisuse(L"misuse \u00e9");
    WriteWideText(L"wide ");
    WriteWideText(nullptr);
    WriteNarrowText("narrow ");
    WriteNarrowText(nullptr);
    WriteKitString(StringW(L"kit"));
    WriteKitString(StringW());
    TraceToConsole(L" trace\u00e9");
    TraceToConsole(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "misuse \xC3\xA9\nwide narrow kit trace\xC3\xA9");
}

namespace {
struct TlsProbe {
    pthread_key_t key;
    void* seen;
};
void ReadTls(void* context) {
    TlsProbe* probe = static_cast<TlsProbe*>(context);
    probe->seen = GetThreadLocalValue(probe->key);
}
} // namespace

TEST(KitSystemTest, ProcessorCountAndThreadLocals) {
    EXPECT_EQ(GetProcessorCount(), static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));

    bool created = false;
    pthread_key_t key = CreateThreadLocalKey(&created);
    ASSERT_TRUE(created);
    EXPECT_EQ(GetThreadLocalValue(key), nullptr);
    int value = 0;
    EXPECT_FALSE(SetThreadLocalValue(key, &value));
    EXPECT_EQ(GetThreadLocalValue(key), &value);

    TlsProbe probe{key, &value};
    Thread other(&ReadTls, &probe);
    other.Start();
    other.Join();
    EXPECT_EQ(probe.seen, nullptr);
    pthread_key_delete(key);
}
