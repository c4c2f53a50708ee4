#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/core/GPRecordBytes.h"

// Guild contribution answer (1370): two castle values, the members' siege contributions, 44 bytes each
// after the fixed fields, and the minutes for timer 5.
class GPPacketGuildContributionAck : public GPGuildPacket<1370> {
public:
    // One member's contribution: points, nickname and representative hero.
    class GuildContribution : public GPRecordBytes<44> {
    public:
        static constexpr const char* kRecordName = "GPPacketGuildContributionAck::GuildContribution";

        uint32_t GetPoints() const { return U32(0); }
        std::string_view GetNickname() const { return Text(4, 36); }
        uint32_t GetHeroTemplateID() const { return U32(40); }
    };

    uint32_t GetValueA() const { return ReadU32("ValueA"); }
    uint32_t GetValueB() const { return ReadU32("ValueB"); }
    int32_t GetShownValue() const { return ReadI8("ShownValue"); }
    // The member count as sent (also shown on the siege main screen).
    int32_t GetCount() const { return ReadI8("Count"); }
    uint32_t GetMinutes() const { return ReadU32("Minutes"); }
    int32_t GetExtraValue() const { return ReadI8("ExtraValue"); }
    int GetMemberCount() const { return EntryCountOf<GuildContribution>("Members"); }
    const GuildContribution* GetMember(int i) const { return EntryOf<GuildContribution>("Members", i); }
};

using GPPacket1370 = GPPacketGuildContributionAck;
