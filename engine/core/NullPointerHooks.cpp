/*
 * Counts and logs null pointer events, then holds the calling thread for a configurable time
 * before returning to the caller. Both hooks take the same path: raise the counter, report the
 * call site, wait. The counter and the wait time are process-wide atomics, so threads can use them
 * without a lock. Relaxed ordering is enough because neither value publishes other data.
 */
#include "engine/core/NullPointerHooks.h"
#include "engine/core/NullPointerCount.h"

#include "platform/log/Log.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <dlfcn.h>
#include <thread>

namespace Engine {
namespace {

constexpr int kWaitSteps = 40;

std::atomic<double> g_waitSeconds{kDefaultNullPointerWaitSeconds};
std::atomic<std::uint64_t> g_hits{0};

// Module and offset are what addr2line needs; the symbol is only known for exported functions.
void Report(const char* what, const char* where, const void* caller) {
    const char* operation = where != nullptr ? where : "unknown operation";
    Dl_info info{};
    if (caller != nullptr && dladdr(caller, &info) != 0 && info.dli_fname != nullptr) {
        // Subtracting the load base makes the offset independent of where the module was mapped:
        // an address of 0x7010 in a module loaded at 0x7000 gives 0x10.
        auto offset = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(caller) -
                                                 reinterpret_cast<uintptr_t>(info.dli_fbase));
        Platform::Log(Platform::LogLevel::Error, "Engine", "%s in %s, called from %s+0x%lx (%s)", what,
                      operation, info.dli_fname, offset, info.dli_sname != nullptr ? info.dli_sname : "?");
    } else if (caller != nullptr) {
        Platform::Log(Platform::LogLevel::Error, "Engine", "%s in %s, called from %p", what, operation,
                      caller);
    } else {
        Platform::Log(Platform::LogLevel::Error, "Engine", "%s in %s", what, operation);
    }
}

void Wait() {
    double seconds = g_waitSeconds.load(std::memory_order_relaxed);
    // Written as a negation so that NaN skips the wait as well as zero and negative values.
    if (!(seconds > 0.0)) {
        return;
    }
    // The total is split evenly: 4 seconds become 40 sleeps of 0.1 seconds.
    auto step = std::chrono::duration<double>(seconds / kWaitSteps);
    for (int i = 0; i < kWaitSteps; ++i) {
        std::this_thread::sleep_for(step);
    }
}

} // namespace

void OnNullPointerAccess(const char* where, const void* caller) {
    // Counted before the wait, so other threads can see the hit while this one is still held.
    g_hits.fetch_add(1, std::memory_order_relaxed);
    Report("null pointer access", where, caller);
    Wait();
}

void OnNullPointerConstruct(const char* where, const void* caller) {
    g_hits.fetch_add(1, std::memory_order_relaxed);
    Report("reference made from a null pointer", where, caller);
    Wait();
}

void SetNullPointerWaitSeconds(double seconds) {
    // Applies to later waits; one already running keeps the value it loaded at its start.
    g_waitSeconds.store(seconds, std::memory_order_relaxed);
}

double GetNullPointerWaitSeconds() {
    return g_waitSeconds.load(std::memory_order_relaxed);
}

std::uint64_t GetNullPointerHitCount() {
    return g_hits.load(std::memory_order_relaxed);
}

} // namespace Engine
