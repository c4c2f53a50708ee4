/*
 * Extends the card portrait with a body object, m_info, which reads its role at load and then
 * takes part in mouse input and character loading after the base class.
 */
#include "Game/screens/UIHeroInfoPortrait.h"

#include <cstring>

namespace Game {

UIHeroInfoPortrait::~UIHeroInfoPortrait() = default;

const char* UIHeroInfoPortrait::GetTypeName() const {
    return "UIHeroInfoPortrait";
}

Engine::WeakPointerTo<UIView> UIHeroInfoPortrait::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroInfoPortrait>(this);
}

Engine::PointerTo<UIView> UIHeroInfoPortrait::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroInfoPortrait::CopyRaw() const {
    return Engine::PointerTo<UIHeroInfoPortrait>(const_cast<UIHeroInfoPortrait*>(this)).CopyRaw();
}

void UIHeroInfoPortrait::OnUINodeLoaded() {
    UIHeroCardPortrait::OnUINodeLoaded();
    // A derived type stops here: it gets the card portrait's load but must read its role and
    // request content itself.
    if (std::strcmp(GetTypeName(), "UIHeroInfoPortrait") != 0) {
        return;
    }
    m_info.ReadRole(*this, "hero_detail");
    RequestContentAs("UIHeroInfoPortrait", true);
}

void UIHeroInfoPortrait::OnUINodeUnloaded() {}

void UIHeroInfoPortrait::UpdateContent() {
    UIHeroCardPortrait::UpdateContent();
    RequestContentAs("UIHeroInfoPortrait", false);
}

// The base handler runs first, as an argument; its result goes to m_info, whose answer is
// returned.
bool UIHeroInfoPortrait::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    return m_info.OnMouseInput(*this, input, UIHeroCardPortrait::OnMouseInput(input, childHandled));
}

void UIHeroInfoPortrait::LoadCharacter() {
    UIHeroCardPortrait::LoadCharacter();
    // Follows the base load so that m_info finds the character in place.
    m_info.LoadCharacter(*this, false);
}

} // namespace Game
