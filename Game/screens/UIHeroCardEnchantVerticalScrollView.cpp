#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"

namespace Game {

UIHeroCardEnchantVerticalScrollView::~UIHeroCardEnchantVerticalScrollView() = default;

const char* UIHeroCardEnchantVerticalScrollView::GetTypeName() const {
    return "UIHeroCardEnchantVerticalScrollView";
}

Engine::WeakPointerTo<UIView> UIHeroCardEnchantVerticalScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardEnchantVerticalScrollView>(this);
}

Engine::PointerTo<UIView> UIHeroCardEnchantVerticalScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardEnchantVerticalScrollView::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardEnchantVerticalScrollView>(
               const_cast<UIHeroCardEnchantVerticalScrollView*>(this))
        .CopyRaw();
}

} // namespace Game
