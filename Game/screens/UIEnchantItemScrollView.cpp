#include "Game/screens/UIEnchantItemScrollView.h"

namespace Game {

UIEnchantItemScrollView::~UIEnchantItemScrollView() = default;

const char* UIEnchantItemScrollView::GetTypeName() const {
    return "UIEnchantItemScrollView";
}

Engine::WeakPointerTo<UIView> UIEnchantItemScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIEnchantItemScrollView>(this);
}

Engine::PointerTo<UIView> UIEnchantItemScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIEnchantItemScrollView::CopyRaw() const {
    return Engine::PointerTo<UIEnchantItemScrollView>(const_cast<UIEnchantItemScrollView*>(this)).CopyRaw();
}

} // namespace Game
