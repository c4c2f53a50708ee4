#include "netkit/FastMapBase.h"

namespace Netkit {

namespace {

const uint32_t Primes[FastMapPrimeCount] = {
    17,      23,      29,      37,       41,       53,         67,      83,      103,     131,     163,
    211,     257,     331,     409,      521,      647,        821,     1031,    1291,    1627,    2053,
    2591,    3251,    4099,    5167,     6521,     8209,       10331,   13007,   16411,   20663,   26017,
    32771,   41299,   52021,   65537,    82571,    104033,     131101,  165161,  208067,  262147,  330287,
    416147,  524309,  660563,  832291,   1048583,  1321139,    1664543, 2097169, 2642257, 3329023, 4194319,
    5284493, 6658049, 8388617, 10568993, 13316089, 4294967295u};

} // namespace

const uint32_t* FastMapPrimes() {
    return Primes;
}

uint32_t FastMapPickBinCount(int64_t nElements, float targetLoad) {
    float estimate = static_cast<float>(nElements) / targetLoad;
    // Out-of-range estimates count as negative, which means "as large as possible".
    int32_t est = (estimate >= 0.0f && estimate < 2147483648.0f) ? static_cast<int32_t>(estimate) : -1;
    uint32_t wanted = est < 0 ? 4294967295u : static_cast<uint32_t>(est);
    for (int i = 0; i < FastMapPrimeCount - 1; ++i)
        if (Primes[i] >= wanted)
            return Primes[i];
    return wanted;
}

} // namespace Netkit
