#pragma once

#include <map>
#include <string>

#include "Game/protocol/friends/GCPacketDataFriend.h"

// The friend requests the player has sent and the players the last search found, keyed by user id; the
// game-friend answers keep them and the friend screens list them. One process-wide instance; main thread
// only.
using SentFriendRequestMap = std::map<std::string, GCPacketDataFriend>;
using FriendSearchResultMap = std::map<std::string, GCPacketDataFriend>;

class GCGameFriendMaps {
public:
    static GCGameFriendMaps& GetInstance() {
        static GCGameFriendMaps maps;
        return maps;
    }
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance() {
        GetInstance().sentRequests.clear();
        GetInstance().searchResults.clear();
    }

    SentFriendRequestMap sentRequests;
    FriendSearchResultMap searchResults;
};
