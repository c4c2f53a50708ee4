/*
 * Tells whether the request cooldown was still running and restarts it at two seconds either way.
 */
#include "Game/manager/GameManager.h"

namespace Game {

namespace {

constexpr float kSessionRequestCooldownSeconds = 2.0f;

} // namespace

bool GameManager::TestAndRestartRequestCooldown() {
    const bool running = m_stageRequestCooldown > 0.0f;
    m_stageRequestCooldown = kSessionRequestCooldownSeconds;
    return running;
}

} // namespace Game
