#pragma once

#include <atomic>
#include <cstdint>

#include "transport/CriticalSection.h"
#include "netkit/FastArray.h"
#include "transport/FastList2.h"
#include "transport/Reactor.h"

struct epoll_event;

namespace Netkit {

// The kit's readiness multiplexer. Linux has no kqueue, so the kernel queue is an edge-triggered epoll
// instance: the read filter maps to EPOLLIN | EPOLLRDHUP, the write filter to EPOLLOUT, and hang-up or
// error flags run the read handler as kqueue's end-of-file and error flags do.
//
// Lock order of the kit: the client's lock (the dispatch lock below) before the reactor's lock, and the
// reactor's lock before a socket's own lock. The reactor takes the dispatch lock around every dispatch, so
// a handler runs under the client's lock exactly like the client's periodic work, and a thread that holds
// the client's lock may close or associate sockets without ever waiting for the reactor's lock in the
// opposite order. Sockets are therefore closed, and their contexts destroyed, only under the client's lock
// or from a handler; events already taken from the kernel for a socket that has since left the list are
// dropped, never dispatched.
class CKqueue_Reactor : public IReactor {
public:
    static constexpr int EventBufferSize = 1024;

    // Throws "kqueue() return -1" when the kernel queue cannot be made.
    CKqueue_Reactor();
    ~CKqueue_Reactor() noexcept override;
    CKqueue_Reactor(const CKqueue_Reactor&) = delete;
    CKqueue_Reactor& operator=(const CKqueue_Reactor&) = delete;

    void SetEvent(const ReactorEventRegistration* registration) override;
    // Waits at most the timeout, also while no socket is registered (a Wake ends it early), then
    // dispatches.
    void ProcessEvent(uint32_t timeoutMs) override;
    void AssociateSocket(CFastSocket* socket) override;
    void RemoveSocketFromList(SocketListPosition position) override;

    // The lock held around every dispatch, before the reactor's own; null for none. Set before the first
    // ProcessEvent.
    void SetDispatchLock(CriticalSection* lock) { m_dispatchLock = lock; }

    // Ends the wait of a ProcessEvent in progress, or makes the next one return at once, from any thread.
    // A wake with no wait in progress is kept for the next wait. Costs a system call only
    // when no wake is pending already.
    void Wake();

    int64_t GetSocketCount();
    bool IsRegistered() const { return m_registered; }

private:
    // Registered interest per descriptor, so that the second filter of a descriptor modifies its one
    // epoll registration instead of replacing it.
    uint32_t InterestOf(int descriptor);
    void SetInterest(int descriptor, uint32_t interest);
    // Events still to dispatch that point at a context being removed are dropped.
    void ForgetPendingEventsOf(IReactorContext* context);

    // Reads the wake descriptor empty and lets the next Wake write again.
    void DrainWake();

    int32_t m_kqueue;
    // An eventfd watched along with the sockets: written by Wake, drained by the dispatch.
    int32_t m_wakeFd;
    std::atomic<bool> m_wakePending;
    CriticalSection m_cs;
    bool m_registered;
    epoll_event* m_events;
    CFastList2<CFastSocket*> m_sockets;
    CriticalSection* m_dispatchLock;
    // Interest masks indexed by descriptor; grown on demand.
    CFastArray<uint32_t, true, int> m_interest;
    // The dispatch in progress: events [m_dispatchIndex + 1, m_dispatchCount) are still to come.
    int m_dispatchIndex;
    int m_dispatchCount;
    // Contexts of sockets that left the list between the kernel wait and the dispatch: their events in
    // the buffer may point at objects already destroyed.
    bool m_collectingRemoved;
    CFastArray<IReactorContext*, true, int> m_removedDuringWait;
};

} // namespace Netkit
