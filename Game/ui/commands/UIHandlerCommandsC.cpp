// Letter C: closing layouts, the account and guild name forms, check boxes and radio buttons, the leader
// hero, leaving the enchant screen and the operations notices.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UICheckbox.h"
#include "engine/ui/UIRadioButton.h"

#include <string>

namespace Game {

namespace {
namespace CommandsC {

namespace Views = ManagerViews;

// Typed names go out as their first nine characters.
constexpr std::size_t kTypedNameLength = 9;

std::string TypedName(const UINode& edit) {
    // The cut is made on characters, before the conversion, so a multi-byte character is not
    // split. The UTF-8 result can therefore be longer than nine bytes.
    const UIString typed = edit.GetText().substr(0, kTypedNameLength);
    const auto bytes = Engine::U32StringToUTF8(typed);
    return std::string(bytes.begin(), bytes.end());
}

// The node of line 0: "self" or no line is the triggering node, any other name the first such node under
// the scene's UI root.
Engine::PointerTo<UINode> NodeOfLine0(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count == 0 || lines[0] == "self") {
        return call.Node();
    }
    return Views::Find(Views::SceneRoot(), lines[0]);
}

ActionChain CloseBanner(const ActionCommandCall&) {
    NativeCloseBanner();
    return ActionChain::kRun;
}

ActionChain CreateAccount(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UINode> edit = manager.FindUINode("edit_create_account");
    if (!edit) {
        return ActionChain::kRun;
    }
    // The checks run from local to remote: the form, then the text, then the connection. An empty
    // name is thus reported without contacting the server.
    if (edit->GetText().empty()) {
        manager.ShowAccountNameResult(2);
        return ActionChain::kRun;
    }
    const std::string name = TypedName(*edit);
    // Without a connection this run only starts connecting and ends. The typed name is not kept
    // for later, so the command has to run again to send it.
    if (!GameNetClient::GetInstance().IsConnected()) {
        manager.ConnectGameServer();
        return ActionChain::kRun;
    }
    const GPUserName userName(name.c_str(), 0);
    SendRequest40(&userName, "", 0);
    return ActionChain::kRun;
}

// The renaming forms of the account and the guild: "create" shows the confirmation, "check" asks the
// server whether the name may be used, "send" changes it and closes the form.
ActionChain Rename(const ActionCommandCall& call, bool guild) {
    GameManager& manager = GameManager::GetInstance();
    Engine::ArrayOf<std::string> lines = call.Lines();
    const std::string step = lines[0];
    const char* editName = guild ? "editbox_guild_name" : "edit_create_account";
    const Engine::PointerTo<UINode> edit = manager.FindUINode(editName);
    if (!edit) {
        return ActionChain::kRun;
    }
    if (edit->GetText().empty()) {
        // The account form reports an empty name through this guild message call as well.
        manager.ShowGuildRenameResult(402, 0);
        return ActionChain::kRun;
    }
    const int mark = manager.GetSelectedGuildMark();
    // -1 means no mark is selected. Refusing it here also keeps it out of the uint16_t cast below,
    // which would turn it into 65535. The account form ignores the mark.
    if (guild && mark == -1) {
        manager.ShowGuildRenameResult(406, 0);
        return ActionChain::kRun;
    }
    const std::string name = TypedName(*edit);
    GameNetClient& client = GameNetClient::GetInstance();
    // One lambda serves both requests: 1 asks whether the name may be used, 0 carries out the
    // change. The guild variant also carries the mark.
    const auto send = [&](uint8_t check) {
        if (guild) {
            client.SendRequest3060_2(name.c_str(), static_cast<uint16_t>(mark), check);
        } else {
            client.SendRequest3060(name.c_str(), check);
        }
    };
    if (step == "send") {
        // "send" and "check" ask for the same slot 0. If it is refused, the form stays open and
        // nothing is sent.
        if (manager.IsRequestAllowed(0, 1)) {
            send(0);
            // The form is looked up again after sending, and closed only if it is still found.
            if (const Engine::PointerTo<UINode> form = manager.FindUINode(editName)) {
                Action::CloseUIFile(form);
            }
        }
    } else if (step == "create") {
        const Engine::PointerTo<UINode> popup = Action::OpenUIFileById(guild ? 204 : 203, false);
        // The confirmation shows the same nine-character cut that TypedName sends, so the user
        // confirms the name that really goes out.
        const UIString typed = edit->GetText().substr(0, kTypedNameLength);
        if (const auto check =
                Views::Find(popup, guild ? "guild_change_name_check" : "edit_create_account_check")) {
            check->SetText(typed);
        }
        if (guild) {
            if (UIIcon* icon = Views::ViewOf<UIIcon>(Views::Find(popup, "guild_change_icon"))) {
                icon->SetIconSheet("ux/ux_icon_guildmark_", 8, 8);
                // Icons are numbered one higher than marks: mark 0 shows icon 1.
                icon->SetIcon(mark + 1);
            }
        }
    } else if (step == "check") {
        if (manager.IsRequestAllowed(0, 1)) {
            send(1);
        }
    }
    return ActionChain::kRun;
}

ActionChain ChangeAccount(const ActionCommandCall& call) {
    return Rename(call, false);
}

ActionChain ChangeGuildName(const ActionCommandCall& call) {
    return Rename(call, true);
}

ActionChain CheckNode(const ActionCommandCall& call) {
    const Engine::PointerTo<UINode> node = NodeOfLine0(call);
    if (!node) {
        return ActionChain::kRun;
    }
    // The node's type name decides how it is checked: a check box through its view, a radio button
    // through SelectAndTrigger, and any other type by the plain checked flag.
    const std::string& type = node->GetTypeName();
    if (type == "Checkbox") {
        if (UICheckbox* box = Views::ViewOf<UICheckbox>(node)) {
            box->SetChecked(true);
        }
    } else if (type == "RadioButton") {
        if (UIRadioButton* radio = Views::ViewOf<UIRadioButton>(node)) {
            radio->SelectAndTrigger();
        }
    } else {
        node->SetFlag(UINode::kFlagChecked, true);
    }
    return ActionChain::kRun;
}

ActionChain CloseUIFileCommand(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    Engine::ArrayOf<std::string> lines = call.Lines();
    // A command without lines counts as "self". That word has no branch of its own: like any word
    // not listed below, it reaches the last branch and closes the triggering node's layout.
    const std::string which = lines.count > 0 ? lines[0] : std::string("self");
    if (which == "top") {
        Action::CloseTopUIFile();
    } else if (which == "RequestReLogin") {
        Action::CloseTopUIFile();
        // The flag is set before the request goes out, so running the command again while it is
        // set closes a layout but sends no second request 3010.
        if (!manager.IsReturnToLoginRequested()) {
            manager.SetReturnToLoginRequested(true);
            GameNetClient::GetInstance().SendRequest3010();
        }
    } else if (which == "FinishApp") {
        Action::CloseTopUIFile();
        Action::ExitGame();
    } else if (which == "update_contents_buy_costume") {
        // The purchase popup is closed and the views are refreshed first. Then the hero detail
        // still open is filled anew: it is the parent of "card_detail", and without that node the
        // refill is left out.
        Action::CloseTopUIFile();
        Action::UpdateUIViewContents(false);
        const Engine::PointerTo<UINode> card = manager.FindUINode("card_detail");
        const Engine::PointerTo<UINode> popup =
            card ? Engine::PointerTo<UINode>(card->GetParent()) : Engine::PointerTo<UINode>();
        if (popup) {
            const GCHero* hero = manager.GetSelectedHero();
            // Without a selected hero the detail is filled with UID 0.
            call.handler.FillHeroDetail(popup, hero != nullptr ? hero->GetUID() : 0,
                                        manager.GetDeckEditMode(), true);
        }
    } else if (const Engine::PointerTo<UINode> node = call.Node()) {
        Action::CloseUIFile(node);
    }
    return ActionChain::kRun;
}

ActionChain ChangeLeaderHero(const ActionCommandCall&) {
    // Without a selected hero no request is sent.
    if (const GCHero* hero = GameManager::GetInstance().GetSelectedHero()) {
        ::SendRequest810(hero->GetUID());
    }
    return ActionChain::kRun;
}

ActionChain CloseEnchant(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    // The enchant screen takes up two layouts, or three with the extra layer. The flag has to be
    // read before it is reset below, or one layout would stay open.
    const int layers = manager.IsEnchantExtraLayer() ? 3 : 2;
    for (int i = 0; i < layers; ++i) {
        Action::CloseTopUIFile();
    }
    Action::UpdateUIViewContents(false);
    manager.SetEnchantExtraLayer(false);
    // The tutorial is processed once the layouts are closed and the views refreshed, and before
    // its progress and flags are read below.
    manager.GetTutorial().Process(Tutorial::kNoStep, -1);
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return ActionChain::kRun;
    }
    const Tutorial::Progress progress = Tutorial::ReadProgress();
    const uint8_t* done = user->GetTutorialFlags();
    // Either pair is enough to go to the village. With flag 14 at 0 and a hero at level 30 it
    // happens; once flag 14 is set, only flag 15 at 0 together with a hero ready to evolve does
    // it.
    if ((done[14] == 0 && progress.heroAtLevel30) || (done[15] == 0 && progress.heroReadyToEvolve)) {
        Action::GoToVillage();
    }
    return ActionChain::kRun;
}

ActionChain CloseBackButton(const ActionCommandCall&) {
    // The layout is closed before the game is unpaused.
    Action::CloseTopUIFile();
    Action::UnpauseGame();
    return ActionChain::kRun;
}

ActionChain CloseGmopPopup(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    // With no notice queued the popup on top is closed and nothing more.
    if (manager.GetGmopNotices().empty()) {
        Action::CloseTopUIFile();
        return ActionChain::kRun;
    }
    // With a notice queued, the manager closes it instead of the top layout being closed directly.
    manager.CloseGmopNotice();
    return ActionChain::kRun;
}

ActionChain CancelGachaBoastCommand(const ActionCommandCall&) {
    Action::CancelGachaBoast();
    return ActionChain::kRun;
}

// Names are matched whole and by case, final period included, so a changed name here no longer
// matches the action texts that use it.
constexpr ActionCommand kCloseAndNameCommands[] = {
    {"Close banner.", &CloseBanner},
    {"Create Account.", &CreateAccount},
    {"Change Account.", &ChangeAccount},
    {"Change GuildName.", &ChangeGuildName},
    {"Check node.", &CheckNode},
    {"Close UI file.", &CloseUIFileCommand},
    {"Change leader hero.", &ChangeLeaderHero},
    {"Close Enchant.", &CloseEnchant},
    {"Close back button.", &CloseBackButton},
    {"Close GMOP Popup.", &CloseGmopPopup},
    {"Cancel Gacha Boast.", &CancelGachaBoastCommand},
};

} // namespace CommandsC
} // namespace

// The returned span points into a static table and stays valid for the whole run.
std::span<const ActionCommand> CloseAndNameCommands() {
    return CommandsC::kCloseAndNameCommands;
}

} // namespace Game
