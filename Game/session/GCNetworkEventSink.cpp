/*
 * Turns the kit's callbacks for one connection into flag changes, log lines and queued packets. A
 * received message is checked against the client kind, copied into a parser buffer, unscrambled
 * there when the send mode is 1, and queued; if it answers the pending request, that request then
 * ends. The connect and disconnect callbacks maintain the flags behind the accessors. A lost
 * connection can also move GameNetClient's login state to DetectDisconnect.
 */
#include "Game/session/GCNetworkEventSink.h"

#include <string>

#include "Game/data/rules/GPGameUtil.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketBase.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "netkit/ErrorInfo.h"
#include "netkit/Exception.h"
#include "platform/log/Log.h"

namespace {

constexpr const char* kSinkLogTag = "Net";
// Scrambled payloads are at least one word long.
constexpr int kSinkShortestScrambled = 4;

// The kit's texts are wide; the log takes bytes. Anything outside ASCII shows as '?'.
std::string NarrowSinkKitText(const wchar_t* text) {
    std::string out;
    // A null text gives an empty string. The test for values above 0 matters where wchar_t is
    // signed: a negative unit also becomes '?'. 0x7F is kept, 0x80 is not.
    for (; text != nullptr && *text != 0; ++text) {
        out.push_back(*text > 0 && *text < 0x80 ? static_cast<char>(*text) : '?');
    }
    return out;
}

void LogSinkKitReport(const char* what, const Netkit::ErrorInfo* info) {
    const std::string text =
        info != nullptr ? NarrowSinkKitText(info->ToString().GetString()) : std::string();
    Platform::Log(Platform::LogLevel::Info, kSinkLogTag, "%s : %s", what, text.c_str());
}

} // namespace

void GCNetworkEventSink::OnError(Netkit::ErrorInfo* info) {
    LogSinkKitReport("OnError", info);
}

void GCNetworkEventSink::OnWarning(Netkit::ErrorInfo* info) {
    LogSinkKitReport("OnWarning", info);
}

void GCNetworkEventSink::OnInformation(Netkit::ErrorInfo* info) {
    LogSinkKitReport("OnInformation", info);
}

void GCNetworkEventSink::OnException(const Netkit::Exception& exception) {
    Platform::Log(Platform::LogLevel::Info, kSinkLogTag, "OnInformation : %s", exception.what());
}

void GCNetworkEventSink::OnReceiveMessage(Netkit::HostID, Netkit::SendContext&, const unsigned char* payload,
                                          int length) {
    GCClientManager& clients = GCClientManager::GetInstance();
    // Both accepted kinds overwrite the mode, while the source changes for chat alone.
    uint32_t mode = 1;
    GCPacketSource source = GCPacketSource::GameServer;
    if (m_clientKind == kChatClient) {
        mode = clients.GetChatSendMode();
        source = GCPacketSource::Chat;
    } else if (m_clientKind == kGameServerClient) {
        mode = clients.GetGameSendMode();
    } else {
        // Only the game-server and chat connections may feed the handlers.
        Platform::Log(Platform::LogLevel::Warning, kSinkLogTag, "message on client kind %u dropped",
                      static_cast<unsigned>(m_clientKind));
        return;
    }
    // The kit hands the payload over for this call only; unscrambling works on the parser's copy, so the
    // kit's buffer is left as it came.
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // Stands before the first read of the payload. A length of 0 or of exactly kBufferSize still
    // passes.
    if (payload == nullptr || length < 0 || length > GCPacketParser::kBufferSize) {
        Platform::Log(Platform::LogLevel::Warning, kSinkLogTag, "received message of %d bytes dropped",
                      length);
        return;
    }
    GCPacketBuffer* buffer = parser.AcquireBuffer(payload, length, source);
    if (buffer == nullptr) {
        // The request stays pending: its time-out reconnects and resends it.
        const int id = length >= GPPacketBase::kHeaderSize ? payload[2] | (payload[3] << 8) : -1;
        Platform::Log(Platform::LogLevel::Warning, kSinkLogTag,
                      "no free buffer: packet %d of %d bytes dropped", id, length);
        return;
    }
    // Has to come before the answer test below, which needs the packet in plain form. In mode 1 a
    // message of 3 bytes stays as it came, one of 4 is unscrambled.
    if (mode == 1 && length >= kSinkShortestScrambled) {
        GPGameUtil::Scramble(buffer->bytes, length);
    }
    // Worked out while this method still holds the buffer; after QueueBuffer nothing here reads
    // it. The length test comes first so that a short message is not examined as a packet header.
    const bool answer =
        length >= GPPacketBase::kHeaderSize &&
        GPGameUtil::IsPendingAnswerPacket(reinterpret_cast<const GPPacketBase*>(buffer->bytes)) != 0;
    parser.QueueBuffer(buffer);
    // The pending request ends only once its answer is queued.
    if (answer) {
        clients.SetPendingRequest(false, 0);
    }
}

void GCNetworkEventSink::OnConnectComplete(Netkit::ErrorInfo* result, const Netkit::ByteArray&) {
    // Cleared for either outcome, so a failed attempt no longer counts as connecting. A null
    // result is treated as a failure.
    m_connecting = 0;
    if (result != nullptr && result->m_errorType == Netkit::ErrorCode_Ok) {
        m_connected = 1;
        // Success drops any wait set by earlier attempts; a failure leaves the time as it was.
        m_reconnectTimeMs = 0;
        return;
    }
    Platform::Log(Platform::LogLevel::Info, kSinkLogTag, "Failed to connect server.");
}

void GCNetworkEventSink::OnServerDisconnected(Netkit::ErrorInfo*) {
    ResetConnection();
}

void GCNetworkEventSink::OnP2PMemberLeft(Netkit::HostID member, Netkit::HostID group, int) {
    Platform::Log(Platform::LogLevel::Info, kSinkLogTag, "[Client] P2P member %u left group %u.", member,
                  group);
}

void GCNetworkEventSink::OnChangeP2PRelayState(Netkit::HostID, Netkit::ErrorCode reason) {
    Platform::Log(Platform::LogLevel::Info, kSinkLogTag, "OnChangeP2PRelayState : %d",
                  static_cast<int>(reason));
}

void GCNetworkEventSink::OnChangeServerUdpState(Netkit::ErrorCode reason) {
    Platform::Log(Platform::LogLevel::Info, kSinkLogTag, "OnChangeServerUdpState : %d",
                  static_cast<int>(reason));
}

// The client kind is kept, so after a reconnect the sink goes on accepting messages for the same
// connection.
void GCNetworkEventSink::ResetConnection() {
    m_connected = 0;
    m_connecting = 0;
    m_enterState = 0;
    m_reconnectTimeMs = 0;
    const GCClientManager& clients = GCClientManager::GetInstance();
    // With no request waiting, the loss just clears the fields above and the login state stays as
    // it is.
    if (!clients.IsDuplicateLoginBlocked() && clients.IsRequestPending()) {
        GameNetClient::GetInstance().SetLoginState(GameNetClient::DetectDisconnect);
    }
}
