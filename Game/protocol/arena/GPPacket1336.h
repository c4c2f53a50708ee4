#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/arena/GPPacketDataArenaUserInfo.h"

// Arena main answer: season values, the arena value and the player's own arena record.
class GPPacket1336 : public GPGuildPacket<1336> {
public:
    int32_t GetSeasonFlag() const { return ReadI8("SeasonFlag"); }
    uint32_t GetSeasonSeconds() const { return ReadU32("SeasonSeconds"); }
    int32_t GetArenaValue() const { return ReadI16("ArenaValue"); }
    const GPPacketDataArenaUserInfo* GetUserInfo() const {
        return RecordOf<GPPacketDataArenaUserInfo>("UserInfo");
    }
    uint32_t GetTutorialFlag() const { return ReadU8("TutorialFlag"); }
};
