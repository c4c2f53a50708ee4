#pragma once

#include <cstdint>

#include "transport/FastList2.h"

namespace Netkit {

class CFastSocket;

// What a reactor calls back when a socket it watches is ready.
class IReactorContext {
public:
    virtual ~IReactorContext() {}
    // 3 for the TCP layer, 0 for a UDP socket.
    virtual int GetContextKind() = 0;
    virtual void OnSocketReadable() = 0;
    virtual void OnSocketWritable() = 0;
    virtual bool IsOwnerConnecting() = 0;
    virtual void NotifyConnectionLost() = 0;
};

// One registration of a descriptor with a reactor's kernel queue.
struct ReactorEventRegistration {
    static constexpr int32_t Filter_Read = -1;
    static constexpr int32_t Filter_Write = -2;
    static constexpr uint32_t Flag_Add = 0x0001;
    static constexpr uint32_t Flag_Clear = 0x0020;

    int32_t m_descriptor;
    int32_t m_filter;
    uint32_t m_flags;
    IReactorContext* m_context;
};

// The readiness multiplexer that the networker thread runs; sockets register with it once their
// completion context is set.
class IReactor {
public:
    typedef CFastList2<CFastSocket*>::Position SocketListPosition;

    virtual ~IReactor() {}
    virtual void SetEvent(const ReactorEventRegistration* registration) = 0;
    virtual void ProcessEvent(uint32_t timeoutMs) = 0;
    virtual void AssociateSocket(CFastSocket* socket) = 0;
    virtual void RemoveSocketFromList(SocketListPosition position) = 0;
};

} // namespace Netkit
