/*
 * Drives the login to the game server from a per-frame tick. Each tick first moves the connection
 * one step and then reads the login state, so a state set by that step already counts in the same
 * frame. The state itself is kept in GameNetClient; this class adds only the two timers and the
 * armed flag. After a reconnect the path runs from Connecting through AuthLoginReq to
 * WaitAuthLoginAck, and RequestEnterGameServer takes it on to EnterGameServerReq once the answer
 * is there.
 */
#include "Game/session/Game_Login_Manager.h"

#include <algorithm>

#include "engine/core/RebuildInPlace.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/CInfo_Device.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/login/GPPacket21.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"

namespace {

// Passed unchanged in every enter request, right after the reconnect flag.
constexpr uint32_t kLoginEnterFixedValue = 2;

} // namespace

Game_Login_Manager& Game_Login_Manager::GetInstance() {
    // Built on first use. It is a function static, so its address stays the same across a reset.
    static Game_Login_Manager instance;
    return instance;
}

void Game_Login_Manager::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

int Game_Login_Manager::Tick(float seconds) {
    // A frame that took 5 s counts as 1 s, so one long stall cannot use up a whole timeout: at
    // least 20 frames pass before a connect is given up.
    const float dt = std::min(seconds, kMaxTickSeconds);
    UpdateConnection(dt);
    GameNetClient& game = GameNetClient::GetInstance();
    const GCClientManager& clients = GCClientManager::GetInstance();
    const uint32_t state = game.GetLoginState();
    if (state == GameNetClient::AuthLoginReq) {
        // In AuthLoginReq without an armed wait nothing is sent, so whoever sets that state must
        // also call ArmAuthWait.
        if (m_authWaitArmed == 0) {
            return 0;
        }
        m_authWaitTimer += dt;
        // Strictly more than 3 s: with capped frames of 1 s the sums 1, 2 and 3 still wait and the
        // fourth frame sends. The frame that arms the wait already counts.
        if (m_authWaitTimer > kAuthWaitSeconds) {
            m_authWaitArmed = 0;
            m_authWaitTimer = 0;
            SendAuthLogin();
        }
        return 1;
    }
    // Idle upkeep runs only with no login step under way and no request awaited.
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
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // Read once, before the kit runs. A state changed during FrameMove is not seen by the checks
    // below until the next frame.
    const uint32_t state = game.GetLoginState();
    if (game.IsConnected()) {
        m_connectTimer = 0;
        if (state == GameNetClient::DetectDisconnect) {
            // Dropped now; the kit is not run this frame.
            game.Disconnect(false);
            return;
        }
        game.FrameMove();
        manager.CloseConnectingPopup();
        if (state == GameNetClient::Connecting) {
            if (manager.IsServerReloginMode()) {
                ArmAuthWait();
                game.SetLoginState(GameNetClient::AuthLoginReq);
            } else {
                manager.StartServerLogin();
                // Set after StartServerLogin, so None is the state that remains whatever that call
                // left.
                game.SetLoginState(GameNetClient::None);
            }
        }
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
    // Nothing to recover. Since a lost link is moved to TryConnect below, the next frame ends here
    // and the popup is requested once, not every frame.
    if (state == GameNetClient::None || state == GameNetClient::TryConnect) {
        m_connectTimer = 0;
        return;
    }
    // The lost link's end reaches the game before the kit has closed it: the link-lost step's reconnect
    // waits for the close, as the kit refuses a connect until then.
    if (game.IsDisconnecting()) {
        return;
    }
    // A failed connect (state Connecting) or a lost link: back to TryConnect and the link-lost step.
    if (state != GameNetClient::Connecting) {
        m_connectTimer = 0;
    }
    game.SetLoginState(GameNetClient::TryConnect);
    manager.ShowServerRequestPopup(0);
}

bool Game_Login_Manager::SendAuthLogin() {
    GameNetClient& game = GameNetClient::GetInstance();
    const Game::GameManager& manager = Game::GameManager::GetInstance();
    // The state changes before the send, and the send's result goes only to the caller.
    game.SetLoginState(GameNetClient::WaitAuthLoginAck);
    return game.SendAuthLogin(GCClientManager::GetInstance().GetAppVersion(), manager.GetLoginPlatformCode(),
                              manager.GetLoginId(), manager.GetExtraAuthText().c_str(),
                              manager.HasPlatformUserID() ? 0 : 1, manager.GetChannelID());
}

bool RequestEnterGameServer(const GPPacket21* answer) {
    if (answer == nullptr) {
        return false;
    }
    GameNetClient& game = GameNetClient::GetInstance();
    uint8_t reconnect = 0;
    const uint32_t state = game.GetLoginState();
    // Only these two states mean a login that is being repeated on a new connection; from any
    // other the flag stays 0 and the state is left alone.
    if (state == GameNetClient::AuthLoginReq || state == GameNetClient::WaitAuthLoginAck) {
        game.SetLoginState(GameNetClient::EnterGameServerReq);
        reconnect = 1;
    }
    const Game::GameManager& manager = Game::GameManager::GetInstance();
    const Game::CInfo_Device& device = manager.GetDeviceInfo();
    GCClientManager& clients = GCClientManager::GetInstance();
    const bool sent = game.SendEnterGameServer(
        clients.GetAccountSerial(), answer->GetName(), reconnect, kLoginEnterFixedValue, device.GetText1(),
        device.GetText2(), device.GetText0(), manager.GetChannelID(), manager.GetPayInfoString1(),
        manager.GetPayInfoString2(), manager.GetPayInfoString3(), manager.GetPayInfoString4(),
        manager.GetPayInfoString5());
    // The name is taken over whether or not the send succeeded; without a user there is nothing to
    // update.
    if (GCLocalUser* user = clients.GetUser()) {
        user->SetName(answer->GetName());
    }
    return sent;
}
