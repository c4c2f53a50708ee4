// The game-server login: the blocking connect-and-wait, the account logins of the platform's values, the
// failed-login retry with the auth login, and the auth-login task.
#include "Game/manager/GameManager.h"

#include "Game/data/records/GPChatServerList.h"
#include "Game/manager/NativeBridge.h"
#include "Game/manager/ZelkitNotice.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GCActionLog.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/Game_Login_Manager.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/Clock.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TaskQueue.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <cstring>

namespace Game {

namespace {

constexpr PlayType kLoginTitlePlay = 12;
// The value every account login carries beside the app version.
constexpr uint32_t kAccountLoginValue = 2;
// The login name's field: at most 63 bytes and a terminator.
constexpr std::size_t kLoginNameSize = 64;
// The longest host the server list keeps.
constexpr std::size_t kLoginMaxHostLength = 99;
// These are the manager's own platform numbers; GetLoginPlatformCode translates them into the
// codes the auth login carries.
constexpr int kLoginPlatformPelta = 0;
constexpr int kLoginPlatformMoorlo = 1;
constexpr int kLoginPlatformGuest = 2;

// Without a resource manager the key itself is returned, so a message box still has something to
// show.
std::string LoginUIText(const char* key) {
    if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
        const UTF8String text = resources->GetUIText(key);
        return std::string(text.begin(), text.end());
    }
    return key;
}

// The text cut to the field's size minus one and zero-padded.
template <std::size_t N> void CopyLoginField(char (&field)[N], const char* text) {
    // Clearing the whole field first supplies the terminator and removes the rest of a longer
    // earlier value. A null text leaves the field empty.
    std::memset(field, 0, N);
    if (text != nullptr) {
        std::memcpy(field, text, std::min(std::strlen(text), N - 1));
    }
}

} // namespace

// Blocks the calling thread until the connection attempt is settled or the steps run out. The
// result is true on every path, a timeout included, so callers must ask IsConnected afterwards.
bool GameManager::ConnectAndWait(bool connect, const char* host, int port) {
    GCClientManager& clients = GCClientManager::GetInstance();
    // Every login start sends ciphered, a second login of a run included.
    clients.SetGameSendMode(2);
    clients.SetChatSendMode(2);
    clients.SetNetworkEnabled(true);
    const std::string address = std::string(host != nullptr ? host : "").substr(0, kLoginMaxHostLength);
    GPChatServerList::GetInstance().SetGameServerAddress(address.c_str(), static_cast<uint32_t>(port));
    GameNetClient& client = GameNetClient::GetInstance();
    // An open connection, or an attempt already under way, is kept as it is and not waited for.
    if (client.IsConnected() || client.IsConnecting()) {
        return true;
    }
    // Without `connect` nothing is dialled, and the loop below ends on its first step because no
    // attempt is running.
    if (connect) {
        client.SetSequence(1);
        client.Connect(address.c_str(), port);
    }
    const Engine::Clock clock;
    for (int step = 0; step < kConnectWaitSteps; ++step) {
        // "No longer connecting" covers a refused connection as well as a successful one.
        if (!client.IsConnecting()) {
            return true;
        }
        // The client is driven from here while the thread waits, so the attempt can make progress
        // inside this loop.
        client.FrameMove();
        clock.Sleep(kConnectWaitStepMs);
    }
    // Out of time: the attempt is dropped and the pending request cleared, so neither lingers
    // after the failed wait.
    client.Disconnect(false);
    GCClientManager::GetInstance().SetPendingRequest(false, 0);
    return true;
}

// Connects and sends the account login with the stored platform user. Once a relogin has been
// asked for, it goes through OnServerLoginFailed instead, which either asks for the token again or
// retries at once.
bool GameManager::StartServerLogin() {
    if (m_serverReloginMode != 0) {
        OnServerLoginFailed(true);
        return true;
    }
    if (m_networkObjectsReady == 0) {
        InitNetworkObjects();
    }
    ConnectAndWait(true, GetServerHost(), ServerSettings::GetInstance().GetGameServerPort());
    if (!GameNetClient::GetInstance().IsConnected()) {
        OnServerLoginFailed(false);
        return false;
    }
    if (!SendAccountLogin(Engine::UTF8ToNarrowString(m_platformUser.userId))) {
        // An account login that was not sent counts as a failure only for a guest.
        return m_messengerPlatform != kLoginPlatformGuest;
    }
    return true;
}

bool GameManager::StartServerLoginWithAccount(const char* userId, const char* accessToken, int platform,
                                              const char* value2, const char* value3, const char* value4,
                                              const char* value5) {
    // Stored first, because SendAccountLogin chooses its request by this field and the result
    // below depends on it too.
    m_messengerPlatform = platform;
    if (m_networkObjectsReady == 0) {
        InitNetworkObjects();
    }
    ConnectAndWait(true, GetServerHost(), ServerSettings::GetInstance().GetGameServerPort());
    if (!GameNetClient::GetInstance().IsConnected()) {
        OnServerLoginFailed(false);
        return false;
    }
    // SendAccountLogin reads these values from the members, so they have to be in place before it
    // is called. When the connection fails, the earlier values stay.
    CopyLoginField(m_platformAccessToken, accessToken);
    CopyLoginField(m_payInfoString2, value2);
    CopyLoginField(m_payInfoString3, value3);
    CopyLoginField(m_payInfoString4, value4);
    CopyLoginField(m_payInfoString5, value5);
    std::memset(m_loginId, 0, sizeof(m_loginId));
    std::memcpy(m_loginId, m_loginUserId, sizeof(m_loginUserId));
    if (!SendAccountLogin(Engine::UTF8ToNarrowString(userId != nullptr ? userId : ""))) {
        return m_messengerPlatform != kLoginPlatformGuest;
    }
    return true;
}

// Picks the request by platform; the name is cut to 63 bytes. False means that nothing was sent,
// for an unknown platform or a guest whose fourth or fifth value is empty.
bool GameManager::SendAccountLogin(const std::string& loginName) {
    char name[kLoginNameSize];
    CopyLoginField(name, loginName.c_str());
    GameNetClient& client = GameNetClient::GetInstance();
    const uint32_t version = GCClientManager::GetInstance().GetAppVersion();
    switch (m_messengerPlatform) {
    case kLoginPlatformPelta:
        client.SendRequest3500(version, kAccountLoginValue, name, m_platformAccessToken, m_payInfoString2,
                               m_payInfoString3, m_payInfoString4, m_payInfoString5);
        return true;
    case kLoginPlatformMoorlo:
        client.SendRequest3503(version, kAccountLoginValue, name, m_platformAccessToken, m_payInfoString2,
                               m_payInfoString3, m_payInfoString4, m_payInfoString5);
        return true;
    case kLoginPlatformGuest:
        // A guest's token travels as the second payment value.
        CopyLoginField(m_payInfoString2, m_platformAccessToken);
        if (m_payInfoString4[0] == '\0' || m_payInfoString5[0] == '\0') {
            return false;
        }
        // The guest shares request 3500 with platform 0, and the token fills both the token place
        // and the second value.
        client.SendRequest3500(version, kAccountLoginValue, name, m_payInfoString2, m_payInfoString2,
                               m_payInfoString3, m_payInfoString4, m_payInfoString5);
        return true;
    default:
        return false;
    }
}

// What happens depends on whether the platform login has been answered. Before that, a plain
// failure is recorded as the answer, while a retry asks for the token and marks the relogin.
// Afterwards, a plain failure only frees the login for another try, and a retry reconnects at
// once.
bool GameManager::OnServerLoginFailed(bool retry) {
    if (m_platformLoginAnswered == 0) {
        if (!retry) {
            m_platformLoginSucceeded = 0;
            m_platformLoginAnswered = 1;
        } else {
            NativeVerifiedToken();
            m_serverReloginMode = 1;
        }
        return true;
    }
    if (!retry) {
        if (UIHandler* handler = m_uiHandler.Get()) {
            handler->loginBusy = 0;
        }
        return true;
    }
    m_serverReloginMode = 1;
    // The address file replaces these with the server settings' own; without the file they already
    // are, so the retry never goes to an empty host.
    std::string host = GetServerHost();
    int port = ServerSettings::GetInstance().GetGameServerPort();
    std::string userId;
    std::string password;
    std::string characterName;
    // Host and port are passed in already filled and may be overwritten; the user id, password and
    // name read here are not used for the retry, which takes the platform's user id.
    LoadServerAddress(host, port, userId, password, characterName);
    const std::string platformUserId = Engine::UTF8ToNarrowString(m_platformUser.userId);
    RetryServerLogin(true, host.c_str(), port, platformUserId.c_str(), false);
    return true;
}

// Connects again, stores the user id and then does one of three things: asks for a guest account,
// sends the auth login, or defers it to SendDeferredAuthLogin. True therefore does not mean that
// an auth login went out.
bool GameManager::RetryServerLogin(bool showFailure, const char* host, int port, const char* userId,
                                   bool requestGuestAccount) {
    GameNetClient& client = GameNetClient::GetInstance();
    client.ClearSavedRequest();
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    if (!m_platformUser.userId.empty()) {
        GCActionLog::GetInstance().SetChannelUserID(m_platformUser.userId.c_str());
    }
    // showFailure also serves as the connect flag: with false no connection is opened, and only
    // one that already exists can be used.
    ConnectAndWait(showFailure, host, port);
    if (!client.IsConnected()) {
        if (showFailure) {
            const std::string title = LoginUIText("msgbox_fail_login_server_title");
            const std::string message = LoginUIText("msgbox_fail_login_server_msg");
            const std::string ok = LoginUIText("msgbox_ok_btn");
            const std::string cancel = LoginUIText("msgbox_cancel_btn");
            NativeShowMessageBox(title.c_str(), message.c_str(), ok.c_str(), "", cancel.c_str(),
                                 "RetryLoginCancel", false);
            if (UIHandler* handler = m_uiHandler.Get()) {
                handler->loginBusy = 0;
            }
        }
        m_platformSessionReady = 0;
        return false;
    }
    // A null id ends here with the connection left open, whereas an empty id goes on and has its
    // auth login deferred.
    if (userId == nullptr) {
        return false;
    }
    // Kept by length: a 36-byte id fills the field without a terminator.
    const std::size_t length = strnlen(userId, kLoginUserIdSize);
    std::memset(m_loginUserId, 0, sizeof(m_loginUserId));
    std::memcpy(m_loginUserId, userId, length);
    std::memset(m_loginId, 0, sizeof(m_loginId));
    // Both id fields get the same bytes, as the delayed auth login sends m_loginId and the
    // deferred one reads m_loginUserId.
    std::memcpy(m_loginId, m_loginUserId, sizeof(m_loginUserId));
    m_platformSessionReady = 1;

    // Cleared before the choice, so a deferral from an earlier attempt cannot send a second login
    // later.
    m_authLoginDeferred = 0;
    if (requestGuestAccount) {
        client.SendRequest11();
    } else if (userId[0] != '\0' && (m_guestSignInActive == 0 || m_resourcesReadyDone == 1)) {
        SendAuthLoginWithId(userId, strnlen(userId, kLoginIdSize));
    } else {
        // A guest sign-in that the server accepted while the patch still runs, or an answer that came
        // before the platform's user id: the auth login goes out once both are there, or the game would
        // wait on the ready screen for ever.
        m_authLoginDeferred = 1;
    }
    return true;
}

// Can be called repeatedly: it returns until a login is deferred and, during a guest sign-in,
// until the resources are ready.
void GameManager::SendDeferredAuthLogin() {
    if (m_authLoginDeferred == 0 || (m_guestSignInActive != 0 && m_resourcesReadyDone == 0)) {
        return;
    }
    std::string id(m_loginUserId, strnlen(m_loginUserId, kLoginUserIdSize));
    // The login may have been deferred because no id was known, so the platform's id is tried now.
    // If that is empty too, the deferral stands for the next call.
    if (id.empty()) {
        id = Engine::UTF8ToNarrowString(m_platformUser.userId);
    }
    if (id.empty()) {
        return;
    }
    // Taken back before sending, so later calls do not repeat the login.
    m_authLoginDeferred = 0;
    if (GameNetClient::GetInstance().IsConnected()) {
        SendAuthLoginWithId(id.c_str(), id.size());
    }
}

bool GameManager::SendAuthLoginWithId(const char* id, std::size_t length) {
    // One byte more than the longest id and zeroed, so even an id of full length ends with a
    // terminator.
    char field[kLoginIdSize + 1] = {};
    if (id != nullptr) {
        std::memcpy(field, id, strnlen(id, std::min(length, kLoginIdSize)));
    }
    const std::string extra = GetExtraAuthText();
    // The flag after the extra text is 1 when the platform has given no user id, otherwise 0.
    return GameNetClient::GetInstance().SendAuthLogin(
        GCClientManager::GetInstance().GetAppVersion(), static_cast<uint32_t>(GetLoginPlatformCode()), field,
        extra.c_str(), m_platformUser.userId.empty() ? 1 : 0, static_cast<uint32_t>(m_channelId));
}

void GameManager::SetLoginId(const char* id) {
    std::memset(m_loginId, 0, sizeof(m_loginId));
    if (id != nullptr) {
        // At most one byte less than the field is copied, which keeps the last byte as terminator.
        // A null id just clears the field.
        std::memcpy(m_loginId, id, strnlen(id, sizeof(m_loginId) - 1));
    }
}

std::string GameManager::GetLoginUserId() const {
    // The length is bounded because a full field has no terminator to stop at.
    return std::string(m_loginUserId, strnlen(m_loginUserId, kLoginUserIdSize));
}

int GameManager::GetLoginPlatformCode() const {
    const std::string host = GetServerHost();
    // A test host decides the code before the platform does. An unset one is skipped, or it would
    // match an empty server host.
    if (!m_peltaTestHost.empty() && host == m_peltaTestHost) {
        return kTestHostPlatformCodeA;
    }
    if (!m_moorloTestHost.empty() && host == m_moorloTestHost) {
        return kTestHostPlatformCodeB;
    }
    switch (m_messengerPlatform) {
    case kLoginPlatformPelta:
        return 2;
    case kLoginPlatformMoorlo:
        return 1;
    case kLoginPlatformGuest:
        return 2;
    default:
        return 0;
    }
}

// Passing an empty host switches that host's special code off.
void GameManager::SetLoginTestHosts(const std::string& peltaHost, const std::string& moorloHost) {
    m_peltaTestHost = peltaHost;
    m_moorloTestHost = moorloHost;
}

std::string GameManager::GetExtraAuthText() const {
    const char* text = NativeGetExtraLoginInfo();
    // A std::string must not be built from a null pointer, so null becomes an empty text.
    return text != nullptr ? text : "";
}

void GameManager::OnSendAuthLogin() {
    // Sent with the manager's own id when the delay has run out.
    Engine::DelayedCall::Push(GetTaskQueue().Get(), kAuthLoginDelaySeconds, [] {
        // Nothing is captured: the id is read when the call runs, so one set with SetLoginId
        // during the delay is the one that goes out.
        GameManager& manager = GameManager::GetInstance();
        manager.SendAuthLoginWithId(manager.GetLoginId(), GameManager::kLoginIdSize);
    });
}

// The busy mark is lifted only on the title play, while the wait for the auth answer is armed in
// every play.
void GameManager::ScheduleAuthLoginRetry() {
    if (PlayModuleManager::GetInstance().GetCurrentPlayType() == kLoginTitlePlay) {
        if (UIHandler* handler = m_uiHandler.Get()) {
            handler->loginBusy = 0;
        }
    }
    Game_Login_Manager::GetInstance().ArmAuthWait();
}

// Puts the platform login back to "not answered", so the next failure takes the first branch of
// OnServerLoginFailed. Both id fields are cleared whole, since they are copied and read by size.
void GameManager::ResetLoginMembers() {
    m_platformLoginSucceeded = 0;
    m_platformLoginAnswered = 0;
    m_guestSignInActive = 0;
    m_storePaymentDone = 0;
    std::memset(m_loginUserId, 0, sizeof(m_loginUserId));
    std::memset(m_loginId, 0, sizeof(m_loginId));
    m_storagePopupNode.Release();
}

void GameManager::ClearZelkitNotices() {
    if (m_zelkitNotice) {
        m_zelkitNotice->ClearNotice();
    }
}

} // namespace Game
