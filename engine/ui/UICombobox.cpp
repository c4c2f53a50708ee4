/*
 * Supplies the overrides that tie the type name, the weak pointer and copying to this class; Copy
 * adds the OnCopied step to what CopyRaw returns, and passes a null copy on unchanged.
 */
#include "engine/ui/UICombobox.h"

namespace Game {

UICombobox::~UICombobox() = default;

const char* UICombobox::GetTypeName() const {
    return "UICombobox";
}

Engine::WeakPointerTo<UIView> UICombobox::GetWeakPointer() {
    return Engine::WeakPointerTo<UICombobox>(this);
}

Engine::PointerTo<UIView> UICombobox::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UICombobox::CopyRaw() const {
    return Engine::PointerTo<UICombobox>(const_cast<UICombobox*>(this)).CopyRaw();
}

} // namespace Game
