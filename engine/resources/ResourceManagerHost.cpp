#include "engine/resources/ResourceManagerHost.h"

namespace Game {

namespace {

ResourceManagerHost* g_host = nullptr;

} // namespace

ResourceManagerHost* ResourceManagerHost::GetHost() {
    return g_host;
}

void ResourceManagerHost::SetHost(ResourceManagerHost* host) {
    g_host = host;
}

} // namespace Game
