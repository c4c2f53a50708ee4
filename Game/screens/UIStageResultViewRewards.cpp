// The stage result's reward panel: one item, one hero, or the currency with its bonus percentages.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/ResultPanels.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/screens/UIStageResultView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/ServerSettings.h"
#include "Game/social/ChatText.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIImageView.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

using ResultPanels::Find;
using ResultPanels::NodeRef;
using ResultPanels::Show;

// Tip kinds passed to GetRandomTip, chosen in the same precedence as the reward itself: item, then
// hero, then currency.
constexpr int kRewardTipHero = 0;
constexpr int kRewardTipItem = 1;
constexpr int kRewardTipCurrency = 2;
// Route numbers passed on with the chat notice for an acquired item or hero.
constexpr int kRewardStageRoute = 100;
constexpr int kRewardTowerRoute = 101;
constexpr uint32_t kRewardElementUIId = 27;
constexpr int kRewardElementTutorialStep = 13;
constexpr int kRewardPortraitAnimation = 9;
// Benefit keys for GetVipBenefitValue. The values are hundredths of a percent, so they are divided
// by 100 before display.
constexpr int kRewardStageVipBenefit = 4;
constexpr int kRewardTowerVipBenefit = 10;
constexpr uint8_t kRewardSuperPeltaVip = 16;
constexpr int kRewardGuestPlatform = 2;
// No arena result field feeds the arena amount; the screen shows this fixed number.
constexpr int kRewardArenaAmount = 9989;

// Gives null for a missing node, a node without a view and a view of another type alike, so
// callers need to test only the one pointer.
template <class View> View* RewardViewOf(const NodeRef& node) {
    return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
}

void RewardSetUTF8(const NodeRef& node, const std::string& text) {
    if (node) {
        node->SetText(Engine::UTF8ToU32String(text));
    }
}

// The count is searched under its own line because several lines use the same count name. A
// percent of 15 is written as "15%".
void RewardSetPercent(const NodeRef& line, const char* countName, int percent) {
    ResultPanels::SetNumberText(Find(line, countName), std::to_string(percent) + "%");
}

// Route 100 for a stage battle, 101 for the tower; 0 when the mode announces nothing.
int RewardNoticeRoute(uint32_t mode) {
    return mode == 2 ? kRewardStageRoute : mode == 3 ? kRewardTowerRoute : 0;
}

// Does not look at or set the notice-sent flag; the callers do both around it. The hero id comes
// before the item id here, the reverse of the order in the Fill methods.
void RewardSendNotice(uint32_t mode, int heroId, int itemId) {
    const int route = RewardNoticeRoute(mode);
    if (route != 0) {
        SendAcquisitionChatNotice(heroId, itemId, route,
                                  static_cast<int32_t>(GCClientManager::GetInstance().GetStageId()), 0);
    }
}

// One currency's look: the cut names for the two image views, then the names of the label nodes to
// show, one from each of the two label groups in FillCurrencyReward.
struct RewardCut {
    const char* picture;
    const char* icon;
    const char* firstLabel;
    const char* secondLabel;
};
constexpr RewardCut kRewardGoldCut = {"reward_1", "icon_gold", "filed_gold", "txt_gold"};
// Differs from the stage gold row only in its first label.
constexpr RewardCut kRewardTowerGoldCut = {"reward_1", "icon_gold", "tower_gold", "txt_gold"};
constexpr RewardCut kRewardRubyCut = {"reward_2", "icon_gem", "filed_ruby", "txt_ruby"};
constexpr RewardCut kRewardFameCut = {"reward_3", "icon_fame", "filed_fame", "txt_fame"};

} // namespace

// An item id wins when both ids are set, and the hero id is then only passed along for the chat
// notice. With both ids 0 the reward is a currency.
void UIStageResultView::FillRewards(const NodeRef& root, uint32_t mode, int itemId, int heroId) {
    const NodeRef tip = Find(root, "txt_game_tip");
    const int tipKind = itemId != 0 ? kRewardTipItem : heroId != 0 ? kRewardTipHero : kRewardTipCurrency;
    if (tip) {
        if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
            const UTF8String text = resources->GetRandomTip(tipKind);
            RewardSetUTF8(tip, std::string(text.begin(), text.end()));
        }
    }
    if (itemId != 0) {
        FillItemReward(root, mode, itemId, heroId);
    } else if (heroId != 0) {
        FillHeroReward(root, mode, heroId);
    } else {
        FillCurrencyReward(root, mode);
    }
}

// An id without a template leaves the icon and the name as laid out. The four stat texts are still
// filled, since they are looked up by id and not through the template.
void UIStageResultView::FillItemReward(const NodeRef& root, uint32_t mode, int itemId, int heroId) {
    GameManager& manager = GameManager::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    const GPMDBItemTemplate* item =
        GPMDBManager::GetInstance().FindItemTemplate(static_cast<uint32_t>(itemId));
    manager.FillAccessoryDescription(root, item, 0);
    manager.FillGemDescription(root, item, static_cast<uint32_t>(itemId), 0);
    const NodeRef iconNode = Find(root, "img_item_icon");
    if (iconNode) {
        iconNode->UpdateViewContents();
        Show(iconNode, true);
        // The flag is kept in the client manager rather than in this view, so loading the screen
        // again does not repeat the notice while the flag stays set. It is set even for a mode
        // without a route. Without the icon node, neither the notice nor the flag is touched.
        if (!clients.IsAcquisitionNoticeSent()) {
            RewardSendNotice(mode, heroId, itemId);
            clients.SetAcquisitionNoticeSent(true);
        }
    }
    UIItemIcon* icon = RewardViewOf<UIItemIcon>(iconNode);
    if (icon != nullptr && item != nullptr) {
        icon->SetIcon(item->GetIconID());
        icon->SetGrade(item->GetGrade());
    }
    const uint32_t id = static_cast<uint32_t>(itemId);
    if (const NodeRef node = Find(root, "txt_item_desc_type1")) {
        node->SetText(manager.GetItemMainStatName(id));
    }
    if (const NodeRef node = Find(root, "txt_item_desc_type1_num")) {
        node->SetText(manager.GetItemMainStatValueText(id, 0));
    }
    if (const NodeRef node = Find(root, "txt_item_desc_type2")) {
        node->SetText(manager.GetItemSubStatName(id));
    }
    if (const NodeRef node = Find(root, "txt_item_desc_type2_num")) {
        node->SetText(manager.GetItemSubStatValueText(id));
    }
    if (item != nullptr) {
        RewardSetUTF8(Find(root, "txt_item_name"), item->GetName());
    }
}

// The icon, the name, the portrait and the grade mark are filled independently, so a layout
// lacking one still gets the others.
void UIStageResultView::FillHeroReward(const NodeRef& root, uint32_t mode, int heroId) {
    GameManager& manager = GameManager::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    const GPMDBHeroTemplateS* hero =
        GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(heroId));
    const NodeRef iconNode = Find(root, "img_hero_icon");
    if (iconNode) {
        iconNode->UpdateViewContents();
        Show(iconNode, true);
        UIHeroIcon* icon = RewardViewOf<UIHeroIcon>(iconNode);
        if (icon != nullptr && hero != nullptr) {
            icon->SetIcon(hero->GetIconID());
            icon->SetGrade(hero->GetGrade());
        }
    }
    if (hero != nullptr) {
        RewardSetUTF8(Find(root, "txt_item_name"), hero->GetName());
    }
    if (const NodeRef portraitNode = Find(root, "hero_reward_result")) {
        if (UIHeroCardPortrait* portrait = RewardViewOf<UIHeroCardPortrait>(portraitNode)) {
            // A hero without a template is passed with model id 0.
            portrait->SetHeroModel(heroId, hero != nullptr ? hero->GetModelID() : 0,
                                   kRewardPortraitAnimation);
            portrait->ResetCharacter();
        }
        // Here the once-only notice depends on the portrait node, not on the icon node as it does
        // for items. The element tutorial shares the flag, so it can open only on the first
        // showing of a reward.
        if (!clients.IsAcquisitionNoticeSent()) {
            const GCLocalUser* user = clients.GetUser();
            // The tutorial opens for an element hero while step 13 is still 0, and that step is
            // reported done at once. The notice below is sent whether or not it opened.
            if (user != nullptr && user->GetTutorialFlag(kRewardElementTutorialStep) == 0 &&
                manager.IsElementHero(static_cast<uint32_t>(heroId))) {
                Action::OpenUIFileById(kRewardElementUIId, false);
                manager.GetTutorial().SendStepDone(kRewardElementTutorialStep, 1, 0);
            }
            RewardSendNotice(mode, heroId, 0);
            clients.SetAcquisitionNoticeSent(true);
        }
    }
    // A missing template counts as grade 0 and shows no mark. Grade 4 shows the node "grade_4";
    // nodes of other grades are not hidden here, so the layout has to start with them hidden.
    const int grade = hero != nullptr ? hero->GetGrade() : 0;
    if (grade >= 1 && grade <= 6) {
        Show(Find(root, ("grade_" + std::to_string(grade)).c_str()), true);
    }
}

// Works in three stages: choose a row and an amount from the mode's record, show that row's
// pictures and labels, then show at most one line of bonus percentages.
void UIStageResultView::FillCurrencyReward(const NodeRef& root, uint32_t mode) {
    GCClientManager& clients = GCClientManager::GetInstance();
    const GCClientManager::Result341& tower = clients.GetResult341();
    const int towerRuby = static_cast<int>(tower.first[0]);
    const int towerGold = static_cast<int>(tower.first[1]);
    const int towerFame = tower.small;
    const int towerBonus = static_cast<int>(tower.rest[2]);
    const int weekGold = static_cast<int>(clients.GetResult3091().values[2]);

    // The row of the result: which pictures and labels it shows and its amount.
    const RewardCut* cut = nullptr;
    int amount = 0;
    // The first match wins, so a tower result with several currencies shows gold before ruby and
    // ruby before fame. Only tower gold includes the bonus: 500 gold with a bonus of 50 shows 550.
    // Mode 2 always gets its row, even with an amount of 0, while modes 3 and 7 need an amount of
    // at least 1; without one the row stays null.
    if (mode == 2) {
        cut = &kRewardGoldCut;
        amount = static_cast<int>(clients.GetResult300().values[2]);
    } else if (mode == 7 && weekGold >= 1) {
        cut = &kRewardTowerGoldCut;
        amount = weekGold;
    } else if (mode == 6) {
        cut = &kRewardFameCut;
        amount = kRewardArenaAmount;
    } else if (mode == 3 && towerGold >= 1) {
        cut = &kRewardTowerGoldCut;
        amount = towerGold + towerBonus;
    } else if (mode == 3 && towerRuby >= 1) {
        cut = &kRewardRubyCut;
        amount = towerRuby;
    } else if (mode == 3 && towerFame >= 1) {
        cut = &kRewardFameCut;
        amount = towerFame;
    }

    const NodeRef picture = Find(root, "img_count_item_icon");
    const NodeRef pictureIcon = Find(root, "result_reward_icon_tower");
    UIImageView* pictureView = RewardViewOf<UIImageView>(picture);
    UIImageView* iconView = RewardViewOf<UIImageView>(pictureIcon);
    // Both image views must exist before either is changed, so the picture and the icon always
    // belong to the same currency.
    if (cut != nullptr && pictureView != nullptr && iconView != nullptr) {
        pictureView->SetCutName(cut->picture);
        iconView->SetCutName(cut->icon);
    }

    const NodeRef amountText = Find(root, "txt_item_name");
    const NodeRef firstLabels[] = {Find(root, "filed_gold"), Find(root, "tower_gold"),
                                   Find(root, "filed_ruby"), Find(root, "filed_fame")};
    // Ends the whole method, not just this block: with one of these nodes missing, the second
    // labels and the bonus lines also stay as laid out.
    if (!amountText || !firstLabels[0] || !firstLabels[1] || !firstLabels[2] || !firstLabels[3]) {
        return;
    }
    // All labels are hidden before one is shown, so a label left visible by the layout cannot
    // stand beside the right one.
    for (const NodeRef& label : firstLabels) {
        Show(label, false);
    }
    if (cut != nullptr) {
        Show(Find(root, cut->firstLabel), true);
        ResultPanels::SetNumberText(amountText, std::to_string(amount));
    } else {
        // Without a row the amount is emptied rather than shown as 0.
        amountText->SetText({});
    }

    const NodeRef secondLabels[] = {Find(root, "txt_gold"), Find(root, "txt_ruby"), Find(root, "txt_fame")};
    // This group is optional, unlike the first: a missing label skips only this block and the
    // bonus lines are still filled.
    if (secondLabels[0] && secondLabels[1] && secondLabels[2]) {
        for (const NodeRef& label : secondLabels) {
            Show(label, false);
        }
        const char* shown = nullptr;
        if (mode == 2 || mode == 3) {
            shown = cut != nullptr ? cut->secondLabel : nullptr;
        } else if (weekGold >= 1) {
            shown = "txt_gold";
        }
        if (shown != nullptr) {
            Show(Find(root, shown), true);
        }
    }

    const GCLocalUser* user = clients.GetUser();
    // Types other than 16, and a missing user, use the names of the plain kind.
    const bool super = user != nullptr && user->GetPeltaVipType() == kRewardSuperPeltaVip;
    const NodeRef plainLine = Find(root, "txt_vip_gold");
    const NodeRef peltaLine = Find(root, super ? "txt_pelta_svip_gold" : "txt_pelta_vip_gold");
    const NodeRef combinedLine = Find(root, super ? "txt_vip_gold_2" : "txt_vip_gold_1");
    const int grade = user != nullptr ? user->GetVipGrade() : 0;
    GameManager& manager = GameManager::GetInstance();
    // The three lines exclude one another: all are hidden first, then at most one is shown. The
    // combined line carries both percentages, the other two one each.
    if (plainLine && peltaLine && combinedLine) {
        Show(plainLine, false);
        Show(peltaLine, false);
        Show(combinedLine, false);
        const GPMDBManager& mdb = GPMDBManager::GetInstance();
        if (mode == 2) {
            // The benefit is in hundredths of a percent and the rate is a fraction: a value of
            // 1500 gives 15%, a rate of 0.25 gives 25%, and both together choose the combined
            // line. Testing for at least 100 keeps out values such as 99, which would be shown as
            // 0%.
            const int vipValue = mdb.GetVipBenefitValue(kRewardStageVipBenefit, grade);
            const int vipPercent = vipValue / 100;
            const float scaled = clients.GetResult300().rate * 100.0f;
            // Alternate server mode turns this percentage to 0 before the choice, so a VIP bonus
            // falls to the plain line instead of the combined one.
            const int peltaPercent = manager.IsAlternateServerMode() ? 0 : static_cast<int>(scaled);
            if (vipValue >= 100 && peltaPercent >= 1) {
                Show(combinedLine, true);
                RewardSetPercent(combinedLine, "txt_vip_gold_count", vipPercent);
                RewardSetPercent(combinedLine, "txt_pelta_gold_count", peltaPercent);
            } else if (vipValue >= 100) {
                Show(plainLine, true);
                RewardSetPercent(plainLine, "txt_vip_gold_count", vipPercent);
            } else if (peltaPercent >= 1) {
                Show(peltaLine, true);
                RewardSetPercent(peltaLine, "txt_pelta_gold_count", peltaPercent);
            }
        } else if (mode == 3 && towerBonus >= 1) {
            Show(plainLine, true);
            RewardSetPercent(plainLine, "txt_vip_gold_count",
                             mdb.GetVipBenefitValue(kRewardTowerVipBenefit, grade) / 100);
        }
    }
    // Runs after the choice above so that it overrides a line that was just shown.
    if (manager.GetMessengerPlatform() == kRewardGuestPlatform ||
        ServerSettings::GetInstance().IsAlternateServerMode()) {
        Show(peltaLine, false);
    }
}

} // namespace Game
