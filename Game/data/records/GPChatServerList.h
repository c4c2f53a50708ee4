#pragma once

#include <cstdint>

#include "Game/data/records/GPChatServerAddress.h"

// The chat servers the game can reach (up to 50 for channel chat, 50 for guild chat), the game server's
// own address, and the numbering of user-visible channels: with S channel servers, channel n lies on
// server (n - 1) mod S in group (n - 1) / S + 1.
class GPChatServerList {
public:
    static constexpr int kMaxServers = 50;

    static GPChatServerList& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GPChatServerList() = default;
    GPChatServerList(const GPChatServerList&) = delete;
    GPChatServerList& operator=(const GPChatServerList&) = delete;

    int SetGameServerAddress(const char* text, uint32_t port) { return m_gameServer.Set(text, port); }
    const char* GetGameServerAddress() const { return m_gameServer.GetText(); }
    uint32_t GetGameServerPort() const { return m_gameServer.GetPort(); }

    // Refuse a null text or a full list with 0; else append, 1.
    int AddChannelServer(const char* text, uint32_t port);
    int AddGuildServer(const char* text, uint32_t port);
    void ClearChannelServers() { m_channelServerCount = 0; }
    void ClearGuildServers() { m_guildServerCount = 0; }
    int GetChannelServerCount() const { return m_channelServerCount; }
    int GetGuildServerCount() const { return m_guildServerCount; }

    // Round robin over the channel servers, the first pick starting at the preferred channel's server
    // (none while the preferred channel is below 1). Null without channel servers.
    const GPChatServerAddress* GetNextChannelServer();
    // The server of channel n, which becomes the current one; null for a channel that does not exist.
    const GPChatServerAddress* GetChannelServer(int channel);
    // Guild server (n - 1) mod count; null for n below 1 or without guild servers.
    const GPChatServerAddress* GetGuildServer(int n) const;

    bool IsValidChannel(int channel) const;
    bool IsCurrentChannel(int channel) const;
    // (n - 1) / S + 1 for a valid channel, else 0.
    int GetChannelGroup(int channel) const;
    // The channel of the given group on the current server.
    int GetChannelNumber(int group) const;

    int GetCurrentServer() const { return m_currentServer; }
    void SetPreferredChannel(int channel) { m_preferredChannel = channel; }
    int GetPreferredChannel() const { return m_preferredChannel; }
    int GetRequestedChannel() const { return m_requestedChannel; }
    void SetRequestedChannel(int channel) { m_requestedChannel = channel; }
    int GetChannelsPerServer() const { return m_channelsPerServer; }
    void SetChannelsPerServer(int count) { m_channelsPerServer = count; }
    int GetChatValue1() const { return m_chatValue1; }
    void SetChatValue1(int value) { m_chatValue1 = value; }
    int GetChatValue2() const { return m_chatValue2; }
    void SetChatValue2(int value) { m_chatValue2 = value; }

private:
    GPChatServerAddress m_gameServer;
    int32_t m_channelServerCount = 0;
    GPChatServerAddress m_channelServers[kMaxServers];
    int32_t m_guildServerCount = 0;
    GPChatServerAddress m_guildServers[kMaxServers];
    uint8_t m_firstPick = 1;
    int32_t m_preferredChannel = 0;
    int32_t m_currentServer = 0;
    int32_t m_requestedChannel = 0;
    int32_t m_channelsPerServer = 100;
    int32_t m_chatValue1 = 150;
    int32_t m_chatValue2 = 20;
};
