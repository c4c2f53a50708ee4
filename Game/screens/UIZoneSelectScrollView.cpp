#include "Game/screens/UIZoneSelectScrollView.h"

#include "Game/manager/GameManager.h"

namespace Game {

UIZoneSelectScrollView::~UIZoneSelectScrollView() = default;

const char* UIZoneSelectScrollView::GetTypeName() const {
    return "UIZoneSelectScrollView";
}

Engine::WeakPointerTo<UIView> UIZoneSelectScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIZoneSelectScrollView>(this);
}

Engine::PointerTo<UIView> UIZoneSelectScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIZoneSelectScrollView::CopyRaw() const {
    return Engine::PointerTo<UIZoneSelectScrollView>(const_cast<UIZoneSelectScrollView*>(this)).CopyRaw();
}

void UIZoneSelectScrollView::OnUINodeUnloaded() {
    UIScrollView::OnUINodeUnloaded();
    GameManager::GetInstance().SetZoneSelectScrollView({});
}

} // namespace Game
