/*
 * Fills a friend record the client makes itself, writing identity and profile values straight to
 * their byte offsets.
 */
#include "Game/protocol/friends/GCPacketDataFriend.h"

#include "Game/protocol/core/GPUserName.h"

void GCPacketDataFriend::SetIdentity(const char* userId, const char* account, int32_t relation,
                                     uint8_t platform, uint8_t newMark) {
    // A null account or user id goes on as empty text, so PutText gets no null pointer.
    PutText(0, GPUserName::kNameWidth, account != nullptr ? account : "");
    PutText(36, 64, userId != nullptr ? userId : "");
    PutU8(100, platform);
    PutU32(101, static_cast<uint32_t>(relation));
    PutU8(142, newMark);
}

void GCPacketDataFriend::SetProfile(int32_t level, uint8_t flags, const uint32_t (&values)[3]) {
    // Offset 105 also holds the wild card cool-down minutes, so SetWildcardCoolMinutes on the same
    // record replaces this level.
    PutU32(105, static_cast<uint32_t>(level));
    PutU8(135, flags);
    PutU32(117, values[0]);
    PutU32(121, values[1]);
    PutU32(127, values[2]);
}
