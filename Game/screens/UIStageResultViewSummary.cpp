// The stage result's summary panels, clear time and the buttons that lead on.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/screens/ResultPanels.h"
#include "Game/screens/UIStageResultView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/ServerSettings.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

#include <string>

namespace Game {

namespace {

using ResultPanels::Find;
using ResultPanels::NodeRef;
using ResultPanels::Show;

constexpr int kSummaryVipGoldBenefit = 4;
constexpr int kSummaryGuestPlatform = 2;
constexpr int kSummarySecretDungeonEntry = 8;
constexpr int kSummaryDeckSlots = 5;
constexpr int kSummaryTutorialHeroLevel = 30;
constexpr uint32_t kSummaryTutorialEffectStage = 1210;

// Stages with a tutorial step of their own.
struct SummaryTutorialStage {
    // Compared with the current stage id; each id appears once in the table, so the search can
    // stop at the first match.
    uint32_t stageId;
    // Index into the user's tutorial flags; the step is due while that byte is 0.
    int byte;
};
constexpr SummaryTutorialStage kSummaryTutorialStages[] = {
    {1102, 3},  {1105, 7},  {1106, 10}, {1108, 17}, {1205, 20},   {3710, 30},
    {3820, 32}, {3910, 33}, {3914, 34}, {3915, 35}, {103005, 36},
};

// Without a resource manager the key itself is returned, so the clear time would read "2minute"
// rather than lose its unit.
std::string SummaryUIText(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return key;
    }
    const UTF8String text = resources->GetUIText(key);
    return std::string(text.begin(), text.end());
}

// The text of a percent the bonus lines show: whole percent, truncated in single precision.
int SummaryRatePercent(float rate) {
    // A rate of 0.155 gives 15, not 16.
    const float scaled = rate * 100.0f;
    return static_cast<int>(scaled);
}

// The platform or the server mode alone is enough to hide the lines.
bool SummaryPeltaHidden() {
    return GameManager::GetInstance().GetMessengerPlatform() == kSummaryGuestPlatform ||
           ServerSettings::GetInstance().IsAlternateServerMode();
}

// A stage outside the table is never due. The table indexes up to 36, so the array must hold at
// least 37 bytes.
bool SummaryStageTutorialDue(uint32_t stageId, const uint8_t* bytes) {
    for (const SummaryTutorialStage& stage : kSummaryTutorialStages) {
        if (stage.stageId == stageId) {
            // The second stage's step waits for the item step before it.
            return bytes[stage.byte] == 0 || (stageId == 1105 && bytes[6] == 0);
        }
    }
    return false;
}

// Empty slots are skipped. The level must be exactly 30: a deck with heroes of level 29 and 31
// does not count.
bool SummaryDeckHasTutorialHero(GCLocalUser& user) {
    const GPDeck* deck = user.GetCurrentDeck();
    if (deck == nullptr) {
        return false;
    }
    for (int slot = 0; slot < kSummaryDeckSlots; ++slot) {
        const GPMoveObject* hero = deck->GetHero(slot);
        if (hero != nullptr && hero->GetLevel() == kSummaryTutorialHeroLevel) {
            return true;
        }
    }
    return false;
}

// Back to the village, where the next tutorial step waits.
void SummaryTutorialArrangement(const NodeRef& group) {
    // The effect version of the tutorial button replaces the plain one.
    Show(Find(group, "btn_next_tutorial"), false);
    Show(Find(group, "btn_next_tutorial_eff"), true);
    Show(Find(group, "btn_next_village"), true);
    // FillNavigation may already have shown some of these for mode 2, so this has to run after its
    // Show calls. The gold room button is not listed because FillNavigation hides it before
    // choosing a mode.
    for (const char* name : {"btn_world_map", "btn_limitless_tower", "btn_try_again", "btn_next_stage"}) {
        Show(Find(group, name), false);
    }
    // The search for this button starts at the group's parent rather than at the group.
    const NodeRef parent(group->GetParent());
    Show(Find(parent, "btn_try_hero"), false);
}

} // namespace

// Chooses the visible panels by mode. The bound members are filled for mode 2 only; the other
// modes get at most the clear time.
void UIStageResultView::FillSummary(const NodeRef& root, uint32_t mode) {
    const NodeRef result = Find(root, "clear_result");
    const NodeRef time = Find(root, "clear_result_time");
    const NodeRef account = Find(root, "clear_result_account");
    if (!result || !time || !account) {
        return;
    }
    switch (mode) {
    case 2:
        // The time panel starts hidden and FillClearTime shows it once it has a time, so each
        // early return there leaves it hidden instead of showing placeholder digits.
        Show(time, false);
        Show(result, true);
        Show(account, true);
        FillGains();
        FillVipLines();
        FillPeltaLine();
        FillAccount(root);
        FillClearTime(root, mode);
        break;
    case 3:
        Show(time, false);
        Show(result, false);
        Show(account, false);
        FillClearTime(root, mode);
        break;
    case 6:
        // Mode 6 shows no clear time; the other two panels stay as laid out.
        Show(time, false);
        break;
    case 7:
        // Shown before filling, unlike modes 2 and 3, so here the panel stays visible even when
        // FillClearTime returns early.
        Show(time, true);
        Show(result, false);
        Show(account, false);
        FillClearTime(root, mode);
        break;
    default:
        // The remaining modes leave all three panels as laid out, and the time panel is shown if a
        // time can be read.
        FillClearTime(root, mode);
        break;
    }
}

// Experience comes before gold in the record. The gold of the reward panel is a separate entry,
// values[2], read by FillCurrencyReward.
void UIStageResultView::FillGains() {
    const GCClientManager::Result300& stage = GCClientManager::GetInstance().GetResult300();
    const int gold = static_cast<int>(stage.values[1]);
    const int exp = static_cast<int>(stage.values[0]);
    if (UITextbox* box = goldGainText.Get()) {
        // Set to 0 first so that the count runs up from zero to the gain.
        box->SetNumber(0);
        box->StartNumberCount(gold, static_cast<float>(gold), 0.0f, false, false);
    }
    if (UITextbox* box = expGainText.Get()) {
        box->SetNumber(0);
        box->StartNumberCount(exp, static_cast<float>(exp), 0.0f, false, false);
    }
}

// VIP grade 0 hides the labels and counts together. Without a user, or with one of the four nodes
// unbound, their visibility is left alone.
void UIStageResultView::FillVipLines() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (!vipExpLabel || !vipExpValue || !vipGoldLabel || !vipGoldValue || user == nullptr) {
        return;
    }
    const int grade = user->GetVipGrade();
    const bool shown = grade != 0;
    for (const NodeRef& node : {vipExpLabel, vipExpValue, vipGoldLabel, vipGoldValue}) {
        Show(node, shown);
    }
    if (!shown) {
        return;
    }
    // One benefit value serves both lines, so experience and gold show the same percentage. A
    // value of 1500 is written as "15", without the percent sign that the reward panel adds.
    const int percent = GPMDBManager::GetInstance().GetVipBenefitValue(kSummaryVipGoldBenefit, grade) / 100;
    ResultPanels::SetNumberText(vipExpValue, std::to_string(percent));
    ResultPanels::SetNumberText(vipGoldValue, std::to_string(percent));
}

void UIStageResultView::FillPeltaLine() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (!peltaGoldLabel || !peltaGoldValue || !peltaOnlyGoldLabel || !peltaOnlyGoldValue || user == nullptr) {
        return;
    }
    Show(peltaGoldLabel, false);
    Show(peltaOnlyGoldLabel, false);
    if (user->GetPeltaVipType() != 0) {
        const std::string text =
            std::to_string(SummaryRatePercent(GCClientManager::GetInstance().GetResult300().rate));
        // The two labels are alternatives: the "only" one is for a user without a VIP grade, the
        // other for a user who also has the VIP lines.
        if (user->GetVipGrade() == 0) {
            Show(peltaOnlyGoldLabel, true);
            ResultPanels::SetNumberText(peltaOnlyGoldValue, text);
        } else {
            Show(peltaGoldLabel, true);
            ResultPanels::SetNumberText(peltaGoldValue, text);
        }
    }
    // Comes last so that it overrides the label chosen above.
    if (SummaryPeltaHidden()) {
        Show(peltaGoldLabel, false);
        Show(peltaOnlyGoldLabel, false);
    }
}

// The level texts come from the bound members and the rest is looked up under the root.
// FillAccountPanel is called only with all seven parts present, so a layout lacking one leaves the
// whole account panel unfilled.
void UIStageResultView::FillAccount(const NodeRef& root) {
    ResultPanels::AccountPanel panel;
    panel.level = levelText.Get();
    panel.levelShadow = levelShadowText.Get();
    panel.name = Find(root, "text_result_name");
    panel.nameShadow = Find(root, "text_result_name_shadow");
    panel.gauge = ResultPanels::GaugeOf(Find(root, "result_account_gauge"));
    panel.gaugeAtOnce = ResultPanels::GaugeOf(Find(root, "result_account_gauge0"));
    panel.percentText = Find(root, "text_result_exp");
    if (panel.level == nullptr || panel.levelShadow == nullptr || !panel.name || !panel.nameShadow ||
        panel.gauge == nullptr || panel.gaugeAtOnce == nullptr || !panel.percentText) {
        return;
    }
    ResultPanels::FillAccountPanel(panel);
}

// The time panel is shown only after the last early return, when a time is known.
void UIStageResultView::FillClearTime(const NodeRef& root, uint32_t mode) {
    const NodeRef minutes1 = Find(root, "txt_min_playtime_1");
    const NodeRef minutes2 = Find(root, "txt_min_playtime_2");
    const NodeRef seconds1 = Find(root, "txt_sec_playtime_1");
    const NodeRef seconds2 = Find(root, "txt_sec_playtime_2");
    if (!minutes1 || !minutes2 || !seconds1 || !seconds2) {
        return;
    }
    // A running tutorial suppresses the time in every mode but 7.
    if (mode != 7 && GameManager::GetInstance().GetTutorial().IsRunning()) {
        return;
    }
    int64_t minutes = 0;
    int64_t seconds = 0;
    if (mode == 2) {
        const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
        if (user == nullptr) {
            return;
        }
        // The stage time is taken from the user record in whole seconds: 135 gives 2 minutes and
        // 15 seconds.
        const uint32_t t = user->GetClearTime();
        minutes = t / 60;
        seconds = t % 60;
    } else {
        PlayModuleManager& plays = PlayModuleManager::GetInstance();
        // Modes other than 3 and 7 read the battlefield's play time.
        BaseGamePlay* play = mode == 3   ? plays.GetLimitlessTowerPlay().Get()
                             : mode == 7 ? plays.GetWeekDungeonPlay().Get()
                                         : plays.GetBattlefieldPlay().Get();
        if (play == nullptr) {
            return;
        }
        const double d = play->GetPlayTime();
        // Fractions are cut off, not rounded: 135.8 seconds also gives 2 and 15.
        minutes = static_cast<int64_t>(d / 60.0);
        seconds = static_cast<int64_t>(d) % 60;
    }
    Show(Find(root, "clear_result_time"), true);
    const auto minuteText = Engine::UTF8ToU32String(std::to_string(minutes) + SummaryUIText("minute"));
    const auto secondText = Engine::UTF8ToU32String(std::to_string(seconds) + SummaryUIText("second"));
    // Both nodes of each pair get the same text, so they have to be set together.
    minutes1->SetText(minuteText);
    minutes2->SetText(minuteText);
    seconds1->SetText(secondText);
    seconds2->SetText(secondText);
}

// Needs all five buttons and a user before changing anything; otherwise the buttons stay as laid
// out.
void UIStageResultView::FillNavigation(const NodeRef& root, uint32_t mode, int itemId, int heroId) {
    const NodeRef group = Find(root, "group_reward");
    if (!group) {
        return;
    }
    const NodeRef worldMap = Find(group, "btn_world_map");
    const NodeRef tower = Find(group, "btn_limitless_tower");
    const NodeRef tryAgain = Find(group, "btn_try_again");
    const NodeRef nextStage = Find(group, "btn_next_stage");
    const NodeRef goldRoom = Find(group, "btn_try_goldroom");
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (!worldMap || !tower || !tryAgain || !nextStage || !goldRoom || user == nullptr) {
        return;
    }
    const uint8_t* bytes = user->GetTutorialFlags();
    const uint32_t stageId = clients.GetStageId();
    // Start from all hidden, so the branches below only have to name what their mode shows.
    for (const NodeRef& button : {worldMap, tower, tryAgain, nextStage, goldRoom}) {
        Show(button, false);
    }
    // Any item reward is due while flag 6 is 0, and any hero reward while flag 3 is 0. With both
    // flags set, the reward no longer forces the tutorial arrangement.
    const bool rewardStepDue = (itemId >= 1 && bytes[6] == 0) || (heroId >= 1 && bytes[3] == 0);
    if (mode == 2) {
        Show(worldMap, true);
        Show(tryAgain, true);
        Show(nextStage, true);
        const bool hero30 = bytes[14] == 0 && SummaryDeckHasTutorialHero(*user);
        // The first match wins: a due tutorial step replaces the normal buttons, while the two
        // hints after it are added beside them. On stage 1210 the effect button therefore waits
        // until flag 5 is set.
        if (rewardStepDue || SummaryStageTutorialDue(stageId, bytes) || hero30) {
            SummaryTutorialArrangement(group);
        } else if (bytes[5] == 0) {
            Show(Find(group, "tuto_guide_w_reward"), true);
        } else if (stageId == kSummaryTutorialEffectStage && bytes[22] == 0) {
            Show(Find(group, "btn_next_tutorial_eff"), true);
        }
    } else if (mode == 3) {
        // Checked before the tutorial flags, so a battle of this kind keeps its two buttons even
        // when a step is due.
        if (GameManager::GetInstance().GetBattleMode() == kSummarySecretDungeonEntry) {
            Show(tower, true);
            Show(goldRoom, true);
            return;
        }
        // The normal tower button needs both conditions: no reward step due and flag 31 already
        // set.
        if (!rewardStepDue && bytes[31] != 0) {
            Show(tower, true);
            return;
        }
        // The popup is requested only while flag 31 is 0. When just a reward step is due, the
        // arrangement below is used without it.
        if (bytes[31] == 0) {
            auto* village =
                dynamic_cast<VillagePlay*>(PlayModuleManager::GetInstance().GetVillagePlay().Get());
            if (village != nullptr) {
                village->SetReturnPopup(1);
            }
        }
        SummaryTutorialArrangement(group);
    } else if (mode == 7) {
        Show(worldMap, true);
    } else if (mode != 4 && mode != 6) {
        Show(worldMap, true);
        Show(tryAgain, true);
        Show(nextStage, true);
    }
}

} // namespace Game
