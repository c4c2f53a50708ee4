#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/friends/GPPacketDataFriend.h"
#include "Game/protocol/core/GPRecordBytes.h"

// The client's friend record: the 142-byte friend entry as received, then a flag byte and three u64 that
// the client keeps with it (167 bytes).
class GCPacketDataFriend : public GPRecordBytes<167> {
public:
    static constexpr const char* kRecordName = "GCPacketDataFriend";

    // Copies the friend entry and clears the client flag; a null entry changes nothing.
    void SetData(const GPPacketDataFriend* data) {
        if (data == nullptr) {
            return;
        }
        PutBytes(0, data->GetBytes(), GPPacketDataFriend::kSize);
        PutU8(142, 0);
    }
    const GPPacketDataFriend* GetData() const {
        return reinterpret_cast<const GPPacketDataFriend*>(GetBytes());
    }

    std::string_view GetName() const { return GetData()->GetName(); }
    std::string_view GetNickname() const { return GetData()->GetNickname(); }
    int32_t GetKind() const { return GetData()->GetKind(); }
    int32_t GetRelationState() const { return GetData()->GetRelationState(); }
    // The friend's arena grade, the hero shown as the friend's icon, the friend's tower record (a stage id
    // 10000 + floor) and the display flags (bit 0: the messenger profile picture may be shown).
    int32_t GetArenaGrade() const { return I32(117); }
    uint32_t GetHeroTemplateID() const { return U32(121); }
    int32_t GetTowerRecordStage() const { return I32(131); }
    uint8_t GetPictureFlags() const { return static_cast<uint8_t>(U8(135)); }

    uint32_t GetFlag() const { return U8(142); }
    void SetFlag(uint8_t flag) { PutU8(142, flag); }
    uint64_t GetClientValue() const { return U64(143); }
    void SetClientValue(uint64_t value) { PutU64(143, value); }
    uint64_t GetFirstTime() const { return U64(151); }
    void SetFirstTime(uint64_t value) { PutU64(151, value); }
    uint64_t GetSecondTime() const { return U64(159); }
    void SetSecondTime(uint64_t value) { PutU64(159, value); }

    // Game-friend answers: a record made on arrival carries the frame clock in its three time fields; a
    // fame gift and a helper use keep their time in the first and second of them and their values in the
    // two halves of the client value.
    void SetReceivedTimes(uint64_t ms) {
        SetClientValue(ms);
        SetFirstTime(ms);
        SetSecondTime(ms);
    }
    void SetGiftTime(uint64_t ms) { SetFirstTime(ms); }
    void SetHelperTime(uint64_t ms) { SetSecondTime(ms); }
    void SetGiftValue(uint32_t value) { PutU32(143, value); }
    uint32_t GetGiftValue() const { return U32(143); }
    void SetHelperValue(uint32_t value) { PutU32(147, value); }
    uint32_t GetHelperValue() const { return U32(147); }
    // The wild card the friend lends: its hero (the icon hero at 121), level and enchant (i8 at 125 and
    // 126), the cool-down in minutes the friend answer gave (u32 at 105) and the client time in ms it
    // counts from (the second time, stamped on arrival). The cool-down left at `nowMs` is the minutes less
    // the whole minutes since then, both times taken as unsigned 64-bit values.
    uint32_t GetWildcardHeroTemplateID() const { return U32(121); }
    int32_t GetWildcardHeroLevel() const { return I8(125); }
    int32_t GetWildcardHeroEnchant() const { return I8(126); }
    uint32_t GetWildcardCoolMinutes() const { return U32(105); }
    void SetWildcardCoolMinutes(uint32_t minutes) { PutU32(105, minutes); }
    uint64_t GetWildcardArrivalMs() const { return GetSecondTime(); }
    int32_t GetWildcardCoolTime(uint32_t nowMs) const {
        const uint64_t minutes = (static_cast<uint64_t>(nowMs) - GetWildcardArrivalMs()) / 60000u;
        return static_cast<int32_t>(static_cast<uint64_t>(GetWildcardCoolMinutes()) - minutes);
    }

    // A record made by the client for a request it sent: identity (user id at 36, account text in the name
    // record at 0, platform at 100, relation at 101, new mark at 142) and the profile a sent-request row
    // shows (level at 105, flags at 135, ranking grade, hero template and last connection at 117, 121, 127).
    void SetIdentity(const char* userId, const char* account, int32_t relation, uint8_t platform,
                     uint8_t newMark);
    void SetProfile(int32_t level, uint8_t flags, const uint32_t (&values)[3]);
    uint32_t GetLevel() const { return U32(105); }

    // The friend screens' view of the record: identity, relation, the fame cool-down (minutes at 109,
    // counted from the middle client stamp at 151), messenger flags (bit 0 the profile picture may show,
    // bit 1 a fame message may go through the messenger), the new-friend mark, and the row values.
    std::string_view GetUserID() const { return GetName(); }
    int32_t GetPlatform() const { return GetKind(); }
    void SetRelationState(int32_t state) { PutU32(101, static_cast<uint32_t>(state)); }
    int32_t GetFameCooldownMinutes() const { return I32(109); }
    void SetFameCooldownMinutes(int32_t minutes) { PutU32(109, static_cast<uint32_t>(minutes)); }
    uint64_t GetFameBaseTime() const { return GetFirstTime(); }
    void SetFameBaseTime(uint64_t ms) { SetFirstTime(ms); }
    // Whole minutes left before fame can be given again at `nowMs`; 0 when it can be given now (also when
    // the stamp lies after the clock).
    int32_t GetFameCooldownRemaining(uint64_t nowMs) const;
    uint8_t GetMessengerFlags() const { return static_cast<uint8_t>(U8(135)); }
    void SetMessengerFlags(uint8_t flags) { PutU8(135, flags); }
    uint8_t GetNewMark() const { return static_cast<uint8_t>(U8(142)); }
    void SetNewMark(uint8_t mark) { PutU8(142, mark); }
    uint32_t GetRepresentativeHeroID() const { return GetHeroTemplateID(); }
    int32_t GetArenaPoints() const { return I32(113); }
    // The arena friend ranking answer's rank and score of the friend: its arena grade and points.
    void SetArenaRank(uint32_t rank) { PutU32(117, rank); }
    void SetArenaScore(uint32_t score) { PutU32(113, score); }
    int32_t GetLastConnection() const { return I32(127); }
    int32_t GetFightingPower() const { return I32(136); }
    int32_t GetVipGrade() const { return I8(140); }
    uint32_t GetPlatformVipKind() const { return U8(141); }
};
