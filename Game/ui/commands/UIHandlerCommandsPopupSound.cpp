// Letter P: the quest-clear pop-up, sounds and music, effects in scene views, the post box tabs and
// pausing the game.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/FileUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISceneView.h"

#include <string>

namespace Game {

namespace {
namespace CommandsPopupSound {

namespace Views = ManagerViews;

constexpr uint32_t kPauseLayoutId = 339;

ActionChain PopupQuestClear(const ActionCommandCall&) {
    Action::CloseTopUIFile();
    GameManager::GetInstance().ShowQuestClearResult();
    return ActionChain::kRun;
}

// A file of another kind ends the command, chain and all.
bool HasExtension(const std::string& file, const char* extension) {
    return Engine::GetFileExtension(file, true) == extension;
}

ActionChain PlaySoundCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (!HasExtension(lines[0], "wav")) {
        return ActionChain::kLeaveOut;
    }
    Action::PlaySound(lines[0]);
    return ActionChain::kRun;
}

// The card's sound plays only while its card is on show.
ActionChain PlaySoundGacha(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (!HasExtension(lines[1], "wav")) {
        return ActionChain::kLeaveOut;
    }
    const Views::NodeRef card = GameManager::GetInstance().FindUINode("allopen_card_" + lines[0]);
    if (card && !card->HasFlag(UINode::kFlagHidden)) {
        Action::PlaySound(lines[1]);
    }
    return ActionChain::kRun;
}

// Without a second line the music loops; with one it loops only for 1.
ActionChain PlayBgmCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const bool loop = lines.count < 2 || Engine::StringToInt(lines[1]) == 1;
    if (!HasExtension(lines[0], "mp3")) {
        return ActionChain::kLeaveOut;
    }
    Action::PlayBGM(lines[0], loop);
    return ActionChain::kRun;
}

// Line 1 names the scene view ("self", or the nearest of that name; without a triggering node there is
// nowhere to search from), line 2 "loop" or "stay", line 3 the scale, line 4 1 for a mirrored effect.
void PlayEffectToNode(const ActionCommandCall& call, bool depthTest) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const Views::NodeRef from = call.Node();
    Views::NodeRef node;
    if (lines[1] == "self") {
        node = from;
    } else if (from) {
        node = from->FindNearestNode(lines[1], true, nullptr);
    }
    if (!node || node->GetTypeName() != "SceneView") {
        return;
    }
    UISceneView* view = Views::ViewOf<UISceneView>(node);
    if (view == nullptr) {
        return;
    }
    const bool loop = lines.count >= 3 && lines[2] == "loop";
    const bool stay = lines.count >= 3 && lines[2] == "stay";
    const float scale = lines.count >= 4 ? static_cast<float>(Engine::StringToFloat(lines[3])) : 1.0f;
    const bool mirrored = lines.count >= 5 && Engine::StringToInt(lines[4]) == 1;
    Action::PlaySceneViewEffect(Engine::PointerTo<UISceneView>(view), lines[0].c_str(),
                                Engine::Vector3<float>(0.0f, 0.0f, 0.0f), mirrored, loop, !stay, depthTest,
                                scale);
}

ActionChain PlayEffect(const ActionCommandCall& call) {
    PlayEffectToNode(call, false);
    return ActionChain::kRun;
}

ActionChain PlayEffectWithDepth(const ActionCommandCall& call) {
    PlayEffectToNode(call, true);
    return ActionChain::kRun;
}

// A new tab starts at the first page and asks the server for it.
ActionChain PostSelectToTab(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const int tab = lines.count == 0 ? 0 : Engine::StringToInt(lines[0]);
    GameManager& manager = GameManager::GetInstance();
    if (tab == manager.GetMailTab()) {
        return ActionChain::kRun;
    }
    manager.SetMailPage(1);
    manager.SetMailTab(tab);
    SendRequest2500(static_cast<uint32_t>(tab), 0);
    return ActionChain::kRun;
}

ActionChain PauseGameNoUI(const ActionCommandCall&) {
    Action::PauseGame();
    return ActionChain::kRun;
}

// Shows both buttons of a pair, only when the layout has both.
bool ShowPauseButtonPair(const Views::NodeRef& root, const char* exit, const char* button) {
    const Views::NodeRef first = Views::Find(root, exit);
    const Views::NodeRef second = Views::Find(root, button);
    if (!first || !second) {
        return false;
    }
    Views::Show(first, true);
    Views::Show(second, true);
    return true;
}

// The pause layout shows the buttons of the battle in progress; without its two base buttons the layout
// is not the pause layout, and the game goes on.
ActionChain PauseGameCommand(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    Scene* scene = manager.GetScene().Get();
    const Views::NodeRef root =
        scene != nullptr ? scene->OpenUIById(kPauseLayoutId, false, false) : Views::NodeRef();
    if (!root) {
        return ActionChain::kRun;
    }
    const Views::NodeRef worldMap = Views::Find(root, "battlefield_pause_button_worldmap");
    const Views::NodeRef tower = Views::Find(root, "battlefield_pause_button_tower");
    if (!worldMap || !tower) {
        return ActionChain::kRun;
    }
    Views::Show(worldMap, false);
    Views::Show(tower, false);
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    switch (user != nullptr ? user->GetPlayMode() : 0) {
    case 2:
    case 7:
        Views::Show(worldMap, true);
        break;
    case 3:
        Views::Show(tower, true);
        break;
    case 4:
        ShowPauseButtonPair(root, "battlefield_pause_button_exit_siege", "battlefield_pause_button_siege");
        break;
    case 6:
        ShowPauseButtonPair(root, "battlefield_pause_button_exit_arena", "battlefield_pause_button_arena");
        if (manager.GetArenaModel().IsFriendBattle()) {
            Views::Show(Views::Find(root, "battlefield_pause_button_exit_arena"), false);
            Views::Show(Views::Find(root, "battlefield_pause_button_arena"), false);
            Views::Show(Views::Find(root, "battlefield_pause_button_friend_battle"), true);
        }
        break;
    case 9:
        ShowPauseButtonPair(root, "battlefield_pause_button_exit_raid", "battlefield_pause_button_raid");
        break;
    default:
        break;
    }
    Action::PauseGame();
    return ActionChain::kRun;
}

constexpr ActionCommand kPopupSoundCommands[] = {
    {"Pop-up quest clear.", &PopupQuestClear},
    {"Pop-up hero master.", &PopupQuestClear},
    {"Play sound.", &PlaySoundCommand},
    {"Play sound Gacha.", &PlaySoundGacha},
    {"Play bgm.", &PlayBgmCommand},
    {"Play effect to node.", &PlayEffect},
    {"Play effect to node enable depth.", &PlayEffectWithDepth},
    {"Post select to tab.", &PostSelectToTab},
    {"Pause game No UI.", &PauseGameNoUI},
    {"Pause game.", &PauseGameCommand},
};

} // namespace CommandsPopupSound
} // namespace

std::span<const ActionCommand> PopupSoundCommands() {
    return CommandsPopupSound::kPopupSoundCommands;
}

} // namespace Game
