/*
 * Holds the friend records and the two request lists in maps, together with a running count of the
 * friends in relation state 3. Add and Erase keep that count in step with the map, and Remove goes
 * through Erase. Changes made directly through GetMap do not touch it. Friends are found by a key
 * built from account id and platform, so storing and searching must build it the same way.
 */
#include "Game/manager/FriendRecordStore.h"

#include "Game/handlers/QuenmarID.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GameNetClient.h"

namespace {

constexpr int32_t kFriendRelationThree = 3;

// The record's account id (the text at 36) and its platform byte.
std::string FriendRecordKey(const GCPacketDataFriend& record) {
    // Account id "abc" with kind 3 gives the key "abc_3".
    return QuenmarID::ToString(record.GetName(), static_cast<uint8_t>(record.GetKind()));
}

GPPacketDataFriend* FindFriendEntry(std::map<std::string, GPPacketDataFriend>& entries, const char* key) {
    if (key == nullptr) {
        return nullptr;
    }
    const auto found = entries.find(key);
    return found != entries.end() ? &found->second : nullptr;
}

} // namespace

FriendRecordStore& FriendRecordStore::GetInstance() {
    static FriendRecordStore store;
    return store;
}

void FriendRecordStore::ResetInstance() {
    FriendRecordStore& store = GetInstance();
    store.Clear();
    store.m_arenaRankingReceived = 0;
}

void FriendRecordStore::Add(const GCPacketDataFriend& record) {
    // Records are turned away before anything is counted, so a refused one leaves both map and
    // count as they were.
    const int32_t state = record.GetRelationState();
    if (!Game::GameManager::GetInstance().HasPlatformUserID() && (state == 0 || state == 2)) {
        return;
    }
    const std::string key = FriendRecordKey(record);
    // The count follows the records held: a key held already is neither replaced nor counted again.
    if (m_friends.count(key) != 0) {
        return;
    }
    if (state == kFriendRelationThree) {
        // Only state 3 is limited: with 31 held, the next one is dropped, while other states are
        // still stored.
        if (m_relationThreeCount >= kMaxRelationThree) {
            return;
        }
        ++m_relationThreeCount;
    }
    m_friends.emplace(key, record);
}

void FriendRecordStore::Erase(const std::string& key) {
    const auto found = m_friends.find(key);
    if (found == m_friends.end()) {
        return;
    }
    // Goes by the state the record has now. If it left state 3 while held, OnRelationThreeLeft
    // must have lowered the count already.
    if (found->second.GetRelationState() == kFriendRelationThree && m_relationThreeCount > 0) {
        --m_relationThreeCount;
    }
    m_friends.erase(found);
}

void FriendRecordStore::Remove(const char* userId, char platform) {
    // The platform is a number, not a digit character: 3 becomes the "3" in the key. A null id is
    // treated as an empty one.
    Erase(QuenmarID::ToString(userId != nullptr ? userId : "", static_cast<uint8_t>(platform)));
}

GCPacketDataFriend* FriendRecordStore::Find(const char* userId, char platform) {
    const auto found =
        m_friends.find(QuenmarID::ToString(userId != nullptr ? userId : "", static_cast<uint8_t>(platform)));
    // Points into the map, so it is valid only until that record is erased or the friends are
    // cleared.
    return found != m_friends.end() ? &found->second : nullptr;
}

void FriendRecordStore::ClearFriends() {
    m_friends.clear();
    // No friend is held any more, so none counts towards the limit.
    m_relationThreeCount = 0;
    m_arenaRankingReceived = 0;
}

void FriendRecordStore::RequestArenaRankingOnce() {
    // Sending does not set the mark, so each call sends again until SetArenaRankingReceived(true)
    // is called.
    if (m_arenaRankingReceived == 0) {
        GameNetClient::GetInstance().SendRequest1341();
    }
}

void FriendRecordStore::Clear() {
    m_relationThreeCount = 0;
    m_friends.clear();
    m_kind4Entries.clear();
    m_kind5Entries.clear();
    m_kind4ListRequested = 0;
    m_kind5ListRequested = 0;
}

GPPacketDataFriend* FriendRecordStore::FindKind5Entry(const char* key) {
    return FindFriendEntry(m_kind5Entries, key);
}

void FriendRecordStore::EraseKind5Entry(const char* key) {
    if (key != nullptr) {
        m_kind5Entries.erase(key);
    }
}

GPPacketDataFriend* FriendRecordStore::FindKind4Entry(const char* key) {
    return FindFriendEntry(m_kind4Entries, key);
}

void FriendRecordStore::EraseKind4Entry(const char* key) {
    if (key != nullptr) {
        m_kind4Entries.erase(key);
    }
}

GPPacketDataFriend* FriendRecordStore::FindKind4EntryByName(const char* name, char platform) {
    if (name == nullptr) {
        return nullptr;
    }
    // Compares the fields of each entry instead of the map key, so the search walks the whole
    // list.
    for (auto& [key, entry] : m_kind4Entries) {
        if (entry.GetName() == name && static_cast<char>(entry.GetKind()) == platform) {
            return &entry;
        }
    }
    return nullptr;
}
