/*
 * Holds the process-wide flag, off by default, that KeptRecords::Add checks before it stores a
 * record.
 */
#include "platform/foundation/KeptRecords.h"

#include <atomic>

namespace Platform {

namespace {

std::atomic<bool> g_keepRecordsForTests{false};

} // namespace

void KeptRecordsSwitch::KeepForTests(bool keep) {
    g_keepRecordsForTests = keep;
}

bool KeptRecordsSwitch::IsOn() {
    return g_keepRecordsForTests.load(std::memory_order_relaxed);
}

} // namespace Platform
