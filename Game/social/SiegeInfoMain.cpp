// The siege main screen and the previous-season screen: the castle's header, the guild's grade and points,
// the season gauges and countdown, the war state and the level-up marks. They draw only; nothing is sent.
#include "Game/social/SiegeInfo.h"

#include <algorithm>
#include <string>

#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"

namespace Game {

namespace {

using SiegeMainNode = Engine::PointerTo<UINode>;
using SiegeMainText = std::basic_string<unsigned int>;

// Both the main and the previous-season screen use this one timer, so the screen opened last sets
// its duration.
constexpr uint32_t kSiegeMainSeasonTimer = 5;
constexpr const char* kSiegeMainMarker = "siege_guild_ranking";
constexpr const char* kSiegeMainPrevMarker = "siege_guild_ranking_prev";
constexpr const char* kSiegeMainLayout = "ux/mode_siege/ui_mode_siege_main.vyu";
constexpr const char* kSiegeMainPrevLayout = "ux/mode_siege/ui_mode_siege_main_prev_season.vyu";
constexpr const char* kSiegeMainNoGuildLayout = "ux/mode_siege/ui_popup_siege_no_guildjoin.vyu";

// A null root gives a null node, so the helpers below can be chained without a check at each call.
SiegeMainNode SiegeMainFind(const SiegeMainNode& root, const char* name) {
    return root ? root->FindNode(name, true) : SiegeMainNode();
}

void SiegeMainSetText(const SiegeMainNode& root, const char* name, const SiegeMainText& text) {
    if (SiegeMainNode node = SiegeMainFind(root, name)) {
        node->SetText(text);
    }
}

// The flag means hidden, hence the negation. A null node is ignored, which lets a layout leave a
// mark out.
void SiegeMainShow(const SiegeMainNode& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

SiegeMainText SiegeMainUIText(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    return resources != nullptr ? resources->GetUITextU32(key) : SiegeMainText();
}

// A setting read as a whole number; 0 without the resource manager.
int SiegeMainSetting(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return 0;
    }
    const UTF8String text = resources->GetSettingText(key);
    return Engine::StringToInt(std::string(text.begin(), text.end()));
}

SiegeMainText SiegeMainGrouped(int32_t value) {
    return Engine::StringToU32String(Engine::AddThousandsSeparators(Engine::Int64ToString(value, 0)));
}

// The parent of the first marker found in the current scene's UI; null when neither is there.
SiegeMainNode SiegeMainRootOf(const char* marker) {
    SiegeMainNode node = GameManager::GetInstance().FindUINode(marker);
    UINode* parent = node ? node->GetParent().Get() : nullptr;
    return parent != nullptr ? SiegeMainNode(parent) : SiegeMainNode();
}

// The screen of the marker, opened in the current scene when it is not there yet.
SiegeMainNode SiegeMainOpenScreen(const char* marker, const char* layout) {
    // A screen that is already there is reused, so a repeated answer does not open the layout a
    // second time.
    if (SiegeMainNode root = SiegeMainRootOf(marker)) {
        return root;
    }
    return Action::OpenUIFile(layout, false);
}

// Where the guild's points lie between the grade's bounds. Grade 1 has no upper bound and shows full; equal
// bounds (a first cut of 1 with no points) give 0 rather than a division by zero.
float SiegeMainGradeFraction(int32_t points, int lower, int upper) {
    // With bounds 100 and 300, 150 points give 50 / 200 = 0.25, and 300 points or more give 1. The
    // test on upper also covers a grade without an upper bound, which arrives as 0 or less.
    if (points >= upper || upper <= 0) {
        return 1.0f;
    }
    if (upper == lower) {
        return 0.0f;
    }
    return static_cast<float>(points - lower) / static_cast<float>(upper - lower);
}

} // namespace

// The answer may be null, in which case the entry counts keep what the layout shows. Otherwise
// bytes 14 and 15 are read, so it must hold at least 16 bytes.
void SiegeInfo::OpenSiegeMain(const uint8_t* answer) {
    GameManager& manager = GameManager::GetInstance();
    // The duration is set before UpdateSiegeMain, which reads the remaining time for the countdown
    // and the war state.
    manager.SetTimerDuration(kSiegeMainSeasonTimer,
                             static_cast<double>(SiegeMainSetting("siege_season_timer")));
    const SiegeMainNode root = SiegeMainOpenScreen(kSiegeMainMarker, kSiegeMainLayout);
    if (!root) {
        return;
    }
    if (answer != nullptr) {
        // The count is a signed byte, so 0xFF shows as -1. The cast also makes std::to_string
        // print a number.
        SiegeMainSetText(root, "guild_enter_count",
                         Engine::StringToU32String(std::to_string(static_cast<int8_t>(answer[14]))));
        SiegeMainSetText(root, "guild_enter_count_full",
                         Engine::StringToU32String(std::to_string(static_cast<int8_t>(answer[15]))));
    }
    UpdateSiegeMain();
}

// Draws whichever of the two screens is found, the main one first. With neither there the drawing
// is skipped, but the no-guild popup and the pending quest popup are still handled.
void SiegeInfo::UpdateSiegeMain() {
    GameManager& manager = GameManager::GetInstance();
    SiegeMainNode root = SiegeMainRootOf(kSiegeMainMarker);
    if (!root) {
        root = SiegeMainRootOf(kSiegeMainPrevMarker);
    }
    const int level = currentLevel;
    const int siegeLevel = GetSiegeLevel();
    const SiegeMainText castleName = SiegeMainUIText("siege_castle_" + std::to_string(level));
    SiegeMainText title = castleName;
    // Siege level 0 adds no level text, so the title is then the castle's name alone.
    if (siegeLevel != 0) {
        title += SiegeMainUIText("siege_level_" + std::to_string(siegeLevel));
    }
    // The grade follows from the siege level, the castle level and the guild's points. The same
    // three values must go into the bounds further down, or the gauge would not match the grade
    // shown.
    const int grade = manager.GetSiegeGrade(siegeLevel, level, guildPoints);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // A missing user counts as guild index 0 and so gets the no-guild popup as well.
    const int32_t guildIndex = user != nullptr ? static_cast<int32_t>(user->GetGuildIndex()) : 0;
    const double remaining = manager.GetTimerRemaining(kSiegeMainSeasonTimer);

    if (root) {
        // Without a guild only the castle's name is shown here, while "siege_name_txt_2" below
        // gets the full title in either case.
        SiegeMainSetText(root, "siege_name_txt", guildIndex < 1 ? castleName : title);
        SiegeMainSetText(root, "guild_grade_txt",
                         siegeLevel != 0 ? manager.GetSiegeGradeText(grade) : SiegeMainText());
        if (SiegeMainNode mark = SiegeMainFind(root, "guild_grade_mark")) {
            if (UIView* view = mark->GetView().Get()) {
                // The mark's picture is chosen by cut name, so grade 3 uses "siege_lv_3".
                view->SetCutName(("siege_lv_" + std::to_string(grade)).c_str());
            }
        }
        SiegeMainSetText(root, "siege_guild_point_txt", SiegeMainGrouped(guildPoints));
        SiegeMainSetText(root, "siege_my_point_txt", SiegeMainGrouped(myPoints));
        SiegeMainSetText(root, "guild_grade_ponint_txt", manager.GetSiegeGradeText(grade));

        // Stays 0 when the gauge node is absent, and the percent text below then reads 0 too.
        float fraction = 0.0f;
        if (SiegeMainNode gaugeNode = SiegeMainFind(root, "season_point_gague_siege")) {
            fraction =
                SiegeMainGradeFraction(guildPoints, manager.GetSiegeGradePoints(siegeLevel, level, grade),
                                       manager.GetSiegeNextGradePoints(siegeLevel, level, grade));
            // The fraction is worked out before the view's type is tested, so the percent text is
            // right even when the node's view is no bar gauge.
            if (auto* gauge = dynamic_cast<UIBarGauge*>(gaugeNode->GetView().Get())) {
                gauge->SetValue(fraction);
            }
        }
        // The cast cuts the decimals off rather than rounding: 0.999 shows as 99, and 100 appears
        // only at a full gauge.
        SiegeMainSetText(root, "season_point_txt_siege",
                         Engine::StringToU32String(std::to_string(static_cast<int>(fraction * 100.0f))));
        SiegeMainSetText(root, "siege_name_txt_2", title);

        // The countdowns stay current through the per-frame content update of their nodes.
        if (SiegeMainNode reset = SiegeMainFind(root, "season_reset_day_siege")) {
            reset->SetText(manager.MakeRemainTimeText(static_cast<int>(remaining), 2) +
                           SiegeMainUIText("remain"));
            reset->SetFlag(UINode::kFlagRefreshEveryFrame, true);
        }
        if (SiegeMainNode resetGauge = SiegeMainFind(root, "season_reset_day_gague_siege")) {
            if (auto* gauge = dynamic_cast<UIBarGauge*>(resetGauge->GetView().Get())) {
                // Clamped because the gauge is given a share of the season between 0 and 1.
                const double progress = std::clamp(manager.GetTimerProgress(kSiegeMainSeasonTimer), 0.0, 1.0);
                gauge->SetValue(static_cast<float>(progress));
            }
            resetGauge->SetFlag(UINode::kFlagRefreshEveryFrame, true);
        }

        // The war runs on this castle only while the season runs and it is the guild's own, valid castle.
        const bool warOn = remaining > 0.0 && ownCastleLevel != -1 && ownCastleLevel == level && level >= 1 &&
                           level <= kLevelDataSize - 1;
        // The two nodes get opposite values, so the on and off states are never both shown by this
        // call.
        SiegeMainShow(SiegeMainFind(root, "siege_state_on"), warOn);
        SiegeMainShow(SiegeMainFind(root, "siege_state_off"), !warOn);
    }

    if (guildIndex == 0) {
        Action::OpenUIFile(kSiegeMainNoGuildLayout, false);
    }

    if (root) {
        // The button is only ever shown here. When canLevelUp is 0 its flag stays as it was.
        if (canLevelUp != 0) {
            SiegeMainShow(SiegeMainFind(root, "btn_siege_level"), true);
        }
        // The mark needs more than the button does: the castle shown must not be the guild's own,
        // its level must be valid, and its siege level must lie below the maximum. At siege level
        // 5 with a maximum of 5 it is hidden.
        const bool raisable = canLevelUp != 0 && level != ownCastleLevel && level >= 1 &&
                              level <= kLevelDataSize - 1 && siegeLevel < GetMaxSiegeLevel();
        SiegeMainShow(SiegeMainFind(root, "img_siege_lv"), raisable);
    }

    manager.ShowPendingQuestClearPopup();
}

// The castle is stored first, so it is already set when the list is filled, and it stays set even
// if the screen cannot be opened.
void SiegeInfo::OpenPrevSeason(uint32_t castle) {
    prevSeasonCastle = castle;
    GameManager::GetInstance().SetTimerDuration(
        kSiegeMainSeasonTimer, static_cast<double>(SiegeMainSetting("siege_season_timer_prev")));
    if (!SiegeMainOpenScreen(kSiegeMainPrevMarker, kSiegeMainPrevLayout)) {
        return;
    }
    // UpdateSiegeMain looks for the main screen's marker first and draws this screen only when
    // that one is not found.
    UpdateSiegeMain();
    // Tab 3 is refilled after the screen is open, since its view is looked up among the scene's
    // nodes. The true asks for the list to start at the top.
    RefreshTab(3, true);
}

} // namespace Game
