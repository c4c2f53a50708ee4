/*
 * Takes a screenshot with certain UI nodes hidden and others revealed, then puts them back, and
 * handles the gacha boast that builds on it. DoScreenShot gathers the marked nodes, flips their
 * hidden flags, asks the shell for the picture and leaves a callback with the game manager. The
 * state shared with that callback restores the nodes when it runs or is dropped. For a boast, the
 * callback also opens the share popup and hides the retry button until CancelGachaBoast shows it
 * again.
 */
#include "Game/ui/triggers/ActionScreenShot.h"

#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <memory>
#include <vector>

namespace Game::Action {

namespace {

constexpr uint32_t kBoastPopupMessengerA = 490;
constexpr uint32_t kBoastPopupMessengerB = 491;

using ShotNodes = std::vector<Engine::PointerTo<UINode>>;

// The nodes the picture changed. Whatever ends the wait puts them back: the shell's success runs the
// completion, and a failure drops it, which restores them without the popup.
struct ShotState {
    // Nodes that were visible and are hidden for the picture; the list below holds the opposite
    // case.
    ShotNodes hidden;
    ShotNodes shown;
    int type = 0;
    bool restored = false;

    void Restore() {
        // Both the callback and the destructor call this. The mark keeps the second call from
        // undoing later changes, such as a node hidden again after the first restore.
        if (restored) {
            return;
        }
        restored = true;
        for (const Engine::PointerTo<UINode>& node : hidden) {
            node->SetFlag(UINode::kFlagHidden, false);
        }
        for (const Engine::PointerTo<UINode>& node : shown) {
            node->SetFlag(UINode::kFlagHidden, true);
        }
    }
    ~ShotState() { Restore(); }
};

void GatherShotNodes(const Engine::PointerTo<UINode>& node, ShotState& state) {
    // Only nodes whose hidden flag has to change are listed, so restoring returns each to its
    // earlier state. A node marked for hiding that is already hidden is left out and is not
    // revealed afterwards. With both marks, its present visibility decides, and it lands in one
    // list only.
    if (node->HasFlag(UINode::kFlagShotHidden) && !node->HasFlag(UINode::kFlagHidden)) {
        state.hidden.push_back(node);
    } else if (node->HasFlag(UINode::kFlagShotShown) && node->HasFlag(UINode::kFlagHidden)) {
        state.shown.push_back(node);
    }
    const UINode::ChildList children = node->GetChildren();
    // Index 0 ends the child list. Children are visited even below a hidden node, since that node
    // may itself be revealed for the picture.
    for (int index = children.head; index != 0; index = children.Next(index)) {
        if (const Engine::PointerTo<UINode>& child = children.Item(index)) {
            GatherShotNodes(child, state);
        }
    }
}

Engine::PointerTo<UINode> FindFromTop(const char* name) {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    return root != nullptr ? root->FindNode(name, true) : Engine::PointerTo<UINode>();
}

} // namespace

void DoScreenShot(int type) {
    GameManager& manager = GameManager::GetInstance();
    // A second shot would gather its lists from the first one's picture state and lose the way back.
    if (manager.HasScreenshotCallback()) {
        return;
    }
    Scene* scene = manager.GetScene().Get();
    // Shared because the callback outlives this call; when its last copy goes away, the destructor
    // restores the nodes.
    auto state = std::make_shared<ShotState>();
    state->type = type;
    if (UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr) {
        // The walk starts at the root's children, so marks on the root itself have no effect.
        const UINode::ChildList layouts = root->GetChildren();
        for (int index = layouts.head; index != 0; index = layouts.Next(index)) {
            if (const Engine::PointerTo<UINode>& layout = layouts.Item(index)) {
                GatherShotNodes(layout, *state);
            }
        }
    }
    // Flags change only after the whole tree is gathered, because gathering reads the same flag.
    for (const Engine::PointerTo<UINode>& node : state->hidden) {
        node->SetFlag(UINode::kFlagHidden, true);
    }
    for (const Engine::PointerTo<UINode>& node : state->shown) {
        node->SetFlag(UINode::kFlagHidden, false);
    }
    NativeRequestScreenShot();
    manager.SetScreenshotCallback([state] {
        if (state->type == kScreenShotGachaBoast) {
            OpenBoastSharePopup();
        }
        state->Restore();
        if (state->type == kScreenShotGachaBoast) {
            // This has to follow Restore, which would show the button again if it was among the
            // nodes hidden for the picture.
            if (Engine::PointerTo<UINode> retry = FindFromTop("gacha_buy_retry")) {
                retry->SetFlag(UINode::kFlagHidden, true);
            }
        }
    });
    if (type != kScreenShotGachaBoast) {
        return;
    }
    if (Engine::PointerTo<UINode> message = FindFromTop("txt_boast_message")) {
        ResourceManager& resources = *ResourceManager::GetInstance();
        UIString text = resources.GetUITextU32("10gacha_boast_ment_front");
        // The count of high-grade results stands between two localised texts, so a count of 3
        // reads as front text, "3", back text.
        text += Engine::IntToU32String(static_cast<int>(manager.GetGachaHighGradeCount()), 0);
        text += resources.GetUITextU32("10gacha_boast_ment_back");
        message->SetText(text);
    }
}

void OpenBoastSharePopup() {
    GameManager& manager = GameManager::GetInstance();
    uint32_t popup = 0;
    const char* button = nullptr;
    switch (manager.GetMessengerPlatform()) {
    case 0:
        popup = kBoastPopupMessengerA;
        button = "btn_boast_b_risk";
        break;
    case 1:
        popup = kBoastPopupMessengerB;
        button = "btn_boast_moment";
        break;
    default:
        // Any other platform value has no share popup, so nothing opens.
        return;
    }
    Engine::PointerTo<UINode> layout = OpenUIFileById(popup, false);
    if (!layout) {
        return;
    }
    Engine::PointerTo<UINode> share = layout->FindNode(button, false);
    // The share button stays visible only while the manager's flag is set; the popup itself opens
    // either way.
    if (share && !manager.GetBoastShareFlag()) {
        share->SetFlag(UINode::kFlagHidden, true);
    }
}

void CancelGachaBoast() {
    // The button is looked up afresh, so nothing happens if its layout has closed since the shot.
    if (Engine::PointerTo<UINode> retry = FindFromTop("gacha_buy_retry")) {
        retry->SetFlag(UINode::kFlagHidden, false);
    }
}

} // namespace Game::Action
