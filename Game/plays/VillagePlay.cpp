/*
 * Runs the village: it picks the background, poses the hero and, on arrival, reopens the screen
 * the user is to return to. The return flags name that screen; OnPlayModuleLoaded has
 * ReopenReturnTarget turn them into commands for OnTriggerAction or the UI handler, then sends the
 * refresh requests and clears the flags that are not meant to last. A pending rank-up takes the
 * place of the return. The commands handled here first switch to the loading play and then load or
 * open their target. Touches go to the scene first and reach the hero only if the scene leaves
 * them.
 */
#include "Game/plays/VillagePlay.h"

#include "Game/battle/CharacterObject.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/screens/TowerBoast.h"
#include "Game/social/Friend.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/Clock.h"
#include "engine/core/MathUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"

#include <algorithm>
#include <ctime>

namespace Game {

namespace {

constexpr const char* kVillageScene = "map/map_0001.vyg";
constexpr float kVillageHeroScale = 1.3f;
constexpr float kVillageHeroRotation = 0.7853982f;
constexpr uint32_t kRankUpLayout = 72;
constexpr uint32_t kTowerListLayout = 73;
constexpr uint32_t kSecretDungeonLayout = 74;
constexpr uint32_t kTryAgainLayout = 75;
constexpr uint32_t kHeroDeckLayout = 76;
constexpr uint32_t kShopLayout = 77;
constexpr uint32_t kReturnPopupLayout = 531;
constexpr PlayType kVillageLoadingType = 13;
constexpr PlayType kVillageWorldMapType = 3;

// Returns an owned copy, so callers can cut up or convert the text after the UTF8String is gone.
std::string VillageUIText(const std::string& key) {
    const UTF8String text = ResourceManager::GetInstance()->GetUIText(key);
    return std::string(text.begin(), text.end());
}

const GCLocalUser* VillageUser() {
    return GCClientManager::GetInstance().GetUser();
}

// The rank-up screen with the new level counted up by its number effect.
void OpenRankUpScreen() {
    Engine::PointerTo<UINode> root = Action::OpenUIFileById(kRankUpLayout, false);
    // An empty root is passed on as the result, so the one test below covers both a layout that
    // did not open and a missing node.
    Engine::PointerTo<UINode> number = root ? root->FindNode("eff_number_level", false) : root;
    if (!number) {
        return;
    }
    Engine::PointerTo<UISceneView> view(dynamic_cast<UISceneView*>(number->GetView().Get()));
    if (!view) {
        return;
    }
    Engine::PointerTo<SceneEffect> effect =
        Action::PlaySceneViewEffectById(view, 31021, {0, 0, 0}, false, false, false, false, 1.0f);
    if (effect) {
        // The level becomes the repeat count, so a user at level 12 gives 12. It is read when the
        // delayed call runs, not when it is queued.
        effect->SetRepeatCount(static_cast<uint32_t>(GetUserLevel()));
    }
}

// Switches to the loading play with its page hidden; the command then names what loads behind it.
LoadingPlay* VillageSwitchToLoading() {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    plays.ChangePlay(kVillageLoadingType, false, true, false);
    // Null when the loading play is of another type. Callers may pass that on, as
    // VillageLoadWorldMap then starts nothing.
    LoadingPlay* loading = dynamic_cast<Game::LoadingPlay*>(plays.GetLoadingPlay().Get());
    if (loading != nullptr) {
        loading->pageShown = 0;
    }
    return loading;
}

void VillageLoadWorldMap(LoadingPlay* loading) {
    if (loading != nullptr) {
        loading->StartLoading(0, kVillageWorldMapType);
    }
}

// The tower floor list scrolled to the record's entry.
void VillageTowerList() {
    GameManager& manager = GameManager::GetInstance();
    // Counts back from the last floor: with a last floor of 10050 and a progress of 10010 the
    // entry is 39. A progress equal to the last floor would give -1, which the clamp turns into 0.
    const int entry =
        std::max(0, manager.GetLimitlessTowerMaxFloor() - static_cast<int>(GetStageProgress()) - 1);
    manager.SetTowerListScrollRequest(1, entry);
    Action::OpenUIFileById(kTowerListLayout, false);
}

// Takes the result of opening a layout directly, so an empty root is accepted, as is a layout
// without the button.
void VillageEnableGoButton(const Engine::PointerTo<UINode>& root) {
    if (!root) {
        return;
    }
    if (Engine::PointerTo<UINode> go = root->FindNode("btn_gotobattlefield", false)) {
        go->SetFlag(UINode::kFlagDisabled, false);
    }
}

// Sends a command as if a trigger had fired, with an empty node because no control started it. A
// missing handler also gives false, so false does not tell whether anyone saw the command.
bool VillageUIHandler(const std::string& command, const std::basic_string<unsigned int>& text) {
    UIHandler* handler = GameManager::GetInstance().GetUIHandler().Get();
    return handler != nullptr && handler->OnTriggerAction(Engine::WeakPointerTo<UINode>(), command, text);
}

} // namespace

// The hour in the device's local time zone, 0 to 23, as the background choice expects. localtime_r
// fills the struct on the stack instead of a shared static buffer.
int VillagePlay::CurrentHour() {
    const time_t seconds = static_cast<time_t>(Engine::Clock().GetSeconds());
    struct tm local = {};
    localtime_r(&seconds, &local);
    return local.tm_hour;
}

VillagePlay::VillagePlay() : BaseGamePlay(kType) {
    Reset();
}

VillagePlay::~VillagePlay() {
    Reset();
}

// Forgets the pending rank-up, the popup and every return flag. Finalize ends here, so a return
// that is to survive has to be set after the village was finalized.
void VillagePlay::Reset() {
    m_returnPopup = 0;
    m_refreshFlag = 0;
    m_rankUpPending = 0;
    for (uint8_t& flag : m_returnFlags) {
        flag = 0;
    }
}

void VillagePlay::AddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* position) {
    BaseGamePlay::AddCharacter(owner, hero, position);
    // Runs after the base call because PoseVillageHero looks only at the tail of the object list,
    // where it expects the hero just added.
    PoseVillageHero(*this);
}

void VillagePlay::Load(int width, int height) {
    BaseGamePlay::Load(width, height);
    // A scene that does not load leaves the fresh one the base made.
    if (Engine::PointerTo<Scene> loaded = Scene::LoadFromFile(ResourcePath(kVillageScene).c_str())) {
        SetScene(loaded, true);
    }
    const int count = Engine::StringToInt(VillageUIText("custom_BG_count"));
    const int custom = GameManager::GetInstance().GetCustomBG();
    // With 2 chosen out of 5 this reads the text "custom_BG_2". For 0 or a number above the count
    // the entry stays empty, and ChooseBackground does not look at it in those cases.
    const std::string entry =
        custom != 0 && custom <= count ? VillageUIText("custom_BG_" + std::to_string(custom)) : std::string();
    const std::string background = ChooseBackground(
        custom, count, entry, GPStageProgress::GetInstance().GetLatestStage(), CurrentHour());
    if (Scene* scene = m_scene.Get()) {
        scene->SetBackgroundSprite(background.c_str());
    }
    // The same test as for the entry, reversed: m_lastHeroCharacter is kept only while a listed
    // custom background is chosen.
    if (custom == 0 || custom > count) {
        m_lastHeroCharacter = Engine::IndexTo<SceneCharacter>();
    }
}

// Passes 0 as the custom choice, so the background follows the latest stage and the hour even if
// the user has picked a custom one.
void VillagePlay::ApplyStoryBackground() {
    if (Scene* scene = m_scene.Get()) {
        scene->SetBackgroundSprite(
            ChooseBackground(0, 0, "", GPStageProgress::GetInstance().GetLatestStage(), CurrentHour())
                .c_str());
    }
}

// Looks at neither the custom choice nor the stage progress, only at the hour.
void VillagePlay::ApplyTimeOfDayBackground() {
    if (Scene* scene = m_scene.Get()) {
        scene->SetBackgroundSprite(BackgroundByHour(CurrentHour()));
    }
}

void VillagePlay::Finalize() {
    BaseGamePlay::Finalize();
    Reset();
}

// Handles an arrival in a fixed order: the rank-up or the return target first, then the requests,
// and the flags last, because ReopenReturnTarget still needs them.
void VillagePlay::OnPlayModuleLoaded() {
    BaseGamePlay::OnPlayModuleLoaded();
    GameManager& manager = GameManager::GetInstance();
    bool anyFlag = false;
    for (uint8_t flag : m_returnFlags) {
        anyFlag = anyFlag || flag != 0;
    }
    bool raidRow = false;
    if (m_rankUpPending != 0) {
        // Half a second passes before the screen opens. The return target is not reopened on this
        // arrival, yet the loop further down still clears its flag, so a rank-up replaces the
        // return and does not postpone it, except for the flags that loop keeps.
        Engine::DelayedCall::Push(manager.GetTaskQueue().Get(), 0.5f, &OpenRankUpScreen, "OpenRankUpTask");
        m_refreshFlag = 1;
        m_rankUpPending = 0;
        manager.PlayVillageBGM();
    } else {
        raidRow = ReopenReturnTarget();
        // The rank-up screen goes first: the return popup waits for a later arrival.
        if (m_returnPopup != 0) {
            if (m_returnPopup == 1) {
                Action::OpenUIFileById(kReturnPopupLayout, false);
            }
            SetReturnPopup(0);
        }
    }
    // A raid return has already asked for its raid list in OnTriggerAction, so on its own it skips
    // RequestRaidListAll and sends just the other two requests.
    if (m_refreshFlag == 1 || raidRow) {
        if (m_refreshFlag == 1) {
            manager.GetRaidModel().RequestRaidListAll();
        }
        SendRequest2050();
        SendRequest2503();
        m_refreshFlag = 0;
    }
    if (!anyFlag) {
        manager.SetVillageTutorialCheck(1);
    } else {
        // Read before the loop, which clears kReturnVisitArena itself and could do so before it
        // reaches kReturnArenaMain.
        const bool visitArena = m_returnFlags[kReturnVisitArena] != 0;
        for (int i = 0; i < kReturnTargetCount; ++i) {
            // These flags outlive the arrival. The siege flag is still needed by
            // SiegeWorldMapPlay, which clears it once loaded. The arena main flag stays only after
            // a visit, so that the next arrival leads back to the arena; the arrival after that
            // clears it.
            if (i == kReturnArenaDeck || i == kReturnArenaShop || i == kReturnSiege ||
                (i == kReturnArenaMain && visitArena)) {
                continue;
            }
            m_returnFlags[i] = 0;
        }
        const GCLocalUser* user = VillageUser();
        // Due from level 3 while tutorial flag 24 is 0, or from level 6 while flag 25 is 0. A
        // level 4 user with flag 24 already set is therefore not due.
        const bool levelStepDue =
            user != nullptr && ((user->GetTutorialFlag(24) == 0 && user->GetLevel() >= 3) ||
                                (user->GetTutorialFlag(25) == 0 && user->GetLevel() > 5));
        manager.SetVillageTutorialCheck(levelStepDue ? 1 : 0);
    }
    Action::UpdateUIViewContents(false);
}

// Reopens one target per arrival, the first that matches in the order of the tests, and leaves
// clearing the flags to the caller. Returns true only for the two raid targets, for which the
// caller sends a smaller set of requests.
bool VillagePlay::ReopenReturnTarget() {
    GameManager& manager = GameManager::GetInstance();
    const std::basic_string<unsigned int> none;
    struct Own {
        ReturnTarget target;
        const char* command;
        bool raid;
    };
    // The order is the priority: with both the world map and a raid flag set, the world map is
    // opened and the raid flag is cleared unused.
    static constexpr Own kOwn[] = {
        {kReturnWorldMap, "Go to world map.", false},
        {kReturnLimitlessTowerFloor, "Go to limitless tower floor.", false},
        {kReturnSecretDungeon, "Go to secret dungeon.", false},
        {kReturnBattlefieldTryAgain, "Go to battlefield try again.", false},
        {kReturnBattlefieldHeroDeck, "Go to battlefield Hero Deck.", false},
        {kReturnBattlefieldShop, "Go to battlefield Shop.", false},
        {kReturnRaidUI, "Go to Raid UI.", true},
        {kReturnRaidSelectUI, "Go to Raid Select UI.", true},
    };
    for (const Own& own : kOwn) {
        if (m_returnFlags[own.target] == 0) {
            continue;
        }
        OnTriggerAction(Engine::WeakPointerTo<UINode>(), own.command, none);
        if (!own.raid) {
            m_refreshFlag = 1;
        }
        // Leaves before PlayVillageBGM, since these commands have already switched to the loading
        // play.
        return own.raid;
    }
    // Tested before the visit flag: after a visit kReturnArenaMain is set and kReturnVisitArena
    // cleared, so the next arrival takes this branch.
    if (m_returnFlags[kReturnArenaMain] != 0 || m_returnFlags[kReturnArenaDeck] != 0 ||
        m_returnFlags[kReturnArenaShop] != 0) {
        VillageUIHandler("Arena Main.", none);
        m_refreshFlag = 1;
    } else if (m_returnFlags[kReturnVisitArena] != 0) {
        // The opponent the result screen stored; escaped, as "Go to Visit." reads its whole text as one name.
        const std::u32string& opponent = manager.GetFriendState().GetVisitUserId();
        VillageUIHandler("Go to Visit.",
                         TriggerText::EscapeActionName(TriggerText::Text(opponent.begin(), opponent.end())));
        // Back from the opponent's village the arena opens again: the visit is a detour from it.
        m_returnFlags[kReturnArenaMain] = 1;
        m_refreshFlag = 1;
    } else if (m_returnFlags[kReturnSiege] != 0) {
        VillageUIHandler("Siege Open.", none);
        m_refreshFlag = 1;
    } else if (m_returnFlags[kReturnFriendUI] != 0 || m_returnFlags[kReturnFriendBattleRetry] != 0) {
        const bool retry = m_returnFlags[kReturnFriendBattleRetry] != 0;
        Friend& friends = manager.GetFriendState();
        ArenaModel& arena = manager.GetArenaModel();
        // The friend the result screen stored as the visit target.
        const std::u32string stored = friends.GetVisitUserId();
        const TriggerText::Text name(stored.begin(), stored.end());
        // Has to come after the copies above. Had they been references to the friend state, the
        // name would be empty by the time the commands below use it.
        friends.SetVisitUserId(std::u32string());
        // A battle started from a friend's village goes back to that village and leaves
        // m_refreshFlag alone; one started elsewhere opens the friend UI with that friend's tab
        // selected and asks for a refresh.
        if (arena.IsStartedInFriendPlay()) {
            VillageUIHandler("Go to Visit.", TriggerText::EscapeActionName(name));
            arena.ClearStartedInFriendPlay();
            // After the command, which clears it: the visit answer opens the friend battle start again.
            if (retry) {
                friends.openBattleStart = 1;
            }
        } else {
            VillageUIHandler("Go to Friend UI.", none);
            friends.SelectMessengerTab(TriggerText::ToUTF8(name).c_str());
            if (retry) {
                friends.OpenFriendBattleStart(name);
            }
            m_refreshFlag = 1;
        }
        // Ends friend battle mode on both paths, after the commands have run.
        arena.SetFriendBattle(false);
    }
    manager.PlayVillageBGM();
    return false;
}

void VillagePlay::OnMouseInput(const GameMouseInput& input) {
    Scene* scene = m_scene.Get();
    // A touch the scene has used must not also make the hero behind it act.
    if (scene == nullptr || scene->DispatchMouseInput(input)) {
        return;
    }
    TouchVillageHero(*this, input);
}

// The secret dungeon and raid commands do their work and still return false, so a caller cannot
// take false to mean that nothing happened. ReopenReturnTarget ignores the result.
bool VillagePlay::OnTriggerAction(Engine::WeakPointerTo<UINode>, const std::string& command,
                                  const std::basic_string<unsigned int>&) {
    GameManager& manager = GameManager::GetInstance();
    Tutorial& tutorial = manager.GetTutorial();
    if (command == "Go to world map.") {
        const GCLocalUser* user = VillageUser();
        // Reports step 31 only if step 7 is done and 31 is not, so it is not sent again once the
        // flag is set. A running tutorial holds it back.
        if (!tutorial.IsRunning() && user != nullptr && user->GetTutorialFlag(7) == 1 &&
            user->GetTutorialFlag(31) == 0) {
            tutorial.SendStepDone(31, 1, 0);
        }
        VillageLoadWorldMap(VillageSwitchToLoading());
        tutorial.Process(Tutorial::kNoStep, -1);
        return true;
    }
    if (command == "Go to limitless tower floor.") {
        VillageSwitchToLoading();
        VillageTowerList();
        if (manager.IsTowerBoastPending() != 0) {
            manager.GetTowerBoast().ShowPopup();
        }
        manager.UpdateLimitlessTowerView(true);
        manager.ShowPendingQuestClearPopup();
        return true;
    }
    if (command == "Go to secret dungeon.") {
        VillageSwitchToLoading();
        VillageTowerList();
        manager.UpdateLimitlessTowerView(true);
        // The stage, the battle mode and the shortcut mark are in place before the layout opens
        // and its button is enabled, as they describe the battle that button leads to.
        manager.SetSelectedStageId(
            SecretDungeonStage(static_cast<int>(GetStageProgress()), manager.GetLimitlessTowerMaxFloor()));
        manager.SetBattleMode(8);
        manager.SetReturnShortcutMark(1);
        VillageEnableGoButton(Action::OpenUIFileById(kSecretDungeonLayout, false));
        manager.ShowPendingQuestClearPopup();
        return false;
    }
    if (command == "Go to battlefield try again.") {
        VillageLoadWorldMap(VillageSwitchToLoading());
        manager.SetReturnShortcutMark(1);
        VillageEnableGoButton(Action::OpenUIFileById(kTryAgainLayout, false));
        const GCLocalUser* user = VillageUser();
        // Tutorial 4 starts only for stage 1103, while its flag is still 0 and no other tutorial
        // is running.
        if (user != nullptr && user->GetTutorialFlag(4) == 0 && manager.GetSelectedStageId() == 1103 &&
            !tutorial.IsRunning()) {
            tutorial.Start(4, 0);
        }
        return true;
    }
    if (command == "Go to battlefield Hero Deck." || command == "Go to battlefield Shop.") {
        const bool deck = command == "Go to battlefield Hero Deck.";
        LoadingPlay* loading = VillageSwitchToLoading();
        const int kind = manager.GetBattleMode();
        // Mode 3 goes back to the tower list for both commands, mode 8 only for the hero deck. In
        // the other cases the world map is loaded behind the layout.
        if (kind == 3 || (deck && kind == 8)) {
            VillageTowerList();
        } else {
            VillageLoadWorldMap(loading);
        }
        Action::OpenUIFileById(deck ? kHeroDeckLayout : kShopLayout, false);
        return true;
    }
    if (command == "Go to Raid UI." || command == "Go to Raid Select UI.") {
        VillageLoadWorldMap(VillageSwitchToLoading());
        RaidModel& raid = manager.GetRaidModel();
        // Set before the request, so the choice between the list and the selected raid is already
        // stored when the answer is handled.
        raid.SetReopenSelectedRaid(command == "Go to Raid Select UI.");
        raid.RequestRaidList();
        return false;
    }
    return false;
}

uint32_t VillagePlay::SecretDungeonStage(int progress, int lastFloor) {
    if (progress == lastFloor) {
        return static_cast<uint32_t>((progress - 10001) / 5);
    }
    // The integer division gives five neighbouring progress values one stage: 10010 to 10014 all
    // become 19003, and 10015 becomes 19004.
    return static_cast<uint32_t>(19001 + (progress - 10000) / 5);
}

// Both ends of each range belong to it: 8 is still main_00 and 9 is main_01. The last return
// covers the night across midnight, 20 to 23 and 0 to 3.
const char* VillagePlay::BackgroundByHour(int hour) {
    if (hour >= 4 && hour <= 8) {
        return "bg/main_00.vys";
    }
    if (hour >= 9 && hour <= 17) {
        return "bg/main_01.vys";
    }
    if (hour >= 18 && hour <= 19) {
        return "bg/main_02.vys";
    }
    return "bg/main_03.vys";
}

// A custom background within the count wins over everything else; otherwise the latest stage
// decides, and up to stage 3800 the hour does. It reads no state of its own, so the same arguments
// give the same path.
std::string VillagePlay::ChooseBackground(int customBackground, int customCount,
                                          const std::string& customEntry, uint32_t latestStage, int hour) {
    if (customBackground != 0 && customBackground <= customCount) {
        // The path is the part before the first comma. Without a comma find gives npos, and substr
        // then keeps the whole entry.
        const std::string path = customEntry.substr(0, customEntry.find(','));
        // main_00 as a custom choice stands for the background that changes with the day, so at
        // hour 12 it becomes main_01.
        return path == "bg/main_00.vys" ? BackgroundByHour(hour) : path;
    }
    // The limits are inclusive and tested in rising order, so each test relies on the ones before
    // it: 3800 still follows the hour, 3801 gives 8_main_01, 3911 gives 9_main_02 and 3921 gives
    // 10_main_01.
    if (latestStage <= 3800) {
        return BackgroundByHour(hour);
    }
    if (latestStage <= 3900) {
        return "bg/8_main_01.vys";
    }
    if (latestStage <= 3910) {
        return "bg/9_main_01.vys";
    }
    if (latestStage <= 3920) {
        return "bg/9_main_02.vys";
    }
    return "bg/10_main_01.vys";
}

// Acts when a press of button 0 ends, not when it begins. Returns true if a hero was hit; where
// heroes overlap, the first in the list takes the touch and the search stops.
bool TouchVillageHero(BaseGamePlay& play, const GameMouseInput& input) {
    if (input.ended == 0 || input.button != 0) {
        return false;
    }
    Scene* scene = play.GetScene().Get();
    Engine::Camera* camera = scene != nullptr ? scene->GetCamera().Get() : nullptr;
    if (camera == nullptr) {
        return false;
    }
    const int viewport[4] = {0, 0, play.GetWidth(), play.GetHeight()};
    const Engine::Matrix4<float> viewProjection = camera->GetViewMatrix() * camera->GetProjectionMatrix();
    // Brings the touch into the space of the characters' positions, so that it can be compared
    // with them directly. The viewport has to be the size of the play for this to match the
    // screen.
    const Engine::Vector3<float> point =
        Engine::UnprojectScreenPoint(input.x, input.y, viewProjection, viewport);
    BaseGamePlay::ObjectList& objects = play.GetObjects();
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        GameObject* object = it->Get();
        if (object == nullptr || object->GetKind() != 1) {
            continue;
        }
        auto* character = dynamic_cast<CharacterObject*>(object);
        SceneCharacter* body = character != nullptr ? character->GetSceneCharacterRef().Get() : nullptr;
        if (body == nullptr) {
            continue;
        }
        const Engine::Vector3<float> at = character->GetPosition();
        const float half = body->GetSize() * 0.5f;
        // The position is the middle of the bottom edge: a body of size 2 and height 3 at (10, 0)
        // is hit for x between 9 and 11 and y between 0 and 3, the edges themselves not counting.
        if (point.x > at.x - half && point.x < at.x + half && point.y > at.y &&
            point.y < at.y + body->GetHeight()) {
            GameManager::GetInstance().SetCharacterTapped(true);
            character->PlayRandomAction();
            return true;
        }
    }
    return false;
}

void PoseVillageHero(BaseGamePlay& play) {
    BaseGamePlay::ObjectList& objects = play.GetObjects();
    // Index 0 stands for no node, so a tail of 0 means an empty list.
    if (objects.tail == 0) {
        return;
    }
    auto* character = dynamic_cast<CharacterObject*>(objects.nodes[objects.tail].element.Get());
    if (character == nullptr) {
        return;
    }
    character->SetNamePlateVisible(true);
    character->SetScale(kVillageHeroScale);
    character->SetRotation(kVillageHeroRotation);
}

} // namespace Game
