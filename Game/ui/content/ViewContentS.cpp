// Fills of the names beginning with 's': the battle-speed menu, the upgrade material icons, server and
// stage texts, the battle clock, the chosen stage's monsters, the season countdowns and gates, the
// costume-shop button and the player-skill presets.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPGame.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/ArenaPlay.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/BattlefieldPlay.h"
#include "Game/plays/LimitlessTowerPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/WeekDungeonPlay.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIBarGauge.h"

#include <cmath>
#include <cstdio>
#include <list>

namespace Game {

namespace {

using namespace ViewContent;

// Timer shared by the arena countdown, its gauge and FillSeasonGate, so all three follow the same
// season.
constexpr uint32_t kSeasonArenaTimer = 3;
constexpr uint32_t kSeasonSiegeTimer = 5;
// Length from which FillBattleClock counts down in play mode 6; the clock therefore starts at
// 10:00.
constexpr double kArenaClockSeconds = 600.0;
// The kind of play on which the client manager's arena handling ends a battle whose clock ran out.
constexpr uint32_t kArenaTimeOverGameType = 29;
constexpr uint32_t kStageTutorialPlay = 10;

// Empties the icon completely; used when there is no upgrade row and so no material to show.
void ClearStageIcon(UIHeroIcon& icon) {
    icon.SetIcon(0);
    icon.SetGrade(0);
    icon.SetEnchantLevel(0);
    icon.SetLevel(0);
    icon.ShowLeaderMark(false);
}

// Icon and grade of the hero template when it exists; the marks cleared either way.
void SetStageTemplateIcon(UIHeroIcon& icon, uint32_t heroTemplateId) {
    // An unknown template leaves the earlier picture and grade in place, so callers deal with id 0
    // through ClearStageIcon.
    if (const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(heroTemplateId)) {
        icon.SetIcon(hero->GetIconID());
        icon.SetGrade(hero->GetGrade());
    }
    icon.SetEnchantLevel(0);
    icon.SetLevel(0);
    icon.ShowLeaderMark(false);
}

// The same level goes to red, green and blue with alpha kept at 1: 0.5 darkens the node without
// making it transparent.
void TintStageNode(const NodeRef& node, float level) {
    const float rgba[4] = {level, level, level, 1.0f};
    node->SetColor(rgba, false);
}

// Folds a missing upgrade row into id 0, which the two icon fills read as no material needed.
uint32_t UpgradeMaterialTemplate(UIHandler& handler) {
    const GPMDBHeroUpgradeTemplate* record = handler.FindUpgradeHeroViews(nullptr, nullptr);
    return record != nullptr ? record->GetMaterialTemplateID() : 0;
}

// Both callers ask this before they look up the chosen heroes, as the choice is made in these two
// lists.
bool BothHeroListsOpen() {
    GameManager& manager = GameManager::GetInstance();
    return manager.GetHeroCardVerticalScrollView() && manager.GetHeroCardEnchantVerticalScrollView();
}

// Shows which material the upgrade asks for and takes no account of whether one has been chosen,
// so unlike FillUpgradeMaterialIcon it does not tint the node.
void FillUpgradeMaterialPopup(UIHandler& handler, const NodeRef& node) {
    auto* icon = ViewOf<UIHeroIcon>(node);
    if (icon == nullptr) {
        return;
    }
    const uint32_t id = UpgradeMaterialTemplate(handler);
    if (id == 0) {
        ClearStageIcon(*icon);
    } else {
        SetStageTemplateIcon(*icon, id);
    }
}

// Paints in two passes: first the required material, dimmed, as a placeholder; then, if the chosen
// material is the right one, its own values at full brightness. A return between the passes leaves
// the placeholder standing.
void FillUpgradeMaterialIcon(UIHandler& handler, const NodeRef& node) {
    auto* icon = ViewOf<UIHeroIcon>(node);
    if (icon == nullptr) {
        return;
    }
    const uint32_t id = UpgradeMaterialTemplate(handler);
    if (id == 0) {
        ClearStageIcon(*icon);
        // Back to full brightness, since an earlier fill may have left the node dimmed.
        TintStageNode(node, 1.0f);
    } else {
        SetStageTemplateIcon(*icon, id);
        TintStageNode(node, 0.5f);
    }
    if (!BothHeroListsOpen()) {
        return;
    }
    GPMoveObject* hero = nullptr;
    GPMoveObject* material = nullptr;
    handler.FindEnchantHeroViews(&hero, &material);
    // The material must be another hero than the target and match the required template. The test
    // for template 0 matters when no upgrade row exists: id is 0 then, and two zeros would
    // otherwise count as a match.
    if (material == nullptr || material == hero || material->GetTemplateID() == 0 ||
        material->GetTemplateID() != id) {
        return;
    }
    const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(id);
    icon->SetIcon(heroTemplate != nullptr ? heroTemplate->GetIconID() : 0);
    // Grade, enchant and level come from the chosen hero, replacing the template's grade and the
    // zeros of the first pass.
    icon->SetGrade(material->GetGrade());
    icon->SetEnchantLevel(material->GetEnchant());
    icon->SetLevel(material->GetLevel());
    icon->ShowLeaderMark(false);
    TintStageNode(node, 1.0f);
}

void FillLastMaterialCard(UIHandler& handler, const NodeRef& node) {
    auto* card = ViewOf<UIHeroCard>(node);
    if (card == nullptr || !BothHeroListsOpen()) {
        return;
    }
    GPMoveObject* material = nullptr;
    handler.FindEnchantHeroViews(nullptr, &material);
    // Without a chosen material the card is given UID 0, so it does not keep the hero set before.
    card->SetHeroUID(material != nullptr ? material->GetUID() : 0);
}

// The seconds the battle has run, from the play the mode plays in; negative when that play is missing.
double StagePlaySeconds(uint32_t playMode) {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    Engine::PointerTo<BaseGamePlay> play;
    switch (playMode) {
    // Mode 2 covers both the tutorial and the ordinary battlefield, so the current play type
    // decides which play holds the time.
    case 2:
        play = plays.GetCurrentPlayType() == kStageTutorialPlay ? plays.GetCurrentPlay()
                                                                : plays.GetPlay(BattlefieldPlay::kType);
        break;
    case 3:
        play = plays.GetPlay(LimitlessTowerPlay::kType);
        break;
    case 6:
        play = plays.GetPlay(ArenaPlay::kType);
        break;
    case 7:
        play = plays.GetPlay(WeekDungeonPlay::kType);
        break;
    default:
        play = plays.GetPlay(BattlefieldPlay::kType);
        break;
    }
    // A running time is not negative, so -1 can stand for a missing play; FillBattleClock then
    // leaves the text alone.
    return play ? play->GetPlayTime() : -1.0;
}

// Counts up in most modes and down in mode 6. There it does more than draw: the fill that finds
// the time used up also moves the battle on to its time-over state.
void FillBattleClock(const NodeRef& node) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const uint32_t mode = user->GetPlayMode();
    double t = StagePlaySeconds(mode);
    if (t < 0.0) {
        return;
    }
    if (mode == 6) {
        t = kArenaClockSeconds - t;
        if (t <= 0.0) {
            GameManager& manager = GameManager::GetInstance();
            // Only state 1 is moved on, and it becomes 2 at once, so later refreshes at zero do
            // not set the game type again.
            if (manager.battleResultState == 1) {
                manager.battleResultState = 2;
                GCClientManager::GetInstance().GetStageState()->SetGameType(kArenaTimeOverGameType);
            }
            // Held at zero so that a late refresh shows 00:00 and no negative time.
            t = 0.0;
        }
    }
    // Minutes are not wrapped into hours: 3725 seconds read 62:05. In the arena, 425.5 seconds
    // played leave 174.5, shown as 02:54.
    const long long minutes = static_cast<long long>(t / 60.0);
    const long long seconds = static_cast<long long>(t) % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
    SetText(node, Bytes(text));
}

// A stage id of 0 means that none is selected, so no lookup is made; callers get null for that as
// well as for an unknown id.
const GPMDBStageTemplate* SelectedStageTemplate() {
    const uint32_t id = GameManager::GetInstance().GetSelectedStageId();
    return id != 0 ? GPMDBManager::GetInstance().FindStageTemplate(id) : nullptr;
}

// Slots are 0 to 4, taken from the last digit of the view name; the default branch serves slot 4.
uint32_t StageMonsterId(const GPMDBStageTemplate& stage, int slot) {
    switch (slot) {
    case 0:
        return stage.GetMonsterID0();
    case 1:
        return stage.GetMonsterID1();
    case 2:
        return stage.GetMonsterID2();
    case 3:
        return stage.GetMonsterID3();
    default:
        return stage.GetMonsterID4();
    }
}

void FillStageMonster(const NodeRef& node, int slot) {
    auto* icon = ViewOf<UIHeroIcon>(node);
    const GPMDBStageTemplate* stage = SelectedStageTemplate();
    if (icon == nullptr || stage == nullptr) {
        return;
    }
    const uint32_t id = StageMonsterId(*stage, slot);
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(id);
    // A slot whose monster id has no template is unused by this stage, so its icon is hidden.
    // Without a selected stage the icon is left as it was, by the return above.
    if (hero == nullptr) {
        Hide(node);
        return;
    }
    icon->heroTemplateId = id;
    icon->SetGrade(hero->GetGrade());
    icon->SetIcon(hero->GetIconID());
    if (hero->IsBoss() != 0) {
        icon->ShowBossMark(true);
    }
}

void FillSeasonTime(const NodeRef& node, uint32_t timer) {
    GameManager& manager = GameManager::GetInstance();
    const double left = manager.GetTimerRemaining(timer);
    // Cut to whole seconds for the text, while the test below uses the exact value: with 0.4
    // seconds left the prefix is still added.
    Text text = manager.MakeRemainTimeText(static_cast<int>(left), 2);
    if (left > 0.0) {
        text = UIText("remain") + text;
    }
    SetText(node, text);
}

void FillSeasonGauge(const NodeRef& node, uint32_t timer) {
    // The node is checked to be a gauge first; under any other kind of view nothing is changed.
    if (ViewOf<UIBarGauge>(node) != nullptr) {
        SetGauge(node, static_cast<float>(GameManager::GetInstance().GetTimerProgress(timer)));
    }
}

// Usable only while the arena season runs: disabled, without action and darkened otherwise.
void FillSeasonGate(const NodeRef& node) {
    const bool running = GameManager::GetInstance().GetTimerRemaining(kSeasonArenaTimer) > 0.0;
    // Both flags and the darkness are written in either case, so a fill during a running season
    // undoes what an earlier one blocked.
    node->SetFlag(UINode::kFlagDisabled, !running);
    node->SetFlag(UINode::kFlagActionSuppressed, !running);
    node->SetDarkness(running ? 0.0f : 0.75f);
}

// Formations 1 to 4 have a name; for another value null tells the caller to keep the label's text.
const char* FormationNameKey(uint32_t formation) {
    switch (formation) {
    case 1:
        return "select_deck_formation_name_23";
    case 2:
        return "select_deck_formation_name_32";
    case 3:
        return "select_deck_formation_name_14";
    case 4:
        return "select_deck_formation_name_41";
    default:
        return nullptr;
    }
}

// Zones 1 to 4 map to a text key; null for another zone makes stage_level keep its text.
const char* WorldMapLevelKey(int zone) {
    switch (zone) {
    case 1:
        return "easy";
    case 2:
        return "normal";
    case 3:
        return "hard";
    case 4:
        return "test";
    default:
        return nullptr;
    }
}

void FillPresetTab(const NodeRef& node, int index) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Only the tab of the active preset is selected; the others are not deselected here.
    if (user != nullptr && user->GetSkillPresetIndex() == index) {
        Select(node);
    }
}

void FillPresetLayout(const std::string& name, const char* kind) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Presets are numbered 0 to 2, and the limit keeps the file name below within 01 to 03.
    if (user == nullptr || user->GetSkillPresetIndex() > 2) {
        return;
    }
    char path[96];
    // The index is raised by one for the file name: preset 1 with kind arena loads
    // ui_player_skill_preset_02_arena.vyu into the node that bears the view's name.
    std::snprintf(path, sizeof path, "ux/player_skill/ui_player_skill_preset_0%d_%s.vyu",
                  user->GetSkillPresetIndex() + 1, kind);
    Action::SetUIFileToNode(path, name);
}

} // namespace

void UIHandler::OnUIViewContentUpdateNeeded_s(Engine::WeakPointerTo<UIView> view, bool onLoad) {
    const std::string name = NameFor(view, 's');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    if (name == "speed_menu") {
        if (GCClientManager::GetInstance().GetUser() == nullptr) {
            return;
        }
        const int speed = GetBattleSpeed();
        // Only the speeds 1, 2 and 4 have a menu layout, numbered 63, 64 and 65; another speed
        // keeps the layout already loaded.
        if (speed == 1 || speed == 2 || speed == 4) {
            LoadLayoutInto(speed == 1 ? 63 : speed == 2 ? 64 : 65, name);
        }
    } else if (name == "source_deck_02_popup") {
        FillUpgradeMaterialPopup(*this, node);
    } else if (name == "source_deck") {
        FillLastMaterialCard(*this, node);
    } else if (name == "source_deck_02") {
        FillUpgradeMaterialIcon(*this, node);
    } else if (name == "server_name") {
        SetText(node, Engine::UTF8ToU32String(GCClientManager::GetInstance().GetServerName()));
    } else if (name == "stage_title") {
        SetUtf8Text(node, GetStageName());
    } else if (name == "stage_times") {
        FillBattleClock(node);
    } else if (onLoad && (name == "stage_monster0" || name == "stage_monster1")) {
        // Slots 0 and 1 are filled here and slots 2 to 4 in OnUIViewContentUpdateNeeded_s_2, both
        // on load only.
        FillStageMonster(node, name.back() - '0');
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_s_2(Engine::WeakPointerTo<UIView> view, bool onLoad) {
    const std::string name = NameFor(view, 's');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    if (name == "stage_monster2" || name == "stage_monster3" || name == "stage_monster4") {
        if (onLoad) {
            FillStageMonster(node, name.back() - '0');
        }
    } else if (name == "stage_monster_txt" || name == "stage_name" || name == "stage_name_number") {
        // An update that is not a load is treated like a missing stage, so these three texts are
        // set once per load.
        const GPMDBStageTemplate* stage = onLoad ? SelectedStageTemplate() : nullptr;
        if (stage == nullptr) {
            return;
        }
        SetUtf8Text(node, name == "stage_monster_txt" ? stage->GetMonsterText()
                          : name == "stage_name"      ? stage->GetName()
                                                      : stage->GetNumberText());
    } else if (name == "stage_txt_battle_type") {
        if (GCClientManager::GetInstance().GetUser() == nullptr) {
            return;
        }
        // A null key skips the fill, so an unnamed formation does not blank the label.
        if (const char* key = FormationNameKey(GetCurrentDeckFormation())) {
            SetText(node, UIText(key));
        }
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_s_3(Engine::WeakPointerTo<UIView> view, bool onLoad) {
    const std::string name = NameFor(view, 's');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    if (name == "stage_level") {
        if (const char* key = WorldMapLevelKey(GameManager::GetInstance().GetWorldMapZone())) {
            const Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();
            // The label is two translated texts in a row, the common prefix and then the level of
            // the world map zone.
            const UTF8String joined = resources->GetUIText("!att_2") + resources->GetUIText(key);
            SetUtf8Text(node, std::string(joined.begin(), joined.end()));
        }
    } else if (name == "stage_exp") {
        // Not bound to loading, unlike the stage's name and number, so the value follows a changed
        // selection on later updates.
        if (const GPMDBStageTemplate* stage = SelectedStageTemplate()) {
            SetNumber(node, stage->GetExp());
        }
    } else if (name == "season_reset_day_siege") {
        FillSeasonTime(node, kSeasonSiegeTimer);
    } else if (name == "season_reset_day_gague_siege") {
        FillSeasonGauge(node, kSeasonSiegeTimer);
    } else if (name == "season_reset_day") {
        FillSeasonTime(node, kSeasonArenaTimer);
    } else if (name == "season_reset_day_gague") {
        FillSeasonGauge(node, kSeasonArenaTimer);
    } else if (name == "season_arena_ready" && onLoad) {
        // Gated on load only, whereas season_revive_cash in the next method is gated again at each
        // update.
        FillSeasonGate(node);
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_s_4(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 's');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    if (name == "season_revive_cash") {
        FillSeasonGate(node);
    } else if (name == "show_costume_shop") {
        const GCHero* hero = GameManager::GetInstance().GetSelectedHero();
        if (hero == nullptr) {
            return;
        }
        std::list<uint32_t> costumes;
        GPMDBManager::GetInstance().GetCostumesOfHero(hero->GetTemplateID(), &costumes);
        // The button is only ever shown here; for a hero without costumes, or with no hero
        // selected, it keeps the visibility it had.
        if (!costumes.empty()) {
            Show(node);
        }
    } else if (name == "skilltree_preset_01" || name == "skilltree_preset_02" ||
               name == "skilltree_preset_03") {
        // Names count from 01 and presets from 0, so subtracting the character 1 turns
        // skilltree_preset_03 into index 2.
        FillPresetTab(node, name.back() - '1');
    } else if (name == "select_preset_normal") {
        // The name is passed on because the layout is loaded by node name; the normal and the
        // arena view use the same preset index and differ only in the file's ending.
        FillPresetLayout(name, "normal");
    } else if (name == "select_preset_arena") {
        FillPresetLayout(name, "arena");
    }
}

} // namespace Game
