#pragma once

#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/protocol/friends/GPPacketDataFriend.h"

#include <cstdint>
#include <map>
#include <string>

// The game-server friend records the friend packets deliver: the player's friends keyed by their publisher
// account id ("id_digit"), the two further lists the friend screens request, and which answers arrived.
// Packet handlers fill and prune it; the friend, arena and tower screens read it. One process-wide
// instance; main thread only.
class FriendRecordStore {
public:
    // At most this many friends of relation state 3 are held.
    static constexpr uint32_t kMaxRelationThree = 31;

    static FriendRecordStore& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // Stores a copy under its key. Without a platform user id, records of relation state 0 and 2 are
    // ignored; a key already held keeps its record; state 3 stops at kMaxRelationThree records.
    void Add(const GCPacketDataFriend& record);
    // Removes the record of that key; a missing key changes nothing.
    void Erase(const std::string& key);
    void Remove(const char* userId, char platform);
    GCPacketDataFriend* Find(const char* userId, char platform);
    std::map<std::string, GCPacketDataFriend>& GetMap() { return m_friends; }
    // Empties the friends and forgets the arena ranking answer; the further lists stay.
    void ClearFriends();
    // Asks for the arena friend ranking (1341) until its answer has arrived.
    void RequestArenaRankingOnce();
    // The per-login reset: everything but the arena ranking mark.
    void Clear();

    uint32_t GetRelationThreeCount() const { return m_relationThreeCount; }
    bool IsArenaRankingReceived() const { return m_arenaRankingReceived != 0; }
    void SetArenaRankingReceived(bool received) { m_arenaRankingReceived = received ? 1 : 0; }

    // By user id: list kind 4, the friend requests the player has sent and that still wait (the sent tab
    // and the search's pending check), and kinds 5 and 6, the players a search or recommendation offers
    // (the find tab). The friend-list answer refills them; a request sent moves its player from the
    // second to the first, a refusal or deletion takes it out.
    std::map<std::string, GPPacketDataFriend>& GetKind4Entries() { return m_kind4Entries; }
    std::map<std::string, GPPacketDataFriend>& GetKind5Entries() { return m_kind5Entries; }
    bool IsKind4ListRequested() const { return m_kind4ListRequested != 0; }
    void SetKind4ListRequested(bool requested) { m_kind4ListRequested = requested ? 1 : 0; }
    bool IsKind5ListRequested() const { return m_kind5ListRequested != 0; }
    void SetKind5ListRequested(bool requested) { m_kind5ListRequested = requested ? 1 : 0; }
    GPPacketDataFriend* FindKind5Entry(const char* key);
    void EraseKind5Entry(const char* key);
    GPPacketDataFriend* FindKind4Entry(const char* key);
    void EraseKind4Entry(const char* key);
    // The first kind-4 entry in key order whose account id and platform byte match.
    GPPacketDataFriend* FindKind4EntryByName(const char* name, char platform);

    // A held record left relation state 3 in place (its request was accepted): the count drops, not below 0.
    void OnRelationThreeLeft();

private:
    FriendRecordStore() = default;

    uint32_t m_relationThreeCount = 0;
    std::map<std::string, GCPacketDataFriend> m_friends;
    uint8_t m_arenaRankingReceived = 0;
    uint8_t m_kind4ListRequested = 0;
    std::map<std::string, GPPacketDataFriend> m_kind4Entries;
    uint8_t m_kind5ListRequested = 0;
    std::map<std::string, GPPacketDataFriend> m_kind5Entries;
};
