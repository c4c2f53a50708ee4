#pragma once

#include <atomic>
#include <cstdint>

namespace Netkit {

// The state machine of one connection of the client, driven by the networker thread. Its state only moves
// forward.
class CNetClientWorker {
public:
    enum State : uint32_t {
        State_IssueConnect = 0,
        State_Connecting = 1,
        State_JustConnected = 2,
        State_Connected = 3,
        State_Disconnecting = 4,
        State_Disconnected = 5,
    };

    CNetClientWorker() : m_state(State_IssueConnect) {}
    virtual ~CNetClientWorker() {}
    CNetClientWorker(const CNetClientWorker&) = delete;
    CNetClientWorker& operator=(const CNetClientWorker&) = delete;

    uint32_t GetState() const { return m_state.load(std::memory_order_acquire); }
    // Raises the state; a lower one is ignored.
    void RaiseState(uint32_t state) {
        uint32_t current = m_state.load(std::memory_order_acquire);
        while (state > current && !m_state.compare_exchange_weak(current, state, std::memory_order_acq_rel)) {
        }
    }

private:
    std::atomic<uint32_t> m_state;
};

} // namespace Netkit
