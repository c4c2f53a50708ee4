#include "Game/screens/UIInventoryItemScrollView.h"

namespace Game {

UIInventoryItemScrollView::~UIInventoryItemScrollView() = default;

const char* UIInventoryItemScrollView::GetTypeName() const {
    return "UIInventoryItemScrollView";
}

Engine::WeakPointerTo<UIView> UIInventoryItemScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIInventoryItemScrollView>(this);
}

Engine::PointerTo<UIView> UIInventoryItemScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIInventoryItemScrollView::CopyRaw() const {
    return Engine::PointerTo<UIInventoryItemScrollView>(const_cast<UIInventoryItemScrollView*>(this))
        .CopyRaw();
}

} // namespace Game
