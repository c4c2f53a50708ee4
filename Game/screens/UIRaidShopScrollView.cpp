#include "Game/screens/UIRaidShopScrollView.h"

namespace Game {

UIRaidShopScrollView::~UIRaidShopScrollView() = default;

const char* UIRaidShopScrollView::GetTypeName() const {
    return "UIRaidShopScrollView";
}

Engine::WeakPointerTo<UIView> UIRaidShopScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIRaidShopScrollView>(this);
}

Engine::PointerTo<UIView> UIRaidShopScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIRaidShopScrollView::CopyRaw() const {
    return Engine::PointerTo<UIRaidShopScrollView>(const_cast<UIRaidShopScrollView*>(this)).CopyRaw();
}

} // namespace Game
