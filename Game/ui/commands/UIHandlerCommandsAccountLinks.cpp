// Letter O: the account name request of the creation form, the live chat line, the links that chat lines
// carry (player, hero, item, non-player character) and the formation overview.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/screens/UIChattingBox_Live.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIButton.h"

#include <string>

namespace Game {

namespace {
namespace CommandsAccountLinks {

namespace Views = ManagerViews;

constexpr size_t kAccountNameLength = 9;
// The empty-name line of the account messages.
constexpr int kAccountNameEmpty = 2;
constexpr float kLockedButtonDarkness = 0.5f;
constexpr int kHeroLinkLevel = 30;
constexpr uint32_t kItemLinkUIId = 240;
constexpr uint32_t kNpcLinkUIId = 241;
constexpr uint32_t kFormationUIId = 242;
constexpr uint32_t kFormationTutorialBoxUIId = 403;
constexpr uint32_t kFormationTutorialStep = 20;

// The number a link node carries in its own action text (not in the text handed to the command, which a
// chain may have cut); 0 without a leading number or without the node.
int LinkNumber(const ActionCommandCall& call) {
    const Engine::PointerTo<UINode> node = call.Node();
    return node ? Engine::StringToInt(NarrowActionText(node->GetActionText())) : 0;
}

ActionChain OverlapAccount(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UINode> edit = manager.FindUINode("edit_create_account");
    if (!edit) {
        return ActionChain::kRun;
    }
    if (edit->GetText().empty()) {
        manager.ShowAccountNameResult(kAccountNameEmpty);
        return ActionChain::kRun;
    }
    if (!GameNetClient::GetInstance().IsConnected()) {
        manager.ConnectGameServer();
        return ActionChain::kRun;
    }
    const GPUserName name(
        TriggerText::ToUTF8(TriggerText::FirstChars(edit->GetText(), kAccountNameLength)).c_str(), 0);
    SendRequest30(&name, manager.GetLoginId());
    // The button stays locked until the answer replaces the form.
    if (const Engine::PointerTo<UINode> button = call.Node()) {
        button->SetFlag(UINode::kFlagActionSuppressed, true);
        button->SetDarkness(kLockedButtonDarkness);
        if (UIButton* view = Views::ViewOf<UIButton>(button)) {
            view->SetPressEffect(false);
        }
    }
    return ActionChain::kRun;
}

ActionChain OpenChattingLive(const ActionCommandCall&) {
    if (const Engine::PointerTo<UIChattingBox_Live> chat = GameManager::GetInstance().GetChattingBoxLive()) {
        chat->Refresh();
    }
    return ActionChain::kRun;
}

ActionChain OpenUserLink(const ActionCommandCall& call) {
    // The name comes from outside (a chat line): its escaping is undone, so it adds no command.
    const UIString name = TriggerText::UnescapeActionName(call.text);
    if (name != Engine::UTF8ToU32String(GetMyNickname())) {
        const GPUserName record(TriggerText::ToUTF8(name).c_str(), 0);
        GameNetClient::GetInstance().SendRequest2950(&record);
    }
    return ActionChain::kRun;
}

ActionChain OpenHeroLink(const ActionCommandCall& call) {
    GameManager::GetInstance().ShowSkillInfoPopup(LinkNumber(call), kHeroLinkLevel, false, false);
    return ActionChain::kRun;
}

ActionChain OpenItemLink(const ActionCommandCall& call) {
    if (const Engine::PointerTo<UINode> popup = Action::OpenUIFileById(kItemLinkUIId, false)) {
        call.handler.FillItemInfo(popup, LinkNumber(call), 0, 0);
    }
    return ActionChain::kRun;
}

ActionChain OpenNpcLink(const ActionCommandCall&) {
    Action::OpenUIFileById(kNpcLinkUIId, false);
    return ActionChain::kRun;
}

ActionChain OpenSelectedFormation(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const bool tutorialDone = user != nullptr && user->GetTutorialFlags()[kFormationTutorialStep] != 0;
    if (!tutorialDone && manager.GetTutorial().GetStep() != kFormationTutorialStep) {
        manager.ShowMessageBox(kFormationTutorialBoxUIId, "System", "new_tuto_ment_e_5");
        return ActionChain::kRun;
    }
    if (Action::OpenUIFileById(kFormationUIId, false)) {
        manager.UpdateFormationBonusTexts();
    }
    return ActionChain::kRun;
}

constexpr ActionCommand kAccountLinkCommands[] = {
    {"Overlap Account.", &OverlapAccount},
    {"Open Chatting Live.", &OpenChattingLive},
    {"Open User link.", &OpenUserLink},
    {"Open Hero link.", &OpenHeroLink},
    {"Open Item link.", &OpenItemLink},
    {"Open Npc link", &OpenNpcLink},
    {"Open selected fomation.", &OpenSelectedFormation},
};

} // namespace CommandsAccountLinks
} // namespace

std::span<const ActionCommand> AccountLinkCommands() {
    return CommandsAccountLinks::kAccountLinkCommands;
}

} // namespace Game
