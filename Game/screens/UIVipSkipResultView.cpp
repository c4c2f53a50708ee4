/*
 * Fills a result layout from the user record and the client manager's Result303. OnUINodeLoaded
 * drives it: BindChildren looks the nodes up by name from the scene's UI root and keeps them in
 * the members, and the account, gold and bonus steps then read those members, so binding has to
 * come first. Each of these steps gives up quietly when a node it needs is missing. The loot step
 * finds its own icons from the root, so it runs even without the account and result panels.
 */
#include "Game/screens/UIVipSkipResultView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/screens/ResultPanels.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

#include <cmath>
#include <string>

namespace Game {

namespace {

using ResultPanels::Find;
using ResultPanels::NodeRef;
using ResultPanels::Show;

constexpr int kVipSkipGoldBenefit = 4;
constexpr uint8_t kVipSkipPeltaVip = 1;
constexpr uint8_t kVipSkipPeltaSuperVip = 16;
// Typed as unsigned int to match the characters of the node texts, which are strings of unsigned
// int.
constexpr unsigned int kVipSkipLineBreak = '\n';

// Gives nullptr for an empty node and for a view of another type, so callers need a single test
// for both.
template <class View> View* VipSkipViewOf(const NodeRef& node) {
    return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
}

} // namespace

UIVipSkipResultView::UIVipSkipResultView() {
    ResetChildren();
}

UIVipSkipResultView::~UIVipSkipResultView() {
    ResetChildren();
}

const char* UIVipSkipResultView::GetTypeName() const {
    return "UIVipSkipResultView";
}

Engine::WeakPointerTo<UIView> UIVipSkipResultView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIVipSkipResultView>(this);
}

Engine::PointerTo<UIView> UIVipSkipResultView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        // OnCopied makes the copy look its nodes up again instead of relying on the references it
        // was copied with.
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIVipSkipResultView::CopyRaw() const {
    return Engine::PointerTo<UIVipSkipResultView>(const_cast<UIVipSkipResultView*>(this)).CopyRaw();
}

void UIVipSkipResultView::Reset() {
    ResetChildren();
    UIView::Reset();
}

void UIVipSkipResultView::OnCopied() {
    BindChildren();
}

// Only lets go of the node references; the nodes themselves are not hidden or changed.
void UIVipSkipResultView::ResetChildren() {
    levelText.Release();
    levelShadowText.Release();
    nameText.Release();
    nameShadowText.Release();
    expGauge.Release();
    expGaugeAtOnce.Release();
    expPercentText.Release();
    goldText.Release();
    vipGoldLabel.Release();
    vipGoldValue.Release();
    peltaGoldLabel.Release();
    peltaGoldValue.Release();
}

// A member is assigned only when its lookup, or the group it belongs to, succeeds. After a failed
// lookup the earlier reference stays, and ResetChildren is what clears it.
void UIVipSkipResultView::BindChildren() {
    const NodeRef root = ResultPanels::SceneUIRoot();
    const NodeRef account = Find(root, "clear_result_account");
    const NodeRef result = Find(root, "clear_result");
    // Both panels are required before anything is bound, including the gauges, which are searched
    // from the root.
    if (!account || !result) {
        return;
    }
    const NodeRef level = Find(account, "text_result_level");
    const NodeRef name = Find(account, "text_result_name");
    // Level and name are bound as a pair. The shadows may still come back empty, and FillAccount
    // then stops.
    if (level && name) {
        levelText = level;
        nameText = name;
        levelShadowText = Find(account, "text_result_level_shadow");
        nameShadowText = Find(account, "text_result_name_shadow");
    }
    const NodeRef gauge = Find(root, "result_account_gauge");
    const NodeRef gaugeAtOnce = Find(root, "result_account_gauge0");
    const NodeRef percent = Find(root, "text_result_exp");
    // The two gauges and the percent text are bound together or not at all.
    if (gauge && gaugeAtOnce && percent) {
        expGauge = gauge;
        expGaugeAtOnce = gaugeAtOnce;
        expPercentText = percent;
    }
    if (const NodeRef gold = Find(result, "txt_gain_gold")) {
        goldText = gold;
    }
    if (const NodeRef vip = Find(result, "txt_vip_gold")) {
        vipGoldLabel = vip;
        vipGoldValue = Find(vip, "txt_vip_gold_count");
    }
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const uint8_t kind = user != nullptr ? user->GetPeltaVipType() : 0;
    // Only types 1 and 16 have a label name; for the others, such as 0, labelName is nullptr.
    const char* labelName = kind == kVipSkipPeltaVip        ? "txt_pelta_vip_gold"
                            : kind == kVipSkipPeltaSuperVip ? "txt_pelta_svip_gold"
                                                            : nullptr;
    if (const NodeRef label = Find(result, labelName)) {
        peltaGoldLabel = label;
        peltaGoldValue = Find(label, "txt_pelta_gold_count");
    }
}

void UIVipSkipResultView::OnUINodeLoaded() {
    const NodeRef root = ResultPanels::SceneUIRoot();
    if (!root) {
        return;
    }
    BindChildren();
    const NodeRef account = Find(root, "clear_result_account");
    const NodeRef result = Find(root, "clear_result");
    if (account && result) {
        Show(account, true);
        Show(result, true);
        FillAccount();
        FillGold();
        FillVipLine();
        FillPeltaLine();
    }
    // Stands outside the panel test because the loot icons do not depend on either panel.
    FillLoot(root);
}

void UIVipSkipResultView::FillAccount() {
    ResultPanels::AccountPanel panel;
    panel.level = ResultPanels::TextboxOf(levelText);
    panel.levelShadow = ResultPanels::TextboxOf(levelShadowText);
    panel.name = nameText;
    panel.nameShadow = nameShadowText;
    panel.gauge = ResultPanels::GaugeOf(expGauge);
    panel.gaugeAtOnce = ResultPanels::GaugeOf(expGaugeAtOnce);
    panel.percentText = expPercentText;
    // One missing part leaves the whole account panel unfilled, so it never shows a new level
    // beside an old gauge.
    if (panel.level == nullptr || panel.levelShadow == nullptr || !panel.name || !panel.nameShadow ||
        panel.gauge == nullptr || panel.gaugeAtOnce == nullptr || !panel.percentText) {
        return;
    }
    ResultPanels::FillAccountPanel(panel);
}

void UIVipSkipResultView::FillGold() {
    UITextbox* box = ResultPanels::TextboxOf(goldText);
    if (box == nullptr) {
        return;
    }
    // The gold shown is the value field of Result303; the bonus line further down uses its rate
    // field instead.
    const uint32_t gold = GCClientManager::GetInstance().GetResult303().value;
    box->StartNumberCount(static_cast<int>(gold), static_cast<float>(gold), 0.0f, false, false);
}

void UIVipSkipResultView::FillVipLine() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (!vipGoldLabel || !vipGoldValue || user == nullptr) {
        return;
    }
    const int grade = user->GetVipGrade();
    // VIP grade 0 means no bonus, and label and value are then both hidden. The texts are set only
    // for other grades.
    Show(vipGoldLabel, grade != 0);
    Show(vipGoldValue, grade != 0);
    if (grade != 0) {
        const int value = GPMDBManager::GetInstance().GetVipBenefitValue(kVipSkipGoldBenefit, grade);
        // The benefit value is in hundredths of the number shown, and the integer division drops
        // the rest: 1500 and 1550 both give 15.
        ResultPanels::SetNumberText(vipGoldValue, std::to_string(value / 100));
    }
}

void UIVipSkipResultView::FillPeltaLine() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (!peltaGoldLabel || !peltaGoldValue || user == nullptr) {
        return;
    }
    // Hidden first, so a user with type 0 leaves the method with the label off even if an earlier
    // fill had shown it.
    Show(peltaGoldLabel, false);
    if (user->GetPeltaVipType() == 0) {
        return;
    }
    Show(peltaGoldLabel, true);
    std::basic_string<unsigned int> labelText = peltaGoldLabel->GetText();
    // The rate is a fraction shown as a percentage: 0.25 becomes 25.
    std::basic_string<unsigned int> valueText =
        Engine::FloatToU32String(GCClientManager::GetInstance().GetResult303().rate * 100.0f, 0);
    if (user->GetVipGrade() != 0) {
        // The VIP line takes the first line. A refill finds the break already in the label's text.
        if (labelText.empty() || labelText.front() != kVipSkipLineBreak) {
            labelText.insert(labelText.begin(), kVipSkipLineBreak);
        }
        // The value is built afresh from the rate on each fill, so it needs no test for an
        // existing break, unlike the label, whose text is read back from the node.
        valueText.insert(valueText.begin(), kVipSkipLineBreak);
        // Label and value get the same spacing, so that their second lines stay level with each
        // other.
        if (UITextbox* box = ResultPanels::TextboxOf(peltaGoldLabel)) {
            box->SetLineSpacing(kStackedLineSpacing);
        }
        if (UITextbox* box = ResultPanels::TextboxOf(peltaGoldValue)) {
            box->SetLineSpacing(kStackedLineSpacing);
        }
    }
    peltaGoldLabel->SetText(labelText);
    peltaGoldValue->SetText(valueText);
}

void UIVipSkipResultView::FillLoot(const NodeRef& root) {
    // Both icon families are hidden for all ten numbers first, because the loop below shows only
    // the places it fills.
    for (int n = 1; n <= kRunCount; ++n) {
        Show(Find(root, ("skip_result" + std::to_string(n)).c_str()), false);
        Show(Find(root, ("skip_result_item" + std::to_string(n)).c_str()), false);
    }
    const GCClientManager::Result303& skip = GCClientManager::GetInstance().GetResult303();
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    // Counts the places used so far. Items and heroes share one numbering: if run 0 dropped
    // nothing, run 1 an item and run 2 a hero, the item goes to skip_result_item1 and the hero to
    // skip_result2.
    int shown = 0;
    for (int run = 0; run < kRunCount; ++run) {
        const int item = static_cast<int>(skip.listA[run]);
        const int hero = static_cast<int>(skip.listB[run]);
        const int slot = shown + 1;
        // The item is tested first, so a run that has both an item and a hero shows the item. A
        // run with neither uses up no place.
        if (item >= 1) {
            const NodeRef node = Find(root, ("skip_result_item" + std::to_string(slot)).c_str());
            Show(node, true);
            UIItemIcon* icon = VipSkipViewOf<UIItemIcon>(node);
            const GPMDBItemTemplate* itemTemplate = mdb.FindItemTemplate(static_cast<uint32_t>(item));
            if (icon != nullptr && itemTemplate != nullptr) {
                icon->SetIcon(itemTemplate->GetIconID());
                icon->SetGrade(itemTemplate->GetGrade());
                icon->SetItemType(itemTemplate->GetItemType());
            }
            // The place is taken even when the icon view or the template was missing; the node is
            // then shown with the content it already had.
            shown = slot;
        } else if (hero >= 1) {
            const NodeRef node = Find(root, ("skip_result" + std::to_string(slot)).c_str());
            Show(node, true);
            UIHeroIcon* icon = VipSkipViewOf<UIHeroIcon>(node);
            const GPMDBHeroTemplateS* heroTemplate = mdb.FindHeroTemplate(static_cast<uint32_t>(hero));
            if (icon != nullptr && heroTemplate != nullptr) {
                icon->heroTemplateId = static_cast<uint32_t>(hero);
                icon->SetIcon(heroTemplate->GetIconID());
                icon->SetGrade(heroTemplate->GetGrade());
                icon->SetJob(heroTemplate->GetJob());
            }
            shown = slot;
        }
    }
}

bool UIVipSkipResultView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    // The base view goes first, and a press it has claimed is not tested again.
    if (UIView::OnMouseInput(input, childHandled)) {
        return true;
    }
    UINode* node = GetOwner().Get();
    if (node == nullptr || node->HasFlag(UINode::kFlagInputDisabled) || input.began == 0 ||
        input.button != 0) {
        return false;
    }
    // Returning true claims the press; nothing else happens on it here.
    return node->GetScreenRect().IsIntersect(input.screenX, input.screenY);
}

bool UIVipSkipResultView::OnKeyInput(const UIKeyInput& key) {
    return UIView::OnKeyInput(key);
}

} // namespace Game
