/*
 * Puts the enchant screens' framing and content requests on top of the card portrait, with the
 * base step run first in the load, update and character paths.
 */
#include "Game/screens/UIHeroEnchantPortrait.h"

namespace Game {

UIHeroEnchantPortrait::~UIHeroEnchantPortrait() = default;

const char* UIHeroEnchantPortrait::GetTypeName() const {
    return "UIHeroEnchantPortrait";
}

Engine::WeakPointerTo<UIView> UIHeroEnchantPortrait::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroEnchantPortrait>(this);
}

Engine::PointerTo<UIView> UIHeroEnchantPortrait::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroEnchantPortrait::CopyRaw() const {
    return Engine::PointerTo<UIHeroEnchantPortrait>(const_cast<UIHeroEnchantPortrait*>(this)).CopyRaw();
}

void UIHeroEnchantPortrait::OnUINodeLoaded() {
    UIHeroCardPortrait::OnUINodeLoaded();
    // The flag is true for the request made at load and false for the one UpdateContent makes
    // later.
    RequestContentAs("UIHeroEnchantPortrait", true);
}

void UIHeroEnchantPortrait::UpdateContent() {
    UIHeroCardPortrait::UpdateContent();
    RequestContentAs("UIHeroEnchantPortrait", false);
}

// The base load comes first so that PoseCharacter has a character to place; in the other order the
// pose would precede the load.
void UIHeroEnchantPortrait::LoadCharacter() {
    UIHeroCardPortrait::LoadCharacter();
    PoseCharacter("EnchantPortrait");
}

} // namespace Game
