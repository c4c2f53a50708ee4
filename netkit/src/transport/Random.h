#pragma once

#include <cstdint>

#include "transport/CriticalSection.h"
#include "netkit/Guid.h"

namespace Netkit {

// The kit's MT19937 generator. Seeding differs from std::mt19937 (odd seed, 69069 fill), the output
// sequence from a given state does not. Every operation holds the generator's own lock.
class CRandom {
public:
    static constexpr int StateSize = 624;

    CRandom();
    virtual ~CRandom();
    CRandom(const CRandom&) = delete;
    CRandom& operator=(const CRandom&) = delete;

    void SeedFromClock();
    void Seed(uint32_t seed);
    uint32_t NextUInt32();
    // A value in 0..maximum; maximum itself only on the all-ones draw. A negative maximum gives 0.
    int NextInt(int maximum);
    // NextUInt32 / 4294967295.0, in 0..1.
    double NextUnitDouble();

private:
    void Regenerate();

    uint32_t m_state[StateSize];
    int m_next;
    int64_t m_wordsLeft;
    CriticalSection m_cs;
};

// Sixteen random bytes from the process-wide generator.
Guid NextGuid();

} // namespace Netkit
