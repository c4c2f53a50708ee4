/*
 * Keeps one choice checked among radio buttons under the same parent node. A click and a triggered
 * action both end in Select, which checks this view and then unchecks its siblings through
 * SetChecked, so the text colour is applied again with each change. The checked state is read from
 * the owner node's flag, and methods that need the owner return early without it. Loading swaps
 * the look first, then fits the look children, requests content and colours the text.
 */
#include "engine/ui/UIRadioButton.h"

#include "engine/ui/UIHost.h"

#include "engine/core/NullPointerHooks.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <cstring>

namespace Game {

UIRadioButton::~UIRadioButton() = default;

const char* UIRadioButton::GetTypeName() const {
    return "UIRadioButton";
}

Engine::WeakPointerTo<UIView> UIRadioButton::GetWeakPointer() {
    return Engine::WeakPointerTo<UIRadioButton>(this);
}

Engine::PointerTo<UIView> UIRadioButton::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIRadioButton::CopyRaw() const {
    return Engine::PointerTo<UIRadioButton>(const_cast<UIRadioButton*>(this)).CopyRaw();
}

void UIRadioButton::SetPressed(bool pressed) {
    const UINode* node = OwnerOrReport("UIRadioButton::SetPressed");
    // Only pressing is refused on a checked radio; a release still goes through, so a press
    // already begun can end.
    if (node == nullptr || (pressed && node->HasFlag(UINode::kFlagChecked))) {
        return;
    }
    UIButton::SetPressed(pressed);
}

void UIRadioButton::OnClick() {
    UICheckbox::OnClick();
    // Leaves the radio checked whatever state the check box's own click handling produced.
    Select();
}

void UIRadioButton::SetChecked(bool checked) {
    UICheckbox::SetChecked(checked);
    // Runs after the base call because it picks its colour line by the node's checked flag.
    ApplyTextColor();
}

void UIRadioButton::Select() {
    SetChecked(true);
    UINode* node = OwnerOrReport("UIRadioButton::Select");
    if (node == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> parent(node->GetParent());
    if (!parent) {
        Engine::OnNullPointerAccess("UIRadioButton::Select: no parent");
        return;
    }
    UINode::ChildList siblings(parent->GetChildren());
    for (int index = siblings.head; index != 0; index = siblings.Next(index)) {
        UINode* sibling = siblings.Item(index).Get();
        if (sibling == nullptr) {
            continue;
        }
        Engine::PointerTo<UIView> view = sibling->GetView();
        UIView* object = view.Get();
        // The exact type name is compared, so a derived view that answers another name is not
        // unchecked.
        if (object == nullptr || object == this || std::strcmp(object->GetTypeName(), "UIRadioButton") != 0) {
            continue;
        }
        if (auto* radio = dynamic_cast<UIRadioButton*>(object)) {
            // SetChecked rather than Select, which would walk the siblings again and check this
            // one.
            radio->SetChecked(false);
        }
    }
}

void UIRadioButton::SelectAndTrigger() {
    const UINode* node = OwnerOrReport("UIRadioButton::SelectAndTrigger");
    if (node == nullptr) {
        return;
    }
    // A nested call made by the running action returns here without selecting; the outer call
    // still selects once the action is done.
    if (m_triggering != 0) {
        return;
    }
    // Keeps the node alive through the action, since its name and text are read from it.
    Engine::PointerTo<UINode> hold(GetOwner());
    if (UIHost* host = UIHost::GetHost()) {
        m_triggering = 1;
        host->HandleTriggerAction(GetOwner(), node->GetActionName(), node->GetActionText());
        m_triggering = 0;
    }
    Select();
}

void UIRadioButton::ApplyTextColor() {
    const UINode* node = OwnerOrReport("UIRadioButton::ApplyTextColor");
    if (node == nullptr) {
        return;
    }
    UIHost* host = UIHost::GetHost();
    if (host == nullptr) {
        return;
    }
    const Engine::ArrayOf<std::string> lines =
        host->SplitActionLines(Engine::WStringToString(node->GetActionText()));
    if (node->GetActionName() != kTextColorAction) {
        return;
    }
    // A missing line reads as an empty string, so a short action text does not index past the end.
    const auto line = [&lines](uint32_t i) { return i < lines.count ? lines[i] : std::string(); };
    Engine::PointerTo<UINode> target = host->FindUINode(line(0));
    if (!target) {
        return;
    }
    // The number packs red, green and blue from the high byte down: 0xFF8000 gives 1, about 0.5
    // and 0, with alpha fixed at 1.
    const uint32_t value =
        static_cast<uint32_t>(Engine::StringToInt(line(node->HasFlag(UINode::kFlagChecked) ? 1 : 2)));
    const float colour[4] = {static_cast<float>((value >> 16) & 0xFF) / 255.0f,
                             static_cast<float>((value >> 8) & 0xFF) / 255.0f,
                             static_cast<float>(value & 0xFF) / 255.0f, 1.0f};
    target->SetTextColor(colour);
}

void UIRadioButton::OnTransformChanged(bool /*sizeChanged*/, bool /*keepCaches*/) {
    UINode* node = OwnerOrReport("UIRadioButton::OnTransformChanged");
    if (node == nullptr || !node->GetFileReference()) {
        return;
    }
    UINode* root = GetLookParent(*node);
    if (root == nullptr) {
        return;
    }
    const float width = node->GetRect().width;
    UINode::ChildList children(root->GetChildren());
    for (int index = children.head; index != 0; index = children.Next(index)) {
        UINode* child = children.Item(index).Get();
        if (child == nullptr) {
            continue;
        }
        UIRect rect = child->GetRect();
        // Each child keeps its centre and takes the node's width: x 10, width 20 has centre 20, so
        // width 50 gives x -5. Clearing kFlagKeepWidth lets the image stretch to it.
        const float centre = rect.x + rect.width * 0.5f;
        rect.width = width;
        rect.x = centre - width * 0.5f;
        child->SetFlag(UINode::kFlagKeepWidth, false);
        child->SetRect(rect);
    }
}

void UIRadioButton::OnUINodeLoaded() {
    UIButton::OnUINodeLoaded();
    UINode* node = OwnerOrReport("UIRadioButton::OnUINodeLoaded");
    if (node == nullptr) {
        return;
    }
    if (node->GetFileReference() && node->HasFlag(UINode::kFlagChecked)) {
        // The included layout is drawn for the unchecked state.
        FlipLook(*node);
    }
    // The qualified call runs this class's fitting even if a derived view overrides the method.
    UIRadioButton::OnTransformChanged(false, false);
    RequestContentNow(true);
    ApplyTextColor();
}

void UIRadioButton::UpdateContent() {
    RequestContentNow(false);
}

} // namespace Game
