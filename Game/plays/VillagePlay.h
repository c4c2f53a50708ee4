#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 1: the village hub.
class VillagePlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 1;

    VillagePlay() : BaseGamePlay(kType) {}

    const char* GetTypeName() const override { return "VillagePlay"; }

    // Set when the village must reload its raid, mail and quest lists the next time it loads.
    uint8_t GetRefreshFlag() const { return m_refreshFlag; }
    void SetRefreshFlag(uint8_t flag) { m_refreshFlag = flag; }

private:
    uint8_t m_refreshFlag = 0;
};

} // namespace Game
