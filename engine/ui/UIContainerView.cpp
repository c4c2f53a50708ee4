/*
 * Lets touches through to the children and asks the host for content on behalf of content nodes.
 * Loading and refreshing both end in RequestContent and differ there only in the afterLoad value.
 * Nothing is sent without an owner, without the content flag or without a host.
 */
#include "engine/ui/UIContainerView.h"

#include "engine/ui/UIHost.h"

#include "engine/ui/UINode.h"

namespace Game {

UIContainerView::~UIContainerView() = default;

const char* UIContainerView::GetTypeName() const {
    return "UIContainerView";
}

Engine::WeakPointerTo<UIView> UIContainerView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIContainerView>(this);
}

Engine::PointerTo<UIView> UIContainerView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIContainerView::CopyRaw() const {
    return Engine::PointerTo<UIContainerView>(const_cast<UIContainerView*>(this)).CopyRaw();
}

// True for any point, so a child lying outside this node's rectangle is not cut off from touches.
bool UIContainerView::IsMouseInputInside(const GameMouseInput& /*input*/) {
    return true;
}

void UIContainerView::RequestContent(bool afterLoad) {
    const UINode* node = OwnerOrReport("UIContainerView content request");
    if (node != nullptr && node->HasFlag(UINode::kFlagContent)) {
        if (UIHost* host = UIHost::GetHost()) {
            host->OnUIViewContentUpdateNeeded(GetWeakPointer(), afterLoad);
        }
    }
}

void UIContainerView::OnUINodeLoaded() {
    UINode* node = OwnerOrReport("UIContainerView::OnUINodeLoaded");
    if (node == nullptr) {
        return;
    }
    // The flag is cleared here only, so code that sets it after the load turns clipping back on.
    node->SetFlag(UINode::kFlagClip, false);
    RequestContent(true);
}

void UIContainerView::UpdateContent() {
    RequestContent(false);
}

} // namespace Game
