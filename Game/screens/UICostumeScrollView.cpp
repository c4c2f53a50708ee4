/*
 * Holds the costume strip's type plumbing and its load step; building and selecting cards are
 * separate steps on the same rows.
 */
#include "Game/screens/UICostumeScrollView.h"

namespace Game {

UICostumeScrollView::~UICostumeScrollView() = default;

const char* UICostumeScrollView::GetTypeName() const {
    return "UICostumeScrollView";
}

Engine::WeakPointerTo<UIView> UICostumeScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UICostumeScrollView>(this);
}

Engine::PointerTo<UIView> UICostumeScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UICostumeScrollView::CopyRaw() const {
    return Engine::PointerTo<UICostumeScrollView>(const_cast<UICostumeScrollView*>(this)).CopyRaw();
}

void UICostumeScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    // Comes after the base load because BuildCards needs the owner node and the row template, and
    // returns without building when either is absent.
    BuildCards();
}

} // namespace Game
