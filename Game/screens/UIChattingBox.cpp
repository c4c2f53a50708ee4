#include "Game/screens/UIChattingBox.h"

namespace Game {

UIChattingBox::~UIChattingBox() = default;

const char* UIChattingBox::GetTypeName() const {
    return "UIChattingBox";
}

Engine::WeakPointerTo<UIView> UIChattingBox::GetWeakPointer() {
    return Engine::WeakPointerTo<UIChattingBox>(this);
}

Engine::PointerTo<UIView> UIChattingBox::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIChattingBox::CopyRaw() const {
    return Engine::PointerTo<UIChattingBox>(const_cast<UIChattingBox*>(this)).CopyRaw();
}

} // namespace Game
