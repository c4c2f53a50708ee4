// The profile and friend-list step after a login, and the wake-up from a messenger app.
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ThreadSignalStack.h"
#include "platform/foundation/WallClock.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/AlertView.h"
#include "shell/ShellLoginState.h"
#include "shell/SystemMessages.h"
#include "shell/ViewController.h"

#include <algorithm>

namespace Shell {
namespace {

// Four waits of one second.
constexpr double kDiffLoginWaitSeconds = 4.0;

void CompleteLoginOnce(ViewController& controller) {
    ShellLoginState& state = ShellLoginState::GetInstance();
    if (state.loginOkSent != 0) {
        return;
    }
    controller.PushSystemMessage("OndriLoginOK", kEmptyValue, kEmptyValue);
    controller.PushSystemMessage("OndriLoginProcessOK", kEmptyValue, kEmptyValue);
    state.loginBusy = 0;
    state.loginOkSent = 1;
}

} // namespace

void ViewController::RefreshOndriDataInVC() {
    ShellLoginState& state = ShellLoginState::GetInstance();
    state.relationQueryStage = 0;
    ZKPlatform::GetInstance();
    if (state.loginPlatform == ePlatform_Guest) {
        state.relationQueryStage = 2;
    }
    ApiQueryMyInfo();
}

void ViewController::ApiQueryMyInfo() {
    ShellLoginState& state = ShellLoginState::GetInstance();
    ZKPlatform* platform = ZKPlatform::GetInstance();
    switch (state.loginPlatform) {
    case ePlatform_MW:
        platform->ZKQueryMWMyInfo();
        break;
    case ePlatform_Pelta:
        platform->ZKQueryPeltaMyInfo();
        break;
    case ePlatform_Guest:
        state.relationQueryStage = 2;
        break;
    default:
        break;
    }
}

void ViewController::ApiQueryFriendsInfo() {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    switch (ShellLoginState::GetInstance().loginPlatform) {
    case ePlatform_MW:
        platform->ZKQueryMWFriendsInfo();
        break;
    case ePlatform_Pelta:
        platform->ZKQueryPeltaFriendsInfo();
        break;
    default:
        break;
    }
}

void ViewController::PushSystemMessageUserData(const PersonInfo& person) {
    ShellLoginState& state = ShellLoginState::GetInstance();
    std::vector<std::string> values;
    const ShellText* accessToken = nullptr;
    if (state.loginPlatform == ePlatform_MW) {
        accessToken = &state.moorloAccessToken;
    } else if (state.loginPlatform == ePlatform_Pelta) {
        accessToken = &state.peltaAccessToken;
    }
    if (accessToken != nullptr) {
        PushSystemMessage("OndriUserData", "AccessToken", accessToken->Value());
        values.push_back(accessToken->Text());
    }
    PushSystemMessage("OndriUserData", "UserID", state.openId.Value());
    PushSystemMessage("OndriUserData", "Nickname", person.nickName.c_str());
    PushSystemMessage("OndriUserData", "ProfileImageURL", person.pictureSmall.c_str());
    for (const ShellText* text : {&state.payOrRefreshToken, &state.payPf, &state.pfKey, &state.zoneId}) {
        values.push_back(text->Text());
    }
    PushSystemMessageManyValue("SendCorraInfoToNative", kEmptyValue, std::move(values));
}

void ViewController::PushSystemMessageUserDataGuest() {
    ShellLoginState& state = ShellLoginState::GetInstance();
    if (state.guestAccessToken.IsEmpty() || state.payPf.IsEmpty() || state.zoneId.IsEmpty()) {
        if (state.TakeGuestRetry()) {
            LoginGuest();
            InitCorra("guest");
        }
        return;
    }
    PushSystemMessage("OndriUserData", "AccessToken", state.guestAccessToken.Value());
    PushSystemMessage("OndriUserData", "UserID", state.openId.Value());
    PushSystemMessageManyValue("SendCorraInfoToNative", kEmptyValue,
                               {state.guestAccessToken.Text(), state.guestAccessToken.Text(),
                                state.payPf.Text(), state.pfKey.Text(), state.zoneId.Text()});
    state.loginBusy = 0;
}

void ViewController::SetMyRelationinfo(const RelationRet& relationRet) {
    ShellLoginState& state = ShellLoginState::GetInstance();
    if (relationRet.flag != eFlag_Succ) {
        // A failed query still completes the login towards the game.
        CompleteLoginOnce(*this);
        return;
    }
    if (state.relationQueryStage == 1) {
        PushSystemMessageUserData(state.myPersonInfo);
        PushSystemMessage("QuenmarFriendList", "Begin", kEmptyValue);
        for (const PersonInfo& person : relationRet.persons) {
            if (person.nickName == state.myPersonInfo.nickName) {
                continue;
            }
            PushSystemMessage("QuenmarFriendList", "ItemBegin", kEmptyValue);
            PushSystemMessage("QuenmarFriendList", "NickName", person.nickName.c_str());
            PushSystemMessage("QuenmarFriendList", "ProfileImageUrl", person.pictureSmall.c_str());
            PushSystemMessage("QuenmarFriendList", "UserID", person.openId.c_str());
            PushSystemMessage("QuenmarFriendList", "ItemEnd", kEmptyValue);
        }
        PushSystemMessage("QuenmarFriendList", "End", kEmptyValue);
        state.relationQueryStage = 2;
        CompleteLoginOnce(*this);
    } else if (state.relationQueryStage == 0) {
        // An empty list has no person to store: the stored profile stays as it was.
        if (!relationRet.persons.empty()) {
            state.myPersonInfo = relationRet.persons.front();
        }
        PushSystemMessageUserData(state.myPersonInfo);
        if (state.tokenRefreshPending != 0) {
            state.relationQueryStage = 2;
            PushSystemMessageUserData(state.myPersonInfo);
            PushSystemMessage("ZKRefreshLogin", kEmptyValue, kEmptyValue);
        } else {
            PushSystemMessageUserData(state.myPersonInfo);
            ApiQueryFriendsInfo();
            state.relationQueryStage = 1;
        }
    }
}

void ViewController::OnWakeUpNotify(const WakeupRet& wakeupRet) {
    ShellLoginState& state = ShellLoginState::GetInstance();
    LoginRet record;
    record.flag = -1;
    record.platform = ePlatform_None;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    const int32_t stored = record.platform;
    if (wakeupRet.flag == eFlag_UrlLoginFail) {
        if (stored != ePlatform_None) {
            InvokeLogoutWithTarget();
        }
        return;
    }
    if (stored == ePlatform_MW && wakeupRet.platform == ePlatform_Pelta) {
        state.wakeupOverMoorlo = 1;
        state.wakeupSkipCount = 1;
    } else if (stored == ePlatform_Guest) {
        state.wakeupOverGuest = 1;
        if (wakeupRet.platform == ePlatform_MW) {
            state.wakeupSkipCount = 100;
        } else if (wakeupRet.platform == ePlatform_Pelta) {
            state.wakeupSkipCount = 1;
        }
    }
    if (wakeupRet.platform != stored) {
        ShowDiffLogin();
        return;
    }
    if (stored == ePlatform_MW || stored == ePlatform_Pelta) {
        if (wakeupRet.open_id != record.open_id) {
            ShowDiffLogin();
        }
        return;
    }
    switch (wakeupRet.flag) {
    case eFlag_Succ:
    case eFlag_UrlLoginSucc:
    case eFlag_AccountRefresh:
        VerifyLocalToken();
        break;
    case eFlag_NeedSelectAccount:
        ShowDiffLogin();
        break;
    default:
        InvokeLogoutWithTarget();
        break;
    }
}

void ViewController::ShowDiffLogin() {
    ShowWithCompletion("异账号提示", "你当前拉起的账号与你本地的账号不一致，请选择使用哪个账号登录：",
                       "拉起账号", {"本地账号"}, [this](int buttonIndex) {
                           ZKPlatform* platform = ZKPlatform::GetInstance();
                           if (buttonIndex == 1) {
                               ShellLoginState::GetInstance().wakeupOverGuest = 0;
                               if (!platform->ZKSwitchUser(false)) {
                                   InvokeLogoutWithTarget();
                               }
                               return;
                           }
                           if (buttonIndex != 0) {
                               return;
                           }
                           // The confirmation closes itself after four seconds; the wait runs off the main
                           // thread and hands the dismissal back to it.
                           const uint64_t confirmation = ShowAlert("", "选择使用拉起账号", "OK");
                           StopDiffLoginWait();
                           const double deadline = Platform::WallClock::Now() + kDiffLoginWaitSeconds;
                           m_diffLoginWait = std::thread([this, confirmation, deadline] {
                               const Platform::ThreadSignalStack signalStack;
                               while (!m_stopTimers.load()) {
                                   const double remaining = deadline - Platform::WallClock::Now();
                                   if (remaining <= 0.0) {
                                       Platform::MainQueue::GetInstance().Post(
                                           [confirmation] { DismissAlert(confirmation); });
                                       return;
                                   }
                                   Platform::WallClock::WaitForChange(std::min(remaining, 0.25));
                               }
                           });
                           platform->ZKSwitchUser(true);
                           InvokeLogoutWithTarget();
                       });
}

void ViewController::StopDiffLoginWait() {
    if (m_diffLoginWait.joinable()) {
        const bool stopped = m_stopTimers.exchange(true);
        Platform::WallClock::NotifyWaiters();
        m_diffLoginWait.join();
        m_stopTimers.store(stopped);
    }
}

} // namespace Shell
