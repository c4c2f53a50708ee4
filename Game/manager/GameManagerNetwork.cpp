/*
 * Creates the network objects and then drives the game and chat connections on each update:
 * clocks, battle movement, received packets, heartbeats, chat connecting and request time-outs.
 * The clocks are 32-bit milliseconds that wrap, so ages and due times are compared by subtraction,
 * not by size. GCClientManager holds the state these steps share, such as the clocks, the pending
 * request and the chat room kind. A separate idle update sends a delayed purchase request or, when
 * none is pending, repeats a refresh request a limited number of times.
 */
#include "Game/manager/GameManager.h"

#include <cmath>

#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GCUserPool.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/ServerSettings.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

namespace {

constexpr PlayType kNetTitlePlayType = 12;
constexpr PlayType kNetLoadingPlayType = 13;
// The two requests the server may take longer to answer.
constexpr uint32_t kNetLongRequestA = 2790;
constexpr uint32_t kNetLongRequestB = 2806;
constexpr uint32_t kNetChatNotRequested = 0;
constexpr uint32_t kNetChatEnterRequested = 1;

// Seconds as milliseconds on a 32-bit clock that wraps (every 49.7 days).
uint32_t NetToWrappingMs(double seconds) {
    const double ms = seconds * 1000.0;
    // Written as a negation so that NaN also gives 0; a plain test for less than zero would let it
    // through to the cast.
    if (!(ms >= 0.0)) {
        return 0;
    }
    // The remainder keeps the cast in range. 4294967.5 seconds are 4294967500 ms, which wrap to
    // 204.
    return static_cast<uint32_t>(std::fmod(ms, 4294967296.0));
}

// Fills a record pool up to its total; a pool that has them already is left as it is.
template <typename Pool> void FillNetworkPool(Pool& pool, int total) {
    // With a total of 100 and 30 already made, 70 are added. A repeated InitNetworkObjects
    // therefore does not enlarge the pools.
    const int made = pool.GetAllocatedCount();
    if (made < total) {
        pool.Allocate(total - made);
    }
}

} // namespace

bool GameManager::InitNetworkObjects() {
    GCClientManager::GetInstance().CreateUser();
    FillNetworkPool(GCUserPool::GetInstance(), kUserPoolSize);
    FillNetworkPool(GCHeroPool::GetInstance(), kHeroPoolSize);
    FillNetworkPool(GCItemPool::GetInstance(), kItemPoolSize);
    FillNetworkPool(GCUnitObjectPool::GetInstance(), kUnitObjectPoolSize);
    FillNetworkPool(GCProjectilePool::GetInstance(), kProjectilePoolSize);

    // Handlers and receive buffers are set up before the clients are created, so that packets have
    // their handlers from the start.
    GCPacketParser& parser = GCPacketParser::GetInstance();
    parser.RegisterHandlers();
    if (parser.GetBufferCount() < kReceiveBufferCount) {
        parser.AllocateBuffers(kReceiveBufferCount - parser.GetBufferCount());
    }

    GameNetClient::GetInstance().Create(kGameServerClientKind, kClientTimeoutMs);
    ChatNetClient::GetInstance().Create(kChatClientKind, kClientTimeoutMs);
    m_networkObjectsReady = 1;
    return true;
}

// Both connections are closed before either client is reset, and the login state goes back to None
// in between.
void GameManager::ShutdownNetwork() {
    GCPacketParser::ClearSessionData();
    GameNetClient& game = GameNetClient::GetInstance();
    ChatNetClient& chat = ChatNetClient::GetInstance();
    game.Disconnect(true);
    chat.Disconnect(true);
    game.SetLoginState(GameNetClient::None);
    game.Reset();
    chat.Reset();
}

void GameManager::UpdateNetwork(double seconds) {
    const uint32_t realMs = NetToWrappingMs(m_realTime);
    const uint32_t gameMs = NetToWrappingMs(m_gameTime);
    // A clock before its start (negative) counts as 0, as the milliseconds do: no value out of range.
    const uint32_t realSeconds =
        m_realTime >= 0.0 ? static_cast<uint32_t>(std::fmod(m_realTime, 4294967296.0)) : 0;
    // One update adds at most a second to the heartbeat timer, so a stall of 5 seconds counts as
    // 1.0.
    const float beat = seconds > 1.0 ? 1.0f : static_cast<float>(seconds);

    GCClientManager& clients = GCClientManager::GetInstance();
    // The clocks are set first because the steps below depend on them; UpdateChatConnection reads
    // the time back from here.
    clients.SetTimeMs(realMs);
    clients.SetGameTimeMs(gameMs);
    clients.SetTimeSec(realSeconds);
    clients.UpdateRegeneration();

    // Packets are handled between the movement steps, so that each step starts from the state the
    // latest packets left.
    if (clients.IsBattleSyncActive() && !clients.IsBattleSyncPaused()) {
        clients.UpdateAllyMovement(gameMs);
        ProcessReceivedPackets();
        clients.UpdateUnitMovement(gameMs);
        ProcessReceivedPackets();
        clients.UpdateProjectileFlights(gameMs);
        ProcessReceivedPackets();
        clients.UpdateBattleSync(gameMs);
    }
    // Outside a battle this is the update's one dispatch; in a battle it takes what arrived during
    // the sync step.
    ProcessReceivedPackets();

    GameNetClient& game = GameNetClient::GetInstance();
    if (game.IsConnected()) {
        m_heartbeatTimer += beat;
        // The timer restarts even without a logged-in user, when nothing is sent. The chat
        // heartbeat has no timer of its own and goes out with the game server's.
        if (m_heartbeatTimer >= kHeartbeatSeconds) {
            if (clients.GetUserId() >= 1) {
                game.SendHeartbeat();
                ChatNetClient& chat = ChatNetClient::GetInstance();
                if (chat.IsConnected() && chat.IsChatEnabled()) {
                    chat.SendHeartbeat();
                }
            }
            m_heartbeatTimer = 0;
        }
    }

    UpdateChatConnection(realMs);

    // The age of the request in clock arithmetic, so a request sent just before the clock wraps is not
    // taken for an old one.
    if (clients.IsRequestPending()) {
        // Sent at 4294967290 and looked at when the clock reads 10, the request is 16 ms old.
        const uint32_t elapsed = realMs - clients.GetPendingSinceMs();
        // This is the general limit; CheckRequestTimeout compares again with the limit of the
        // request that is pending.
        if (elapsed > kRequestTimeoutMs) {
            CheckRequestTimeout(elapsed);
        }
    }
}

void GameManager::ProcessReceivedPackets() {
    GCPacketParser::GetInstance().DispatchQueued();
}

// Moves the chat connection one step: a connected sink sends its enter request, an idle one may
// start connecting, and one still connecting just waits. Chat that is switched off or has no
// server list leaves before FrameMove as well.
void GameManager::UpdateChatConnection(uint32_t nowMs) {
    ChatNetClient& chat = ChatNetClient::GetInstance();
    GPChatServerList& servers = GPChatServerList::GetInstance();
    if (!chat.IsChatEnabled() || servers.GetChannelsPerServer() < 1 || servers.GetChatValue1() < 1) {
        return;
    }
    GCNetworkEventSink* sink = chat.GetEventSink();
    if (sink == nullptr) {
        return;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    const uint32_t roomKind = clients.GetChatRoomKind();
    const GCLocalUser* user = clients.GetUser();
    const uint32_t guildIndex = user != nullptr ? user->GetGuildIndex() : 0;

    if (sink->IsConnected()) {
        if (sink->GetEnterState() == kNetChatNotRequested) {
            // Marked before sending, so the following updates do not ask again on the same
            // connection.
            sink->SetEnterState(kNetChatEnterRequested);
            const int channel = servers.GetRequestedChannel();
            // The channel wish is used up here. Once it is 0, a later connect takes the next
            // server in the list instead.
            servers.SetRequestedChannel(0);
            if (roomKind == GCClientManager::kChannelChat) {
                chat.SendRequest220(clients.GetAppVersion(), clients.GetAccountId(),
                                    clients.GetAccountSerial(),
                                    static_cast<uint32_t>(servers.GetChannelGroup(channel)));
            } else if (roomKind == GCClientManager::kGuildChat && guildIndex >= 1) {
                chat.SendRequest223(clients.GetAppVersion(), clients.GetAccountId(),
                                    clients.GetAccountSerial(), guildIndex);
            }
        }
    } else if (!sink->IsConnecting()) {
        bool attempt = false;
        // A one-time demand, cleared as it is taken. It needs neither an open chat view nor the
        // end of the reconnect delay.
        if (chat.IsConnectNowRequested()) {
            chat.SetConnectNowRequested(false);
            attempt = true;
        } else if (clients.IsChatViewOpen()) {
            // "Already passed" in clock arithmetic, like the request time-out.
            const uint32_t reconnectMs = sink->GetReconnectTimeMs();
            // A time of 0 means no delay. Otherwise the signed difference decides: due at
            // 4294967290 with the clock at 5 gives 11, so the time has passed.
            attempt = reconnectMs == 0 || static_cast<int32_t>(clients.GetTimeMs() - reconnectMs) > 0;
        }
        const GPChatServerAddress* server = nullptr;
        if (attempt && roomKind == GCClientManager::kChannelChat) {
            // Read without clearing, because the enter request still needs the channel once the
            // connection stands.
            const int channel = servers.GetRequestedChannel();
            server = channel != 0 ? servers.GetChannelServer(channel) : servers.GetNextChannelServer();
        } else if (attempt && roomKind == GCClientManager::kGuildChat && guildIndex >= 1) {
            server = servers.GetGuildServer(static_cast<int>(guildIndex));
        }
        if (server != nullptr) {
            // Set before connecting, so a failed attempt is not repeated on every update.
            sink->SetReconnectTimeMs(nowMs + kChatReconnectDelayMs);
            chat.SetSequence(1);
            // A chat server named in the user's settings takes the place of the listed one.
            const ServerSettings& settings = ServerSettings::GetInstance();
            // Host and port are replaced independently: a settings entry with just a port keeps
            // the listed host.
            const char* host = settings.GetChatServerHost().empty() ? server->GetText()
                                                                    : settings.GetChatServerHost().c_str();
            const int port = settings.GetChatServerPort() != 0 ? settings.GetChatServerPort()
                                                               : static_cast<int>(server->GetPort());
            chat.Connect(host, port);
        }
    }
    chat.FrameMove();
}

void GameManager::CheckRequestTimeout(uint32_t elapsedMs) {
    GCClientManager& clients = GCClientManager::GetInstance();
    const uint32_t id = clients.GetPendingRequestId();
    const uint32_t limit =
        id == kNetLongRequestA || id == kNetLongRequestB ? kLongRequestTimeoutMs : kRequestTimeoutMs;
    if (elapsedMs <= limit) {
        return;
    }
    GameNetClient& game = GameNetClient::GetInstance();
    // On the title play the connection is dropped and the pending request cleared, so the time-out
    // does not fire again on the next update. The login failure is reported just when the relogin
    // mode is 0. Other plays go to the DetectDisconnect state instead.
    if (PlayModuleManager::GetInstance().GetCurrentPlayType() == kNetTitlePlayType) {
        game.Disconnect(false);
        clients.SetPendingRequest(false, 0);
        if (m_serverReloginMode == 0) {
            OnServerLoginFailed(false);
        }
        if (UIHandler* handler = m_uiHandler.Get()) {
            handler->loginBusy = 0;
        }
        return;
    }
    game.SetLoginState(GameNetClient::DetectDisconnect);
    m_heartbeatTimer = 0;
}

void GameManager::UpdateIdleConnection(float seconds) {
    // The delayed request comes first: while it is pending the function returns early and the
    // refresh retry's timer stands still.
    if (m_delayedRequestPending != 0) {
        m_delayedRequestTimer += seconds;
        GameNetClient& game = GameNetClient::GetInstance();
        // The timer keeps growing while a saved request is in the way, so the delayed one goes out
        // on the first free update after that.
        if (m_delayedRequestTimer > GetIdleRequestDelay() && game.GetSavedRequestLength() == 0) {
            m_delayedRequestTimer = 0;
            m_delayedRequestPending = 0;
            // In a battle the request is dropped: the battle's result brings the purchase in.
            if (!PlayModuleManager::GetInstance().IsCurrentPlayBattle()) {
                HideWaitPopup();
                game.SendRequest2800(m_delayedRequestArgument);
            }
        }
        return;
    }
    if (m_refreshRetryActive != 0) {
        CheckRefreshRetry(seconds);
    }
}

// Returns true just when the refresh request was sent. False covers both a wait that is not over
// and a series ended because of the current play.
bool GameManager::CheckRefreshRetry(float seconds) {
    m_refreshRetryTimer += seconds;
    if (!(m_refreshRetryTimer > kRefreshRetrySeconds) ||
        GameNetClient::GetInstance().GetSavedRequestLength() != 0) {
        return false;
    }
    m_refreshRetryTimer = 0;
    // Holds the count before this try. With a limit of 3, the third try sees 2, ends the series
    // and still sends its request below.
    const uint32_t tries = m_refreshRetryCount++;
    if (tries + 1 >= kRefreshRetryTries) {
        m_refreshRetryActive = 0;
        m_refreshRetryTimer = 0;
        m_refreshRetryCount = 0;
    }
    const PlayType type = PlayModuleManager::GetInstance().GetCurrentPlayType();
    // In the title, loading and battle plays nothing is sent and the series ends at once, whatever
    // tries are left.
    if (type != kNetTitlePlayType && type != kNetLoadingPlayType &&
        !PlayModuleManager::IsBattlePlayType(type)) {
        GameNetClient::GetInstance().SendRequest3023();
        return true;
    }
    m_refreshRetryActive = 0;
    m_refreshRetryTimer = 0;
    m_refreshRetryCount = 0;
    return false;
}

// Sets the two clocks in seconds that UpdateNetwork converts, which allows a start just before the
// millisecond wrap.
void GameManager::SetNetworkClocksForTest(double realTime, double gameTime) {
    m_realTime = realTime;
    m_gameTime = gameTime;
}

} // namespace Game
