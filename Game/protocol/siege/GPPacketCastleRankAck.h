#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/core/GPRecordBytes.h"

// Castle ranking answer (1367): the season flag, the castle level, the minutes for timer 5 and the ranked
// guilds, 46 bytes each after the i8 count.
class GPPacketCastleRankAck : public GPGuildPacket<1367> {
public:
    // One ranked guild: name, mark and siege points; the last four bytes are not read.
    class CAGuildRecord : public GPRecordBytes<46> {
    public:
        static constexpr const char* kRecordName = "GPPacketCastleRankAck::CAGuildRecord";

        std::string_view GetGuildName() const { return Text(0, 36); }
        int32_t GetGuildMark() const { return I16(36); }
        int32_t GetSiegePoints() const { return I32(38); }
    };

    uint32_t GetSeasonFlag() const { return ReadU8("SeasonFlag"); }
    uint32_t GetCastleLevel() const { return ReadU32("CastleLevel"); }
    uint32_t GetMinutes() const { return ReadU32("Minutes"); }
    int32_t GetCount() const { return ReadI8("Count"); }
    int GetRecordCount() const { return EntryCountOf<CAGuildRecord>("Records"); }
    const CAGuildRecord* GetRecord(int i) const { return EntryOf<CAGuildRecord>("Records", i); }
};

using GPPacket1367 = GPPacketCastleRankAck;
