#include "engine/scene/SceneHost.h"

namespace Game {

namespace {

SceneHost* g_host = nullptr;

} // namespace

SceneHost* SceneHost::GetHost() {
    return g_host;
}

void SceneHost::SetHost(SceneHost* host) {
    g_host = host;
}

} // namespace Game
