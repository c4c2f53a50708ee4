#include "Game/session/Game_Login_Manager.h"

#include <algorithm>

#include "engine/core/RebuildInPlace.h"

#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"

Game_Login_Manager& Game_Login_Manager::GetInstance() {
    static Game_Login_Manager instance;
    return instance;
}

void Game_Login_Manager::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

int Game_Login_Manager::Tick(float seconds) {
    const float dt = std::min(seconds, kMaxTickSeconds);
    UpdateConnection(dt);
    GameNetClient& game = GameNetClient::GetInstance();
    const GCClientManager& clients = GCClientManager::GetInstance();
    const uint32_t state = game.GetLoginState();
    if (state == GameNetClient::AuthLoginReq) {
        return m_authRetryArmed != 0 ? 1 : 0;
    }
    if (state == GameNetClient::None && !clients.IsRequestPending()) {
        Game::GameManager::GetInstance().UpdateIdleConnection(dt);
    }
    if (state == GameNetClient::None || state == GameNetClient::DetectDisconnect) {
        return clients.IsRequestPending() ? 1 : 2;
    }
    return 0;
}

void Game_Login_Manager::UpdateConnection(float seconds) {
    GameNetClient& game = GameNetClient::GetInstance();
    if (game.IsConnected()) {
        m_connectTimer = 0;
        if (game.GetLoginState() == GameNetClient::DetectDisconnect) {
            // Dropped now; the kit is not run this frame.
            game.Disconnect(false);
            return;
        }
        game.FrameMove();
        return;
    }
    if (game.IsConnecting()) {
        m_connectTimer += seconds;
        if (m_connectTimer < kConnectTimeoutSeconds) {
            game.FrameMove();
            return;
        }
        m_connectTimer = 0;
        game.Disconnect(false);
        return;
    }
    m_connectTimer = 0;
}
