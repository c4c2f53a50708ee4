// Unit and projectile motion of the battle sync: each frame every moving unit steps towards its goal and an
// arrival posts the notice that lets the handlers go on (stop, attack, end of the turn, hit).
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GPGameUtil.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/battle/GPPacket470.h"
#include "Game/session/BattleSyncSteps.h"
#include "Game/session/GCClientManager.h"

namespace {

using namespace BattleSync;

// Returns a copy, so the start point handed to the move helpers stays fixed while they write the
// new x and z into the caller's locals.
Engine::Vector3<float> SyncPositionOf(const GPMoveObject* unit) {
    return Engine::Vector3<float>(unit->GetPositionX(), unit->GetPositionY(), unit->GetPositionZ());
}

Engine::Vector3<float> SyncDestinationOf(const GPMoveObject* unit) {
    return Engine::Vector3<float>(unit->GetDestinationX(), unit->GetDestinationY(), unit->GetDestinationZ());
}

// States 4 and 7: approach the target to within range + its body radius; arrival starts the attack.
void StepSyncApproach(GPMoveObject* unit, const GPMoveObject* target, uint32_t gameMs) {
    float x = unit->GetPositionX();
    float z = unit->GetPositionZ();
    const uint32_t elapsed = gameMs - unit->GetCommandTime();
    const int arrived =
        GPGameUtil::MoveTowardsInRange(elapsed, x, z, SyncPositionOf(unit), SyncPositionOf(target),
                                       unit->GetMoveSpeed(), unit->GetRange(0), target->GetSecondSpeed());
    unit->SetPosition(x, 0.0f, z);
    if (arrived == 0) {
        return;
    }
    if (unit->GetActionState() == kStateNormalApproach) {
        unit->SetActionState(kStateNormalAttack);
        unit->SetSyncTime(gameMs);
        PostAttackBegin(451, unit);
    } else {
        unit->SetActionState(kStateCriticalAttack);
        unit->SetSyncTime(gameMs);
        // A normal attack is announced on every arrival, a critical one only with the attack flag
        // set. Without the flag the unit still enters the attack state, but no notice is posted.
        if (unit->GetAttackFlag() != 0) {
            PostAttackBegin(530, unit);
        }
    }
}

// State 5: dash to the skill point; arrival starts the skill attack.
void StepSyncDash(GPMoveObject* unit, uint32_t gameMs) {
    float x = unit->GetPositionX();
    float z = unit->GetPositionZ();
    const uint32_t elapsed = gameMs - unit->GetCommandTime();
    const int arrived = GPGameUtil::MoveTowards(elapsed, x, z, SyncPositionOf(unit), SyncDestinationOf(unit),
                                                unit->GetMoveDistance());
    unit->SetPosition(x, 0.0f, z);
    if (arrived == 0) {
        // The position was just advanced, so the time must restart with it. For frames at 1000,
        // 1033 and 1066 each step then covers 33 ms; without this the third frame would count 66
        // ms from a position that already includes the first 33.
        unit->SetCommandTime(gameMs);
        return;
    }
    unit->SetActionState(kStateSkillAttack);
    unit->SetSyncTime(gameMs);
    if (unit->GetAttackFlag() != 0) {
        PostAttackBegin(630, unit);
    }
}

// State 6: back home at twice the walking speed. The first unit home while a turn runs ends the turn.
void StepSyncReturn(GCClientManager& manager, GPMoveObject* unit, uint32_t gameMs) {
    float x = unit->GetPositionX();
    float z = unit->GetPositionZ();
    const uint32_t elapsed = gameMs - unit->GetCommandTime();
    const int arrived = GPGameUtil::MoveTowards(elapsed, x, z, SyncPositionOf(unit), SyncDestinationOf(unit),
                                                unit->GetMoveSpeed() * 2.0f);
    if (arrived == 0) {
        unit->SetPosition(x, 0.0f, z);
        unit->SetCommandTime(gameMs);
        return;
    }
    // Uses the destination rather than the computed x and z, so small step errors do not build up
    // over many turns.
    unit->SetPosition(unit->GetDestinationX(), 0.0f, unit->GetDestinationZ());
    unit->SetIdleState();
    Post510(unit, unit->GetMoveFlag());
    GCGame* stageState = manager.GetStageState();
    // Leaving the running phase here is what makes the first arrival count: units that get home
    // later find another phase and do not push the action deadline back again.
    if (stageState->GetGameType() == kPhaseTurnRunning) {
        manager.SetActionDeadline(gameMs + kTurnEndDelayMs);
        stageState->SetGameType(kPhaseTurnCheck);
    }
}

// State 3 of an ally: a command time later than the clock counts as no time passed.
void StepSyncAllyMove(GCClientManager& manager, GPMoveObject* unit, uint32_t gameMs) {
    const uint32_t command = unit->GetCommandTime();
    // The difference is unsigned: with the command at 1050 and the clock at 1000 it would wrap to
    // 4294967246 ms and carry the unit to its goal in one frame.
    const uint32_t elapsed = command > gameMs ? 0 : gameMs - command;
    float x = unit->GetPositionX();
    float z = unit->GetPositionZ();
    const int arrived = GPGameUtil::MoveTowards(elapsed, x, z, SyncPositionOf(unit), SyncDestinationOf(unit),
                                                unit->GetMoveSpeed());
    if (arrived != 0) {
        unit->SetPosition(unit->GetDestinationX(), 0.0f, unit->GetDestinationZ());
        unit->SetIdleState();
        Post510(unit, 1);
        return;
    }
    // Passes the x distance still to go to the home position, using the position just computed. It
    // is signed, so a unit already beyond its home gives a negative value, which also passes the
    // distance limit.
    manager.TriggerWaveDisplay(unit->GetHomePositionX() - x, manager.GetStageState());
    unit->SetPosition(x, 0.0f, z);
    unit->SetCommandTime(gameMs);
}

// Advances one ally by its action state; states without a case need no motion and are left
// untouched. Allies look for targets among the enemy unit objects, the reverse of StepSyncUnit.
void StepSyncAlly(GCClientManager& manager, GPMoveObject* unit, uint32_t gameMs) {
    switch (unit->GetActionState()) {
    case kStateMove:
        StepSyncAllyMove(manager, unit, gameMs);
        break;
    case kStateNormalApproach:
    case kStateCriticalApproach:
        if (unit->GetTargetType() == 2) {
            const GCUnitObject* target = GCUnitObjectPool::GetInstance().Find(unit->GetTargetUID(), true);
            // A target that left the pool during the approach would leave the unit walking towards
            // nothing, so it goes idle and posts the same notice as a finished move.
            if (target == nullptr) {
                unit->SetIdleState();
                Post510(unit, unit->GetMoveFlag());
            } else {
                StepSyncApproach(unit, target, gameMs);
            }
        }
        // Renewed on every path, including a target that is not of type 2, so waiting time is not
        // later counted as walking time.
        unit->SetCommandTime(gameMs);
        break;
    case kStateSkillDash:
        StepSyncDash(unit, gameMs);
        break;
    case kStateReturn:
        StepSyncReturn(manager, unit, gameMs);
        break;
    default:
        break;
    }
}

// The enemy side of the motion step. It shares approach, dash and return with the allies, but
// takes its targets from the hero pool and posts 0 in the arrival notice where a walking ally
// posts 1.
void StepSyncUnit(GCClientManager& manager, GCUnitObject* unit, uint32_t gameMs) {
    switch (unit->GetActionState()) {
    case kStateMove: {
        float x = unit->GetPositionX();
        float z = unit->GetPositionZ();
        const int arrived =
            GPGameUtil::MoveTowards(gameMs - unit->GetCommandTime(), x, z, SyncPositionOf(unit),
                                    SyncDestinationOf(unit), unit->GetMoveSpeed());
        if (arrived != 0) {
            unit->SetPosition(unit->GetDestinationX(), 0.0f, unit->GetDestinationZ());
            unit->SetIdleState();
            Post510(unit, 0);
        } else {
            unit->SetPosition(x, 0.0f, z);
            unit->SetCommandTime(gameMs);
        }
        break;
    }
    case kStateNormalApproach:
    case kStateCriticalApproach: {
        const uint64_t targetUID = unit->GetTargetUID();
        // Read as signed, so 0 and any UID with the top bit set mean no target and skip the pool
        // lookup. They then end in the same idle path as a hero that cannot be found.
        const GCHero* target =
            static_cast<int64_t>(targetUID) >= 1 ? GCHeroPool::GetInstance().Find(targetUID, true) : nullptr;
        if (target == nullptr) {
            unit->SetIdleState();
            Post510(unit, unit->GetMoveFlag());
        } else {
            StepSyncApproach(unit, target, gameMs);
        }
        unit->SetCommandTime(gameMs);
        break;
    }
    case kStateSkillDash:
        StepSyncDash(unit, gameMs);
        break;
    case kStateReturn:
        StepSyncReturn(manager, unit, gameMs);
        break;
    case kStateDead:
        if (unit->GetUnitFlag() != 0) {
            // Changing the state first makes the notice a single one: on the next frame the unit
            // is no longer in the dead state and this case is not entered. Until the unit flag is
            // set, a dead unit simply waits here.
            unit->SetActionState(kStateRemoved);
            Post230(unit->GetUID());
        }
        break;
    default:
        break;
    }
}

} // namespace

// Picks who moves from the play mode: in 5 the guest hero alone, in 9 deck 4 or 5 depending on
// which raid party is up, otherwise the current deck. A null deck is fine, because UnitAt then
// returns null for every slot.
uint32_t GCClientManager::UpdateAllyMovement(uint32_t gameMs) {
    GCLocalUser* user = m_user.get();
    if (user == nullptr) {
        return 0;
    }
    const uint32_t playMode = user->GetPlayMode();
    if (playMode == 5) {
        if (GPMoveObject* hero = user->GetGuestHero()) {
            StepSyncAlly(*this, hero, gameMs);
        }
        return 0;
    }
    const GPDeck* deck =
        playMode == 9 ? user->GetDeck(m_stageState.IsFirstRaidParty() ? 4 : 5) : user->GetCurrentDeck();
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        if (GPMoveObject* unit = UnitAt(deck, slot)) {
            StepSyncAlly(*this, unit, gameMs);
        }
    }
    return 0;
}

uint32_t GCClientManager::UpdateUnitMovement(uint32_t gameMs) {
    // Handlers run only in the drain after this step, so the map does not change while it is walked.
    for (const auto& entry : GCUnitObjectPool::GetInstance().GetMap()) {
        if (GCUnitObject* unit = entry.second) {
            StepSyncUnit(*this, unit, gameMs);
        }
    }
    return 0;
}

// Flies each projectile one step in all three axes, writing the new position and time back into
// its record so that the next frame continues from there.
uint32_t GCClientManager::UpdateProjectileFlights(uint32_t gameMs) {
    for (const auto& entry : GCProjectilePool::GetInstance().GetMap()) {
        GCProjectile* flight = entry.second;
        if (flight == nullptr) {
            continue;
        }
        const Engine::Vector3<float> position(flight->GetPositionX(), flight->GetPositionY(),
                                              flight->GetPositionZ());
        const Engine::Vector3<float> target(flight->GetEndX(), flight->GetEndY(), flight->GetEndZ());
        // The launch time is stored signed. Casting it back restores the clock value even past the
        // signed limit: 2147483650 is held as -2147483646 and returns to 2147483650 before the
        // subtraction.
        const uint32_t elapsed = gameMs - static_cast<uint32_t>(flight->GetLaunchTime());
        float x = position.x;
        float y = position.y;
        float z = position.z;
        const int arrived =
            GPGameUtil::MoveTowards3D(elapsed, x, y, z, position, target, flight->GetFlightParam1(), 0.0f);
        flight->SetStartPoint(x, y, z);
        if (arrived == 0) {
            // Renewed only in flight, together with the start point, so each frame adds just its
            // own time to the path.
            flight->SetLaunchTime(static_cast<int32_t>(gameMs));
            continue;
        }
        // The hit data go out in the record's order (the skip-reactions flag is the record's not-last-hit
        // byte); the record stays until the hit's handler takes it.
        GPPacket470 hit;
        hit.Set(static_cast<uint32_t>(flight->GetCasterType()), flight->GetCasterUID(),
                static_cast<uint32_t>(flight->GetTargetType()), flight->GetTargetUID(), flight->GetHitByte(),
                static_cast<uint32_t>(flight->GetHitValue1()), static_cast<uint32_t>(flight->GetHitValue2()),
                flight->GetHitByte3(), static_cast<uint32_t>(flight->GetHitFloat(0)),
                static_cast<uint32_t>(flight->GetHitFloat(1)), static_cast<uint32_t>(flight->GetHitFloat(2)),
                static_cast<uint32_t>(flight->GetHitFloat(3)), flight->GetHitFlag(0), flight->GetHitFlag(1),
                flight->GetHitFlag(2), static_cast<uint32_t>(flight->GetID()), flight->GetHitFlag(4),
                flight->GetHitFlag(5));
        Post(hit);
    }
    return 0;
}

// Called for each walking ally on each frame, and shows the wave display once, when the first of
// them comes close enough to home. Phases other than the three waiting ones are ignored, so later
// marches do not bring it up.
void GCClientManager::TriggerWaveDisplay(float distance, GCGame* stageState) {
    if (stageState == nullptr) {
        return;
    }
    const uint32_t phase = stageState->GetGameType();
    if (phase != kPhaseAwaitParty && phase != kPhaseTutorialAwaitParty && phase != kPhaseRaidAwaitStand) {
        return;
    }
    const uint32_t stageId = stageState->GetStageID();
    if (stageId >= 10000 && stageId <= 100000) {
        const bool arena = stageId >= 30000 && stageId <= 30010;
        const int64_t towerTop = Game::GameManager::GetInstance().GetLimitlessTowerMaxFloor();
        // Arena stages and tower floors up to the current top get no display from here. With a top
        // of 10100, stage 10050 stops here while 10101 goes on to the distance test, as do ids
        // outside 10000 to 100000.
        if (arena || static_cast<int64_t>(stageId) <= towerTop) {
            return;
        }
    }
    if (distance <= kWaveDisplayDistance && !stageState->IsWaveDisplayShown()) {
        Game::PlayOnNextWave(kWaveDisplaySeconds);
        // Marks the display as shown so that the other allies, and this one on its next frame, do
        // not start it again.
        stageState->SetWaveDisplayShown(true);
    }
}
