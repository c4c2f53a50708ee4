#include "transport/IntervalAlarm.h"

#include "netkit/Exception.h"

namespace Netkit {

CIntervalAlarm::CIntervalAlarm(int64_t intervalMs) : m_nextTime(0), m_interval(1), m_armed(false) {
    SetInterval(intervalMs);
}

bool CIntervalAlarm::IsTimeToDo(int64_t now) {
    // A flag rather than a next time of 0: the kit clock starts at 0, and a short interval armed then is due
    // at 0 too.
    if (!m_armed) {
        Reset(now);
        return false;
    }
    if (m_nextTime <= now) {
        m_nextTime = now + m_interval;
        return true;
    }
    return false;
}

void CIntervalAlarm::SetInterval(int64_t intervalMs) {
    if (intervalMs < 1)
        ThrowInvalidArgument();
    m_interval = intervalMs;
}

void CIntervalAlarm::Reset(int64_t now) {
    m_nextTime = now + (3 * m_interval) / 10;
    m_armed = true;
}

} // namespace Netkit
