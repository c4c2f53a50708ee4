#include "Game/screens/UIArenaScrollView.h"

namespace Game {

UIArenaScrollView::~UIArenaScrollView() = default;

const char* UIArenaScrollView::GetTypeName() const {
    return "UIArenaScrollView";
}

Engine::WeakPointerTo<UIView> UIArenaScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIArenaScrollView>(this);
}

Engine::PointerTo<UIView> UIArenaScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIArenaScrollView::CopyRaw() const {
    return Engine::PointerTo<UIArenaScrollView>(const_cast<UIArenaScrollView*>(this)).CopyRaw();
}

void UIArenaScrollView::RebuildRows(bool resetScroll) {
    ++m_rebuilds;
    m_scrollReset = resetScroll ? 1 : 0;
}

} // namespace Game
