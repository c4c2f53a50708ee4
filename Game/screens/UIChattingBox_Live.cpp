#include "Game/screens/UIChattingBox_Live.h"

namespace Game {

UIChattingBox_Live::~UIChattingBox_Live() = default;

const char* UIChattingBox_Live::GetTypeName() const {
    return "UIChattingBox_Live";
}

Engine::WeakPointerTo<UIView> UIChattingBox_Live::GetWeakPointer() {
    return Engine::WeakPointerTo<UIChattingBox_Live>(this);
}

Engine::PointerTo<UIView> UIChattingBox_Live::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIChattingBox_Live::CopyRaw() const {
    return Engine::PointerTo<UIChattingBox_Live>(const_cast<UIChattingBox_Live*>(this)).CopyRaw();
}

} // namespace Game
