/*
 * Records the game's keyboard requests in one object, created on first use, for others to read
 * back. Setters only overwrite fields or count, so they can be called in any order.
 */
#include "platform/ui/KeyboardState.h"

#include <new>

namespace Platform {

KeyboardState& KeyboardState::GetInstance() {
    static KeyboardState state;
    return state;
}

void KeyboardState::ResetInstance() {
    KeyboardState& state = GetInstance();
    // Rebuilt in place, so references handed out by GetInstance keep their address.
    state.~KeyboardState();
    new (&state) KeyboardState();
}

void KeyboardState::SetEditBoxRect(int left, int top, int right, int bottom) {
    m_editBoxRect.left = left;
    m_editBoxRect.top = top;
    m_editBoxRect.right = right;
    m_editBoxRect.bottom = bottom;
}

void KeyboardState::SetGameKeyboardType(int type) {
    switch (type) {
    case 0:
    case 2:
        m_keyboardType = kTypeDefault;
        break;
    case 1:
        m_keyboardType = kTypeASCIICapable;
        break;
    case 3:
        m_keyboardType = kTypeDecimalPad;
        break;
    default:
        break;
    }
}

// Counts calls, not changes: showing twice in a row adds 2.
void KeyboardState::SetShown(bool shown) {
    m_shown = shown;
    if (shown) {
        ++m_showCount;
    } else {
        ++m_hideCount;
    }
}

// Clears the show and hide counts too.
void KeyboardState::Reset() {
    *this = KeyboardState();
}

} // namespace Platform
