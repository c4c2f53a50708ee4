/*
 * Loading binds the label members first; the summary, navigation and reward steps then search the
 * same UI root, using a play mode and reward ids that are read once. The bound members are the
 * state these steps share, and the summary's gain, bonus and account fills read them, so binding
 * has to come before filling. A copied view binds again through its copy hook. Nodes are found by
 * name, and a missing panel ends only the step that needs it. For input, the base class goes first
 * and the view claims only what is left.
 */
#include "Game/screens/UIStageResultView.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/screens/ResultPanels.h"
#include "Game/session/GCClientManager.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

namespace Game {

namespace {

// GetPeltaVipType values that have label nodes of their own. They are compared for equality, not
// tested as bit flags.
constexpr uint8_t kStageResultPeltaVip = 1;
constexpr uint8_t kStageResultPeltaSuperVip = 16;

} // namespace

UIStageResultView::UIStageResultView() {
    ResetChildren();
}

UIStageResultView::~UIStageResultView() {
    ResetChildren();
}

const char* UIStageResultView::GetTypeName() const {
    return "UIStageResultView";
}

Engine::WeakPointerTo<UIView> UIStageResultView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIStageResultView>(this);
}

// The virtual OnCopied runs on the new view, not on this one, so the copy looks up its own label
// members. An empty result of CopyRaw is returned as it is.
Engine::PointerTo<UIView> UIStageResultView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIStageResultView::CopyRaw() const {
    return Engine::PointerTo<UIStageResultView>(const_cast<UIStageResultView*>(this)).CopyRaw();
}

void UIStageResultView::Reset() {
    ResetChildren();
    UIView::Reset();
}

void UIStageResultView::OnCopied() {
    BindChildren();
}

// The constructor, the destructor and Reset all come through here, so it runs on unbound members
// as well as bound ones. A new node member has to be released here too.
void UIStageResultView::ResetChildren() {
    goldGainText.Release();
    expGainText.Release();
    levelText.Release();
    levelShadowText.Release();
    vipExpLabel.Release();
    vipExpValue.Release();
    vipGoldLabel.Release();
    vipGoldValue.Release();
    peltaGoldLabel.Release();
    peltaGoldValue.Release();
    peltaOnlyGoldLabel.Release();
    peltaOnlyGoldValue.Release();
}

// Nothing is released first: a member whose node is not found keeps the pointer it had before.
void UIStageResultView::BindChildren() {
    using namespace ResultPanels;
    const NodeRef root = SceneUIRoot();
    const NodeRef result = Find(root, "clear_result");
    const NodeRef time = Find(root, "clear_result_time");
    const NodeRef account = Find(root, "clear_result_account");
    if (!result || !time || !account) {
        return;
    }
    if (Engine::PointerTo<UITextbox> box = TextboxRefOf(Find(result, "txt_gain_gold"))) {
        goldGainText = box;
    }
    if (Engine::PointerTo<UITextbox> box = TextboxRefOf(Find(result, "txt_gain_exp"))) {
        expGainText = box;
    }
    const NodeRef vipExp = Find(result, "txt_vip_exp");
    const NodeRef vipGold = Find(result, "txt_vip_gold");
    // The four VIP members are set as a group once both labels exist. The count nodes may still be
    // missing, which is why FillVipLines tests all four again.
    if (vipExp && vipGold) {
        vipExpLabel = vipExp;
        vipExpValue = Find(vipExp, "txt_vip_exp_count");
        vipGoldLabel = vipGold;
        vipGoldValue = Find(vipGold, "txt_vip_gold_count");
    }
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const uint8_t kind = user != nullptr ? user->GetPeltaVipType() : 0;
    const char* labelName = kind == kStageResultPeltaVip        ? "txt_pelta_vip_gold"
                            : kind == kStageResultPeltaSuperVip ? "txt_pelta_svip_gold"
                                                                : nullptr;
    const char* onlyName = kind == kStageResultPeltaVip        ? "txt_pelta_vip_gold_only"
                           : kind == kStageResultPeltaSuperVip ? "txt_pelta_svip_gold_only"
                                                               : nullptr;
    const NodeRef label = Find(result, labelName);
    const NodeRef only = Find(result, onlyName);
    // Both count nodes have the same name, so each is searched under its own label.
    if (label && only) {
        peltaGoldLabel = label;
        peltaGoldValue = Find(label, "txt_pelta_gold_count");
        peltaOnlyGoldLabel = only;
        peltaOnlyGoldValue = Find(only, "txt_pelta_gold_count");
    }
    if (Engine::PointerTo<UITextbox> box = TextboxRefOf(Find(account, "text_result_level"))) {
        levelText = box;
    }
    if (Engine::PointerTo<UITextbox> box = TextboxRefOf(Find(account, "text_result_level_shadow"))) {
        levelShadowText = box;
    }
}

// The order of the ids differs by record: mode 7 has the hero before the item, modes 2 and 3 the
// item before the hero. Both outputs are cleared first, so an unlisted mode yields 0 and 0, which
// FillRewards treats as a currency reward.
void UIStageResultView::RewardIdsOfMode(uint32_t mode, int& itemId, int& heroId) {
    const GCClientManager& clients = GCClientManager::GetInstance();
    itemId = 0;
    heroId = 0;
    if (mode == 2) {
        itemId = static_cast<int>(clients.GetResult300().values[3]);
        heroId = static_cast<int>(clients.GetResult300().values[4]);
    } else if (mode == 7) {
        itemId = static_cast<int>(clients.GetResult3091().values[1]);
        heroId = static_cast<int>(clients.GetResult3091().values[0]);
    } else if (mode == 3) {
        itemId = static_cast<int>(clients.GetResult341().rest[0]);
        heroId = static_cast<int>(clients.GetResult341().rest[1]);
    }
}

void UIStageResultView::OnUINodeLoaded() {
    const ResultPanels::NodeRef root = ResultPanels::SceneUIRoot();
    if (!root) {
        return;
    }
    BindChildren();
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Without a user the mode is 0, which has no reward record.
    const uint32_t mode = user != nullptr ? user->GetPlayMode() : 0;
    FillSummary(root, mode);
    int itemId = 0;
    int heroId = 0;
    RewardIdsOfMode(mode, itemId, heroId);
    FillNavigation(root, mode, itemId, heroId);
    FillRewards(root, mode, itemId, heroId);
}

bool UIStageResultView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UIView::OnMouseInput(input, childHandled)) {
        return true;
    }
    // Only the start of a press with button 0 inside the node's rectangle is claimed; releases and
    // other buttons return false here. A node with input disabled claims nothing.
    UINode* node = GetOwner().Get();
    if (node == nullptr || node->HasFlag(UINode::kFlagInputDisabled) || input.began == 0 ||
        input.button != 0) {
        return false;
    }
    return node->GetScreenRect().IsIntersect(input.screenX, input.screenY);
}

bool UIStageResultView::OnKeyInput(const UIKeyInput& key) {
    return UIView::OnKeyInput(key);
}

} // namespace Game
