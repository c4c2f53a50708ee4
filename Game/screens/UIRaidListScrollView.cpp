#include "Game/screens/UIRaidListScrollView.h"

namespace Game {

UIRaidListScrollView::~UIRaidListScrollView() = default;

const char* UIRaidListScrollView::GetTypeName() const {
    return "UIRaidListScrollView";
}

Engine::WeakPointerTo<UIView> UIRaidListScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIRaidListScrollView>(this);
}

Engine::PointerTo<UIView> UIRaidListScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIRaidListScrollView::CopyRaw() const {
    return Engine::PointerTo<UIRaidListScrollView>(const_cast<UIRaidListScrollView*>(this)).CopyRaw();
}

} // namespace Game
