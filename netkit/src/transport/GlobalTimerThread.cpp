#include "transport/GlobalTimerThread.h"

#include <cstdlib>

#include "netkit/KitAssert.h"
#include "transport/Clock.h"
#include "transport/Console.h"
#include "transport/Singleton.h"

namespace Netkit {

namespace {

std::atomic<int64_t> s_testClockOffsetMs{0};
// What the clock last read, for the rare reader that comes after exit has released the timer.
std::atomic<int64_t> s_lastElapsedMs{0};
std::atomic<bool> s_timerStopped{false};

} // namespace

CGlobalTimerThread::CGlobalTimerThread(bool startThread)
    : m_thread(&CGlobalTimerThread::TimerLoop, this), m_stop(false), m_elapsed(0), m_startTime(0),
      m_clockStarted(false) {
    if (startThread)
        m_thread.Start();
}

CGlobalTimerThread::~CGlobalTimerThread() {
    m_stop.store(true);
    m_thread.Join();
    CriticalSectionLock lock(m_taskCs);
    for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it)
        delete it->m_value;
    m_tasks.RemoveAll();
}

int64_t CGlobalTimerThread::RefreshClock() {
    int64_t now = TimerWallClockMs();
    CriticalSectionLock lock(m_clockCs);
    if (!m_clockStarted) {
        m_startTime = now;
        m_clockStarted = true;
    }
    m_elapsed = now - m_startTime;
    int64_t elapsed = m_elapsed + s_testClockOffsetMs.load(std::memory_order_relaxed);
    s_lastElapsedMs.store(elapsed, std::memory_order_relaxed);
    return elapsed;
}

int64_t CGlobalTimerThread::GetElapsedTime() {
    CriticalSectionLock lock(m_clockCs);
    if (!m_clockStarted)
        return RefreshClock();
    return m_elapsed + s_testClockOffsetMs.load(std::memory_order_relaxed);
}

CGlobalTimerThread::CTask* CGlobalTimerThread::TimerMiniTask_Add(const int64_t& intervalMs,
                                                                 TaskFunction function, void* context) {
    int64_t now = GetElapsedTime();
    CriticalSectionLock lock(m_taskCs);
    NETKIT_ASSERT("GlobalTimerThread", intervalMs > 0);
    CTask* task = new CTask{now, intervalMs, function, context};
    try {
        m_tasks[task] = task;
    } catch (...) {
        delete task;
        throw;
    }
    return task;
}

int CGlobalTimerThread::GetTaskCount() {
    CriticalSectionLock lock(m_taskCs);
    return m_tasks.GetCount();
}

void CGlobalTimerThread::RunDueTasks(int64_t now) {
    CriticalSectionLock lock(m_taskCs);
    for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
        CTask* task = it->m_value;
        if (now > task->m_dueTime) {
            // One failing task must neither stop the others nor end the thread.
            try {
                task->m_function(task->m_context);
            } catch (...) {
                WriteNarrowText("a timer task failed\n");
            }
            task->m_dueTime += task->m_interval;
        }
    }
}

void CGlobalTimerThread::StopThread() {
    m_stop.store(true);
    m_thread.Join();
}

void CGlobalTimerThread::TimerLoop(void* self) {
    CGlobalTimerThread* timer = static_cast<CGlobalTimerThread*>(self);
    while (!timer->m_stop.load()) {
        timer->RunDueTasks(timer->RefreshClock());
        Sleep(1);
    }
}

void CGlobalTimerThread::SetTestClockOffsetMs(int64_t offsetMs) {
    s_testClockOffsetMs.store(offsetMs);
}

int64_t CGlobalTimerThread::GetTestClockOffsetMs() {
    return s_testClockOffsetMs.load();
}

int64_t KitCurrentTimeMs() {
    // One reference held for the life of the process: threads still running while the process exits
    // (the networker) must never see the singleton's reference dropped under them.
    // Its thread is stopped at exit, and the clock is then read afresh on each call; the networker, if
    // still running then, only misses its tick flags until its own teardown.
    static const RefCount<CGlobalTimerThread>* const held = [] {
        auto* made = new RefCount<CGlobalTimerThread>(CSingleton<CGlobalTimerThread>::GetSharedPtr());
        std::atexit([] {
            if (CGlobalTimerThread* timer = held->get()) {
                timer->StopThread();
                s_timerStopped.store(true);
            }
        });
        return made;
    }();
    CGlobalTimerThread* timer = held->get();
    if (timer == nullptr)
        return s_lastElapsedMs.load(std::memory_order_relaxed);
    if (s_timerStopped.load())
        return timer->RefreshClock();
    return timer->GetElapsedTime();
}

} // namespace Netkit
