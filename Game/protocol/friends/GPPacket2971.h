#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/friends/GPPacketDataFriendBattleHero.h"

// Friend battle start: the friend's name and key, values and five hero entries.
class GPPacket2971 : public GPFriendsPacket<2971> {
public:
    std::string_view GetName() const { return ReadText("Name"); }
    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    int32_t GetFriendValue1() const { return ReadI8("FriendValue1"); }
    int32_t GetFriendValue2() const { return ReadI16("FriendValue2"); }
    int32_t GetFriendValue3() const { return ReadI8("FriendValue3"); }
    uint32_t GetFriendValue4() const { return ReadU32("FriendValue4"); }
    // Entries that can be read: the capacity bounded by the length.
    int GetHeroCount() const { return EntryCountOf<GPPacketDataFriendBattleHero>("Heroes"); }
    const GPPacketDataFriendBattleHero* GetHero(int i) const {
        return EntryOf<GPPacketDataFriendBattleHero>("Heroes", i);
    }
    uint32_t GetFriendValue5() const { return ReadU32("FriendValue5"); }
    uint32_t GetFriendValue6() const { return ReadU32("FriendValue6"); }
};
