#pragma once

#include <atomic>
#include <cstdint>

#include "transport/CriticalSection.h"
#include "netkit/RefCount.h"
#include "transport/DefraggingPacket.h"
#include "transport/FastList2.h"
#include "transport/HasAsyncIo.h"

namespace Netkit {

class ByteArrayPtrPool;
class CGlobalTimerThread;
class CKqueue_Reactor;
class CNetClientWorker;
class Semaphore;
class Thread;
class IReactor;

// The process-wide networker: one thread that waits on the reactor for at most a millisecond, then steps
// every registered worker under the client lock. With no worker and no socket to collect it waits up to
// IdleWaitMs instead, and a registering worker wakes it. Created by the first client (CSingleton).
class CNetClientManager {
public:
    CNetClientManager();
    virtual ~CNetClientManager();
    CNetClientManager(const CNetClientManager&) = delete;
    CNetClientManager& operator=(const CNetClientManager&) = delete;

    // The networker's wait while it has nothing to drive: its only work then is trimming pools.
    static constexpr int64_t IdleWaitMs = 1000;

    static RefCount<CNetClientManager>& GetSharedPtr();
    // The networker lock, shared by every client of the process. Never destroyed, so sockets may still
    // close under it while the process exits.
    static CriticalSection& GetCriticalSection();

    // Appends the worker under the lock; a worker already in a list is refused.
    bool Register(CNetClientWorker* worker);
    void Unregister(CNetClientWorker* worker);
    // Closes the socket when it is still open and keeps it until it may be deleted.
    void GarbageSocket(const RefCount<IHasAsyncIo>& socket);
    // One tick: the reactor's wait, then every worker's step. Disconnect runs it itself when the thread
    // does not.
    void Heartbeat(uint32_t reactorWaitMs = 0);
    bool IsThreadRunning() const { return m_threadRunning.load(); }
    // The networker thread's id; 0 once it has exited.
    int64_t GetThreadId() const { return m_threadId.load(); }
    IReactor* GetReactor();
    // Has the networker run its next pass at once instead of after its reactor wait. Called by a client
    // that queued something to send; does nothing on the networker thread itself, whose pass comes anyway.
    void WakeNetworker();
    int64_t GetWorkerCount();
    // Sends the value to the server of every client the networker runs (the remote call
    // NotifyManagerValue), under the networker lock.
    virtual void BroadcastToServers(double value);
    int64_t GetGarbageCount();
    double GetAverageTickIntervalMs() const { return m_averageTickIntervalMs; }

private:
    static void ThreadProc(void* self);
    // The worker's step; a fault ends that connection with an error instead of leaving the thread.
    void StepGuarded(CNetClientWorker* worker);
    static void OnTickTimer(void* context);

    CriticalSection& m_cs;
    CFastList2<CNetClientWorker*> m_workers;
    CFastList2<RefCount<IHasAsyncIo>> m_garbageSockets;
    int64_t m_lastGarbageSweepTime;
    RefCount<ByteArrayPtrPool> m_byteArrayPool;
    // Held so the pool outlives the thread that trims it, whatever order the process's statics go in.
    RefCount<DefraggingPacket::CPool> m_defraggingPacketPool;
    RefCount<CGlobalTimerThread> m_timerThread;
    CKqueue_Reactor* m_reactor;
    double m_averageTickIntervalMs;
    int64_t m_lastTickTime;
    std::atomic<bool> m_stop;
    // No worker and no garbage socket after the last pass.
    std::atomic<bool> m_idle{true};
    std::atomic<bool> m_threadRunning;
    std::atomic<int64_t> m_threadId{0};
    Semaphore* m_semaphore;
    Thread* m_thread;
};

} // namespace Netkit
