/*
 * Supplies the friend hero list's column count, type name, typed weak pointer and copies.
 */
#include "Game/screens/UIHeroCardVerticalScrollViewFriend.h"

namespace Game {

UIHeroCardVerticalScrollViewFriend::UIHeroCardVerticalScrollViewFriend() {
    columns = kColumns;
}

UIHeroCardVerticalScrollViewFriend::~UIHeroCardVerticalScrollViewFriend() = default;

const char* UIHeroCardVerticalScrollViewFriend::GetTypeName() const {
    return "UIHeroCardVerticalScrollViewFriend";
}

Engine::WeakPointerTo<UIView> UIHeroCardVerticalScrollViewFriend::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardVerticalScrollViewFriend>(this);
}

Engine::PointerTo<UIView> UIHeroCardVerticalScrollViewFriend::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    // An empty result from CopyRaw is passed on as it is, without the OnCopied call.
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardVerticalScrollViewFriend::CopyRaw() const {
    // The cast only lets this const object be wrapped, so that the copying itself is left to the
    // pointer type.
    return Engine::PointerTo<UIHeroCardVerticalScrollViewFriend>(
               const_cast<UIHeroCardVerticalScrollViewFriend*>(this))
        .CopyRaw();
}

} // namespace Game
