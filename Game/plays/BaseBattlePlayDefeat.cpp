/*
 * Handles the loss of all heroes and builds the defeat screen. OnExterminateHero applies the
 * immediate changes and queues OpenDefeatScreen, which runs two seconds later without any
 * reference to the play and reads the mode, scene and results from the managers. The user's play
 * mode chooses the layout, the retry buttons and the follow-up buttons. The point rows are instead
 * chosen by which nodes the opened layout has, so the helpers look nodes up by name and pass over
 * missing ones.
 */
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/BaseBattlePlay.h"
#include "Game/plays/ResultHeroPortrait.h"
#include "Game/screens/UIHeroInfoPortrait.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/Friend.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/data/rules/GCRandom.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TaskQueue.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Game {

namespace {

constexpr float kDefeatScreenDelay = 2.0f;
constexpr const char* kDefeatMusic = "snd/bgm_05_bluesound.mp3";
constexpr int kTipCount = 8;
constexpr uint32_t kTipCutFile = 30002;
constexpr int kDefeatArenaHeroPose = 79;
constexpr int kDefeatSiegeHeroPose = 9;

// Values of the user's play mode, a different numbering from PlayType: the arena is mode 6 here
// but play type 11.
enum DefeatPlayMode : uint32_t {
    kDefeatStage = 2,
    kDefeatTower = 3,
    kDefeatSiege = 4,
    kDefeatArena = 6,
    kDefeatWeekDungeon = 7,
};

// Play types in which the user has left the battle.
bool HasLeftBattle(PlayType type) {
    // These are PlayType numbers and must not be mixed with DefeatPlayMode, where 3 and 4 mean
    // tower and siege battles.
    return type == 12 || type == 13 || type == 1 || type == 3 || type == 4;
}

// The default serves stage and tower battles, and also mode 0, which stands for having no user.
uint32_t DefeatLayoutOf(uint32_t mode) {
    switch (mode) {
    case kDefeatArena:
        return 460;
    case kDefeatWeekDungeon:
        return 458;
    case kDefeatSiege:
        return 459;
    default:
        return 461;
    }
}

// The week dungeon's retry cost in rubies by level; 0 for a level without a row.
int WeekDungeonRetryRubies(uint32_t level) {
    switch (level) {
    case 1:
        return 12;
    case 2:
        return 30;
    case 3:
        return 60;
    case 4:
        return 200;
    default:
        return 0;
    }
}

// Node texts hold 32-bit characters, so UTF-8 is decoded first and then copied element by element
// into the node's own string type.
UINode::UIString DefeatText(const std::string& text) {
    const std::basic_string<unsigned int> wide = Engine::UTF8ToU32String(text);
    return UINode::UIString(wide.begin(), wide.end());
}

// Without a resource manager the result is empty, so callers can join it with other text
// unchecked.
std::string DefeatUIText(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return {};
    }
    const UTF8String text = resources->GetUIText(key);
    return std::string(text.begin(), text.end());
}

// Pads with a zero, so 6 becomes "06" as the tip keys and cut names need. The buffer has room for
// any int, whose longest form is 11 characters and the terminator.
std::string DefeatTwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

void SetDefeatNodeHidden(UINode* node, bool hidden) {
    if (node != nullptr) {
        node->SetFlag(UINode::kFlagHidden, hidden);
    }
}

// Title, picture and description must belong to the same tip, so one random number from 0 to 7
// drives all three. Without the title or image node nothing is written.
void WriteTip(UINode& layout) {
    Engine::PointerTo<UINode> title = layout.FindNode("txt_lose_game_title", false);
    Engine::PointerTo<UINode> image = layout.FindNode("image_lose_game", false);
    if (!title || !image) {
        return;
    }
    const int tip = GCRandom::Below(kTipCount);
    if (UIView* view = image->GetView().Get()) {
        // Two tips share a cut file: tip 5 uses 30002 + 5 / 2 = 30004 and, counted from 1, the cut
        // "tip_06".
        view->SetCutFileById(static_cast<int>(kTipCutFile) + tip / 2);
        view->SetCutName(("tip_" + DefeatTwoDigits(tip + 1)).c_str());
    }
    title->SetText(DefeatText(DefeatUIText("game_tip_title_" + DefeatTwoDigits(tip + 1))));
    // Description keys are numbered in blocks of 8 per tip, of which seven lines are read: tip 0
    // uses 01 to 07 and tip 5 uses 41 to 47. Changing the number of lines shown must not change
    // the factor 8.
    for (int line = 1; line <= 7; ++line) {
        if (Engine::PointerTo<UINode> node =
                layout.FindNode("txt_lose_game_des" + std::to_string(line), false)) {
            node->SetText(
                DefeatText(DefeatUIText("game_tip_description_" + DefeatTwoDigits(8 * tip + line))));
        }
    }
}

// Shows the buttons that lead on from the defeat. The five base buttons are all looked up before
// any is changed, so a group lacking one of them keeps the look its layout gave it.
void ShowFollowUpButtons(UINode& layout, uint32_t mode) {
    Engine::PointerTo<UINode> group = layout.FindNode("group_reward", false);
    if (!group) {
        return;
    }
    const char* const baseNames[5] = {"btn_village_again", "btn_try_again", "btn_post_stage",
                                      "btn_world_map_again", "btn_limitless_tower_lose"};
    Engine::PointerTo<UINode> base[5];
    for (int i = 0; i < 5; ++i) {
        base[i] = group->FindNode(baseNames[i], false);
        if (!base[i]) {
            return;
        }
    }
    Engine::PointerTo<UINode>& village = base[0];
    Engine::PointerTo<UINode>& tryAgain = base[1];
    Engine::PointerTo<UINode>& postStage = base[2];
    Engine::PointerTo<UINode>& worldMap = base[3];
    Engine::PointerTo<UINode>& tower = base[4];
    // All five start hidden, so each case below names just the buttons it shows.
    for (Engine::PointerTo<UINode>& button : base) {
        button->SetFlag(UINode::kFlagHidden, true);
    }
    GameManager& manager = GameManager::GetInstance();
    const bool friendBattle = manager.GetArenaModel().IsFriendBattle();
    switch (mode) {
    case kDefeatWeekDungeon:
        SetDefeatNodeHidden(village.Get(), false);
        SetDefeatNodeHidden(worldMap.Get(), false);
        break;
    case kDefeatTower:
        SetDefeatNodeHidden(village.Get(), false);
        SetDefeatNodeHidden(tower.Get(), false);
        break;
    case kDefeatStage:
        for (Engine::PointerTo<UINode>* button : {&village, &tryAgain, &postStage, &worldMap}) {
            SetDefeatNodeHidden(button->Get(), false);
        }
        break;
    case kDefeatArena: {
        SetDefeatNodeHidden(village.Get(), false);
        // A friend battle offers no way back into the ranked arena: these two are hidden and the
        // friend battle button, which sits outside the group, is shown instead.
        for (const char* name : {"btn_go_arena", "btn_go_arena_restart"}) {
            if (Engine::PointerTo<UINode> button = group->FindNode(name, false)) {
                button->SetFlag(UINode::kFlagHidden, friendBattle);
            }
        }
        if (friendBattle) {
            SetDefeatNodeHidden(layout.FindNode("btn_go_friend_battle", false).Get(), false);
        }
        if (Engine::PointerTo<UINode> visit = group->FindNode("btn_visit_enemy", false)) {
            visit->SetFlag(UINode::kFlagHidden, false);
            const UINode::UIString name = DefeatText(manager.GetArenaModel().GetOpponent().GetName());
            // Stores the opponent's name as the user to visit before the button can be pressed, as
            // the button itself carries no target.
            manager.GetFriendState().SetVisitUserId(std::u32string(name.begin(), name.end()));
        }
        break;
    }
    case kDefeatSiege:
        SetDefeatNodeHidden(village.Get(), false);
        SetDefeatNodeHidden(layout.FindNode("btn_go_siege", false).Get(), false);
        break;
    // Other modes, and mode 0 without a user, get the stage buttons except the village one.
    default:
        SetDefeatNodeHidden(tryAgain.Get(), false);
        SetDefeatNodeHidden(postStage.Get(), false);
        SetDefeatNodeHidden(worldMap.Get(), false);
        break;
    }
}

// Runs for each mode; a layout without arena or siege nodes passes through without those rows
// being written. The arena's fame and point rows are filled in and then hidden for a friend
// battle.
void WritePointRows(UINode& layout) {
    GameManager& manager = GameManager::GetInstance();
    const ArenaModel& arena = manager.GetArenaModel();
    const bool friendBattle = arena.IsFriendBattle();
    const uint32_t before = manager.GetBattlePointsBefore();
    const uint32_t after = manager.GetBattlePointsAfter();
    // The values are unsigned, so the smaller is taken from the larger: 1200 before and 1185 after
    // give 15, where a plain after - before would wrap to a number above four billion. The sign is
    // part of the row's text.
    const uint32_t difference = after >= before ? after - before : before - after;
    if (Engine::PointerTo<UINode> fame = layout.FindNode("arena_add_fame", false)) {
        if (UIView* view = fame->GetView().Get()) {
            // The gain is drawn as a picture: a text such as "+12" is the name of the cut, so the
            // number must have a cut of that name.
            view->SetCutName(("+" + std::to_string(manager.GetArenaFameGained())).c_str());
        }
        fame->SetFlag(UINode::kFlagHidden, friendBattle);
    }
    if (Engine::PointerTo<UINode> points = layout.FindNode("arena_base_pt", false)) {
        points->SetText(DefeatText(std::to_string(after)));
        points->SetFlag(UINode::kFlagHidden, friendBattle);
    }
    if (Engine::PointerTo<UINode> change = layout.FindNode("arena_new_pt", false)) {
        change->SetText(
            DefeatText(DefeatUIText("arena_point_color_lose") + "(-" + std::to_string(difference) + ")"));
        change->SetFlag(UINode::kFlagHidden, friendBattle);
    }
    if (Engine::PointerTo<UINode> topaz = layout.FindNode("arena_topaz_pt", false)) {
        const GPPacketDataArenaUserInfo& mine = arena.GetMyRecord();
        // The reward is worked out from the record's previous points and win streak, not from the
        // points shown in the rows above.
        topaz->SetText(DefeatText("x" + std::to_string(ArenaModel::GetTopazReward(
                                            mine.GetPreviousRankingPoints(), mine.GetPreviousWinStreak()))));
    }
    // The arena's loser stands still: no victory after the load.
    if (Engine::PointerTo<UINode> hero = layout.FindNode("arena_lose_hero", false)) {
        // A view of another class gives null here, and the hero is then shown without touching its
        // victory setting.
        if (auto* portrait = dynamic_cast<UIHeroInfoPortrait*>(hero->GetView().Get())) {
            portrait->SetVictoryAnimation(0);
        }
        ShowRepresentativeHero(hero.Get(), ResultHeroModel::Record, kDefeatArenaHeroPose);
    }
    if (Engine::PointerTo<UINode> points = layout.FindNode("siege_base_pt", false)) {
        points->SetText(DefeatText(Engine::AddThousandsSeparators(std::to_string(after))));
    }
    if (Engine::PointerTo<UINode> change = layout.FindNode("siege_new_pt", false)) {
        change->SetText(DefeatText(DefeatUIText("siege_point_color") + "(+" +
                                   Engine::AddThousandsSeparators(std::to_string(difference)) + ")"));
    }
    ShowRepresentativeHero(layout.FindNode("siege_result_hero", false).Get(), ResultHeroModel::Template,
                           kDefeatSiegeHeroPose);
}

} // namespace

// Runs at the moment the last hero falls. The sleep setting returns to the player's option here
// already, without waiting for Unload.
void BaseBattlePlay::OnExterminateHero() {
    GameManager& manager = GameManager::GetInstance();
    SetAutoSleep(manager.GetOptionPowerSavingMode());
    manager.PlayStartEffect();
    GCClientManager& client = GCClientManager::GetInstance();
    GCLocalUser* user = client.GetUser();
    const uint32_t mode = user != nullptr ? user->GetPlayMode() : 0;
    manager.SetHeroesExterminated(true);
    // Only stage battles restore the team snapshot, and they do so now rather than when the screen
    // opens.
    if (mode == kDefeatStage) {
        client.RestoreTeamSnapshotA();
    }
    // Holds nothing of the play: the screen looks everything up when it opens.
    Engine::DelayedCall::Push(manager.GetTaskQueue().Get(), kDefeatScreenDelay, &OpenDefeatScreen);
}

// Static, because the play that queued it may be gone after the delay. Everything it shows is read
// at the time it opens.
void BaseBattlePlay::OpenDefeatScreen() {
    // Checked when the task runs: the user can leave the battle during the two seconds, and the
    // screen would then open over another play.
    if (HasLeftBattle(PlayModuleManager::GetInstance().GetCurrentPlayType())) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    Engine::PointerTo<Scene> scene = manager.GetScene();
    if (!scene || !scene->GetUIRoot()) {
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const uint32_t mode = user != nullptr ? user->GetPlayMode() : 0;
    // Starts before the layout is opened, so the defeat music replaces the battle music even when
    // no layout comes up.
    Action::PlayBGM(kDefeatMusic, false);
    Engine::PointerTo<UINode> layout = scene->OpenUIById(DefeatLayoutOf(mode), false, false);
    if (!layout) {
        return;
    }
    if (mode == kDefeatWeekDungeon && layout->FindNode("btn_retry_open_popup", false)) {
        // The last two digits of the stage id are the level: 40103 gives 103, then 3, which costs
        // 60 rubies.
        const int rubies = WeekDungeonRetryRubies(manager.GetWeekDungeonStageId() % 40000 % 100);
        Engine::PointerTo<UINode> count = layout->FindNode("txt_ruby_count", false);
        // A level without a row leaves the layout's own text.
        if (count && rubies != 0) {
            count->SetText(DefeatText("x" + std::to_string(rubies)));
        }
    }
    if (Engine::PointerTo<UINode> tipText = layout->FindNode("txt_game_tip", false)) {
        if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
            const UTF8String tip = resources->GetRandomTip(3);
            tipText->SetText(DefeatText(std::string(tip.begin(), tip.end())));
        }
    }
    WriteTip(*layout);
    if (Engine::PointerTo<UINode> retry = layout->FindNode("btn_retry_adv", false)) {
        // Stage and tower defeats share one layout, so each of its two retry buttons is hidden
        // unless the mode is its own. The price node is searched inside the button and written for
        // that mode alone.
        retry->SetFlag(UINode::kFlagHidden, mode != kDefeatStage);
        Engine::PointerTo<UINode> cost = retry->FindNode("txt_topaz_count_adv", false);
        if (mode == kDefeatStage && cost) {
            cost->SetText(DefeatText("x" + std::to_string(manager.GetBattlefieldTopazCount())));
        }
    }
    if (Engine::PointerTo<UINode> retry = layout->FindNode("btn_retry_tower", false)) {
        retry->SetFlag(UINode::kFlagHidden, mode != kDefeatTower);
        Engine::PointerTo<UINode> cost = retry->FindNode("txt_topaz_count_tower", false);
        if (mode == kDefeatTower && cost) {
            cost->SetText(DefeatText("x" + std::to_string(manager.GetTowerTopazCount())));
        }
    }
    ShowFollowUpButtons(*layout, mode);
    WritePointRows(*layout);
}

} // namespace Game
