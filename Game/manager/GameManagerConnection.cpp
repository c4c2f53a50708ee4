// The popups around the game-server connection (connecting, server request, storage space), the
// reconnections and a few small queries.
#include "Game/manager/GameManager.h"

#include "Game/data/records/GPChatServerList.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UIChattingBox_Live.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINode.h"
#include "platform/log/Log.h"

#include <cstdio>

namespace Game {

namespace {

constexpr PlayType kConnectionTitlePlay = 12;
// The storage popup's close waits this long, so the press shows before the layout goes.
constexpr unsigned int kStoragePopupClosePauseMs = 200;
constexpr const char* kStorageTextFile = "boot2/ux/ui_text.txt";
// The chat layout.
constexpr uint32_t kChattingUIId = 493;

void ConnectionEmptyText(UINode& root, const char* name) {
    if (Engine::PointerTo<UINode> node = root.FindNode(name, true)) {
        node->SetText(std::basic_string<unsigned int>());
    }
}

// A host name or dotted address; the name table's "not found" text is neither.
bool IsUsableHost(const std::string& host) {
    if (host.empty() || host.size() > 253) {
        return false;
    }
    for (const char c : host) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == '_' || c == ':';
        if (!plain) {
            return false;
        }
    }
    return true;
}

} // namespace

Engine::PointerTo<UINode> GameManager::OpenServerRequestLayout(const char* buttonName) {
    Engine::PointerTo<Scene>& scene = GetScene();
    if (!scene) {
        return {};
    }
    Engine::PointerTo<UINode> node = scene->OpenUI(kServerRequestLayout, false, true);
    if (UINode* root = node.Get()) {
        root->SetFlag(Action::kFlagNoBack, true);
        // The triggers tell the layout's uses apart by the button's name.
        if (Engine::PointerTo<UINode> button = root->FindNode("btn_server_connection", true)) {
            button->SetName(buttonName);
        }
    }
    return node;
}

void GameManager::ShowConnectingPopup() {
    CloseConnectingPopup();
    m_connectingPopupNode = Action::OpenUIFileByIdNoBack(kConnectingPopupUIId, false, true);
}

void GameManager::CloseConnectingPopup() {
    if (m_connectingPopupNode) {
        Action::CloseUIFile(m_connectingPopupNode);
        m_connectingPopupNode.Release();
    }
}

bool GameManager::ConnectGameServer() {
    GameNetClient& client = GameNetClient::GetInstance();
    if (client.IsConnected() || client.IsConnecting() ||
        client.GetLoginState() != GameNetClient::TryConnect) {
        return true;
    }
    const GPChatServerList& servers = GPChatServerList::GetInstance();
    // Without a kept address there is nothing to connect to: the state waits for a login to keep one.
    const char* kept = servers.GetGameServerAddress();
    if (kept == nullptr || kept[0] == '\0') {
        return true;
    }
    ShowConnectingPopup();
    client.SetSequence(1);
    client.Connect(servers.GetGameServerAddress(), static_cast<int>(servers.GetGameServerPort()));
    client.SetLoginState(GameNetClient::Connecting);
    return true;
}

bool GameManager::ConnectGameServerNow() {
    GameNetClient& client = GameNetClient::GetInstance();
    if (client.IsConnected() || client.IsConnecting()) {
        return true;
    }
    const int port = ServerSettings::GetInstance().GetGameServerPort();
    const std::string host = GetServerHost();
    if (!IsUsableHost(host)) {
        // Nothing is looked up for a missing name; the waiting step then times out into the popup.
        Platform::Log(Platform::LogLevel::Error, "Net", "no usable game server host in the settings (\"%s\")",
                      host.c_str());
        return true;
    }
    Platform::Log(Platform::LogLevel::Info, "Net", "game server %s:%d", host.c_str(), port);
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    GPChatServerList::GetInstance().SetGameServerAddress(host.c_str(), static_cast<uint32_t>(port));
    client.SetSequence(1);
    client.Connect(host.c_str(), port);
    return true;
}

void GameManager::ShowServerRequestPopup(bool manual) {
    GameNetClient& client = GameNetClient::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    if (manual) {
        CloseConnectingPopup();
        // One popup at a time: a second request replaces the first instead of leaving it open unheld.
        CloseServerRequestPopup();
        m_serverRequestPopupNode = OpenServerRequestLayout("btn_server_connection__2");
        return;
    }
    if (PlayModuleManager::GetInstance().GetCurrentPlayType() == kConnectionTitlePlay) {
        client.Disconnect(false);
        clients.SetPendingRequest(false, 0);
        CloseServerRequestPopup();
        client.SetLoginState(GameNetClient::None);
        ResetAccountCheckButton();
        return;
    }
    CloseServerRequestPopup();
    clients.SetPendingRequest(false, 0);
    CloseConnectingPopup();
    if (m_serverRequestCount > 0) {
        ++m_serverRequestCount;
        m_serverRequestPopupNode = Action::OpenUIFileByIdNoBack(kServerRequestPopupUIId, false, true);
        return;
    }
    m_serverRequestCount = 1;
    ConnectGameServer();
}

void GameManager::CloseServerRequestPopup() {
    if (m_serverRequestPopupNode) {
        Action::CloseUIFile(m_serverRequestPopupNode);
        m_serverRequestPopupNode.Release();
    }
}

void GameManager::ResetAccountCheckButton() {
    if (UIHandler* handler = m_uiHandler.Get()) {
        handler->loginBusy = 0;
    }
    Engine::PointerTo<UINode> node = FindUINode("account_check_btn");
    if (!node) {
        return;
    }
    node->SetFlag(UINode::kFlagActionSuppressed, false);
    node->SetDarkness(0.0f);
    if (UIButton* button = dynamic_cast<UIButton*>(node->GetView().Get())) {
        button->SetPressEffect(true);
    }
}

bool GameManager::ClearTitleServerRequestWait() {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    if (plays.GetCurrentPlayType() == kConnectionTitlePlay) {
        if (MainPlay* title = dynamic_cast<MainPlay*>(plays.GetCurrentPlay().Get())) {
            title->serverRequestWait = 0;
        }
    }
    return true;
}

void GameManager::ShowStorageSpacePopup(int kind) {
    if (m_storagePopupKind != 0 || m_storagePopupNode) {
        return;
    }
    m_storagePopupKind = kind;
    char buttonName[40];
    std::snprintf(buttonName, sizeof(buttonName), "btn_common_messagebox_%03d", kind);
    m_storagePopupNode = OpenServerRequestLayout(buttonName);
    UINode* root = m_storagePopupNode.Get();
    if (root == nullptr || kind != 1) {
        return;
    }
    if (Engine::PointerTo<UINode> text = root->FindNode("txt_formation", true)) {
        text->SetTextFromTable(kStorageTextFile, "msgbox_savespace_msg");
    }
    ConnectionEmptyText(*root, "txt_server_disconnect");
    ConnectionEmptyText(*root, "txt_deck_na257");
}

void GameManager::CloseStorageSpacePopup(int resume) {
    if (m_storagePopupNode) {
        Engine::Clock().Sleep(kStoragePopupClosePauseMs);
        Action::CloseUIFile(m_storagePopupNode);
        m_storagePopupNode.Release();
    }
    m_storagePopupKind = 0;
    if (m_resourcePatcher != nullptr && resume == 1) {
        m_resourcePatcher->ReleaseStorageWait();
    }
}

int GameManager::GetAppVersion() {
    return static_cast<int>(GCClientManager::GetInstance().GetAppVersion());
}

std::string GameManager::GetAppVersionText() {
    return FormatAppVersion(GetAppVersion());
}

void GameManager::CloseLayout493AndRefreshChat() {
    Action::CloseUIFileById(kChattingUIId);
    if (Engine::PointerTo<UIChattingBox_Live> live = GetChattingBoxLive()) {
        live->Refresh();
    }
}

std::string GameManager::FormatAppVersion(int version) {
    return std::to_string(version / 100) + "." + std::to_string((version % 100) / 10) + "." +
           std::to_string(version % 10);
}

} // namespace Game
