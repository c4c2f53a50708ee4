// The platform login side of the view controller: the stored login at start, the three login kinds, the
// platform SDK's login callback, logout and the payment SDK's expiry report.
#include "Game/manager/GameManager.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/WallClock.h"
#include "platform/log/Log.h"
#include "sdk/payment/RZCorraInterface.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/AlertView.h"
#include "shell/ShellLoginState.h"
#include "shell/SystemMessages.h"
#include "shell/ViewController.h"

namespace Shell {
namespace {

constexpr const char* kLoginTag = "ViewController";

// The platform codes the game manager knows.
constexpr int kGamePlatformPelta = 0;
constexpr int kGamePlatformMoorlo = 1;
constexpr int kGamePlatformGuest = 2;
// Passed on by VerifyLocalToken when the stored record names none of the three platforms above.
constexpr int kGamePlatformNone = 3;

// Messenger A's application id, part of the payment pf.
constexpr const char* kPeltaAppIdKey = "PeltaAppID";

// Returns literals, so OnLogin can keep the pointer for as long as it likes. An unknown platform
// gives an empty text, not null.
const char* PlatformName(int32_t platform) {
    switch (platform) {
    case ePlatform_MW:
        return "moorlo";
    case ePlatform_Pelta:
        return "pelta";
    case ePlatform_Guest:
        return "guest";
    default:
        return "";
    }
}

// The two fields are set beforehand so that a query that fills in nothing leaves a record without
// a platform, which the callers' switches handle.
LoginRet LoadLoginRecord() {
    LoginRet record;
    record.flag = -1;
    record.platform = ePlatform_None;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    return record;
}

void SendLoginOk(ViewController& controller) {
    controller.PushSystemMessage("OndriLoginOK", kEmptyValue, kEmptyValue);
    controller.PushSystemMessage("OndriLoginProcessOK", kEmptyValue, kEmptyValue);
}

} // namespace

// ZelkitAuth has to come first: through VerifyLocalToken it stores the platform and the tokens
// that BeginLoginActivity then looks at.
void ViewController::InitZELKIT() {
    ZelkitAuth();
    if (ShellLoginState::GetInstance().loggedIn == 0) {
        BeginLoginActivity();
    } else {
        BeginMainActivity();
    }
}

// Reads the stored record, either carries on with it or asks the game for a new login, then starts
// the notices and reports the channel. The returned record is the one read at the beginning, so it
// does not show what a refresh or a logout changed since.
LoginRet ViewController::ZelkitAuth() {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    LoginRet record = LoadLoginRecord();
    // The lists are emptied before the notice thread is started below, since that thread writes
    // them.
    ClearNoticeLists();
    bool startNotices = true;
    const bool succeeded = record.flag == eFlag_Succ;
    switch (record.platform) {
    case ePlatform_MW:
        if (succeeded || record.flag == eFlag_MW_RefreshSucc) {
            VerifyLocalToken();
        } else if (record.flag == eFlag_MW_AccessTokenExpired) {
            // The refresh is only requested here, and the start goes on with the record as the SDK
            // holds it now. The answer to a refresh is handled in OnLogin, under
            // eFlag_MW_RefreshSucc and eFlag_MW_RefreshFail.
            platform->ZKRefreshMWToken();
            VerifyLocalToken();
        } else {
            PushSystemMessage("OndriNeedsLogin", kEmptyValue, kEmptyValue);
        }
        break;
    case ePlatform_None:
    case ePlatform_Pelta:
        if (succeeded) {
            VerifyLocalToken();
        } else {
            PushSystemMessage("OndriNeedsLogin", kEmptyValue, kEmptyValue);
        }
        break;
    case ePlatform_Guest:
        // A stored guest is never resumed at start: the player chooses a login again.
        if (succeeded) {
            InvokeLogoutWithTarget();
            // The logout has just ended the session, so no notice thread is started for it.
            startNotices = false;
        }
        PushSystemMessage("OndriNeedsLogin", kEmptyValue, kEmptyValue);
        break;
    default:
        PushSystemMessage("OndriNeedsLogin", kEmptyValue, kEmptyValue);
        break;
    }
    if (startNotices) {
        StartNoticeThread();
    }
    PushSystemMessage("SetMoorloNotInstall", platform->ZKIsPlatformInstalled(ePlatform_MW) ? "true" : "false",
                      kEmptyValue);
    const std::string channel = platform->ZKGetChannelId();
    // The message copies the text, so the local string may go. A channel that is empty arrives
    // empty and not as two blanks, because its pointer is not kEmptyValue.
    PushSystemMessage("ChannelID", kEmptyValue, channel.c_str());
    return record;
}

// Reads the SDK's record afresh, copies it into the shared login state, starts the payment session
// and then the game's server login from that state. It serves both the stored login at start and a
// guest login that OnLogin has just accepted.
void ViewController::VerifyLocalToken() {
    ShellLoginState& state = ShellLoginState::GetInstance();
    const LoginRet record = LoadLoginRecord();
    int platformCode = kGamePlatformNone;
    state.openId.Set(record.open_id);
    state.pf.Set(record.pf);
    state.pfKey.Set(record.pf_key);
    state.loginPlatform = record.platform;
    switch (record.platform) {
    case ePlatform_MW:
        state.loginPlatformName.Set("moorlo");
        for (const TokenRet& token : record.token) {
            if (token.type == eToken_MWAccess) {
                state.moorloAccessToken.Set(token.value);
            } else if (token.type == eToken_MWRefresh) {
                // One slot serves two platforms: it holds the refresh token for a Moorlo login and
                // the pay token for a Pelta login.
                state.payOrRefreshToken.Set(token.value);
            }
        }
        // Copied after the loop so that it picks up a token found there. If the record brings no
        // access token, the value already in the state is used.
        state.currentAccessToken = state.moorloAccessToken;
        platformCode = kGamePlatformMoorlo;
        InitCorra(state.loginPlatformName.Text());
        break;
    case ePlatform_Guest:
        state.loginPlatformName.Set("guest");
        for (const TokenRet& token : record.token) {
            if (token.type == eToken_GuestAccess) {
                state.guestAccessToken.Set(token.value);
            }
        }
        state.currentAccessToken = state.guestAccessToken;
        platformCode = kGamePlatformGuest;
        InitCorra(state.loginPlatformName.Text());
        break;
    case ePlatform_Pelta:
        state.loginPlatformName.Set("pelta");
        for (const TokenRet& token : record.token) {
            if (token.type == eToken_PeltaPay) {
                state.payOrRefreshToken.Set(token.value);
            } else if (token.type == eToken_PeltaAccess) {
                state.peltaAccessToken.Set(token.value);
            }
        }
        state.currentAccessToken = state.peltaAccessToken;
        platformCode = kGamePlatformPelta;
        InitCorra(state.loginPlatformName.Text());
        break;
    default:
        break;
    }
    // A guest without a payment pf or a zone does not go on to the server login; the guest login
    // is asked for once more instead. Its success brings OnLogin back to this method, so
    // TakeGuestRetry is what keeps the two from going round without end. When it refuses, the
    // method just returns.
    if (record.platform == ePlatform_Guest && (state.payPf.IsEmpty() || state.zoneId.IsEmpty())) {
        if (state.TakeGuestRetry()) {
            LoginGuest();
            InitCorra("guest");
        }
        return;
    }
    if (record.platform != ePlatform_None) {
        SetPush();
    }
    // A record without a platform gets here too, with the code kGamePlatformNone. The payment
    // values are whatever the state holds at this moment, so they have to be set before this call.
    Game::GameManager::GetInstance().StartServerLoginWithAccount(
        state.openId.Text().c_str(), state.currentAccessToken.Text().c_str(), platformCode,
        state.payOpenKey.Text().c_str(), state.payPf.Text().c_str(), state.payPfKey.Text().c_str(),
        state.zoneId.Text().c_str());
    PushSystemMessage("SetQuenmarMessangerPlatform", kEmptyValue, state.loginPlatformName.Value());
}

// The SDK's record, not the shell's state, decides the path. The two messenger platforms go on to
// the profile query, while a guest's data is sent without one.
void ViewController::VerifiedToken() {
    const LoginRet record = LoadLoginRecord();
    if (record.platform == ePlatform_MW || record.platform == ePlatform_Pelta) {
        SendLoginOk(*this);
        LetUserLogin();
    } else if (record.platform == ePlatform_Guest) {
        SendLoginOk(*this);
        LetUserLoginGuest();
    }
}

void ViewController::BeginLoginActivity() {
    ShellLoginState& state = ShellLoginState::GetInstance();
    const ShellText* token = nullptr;
    switch (state.loginPlatform) {
    case ePlatform_MW:
        token = &state.moorloAccessToken;
        break;
    case ePlatform_Guest:
        token = &state.guestAccessToken;
        break;
    case ePlatform_Pelta:
        token = &state.peltaAccessToken;
        break;
    default:
        return;
    }
    // The pointer is set here, as each platform that is not handled has already left through the
    // default case.
    if (token->IsEmpty()) {
        PushSystemMessage("OndriNeedsLogin", kEmptyValue, kEmptyValue);
    }
}

// AfterLogin takes this mark back once a login has gone through, and a logout clears it too.
void ViewController::BeforLogin() {
    bProgressLogin = 1;
}

// With loggedIn at 0, as when LoginGuest calls it before an answer has come, it clears
// bLoginProcess and tells the game nothing. Otherwise it reports the login and sets bLoginProcess,
// which makes InvokeLoginWithTarget return early until a logout.
void ViewController::AfterLogin() {
    ShellLoginState& state = ShellLoginState::GetInstance();
    if (state.loggedIn == 0) {
        bLoginProcess = 0;
        return;
    }
    if (state.loginPlatform == ePlatform_MW || state.loginPlatform == ePlatform_Pelta ||
        state.loginPlatform == ePlatform_Guest) {
        SendLoginOk(*this);
        bProgressLogin = 0;
        bLoginProcess = 1;
    }
    state.loginOkSent = 1;
}

void ViewController::InvokeLoginWithTarget() {
    ShellLoginState& state = ShellLoginState::GetInstance();
    // The time stored here starts the wait that SetLoginTimer counts: buttons hidden at 100.0 may
    // come back at 106.0.
    state.HideLoginButtons(Platform::WallClock::Now());
    state.wakeupOverGuest = 0;
    // Dropping the old busy mark lets a new attempt through even when the previous one was never
    // answered. In the same way the cleared wake-up mark keeps OnLogin from swallowing the new
    // answer, and the guest retries start afresh.
    state.loginBusy = 0;
    state.guestRetries = 0;
    if (bLoginProcess != 0) {
        return;
    }
    BeforLogin();
    LoginPelta();
}

// The common entry for both messengers: loginWithMoorlo sends the call on to the other one.
void ViewController::LoginPelta() {
    ShellLoginState& state = ShellLoginState::GetInstance();
    if (state.loginWithMoorlo != 0) {
        LoginMoorlo();
        return;
    }
    state.loginPlatform = ePlatform_Pelta;
    // A second call while a login is under way sends nothing to the SDK. OnLogin lifts the mark
    // after many of the failures, and InvokeLoginWithTarget lifts it before a new attempt.
    if (state.loginBusy != 0) {
        return;
    }
    state.loginBusy = 1;
    ZKPlatform::GetInstance()->ZKLogin(ePlatform_Pelta);
    // These are the values the state holds now; OnLogin stores the new ones when it handles the
    // SDK's answer.
    PushSystemMessage("OndriUserData", "AccessToken", state.peltaAccessToken.Value());
    PushSystemMessage("OndriUserData", "UserID", state.openId.Value());
}

void ViewController::LoginMoorlo() {
    ShellLoginState& state = ShellLoginState::GetInstance();
    state.loginPlatform = ePlatform_MW;
    // The mark is shared with LoginPelta, so a login running on one messenger also holds back the
    // other.
    if (state.loginBusy != 0) {
        return;
    }
    state.loginBusy = 1;
    ZKPlatform::GetInstance()->ZKLogin(ePlatform_MW);
    PushSystemMessage("OndriUserData", "AccessToken", state.moorloAccessToken.Value());
    PushSystemMessage("OndriUserData", "UserID", state.openId.Value());
}

// Does not test loginBusy, which lets VerifyLocalToken repeat a guest login from inside OnLogin
// while the mark is still set.
void ViewController::LoginGuest() {
    ShellLoginState::GetInstance().loginBusy = 1;
    Game::GameManager::GetInstance().SetGuestSignInActive(true);
    ZKPlatform::GetInstance()->ZKLogin(ePlatform_Guest);
    AfterLogin();
}

void ViewController::LetUserLogin() {
    ApiQueryMyInfo();
}

void ViewController::LetUserLoginGuest() {
    // A guest has no profile query to move the stage on, so it is set here. A stage above 0 is
    // what makes OnLogin drop a repeated answer for the same account.
    ShellLoginState::GetInstance().relationQueryStage = 2;
    PushSystemMessageUserDataGuest();
}

// Works in stages, and the order counts: answers owed to a wake-up are dropped, then a failed
// guest registration is repeated, then a repeated answer is ignored. Only after that are the ids
// stored and the platform's own cases run, and what is left after them goes to the payment
// session, the game and push registration.
void ViewController::OnLogin(const LoginRet& loginRet) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    ShellLoginState& state = ShellLoginState::GetInstance();
    // Done before anything else, so the login timer stops waiting and does not show the buttons by
    // itself. The failure cases that want them back post the message themselves.
    state.ClearLoginButtonHidden();
    const int32_t flag = loginRet.flag;
    const int32_t kind = loginRet.platform;
    // Callbacks that a wake-up from another account makes the SDK send are swallowed.
    if (state.wakeupOverGuest != 0) {
        if (flag != eFlag_Succ) {
            return;
        }
        if (kind == ePlatform_Pelta) {
            // The count is compared as it was before the decrement. Starting from 1, the first
            // success leaves 0 and keeps the mark, and the second finds 0 and clears it, so two
            // successes are swallowed. The answer that clears the mark is swallowed as well.
            const int32_t before = state.wakeupSkipCount--;
            if (before <= 0) {
                state.wakeupOverGuest = 0;
            }
        } else if (kind == ePlatform_Guest && state.wakeupSkipCount == 100) {
            // Only the exact count 100 lets a guest success end the swallowing. With another count
            // a guest answer is dropped and the count stays as it is.
            state.wakeupSkipCount = 0;
            state.wakeupOverGuest = 0;
        }
        return;
    }
    if (state.wakeupOverMoorlo != 0) {
        // Here the count is compared after the decrement, so a count of 1 is used up by the first
        // answer. Failures count too, unlike in the guest branch above.
        if (--state.wakeupSkipCount <= 0) {
            state.wakeupOverMoorlo = 0;
        }
        return;
    }
    if (flag == eFlag_Guest_RegisterFail && kind == ePlatform_Guest) {
        // The account is reset before the new login, so the SDK does not go on with the one whose
        // registration failed. The allowance is the same one that failed guest logins and
        // VerifyLocalToken draw on.
        if (state.TakeGuestRetry()) {
            platform->ZKResetGuestAccount();
            platform->ZKLogin(ePlatform_Guest);
        }
        state.loginBusy = 0;
        return;
    }
    // The same account is already past its login.
    if (state.openId.Text() == loginRet.open_id && state.relationQueryStage > 0) {
        // InvokeLogoutWithTarget puts the stage back to 0, so the same account gets past this test
        // after a logout.
        return;
    }
    state.openId.Set(loginRet.open_id);
    state.pf.Set(loginRet.pf);
    state.pfKey.Set(loginRet.pf_key);

    if (kind == ePlatform_MW) {
        // Shared by a new login and a token refresh. The tokens are stored before the payment
        // parameters are set, so that step finds the new ones in the state.
        const auto moorloSucceeded = [&] {
            for (const TokenRet& token : loginRet.token) {
                if (token.type == eToken_MWRefresh) {
                    state.payOrRefreshToken.Set(token.value);
                } else if (token.type == eToken_MWAccess) {
                    state.moorloAccessToken.Set(token.value);
                }
            }
            SetCorraParams("moorlo");
            LetUserLogin();
            // While a refresh is pending the game is not told of a login, as the player did not
            // start one.
            if (state.tokenRefreshPending == 0) {
                AfterLogin();
            }
        };
        switch (flag) {
        case eFlag_Succ:
            // A full login overrides a pending refresh, so the shared step reports it to the game.
            // The refresh case below leaves the mark alone and stays quiet when it is set.
            state.tokenRefreshPending = 0;
            moorloSucceeded();
            break;
        case eFlag_MW_RefreshSucc:
            moorloSucceeded();
            break;
        case eFlag_LocalAuthFailed:
        case eFlag_MW_NotSupportApi:
        case eFlag_MW_LoginFail:
            PushSystemMessage("UnHideLoginButton", kEmptyValue, kEmptyValue);
            state.loginBusy = 0;
            // A failed refresh ends here, before the payment session and the platform message
            // below. A failed login with no refresh pending goes on to them.
            if (state.tokenRefreshPending != 0) {
                state.tokenRefreshPending = 0;
                return;
            }
            break;
        case eFlag_MW_NotInstall:
            PushSystemMessage("UnHideLoginButton", kEmptyValue, kEmptyValue);
            ShowAlert("", "当前没有安装默洛应用", "确认");
            break;
        case eFlag_MW_UserCancel:
        case eFlag_MW_UserDeny:
            PushSystemMessage("UnHideLoginButton", kEmptyValue, kEmptyValue);
            ShowAlert("凯瓦林", "已取消默洛认证", "确认");
            state.loginBusy = 0;
            break;
        case eFlag_MW_RefreshFail:
            platform->ZKRefreshMWToken();
            break;
        default:
            state.loginBusy = 0;
            break;
        }
    } else if (kind == ePlatform_Pelta) {
        switch (flag) {
        case eFlag_Succ:
            for (const TokenRet& token : loginRet.token) {
                if (token.type == eToken_PeltaPay) {
                    state.payOrRefreshToken.Set(token.value);
                } else if (token.type == eToken_PeltaAccess) {
                    state.peltaAccessToken.Set(token.value);
                }
            }
            SetCorraParams("pelta");
            LetUserLogin();
            // Has to be set before AfterLogin, which treats 0 as not logged in and would send no
            // success messages.
            state.loggedIn = 1;
            AfterLogin();
            break;
        case eFlag_Pelta_NoAccessToken:
        case eFlag_Pelta_LoginFail:
        case eFlag_Pelta_NetErr:
            PushSystemMessage("UnHideLoginButton", kEmptyValue, kEmptyValue);
            state.loginBusy = 0;
            break;
        case eFlag_Pelta_UserCancel:
            PushSystemMessage("UnHideLoginButton", kEmptyValue, kEmptyValue);
            ShowAlert("凯瓦林", "已取消Pelta认证", "确认");
            state.loginBusy = 0;
            break;
        default:
            state.loginBusy = 0;
            break;
        }
    } else if (kind == ePlatform_Guest) {
        switch (flag) {
        case eFlag_Succ:
            for (const TokenRet& token : loginRet.token) {
                if (token.type == eToken_GuestAccess) {
                    state.guestAccessToken.Set(token.value);
                }
            }
            SetCorraParams("guest");
            // Comes before AfterLogin because it stores the record's platform in loginPlatform,
            // which LoginGuest does not set and AfterLogin reads.
            VerifyLocalToken();
            LetUserLoginGuest();
            state.loggedIn = 1;
            AfterLogin();
            break;
        case eFlag_Guest_LoginFail:
            // Once the allowance is used up the failure is final, and only the busy mark is
            // lifted.
            if (state.TakeGuestRetry()) {
                platform->ZKLogin(ePlatform_Guest);
            }
            state.loginBusy = 0;
            break;
        default:
            state.loginBusy = 0;
            break;
        }
    }

    // The cases above that end in a break arrive here, failures included, so the name follows the
    // platform of the answer and not its success.
    const char* name = PlatformName(kind);
    if (kind != ePlatform_None) {
        InitCorra(name);
    }
    // With a refresh still pending the payment session has its new values, and neither the
    // platform message nor the push registration is needed for it.
    if (state.tokenRefreshPending != 0) {
        return;
    }
    PushSystemMessage("SetQuenmarMessangerPlatform", kEmptyValue, name);
    if (kind == ePlatform_None) {
        return;
    }
    SetPush();
}

// Takes the shell back to where a login can start: bLoginProcess at 0 lets InvokeLoginWithTarget
// through, and the query stage at 0 lets OnLogin accept the same account again.
void ViewController::InvokeLogoutWithTarget() {
    ShellLoginState& state = ShellLoginState::GetInstance();
    ZKPlatform::GetInstance()->ZKLogout();
    Game::GameManager::GetInstance().SetGuestSignInActive(false);
    bLoginProcess = 0;
    bProgressLogin = 0;
    state.loggedIn = 0;
    m_userID.clear();
    state.relationQueryStage = 0;
    state.loginOkSent = 0;
    for (ShellText* text :
         {&state.openId, &state.peltaAccessToken, &state.payOrRefreshToken, &state.moorloAccessToken,
          &state.guestAccessToken, &state.payOpenId, &state.payOpenKey, &state.paySessionId,
          &state.paySessionType, &state.zoneId, &state.payPf, &state.payPfKey}) {
        text->Reset();
    }
    state.tokenRefreshPending = 0;
    state.guestRetries = 0;
    // Posted after the state is cleared. The first message goes out ahead of the second, and both
    // are handled on a later turn.
    PushSystemMessage("GoBackToOndriLogin", kEmptyValue, kEmptyValue);
    PushSystemMessage("OndriNeedsLogin", kEmptyValue, kEmptyValue);
}

void ViewController::OnLoginExpiry(const Quenmar::Corra::IAP::RZCorraRequestRecord& /*record*/) {
    // Nothing is logged out until the player presses the button. The purchase mark is lifted
    // first, since the purchase cannot go on without a login. The closure holds the controller by
    // a bare pointer, so the controller has to outlive the dialog.
    ShowWithCompletion("提示", "您的登录状态已过期，充值需要重新登录游戏，点击“确认”重新登录。", "确认", {},
                       [this](int /*buttonIndex*/) {
                           SetIsPurchasing(false);
                           InvokeLogoutWithTarget();
                       });
}

// Without the app id the text cannot be built, so the payment pf stays as it was.
void ViewController::SetPlayerLevel(int level) {
    ShellLoginState& state = ShellLoginState::GetInstance();
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    // The id is checked before any text is built, so payPf is replaced as a whole or not at all.
    if (!info.HasValue(kPeltaAppIdKey)) {
        Platform::Log(Platform::LogLevel::Info, kLoginTag, "no %s: payment pf unchanged", kPeltaAppIdKey);
        return;
    }
    // With pf "P", app id "A", open id "O", level 12 and channel "C" the text becomes
    // "P-A*1*O*12*C*0*0". The pf and the open id come from the login state, so this belongs after
    // a login. VerifyLocalToken passes the result to the server login, and an empty one makes it
    // repeat a guest login.
    std::string text = state.pf.Text();
    text += "-";
    text += info.GetValue(kPeltaAppIdKey);
    text += "*1*";
    text += state.openId.Text();
    text += "*";
    text += std::to_string(level);
    text += "*";
    text += ZKPlatform::GetInstance()->ZKGetChannelId();
    text += "*0*0";
    state.payPf.Set(std::move(text));
}

} // namespace Shell
