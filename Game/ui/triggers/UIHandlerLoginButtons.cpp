// Title, login, account-deactivation and chat-channel buttons of the continuation chain.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerButtonBodies.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIEditbox.h"
#include "engine/ui/UINode.h"

#include <optional>
#include <string>

namespace Game::ButtonBody {

namespace {

constexpr uint32_t kAccountBlockRestriction = 6;
// Used by ChannelMove just for the moment in which editing starts.
constexpr int kEditKeyboardChannel = 3;

// The account id the deactivation requests carry: the platform's user id, or the stored guest id for
// a guest account.
std::string DeactivationAccountId(GameManager& manager) {
    // The sign-in mode decides which id counts. LoginWithStoredGuestId turns that mode on, so an
    // account entered that way is also deactivated under its guest id.
    if (manager.IsTestSignInMode()) {
        return manager.GetOptionUserGuestLogin();
    }
    return manager.GetPlatformUser().userId;
}

// A typed id goes into "ip.txt" between blanks and on to the server: printable ASCII without blanks only.
std::optional<std::string> TypedUserId(const Text& typed) {
    std::string id;
    id.reserve(typed.size());
    for (const unsigned int c : typed) {
        // The first character outside 0x21 to 0x7E refuses the whole id instead of being dropped:
        // "ab c" gives no id, not "abc". The range also guarantees that the cast to char loses
        // nothing.
        if (c <= 0x20 || c > 0x7E) {
            return std::nullopt;
        }
        id.push_back(static_cast<char>(c));
    }
    if (id.empty()) {
        return std::nullopt;
    }
    return id;
}

// The mode is switched on before the sign-in starts, so code that asks for the mode during the
// sign-in already sees a guest. The second argument tells the call that no guest id has been
// stored yet.
void LoginWithStoredGuestId(GameManager& manager) {
    const std::string guestId = manager.GetOptionUserGuestLogin();
    manager.SetTestSignInMode(true);
    manager.RetryGuestSignIn(guestId, guestId.empty());
}

} // namespace

void ServerConnection(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().ConnectGameServer();
}

void Login(UIHandler& handler, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // The server decides whether a typed id may log in: the build's environment does not, so a user's own
    // server stays reachable from any build.
    if (handler.loginBusy != 0 || !manager.IsPlatformLoginPending()) {
        return;
    }
    // Raised before any work, so a second press is stopped by the test above while the login runs.
    handler.loginBusy = 1;
    if (const ManagerViews::NodeRef edit = ManagerViews::Find(ManagerViews::SceneRoot(), "edit_userid")) {
        if (const std::optional<std::string> typed = TypedUserId(edit->GetText())) {
            // The server settings' game server, also when there is no address file to read.
            std::string host = manager.GetServerHost();
            int port = ServerSettings::GetInstance().GetGameServerPort();
            std::string savedId;
            std::string password;
            std::string characterName;
            // Host, port and the three texts are passed by reference, so values from the address
            // file replace the defaults set above.
            manager.LoadServerAddress(host, port, savedId, password, characterName);
            // The address is written back only after the login attempt was started, with the typed
            // id in place of the saved one. Password and character name were loaded just to be
            // kept in the rewritten file.
            if (manager.RetryServerLogin(true, host.c_str(), port, typed->c_str(), false)) {
                manager.SaveServerAddress(host, port, *typed, password, characterName);
            }
        } else {
            // A refused id starts nothing, so the player may type it again.
            handler.loginBusy = 0;
        }
    }
    NativeCloseBanner();
}

// The confirmation closes even if a login is already running. Past the busy test, a second view is
// closed after the native login has started, and the wait screen takes over.
void GuestLoginOk(UIHandler& handler, const Node&, const Text&) {
    Action::CloseTopUIFile();
    if (handler.guestBusy != 0 || handler.loginBusy != 0) {
        return;
    }
    NativeLoginGuest();
    Action::CloseTopUIFile();
    GameManager::GetInstance().ShowLoginWaitScreen();
}

void GuestLoginOkTest(UIHandler& handler, const Node&, const Text&) {
    Action::CloseTopUIFile();
    if (handler.guestBusy != 0 || handler.loginBusy != 0) {
        return;
    }
    // Remembers the choice, so that LoginUsingOndriId later signs in with the stored guest id
    // instead of the server login.
    handler.guestTestChosen = 1;
    handler.guestBusy = 1;
    LoginWithStoredGuestId(GameManager::GetInstance());
}

void DeactivateAccountGame(UIHandler&, const Node&, const Text&) {
    ::SendRequest14();
}

// Names the account by the same platform code and id as DeactivateLogin, so both requests concern
// the same account.
void DeactivateCancel(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const std::string accountId = DeactivationAccountId(manager);
    GameNetClient::GetInstance().SendRequest17(static_cast<uint32_t>(manager.GetLoginPlatformCode()),
                                               accountId.c_str());
}

void DeactivateLogin(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const std::string accountId = DeactivationAccountId(manager);
    const std::string token = manager.FetchLoginToken();
    // The fifth argument is 0 when a platform user id exists and 1 when it does not.
    GameNetClient::GetInstance().SendAuthLogin(
        GCClientManager::GetInstance().GetAppVersion(), static_cast<uint32_t>(manager.GetLoginPlatformCode()),
        accountId.c_str(), token.c_str(), manager.HasPlatformUserID() ? 0 : 1,
        static_cast<uint32_t>(manager.GetChannelID()));
}

void LoginUsingOndriId(UIHandler& handler, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // Only a block that is still running stops the login. One that has expired is passed over
    // without a message.
    if (manager.HasRestriction(kAccountBlockRestriction) &&
        !manager.IsRestrictionOver(kAccountBlockRestriction)) {
        manager.ShowRestrictionMessage(kAccountBlockRestriction);
        return;
    }
    const ManagerViews::NodeRef start = ManagerViews::Find(ManagerViews::SceneRoot(), "sce_start_game");
    // The press counts only while the start node is visible, no login is running and the platform
    // login is still pending.
    if (!start || (start->GetFlags() & UINode::kFlagHidden) != 0 || handler.loginBusy != 0 ||
        !manager.IsPlatformLoginPending()) {
        return;
    }
    handler.loginBusy = 1;
    // The guest path follows the choice recorded by GuestLoginOkTest. Either way loginBusy was
    // raised first.
    if (handler.guestTestChosen == 0) {
        manager.StartServerLogin();
    } else {
        LoginWithStoredGuestId(manager);
    }
    NativeCloseBanner();
}

void ChannelMove(UIHandler& handler, const Node&, const Text&) {
    const ManagerViews::NodeRef input = ManagerViews::Find(ManagerViews::SceneRoot(), "chatting_input");
    if (!input) {
        return;
    }
    // Marks the next text from the chat input as a channel entry rather than a chat message.
    handler.channelInputPending = 1;
    if (UIEditbox* box = ManagerViews::ViewOf<UIEditbox>(input)) {
        // The order matters: the special keyboard type is set before editing begins, so the
        // keyboard opens with it. It goes back to 0 at once, so the next ordinary edit is not
        // affected.
        box->SetKeyboardType(kEditKeyboardChannel);
        box->SetEditing(true);
        box->SetKeyboardType(0);
    }
}

void ChannelGuildMove(UIHandler&, const Node&, const Text&) {
    GCClientManager& clients = GCClientManager::GetInstance();
    const GCLocalUser* user = clients.GetUser();
    // A guild index below 1 means no guild, so there is no guild chat to move to.
    if (user == nullptr || user->GetGuildIndex() < 1) {
        return;
    }
    // The current channel connection is dropped only when coming from channel chat. A user already
    // in guild chat keeps the connection.
    if (clients.GetChatRoomKind() == GCClientManager::kChannelChat) {
        ChatNetClient& chat = ChatNetClient::GetInstance();
        if (chat.IsConnecting() || chat.IsConnected()) {
            chat.Disconnect(false);
        }
        if (GCNetworkEventSink* sink = chat.GetEventSink()) {
            // Stamped with the present client time, so reconnecting is timed from this switch.
            sink->SetReconnectTimeMs(clients.GetTimeMs());
        }
    }
    // Written last, because the test above needs the old kind.
    clients.SetChatRoomKind(GCClientManager::kGuildChat);
}

void PeltaLogin(UIHandler&, const Node&, const Text&) {
    NativeLoginPelta();
}

void MoorloLogin(UIHandler&, const Node&, const Text&) {
    NativeLoginMoorlo();
}

// Declines the deactivation notice. Clearing loginBusy lets the login buttons work again.
void DeactivateNo(UIHandler& handler, const Node&, const Text&) {
    handler.loginBusy = 0;
    NativeUnregister();
    handler.logoutPending = 0;
    GameNetClient::GetInstance().SendRequest3010();
}

// Both flags are reset before the native logout, so the title screen accepts a new login
// afterwards.
void OndriLogoutDone(UIHandler& handler, const Node&, const Text&) {
    handler.loginBusy = 0;
    handler.logoutPending = 0;
    NativeCloseBanner();
    NativeLogout();
}

void AccountCreationCancel(UIHandler& handler, const Node&, const Text&) {
    Action::CloseTopUIFile();
    // The request is sent only over a live connection, but loginBusy is cleared in both cases.
    // Otherwise a cancel while disconnected would leave Login and LoginUsingOndriId blocked.
    if (GameNetClient::GetInstance().IsConnected()) {
        GameNetClient::GetInstance().SendRequest3010();
    }
    handler.loginBusy = 0;
}

} // namespace Game::ButtonBody
