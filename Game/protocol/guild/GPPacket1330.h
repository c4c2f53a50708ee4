/*
 * Pairs one full guild record with a list of 63-byte member entries, all read in place by field
 * name.
 */
#pragma once

#include "Game/protocol/guild/GCPacketDataGuildMember.h"
#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/guild/GPPacketDataGuild.h"

// Own guild answer: the guild record, the guild reward timer and the members.
class GPPacket1330 : public GPGuildPacket<1330> {
public:
    uint32_t GetOwnGuild() const { return ReadU8("OwnGuild"); }
    const GPPacketDataGuild* GetGuild() const { return RecordOf<GPPacketDataGuild>("Guild"); }
    // Raw signed byte from the packet, not a loop bound: a byte of 200 reads as -56.
    int32_t GetCount() const { return ReadI8("Count"); }
    uint32_t GetRewardSeconds() const { return ReadU32("RewardSeconds"); }
    // Use this as the limit for GetMember; it covers only entries that can be read.
    int GetMemberCount() const { return EntryCountOf<GCPacketDataGuildMember>("Members"); }
    const GCPacketDataGuildMember* GetMember(int i) const {
        return EntryOf<GCPacketDataGuildMember>("Members", i);
    }
};
