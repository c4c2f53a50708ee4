// Letter-'t' fills of the VIP panel, the stage-skip panel and the tutorial's guide marks in the village and
// on the first world-map stages; the fifth member also holds the arena's topaz reward.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"

#include <algorithm>

namespace Game {

namespace {

using namespace ViewContent;

// The last VIP grade. At this grade the texts about the next one are hidden, and the skip cooldown
// gives way to the unlimited mark.
constexpr int kVipTopGrade = 10;
// VIP constant rows: the grade count a grade needs, stage skips a day, the skip cooldown.
constexpr uint32_t kVipRowGradeCount = 1;
constexpr uint32_t kVipRowDailySkips = 14;
constexpr uint32_t kVipRowSkipCooldown = 15;
// Index of the user's daily counter that is subtracted from the day's skip allowance.
constexpr int kDailySkipsUsed = 5;
constexpr uint32_t kSkipCooldownTimer = 8;
// Ending the skip cooldown costs this many rubies for every started minute.
constexpr int kSkipRubiesPerMinute = 5;
// Guide marks count up from this stage: the digit that ends the node name, less one, is added to
// it, so "tuto_guide_w_b4" belongs to stage 1104.
constexpr uint32_t kGuideFirstStage = 1101;
constexpr uint32_t kGuideSecondStage = 1102;

int VipValueTV(uint32_t row, int grade) {
    return GPMDBManager::GetInstance().GetVipBenefitValue(row, grade);
}

// Whole seconds left, never below zero. The fraction is cut off, so 59.9 remaining seconds count
// as 59, both in the clock text and in the ruby price.
int SkipCooldownSecondsTV() {
    return static_cast<int>(std::max(GameManager::GetInstance().GetTimerRemaining(kSkipCooldownTimer), 0.0));
}

// "mm:ss" of the skip cooldown; the node refreshes every frame while it runs.
void FillSkipCooldownTV(const NodeRef& node) {
    const int secs = SkipCooldownSecondsTV();
    // The flag is set again on each fill. Once less than a second is left it is cleared, so the
    // last refresh writes the zero time and the node then rests.
    SetFlag(node, UINode::kFlagRefreshEveryFrame, secs >= 1);
    const int minutes = secs / 60;
    // 125 seconds give 2 minutes and 5 seconds. Minutes are not carried into hours, so 3600
    // seconds give 60 minutes.
    const int seconds = secs - 60 * minutes;
    SetText(node, Bytes(Engine::IntToString(minutes, 2) + ":" + Engine::IntToString(seconds, 2)));
}

// The world-map guide marks of the first five stages, after the shared hiding test.
bool GuideMarkShownTV(const std::string& name) {
    // The first two marks share the moment when the latest stage is already 1102 but that stage is
    // not open yet: mark 1 stays until it opens, then mark 2 takes over. Marks 3 to 5 compare only
    // the latest stage.
    const GPStageProgress& progress = GPStageProgress::GetInstance();
    const uint32_t latest = progress.GetLatestStage();
    const bool secondOpen = progress.IsStageOpen(kGuideSecondStage) != 0;
    const uint32_t stage = kGuideFirstStage + static_cast<uint32_t>(name.back() - '1');
    if (stage == kGuideFirstStage) {
        return latest == kGuideFirstStage || (latest == kGuideSecondStage && !secondOpen);
    }
    if (stage == kGuideSecondStage) {
        return latest == kGuideSecondStage && secondOpen;
    }
    return latest == stage;
}

// The length test comes first, so exactly one character follows the 14-character prefix. The digit
// range keeps the stage computed from it within 1101 to 1105.
bool IsWorldGuideNameTV(const std::string& name) {
    return name.size() == 15 && name.compare(0, 14, "tuto_guide_w_b") == 0 && name.back() >= '1' &&
           name.back() <= '5';
}

} // namespace

void UIHandler::OnUIViewContentUpdateNeeded_t_3(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 't');
    if (name.empty()) {
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    NodeRef node = NodeOf(view);
    // While a tutorial step runs, all the guide marks below stay hidden; only the grade rate text
    // ignores it.
    const bool stepRuns = GameManager::GetInstance().GetTutorial().IsRunning();
    if (name == "txt_vip_grade_rate") {
        ShowIf(node, user->GetVipGrade() != kVipTopGrade);
    } else if (name == "tuto_guide_main_vil_b") {
        // This mark stays until both flags are set; one of the two is not enough to remove it.
        ShowIf(node, !stepRuns && (user->GetTutorialFlag(5) == 0 || user->GetTutorialFlag(31) == 0));
    } else if (name == "tuto_guide_main_vil_g") {
        // Shown only between two steps: flag 21 must be exactly 1 and flag 22 still 0.
        ShowIf(node, user->GetTutorialFlag(22) == 0 && !stepRuns && user->GetTutorialFlag(21) == 1);
    } else if (IsWorldGuideNameTV(name)) {
        ShowIf(node, user->GetTutorialFlag(5) == 0 && !stepRuns && GuideMarkShownTV(name));
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_t_4(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 't');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    // The unlimited-skips mark never shows, user or not.
    if (name == "txt_skip_count_unlimited_1") {
        Hide(node);
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const int grade = user->GetVipGrade();
    if (name == "txt_vip_grade_count_current") {
        SetNumber(node, static_cast<long long>(user->GetInventory()->GetVipGradeCount()));
    } else if (name == "txt_vip_grade_count_need") {
        // The requirement is read for the grade after the current one. A zero from the table
        // leaves the text as it was instead of printing 0.
        if (const int need = VipValueTV(kVipRowGradeCount, grade + 1); need != 0) {
            SetNumber(node, need);
        }
    } else if (name == "txt_vip_grade_count_current2" || name == "txt_vip_grade_count_need2") {
        // Both names get the same number, the requirement of the grade already held, so this pair
        // reads as a completed count.
        if (const int need = VipValueTV(kVipRowGradeCount, grade); need != 0) {
            SetNumber(node, need);
        }
    } else if (name == "txt_skip_count_1") {
        // Widened before the subtraction and clamped after it: an allowance of 3 with 5 used shows
        // 0, not -2. This can happen whenever more skips were counted than the grade allows.
        const long long left = static_cast<long long>(VipValueTV(kVipRowDailySkips, grade)) -
                               user->GetDailyCount(kDailySkipsUsed);
        SetNumber(node, std::max(left, 0LL));
        Show(node);
    } else if (name == "txt_skip_time_10") {
        // The clock is for grades that have a cooldown value but are below the top one. A zero
        // value hides it here and shows the unserviceable text of the fifth member instead.
        if (grade >= kVipTopGrade || VipValueTV(kVipRowSkipCooldown, grade) == 0) {
            Hide(node);
        } else {
            FillSkipCooldownTV(node);
            Show(node);
        }
    } else if (name == "txt_skip_time_unlimite_10") {
        ShowIf(node, grade >= kVipTopGrade);
    }
}

// The topaz and ruby price texts come before the user lookup because they need only the game
// manager; the names after it depend on the user's VIP grade.
void UIHandler::OnUIViewContentUpdateNeeded_t_5(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 't');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    if (name == "txt_arena_topaz_count") {
        // The standing the arena result saved from before the battle, which the loss annulment is priced by.
        const GPPacketDataArenaUserInfo& mine = GameManager::GetInstance().GetArenaModel().GetMyRecord();
        Text text = Bytes("x");
        text +=
            Number(ArenaModel::GetTopazReward(mine.GetPreviousRankingPoints(), mine.GetPreviousWinStreak()));
        SetText(node, text);
        return;
    }
    if (name == "txt_skip_cooltime_ruby") {
        // Each started minute is charged in full: 61 seconds are one minute and a rest, so 5 + 5 =
        // 10 rubies; exactly 60 cost 5, and 0 cost nothing.
        const int secs = SkipCooldownSecondsTV();
        const int minutes = secs / 60;
        const int price =
            kSkipRubiesPerMinute * minutes + (secs - 60 * minutes > 0 ? kSkipRubiesPerMinute : 0);
        SetNumber(node, price);
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const int grade = user->GetVipGrade();
    if (name == "txt_skip_time_unserviceability_10") {
        ShowIf(node, VipValueTV(kVipRowSkipCooldown, grade) == 0);
    } else if (name == "txt_ruby_num") {
        if (grade == kVipTopGrade) {
            Hide(node);
        } else {
            // What is still missing for the next grade: a requirement of 300 with 120 collected
            // shows 180. The top grade has no next row to read, so it is handled first.
            SetNumber(node, static_cast<long long>(VipValueTV(kVipRowGradeCount, grade + 1)) -
                                static_cast<long long>(user->GetInventory()->GetVipGradeCount()));
        }
    } else if (name == "txt_ruby_ment_1") {
        // The two ment texts are only switched at the top grade; below it they keep the visibility
        // they already have.
        if (grade == kVipTopGrade) {
            Hide(node);
        }
    } else if (name == "txt_ruby_ment_10") {
        if (grade == kVipTopGrade) {
            Show(node);
        }
    }
}

} // namespace Game
