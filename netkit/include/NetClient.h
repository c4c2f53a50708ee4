#pragma once

#include <cstdint>

#include "DisconnectArgs.h"
#include "ErrorInfo.h"
#include "HostID.h"
#include "NetConnectionParam.h"
#include "RefCount.h"
#include "RmiHost.h"

namespace Netkit {

class IHlaDelegate_C;
class INetClientEvent;
struct SendContext;

// Out-parameter of GetServerConnectionState.
struct ServerConnectionInfo {
    // The server UDP path is in use.
    bool m_serverUdpHolepunched = false;
};

// Optional result of FrameMove.
struct FrameMoveCounts {
    // User messages plus remote calls handled by application stubs.
    int32_t m_messageCount = 0;
    // Event calls plus unhandled-remote-call notifications.
    int32_t m_eventCount = 0;
};

// Entity replication as the client offers it.
class IHlaHost_C {
public:
    virtual ~IHlaHost_C() {}
    // Makes the entity-replication host on first use and sets its delegate.
    virtual void HlaSetDelegate(IHlaDelegate_C* delegate) = 0;
    // Throws "HlaSetDelegate must be called prior to using any HLA feature!" until a delegate is set.
    virtual void HlaFrameMove() = 0;
};

// Everything the application sees of a kit client: one per server connection. Events and received
// messages reach the application only inside FrameMove, on the thread that calls it.
class CNetClient : public IRmiHost, public IHlaHost_C {
public:
    // The caller owns the result and deletes it through this interface.
    static CNetClient* Create();

    ~CNetClient() override {}

    // Every refusal is a thrown Netkit::Exception; the result is the implementation's (true).
    virtual bool Connect(const CNetConnectionParam& param) = 0;
    virtual bool Connect(const CNetConnectionParam& param, RefCount<ErrorInfo>& outError) = 0;
    // Returns when the connection has ended and cleanup has run.
    virtual void Disconnect() = 0;
    virtual void Disconnect(const DisconnectArgs& args) = 0;
    // Delivers queued events and messages on the calling thread.
    virtual void FrameMove(FrameMoveCounts* counts = nullptr) = 0;
    virtual ConnectionState GetServerConnectionState(ServerConnectionInfo& info) = 0;
    // Refused with a thrown exception once a connection worker exists; null is accepted.
    virtual void SetEventSink(INetClientEvent* sink) = 0;
    virtual bool SendUserMessage(const HostID* remotes, int remoteCount, const SendContext& context,
                                 const uint8_t* payload, int length) = 0;
    // The silence after which the connection counts as lost; Connect resets it.
    virtual void SetDefaultTimeoutTime(int32_t timeoutMs) = 0;
    virtual uint32_t GetKitVersion() = 0;
    virtual int32_t GetMessageMaxLength() = 0;
};

} // namespace Netkit
