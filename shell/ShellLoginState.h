#pragma once

#include <atomic>
#include <cstdint>

namespace Shell {

// The shell's process-wide login and share values. The login-button wait and the owed share callback are
// shared with the login timer threads, so they are atomic and each is cleared by one compare-exchange:
// whoever clears a flag is the one that acts on it.
class ShellLoginState {
public:
    static ShellLoginState& GetInstance();
    // Tests only.
    static void ResetInstance();

    // The login buttons were hidden at `now` (seconds since 1970): stores the time, then raises the flag.
    void HideLoginButtons(double now);
    // True for the one caller that cleared a raised flag; wakes the timer threads.
    bool ClearLoginButtonHidden();
    bool IsLoginButtonHidden() const { return m_loginButtonHidden.load(); }
    double GetLoginButtonHiddenTime() const { return m_loginButtonHiddenTime.load(); }

    void SetShareCallbackPending() { m_shareCallbackPending.store(1); }
    bool ClearShareCallbackPending();
    bool IsShareCallbackPending() const { return m_shareCallbackPending.load(); }

    // Main thread only.
    uint8_t loginOkSent = 0;
    // 0 own profile, 1 friend list, 2 done.
    uint32_t relationQueryStage = 0;
    // 1 messenger B, 2 messenger A, 5 guest.
    uint32_t loginPlatform = 0;

private:
    ShellLoginState() = default;

    std::atomic<uint8_t> m_loginButtonHidden{0};
    std::atomic<double> m_loginButtonHiddenTime{0.0};
    std::atomic<uint8_t> m_shareCallbackPending{0};
};

} // namespace Shell
