// The item, friend, event and raid requests of the screens and answer handlers, and the friend-search check.
#include <cstring>
#include <string>
#include <string_view>

#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/friends/GPFriendsHeaderPackets.h"
#include "Game/protocol/friends/GPPacket2900.h"
#include "Game/protocol/friends/GPPacket2920.h"
#include "Game/protocol/friends/GPPacket2930.h"
#include "Game/protocol/friends/GPPacket2940.h"
#include "Game/protocol/friends/GPPacket2950.h"
#include "Game/protocol/friends/GPPacket2960.h"
#include "Game/protocol/friends/GPPacket2966.h"
#include "Game/protocol/friends/GPPacket2970.h"
#include "Game/protocol/friends/GPPacket2980.h"
#include "Game/protocol/battle/GPPacket3160.h"
#include "Game/protocol/battle/GPPacket3163.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/session/GameNetClient.h"
#include "Game/protocol/heroes/GPPacket2160.h"
#include "Game/protocol/heroes/GPPacket2170.h"
#include "Game/protocol/heroes/GPPacket2180.h"
#include "Game/protocol/heroes/GPPacket3100.h"
#include "Game/protocol/heroes/GPPacket3153.h"
#include "Game/protocol/heroes/GPPacket3166.h"
#include "Game/protocol/heroes/GPPacket3172.h"
#include "Game/protocol/heroes/GPPacket3175.h"
#include "Game/protocol/heroes/GPPacket3200.h"
#include "Game/protocol/login/GPPacket2200.h"
#include "Game/protocol/login/GPPacket3060.h"
#include "Game/protocol/mail/GPPacket3300.h"
#include "Game/protocol/mail/GPPacket3303.h"
#include "Game/protocol/raid/GPPacket3400.h"
#include "Game/protocol/raid/GPPacket3403.h"
#include "Game/protocol/raid/GPPacket3416.h"
#include "Game/protocol/raid/GPPacket3419.h"
#include "Game/protocol/raid/GPPacket3422.h"
#include "Game/protocol/raid/GPPacket3426.h"
#include "Game/protocol/raid/GPPacket3429.h"
#include "Game/protocol/siege/GPSiegeHeaderPackets.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/Friend.h"

namespace {

constexpr int kFriendGuardSlot = 1;
// Renames carry at most this many bytes of the typed name.
constexpr size_t kRenameBytes = 9;
// First value of a 3060 record, paired with 1 as the second value; the guild kind below is paired
// with 2. Each pair has to stay together.
constexpr uint32_t kAccountRenameKind = 71;
constexpr uint32_t kGuildRenameKind = 72;
// Every box of CheckFriendSearchTarget is shown under this number; the title and message keys tell
// the cases apart.
constexpr uint32_t kFriendSearchBox = 403;

// The size is read from the record at this point, so a record whose size depends on its contents
// must be complete before it gets here.
template <class Packet> bool SendSocialRecord(GameNetClient& client, Packet& packet) {
    return client.SendPacket(&packet, packet.GetSize()) != 0;
}

const GPUserName& SocialNameOrZero(const GPUserName* name) {
    // One shared record that lives as long as the program, so the returned reference stays valid
    // after the call.
    static const GPUserName zero;
    return name != nullptr ? *name : zero;
}

// A typed friend key as its 64-byte field: a key that fills it goes whole, a longer one is cut at a
// character boundary; a missing key is all zero.
struct FriendKeyField {
    explicit FriendKeyField(const char* text) { GPWire::CopyText(bytes, sizeof bytes, text); }
    // The pointer leads into this object, so the object must outlive its use; the requests hold it
    // in a named local for that reason. A key that takes all 64 bytes leaves no room for a
    // terminator, so readers go by the field's size and not by a closing zero.
    const char* Get() const { return reinterpret_cast<const char*>(bytes); }
    uint8_t bytes[64];
};

// The name record of a rename: the first bytes of the typed name, whole characters only.
GPUserName RenameRecord(const char* text) {
    // At most ten bytes are looked at, one more than a rename carries, which is enough to tell a
    // name that fits from one that must be cut. A null name counts as length 0.
    const size_t length = text != nullptr ? strnlen(text, kRenameBytes + 1) : 0;
    // Two ASCII letters followed by three 3-byte characters make 11 bytes. The length is then 10,
    // and the cut keeps 2 + 3 + 3 = 8 bytes, since the last character would end past byte 9. The
    // empty literal stands in for null, which std::string does not accept.
    const std::string cut(text != nullptr ? text : "", GPWire::Utf8PrefixLength(text, length, kRenameBytes));
    // The cut copy supplies the terminator that c_str needs at the new end; the typed text itself
    // goes on past it.
    return GPUserName(cut.c_str(), 0);
}

// A friend request the player has sent to that name is still pending.
bool IsFriendRequestPending(std::string_view name) {
    // A plain walk over the stored entries that compares nicknames, not keys. The whole name has
    // to match, and an empty store answers false.
    for (const auto& [key, entry] : FriendRecordStore::GetInstance().GetKind4Entries()) {
        if (entry.GetNickname() == name) {
            return true;
        }
    }
    return false;
}

} // namespace

bool GameNetClient::SendRequest2160(uint64_t itemUid, uint64_t m1, uint64_t m2, uint64_t m3, uint64_t m4,
                                    uint64_t m5) {
    GPPacket2160 packet;
    // All six arguments have the same type, so the compiler would not notice two of them swapped.
    packet.Set(itemUid, m1, m2, m3, m4, m5);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest2170(uint64_t itemUid, uint64_t materialUid, uint8_t kind) {
    GPPacket2170 packet;
    packet.Set(itemUid, materialUid, kind);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest2180(uint64_t itemUid) {
    GPPacket2180 packet;
    packet.Set(itemUid);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest2200(uint32_t value1, uint32_t value2, uint8_t byte1, uint8_t byte2,
                                    uint64_t serial, uint8_t byte3, uint32_t value3) {
    GPPacket2200 packet;
    // byte3 is not among the arguments of Set and is written separately below.
    packet.Set(value1, value2, byte1, byte2, serial, value3);
    // The byte at 24 is the one the send path marks on a resend; the caller's value goes there first.
    packet.SetResendFlag(byte3);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest2900(uint32_t listKind) {
    GPPacket2900 packet;
    packet.SetListKind(listKind);
    // Comes after the list kind is set and before SendSocialRecord reads the size, so the size
    // sent belongs to the finished record.
    packet.UpdateSize();
    return SendSocialRecord(*this, packet);
}

// The key passes through the 64-byte field first, so a short, an overlong and a null key all reach
// Set as a full-length buffer.
bool GameNetClient::SendRequest2920(const char* friendKey, uint8_t kind) {
    const FriendKeyField key(friendKey);
    GPPacket2920 packet;
    packet.Set(key.Get(), kind);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest2930(const char* friendKey, uint8_t kind, uint8_t answerKind) {
    const FriendKeyField key(friendKey);
    GPPacket2930 packet;
    // Set wants the answer kind before the key and the kind after it. Both are single bytes, so
    // exchanging them would compile without a warning.
    packet.Set(answerKind, key.Get(), kind);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest2940(const char* friendKey, uint8_t kind) {
    const FriendKeyField key(friendKey);
    GPPacket2940 packet;
    packet.Set(key.Get(), kind);
    return SendSocialRecord(*this, packet);
}

// The guarded way to send 2950: when the guard refuses, no record is built and the answer is
// false. SendRequest2950_2 does the sending.
bool GameNetClient::SendRequest2950(const GPUserName* name) {
    if (!Game::GameManager::GetInstance().IsRequestAllowed(kFriendGuardSlot, 1)) {
        return false;
    }
    return SendRequest2950_2(name);
}

// Sends without asking the guard, for callers that must not be held back by the friend slot. A
// null name goes out as the zero record.
bool GameNetClient::SendRequest2950_2(const GPUserName* name) {
    GPPacket2950 packet;
    packet.Set(&SocialNameOrZero(name));
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest2960(const char* friendKey, uint8_t value, uint8_t kind) {
    const FriendKeyField key(friendKey);
    GPPacket2960 packet;
    // The order differs from this method's own arguments: kind goes first and value last, and both
    // are single bytes.
    packet.Set(kind, key.Get(), value);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest2963() {
    GPPacket2963 packet;
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest2966(uint32_t value, uint16_t rewardIndex) {
    GPPacket2966 packet;
    packet.Set(value, rewardIndex);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest2970(const GPUserName* name) {
    GPPacket2970 packet;
    packet.Set(&SocialNameOrZero(name));
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest2980(const GPUserName* name) {
    GPPacket2980 packet;
    packet.Set(&SocialNameOrZero(name));
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3060(const char* name, uint8_t check) {
    // A named local, because Set is given its address. A null name gives a record made from the
    // empty string.
    const GPUserName record = RenameRecord(name);
    GPPacket3060 packet;
    // The account form always has 0 in the fourth place, where the guild form below passes the
    // caller's value.
    packet.Set(kAccountRenameKind, 1, &record, 0, check);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3060_2(const char* name, uint16_t value, uint8_t check) {
    const GPUserName record = RenameRecord(name);
    GPPacket3060 packet;
    packet.Set(kGuildRenameKind, 2, &record, value, check);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3080() {
    GPPacket3080 packet;
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3100(uint32_t value1, uint32_t value2, uint32_t, int32_t, int16_t value5,
                                    uint8_t value6) {
    GPPacket3100 packet;
    // The cast keeps the bits of value5, so a negative number goes out as its unsigned 16-bit
    // pattern.
    packet.Set(value1, value2, static_cast<uint16_t>(value5), value6);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3150() {
    GPPacket3150 packet;
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3153(uint32_t kind, uint64_t heroUid) {
    GPPacket3153 packet;
    packet.Set(kind, heroUid);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3160(uint64_t retryValue) {
    GPPacket3160 packet;
    packet.Set(retryValue);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3163(uint64_t retryValue) {
    GPPacket3163 packet;
    packet.Set(retryValue);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3166(uint64_t value, uint64_t retryValue) {
    GPPacket3166 packet;
    // The retry value leads the record although it is the last argument here. Both are 64-bit
    // numbers, so only the order tells them apart.
    packet.Set(retryValue, value);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3172(uint64_t a, uint64_t b, uint8_t c, uint64_t retryValue) {
    GPPacket3172 packet;
    packet.SetTicketValue(retryValue);
    // The record names only its first two fields; the others sit at their wire offsets.
    uint8_t* bytes = packet.GetBytes();
    // The offsets follow from the field sizes: 8 bytes from 14 end at 22, 8 more end at 30, and
    // the last byte sits at 30. The record must therefore be at least 31 bytes long. A change to
    // the layout of GPPacket3172 has to be repeated here.
    GPWire::StoreU64(bytes + 14, a);
    GPWire::StoreU64(bytes + 22, b);
    GPWire::StoreU8(bytes + 30, c);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3175(uint64_t ownerUid, uint64_t itemUid, uint8_t c, uint64_t retryValue) {
    GPPacket3175 packet;
    // Carries the same kinds of values as 3172, but this record's Set places all of them, the
    // retry value again first.
    packet.Set(retryValue, ownerUid, itemUid, c);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3178() {
    GPPacket3178 packet;
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3200(int16_t formationIndex) {
    GPPacket3200 packet;
    // A negative index is not refused; -1 goes out as 65535.
    packet.Set(static_cast<uint16_t>(formationIndex));
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3300(uint32_t value) {
    GPPacket3300 packet;
    packet.Set(value);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3303(uint32_t value) {
    GPPacket3303 packet;
    packet.Set(value);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3400(uint32_t value) {
    GPPacket3400 packet;
    packet.Set(value);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3403(uint32_t value) {
    GPPacket3403 packet;
    // The target key is read from the game manager at the moment of sending, so it has to be in
    // place there before this call.
    packet.Set(value, Game::GameManager::GetInstance().GetRaidTargetKey());
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3416(uint32_t value, uint64_t raidId) {
    GPPacket3416 packet;
    packet.Set(value, raidId);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3419(uint32_t value, uint64_t raidId) {
    GPPacket3419 packet;
    packet.Set(value, raidId);
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3422(uint32_t value, uint8_t kind) {
    GPPacket3422 packet;
    // A serial is requested on every call and before the send, so a call whose send fails has
    // asked for one too. Requests 3426 and 3429 do the same from the same source.
    packet.Set(value, kind, Game::GameManager::GetInstance().NextRequestSerial());
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3426(uint32_t value) {
    GPPacket3426 packet;
    packet.Set(value, Game::GameManager::GetInstance().NextRequestSerial());
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3429(uint32_t value) {
    GPPacket3429 packet;
    packet.Set(value, Game::GameManager::GetInstance().NextRequestSerial());
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3435() {
    GPPacket3435 packet;
    return SendSocialRecord(*this, packet);
}

bool GameNetClient::SendRequest3438() {
    GPPacket3438 packet;
    return SendSocialRecord(*this, packet);
}

// True means the search must not go out, false that the caller may send it. The checks run in a
// fixed order: empty text, the player's own name, a known friend, then a pending request. The
// first match decides, so at most one box is shown.
bool GameNetClient::CheckFriendSearchTarget(const char* text) {
    // Nothing to search for: the search does not go out, and no box explains it.
    if (text == nullptr || text[0] == '\0') {
        return true;
    }
    const std::string_view name(text);
    Game::GameManager& game = Game::GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Both null tests come first, since a string_view cannot be built from a null pointer. The
    // comparison is of the whole name.
    if (user != nullptr && user->GetName() != nullptr && name == std::string_view(user->GetName())) {
        game.ShowMessageBox(kFriendSearchBox, "search_fail", "err_msg_friend_CannotSearchMySelf");
        return true;
    }
    const GCPacketDataFriend* found = game.GetFriendState().FindFriend(text, 0, true);
    if (found == nullptr) {
        // Reached only for a name with no friend record; for a known friend the relation state
        // decides, even if a request is stored as well.
        if (IsFriendRequestPending(name)) {
            game.ShowMessageBox(kFriendSearchBox, "search_fail", "err_msg_friend_search_requestwait_on");
            return true;
        }
        // The only way to a false answer: a name that is neither the player's own, nor in the
        // friend state, nor among the pending requests.
        return false;
    }
    // A record was found, so the search is stopped whatever the state; the state only selects the
    // box. State 1 has its own message, 0 and 2 share one, and 3 also uses a different title.
    switch (found->GetRelationState()) {
    case 1:
        game.ShowMessageBox(kFriendSearchBox, "search_fail", "err_msg_friend_search_gamefriend_on");
        break;
    case 0:
    case 2:
        game.ShowMessageBox(kFriendSearchBox, "search_fail", "err_msg_friend_search_ondrifriend_on");
        break;
    case 3:
        game.ShowMessageBox(kFriendSearchBox, "friend_accept_fail",
                            "err_msg_friend_search_gamefriend_wating");
        break;
    // Other states stop the search without a box.
    default:
        break;
    }
    return true;
}
