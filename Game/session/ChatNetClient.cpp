/*
 * Builds the chat requests and sends them over the chat connection. Each request method fills a
 * packet on the stack and passes it to Send, which numbers it, applies the client manager's gates
 * and hands it to the wrapper. Entering a room comes first: chat lines, notices and channel
 * switches are refused until the event sink reports the room as entered. A true result says that
 * the packet was taken for sending, not that a server answered it.
 */
#include "Game/session/ChatNetClient.h"

#include <cstring>

#include "engine/core/RebuildInPlace.h"

#include "Game/protocol/connection/GPPacket220.h"
#include "Game/protocol/connection/GPPacket223.h"
#include "Game/protocol/core/GPPacketBase.h"
#include "Game/protocol/friends/GPPacket2000.h"
#include "Game/protocol/friends/GPPacket2010.h"
#include "Game/protocol/friends/GPPacket2013.h"
#include "Game/protocol/login/GPLoginHeaderPackets.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "platform/log/Log.h"

namespace {

// The last field of both enter requests.
constexpr uint32_t kChatEnterLastValue = 2;
constexpr uint32_t kChatRoomEntered = 2;
// A chat line carries 1..199 bytes and its terminating zero.
constexpr size_t kChatLongestText = 199;

} // namespace

ChatNetClient& ChatNetClient::GetInstance() {
    static ChatNetClient instance;
    return instance;
}

void ChatNetClient::ResetInstance() {
    // The object is rebuilt where it stands, so references taken earlier from GetInstance still
    // refer to the one instance.
    Engine::RebuildInPlace(GetInstance());
}

int ChatNetClient::Send(GPPacketBase* packet, int length) {
    if (packet == nullptr) {
        return 0;
    }
    const GCClientManager& clients = GCClientManager::GetInstance();
    // Taken before the checks below, so a refused packet still uses up a number and leaves a gap
    // in the sequence.
    const uint16_t sequence = m_sequence.Next();
    if (length < 1 || length > kMaxPacketLength || clients.IsDuplicateLoginBlocked() ||
        !clients.IsNetworkEnabled()) {
        return 0;
    }
    return NetClientWrapper::Send(static_cast<int>(clients.GetChatSendMode()), packet, length, sequence) ? 1
                                                                                                         : 0;
}

bool ChatNetClient::IsEntered() const {
    // A connection without a sink counts as not entered.
    const GCNetworkEventSink* sink = GetEventSink();
    return sink != nullptr && sink->GetEnterState() == kChatRoomEntered;
}

bool ChatNetClient::SendHeartbeat() {
    GPPacket10 packet;
    return Send(&packet, packet.GetSize()) != 0;
}

bool ChatNetClient::SendRequest220(uint32_t appVersion, const char* accountId, uint64_t accountSerial,
                                   uint32_t channelGroup) {
    GPPacket220 packet;
    // A Set that returns 0 ends the request before Send, so no sequence number is spent on it.
    if (packet.Set(appVersion, accountId, accountSerial, channelGroup, kChatEnterLastValue) == 0) {
        return false;
    }
    return Send(&packet, packet.GetSize()) != 0;
}

bool ChatNetClient::SendRequest223(uint32_t appVersion, const char* accountId, uint64_t accountSerial,
                                   uint32_t guildIndex) {
    GPPacket223 packet;
    if (packet.Set(appVersion, accountId, accountSerial, guildIndex, kChatEnterLastValue) == 0) {
        return false;
    }
    return Send(&packet, packet.GetSize()) != 0;
}

bool ChatNetClient::SendRequest2000(uint32_t kind, const char* text) {
    if (!IsEntered() || text == nullptr) {
        return false;
    }
    // The scan stops after 200 bytes, however long the text is. A result of 200 means that no end
    // was found within the limit and the line is refused; 199 still passes.
    const size_t length = strnlen(text, kChatLongestText + 1);
    if (length < 1 || length > kChatLongestText) {
        return false;
    }
    GPPacket2000 packet;
    packet.Set(kind, text);
    return Send(&packet, packet.GetSize()) != 0;
}

bool ChatNetClient::SendRequest2010(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e) {
    if (!IsEntered()) {
        return false;
    }
    GPPacket2010 packet;
    packet.Set(a, b, c, d, e);
    return Send(&packet, packet.GetSize()) != 0;
}

bool ChatNetClient::SendRequest2013(uint32_t channelGroup) {
    if (!IsEntered()) {
        return false;
    }
    GPPacket2013 packet;
    packet.Set(channelGroup);
    return Send(&packet, packet.GetSize()) != 0;
}
