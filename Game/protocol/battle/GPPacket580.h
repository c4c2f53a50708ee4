/*
 * Pairs a hero with a skill. Only the UID names the hero; there is no object type field as in the
 * neighbouring packets.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Skill button of a hero (local battle).
class GPPacket580 : public GPBattlePacket<580> {
public:
    void Set(uint64_t heroUID, uint32_t skillID) {
        WriteU64("HeroUID", heroUID);
        WriteU32("SkillID", skillID);
    }
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
    uint32_t GetSkillID() const { return ReadU32("SkillID"); }
};
