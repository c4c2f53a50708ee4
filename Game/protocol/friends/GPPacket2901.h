#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/friends/GPPacketDataFriend.h"

// Friend list: friend entries of a list kind.
class GPPacket2901 : public GPFriendsPacket<2901> {
public:
    uint32_t GetListKind() const { return ReadU32("ListKind"); }
    uint32_t GetClearFirst() const { return ReadU8("ClearFirst"); }
    uint32_t GetSendPendingList() const { return ReadU8("SendPendingList"); }
    int32_t GetCount() const { return ReadI16("Count"); }
    // Entries that can be read: the count bounded by the length.
    int GetFriendCount() const { return EntryCountOf<GPPacketDataFriend>("Friends"); }
    const GPPacketDataFriend* GetFriend(int i) const { return EntryOf<GPPacketDataFriend>("Friends", i); }
};
