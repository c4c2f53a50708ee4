// Letters T and U: battle toggles, the tutorial's steps, test commands, unchecking nodes, resuming the
// game and the deck formation.
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UICheckbox.h"

namespace Game {

namespace {
namespace CommandsTU {

namespace Views = ManagerViews;

constexpr uint32_t kArenaPlayType = 11;
constexpr uint32_t kAutoPlayTutorialStage = 1201;

// Does nothing when the node has no UICheckbox view, so callers may pass whatever node triggered
// them.
void SetBoxChecked(const Engine::PointerTo<UINode>& node, bool checked) {
    if (UICheckbox* box = Views::ViewOf<UICheckbox>(node)) {
        box->SetChecked(checked);
    }
}

// Automatic play cannot be switched off in the arena, nor switched before its tutorial outside its
// stage; the check box is put back to the real state then.
ActionChain ToggleAutoPlay(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    // The arena is tested first and forces the box on, whatever the tutorial flags say. The
    // message depends on whether the battle is against a friend.
    if (PlayModuleManager::GetInstance().GetCurrentPlayType() == kArenaPlayType) {
        SetBoxChecked(call.Node(), true);
        manager.ShowBattleTooltip(Views::UIText(
            manager.GetArenaModel().IsFriendBattle() ? "arena_friend_auto_fail" : "arena_auto_fail"));
        return ActionChain::kRun;
    }
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // The flag blocks switching only outside stage 1201, so the player can use the toggle while
    // that stage teaches it. Without a user the test is skipped and the toggle goes ahead.
    if (user != nullptr && user->GetTutorialFlags()[18] == 0 &&
        GCClientManager::GetInstance().GetStageId() != kAutoPlayTutorialStage) {
        SetBoxChecked(call.Node(), false);
        manager.ShowBattleTooltip(Views::UIText("battlefield_auto_fail"));
        return ActionChain::kRun;
    }
    ToggleAutoBattle();
    return ActionChain::kRun;
}

// Keeps the option at 0 or 1: a stored 0 becomes 1, and any other value becomes 0.
ActionChain ToggleRaidSkip(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    manager.SetOptionRaidSkip(manager.GetOptionRaidSkip() != 0 ? 0 : 1);
    return ActionChain::kRun;
}

ActionChain TestCode11(const ActionCommandCall&) {
    NativeRunTestCode();
    return ActionChain::kRun;
}

Tutorial& CurrentTutorial() {
    return GameManager::GetInstance().GetTutorial();
}

// Closes the layout file that the triggering node belongs to; a call without a node closes
// nothing. The tutorial commands that use it do so before they touch the tutorial.
void CloseOwnLayout(const ActionCommandCall& call) {
    if (const Engine::PointerTo<UINode> node = call.Node()) {
        Action::CloseUIFile(node);
    }
}

ActionChain TutorialCommand(const ActionCommandCall& call) {
    CloseOwnLayout(call);
    CurrentTutorial().Process(Tutorial::kNoStep, -1);
    return ActionChain::kRun;
}

// Differs from TutorialClear in the last argument, 1 here and 0 there, and in leaving the layout
// open.
ActionChain TutorialSkip(const ActionCommandCall&) {
    CurrentTutorial().SendStepDone(CurrentTutorial().GetStep(), 1, 1);
    return ActionChain::kRun;
}

ActionChain TutorialCheck(const ActionCommandCall&) {
    CurrentTutorial().StartNextStep();
    return ActionChain::kRun;
}

ActionChain TutorialCheckHome(const ActionCommandCall&) {
    CurrentTutorial().HasNextStep();
    return ActionChain::kRun;
}

// The step is read from the tutorial only after the layout is closed, and it is reported as done
// with a last argument of 0.
ActionChain TutorialClear(const ActionCommandCall& call) {
    CloseOwnLayout(call);
    CurrentTutorial().SendStepDone(CurrentTutorial().GetStep(), 1, 0);
    return ActionChain::kRun;
}

ActionChain TutorialEnd(const ActionCommandCall& call) {
    CloseOwnLayout(call);
    CurrentTutorial().End();
    return ActionChain::kRun;
}

// One line: start that step; two lines: start it and open the layout of line 1 when it started.
ActionChain TutorialStart(const ActionCommandCall& call) {
    // A running tutorial is never replaced: the command leaves before it reads its lines.
    Tutorial& tutorial = CurrentTutorial();
    if (tutorial.IsRunning()) {
        return ActionChain::kRun;
    }
    Engine::ArrayOf<std::string> lines = call.Lines();
    // Only one or two lines are accepted; none, or three and more, start nothing. Step 0 is
    // refused as well.
    if (lines.count != 1 && lines.count != 2) {
        return ActionChain::kRun;
    }
    const int step = Engine::StringToInt(lines[0]);
    if (step == 0) {
        return ActionChain::kRun;
    }
    const uint32_t started = tutorial.Start(static_cast<uint32_t>(step), 0);
    if (lines.count == 2 && started != Tutorial::kNoStep) {
        Action::OpenUIFile(lines[1], false);
    }
    return ActionChain::kRun;
}

ActionChain UncheckNode(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    // The count is tested before lines[0] is read, which keeps an empty array from being indexed.
    // No line or "self" means the triggering node; other text is a node name looked up from the
    // scene root.
    const Engine::PointerTo<UINode> node =
        lines.count == 0 || lines[0] == "self" ? call.Node() : Views::Find(Views::SceneRoot(), lines[0]);
    if (!node) {
        return ActionChain::kRun;
    }
    // Check boxes and radio buttons are changed through their view by SetBoxChecked. Other node
    // types have just the flag on the node to clear.
    const std::string& type = node->GetTypeName();
    if (type == "Checkbox" || type == "RadioButton") {
        SetBoxChecked(node, false);
    } else {
        node->SetFlag(UINode::kFlagChecked, false);
    }
    return ActionChain::kRun;
}

ActionChain UnpauseGameCommand(const ActionCommandCall&) {
    Action::UnpauseGame();
    return ActionChain::kRun;
}

ActionChain UpdateFormation(const ActionCommandCall&) {
    GameManager::GetInstance().UpdateFormationBonusTexts();
    return ActionChain::kRun;
}

ActionChain UpdateFormationSend(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count == 0) {
        return ActionChain::kRun;
    }
    const int formation = Engine::StringToInt(lines[0]);
    if (formation < 1 || formation > 4) {
        return ActionChain::kRun;
    }
    int deck = 0;
    // Edit modes 1, 2 and 4 each have a fixed deck: 4, 5 and 3. All others, mode 3 included, use
    // the current deck. In mode 2, line "3" gives deck 5 formation 3.
    switch (GameManager::GetInstance().GetDeckEditMode()) {
    case 1:
        deck = 4;
        break;
    case 2:
        deck = 5;
        break;
    case 4:
        deck = 3;
        break;
    default:
        deck = GetCurrentDeckIndex();
        break;
    }
    ChangeDeckFormation(deck, static_cast<uint32_t>(formation));
    return ActionChain::kRun;
}

// "Text Color Change." has a null function, so the pointer must be tested before it is called.
constexpr ActionCommand kToggleTutorialCommands[] = {
    {"Toggle auto play.", &ToggleAutoPlay},
    {"Toggle raid skip.", &ToggleRaidSkip},
    {"Test code11.", &TestCode11},
    {"Tutorial.", &TutorialCommand},
    {"Tutorial_Skip.", &TutorialSkip},
    {"Tutorial_Check.", &TutorialCheck},
    {"Tutorial_Check_Home.", &TutorialCheckHome},
    {"Tutorial_Clear.", &TutorialClear},
    {"Tutorial_End.", &TutorialEnd},
    {"Tutorial_Start.", &TutorialStart},
    {"Text Color Change.", nullptr},
};

constexpr ActionCommand kUncheckFormationCommands[] = {
    {"Uncheck node.", &UncheckNode},
    {"Unpause game.", &UnpauseGameCommand},
    {"Update Fomation.", &UpdateFormation},
    {"Update Fomation Send.", &UpdateFormationSend},
};

} // namespace CommandsTU
} // namespace

std::span<const ActionCommand> ToggleTutorialCommands() {
    return CommandsTU::kToggleTutorialCommands;
}

// The file has two tables, each with its own accessor; a command added to one of them is not seen
// through the other.
std::span<const ActionCommand> UncheckFormationCommands() {
    return CommandsTU::kUncheckFormationCommands;
}

} // namespace Game
