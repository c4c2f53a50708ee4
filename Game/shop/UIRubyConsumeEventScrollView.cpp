/*
 * Rebuilds the list of spending steps from the game manager's event state on every content update.
 * FillList copies the entry template for each step still open, adds the copy both to the owner
 * node and to the scroll items, and compares the consumed amount with the step's threshold.
 * ShowStepComplete or ShowStepProgress then sets the entry's icons, gauge and count, after which
 * FillList writes the texts and puts the step into the button's action text. Unloading the node
 * makes the other views update.
 */
#include "Game/shop/UIRubyConsumeEventScrollView.h"

#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <string>

namespace Game {

namespace {

using RubyConsumeText = std::basic_string<unsigned int>;

// Without a resource manager the key itself becomes the text.
RubyConsumeText RubyConsumeUIText(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    return resources != nullptr ? resources->GetUITextU32(key) : Engine::StringToU32String(key);
}

// The nodes that both entry states touch, looked up together. The callers change nothing unless
// all five are found, so an entry is never left half in one state.
struct RubyConsumeStateNodes {
    Engine::PointerTo<UINode> complete;
    Engine::PointerTo<UINode> gauge;
    Engine::PointerTo<UINode> count;
    Engine::PointerTo<UINode> leader;
    Engine::PointerTo<UINode> reward;

    explicit RubyConsumeStateNodes(UINode& entry)
        : complete(entry.FindNode("ruby_con_complete", false)),
          gauge(entry.FindNode("gauge_quest_achieve", false)),
          count(entry.FindNode("num_quest_count", false)), leader(entry.FindNode("leader_icon", false)),
          reward(entry.FindNode("reward_icon", false)) {}
    bool AllFound() const { return complete && gauge && count && leader && reward; }
};

} // namespace

UIRubyConsumeEventScrollView::~UIRubyConsumeEventScrollView() = default;

const char* UIRubyConsumeEventScrollView::GetTypeName() const {
    return "UIRubyConsumeEventScrollView";
}

Engine::WeakPointerTo<UIView> UIRubyConsumeEventScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIRubyConsumeEventScrollView>(this);
}

Engine::PointerTo<UIView> UIRubyConsumeEventScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIRubyConsumeEventScrollView::CopyRaw() const {
    return Engine::PointerTo<UIRubyConsumeEventScrollView>(const_cast<UIRubyConsumeEventScrollView*>(this))
        .CopyRaw();
}

void UIRubyConsumeEventScrollView::OnUINodeUnloaded() {
    // The other open views (the event button's badge among them) follow the event state again.
    Action::UpdateUIViewContents(false);
}

void UIRubyConsumeEventScrollView::UpdateContent() {
    // Read before the rebuild and put back after it, so the player keeps their place when an entry
    // disappears.
    const float offsetY = m_scrollOffsetY;
    FillList();
    SetScrollOffset(false, true, 0, offsetY);
}

void UIRubyConsumeEventScrollView::FillList() {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    // A strong reference keeps the owner node alive until the rebuild is done.
    Engine::PointerTo<UINode> hold(GetOwner());
    node->RemoveAllChildren();
    // The items hold child indices, so they must be emptied together with the children. Both are
    // cleared before the template check, which means a missing template leaves an empty list.
    m_items.ResetIntern();
    const UIFileReference* layout = m_itemTemplate.Get();
    const Engine::PointerTo<UINode> entryLayout =
        layout != nullptr ? layout->GetRootNode() : Engine::PointerTo<UINode>();
    if (!entryLayout) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const int64_t amount = manager.GetRubyConsumedAmount();
    for (int step = 0; step < kStepCount; ++step) {
        // Received steps get no entry, so an entry's position is not its step: with steps 0 and 1
        // received, the first entry is step 2.
        if (manager.GetRubyConsumeRewardFlag(step) != 0) {
            continue;
        }
        const int32_t threshold = GPGameRule::GetInstance().GetRewardStepThreshold(step);
        Engine::PointerTo<UINode> entry = entryLayout.Copy();
        if (!entry) {
            continue;
        }
        const int childIndex = node->AddChild(entry, true);
        m_items.InsertTail(Engine::IndexTo<UINode>(entry, childIndex));
        const Engine::PointerTo<UINode> button = entry->FindNode("btn_recieve", false);
        const Engine::PointerTo<UINode> first = entry->FindNode("txt_rubyconsume_01", false);
        const Engine::PointerTo<UINode> second = entry->FindNode("txt_rubyconsume_02", false);
        const Engine::PointerTo<UINode> reward = entry->FindNode("txt_rubyconsume_03", false);
        // An entry lacking one of these nodes stays in the list as the template made it.
        if (!button || !first || !second || !reward) {
            continue;
        }
        // The minimum is taken in 64 bits, so a huge amount cannot overflow the narrower type.
        // With a threshold of 3000, an amount of 5000000000 gives 3000 and counts as complete,
        // while 1200 stays 1200 and shows progress.
        const int32_t current = static_cast<int32_t>(std::min<int64_t>(amount, threshold));
        if (current == threshold) {
            ShowStepComplete(entry, step);
        } else {
            ShowStepProgress(entry, step, current, threshold);
        }
        const RubyConsumeText t = Engine::IntToU32String(threshold, 0);
        first->SetText(RubyConsumeUIText("rubyconsume_01_pre") + t +
                       RubyConsumeUIText("rubyconsume_01_post"));
        second->SetText(RubyConsumeUIText("rubyconsume_02_pre") + t +
                        RubyConsumeUIText("rubyconsume_02_post"));
        // Text keys count from 1 while steps count from 0: step 0 reads "rubyconsume_reward1" and
        // step 6 "rubyconsume_reward7".
        reward->SetText(RubyConsumeUIText("rubyconsume_reward" + std::to_string(step + 1)));
        // The step goes to the button's command as its parameter line.
        std::string narrow;
        // Only the low byte of each character survives, so the template's action text has to
        // consist of single-byte characters.
        for (const unsigned int c : button->GetActionText()) {
            narrow += static_cast<char>(c & 0xFFu);
        }
        // The parameter is the zero-based step, unlike the text keys. The entry is a fresh copy of
        // the template, so one rebuild's parameter line does not pile up on the last one's.
        narrow += "\r\n" + std::to_string(step);
        button->SetActionText(Engine::StringToU32String(narrow));
    }
}

void UIRubyConsumeEventScrollView::ShowStepComplete(const Engine::PointerTo<UINode>& entry, int32_t step) {
    if (!entry) {
        return;
    }
    const RubyConsumeStateNodes nodes(*entry);
    if (!nodes.AllFound()) {
        return;
    }
    // Each state sets all three hidden flags itself, so the result does not depend on how the
    // template was saved.
    nodes.complete->SetFlag(UINode::kFlagHidden, false);
    nodes.gauge->SetFlag(UINode::kFlagHidden, true);
    nodes.count->SetFlag(UINode::kFlagHidden, true);
    nodes.leader->SetCutName("complete");
    nodes.reward->SetCutName(("bosang_" + std::to_string(step + 1)).c_str());
}

void UIRubyConsumeEventScrollView::ShowStepProgress(const Engine::PointerTo<UINode>& entry, int32_t step,
                                                    int32_t current, int32_t threshold) {
    if (!entry) {
        return;
    }
    const RubyConsumeStateNodes nodes(*entry);
    if (!nodes.AllFound()) {
        return;
    }
    nodes.complete->SetFlag(UINode::kFlagHidden, true);
    nodes.gauge->SetFlag(UINode::kFlagHidden, false);
    nodes.count->SetFlag(UINode::kFlagHidden, false);
    // A zero threshold gives 0 instead of a division by zero. Example: 1200 of 3000 fills 0.4 of
    // the bar, and 0 of 3000 is raised to kMinGauge.
    float ratio = threshold != 0 ? static_cast<float>(current) / static_cast<float>(threshold) : 0.0f;
    if (ratio == 0.0f) {
        ratio = kMinGauge;
    }
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    if (UIBarGauge* gauge = dynamic_cast<UIBarGauge*>(nodes.gauge->GetView().Get())) {
        gauge->SetValue(ratio);
    }
    nodes.count->SetText(
        Engine::StringToU32String(std::to_string(current) + "/" + std::to_string(threshold)));
    // While the step is open the leader icon shows the same numbered cut as the reward; once it is
    // reached the leader icon changes to "complete".
    const std::string cut = "bosang_" + std::to_string(step + 1);
    nodes.leader->SetCutName(cut.c_str());
    nodes.reward->SetCutName(cut.c_str());
}

} // namespace Game
