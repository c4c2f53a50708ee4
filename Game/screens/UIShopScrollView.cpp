#include "Game/screens/UIShopScrollView.h"

namespace Game {

UIShopScrollView::~UIShopScrollView() = default;

const char* UIShopScrollView::GetTypeName() const {
    return "UIShopScrollView";
}

Engine::WeakPointerTo<UIView> UIShopScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIShopScrollView>(this);
}

Engine::PointerTo<UIView> UIShopScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIShopScrollView::CopyRaw() const {
    return Engine::PointerTo<UIShopScrollView>(const_cast<UIShopScrollView*>(this)).CopyRaw();
}

} // namespace Game
