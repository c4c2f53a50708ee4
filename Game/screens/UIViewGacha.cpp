#include "Game/screens/UIViewGacha.h"

namespace Game {

UIViewGacha::~UIViewGacha() = default;

const char* UIViewGacha::GetTypeName() const {
    return "UIViewGacha";
}

Engine::WeakPointerTo<UIView> UIViewGacha::GetWeakPointer() {
    return Engine::WeakPointerTo<UIViewGacha>(this);
}

Engine::PointerTo<UIView> UIViewGacha::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIViewGacha::CopyRaw() const {
    return Engine::PointerTo<UIViewGacha>(const_cast<UIViewGacha*>(this)).CopyRaw();
}

} // namespace Game
