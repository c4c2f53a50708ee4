// The account page, log-out and download question buttons.
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/manager/ZelkitNotice.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr float kAccountButtonDimmed = 0.5f;

// The check box makes the account change button usable (checked) or inert.
void OnAccountChangeCheck(UIHandler& /*handler*/, const Engine::PointerTo<UINode>& node,
                          const std::basic_string<unsigned int>& /*text*/) {
    const bool checked = node->HasFlag(UINode::kFlagChecked);
    Engine::PointerTo<UINode> button = GameManager::GetInstance().FindUINode("account_change_btn");
    if (!button) {
        return;
    }
    button->SetFlag(UINode::kFlagActionSuppressed, !checked);
    button->SetDarkness(checked ? 0.0f : kAccountButtonDimmed);
    if (auto* view = dynamic_cast<UIButton*>(button->GetView().Get())) {
        view->SetPressEffect(checked);
    }
}

void OnDeactivateAccountDone(UIHandler& /*handler*/, const Engine::PointerTo<UINode>& /*node*/,
                             const std::basic_string<unsigned int>& /*text*/) {
    NativeUnregister();
}

void AnswerDownload(const Engine::PointerTo<UINode>& node, bool download) {
    ServerSettings::GetInstance().SetPatchState(download);
    Action::CloseUIFile(node);
}

void OnDownloadOk(UIHandler& /*handler*/, const Engine::PointerTo<UINode>& node,
                  const std::basic_string<unsigned int>& /*text*/) {
    AnswerDownload(node, true);
}

void OnDownloadCancel(UIHandler& /*handler*/, const Engine::PointerTo<UINode>& node,
                      const std::basic_string<unsigned int>& /*text*/) {
    AnswerDownload(node, false);
}

// Both flags stay until the server's answer takes the game back to the login; every tap asks again.
void OnLogOut(UIHandler& handler, const Engine::PointerTo<UINode>& /*node*/,
              const std::basic_string<unsigned int>& /*text*/) {
    GameManager& manager = GameManager::GetInstance();
    handler.logoutPending = 1;
    manager.SetIsLoggingOut(true);
    if (ZelkitNotice* notice = manager.GetZelkitNotice()) {
        notice->afterLoginNoticesShown = 0;
    }
    SendRequest3010();
}

} // namespace

std::span<const NodeNameTrigger> AccountPromptTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"account_change_checkbtn", &OnAccountChangeCheck},
        {"deactivate_account_done", &OnDeactivateAccountDone},
        {"dtn_download_msg_ok", &OnDownloadOk},
        {"dtn_download_msg_cancel", &OnDownloadCancel},
        {"log_out", &OnLogOut},
    };
    return triggers;
}

} // namespace Game
