/*
 * Opens, tracks and closes one native view through the host, and claims presses that land on its
 * node. Loading and UpdateContent only notify the host, handing it a weak pointer to this view;
 * the native view is opened by OpenWebView. Opening, Reset and the destructor share CloseWebView,
 * which relies on the open flag and the stored name.
 */
#include "engine/ui/UIWebView.h"

#include "engine/ui/UIHost.h"

#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

namespace Game {

UIWebView::~UIWebView() {
    CloseWebView();
}

const char* UIWebView::GetTypeName() const {
    return "UIWebView";
}

Engine::WeakPointerTo<UIView> UIWebView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIWebView>(this);
}

Engine::PointerTo<UIView> UIWebView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIWebView::CopyRaw() const {
    return Engine::PointerTo<UIWebView>(const_cast<UIWebView*>(this)).CopyRaw();
}

// A repeated call does nothing, because the first one clears the flag. The state is cleared even
// when there is no host to tell.
void UIWebView::CloseWebView() {
    if (m_webViewOpen) {
        if (UIHost* host = UIHost::GetHost()) {
            host->CloseWebView(m_webViewName.c_str());
        }
    }
    m_webViewOpen = false;
    m_webViewName.clear();
}

void UIWebView::Reset() {
    CloseWebView();
    UIView::Reset();
}

void UIWebView::OpenWebView(const std::string& address) {
    // Closing comes before the checks, so a missing node or host leaves the view closed and not
    // still showing the previous address.
    CloseWebView();
    UINode* node = OwnerOrReport("UIWebView::OpenWebView");
    UIHost* host = UIHost::GetHost();
    if (node == nullptr || host == nullptr) {
        return;
    }
    const UIHost::PixelRect pixels = host->GetScreenRectInPixels(node->GetScreenRect(nullptr, true));
    m_webViewName = node->GetName();
    host->OpenWebView(m_webViewName.c_str(), pixels.x, pixels.y, pixels.width, pixels.height,
                      address.c_str());
    m_webViewOpen = true;
}

void UIWebView::OnUINodeLoaded() {
    if (UIHost* host = UIHost::GetHost()) {
        host->OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
    }
}

void UIWebView::UpdateContent() {
    if (UIHost* host = UIHost::GetHost()) {
        host->OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
    }
}

bool UIWebView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UIView::OnMouseInput(input, childHandled)) {
        return true;
    }
    UINode* node = OwnerOrReport("UIWebView::OnMouseInput");
    if (node == nullptr || node->HasFlag(UINode::kFlagInputDisabled)) {
        return false;
    }
    // Only the start of a press with button 0 can be claimed here, and only inside the node's
    // screen rectangle; other input is reported as unhandled.
    if (input.began != 0 && input.button == 0) {
        return node->GetScreenRect(nullptr, true).IsIntersect(input.screenX, input.screenY);
    }
    return false;
}

} // namespace Game
