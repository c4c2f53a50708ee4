// Letter A: sixteen commands whose names are game data (ids 1001 to 1016 of the name table), then the
// attendance commands by name.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UISceneView.h"

namespace Game {

namespace {
namespace CommandsA {

namespace Views = ManagerViews;

// The ids run without a gap, so id - 1001 is the index into kDataCommandBodies. The table's size
// is computed from both bounds, 1016 - 1001 + 1 = 16 entries; changing either bound means adding
// or removing entries to match, because an entry left out at the end becomes null and does
// nothing.
constexpr uint32_t kFirstDataCommandId = 1001;
constexpr uint32_t kLastDataCommandId = 1016;
// The presence test, the expiry test and the message must ask about the same restriction, so they
// share this number.
constexpr int kArenaRestriction = 3;
// The plain and the paid entry pass the same slot to IsRequestAllowed, so one check covers both
// ways of sending request 1344.
constexpr int kArenaRequestSlot = 4;

// The result may be null. Each caller in this file tests it before use, and a new one must do the
// same.
GCLocalUser* LocalUser() {
    return GCClientManager::GetInstance().GetUser();
}

// The close of a layout the tutorial guards: before tutorial 3 only its own step may close it.
ActionChain TutorialGuardedClose(const ActionCommandCall& call, bool stepAllowed) {
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = LocalUser();
    // The close is refused only for a known user whose flag 3 is still 0. With that flag at 0 and
    // the tutorial at step 3, id 1001 (stepAllowed true) closes the layout while id 1002 shows the
    // message. Without a user the guard does not apply and the close goes ahead.
    if (user != nullptr && user->GetTutorialFlags()[3] == 0 &&
        !(stepAllowed && manager.GetTutorial().GetStep() == 3)) {
        manager.ShowMessageBox(403, "System", "new_tuto_ment_e_1");
        // A refused close still returns kRun, so a command chained after '&' runs although the
        // layout stayed open.
        return ActionChain::kRun;
    }
    // The triggering node may already be gone. Then nothing is closed, but the hero list below is
    // still updated.
    if (const Engine::PointerTo<UINode> node = call.Node()) {
        Action::CloseUIFile(node);
    }
    // The list is updated after the close, and only if there is one. Detail deck mode 0 passes 1,
    // any other mode passes 0.
    if (const Engine::PointerTo<UIHeroCardVerticalScrollView> list =
            manager.GetHeroCardVerticalScrollView()) {
        list->UpdateReplaceableDeckSlots(list->GetDetailDeckMode() == 0 ? 1 : 0);
    }
    return ActionChain::kRun;
}

// Being at tutorial step 3 is enough to close here, even while flag 3 is unset.
ActionChain CloseGuardedByStep(const ActionCommandCall& call) {
    return TutorialGuardedClose(call, true);
}

// The current step does not count here: with a user present, only a set flag 3 lets the close
// through.
ActionChain CloseGuardedByProgress(const ActionCommandCall& call) {
    return TutorialGuardedClose(call, false);
}

// The scene of the view that line 1 names ("self": the triggering node's); null when it is no scene view.
Scene* TargetScene(const ActionCommandCall& call, const std::string& nodeName) {
    // The node is held in a local for the whole lookup. If it is gone, both "self" and a named
    // search end with an empty target, since the search has to start from it.
    const Engine::PointerTo<UINode> node = call.Node();
    const Engine::PointerTo<UINode> target =
        nodeName == "self"
            ? node
            : (node ? node->FindNearestNode(nodeName, true, nullptr) : Engine::PointerTo<UINode>());
    UISceneView* view = Views::ViewOf<UISceneView>(target);
    // A raw pointer is returned, which by itself does not keep the scene alive. The callers use it
    // within the same command and do not store it.
    return view != nullptr ? view->GetScene().Get() : nullptr;
}

// Without a resource manager the result is an empty pointer, which the callers pass on to the mesh
// loading as it is.
Engine::PointerTo<Engine::MeshPool> MeshPool() {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    return resources != nullptr ? Engine::PointerTo<Engine::MeshPool>(resources->GetMeshPool())
                                : Engine::PointerTo<Engine::MeshPool>();
}

// The parameter lines are the mesh, the node of the scene view, the animation and an optional
// scale. Four lines ending in "1.5" give scale 1.5; three lines give 1.0.
ActionChain AddSceneCharacter(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const float scale = lines.count >= 4 ? static_cast<float>(Engine::StringToFloat(lines[3])) : 1.0f;
    Scene* scene = TargetScene(call, lines[1]);
    // The scene is checked before anything is created, so a target that is no scene view costs no
    // mesh loading.
    if (scene == nullptr) {
        return ActionChain::kRun;
    }
    Engine::PointerTo<SceneCharacter> character;
    character.Create();
    character->LoadMesh(lines[0].c_str(), MeshPool());
    character->LoadAnimation(lines[2].c_str());
    character->SetPosition(Engine::Vector3<float>(0.0f, 0.0f, 0.0f));
    character->SetScale(scale);
    Engine::IndexTo<SceneCharacter> added(character);
    scene->AddCharacter(added);
    return ActionChain::kRun;
}

ActionChain AddSceneObject(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const float scale = lines.count >= 3 ? static_cast<float>(Engine::StringToFloat(lines[2])) : 1.0f;
    Scene* scene = TargetScene(call, lines[1]);
    if (scene == nullptr) {
        return ActionChain::kRun;
    }
    Engine::PointerTo<SceneObject> object;
    object.Create();
    object->SetMesh(lines[0].c_str(), MeshPool());
    object->SetPosition(Engine::Vector3<float>(0.0f, 0.0f, 0.0f));
    object->SetScale(scale);
    Engine::IndexTo<SceneObject> added(object);
    scene->AddObject(added);
    return ActionChain::kRun;
}

ActionChain OpenArenaLayout(const ActionCommandCall&) {
    Action::OpenUIFileById(199, true);
    return ActionChain::kRun;
}

ActionChain ArenaRestrictedRequest(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    // Both tests are needed: a restriction that is still listed but already over does not block.
    // Only one that is present and still running shows the message and holds the request back.
    if (manager.HasRestriction(kArenaRestriction) && !manager.IsRestrictionOver(kArenaRestriction)) {
        manager.ShowRestrictionMessage(kArenaRestriction);
        return ActionChain::kRun;
    }
    GameNetClient::GetInstance().SendRequest1335();
    return ActionChain::kRun;
}

ActionChain ArenaEnterCheckingFame(const ActionCommandCall&) {
    GameManager::GetInstance().GetArenaModel().RequestMatchCheckingFame();
    return ActionChain::kRun;
}

ActionChain ArenaEnter(const ActionCommandCall&) {
    GameManager::GetInstance().GetArenaModel().RequestMatch();
    return ActionChain::kRun;
}

ActionChain ArenaGuardedEnter(const ActionCommandCall&) {
    // When the slot refuses, nothing is sent and no message is shown here, yet the chain goes on.
    // The argument 0 marks this entry; ArenaPaidEnter sends the same request with 1.
    if (GameManager::GetInstance().IsRequestAllowed(kArenaRequestSlot, 1)) {
        GameNetClient::GetInstance().SendRequest1344_2(0);
    }
    return ActionChain::kRun;
}

// The arena entry paid with rubies: exactly the price is enough.
ActionChain ArenaPaidEnter(const ActionCommandCall&) {
    GCLocalUser* user = LocalUser();
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (user == nullptr || resources == nullptr) {
        return ActionChain::kRun;
    }
    const UTF8String setting = resources->GetSettingText("arena_enter_ruby");
    const long long price = Engine::StringToInt(std::string(setting.begin(), setting.end()));
    // Both sides are compared as signed 64-bit numbers. With a setting of 30, a user with 30
    // rubies goes on to the request, and one with 29 gets layout 201 instead.
    if (static_cast<long long>(user->GetInventory()->GetRuby()) >= price) {
        // The slot is asked only after the balance has passed, so a user short of rubies does not
        // reach this check.
        if (GameManager::GetInstance().IsRequestAllowed(kArenaRequestSlot, 1)) {
            GameNetClient::GetInstance().SendRequest1344_2(1);
        }
    } else {
        Action::OpenUIFileById(201, false);
    }
    return ActionChain::kRun;
}

ActionChain ArenaMainScreen(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    GameManager::GetInstance().GetArenaModel().OpenVersusScreen(lines[0]);
    return ActionChain::kRun;
}

// The body sets no speed itself; it hands control to the arena model to start the fight.
ActionChain ArenaBattleSpeed(const ActionCommandCall&) {
    GameManager::GetInstance().GetArenaModel().StartFight();
    return ActionChain::kRun;
}

ActionChain ArenaGameType(const ActionCommandCall&) {
    GameManager::GetInstance().GetArenaModel().ContinueAfterIntro();
    return ActionChain::kRun;
}

ActionChain ArenaRequest1350(const ActionCommandCall&) {
    GameNetClient::GetInstance().SendRequest1350();
    return ActionChain::kRun;
}

// The deck screen's proposal for the current deck goes to the server with the deck's fighting power.
ActionChain AutomaticDeck(const ActionCommandCall&) {
    GCLocalUser* user = LocalUser();
    if (user == nullptr) {
        return ActionChain::kRun;
    }
    const int deckIndex = user->GetCurrentDeckIndex();
    // The ids start at zero, so a place the proposal leaves unwritten is sent as 0.
    uint64_t uids[5] = {};
    // Without a proposal for this deck nothing is sent.
    if (!user->BuildRecommendedTeam(deckIndex, uids)) {
        return ActionChain::kRun;
    }
    const uint32_t power = user->CalcDeckFightingPower(deckIndex, 8, 8, 2, 3, 3, 3, 3);
    // The deck index is narrowed to one byte for the request, so it has to stay within 0 to 255.
    // The five ids go out in the order BuildRecommendedTeam wrote them.
    GameNetClient::GetInstance().SendRequest853(
        static_cast<uint8_t>(deckIndex), static_cast<int64_t>(uids[0]), static_cast<int64_t>(uids[1]),
        static_cast<int64_t>(uids[2]), static_cast<int64_t>(uids[3]), static_cast<int64_t>(uids[4]), power);
    return ActionChain::kRun;
}

using DataCommandBody = ActionChain (*)(const ActionCommandCall& call);

// The bodies of ids 1001 to 1016, by id - 1001; null: the id does nothing.
constexpr DataCommandBody kDataCommandBodies[kLastDataCommandId - kFirstDataCommandId + 1] = {
    &CloseGuardedByStep,     // 1001
    &CloseGuardedByProgress, // 1002
    &AddSceneCharacter,      // 1003
    &AddSceneObject,         // 1004
    nullptr,                 // 1005
    &AutomaticDeck,          // 1006
    &OpenArenaLayout,        // 1007
    &ArenaRestrictedRequest, // 1008
    &ArenaEnterCheckingFame, // 1009
    &ArenaEnter,             // 1010
    &ArenaGuardedEnter,      // 1011
    &ArenaPaidEnter,         // 1012
    &ArenaMainScreen,        // 1013
    &ArenaBattleSpeed,       // 1014
    &ArenaGameType,          // 1015
    &ArenaRequest1350,       // 1016
};

ActionChain AttendanceQuest(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    GCLocalUser* user = LocalUser();
    if (lines.count == 0 || user == nullptr) {
        return ActionChain::kRun;
    }
    const int questType = Engine::StringToInt(lines[0]);
    const GPQuestList* quests = user->GetQuests();
    bool found = false;
    // The search ends at the first match, since found is part of the loop condition. Null entries
    // are skipped.
    for (int i = 0; i < quests->GetQuestCount() && !found; ++i) {
        const GPQuest* quest = quests->GetQuest(i);
        found = quest != nullptr && quest->GetQuestType() == questType;
    }
    if (!found) {
        return ActionChain::kRun;
    }
    GameManager& manager = GameManager::GetInstance();
    // The same call yields both titles: true gives the main one, false the subtitle. The type is
    // stored before the event is shown with these texts.
    const std::string mainTitle = manager.SetAttendanceQuestTitles(questType, true);
    const std::string subTitle = manager.SetAttendanceQuestTitles(questType, false);
    manager.SetAttendanceQuestType(questType);
    manager.ShowAttendanceCheckEvent(questType, mainTitle, subTitle, false);
    return ActionChain::kRun;
}

ActionChain AttendanceQuestErrorGuild(const ActionCommandCall&) {
    const GCLocalUser* user = LocalUser();
    // Only a user whose guild index is 0 gets past this test; any other index leaves the screens
    // as they are.
    if (user == nullptr || user->GetGuildIndex() != 0) {
        return ActionChain::kRun;
    }
    // The top layout is closed before the two new ones open; afterwards the same call would hit
    // one of those. The guild popup opens last, after the attendance layout.
    Action::CloseTopUIFile();
    Action::OpenUIFile("ux/attendance_event/ui_attendance_mode.vyu", false);
    Action::OpenUIFile("ux/social/guild/ui_popup_guild_attendance.vyu", false);
    return ActionChain::kRun;
}

// Names are compared whole, so the final period belongs to them. This table is not consulted for a
// name whose id lies between 1001 and 1016.
constexpr ActionCommand kAttendanceCommands[] = {
    {"Attendance Quest.", &AttendanceQuest},
    {"Attendance Quest Error Guild.", &AttendanceQuestErrorGuild},
};

} // namespace CommandsA
} // namespace

// The span refers to a static array, so it stays valid after the return.
std::span<const ActionCommand> AttendanceCommands() {
    return CommandsA::kAttendanceCommands;
}

bool UIHandler::ExecuteActionCommand_A(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    // ActionCommandCall keeps only references, so this string has to outlive the call. The chain
    // at the end reads it too.
    const std::string narrowed = NarrowActionText(text);
    ActionChain chain = ActionChain::kRun;
    // The emptiness test must come first, because front() on an empty string is undefined. A
    // command with another letter runs no body here, but its chain still runs.
    if (!command.empty() && command.front() == 'A') {
        const ActionCommandCall call{*this, node, command, text, narrowed};
        const uint32_t id = GameDataNameTable::GetInstance().GetId(command);
        // An id in range is settled by the data table alone: 1003 gives index 2,
        // AddSceneCharacter. Id 1005 has a null body, so it does nothing and is not looked up by
        // name either.
        if (id >= CommandsA::kFirstDataCommandId && id <= CommandsA::kLastDataCommandId) {
            if (const CommandsA::DataCommandBody body =
                    CommandsA::kDataCommandBodies[id - CommandsA::kFirstDataCommandId]) {
                chain = body(call);
            }
        } else {
            chain = RunListedCommand(call);
        }
    }
    // The chain comes after the body, so the next command sees what this one changed. It is
    // skipped only when a body returned kLeaveOut.
    if (chain == ActionChain::kRun) {
        RunActionChain(*this, node, narrowed);
    }
    // The result is true even when no command matched, so it does not tell the caller whether a
    // body ran.
    return true;
}

} // namespace Game
