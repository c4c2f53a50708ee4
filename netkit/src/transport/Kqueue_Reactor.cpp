#include "transport/Kqueue_Reactor.h"

#include "netkit/Exception.h"
#include "netkit/KitAssert.h"
#include "transport/Clock.h"
#include "transport/Console.h"
#include "transport/FastSocket.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Netkit {

namespace {

constexpr uint32_t ReadInterest = EPOLLIN | EPOLLRDHUP;
constexpr uint32_t WriteInterest = EPOLLOUT;
// What kqueue reports on the read filter as data, end-of-file or error.
constexpr uint32_t ReadReadiness = EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR;

// The epoll data of the wake descriptor: an address no socket context can have.
char g_reactorWakeTag;

[[noreturn]] void KeventFailed(const char* function, int error) {
    char text[64];
    std::snprintf(text, sizeof(text), "kevent function is failed. errno:%d\n", error);
    WriteNarrowText(text);
    AssertFailed("Kqueue_Reactor", function, function);
}

// Holds an optional lock for one scope.
class OptionalLock {
public:
    explicit OptionalLock(CriticalSection* cs) : m_cs(cs) {
        if (m_cs != nullptr)
            m_cs->Lock();
    }
    ~OptionalLock() noexcept(false) {
        if (m_cs != nullptr)
            m_cs->Unlock();
    }
    OptionalLock(const OptionalLock&) = delete;
    OptionalLock& operator=(const OptionalLock&) = delete;

private:
    CriticalSection* m_cs;
};

} // namespace

CKqueue_Reactor::CKqueue_Reactor()
    : m_kqueue(-1), m_wakeFd(-1), m_wakePending(false), m_registered(false), m_events(nullptr),
      m_dispatchLock(nullptr), m_dispatchIndex(0), m_dispatchCount(0), m_collectingRemoved(false) {
    m_kqueue = epoll_create1(EPOLL_CLOEXEC);
    if (m_kqueue == -1)
        throw Exception(L"kqueue() return -1");
    m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.ptr = &g_reactorWakeTag;
    if (m_wakeFd == -1 || epoll_ctl(m_kqueue, EPOLL_CTL_ADD, m_wakeFd, &wake) != 0) {
        if (m_wakeFd != -1)
            close(m_wakeFd);
        close(m_kqueue);
        throw Exception(L"kqueue() return -1");
    }
    m_events = new (std::nothrow) epoll_event[EventBufferSize];
    if (m_events == nullptr) {
        close(m_wakeFd);
        close(m_kqueue);
        ThrowMemoryAllocationFailure();
    }
}

CKqueue_Reactor::~CKqueue_Reactor() noexcept {
    if (m_kqueue != -1)
        close(m_kqueue);
    if (m_wakeFd != -1)
        close(m_wakeFd);
    // A socket that outlives the reactor must not call back into it when it closes.
    for (CFastList2<CFastSocket*>::Position pos = m_sockets.GetHeadPosition(); pos != nullptr;) {
        CFastSocket* socket = m_sockets.GetNext(pos);
        socket->SetReactor(nullptr, nullptr);
    }
    m_sockets.RemoveAll();
    delete[] m_events;
}

uint32_t CKqueue_Reactor::InterestOf(int descriptor) {
    if (descriptor < 0 || descriptor >= m_interest.GetCount())
        return 0;
    return m_interest[descriptor];
}

void CKqueue_Reactor::SetInterest(int descriptor, uint32_t interest) {
    if (descriptor < 0)
        return;
    if (descriptor >= m_interest.GetCount()) {
        int old = m_interest.GetCount();
        m_interest.SetCount(descriptor + 1);
        for (int i = old; i < descriptor + 1; ++i)
            m_interest[i] = 0;
    }
    m_interest[descriptor] = interest;
}

void CKqueue_Reactor::SetEvent(const ReactorEventRegistration* registration) {
    if (registration == nullptr)
        return;
    CriticalSectionLock lock(m_cs);

    uint32_t wanted;
    if (registration->m_filter == ReactorEventRegistration::Filter_Read)
        wanted = ReadInterest;
    else if (registration->m_filter == ReactorEventRegistration::Filter_Write)
        wanted = WriteInterest;
    else
        KeventFailed("SetEvent", EINVAL);
    uint32_t modeBits = (registration->m_flags & ReactorEventRegistration::Flag_Clear) != 0
                            ? static_cast<uint32_t>(EPOLLET)
                            : 0u;

    epoll_event change{};
    change.events = wanted | modeBits;
    change.data.ptr = registration->m_context;
    // A descriptor has one epoll registration for both filters: the first filter adds it, the second
    // widens it. A descriptor number seen before but since closed is gone from the kernel, so the add
    // succeeds and its stale interest is forgotten.
    if (epoll_ctl(m_kqueue, EPOLL_CTL_ADD, registration->m_descriptor, &change) == 0) {
        SetInterest(registration->m_descriptor, change.events);
    } else if (errno == EEXIST) {
        change.events = InterestOf(registration->m_descriptor) | change.events;
        if (epoll_ctl(m_kqueue, EPOLL_CTL_MOD, registration->m_descriptor, &change) != 0)
            KeventFailed("SetEvent", errno);
        SetInterest(registration->m_descriptor, change.events);
    } else {
        KeventFailed("SetEvent", errno);
    }
    m_registered = true;
}

void CKqueue_Reactor::Wake() {
    if (m_wakePending.exchange(true, std::memory_order_acq_rel))
        return;
    uint64_t one = 1;
    // Only a full counter refuses the write, and a full counter wakes the wait all the same.
    while (write(m_wakeFd, &one, sizeof(one)) < 0 && errno == EINTR) {
    }
}

void CKqueue_Reactor::DrainWake() {
    uint64_t count = 0;
    while (read(m_wakeFd, &count, sizeof(count)) < 0 && errno == EINTR) {
    }
    // Cleared after the read: a Wake in between finds it set and writes nothing, and the pass that follows
    // this dispatch does its work anyway.
    m_wakePending.store(false, std::memory_order_release);
}

void CKqueue_Reactor::ProcessEvent(uint32_t timeoutMs) {
    // Waits even before any socket is registered: the wake descriptor is always watched, and a networker
    // that returned at once here would spin a core from start-up until the first connection.
    {
        CriticalSectionLock lock(m_cs);
        m_removedDuringWait.SetCount(0);
        m_collectingRemoved = true;
    }
    int64_t deadline = TimerWallClockMs() + timeoutMs;
    int count;
    for (;;) {
        int64_t remaining = deadline - TimerWallClockMs();
        if (remaining < 0)
            remaining = 0;
        int waitMs = remaining > INT_MAX ? INT_MAX : static_cast<int>(remaining);
        count = epoll_wait(m_kqueue, m_events, EventBufferSize, waitMs);
        if (count >= 0)
            break;
        // A signal handled on this thread is no failure of the queue: wait out the rest of the time.
        if (errno != EINTR)
            KeventFailed("ProcessEvent", errno);
    }

    OptionalLock dispatchLock(m_dispatchLock);
    CriticalSectionLock lock(m_cs);
    m_collectingRemoved = false;
    for (IReactorContext* removed : m_removedDuringWait)
        for (int i = 0; i < count; ++i)
            if (m_events[i].data.ptr == removed)
                m_events[i].data.ptr = nullptr;
    m_removedDuringWait.SetCount(0);
    m_dispatchCount = count;
    try {
        for (int i = 0; i < count; ++i) {
            m_dispatchIndex = i;
            uint32_t readiness = m_events[i].events;
            if (m_events[i].data.ptr == &g_reactorWakeTag) {
                DrainWake();
                continue;
            }
            IReactorContext* context = static_cast<IReactorContext*>(m_events[i].data.ptr);
            if (context == nullptr)
                continue;
            if ((readiness & ReadReadiness) != 0)
                context->OnSocketReadable();
            // The read handler may have closed the socket, which drops its events.
            context = static_cast<IReactorContext*>(m_events[i].data.ptr);
            if (context != nullptr && (readiness & EPOLLOUT) != 0)
                context->OnSocketWritable();
        }
    } catch (...) {
        m_dispatchCount = 0;
        throw;
    }
    m_dispatchCount = 0;
}

void CKqueue_Reactor::ForgetPendingEventsOf(IReactorContext* context) {
    if (context == nullptr)
        return;
    for (int i = m_dispatchIndex; i < m_dispatchCount; ++i)
        if (m_events[i].data.ptr == context)
            m_events[i].data.ptr = nullptr;
}

void CKqueue_Reactor::AssociateSocket(CFastSocket* socket) {
    CriticalSectionLock lock(m_cs);

    ReactorEventRegistration registration;
    registration.m_descriptor = socket->GetSocketHandle();
    registration.m_filter = ReactorEventRegistration::Filter_Read;
    registration.m_flags = ReactorEventRegistration::Flag_Add | ReactorEventRegistration::Flag_Clear;
    registration.m_context = socket->GetCompletionContext();
    SetEvent(&registration);
    registration.m_filter = ReactorEventRegistration::Filter_Write;
    SetEvent(&registration);

    if (socket->GetReactor() == this)
        return;
    if (socket->GetReactor() != nullptr)
        throw Exception(L"이미 다른 ioqueue에 assoc되어있음!");
    if (socket->GetCompletionContext() == nullptr)
        throw Exception(L"먼저 socket의 completion context를 세팅해야 함!");
    SocketListPosition position = m_sockets.AddTail(socket);
    socket->SetReactor(this, position);
}

void CKqueue_Reactor::RemoveSocketFromList(SocketListPosition position) {
    CriticalSectionLock lock(m_cs);
    bool found = false;
    for (SocketListPosition pos = m_sockets.GetHeadPosition(); pos != nullptr; pos = pos->pNext) {
        if (pos == position) {
            found = true;
            break;
        }
    }
    NETKIT_ASSERT("Kqueue_Reactor", found);
    IReactorContext* context = m_sockets.GetAt(position)->GetCompletionContext();
    if (m_collectingRemoved && context != nullptr)
        m_removedDuringWait.Add(context);
    ForgetPendingEventsOf(context);
    m_sockets.RemoveAt(position);
}

int64_t CKqueue_Reactor::GetSocketCount() {
    CriticalSectionLock lock(m_cs);
    return m_sockets.GetCount();
}

} // namespace Netkit
