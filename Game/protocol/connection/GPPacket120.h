/*
 * Reads a server list from a login packet by field name, with the entries viewed as 108-byte chat
 * server records.
 */
#pragma once

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/connection/GPPacketDataChatServer.h"

// Chat server list: up to 50 entries.
class GPPacket120 : public GPLoginPacket<120> {
public:
    uint32_t GetCount() const { return ReadU32("Count"); }
    // Counts the entries of "Servers"; GetCount reads the separate "Count" field instead.
    int GetServerCount() const { return EntryCountOf<GPPacketDataChatServer>("Servers"); }
    const GPPacketDataChatServer* GetServer(int i) const {
        return EntryOf<GPPacketDataChatServer>("Servers", i);
    }
};
