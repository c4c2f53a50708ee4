#pragma once

#include <atomic>
#include <cstdint>

#include "netkit/ReceivedMessage.h"
#include "transport/FastList2.h"
#include "transport/TcpLayerOwner_C.h"

namespace Netkit {

class CNetClientImpl;
class CUdpSocket_C;

// The state machine of one connection attempt of a client, stepped by the networker thread under the
// client lock. Its state only moves forward.
class CNetClientWorker : public INetWorker {
public:
    enum State : uint32_t {
        State_IssueConnect = 0,
        // The TCP layer reads this state through INetWorker.
        State_Connecting = INetWorker::ConnectingState,
        State_JustConnected = 2,
        State_Connected = 3,
        State_Disconnecting = 4,
        State_Disconnected = 5,
    };

    // Registers itself at the end of the manager's worker list.
    explicit CNetClientWorker(CNetClientImpl* owner);
    // Requires the disconnected state and no list.
    ~CNetClientWorker() override;
    CNetClientWorker(const CNetClientWorker&) = delete;
    CNetClientWorker& operator=(const CNetClientWorker&) = delete;

    uint32_t GetState() const override { return m_state.load(std::memory_order_acquire); }
    // Moves forward only: a state not above the current one does nothing. A change restarts the step
    // count and the state time.
    void SetState(uint32_t state);
    // One step; the manager calls it with the client lock held.
    void Step();
    // Dispatches every message waiting in the client's received list, in order.
    void ProcessReceivedMessageQueue(CUdpSocket_C* udpSocket);
    // Raises the state to 4 after a failure of the connect phase and posts its one event.
    void OnConnectFailure(int32_t socketError);

    CNetClientImpl* GetOwner() const { return m_owner; }
    int32_t GetStepCount() const { return m_stepCount; }
    int64_t GetStateStartTime() const { return m_stateStartTime; }
    int64_t GetConnectIssueTime() const { return m_connectIssueTime; }

    // The manager's list position; null while not linked.
    CFastList2<CNetClientWorker*>::Position m_listPosition;
    bool m_linked;
    // Messages extracted from relayed and reliable-UDP streams; kept for reuse.
    CReceivedMessageList m_extractedMessages;
    bool m_gracefulDisconnectRequested;
    int64_t m_gracefulDisconnectStartTime;
    int64_t m_gracefulDisconnectTimeoutMs;

private:
    void IssueConnect();
    // Issues the non-blocking connect; false after a failure was handled.
    bool IssueConnectCall();
    void CheckConnecting();
    void OnTcpConnected();
    void Heartbeat_ConnectedStep();
    void Heartbeat_Disconnecting();

    std::atomic<uint32_t> m_state;
    int32_t m_stepCount;
    int64_t m_stateStartTime;
    int64_t m_connectIssueTime;
    CNetClientImpl* m_owner;
};

} // namespace Netkit
