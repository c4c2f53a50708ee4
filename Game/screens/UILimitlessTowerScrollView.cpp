#include "Game/screens/UILimitlessTowerScrollView.h"

namespace Game {

UILimitlessTowerScrollView::~UILimitlessTowerScrollView() = default;

const char* UILimitlessTowerScrollView::GetTypeName() const {
    return "UILimitlessTowerScrollView";
}

Engine::WeakPointerTo<UIView> UILimitlessTowerScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UILimitlessTowerScrollView>(this);
}

Engine::PointerTo<UIView> UILimitlessTowerScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UILimitlessTowerScrollView::CopyRaw() const {
    return Engine::PointerTo<UILimitlessTowerScrollView>(const_cast<UILimitlessTowerScrollView*>(this))
        .CopyRaw();
}

} // namespace Game
