/*
 * Passes a content node's load and refresh on to the host and claims presses that land on the
 * picture. Both content entry points go through one private request, and the mouse test reads the
 * owner node's flags and screen rectangle.
 */
#include "engine/ui/UIImageView.h"

#include "engine/ui/UIHost.h"

#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

namespace Game {

UIImageView::~UIImageView() = default;

const char* UIImageView::GetTypeName() const {
    return "UIImageView";
}

Engine::WeakPointerTo<UIView> UIImageView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIImageView>(this);
}

Engine::PointerTo<UIView> UIImageView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIImageView::CopyRaw() const {
    return Engine::PointerTo<UIImageView>(const_cast<UIImageView*>(this)).CopyRaw();
}

// Nothing is sent without an owner, without the content flag or while no host is registered;
// afterLoad lets the host tell a load from a refresh.
void UIImageView::RequestContent(bool afterLoad) {
    const UINode* node = OwnerOrReport("UIImageView content request");
    if (node != nullptr && node->HasFlag(UINode::kFlagContent)) {
        if (UIHost* host = UIHost::GetHost()) {
            host->OnUIViewContentUpdateNeeded(GetWeakPointer(), afterLoad);
        }
    }
}

void UIImageView::OnUINodeLoaded() {
    RequestContent(true);
}

void UIImageView::UpdateContent() {
    RequestContent(false);
}

bool UIImageView::OnMouseInput(const GameMouseInput& input, bool /*childHandled*/) {
    UINode* node = OwnerOrReport("UIImageView::OnMouseInput");
    if (node == nullptr || node->HasFlag(UINode::kFlagInputDisabled)) {
        return false;
    }
    // Anything but the start of a press with button 0 passes through.
    if (input.began == 0 || input.button != 0) {
        return false;
    }
    return node->GetScreenRect(nullptr, true).IsIntersect(input.screenX, input.screenY);
}

} // namespace Game
