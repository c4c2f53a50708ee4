#include "Game/manager/GameManager.h"

#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr const char* kServerRequestPopupLayout = "boot2/ux/ui_popup_server_request.vyu";
// A top-level node is a popup when, of these flags, only the popup bit is set.
constexpr uint32_t kPopupFlagMask = 0x2400200;
constexpr uint32_t kPopupFlag = 0x400000;

} // namespace

void GameManager::ResetPlayFields() {
    ClearBattleFields();
    m_battleResultReceived = 0;
    m_pendingPopupsShown = 0;
    m_liveChatShowTime = 0;
    m_blockingErrorShown = 0;
    m_triggerLayoutOpen = 0;
    m_alternateServerMode = 0;
    m_platformLoginAnswered = 0;
    m_platformLoginSucceeded = 0;
    m_moorloNotInstalled = 0;
    battleResultState = 0;
}

bool GameManager::IsPopupOpen() {
    Scene* scene = GetScene().Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        return false;
    }
    const UINode::ChildList& children = root->GetChildren();
    if (children.count <= 1) {
        return false;
    }
    const UINode* last = children.tail != 0 ? children.Item(children.tail).Get() : nullptr;
    return last == nullptr || (last->GetFlags() & kPopupFlagMask) == kPopupFlag;
}

} // namespace Game
