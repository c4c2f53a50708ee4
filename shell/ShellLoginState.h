#pragma once

#include "sdk/platform/ZKRecords.h"
#include "shell/SystemMessages.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace Shell {

// A text of the login state. Until it is first set (and again after logout) it is the shell's shared empty
// value, which reaches the game as the sender's empty value; a text taken from a record is set, even when
// it is empty. Emptiness tests compare the contents.
class ShellText {
public:
    void Set(std::string text) {
        m_text = std::move(text);
        m_set = true;
    }
    // Back to the shared empty value.
    void Reset() {
        m_text.clear();
        m_set = false;
    }
    bool IsEmpty() const { return m_text.empty(); }
    const std::string& Text() const { return m_text; }
    // As a message value; valid until the text changes.
    const char* Value() const { return m_set ? m_text.c_str() : kEmptyValue; }

private:
    std::string m_text;
    bool m_set = false;
};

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
    int32_t loginPlatform = 0;

    // The login's texts.
    ShellText openId;
    ShellText pf;
    ShellText pfKey;
    ShellText peltaAccessToken;
    // Messenger A's pay token, or messenger B's refresh token.
    ShellText payOrRefreshToken;
    ShellText moorloAccessToken;
    ShellText guestAccessToken;
    // The access token of the platform a stored login resumed.
    ShellText currentAccessToken;
    // "pelta", "moorlo" or "guest".
    ShellText loginPlatformName;
    // The payment session's texts.
    ShellText payOpenId;
    ShellText payOpenKey;
    ShellText paySessionId;
    ShellText paySessionType;
    ShellText zoneId;
    ShellText payPf;
    ShellText payPfKey;
    ShellText offerId;

    // A messenger-A or guest login callback succeeded.
    uint8_t loggedIn = 0;
    // A platform authorisation was started and has not failed.
    uint8_t loginBusy = 0;
    // The game asked for a messenger-B token refresh.
    uint8_t tokenRefreshPending = 0;
    // The game's chosen login kind: 0 messenger A, 1 messenger B.
    uint8_t loginWithMoorlo = 0;
    // A wake-up from another platform came over a stored guest login, or a messenger-A one over messenger B.
    uint8_t wakeupOverGuest = 0;
    uint8_t wakeupOverMoorlo = 0;
    // Login callbacks still to be swallowed after such a wake-up; 100 marks messenger B over a guest.
    int32_t wakeupSkipCount = 1;
    // Guest logins the shell starts again by itself (a failed guest login, missing guest values) since the
    // player's last login request; bounded, so a guest login that keeps failing cannot loop for ever.
    static constexpr int32_t kMaxGuestRetries = 3;
    int32_t guestRetries = 0;
    bool TakeGuestRetry() { return guestRetries < kMaxGuestRetries ? (++guestRetries, true) : false; }

    // The player's own messenger profile; kept at logout.
    PersonInfo myPersonInfo;

private:
    ShellLoginState() = default;

    std::atomic<uint8_t> m_loginButtonHidden{0};
    std::atomic<double> m_loginButtonHiddenTime{0.0};
    std::atomic<uint8_t> m_shareCallbackPending{0};
};

} // namespace Shell
