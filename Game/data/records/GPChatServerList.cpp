/*
 * Keeps the chat servers in fixed arrays and maps 1-based channel numbers onto 0-based server
 * indices. The current server index is shared state: GetNextChannelServer and GetChannelServer
 * move it, and IsCurrentChannel and GetChannelNumber read it. Clearing a list resets only its
 * count, so the index can be beyond a refilled list until the next pick.
 */
#include "Game/data/records/GPChatServerList.h"

#include "engine/core/RebuildInPlace.h"

GPChatServerList& GPChatServerList::GetInstance() {
    static GPChatServerList list;
    return list;
}

void GPChatServerList::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

int GPChatServerList::AddChannelServer(const char* text, uint32_t port) {
    if (text == nullptr || m_channelServerCount >= kMaxServers) {
        return 0;
    }
    m_channelServers[m_channelServerCount++].Set(text, port);
    return 1;
}

int GPChatServerList::AddGuildServer(const char* text, uint32_t port) {
    if (text == nullptr || m_guildServerCount >= kMaxServers) {
        return 0;
    }
    m_guildServers[m_guildServerCount++].Set(text, port);
    return 1;
}

const GPChatServerAddress* GPChatServerList::GetNextChannelServer() {
    const int count = m_channelServerCount;
    if (count < 1) {
        return nullptr;
    }
    if (m_firstPick != 0) {
        // Returning here leaves the first-pick flag set, so a later call can still start at the
        // preferred channel once one is set.
        if (m_preferredChannel < 1) {
            return nullptr;
        }
        // With 3 servers, preferred channel 8 starts at index 1, as 7 % 3 = 1. Later calls step on
        // from there.
        m_currentServer = (m_preferredChannel - 1) % count;
        m_firstPick = 0;
    } else {
        // The list may have been refilled with fewer servers since the last pick.
        ++m_currentServer;
        if (m_currentServer >= count || m_currentServer < 0) {
            m_currentServer = 0;
        }
    }
    return &m_channelServers[m_currentServer];
}

const GPChatServerAddress* GPChatServerList::GetChannelServer(int channel) {
    if (!IsValidChannel(channel)) {
        return nullptr;
    }
    // A valid channel implies at least one server, because with none the highest channel is 0. The
    // modulo therefore never divides by zero.
    m_currentServer = (channel - 1) % m_channelServerCount;
    return &m_channelServers[m_currentServer];
}

const GPChatServerAddress* GPChatServerList::GetGuildServer(int n) const {
    if (n < 1 || m_guildServerCount < 1) {
        return nullptr;
    }
    return &m_guildServers[(n - 1) % m_guildServerCount];
}

bool GPChatServerList::IsValidChannel(int channel) const {
    // 64 bits: the channels per server is a server setting and may be large.
    const int64_t highest = static_cast<int64_t>(m_channelServerCount) * m_channelsPerServer;
    return channel >= 1 && channel <= highest;
}

bool GPChatServerList::IsCurrentChannel(int channel) const {
    return IsValidChannel(channel) && (channel - 1) % m_channelServerCount == m_currentServer;
}

int GPChatServerList::GetChannelGroup(int channel) const {
    return IsValidChannel(channel) ? (channel - 1) / m_channelServerCount + 1 : 0;
}

int GPChatServerList::GetChannelNumber(int group) const {
    // This inverts the channel split: with 3 servers, current index 1 and group 3, the result is 1
    // + 3 * 2 + 1 = 8, and GetChannelGroup(8) gives 3 again.
    return static_cast<int>(static_cast<int64_t>(m_currentServer) +
                            static_cast<int64_t>(m_channelServerCount) * (static_cast<int64_t>(group) - 1) +
                            1);
}
