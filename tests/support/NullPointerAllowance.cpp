#include "tests/support/NullPointerAllowance.h"

#include "engine/core/NullPointerCount.h"
#include "engine/core/NullPointerHooks.h"

namespace TestSupport {
namespace {

// Main thread only, like the tests that make allowances; the hits themselves may come from any thread.
struct Tally {
    std::uint64_t testStart = 0;
    std::uint64_t allowed = 0;
    int depth = 0;
    std::uint64_t outerStart = 0;
    double runWait = Engine::kDefaultNullPointerWaitSeconds;
};

Tally& TheTally() {
    static Tally tally;
    return tally;
}

} // namespace

NullPointerAllowance::NullPointerAllowance() : m_start(Engine::GetNullPointerHitCount()) {
    Tally& tally = TheTally();
    if (tally.depth++ == 0) {
        tally.outerStart = m_start;
    }
}

NullPointerAllowance::~NullPointerAllowance() {
    Tally& tally = TheTally();
    if (--tally.depth == 0) {
        tally.allowed += Engine::GetNullPointerHitCount() - tally.outerStart;
    }
}

std::uint64_t NullPointerAllowance::Count() const {
    return Engine::GetNullPointerHitCount() - m_start;
}

void StartNullPointerTally() {
    Tally& tally = TheTally();
    tally.testStart = Engine::GetNullPointerHitCount();
    tally.allowed = 0;
}

std::uint64_t UnallowedNullPointerHits() {
    const Tally& tally = TheTally();
    const std::uint64_t hits = Engine::GetNullPointerHitCount() - tally.testStart;
    return hits > tally.allowed ? hits - tally.allowed : 0;
}

void SetNullPointerWaitForRun(double seconds) {
    TheTally().runWait = seconds;
    Engine::SetNullPointerWaitSeconds(seconds);
}

double GetNullPointerWaitForRun() {
    return TheTally().runWait;
}

} // namespace TestSupport
