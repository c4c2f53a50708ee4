/*
 * Keeps the registered host as a plain pointer without owning it; passing null to SetHost
 * unregisters it.
 */
#include "engine/resources/ResourceManagerHost.h"

namespace Game {

namespace {

ResourceManagerHost* g_resourceManagerHost = nullptr;

} // namespace

ResourceManagerHost* ResourceManagerHost::GetHost() {
    return g_resourceManagerHost;
}

void ResourceManagerHost::SetHost(ResourceManagerHost* host) {
    g_resourceManagerHost = host;
}

} // namespace Game
