#include "engine/resources/PatcherEnvironment.h"

#include <atomic>

namespace Game {

namespace {

// Registered on the main thread, read by the patcher's worker.
std::atomic<PatcherEnvironment*> g_registered{nullptr};

} // namespace

void PatcherEnvironment::Register(PatcherEnvironment* environment) {
    g_registered.store(environment);
}

PatcherEnvironment* PatcherEnvironment::GetRegistered() {
    return g_registered.load();
}

} // namespace Game
