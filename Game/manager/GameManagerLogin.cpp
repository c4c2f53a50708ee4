#include "Game/manager/GameManager.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"
#include "platform/log/Log.h"

namespace Game {

namespace {

constexpr PlayType kLoginTitlePlayType = 12;
// The first connect of a run waits at most about 5 s: 101 rounds of pumping 50 ms apart.
constexpr int kLoginConnectRounds = 101;
constexpr int kLoginConnectRoundMs = 50;
constexpr uint32_t kLoginFixedValue = 2;
constexpr int kLoginHostBPlatform = 1;

} // namespace

void GameManager::SetLoginId(const char* id) {
    std::memset(m_loginId, 0, sizeof m_loginId);
    if (id != nullptr) {
        std::memcpy(m_loginId, id, strnlen(id, sizeof m_loginId - 1));
    }
}

uint32_t GameManager::GetLoginPlatformCode() const {
    return m_messengerPlatform == kLoginHostBPlatform
               ? 1
               : (m_messengerPlatform == 0 || m_messengerPlatform == 2 ? 2 : 0);
}

bool GameManager::StartServerLogin() {
    if (m_serverReloginMode != 0) {
        return true;
    }
    if (m_networkObjectsReady == 0) {
        InitNetworkObjects();
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    // Every login start sends ciphered, a second login of a run included.
    clients.SetGameSendMode(2);
    clients.SetChatSendMode(2);
    clients.SetNetworkEnabled(true);
    const ServerSettings& settings = ServerSettings::GetInstance();
    m_gameServerHost = settings.GetGameServerHost();
    m_gameServerPort = settings.GetGameServerPort();

    GameNetClient& game = GameNetClient::GetInstance();
    if (!game.IsConnected()) {
        game.SetSequence(1);
        game.Connect(m_gameServerHost.c_str(), m_gameServerPort);
        for (int round = 0; round < kLoginConnectRounds && game.IsConnecting(); ++round) {
            game.FrameMove();
            if (game.IsConnecting()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kLoginConnectRoundMs));
            }
        }
        if (!game.IsConnected()) {
            game.Disconnect(false);
            clients.SetPendingRequest(false, 0);
            OnServerLoginFailed(false);
            return false;
        }
    }
    const char* userId = m_platformUser.userId.c_str();
    char userIdField[64] = {};
    std::memcpy(userIdField, userId, strnlen(userId, sizeof userIdField - 1));
    if (m_messengerPlatform == kLoginHostBPlatform) {
        return game.SendRequest3503(clients.GetAppVersion(), kLoginFixedValue, userIdField, m_payInfo1,
                                    m_payInfo2, m_payInfo3, m_payInfo4, m_payInfo5);
    }
    return game.SendRequest3500(clients.GetAppVersion(), kLoginFixedValue, userIdField, m_payInfo1,
                                m_payInfo2, m_payInfo3, m_payInfo4, m_payInfo5);
}

bool GameManager::ConnectGameServer() {
    GameNetClient& game = GameNetClient::GetInstance();
    if (game.GetLoginState() != GameNetClient::TryConnect || m_gameServerHost.empty() || game.IsConnected() ||
        game.IsConnecting()) {
        return false;
    }
    game.SetSequence(1);
    game.Connect(m_gameServerHost.c_str(), m_gameServerPort);
    // A refused connect shows next frame as neither connected nor connecting.
    game.SetLoginState(GameNetClient::Connecting);
    return true;
}

void GameManager::ShowServerRequestPopup(int kind) {
    if (kind != 0) {
        return;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    GameNetClient& game = GameNetClient::GetInstance();
    m_serverRequestPopupNode.Release();
    if (PlayModuleManager::GetInstance().GetCurrentPlayType() == kLoginTitlePlayType) {
        game.Disconnect(false);
        clients.SetPendingRequest(false, 0);
        game.SetLoginState(GameNetClient::None);
        return;
    }
    clients.SetPendingRequest(false, 0);
    const uint32_t count = m_serverRequestCount++;
    if (count < 1) {
        ConnectGameServer();
    }
}

} // namespace Game
