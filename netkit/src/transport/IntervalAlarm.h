#pragma once

#include <cstdint>

namespace Netkit {

// Paces periodic work on the kit clock: the first firing comes 30 % of an interval after arming, later
// ones a whole interval after each firing. Not locked; its owner serialises it.
class CIntervalAlarm {
public:
    // Throws the invalid-argument exception for an interval below 1 ms.
    explicit CIntervalAlarm(int64_t intervalMs);

    // Arms the alarm on its first call (and answers false); afterwards true once the due time is reached.
    bool IsTimeToDo(int64_t now);
    void SetInterval(int64_t intervalMs);
    void Reset(int64_t now);

    int64_t GetNextTime() const { return m_nextTime; }
    int64_t GetInterval() const { return m_interval; }

private:
    int64_t m_nextTime;
    int64_t m_interval;
    bool m_armed;
};

} // namespace Netkit
