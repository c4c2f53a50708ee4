#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Leave the battle (local): the stage id of the play to enter.
class GPPacket391 : public GPBattlePacket<391> {
public:
    void Set(uint32_t stageID) { WriteU32("StageID", stageID); }
    uint32_t GetStageID() const { return ReadU32("StageID"); }
};
