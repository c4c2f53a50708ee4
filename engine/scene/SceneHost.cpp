/*
 * Keeps one unowned global pointer that scenes read to reach their host.
 */
#include "engine/scene/SceneHost.h"

namespace Game {

namespace {

SceneHost* g_sceneHost = nullptr;

} // namespace

SceneHost* SceneHost::GetHost() {
    return g_sceneHost;
}

void SceneHost::SetHost(SceneHost* host) {
    g_sceneHost = host;
}

} // namespace Game
