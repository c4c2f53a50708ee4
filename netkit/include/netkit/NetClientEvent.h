#pragma once

#include <cstdint>

#include "netkit/ByteArray.h"
#include "netkit/HostID.h"
#include "netkit/NetCoreEvent.h"

namespace Netkit {

struct SendContext;

// The event sink the application gives its kit client. Calls arrive only inside the client's frame move,
// on the application's thread.
class INetClientEvent : public INetCoreEvent {
public:
    INetClientEvent() : m_holdFurtherCalls(false), m_postponeThisCall(false) {}

    virtual void OnReceiveMessage(HostID, SendContext&, const unsigned char*, int) {}
    virtual void OnConnectComplete(ErrorInfo*, const ByteArray&) {}
    virtual void OnServerDisconnected(ErrorInfo*) {}
    virtual void OnP2PMemberJoined(HostID, HostID, int, const ByteArray&) {}
    virtual void OnP2PMemberLeft(HostID, HostID, int) {}
    virtual void OnChangeP2PRelayState(HostID, ErrorCode) {}
    virtual void OnChangeServerUdpState(ErrorCode) {}
    virtual void OnServerTimeSynchronized() {}

    // A handler sets these during a call: deliver nothing more in this frame move / deliver this item
    // again in a later one.
    bool m_holdFurtherCalls;
    bool m_postponeThisCall;
};

} // namespace Netkit
