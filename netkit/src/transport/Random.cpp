#include "transport/Random.h"

#include <cstring>
#include <new>
#include <sys/time.h>

namespace Netkit {

namespace {

constexpr int64_t NeverSeeded = -2;
constexpr int ShiftSize = 397;

uint32_t Temper(uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

// Made once and never destroyed, so a Guid drawn during process teardown still works.
struct ProcessRandom {
    CriticalSection m_cs;
    CRandom m_random;
};

ProcessRandom& GetProcessRandom() {
    static ProcessRandom* const instance = [] {
        alignas(ProcessRandom) static unsigned char storage[sizeof(ProcessRandom)];
        return new (storage) ProcessRandom();
    }();
    return *instance;
}

// The process-wide pair exists from start-up, like the rest of the kit's static state.
[[maybe_unused]] const bool s_processRandomMade = (GetProcessRandom(), true);

} // namespace

CRandom::CRandom() : m_state(), m_next(0), m_wordsLeft(NeverSeeded) {
    SeedFromClock();
}

CRandom::~CRandom() = default;

void CRandom::SeedFromClock() {
    CriticalSectionLock lock(m_cs);
    timeval tv;
    gettimeofday(&tv, nullptr);
    uint64_t seconds = static_cast<uint64_t>(tv.tv_sec);
    uint64_t micros = static_cast<uint64_t>(tv.tv_usec);
    uint64_t ms = seconds * 1000 + micros / 1000;
    uint32_t seed = static_cast<uint32_t>(((ms % 65536) << 16) | ((micros % 256) << 8) |
                                          ((seconds + micros / 256) % 256));
    Seed(seed);
}

void CRandom::Seed(uint32_t seed) {
    CriticalSectionLock lock(m_cs);
    uint32_t x = seed | 1u;
    m_state[0] = x;
    for (int i = 1; i < StateSize; ++i) {
        x *= 69069u;
        m_state[i] = x;
    }
    m_wordsLeft = 0;
}

void CRandom::Regenerate() {
    if (m_wordsLeft < -1)
        SeedFromClock();
    m_wordsLeft = StateSize - 1;
    m_next = 1;
    for (int k = 0; k < StateSize; ++k) {
        uint32_t next = m_state[(k + 1) % StateSize];
        uint32_t y = (m_state[k] & 0x80000000u) | (next & 0x7FFFFFFFu);
        m_state[k] = m_state[(k + ShiftSize) % StateSize] ^ (y >> 1) ^ ((next & 1u) ? 0x9908B0DFu : 0u);
    }
}

uint32_t CRandom::NextUInt32() {
    CriticalSectionLock lock(m_cs);
    --m_wordsLeft;
    if (m_wordsLeft < 0) {
        Regenerate();
        return Temper(m_state[0]);
    }
    return Temper(m_state[m_next++]);
}

double CRandom::NextUnitDouble() {
    double d = static_cast<double>(NextUInt32()) / 4294967295.0;
    return d > 0.0 ? d : 0.0;
}

int CRandom::NextInt(int maximum) {
    CriticalSectionLock lock(m_cs);
    double d = NextUnitDouble();
    if (maximum <= 0)
        return 0;
    double scaled = (static_cast<double>(maximum) + 1.0) * d;
    int64_t r = static_cast<int64_t>(scaled);
    return r < maximum ? static_cast<int>(r) : maximum;
}

Guid NextGuid() {
    ProcessRandom& process = GetProcessRandom();
    CriticalSectionLock lock(process.m_cs);
    double first = process.m_random.NextUnitDouble();
    double second = process.m_random.NextUnitDouble();
    Guid guid;
    unsigned char bytes[16];
    std::memcpy(bytes, &first, 8);
    std::memcpy(bytes + 8, &second, 8);
    std::memcpy(&guid, bytes, 16);
    return guid;
}

} // namespace Netkit
