#pragma once

#include <cstdint>

class GCDeck;
class GCGame;
class GCLocalUser;
class GPDeck;
class GPMoveObject;
class GCClientManager;

namespace Game {
class Tutorial;
}

// The steps the battle phase machines share: the phase values, the local notices they post into the
// packet parser's queue (the registered handlers apply them in the next drain) and the deck checks.
//
// Unit values the motion reads, and the fields of the unit record that hold them:
//
//   walking and approach speed   move speed (GetMoveSpeed)
//   dash speed of a skill        move distance (GetMoveDistance, written by the skill dash command)
//   attack range                 GetRange(0)
//   body radius                  second speed (GetSecondSpeed, the template's body width)
//   march flag                   move flag (GetMoveFlag, copied into every stop notice)
//   attack notice                attack flag (GetAttackFlag, given with the attack commands)
//   action time                  sync time (SetSyncTime: when the unit reached its attack position)
//   removed on death (pool unit) unit flag (GCUnitObject::GetUnitFlag, set by the answers to 740 and 750)
namespace BattleSync {

// The phase of the battle state machine, kept in the stage state's game type.
enum BattlePhase : uint32_t {
    kPhaseLeft = 0,
    kPhaseStart = 1,
    kPhaseAwaitWave = 3,
    kPhaseMarch = 4,
    kPhaseAwaitParty = 5,
    kPhaseReinforcement = 6,
    kPhaseReinforcementSkills = 7,
    kPhaseEnemyEntry = 8,
    kPhaseAwaitEnemies = 9,
    kPhaseBattleStart = 10,
    kPhaseTurnCheck = 11,
    kPhaseTurnRunning = 12,
    kPhasePartyFallen = 13,
    kPhaseWaveFallen = 14,
    kPhaseAwaitWaveCleared = 15,
    kPhaseWavePause = 16,
    kPhaseWalkBack = 17,
    kPhaseFinalMarch = 18,
    kPhaseResultSent = 19,
    kPhaseLeave = 20,
    kPhaseDeathAnimations = 21,
    kPhaseArenaEntry = 27,
    kPhaseArenaCountdown = 28,
    kPhaseArenaTimeOut = 29,
    kPhaseTutorialAwaitParty = 30,
    kPhaseTutorialPartyStands = 31,
    kPhaseTutorialCooldowns = 32,
    kPhaseTutorialScriptedTurn = 33,
    kPhaseTutorialTurn = 34,
    kPhaseTutorialResume = 35,
    kPhaseSiegeVerdict = 39,
    kPhaseRaidSwitch = 40,
    kPhaseRaidAwaitParty = 41,
    kPhaseRaidMarch = 42,
    kPhaseRaidAwaitStand = 43,
    kPhaseRaidBattleStart = 44,
    kPhaseRaidTurnCheck = 45,
};

// Unit action states.
constexpr uint32_t kStateIdle = 2;
constexpr uint32_t kStateMove = 3;
constexpr uint32_t kStateCriticalApproach = 4;
constexpr uint32_t kStateSkillDash = 5;
constexpr uint32_t kStateReturn = 6;
constexpr uint32_t kStateNormalApproach = 7;
constexpr uint32_t kStateNormalAttack = 8;
constexpr uint32_t kStateCriticalAttack = 9;
constexpr uint32_t kStateSkillAttack = 10;
constexpr uint32_t kStateDead = 11;
constexpr uint32_t kStateRemoved = 12;

// The reinforcement hero a turn brings in for a fallen one.
constexpr uint64_t kReinforcementUID = 0x7FFFFFFFFFFFFF00ull;
// How long a finished turn and a result wait, in ms of the game clock.
constexpr uint32_t kTurnEndDelayMs = 600;
constexpr uint32_t kResultWaitMs = 30000;
constexpr uint32_t kDefeatDelayMs = 3000;
// Enemies walk in from this far behind their places.
constexpr float kEnemyEntryOffset = 12.0f;
constexpr float kWaveDisplaySeconds = 10.0f;
// The marching party starts the wave display this close to its line.
constexpr float kWaveDisplayDistance = 10.0f;

// Pushes a locally built packet into the parser's queue; false when the queue refused it.
bool PushLocal(const void* data, int length);
template <class Packet> bool Post(const Packet& packet) {
    return PushLocal(packet.GetBytes(), packet.GetSize());
}
// A packet of the header only (270, 280, 320, 330, 360, 370, 400, 1356, 3073, 3074, 3409, 3410).
bool PostNotice(uint16_t id);
bool Post441(const GPMoveObject* unit, uint32_t state, float x, float y, float z);
bool Post510(const GPMoveObject* unit, uint8_t flag);
// 451, 530 or 630: the unit and its target.
bool PostAttackBegin(uint16_t id, const GPMoveObject* unit);
bool Post230(uint64_t uid);
bool Post730(const GPMoveObject* unit);
bool Post760();
bool Post770(uint32_t first, uint8_t second);
bool Post781(uint32_t value);
bool Post790(uint32_t value);

// Deck checks; a missing deck holds nobody, so it stands and has fallen.
bool Stands(const GCDeck* deck);
bool Fallen(const GCDeck* deck);
// Slot i's unit, null for a missing deck or an empty slot.
GPMoveObject* UnitAt(const GPDeck* deck, int slot);

// Every living member walks to its home point (y of the home point, or 0 on the ground).
void MarchHome(const GPDeck* deck, bool groundY);
// Every fallen member is shown fallen at its home point again.
void ReannounceFallen(const GPDeck* deck);
// The enemies start from 12 behind their destinations and walk in.
void EnemiesWalkIn(const GPDeck* deck, uint32_t gameMs);
// Every living member walks to its place on the final line, shifted by offsetX.
void MarchToLine(const GPDeck* deck, const float* lineX, const float* lineZ, float offsetX);
// Post the wave-cleared notice, mark the last wave, lock the speed at 1.0.
void BeginWaveCleared(GCGame* stageState, uint16_t clearedNotice);
// Who stood in each slot of the party in this wave, and whether it fell (waves 0..2).
void RecordWaveSlots(GCGame* stageState, const GPDeck* allies);
// The play time of the current play in seconds, 0 without one.
double CurrentPlayTime();

// The phase steps the machines share; each sets the next phase on `stage`.
//
// The party standing: the fallen are shown fallen again and the enemies come in.
void AwaitParty(GCGame* stage, const GCDeck* allies);
// The reinforcement walks to its home point.
void ReinforcementWalksIn(const GPDeck* allies);
// Once the party stands: the reinforcement's entry skills run and the turn goes on with 400.
void RunReinforcementSkills(GCLocalUser* user, GCGame* stage, const GCDeck* allies);
// Both sides' per-turn hero values start again.
void ResetHeroValues(GCDeck* allies, GCDeck* enemies);
// The turn check. Every enemy down: the wave falls once the unit pool is empty (both sides down in one
// check clears the wave). The party down: `endFirst` (the running tutorial) ends, the defeat deadline
// starts at nowMs and 790 reports `defeatCode`. Otherwise 400 starts the next turn.
void CheckTurn(GCGame* stage, const GCDeck* allies, const GCDeck* enemies, uint32_t defeatCode,
               uint32_t nowMs, uint32_t& defeatDeadlineMs, Game::Tutorial* endFirst = nullptr);
// The wave-cleared phase: BeginWaveCleared, the party's slots recorded when `recordSlots`, then the wait for
// the cleared wave.
void ClearWave(GCGame* stage, uint16_t clearedNotice, const GPDeck* allies, bool recordSlots);
// How a machine goes on when the pause after a cleared wave ends.
struct WavePauseEnd {
    uint16_t nextWaveNotice;  // announces the next wave
    float displaySeconds;     // how long the next wave's display shows
    bool secondBattleFlag;    // set (with a refresh) for the final march
    Game::Tutorial* tutorial; // processed before the final march; null outside the tutorial
};
// Once the pause's deadline has passed: the gauges hide and the party walks home; before the last wave the
// display shows, the notice goes out and the speed follows the user's choice again (walk back); after it
// the party marches to the final line (final march).
void EndWavePause(GCClientManager& client, GCGame* stage, const GPDeck* allies, uint32_t gameMs,
                  const WavePauseEnd& end);
// The walk back to the next wave's start and the end of the death animations (back to the turn check).
void AwaitReturn(GCGame* stage, const GCDeck* allies);
// The leave phase: 391, and the battle has left.
void LeaveBattle(GCGame* stage);

} // namespace BattleSync
