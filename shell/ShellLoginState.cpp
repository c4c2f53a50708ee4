#include "shell/ShellLoginState.h"

#include "platform/foundation/WallClock.h"

#include <new>

namespace Shell {

ShellLoginState& ShellLoginState::GetInstance() {
    static ShellLoginState state;
    return state;
}

void ShellLoginState::ResetInstance() {
    ShellLoginState& state = GetInstance();
    state.~ShellLoginState();
    new (&state) ShellLoginState();
}

void ShellLoginState::HideLoginButtons(double now) {
    m_loginButtonHiddenTime.store(now);
    m_loginButtonHidden.store(1);
}

bool ShellLoginState::ClearLoginButtonHidden() {
    uint8_t expected = 1;
    const bool cleared = m_loginButtonHidden.compare_exchange_strong(expected, 0);
    Platform::WallClock::NotifyWaiters();
    return cleared;
}

bool ShellLoginState::ClearShareCallbackPending() {
    uint8_t expected = 1;
    return m_shareCallbackPending.compare_exchange_strong(expected, 0);
}

} // namespace Shell
