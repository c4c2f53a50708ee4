#pragma once

#include <cstdint>

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 1: the village hub.
class VillagePlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 1;

    // The return targets, in the order the village looks at them when it becomes current.
    enum ReturnTarget : int {
        kReturnWorldMap,
        kReturnLimitlessTowerFloor,
        kReturnBattlefieldTryAgain,
        kReturnBattlefieldHeroDeck,
        kReturnBattlefieldShop,
        kReturnArenaMain,
        kReturnVisitArena,
        kReturnArenaDeck,
        kReturnArenaShop,
        kReturnSiege,
        kReturnSecretDungeon,
        kReturnRaidUI,
        kReturnRaidSelectUI,
        kReturnFriendUI,
        kReturnFriendBattleRetry,
        kReturnTargetCount
    };

    VillagePlay() : BaseGamePlay(kType) {}

    const char* GetTypeName() const override { return "VillagePlay"; }

    void SetReturnToSiege() { m_returnFlags[kReturnSiege] = 1; }
    uint8_t GetReturnFlag(ReturnTarget target) const { return m_returnFlags[target]; }
    // The siege map and the siege answers clear the siege flag once they acted on it.
    void ClearReturnToSiege() { m_returnFlags[kReturnSiege] = 0; }

    // Set when the village must reload its raid, mail and quest lists the next time it loads.
    uint8_t GetRefreshFlag() const { return m_refreshFlag; }
    void SetRefreshFlag(uint8_t flag) { m_refreshFlag = flag; }

    // Marks the arena and siege answers read: open the arena screen (or its result) once the arena
    // information arrives; a siege main request is under way.
    uint8_t arenaOpenPending = 0;
    uint8_t arenaResultPending = 0;
    uint8_t siegeRequestPending = 0;

private:
    uint8_t m_refreshFlag = 0;
    uint8_t m_returnFlags[kReturnTargetCount] = {};
};

} // namespace Game
