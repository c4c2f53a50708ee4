#include "Game/screens/UIHeroCardVerticalScrollView.h"

namespace Game {

UIHeroCardVerticalScrollView::~UIHeroCardVerticalScrollView() = default;

const char* UIHeroCardVerticalScrollView::GetTypeName() const {
    return "UIHeroCardVerticalScrollView";
}

Engine::WeakPointerTo<UIView> UIHeroCardVerticalScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardVerticalScrollView>(this);
}

Engine::PointerTo<UIView> UIHeroCardVerticalScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardVerticalScrollView::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardVerticalScrollView>(const_cast<UIHeroCardVerticalScrollView*>(this))
        .CopyRaw();
}

void UIHeroCardVerticalScrollView::RefreshDeckSlot(int /*slot*/) {}

} // namespace Game
