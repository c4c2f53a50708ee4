/*
 * Turns a button's click into a change of the node's checked flag and of the look that shows it. A
 * click goes from OnClick through Toggle to SetChecked, which writes the flag and has FlipLook
 * swap the children. The state lives in the node's flag, so the view keeps no copy that could
 * disagree. Loading and refreshing also send a content request to the UIHost, if there is one,
 * after the button's own handling.
 */
#include "engine/ui/UICheckbox.h"

#include "engine/ui/UIHost.h"

#include "engine/core/NullPointerHooks.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

namespace Game {

UICheckbox::~UICheckbox() = default;

const char* UICheckbox::GetTypeName() const {
    return "UICheckbox";
}

Engine::WeakPointerTo<UIView> UICheckbox::GetWeakPointer() {
    return Engine::WeakPointerTo<UICheckbox>(this);
}

Engine::PointerTo<UIView> UICheckbox::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UICheckbox::CopyRaw() const {
    return Engine::PointerTo<UICheckbox>(const_cast<UICheckbox*>(this)).CopyRaw();
}

void UICheckbox::RequestContentNow(bool afterLoad) {
    if (UIHost* host = UIHost::GetHost()) {
        host->OnUIViewContentUpdateNeeded(GetWeakPointer(), afterLoad);
    }
}

void UICheckbox::OnUINodeLoaded() {
    UIButton::OnUINodeLoaded();
    RequestContentNow(true);
}

void UICheckbox::UpdateContent() {
    const UINode* node = OwnerOrReport("UICheckbox::UpdateContent");
    // A disabled box asks for no content on a refresh, while the request made on load does not
    // look at the flag.
    if (node == nullptr || node->HasFlag(UINode::kFlagDisabled)) {
        return;
    }
    UIButton::UpdateContent();
    RequestContentNow(false);
}

bool UICheckbox::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    const UINode* node = OwnerOrReport("UICheckbox::OnMouseInput");
    if (node == nullptr || node->HasFlag(UINode::kFlagDisabled)) {
        return false;
    }
    return UIButton::OnMouseInput(input, childHandled);
}

void UICheckbox::OnClick() {
    UIButton::OnClick();
    Toggle();
}

// A view without an owner reads as unchecked, with no report.
bool UICheckbox::IsChecked() const {
    const UINode* node = GetOwner().Get();
    return node != nullptr && node->HasFlag(UINode::kFlagChecked);
}

void UICheckbox::Toggle() {
    const UINode* node = OwnerOrReport("UICheckbox::Toggle");
    if (node != nullptr) {
        SetChecked(!node->HasFlag(UINode::kFlagChecked));
    }
}

UINode* UICheckbox::GetLookParent(UINode& node) const {
    const UIFileReference* reference = node.GetFileReference().Get();
    if (reference == nullptr) {
        return &node;
    }
    UINode* root = reference->GetRootNode().Get();
    if (root == nullptr) {
        Engine::OnNullPointerAccess("UICheckbox: included layout without a root");
    }
    return root;
}

// Inverts each child instead of setting it, so the layout has to start with hidden flags that
// match the node's checked flag. With A shown and B hidden, one call hides A and shows B, and the
// next restores both.
void UICheckbox::FlipLook(UINode& node) {
    UINode* parent = GetLookParent(node);
    if (parent == nullptr) {
        return;
    }
    UINode::ChildList& children = parent->GetChildren();
    // Child indices form a linked list in which 0 marks the end.
    for (int index = children.head; index != 0; index = children.Next(index)) {
        if (UINode* child = children.Item(index).Get()) {
            child->SetFlag(UINode::kFlagHidden, !child->HasFlag(UINode::kFlagHidden));
        }
    }
}

void UICheckbox::SetChecked(bool checked) {
    UINode* node = OwnerOrReport("UICheckbox::SetChecked");
    if (node == nullptr) {
        return;
    }
    const bool changed = node->HasFlag(UINode::kFlagChecked) != checked;
    node->SetFlag(UINode::kFlagChecked, checked);
    // The flip is relative, so it may run only on a real change: SetChecked(true) on a checked
    // node would otherwise bring back the unchecked look.
    if (changed) {
        FlipLook(*node);
    }
}

} // namespace Game
