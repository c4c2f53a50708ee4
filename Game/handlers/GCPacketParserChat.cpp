#include <cstring>
#include <string>

#include "Game/data/records/GPChatServerList.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/connection/GPPacket120.h"
#include "Game/protocol/connection/GPPacket221.h"
#include "Game/protocol/connection/GPPacket222.h"
#include "Game/protocol/connection/GPPacket225.h"
#include "Game/protocol/friends/GPPacket2001.h"
#include "Game/manager/GameManager.h"
#include "engine/core/StringUtil.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"

namespace {

constexpr uint32_t kChatServerKindChannel = 3;
constexpr uint32_t kChatServerKindGuild = 4;
constexpr size_t kChatHostOffset = 4;
constexpr size_t kChatHostWidth = 100;
constexpr uint32_t kChatEntered = 2;
constexpr uint32_t kChatLongDelayMs = 180000;
constexpr uint32_t kChatShortDelayMs = 60000;

// A refused enter: a delay before the next attempt for the two listed codes, else chat goes off.
void ChatEnterRefused(uint32_t code, uint32_t longDelayCode) {
    ChatNetClient& chat = ChatNetClient::GetInstance();
    GCNetworkEventSink* sink = chat.GetEventSink();
    if (sink == nullptr) {
        return;
    }
    const uint32_t now = GCClientManager::GetInstance().GetTimeMs();
    if (code == longDelayCode) {
        sink->SetReconnectTimeMs(now + kChatLongDelayMs);
    } else if (code == 3) {
        sink->SetReconnectTimeMs(now + kChatShortDelayMs);
    } else {
        chat.SetChatEnabled(false);
    }
}

} // namespace

bool GCPacketParser::OnPacket120(const GPPacketView& packet) {
    const GPPacket120* p = packet.As<GPPacket120>();
    if (p == nullptr) {
        return false;
    }
    GPChatServerList& servers = GPChatServerList::GetInstance();
    servers.ClearChannelServers();
    servers.ClearGuildServers();
    // The record bounds the entries by the count, the 50 places and the bytes received.
    for (int i = 0; i < p->GetServerCount(); ++i) {
        const GPPacketDataChatServer* entry = p->GetServer(i);
        // A host without its terminator inside its 100 bytes is no address.
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(entry);
        if (std::memchr(raw + kChatHostOffset, 0, kChatHostWidth) == nullptr) {
            continue;
        }
        const std::string text(entry->GetAddress());
        if (entry->GetValue() == kChatServerKindGuild) {
            servers.AddGuildServer(text.c_str(), entry->GetPort());
        } else if (entry->GetValue() == kChatServerKindChannel) {
            servers.AddChannelServer(text.c_str(), entry->GetPort());
        }
    }
    ChatNetClient& chat = ChatNetClient::GetInstance();
    if (chat.IsConnected() &&
        GCClientManager::GetInstance().GetChatRoomKind() == GCClientManager::kGuildChat) {
        // The upkeep reconnects with the new list.
        chat.Disconnect(false);
    }
    return false;
}

bool GCPacketParser::OnPacket221(const GPPacketView& packet) {
    const GPPacket221* p = packet.As<GPPacket221>();
    GCNetworkEventSink* sink = ChatNetClient::GetInstance().GetEventSink();
    if (p == nullptr || sink == nullptr) {
        return false;
    }
    const int channel =
        GPChatServerList::GetInstance().GetChannelNumber(static_cast<int>(p->GetChannelIndex()));
    sink->SetEnterState(kChatEntered);
    GCClientManager::GetInstance().SetChatChannel(channel);
    Game::GameManager::GetInstance().OnChatChannelMoved(channel);
    return false;
}

bool GCPacketParser::OnPacket222(const GPPacketView& packet) {
    const GPPacket222* p = packet.As<GPPacket222>();
    if (p != nullptr) {
        ChatEnterRefused(p->GetCode(), 5);
    }
    return false;
}

bool GCPacketParser::OnPacket224(const GPPacketView& packet) {
    GCNetworkEventSink* sink = ChatNetClient::GetInstance().GetEventSink();
    if (!packet.IsValid() || sink == nullptr) {
        return false;
    }
    sink->SetEnterState(kChatEntered);
    Game::GameManager::GetInstance().OnChatChannelMoved(0);
    return false;
}

bool GCPacketParser::OnPacket225(const GPPacketView& packet) {
    const GPPacket225* p = packet.As<GPPacket225>();
    if (p != nullptr) {
        ChatEnterRefused(p->GetCode(), 6);
    }
    return false;
}

// A chat line: an operator notice (kind 6) goes to the notice queue, any other kind to the chat list.
// It may come from the chat server or be the client's own line posted locally.
bool GCPacketParser::OnPacket2001(const GPPacketView& packet) {
    const GPPacket2001* p = packet.As<GPPacket2001>();
    if (p == nullptr) {
        return false;
    }
    constexpr uint32_t kOperatorNotice = 6;
    // The text by its length, never beyond its 200-byte field, and ended at its first zero byte. The
    // client's own lines carry no length (0): their text runs to its zero byte.
    const std::string_view field = p->GetText();
    const uint32_t length = p->GetValue();
    std::string text(field.substr(0, length != 0 && length < field.size() ? length : field.size()));
    Game::GameManager& manager = Game::GameManager::GetInstance();
    if (p->GetChatKind() == kOperatorNotice) {
        manager.PushGmopNotice(Engine::UTF8ToU32String(text), p->GetFlag() != 0);
        return true;
    }
    const GPUserName* sender = p->GetName();
    const std::string name = sender != nullptr ? std::string(sender->GetName()) : std::string();
    manager.AddChatMessage(static_cast<int>(p->GetChatKind()), name.c_str(), text.c_str(), 0, 0, 0, 0, 0);
    return true;
}
