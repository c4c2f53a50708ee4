#include "P2PConnectionTrialContext.h"

#include "GlobalTimerThread.h"
#include "Random.h"

namespace Netkit {

namespace {

// The countdown of the shotgun burst, restarted at this value.
constexpr int32_t ShotgunCountdown = 3;

} // namespace

CP2PConnectionTrialContext::StateBase::StateBase(Kind kind)
    : m_kind(kind), m_nextSendTime(0), m_turnCount(0), m_tag(NextGuid()) {}

CP2PConnectionTrialContext::PeerHolepunchState::PeerHolepunchState(uint16_t shotgunPort)
    : StateBase(Kind_PeerHolepunch), m_shotgunCountdown(ShotgunCountdown), m_shotgunPort(shotgunPort) {}

CP2PConnectionTrialContext::CP2PConnectionTrialContext(CRemotePeer_C* owner)
    : m_owner(owner), m_startTime(KitCurrentTimeMs()), m_state(new ServerHolepunchState()) {}

CP2PConnectionTrialContext::~CP2PConnectionTrialContext() {
    delete m_state;
}

void CP2PConnectionTrialContext::SetState(StateBase* state) {
    if (state == m_state)
        return;
    delete m_state;
    m_state = state;
}

bool CP2PConnectionTrialContext::Heartbeat() {
    return true;
}

} // namespace Netkit
