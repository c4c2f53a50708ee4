/*
 * Drives the networking of the process's clients from one thread. Each pass waits on the reactor,
 * then takes the shared lock to step the registered workers, trim the buffer pools and sweep
 * closed sockets. Other threads change the worker and socket lists under that same lock, through
 * Register, Unregister and GarbageSocket. A worker's linked flag and list position are set and
 * cleared together with its place in the list, so the flag tells whether the position may be used.
 * m_idle, recomputed at the end of a pass and cleared when work arrives, picks the length of the
 * next wait.
 */
#include "client/NetClientManager.h"

#include <sys/syscall.h>
#include <unistd.h>

#include "client/NetClientImpl.h"
#include "client/NetClientWorker.h"
#include "netkit/SendContext.h"
#include "transport/Thread.h"
#include "transport/ByteArrayPtrPool.h"
#include "transport/DefaultStringEncoder.h"
#include "netkit/ErrorInfo.h"
#include "transport/DefraggingPacket.h"
#include "transport/GlobalTimerThread.h"
#include "transport/Kqueue_Reactor.h"
#include "netkit/NetConfig.h"
#include "transport/Semaphore.h"
#include "transport/Singleton.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpSocket_C.h"
#include "platform/log/Log.h"

#include <exception>
#include <string>

namespace Netkit {

namespace {

// Set by the timer thread, taken by the networker. A plain static rather than a member: the timer task
// cannot be removed and may outlive the manager.
std::atomic<uint32_t> g_tickFlag{0};

void SetFlag() {
    uint32_t expected = 0;
    // The weak exchange may fail with the flag still 0, and then the loop tries again. A failure
    // that loads 1 into expected means the flag is already set, so repeated ticks merge into one.
    while (!g_tickFlag.compare_exchange_weak(expected, 1)) {
        if (expected == 1)
            return;
    }
}

bool TakeFlag() {
    // Clears the flag and reports whether it was set; of several callers only one gets true for
    // the same tick.
    uint32_t expected = 1;
    return g_tickFlag.compare_exchange_strong(expected, 0);
}

// Each thread has its own copy, and ThreadProc sets it only in the networker's, so WakeNetworker
// can tell its caller without a lock.
thread_local bool t_onNetworkerThread = false;

} // namespace

CNetClientManager::CNetClientManager()
    : m_cs(GetCriticalSection()), m_lastGarbageSweepTime(0), m_reactor(nullptr), m_averageTickIntervalMs(0),
      m_lastTickTime(0), m_stop(false), m_threadRunning(false), m_semaphore(nullptr), m_thread(nullptr) {
    m_byteArrayPool = ByteArrayPtrPool::GetSharedPtr();
    m_defraggingPacketPool = DefraggingPacket::CPool::GetSharedPtr();
    m_timerThread = CSingleton<CGlobalTimerThread>::GetSharedPtr();
    m_reactor = new CKqueue_Reactor();
    m_reactor->SetDispatchLock(&m_cs);
    m_lastTickTime = KitCurrentTimeMs();
    // Keeps the timer interval at 1 ms or more when the configured value is zero or negative.
    int64_t interval = CNetConfig::ShortWorkIntervalMs > 0 ? CNetConfig::ShortWorkIntervalMs : 1;
    m_timerThread->TimerMiniTask_Add(interval, &CNetClientManager::OnTickTimer, nullptr);
    m_semaphore = new Semaphore(1, 0x7fffffff);
    m_thread = new Thread(&CNetClientManager::ThreadProc, this);
    // Set before Start, because the new thread clears it on exit and a later store here could
    // overwrite that.
    m_threadRunning = true;
    try {
        m_thread->Start();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the raw pointers
        // are freed here; the RefCount members release themselves.
        m_threadRunning = false;
        delete m_thread;
        delete m_semaphore;
        delete m_reactor;
        throw;
    }
}

CNetClientManager::~CNetClientManager() {
    // The stop flag goes up before the wake, so the thread finds it set when its wait ends. The
    // join comes before the lock is taken: the last pass needs that lock, and joining while
    // holding it would deadlock.
    m_stop = true;
    m_reactor->Wake();
    m_semaphore->Release();
    m_thread->Join();
    delete m_thread;
    m_thread = nullptr;
    CriticalSectionLock lock(m_cs);
    m_garbageSockets.RemoveAll();
    while (!m_workers.IsEmpty()) {
        CNetClientWorker* worker = m_workers.RemoveHead();
        // The list holds plain pointers, so workers are unlinked here and not deleted.
        worker->m_linked = false;
        worker->m_listPosition = nullptr;
    }
    delete m_reactor;
    m_reactor = nullptr;
    delete m_semaphore;
    m_semaphore = nullptr;
}

RefCount<CNetClientManager>& CNetClientManager::GetSharedPtr() {
    return CSingleton<CNetClientManager>::GetSharedPtr();
}

CriticalSection& CNetClientManager::GetCriticalSection() {
    static CriticalSection* lock = new CriticalSection();
    return *lock;
}

void CNetClientManager::ThreadProc(void* self) {
    CNetClientManager* manager = static_cast<CNetClientManager*>(self);
    manager->m_threadId = static_cast<int64_t>(syscall(SYS_gettid));
    t_onNetworkerThread = true;
    while (!manager->m_stop.load()) {
        // With no connection to drive the thread sleeps until a worker registers (which wakes it) or the
        // idle wait ends; only then the short wait of a running connection.
        uint32_t waitMs = manager->m_idle.load() ? static_cast<uint32_t>(IdleWaitMs)
                                                 : static_cast<uint32_t>(CNetConfig::ReactorWaitMs);
        // A fault in one pass must not end the thread, and with it every connection of the process.
        try {
            manager->Heartbeat(waitMs);
        } catch (const std::exception& e) {
            Platform::Log(Platform::LogLevel::Error, "Netkit", "networker pass failed: %s", e.what());
        } catch (...) {
            Platform::Log(Platform::LogLevel::Error, "Netkit", "networker pass failed");
        }
    }
    // The id is cleared first, so whoever sees the thread as not running also reads an id of 0.
    manager->m_threadId = 0;
    manager->m_threadRunning = false;
}

void CNetClientManager::OnTickTimer(void*) {
    SetFlag();
}

bool CNetClientManager::Register(CNetClientWorker* worker) {
    CriticalSectionLock lock(m_cs);
    if (worker == nullptr || worker->m_linked)
        return false;
    // The stored position lets Unregister and Heartbeat remove the worker without searching the
    // list.
    worker->m_listPosition = m_workers.AddTail(worker);
    worker->m_linked = true;
    // The networker may be in its idle wait.
    m_idle = false;
    WakeNetworker();
    return true;
}

void CNetClientManager::Unregister(CNetClientWorker* worker) {
    CriticalSectionLock lock(m_cs);
    if (worker == nullptr || !worker->m_linked)
        return;
    m_workers.RemoveAt(worker->m_listPosition);
    worker->m_listPosition = nullptr;
    worker->m_linked = false;
}

void CNetClientManager::GarbageSocket(const RefCount<IHasAsyncIo>& socket) {
    if (!socket)
        return;
    CriticalSectionLock lock(m_cs);
    if (!socket->IsSocketClosed()) {
        if (CTcpLayer_C* tcp = dynamic_cast<CTcpLayer_C*>(socket.get()))
            tcp->CloseSocketAndStopIo();
        else if (CUdpSocket_C* udp = dynamic_cast<CUdpSocket_C*>(socket.get()))
            udp->CloseSocketOnly();
    }
    // The list's reference keeps the socket alive until a sweep in Heartbeat finds it closed.
    m_garbageSockets.AddTail(socket);
    m_idle = false;
}

IReactor* CNetClientManager::GetReactor() {
    return m_reactor;
}

void CNetClientManager::WakeNetworker() {
    if (m_reactor != nullptr && !t_onNetworkerThread)
        m_reactor->Wake();
}

int64_t CNetClientManager::GetWorkerCount() {
    CriticalSectionLock lock(m_cs);
    return m_workers.GetCount();
}

int64_t CNetClientManager::GetGarbageCount() {
    CriticalSectionLock lock(m_cs);
    return m_garbageSockets.GetCount();
}

void CNetClientManager::StepGuarded(CNetClientWorker* worker) {
    std::string what;
    try {
        worker->Step();
        return;
    } catch (const std::exception& e) {
        // Copied, since the exception and its text may be gone once the handler ends.
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    // A connection whose step fails ends with an error rather than the thread; a failure while it is
    // already ending ends it at once.
    Platform::Log(Platform::LogLevel::Error, "Netkit", "connection step failed: %s", what.c_str());
    CNetClientImpl* owner = worker->GetOwner();
    if (owner != nullptr) {
        owner->ReportError(ErrorInfo::From(ErrorCode_Unexpected, HostID_Server, StringA2W(what.c_str())));
        owner->InduceDisconnect();
    }
    // A worker set to Disconnecting stays in the list and is stepped again on the next pass; one
    // set to Disconnected is unlinked by Heartbeat in the current pass.
    worker->SetState(worker->GetState() == CNetClientWorker::State_Disconnecting
                         ? CNetClientWorker::State_Disconnected
                         : CNetClientWorker::State_Disconnecting);
}

void CNetClientManager::BroadcastToServers(double value) {
    CriticalSectionLock lock(m_cs);
    for (CFastList2<CNetClientWorker*>::Position pos = m_workers.GetHeadPosition(); pos != nullptr;) {
        CNetClientImpl* client = m_workers.GetNext(pos)->GetOwner();
        if (client != nullptr)
            client->m_c2sProxy.NotifyManagerValue(HostID_Server, g_CoreReliable, value);
    }
}

void CNetClientManager::Heartbeat(uint32_t reactorWaitMs) {
    // The wait comes before this method takes the lock, so other threads can register workers
    // meanwhile.
    if (m_reactor != nullptr)
        m_reactor->ProcessEvent(reactorWaitMs);
    // The body runs after every reactor wait: the workers' duties all compare clock stamps.
    SetFlag();
    TakeFlag();

    int64_t now = KitCurrentTimeMs();
    // Moving average that gives the newest gap a weight of 0.3: with an average of 10 ms and a gap
    // of 20 ms it becomes 13 ms. The arithmetic is in double, so 3 / 10 is not truncated to 0.
    m_averageTickIntervalMs += (static_cast<double>(now - m_lastTickTime) - m_averageTickIntervalMs) * 3 / 10;
    m_lastTickTime = now;

    CriticalSectionLock lock(m_cs);
    for (CFastList2<CNetClientWorker*>::Position pos = m_workers.GetHeadPosition(); pos != nullptr;) {
        CFastList2<CNetClientWorker*>::Position current = pos;
        CNetClientWorker* worker = m_workers.GetAt(current);
        if (m_reactor != nullptr)
            StepGuarded(worker);
        else
            worker->SetState(CNetClientWorker::State_Disconnected);
        // The next position is read after the step, so a worker appended during it is still
        // reached in this pass, and before RemoveAt, which invalidates the current one. This
        // relies on the step leaving its own worker linked.
        pos = current;
        m_workers.GetNext(pos);
        if (worker->GetState() != CNetClientWorker::State_Disconnected)
            continue;
        m_workers.RemoveAt(current);
        worker->m_listPosition = nullptr;
        worker->m_linked = false;
        CNetClientImpl* owner = worker->GetOwner();
        // The owner's reference is dropped only if it still refers to this worker. It may be the
        // last one, so the worker is not touched afterwards.
        if (owner != nullptr && owner->m_worker.get() == worker)
            owner->m_worker.Reset();
    }

    if (m_byteArrayPool)
        m_byteArrayPool->ShrinkOnNeed();
    if (m_defraggingPacketPool)
        m_defraggingPacketPool->ShrinkOnNeed();

    // The second test covers a clock set back: with a last sweep at 5000 and now at 3000 the
    // difference is -2000, and sweeping would otherwise pause until the clock caught up.
    if (now - m_lastGarbageSweepTime >= CNetConfig::NetworkerTaskIntervalMs || now < m_lastGarbageSweepTime) {
        m_lastGarbageSweepTime = now;
        for (CFastList2<RefCount<IHasAsyncIo>>::Position pos = m_garbageSockets.GetHeadPosition();
             pos != nullptr;) {
            CFastList2<RefCount<IHasAsyncIo>>::Position current = pos;
            // GetNext moves pos on before the entry can be removed, so the loop never continues
            // from a deleted node.
            RefCount<IHasAsyncIo>& socket = m_garbageSockets.GetNext(pos);
            if (!socket || socket->IsSocketClosed())
                m_garbageSockets.RemoveAt(current);
        }
    }
    m_idle = m_workers.IsEmpty() && m_garbageSockets.IsEmpty();
}

} // namespace Netkit
