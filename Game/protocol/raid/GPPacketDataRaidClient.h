#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPRecordBytes.h"

// Raid entry of the raid answers (75 bytes).
class GPPacketDataRaidClient : public GPRecordBytes<75> {
public:
    static constexpr const char* kRecordName = "GPPacketDataRaidClient";

    uint32_t GetRaidIndex() const { return U32(0); }
    uint64_t GetRaidUID() const { return U64(4); }
    std::string_view GetFinderName() const { return Text(12, 36); }
    uint32_t GetRaidStageID() const { return U32(48); }
    uint32_t GetBossLevelValue() const { return U32(52); }
    uint32_t GetBossLevelValue2() const { return U32(56); }
    uint32_t GetRaidType() const { return U32(62); }
    uint32_t GetBossHP() const { return U32(66); }
    uint32_t GetRemainSeconds() const { return U32(70); }
    uint32_t GetListFlag() const { return U8(74); }

    // Boss level shown for the raid: v / 5 + 1 of its raid type's value (1 for a value of 0).
    uint32_t GetBossLevel() const {
        uint32_t v = GetRaidType() == 2 ? GetBossLevelValue2() : GetBossLevelValue();
        return v < 1 ? 1 : v / 5 + 1;
    }

    void Set(uint32_t raidIndex, uint64_t raidUID, const char* finderName, uint32_t raidStageID,
             uint32_t bossLevelValue, uint32_t bossLevelValue2, uint32_t raidType, uint32_t bossHP,
             uint32_t remainSeconds, uint8_t listFlag) {
        PutU32(0, raidIndex);
        PutU64(4, raidUID);
        PutText(12, 36, finderName);
        PutU32(48, raidStageID);
        PutU32(52, bossLevelValue);
        PutU32(56, bossLevelValue2);
        PutU32(62, raidType);
        PutU32(66, bossHP);
        PutU32(70, remainSeconds);
        PutU8(74, listFlag);
    }
};
