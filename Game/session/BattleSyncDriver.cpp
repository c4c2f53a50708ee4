// The battle sync's frame step: which machine runs, the battle speed, and the local notices every machine
// posts.
#include <algorithm>

#include "Game/battle/GCSkillManager.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPHero.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/battle/GPBattleHeaderPackets.h"
#include "Game/protocol/battle/GPPacket230.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/protocol/battle/GPPacket441.h"
#include "Game/protocol/battle/GPPacket451.h"
#include "Game/protocol/battle/GPPacket510.h"
#include "Game/protocol/battle/GPPacket530.h"
#include "Game/protocol/battle/GPPacket630.h"
#include "Game/protocol/battle/GPPacket730.h"
#include "Game/protocol/battle/GPPacket760.h"
#include "Game/protocol/battle/GPPacket770.h"
#include "Game/protocol/battle/GPPacket781.h"
#include "Game/protocol/battle/GPPacket790.h"
#include "Game/protocol/guild/GPGuildHeaderPackets.h"
#include "Game/protocol/login/GPLoginHeaderPackets.h"
#include "Game/protocol/siege/GPSiegeHeaderPackets.h"
#include "Game/session/BattleSyncSteps.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace BattleSync {

// Hands the raw bytes to the packet parser marked as Local, the source value for notices this
// machine posts itself. The result is the parser's own answer to the push.
bool PushLocal(const void* data, int length) {
    return GCPacketParser::GetInstance().PushPacket(data, length, GCPacketSource::Local);
}

// Maps a run-time id to its packet type, since each notice is a separate class and Post needs the
// concrete object. These notices take no Set call, so the id alone says everything. An id without
// a case posts nothing and returns false, so a new bare notice needs its own case here.
bool PostNotice(uint16_t id) {
    switch (id) {
    case 270:
        return Post(GPPacket270());
    case 280:
        return Post(GPPacket280());
    case 320:
        return Post(GPPacket320());
    case 330:
        return Post(GPPacket330());
    case 360:
        return Post(GPPacket360());
    case 370:
        return Post(GPPacket370());
    case 400:
        return Post(GPPacket400());
    case 1356:
        return Post(GPPacket1356());
    case 3073:
        return Post(GPPacket3073());
    case 3074:
        return Post(GPPacket3074());
    case 3409:
        return Post(GPPacket3409());
    case 3410:
        return Post(GPPacket3410());
    default:
        return false;
    }
}

// Only announces a state and a position: the unit is const and keeps its own state. The unit is
// read without a null check, so callers test the slot first.
bool Post441(const GPMoveObject* unit, uint32_t state, float x, float y, float z) {
    GPPacket441 packet;
    packet.Set(unit->GetType(), unit->GetUID(), state, x, y, z);
    return Post(packet);
}

bool Post510(const GPMoveObject* unit, uint8_t flag) {
    GPPacket510 packet;
    packet.Set(unit->GetType(), unit->GetUID(), flag);
    return Post(packet);
}

namespace {

// The three attack notices share one Set signature (own type and UID, then target type and UID),
// so one template fills them all. The target must already be set on the unit when this runs.
template <class Packet> bool PostBattleSyncPair(const GPMoveObject* unit) {
    Packet packet;
    packet.Set(unit->GetType(), unit->GetUID(), unit->GetTargetType(), unit->GetTargetUID());
    return Post(packet);
}

} // namespace

bool PostAttackBegin(uint16_t id, const GPMoveObject* unit) {
    switch (id) {
    case 451:
        return PostBattleSyncPair<GPPacket451>(unit);
    case 530:
        return PostBattleSyncPair<GPPacket530>(unit);
    case 630:
        return PostBattleSyncPair<GPPacket630>(unit);
    default:
        return false;
    }
}

bool Post230(uint64_t uid) {
    GPPacket230 packet;
    packet.Set(uid);
    return Post(packet);
}

bool Post730(const GPMoveObject* unit) {
    GPPacket730 packet;
    packet.Set(unit->GetType(), unit->GetUID(), 0);
    return Post(packet);
}

bool Post760() {
    GPPacket760 packet;
    packet.Set(1, 1);
    return Post(packet);
}

bool Post770(uint32_t first, uint8_t second) {
    GPPacket770 packet;
    packet.Set(first, second);
    return Post(packet);
}

bool Post781(uint32_t value) {
    GPPacket781 packet;
    packet.Set(value);
    return Post(packet);
}

bool Post790(uint32_t value) {
    GPPacket790 packet;
    packet.Set(value);
    return Post(packet);
}

// A missing deck counts as standing, so a phase that waits for everyone to settle is not held up
// by a side that does not exist.
bool Stands(const GCDeck* deck) {
    return deck == nullptr || deck->AreAllIdleOrDead();
}

// A missing deck counts as beaten. In CheckTurn a null enemy deck therefore leads towards a
// cleared wave, and a null ally deck with enemies still up leads to defeat.
bool Fallen(const GCDeck* deck) {
    return deck == nullptr || deck->IsDefeated();
}

// Folds "no deck" and "empty slot" into one null, so the slot loops need a single check and can be
// run on a null deck.
GPMoveObject* UnitAt(const GPDeck* deck, int slot) {
    return deck != nullptr ? deck->GetHero(slot) : nullptr;
}

// Sends the living back to their home positions. The dead are skipped because a move notice would
// order them to walk. With groundY the height sent is 0 instead of the stored home height.
void MarchHome(const GPDeck* deck, bool groundY) {
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        const GPMoveObject* unit = UnitAt(deck, slot);
        if (unit != nullptr && unit->GetActionState() != kStateDead) {
            Post441(unit, kStateMove, unit->GetHomePositionX(), groundY ? 0.0f : unit->GetHomePositionY(),
                    unit->GetHomePositionZ());
        }
    }
}

// The counterpart of MarchHome: only dead units are announced, again as dead and at their home
// positions, so their state is repeated without giving them a move.
void ReannounceFallen(const GPDeck* deck) {
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        const GPMoveObject* unit = UnitAt(deck, slot);
        if (unit != nullptr && unit->GetActionState() == kStateDead) {
            Post441(unit, kStateDead, unit->GetHomePositionX(), unit->GetHomePositionY(),
                    unit->GetHomePositionZ());
        }
    }
}

// Sets each enemy's home to a point kEnemyEntryOffset below its destination on x, then gives the
// move state, the command time and the notice that same point. The destination is read into locals
// before any setter touches the unit.
void EnemiesWalkIn(const GPDeck* deck, uint32_t gameMs) {
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        GPMoveObject* unit = UnitAt(deck, slot);
        if (unit == nullptr) {
            continue;
        }
        const float x = unit->GetDestinationX() - kEnemyEntryOffset;
        const float y = unit->GetDestinationY();
        const float z = unit->GetDestinationZ();
        unit->SetHomePosition(x, y, z);
        unit->SetMoveState(x, y, z);
        unit->SetCommandTime(gameMs);
        Post441(unit, kStateMove, x, y, z);
    }
}

// Both arrays are indexed by deck slot and must hold kSlotCount entries. A dead unit leaves its
// place in the line empty and the others do not close up. With offsetX 30 and lineX[slot] 2 the
// unit is sent to x = 32, at height 0.
void MarchToLine(const GPDeck* deck, const float* lineX, const float* lineZ, float offsetX) {
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        const GPMoveObject* unit = UnitAt(deck, slot);
        if (unit != nullptr && unit->GetActionState() != kStateDead) {
            Post441(unit, kStateMove, offsetX + lineX[slot], 0.0f, lineZ[slot]);
        }
    }
}

void BeginWaveCleared(GCGame* stageState, uint16_t clearedNotice) {
    PostNotice(clearedNotice);
    // The wave index counts from 0: with 3 waves, index 2 gives 3 == 2 + 1 and marks the last one.
    // EndWavePause later reads this mark to choose between another wave and the final march.
    stageState->SetLastWave(stageState->GetWaveCount() == stageState->GetWaveIndex() + 1);
    // The lock and normal speed hold through the pause after the wave. EndWavePause lifts the lock
    // and restores the user's speed when another wave follows.
    stageState->SetSpeedLocked(true);
    Game::SetGameSpeed(1.0);
}

void RecordWaveSlots(GCGame* stageState, const GPDeck* allies) {
    const uint32_t wave = stageState->GetWaveIndex();
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        const GPMoveObject* unit = UnitAt(allies, slot);
        // The reinforcement is written like an empty slot, UID 0 and not dead, so its death does
        // not appear in the wave's results. Every slot is written, which overwrites whatever an
        // earlier call left for this wave.
        const bool reinforcement = unit != nullptr && unit->GetUID() == kReinforcementUID;
        if (unit == nullptr || reinforcement) {
            stageState->SetWaveSlotResult(wave, static_cast<uint32_t>(slot), 0, false);
        } else {
            stageState->SetWaveSlotResult(wave, static_cast<uint32_t>(slot), unit->GetUID(),
                                          unit->GetActionState() == kStateDead);
        }
    }
}

double CurrentPlayTime() {
    Game::BaseGamePlay* play = Game::PlayModuleManager::GetInstance().GetCurrentPlay().Get();
    return play != nullptr ? play->GetPlayTime() : 0.0;
}

// Meant to be called repeatedly: while an ally is still busy nothing changes and the phase stays.
// Once all are idle or dead, the fallen are announced before the enemies' entry phase begins.
void AwaitParty(GCGame* stage, const GCDeck* allies) {
    if (Stands(allies)) {
        ReannounceFallen(allies);
        stage->SetGameType(kPhaseEnemyEntry);
    }
}

// Sends only the first unit carrying the reinforcement UID to its home position; with none in the
// deck nothing is posted.
void ReinforcementWalksIn(const GPDeck* allies) {
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        const GPMoveObject* unit = UnitAt(allies, slot);
        if (unit != nullptr && unit->GetUID() == kReinforcementUID) {
            Post441(unit, kStateMove, unit->GetHomePositionX(), unit->GetHomePositionY(),
                    unit->GetHomePositionZ());
            return;
        }
    }
}

// Waits until the allies stand, then runs two trigger skill slots of the first wild card hero and
// starts the turn. The turn starts even when no such hero is found or the deck is null, so the
// phase cannot hang on a missing reinforcement.
void RunReinforcementSkills(GCLocalUser* user, GCGame* stage, const GCDeck* allies) {
    if (!Stands(allies)) {
        return;
    }
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        GPMoveObject* unit = UnitAt(allies, slot);
        // The type test must stay ahead of the cast: IsWildCard belongs to GPHero, and only units
        // of type 1 are treated as one here.
        if (unit == nullptr || unit->GetType() != 1 || static_cast<GPHero*>(unit)->IsWildCard() == 0) {
            continue;
        }
        GCSkillManager& skills = GCSkillManager::GetInstance();
        skills.RunSlotSkillModules(user, stage, unit, nullptr, unit->GetTriggerSkillSlot(1), 0);
        skills.RunSlotSkillModules(user, stage, unit, nullptr, unit->GetTriggerSkillSlot(10), 0);
        break;
    }
    PostNotice(400);
    stage->SetGameType(kPhaseTurnRunning);
}

// The ally deck may be null, but the enemy deck must exist.
void ResetHeroValues(GCDeck* allies, GCDeck* enemies) {
    if (allies != nullptr) {
        allies->ResetHeroValues();
    }
    enemies->ResetHeroValues();
}

// Decides how the battle goes on: wave cleared, party beaten or next turn. The deadline reference
// is written only on defeat, so in the other outcomes the caller's value survives. A null endFirst
// means there is no tutorial to end.
void CheckTurn(GCGame* stage, const GCDeck* allies, const GCDeck* enemies, uint32_t defeatCode,
               uint32_t nowMs, uint32_t& defeatDeadlineMs, Game::Tutorial* endFirst) {
    // The enemies first: both sides down in one check clears the wave.
    if (Fallen(enemies)) {
        // The enemies can be beaten while their unit objects are still in the pool. The phase is
        // then left alone, so the check repeats until the pool is empty and the wave falls only
        // after that.
        if (GCUnitObjectPool::GetInstance().GetCount() == 0) {
            stage->SetGameType(kPhaseWaveFallen);
        }
    } else if (Fallen(allies)) {
        if (endFirst != nullptr) {
            // The tutorial ends before the party-wiped-out screen shows.
            endFirst->End();
        }
        defeatDeadlineMs = nowMs + kDefeatDelayMs;
        Post790(defeatCode);
        stage->SetGameType(kPhasePartyFallen);
    } else {
        PostNotice(400);
        stage->SetGameType(kPhaseTurnRunning);
    }
}

void ClearWave(GCGame* stage, uint16_t clearedNotice, const GPDeck* allies, bool recordSlots) {
    BeginWaveCleared(stage, clearedNotice);
    if (recordSlots) {
        RecordWaveSlots(stage, allies);
    }
    stage->SetGameType(kPhaseAwaitWaveCleared);
}

// Runs once the phase deadline lies strictly in the past: with a deadline of 5000 it still waits
// at 5000 and goes on at 5001. Each way out sets a new phase, which keeps the marches and notices
// from being posted again by the same phase.
void EndWavePause(GCClientManager& client, GCGame* stage, const GPDeck* allies, uint32_t gameMs,
                  const WavePauseEnd& end) {
    if (client.GetPhaseDeadline() >= gameMs) {
        return;
    }
    Game::PlayHideHeroExpGauges();
    MarchHome(allies, true);
    if (!stage->IsLastWave()) {
        Game::PlayOnNextWave(end.displaySeconds);
        PostNotice(end.nextWaveNotice);
        // The lock set when the wave was cleared is lifted before the user's speed is applied. The
        // last wave does not pass here, so this function leaves the battle locked at normal speed
        // for the final march.
        stage->SetSpeedLocked(false);
        client.ApplyBattleSpeed();
        stage->SetGameType(kPhaseWalkBack);
        return;
    }
    if (end.tutorial != nullptr) {
        end.tutorial->Process(Game::Tutorial::kNoStep, -1);
    }
    // On the last wave this second move notice follows the one from MarchHome for each living
    // unit, so the line is the later order.
    MarchToLine(allies, client.GetFormationLineX(), client.GetFormationLineZ(), stage->GetWaveOffsetX());
    if (end.secondBattleFlag) {
        ChangeSecondBattleFlag(true, true);
    }
    stage->SetGameType(kPhaseFinalMarch);
}

// Serves two waits. In the walk-back phase it holds until the allies stand; in any other phase it
// holds until no death animation is counted.
void AwaitReturn(GCGame* stage, const GCDeck* allies) {
    if (stage->GetGameType() == kPhaseWalkBack) {
        if (Stands(allies)) {
            stage->SetGameType(kPhaseAwaitWave);
        }
    } else if (stage->GetDeathAnimationCount() == 0) {
        // Back to the turn check once the deaths have played, so no battle stalls here.
        stage->SetGameType(kPhaseTurnCheck);
    }
}

void LeaveBattle(GCGame* stage) {
    PostLocalPacket391();
    stage->SetGameType(kPhaseLeft);
}

} // namespace BattleSync

// The order of the tests decides overlaps. Play mode 5 wins over every id, arena ids are taken
// before the tower limits are compared, and an id up to towerTop is a tower even if a later range
// also holds it. With towerTop 10100 and secretTop 0, id 10050 is a tower and 10101 falls through
// to kSyncNone, as do gaps such as 30011 or 40000.
GCClientManager::BattleSyncMode GCClientManager::SelectBattleSyncMode(uint32_t stageId, uint32_t playMode,
                                                                      int towerTop, int secretTop) {
    if (playMode == 5) {
        return kSyncSkillPreview;
    }
    if (stageId >= 30000 && stageId <= 30010) {
        return kSyncArena;
    }
    if (stageId < 10000 || stageId > 100000) {
        return kSyncStage;
    }
    // Widened to a signed type so that a negative limit compares as below every id; compared as
    // unsigned, -1 would become the largest value and match them all.
    const int64_t id = stageId;
    if (id <= towerTop) {
        return kSyncTower;
    }
    if (id >= 19001 && id <= secretTop) {
        return kSyncTower;
    }
    if (stageId >= 20000 && stageId <= 29999) {
        return kSyncSiege;
    }
    if (stageId >= 40001 && stageId <= 49999) {
        return kSyncWeekDungeon;
    }
    if (stageId >= 50001 && stageId <= 50002) {
        return kSyncRaid;
    }
    return kSyncNone;
}

// Adds time points and survivor points, 1 to 3 each, and never returns less than the recorded
// stars. Stage 2005 has digit 2, so the limit is 120 seconds: 130 seconds and one fallen give 2 +
// 2 = 4, two stars. Three stars need full points in both. A thousands digit outside 1 to 3 earns
// nothing, leaving just the record.
uint32_t GCClientManager::ComputeStageStars(uint32_t stageId, uint32_t playSeconds, int fallen,
                                            int recorded) {
    const uint32_t digit = (stageId / 1000) % 10;
    uint32_t stars = 0;
    if (digit >= 1 && digit <= 3) {
        const uint32_t limit = 60 * digit;
        // The subtraction cannot wrap, because times below the limit are already taken by the
        // first case. For a limit of 120, 119 scores 3, 120 to 179 score 2, and 180 scores 1.
        const uint32_t timePoints = playSeconds < limit ? 3 : (playSeconds - limit < 60 ? 2 : 1);
        const uint32_t survivorPoints = fallen <= 0 ? 3 : (fallen <= 2 ? 2 : 1);
        const uint32_t sum = timePoints + survivorPoints;
        stars = sum >= 6 ? 3 : (sum >= 4 ? 2 : 1);
    }
    return std::max(stars, recorded > 0 ? static_cast<uint32_t>(recorded) : 0u);
}

// The flag index doubles as the returned step id, and -1 means no step is due. For stage 1210 the
// flag is 21: with a table of 20 entries it counts as set and the result is -1. Stage 1103 yields
// its step only in a tutorial battle.
int32_t GCClientManager::ComputeTutorialStepId(uint32_t stageId, const uint8_t* tutorialFlags, int flagCount,
                                               bool tutorialBattle) {
    struct Row {
        uint32_t stage;
        int flag;
        bool tutorialOnly;
    };
    static constexpr Row kRows[] = {{1101, 1, false},  {1102, 2, false},  {1103, 4, true},
                                    {1105, 5, false},  {1106, 9, false},  {1108, 16, false},
                                    {1201, 18, false}, {1205, 19, false}, {1210, 21, false}};
    for (const Row& row : kRows) {
        if (row.stage != stageId || (row.tutorialOnly && !tutorialBattle)) {
            continue;
        }
        // A flag outside the user's table counts as set.
        const bool done = tutorialFlags == nullptr || row.flag >= flagCount || tutorialFlags[row.flag] != 0;
        if (!done) {
            return row.flag;
        }
    }
    return -1;
}

// Speed 1 plays at 1.0 and 2 at 2.0; every other value gives 4.0, including the 0 used when there
// is no user.
void GCClientManager::ApplyBattleSpeed() {
    const uint8_t speed = m_user != nullptr ? m_user->GetBattleSpeed() : 0;
    Game::SetGameSpeed(speed == 2 ? 2.0 : (speed == 1 ? 1.0 : 4.0));
}

uint32_t GCClientManager::UpdateBattleSync(uint32_t gameMs) {
    const uint32_t stageId = m_stageState.GetStageID();
    if (m_stageState.IsViewRefreshRequested()) {
        Game::RefreshUIViewContents(false);
        m_stageState.SetViewRefreshRequested(false);
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    const uint32_t playMode = m_user != nullptr ? m_user->GetPlayMode() : 0;
    // The tower limits are read only for the ids that can reach them.
    const bool towerRange = stageId >= 10000 && stageId <= 100000 && !(stageId >= 30000 && stageId <= 30010);
    // Passing 0 for the ids outside the range is harmless, since SelectBattleSyncMode returns
    // before it compares them with the limits. The range here must stay in step with the tests
    // there.
    const int towerTop = towerRange ? manager.GetLimitlessTowerMaxFloor() : 0;
    const int secretTop = towerRange ? manager.GetLimitlessSecretMaxFloor() : 0;
    const BattleSyncMode mode = SelectBattleSyncMode(stageId, playMode, towerTop, secretTop);

    // An active tutorial overrides the mode chosen from the stage id, so a tutorial on an ordinary
    // stage runs the tutorial machine alone.
    if (Game::IsTutorialPlayActive()) {
        SyncTutorialBattle(gameMs);
        return 1;
    }
    switch (mode) {
    case kSyncStage:
        SyncStageBattle(gameMs);
        break;
    case kSyncTower:
        SyncTowerBattle(gameMs);
        break;
    case kSyncSiege:
        SyncSiegeBattle(gameMs);
        break;
    case kSyncSkillPreview:
        SyncSkillPreviewBattle(gameMs);
        break;
    case kSyncArena:
        SyncArenaBattle(gameMs);
        break;
    case kSyncWeekDungeon:
        SyncWeekDungeonBattle(gameMs);
        break;
    case kSyncRaid:
        SyncRaidBattle(gameMs);
        break;
    case kSyncNone:
        break;
    }
    return 1;
}

// The preview has no entry or waves: it goes straight from the start phase to the turn check and
// leaves every later phase alone.
uint32_t GCClientManager::SyncSkillPreviewBattle(uint32_t) {
    if (m_stageState.GetGameType() == BattleSync::kPhaseStart) {
        m_stageState.SetGameType(BattleSync::kPhaseTurnCheck);
    }
    return 0;
}
