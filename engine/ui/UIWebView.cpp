#include "engine/ui/UIWebView.h"

#include "Game/manager/GameManager.h"
#include "Game/manager/GameMouseInput.h"
#include "Game/manager/NativeBridge.h"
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

void UIWebView::CloseWebView() {
    if (m_webViewOpen) {
        NativeCloseWebView(m_webViewName.c_str());
    }
    m_webViewOpen = false;
    m_webViewName.clear();
}

void UIWebView::Reset() {
    CloseWebView();
    UIView::Reset();
}

void UIWebView::OpenWebView(const std::string& address) {
    CloseWebView();
    UINode* node = OwnerOrReport("UIWebView::OpenWebView");
    if (node == nullptr) {
        return;
    }
    const GameManager::PixelRect pixels =
        GameManager::GetInstance().GetScreenRectInPixels(node->GetScreenRect(nullptr, true));
    m_webViewName = node->GetName();
    NativeOpenWebView(m_webViewName.c_str(), pixels.x, pixels.y, pixels.width, pixels.height,
                      address.c_str());
    m_webViewOpen = true;
}

void UIWebView::OnUINodeLoaded() {
    GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
}

void UIWebView::UpdateContent() {
    GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
}

bool UIWebView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UIView::OnMouseInput(input, childHandled)) {
        return true;
    }
    UINode* node = OwnerOrReport("UIWebView::OnMouseInput");
    if (node == nullptr || node->HasFlag(UINode::kFlagInputDisabled)) {
        return false;
    }
    if (input.began != 0 && input.button == 0) {
        return node->GetScreenRect(nullptr, true).IsIntersect(input.screenX, input.screenY);
    }
    return false;
}

} // namespace Game
