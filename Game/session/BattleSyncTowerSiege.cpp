// The tower-floor and siege machines: the stage machine with their own wave notices, timing and reports.
#include <algorithm>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/SiegeWarfarePlay.h"
#include "Game/session/BattleSyncSteps.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"

namespace {

using namespace BattleSync;

// Both delays are in milliseconds and are added to gameMs. The first holds back notice 320 at the
// start of a floor, the second is the least time the enemy entry takes even when the enemies
// already stand.
constexpr uint32_t kTowerFloorStartDelayMs = 5000;
constexpr uint32_t kTowerEnemyEntryDelayMs = 3000;
// The tower's first floor reports the tutorial step of its flag while that flag is 0.
constexpr uint32_t kTowerTutorialStage = 10001;
// Used twice: as the index of the tutorial flag to test and as the step sent with request 340.
// When the step does not apply, -1 is sent instead.
constexpr int kTowerTutorialStep = 7;
constexpr int kSiegeTimer = 5;

// Cuts off the fraction, so 59.9 becomes 59. The comparison comes before the cast because
// converting a negative double to unsigned is undefined.
uint32_t TowerWholeSeconds(double seconds) {
    return seconds > 0.0 ? static_cast<uint32_t>(seconds) : 0;
}

// The siege play while it is the current play, else null.
Game::SiegeWarfarePlay* CurrentSiegePlay() {
    // The play type is compared first, since the static_cast below is valid just for a siege play.
    // Callers must handle null, which is the answer in any other play.
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    if (plays.GetCurrentPlayType() != Game::SiegeWarfarePlay::kType) {
        return nullptr;
    }
    return static_cast<Game::SiegeWarfarePlay*>(plays.GetCurrentPlay().Get());
}

// Summed in 64 bits so that several large HP values cannot overflow: two units of 2,000,000,000
// already exceed a 32-bit int. A missing deck or empty slot adds nothing.
int64_t SumCurrentHP(const GPDeck* deck) {
    int64_t sum = 0;
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        if (const GPMoveObject* unit = UnitAt(deck, slot)) {
            sum += unit->GetHP();
        }
    }
    return sum;
}

// The enemy HP the siege wave starts with; on the last wave the boss enters with the part of its HP the
// siege timer has left.
uint32_t SiegeWaveTotal(const GCGame* stage, const GPDeck* enemies) {
    // The wave index counts from 0: with three waves, index 2 is the last, as 2 + 1 equals 3.
    const bool lastWave = stage->GetWaveCount() == stage->GetWaveIndex() + 1;
    // Stays 0 on earlier waves or when the stage template is not found. 0 then means "no boss",
    // and all units are counted with their full HP.
    uint32_t bossTemplate = 0;
    if (lastWave) {
        if (const GPMDBStageTemplate* stageTemplate =
                GPMDBManager::GetInstance().FindStageTemplate(stage->GetStageID())) {
            bossTemplate = stageTemplate->GetBossTemplateID();
        }
    }
    const float fraction = Game::GameManager::GetInstance().GetTimerProgress(kSiegeTimer);
    uint32_t total = 0;
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        GPMoveObject* unit = UnitAt(enemies, slot);
        if (unit == nullptr) {
            continue;
        }
        if (lastWave && bossTemplate != 0 && unit->GetTemplateID() == bossTemplate) {
            // With 0.25 of the timer left and 1000 max HP the boss enters with 250. The lower
            // bound of 1 keeps it alive when the timer stands at 0, since a boss with no HP would
            // have no battle to enter.
            const int32_t hp =
                std::max<int32_t>(1, GPMoveObject::Truncate(fraction * static_cast<float>(unit->GetMaxHP())));
            // So this method changes the boss as well as adding up the total. It belongs at the
            // start of the battle; a call later in the wave would overwrite the HP the boss has
            // left.
            unit->SetHP(hp);
            total += static_cast<uint32_t>(hp);
        } else {
            // The maximum is counted and not the current HP, so the total describes a wave at full
            // strength apart from the boss.
            total += static_cast<uint32_t>(unit->GetMaxHP());
        }
    }
    return total;
}

} // namespace

// Runs one phase per call like the stage machine, but it paces the floor with two deadlines of its
// own and does not share the stage machine's pause or final march.
uint32_t GCClientManager::SyncTowerBattle(uint32_t gameMs) {
    GCLocalUser* user = m_user.get();
    if (user == nullptr) {
        return 0;
    }
    GCGame* stage = &m_stageState;
    GCDeck* allies = user->GetCurrentDeck();
    GCDeck* enemies = user->GetEnemyDeck();

    switch (stage->GetGameType()) {
    case kPhaseStart:
        if (allies != nullptr) {
            allies->RestoreForNextWave();
        }
        enemies->RestoreForNextWave();
        // The skill slots are set up on the first wave; later waves of the floor keep what is
        // there.
        if (stage->GetWaveIndex() == 0) {
            stage->InitDeckSkillSlots(allies, nullptr);
        }
        m_towerFloorDeadlineMs = gameMs + kTowerFloorStartDelayMs;
        stage->SetGameType(kPhaseAwaitWave);
        break;
    case kPhaseAwaitWave:
        // Posted on every call until the floor's handler has moved the phase on.
        if (m_towerFloorDeadlineMs < gameMs) {
            PostNotice(320);
        }
        break;
    case kPhaseMarch:
        // The party stands where it is; only the stop notices go out.
        for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
            const GPMoveObject* unit = UnitAt(allies, slot);
            // Dead members get no stop notice, so they are not announced as standing.
            if (unit != nullptr && unit->GetActionState() != kStateDead) {
                Post510(unit, 1);
            }
        }
        stage->SetGameType(kPhaseAwaitParty);
        break;
    case kPhaseAwaitParty:
        AwaitParty(stage, allies);
        break;
    case kPhaseEnemyEntry:
        for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
            GPMoveObject* unit = UnitAt(enemies, slot);
            if (unit != nullptr) {
                unit->SetHomePosition(unit->GetDestinationX(), unit->GetDestinationY(),
                                      unit->GetDestinationZ());
                Post510(unit, 0);
            }
        }
        m_towerEnemyDeadlineMs = gameMs + kTowerEnemyEntryDelayMs;
        // The entry plays at speed 1.0 under a lock. kPhaseAwaitEnemies lifts the lock before it
        // applies the battle speed; the two must stay paired, or the lock would last into the
        // fight.
        stage->SetSpeedLocked(true);
        Game::SetGameSpeed(1.0);
        Post770(2, 0);
        stage->SetGameType(kPhaseAwaitEnemies);
        break;
    case kPhaseAwaitEnemies:
        // With an entry at gameMs 20000 the deadline is 23000, so the battle starts on the first
        // call past 23000 that also finds the enemies standing.
        if (Stands(enemies) && m_towerEnemyDeadlineMs < gameMs) {
            GCPacketParser::FireBattleStartTriggers(user, stage);
            stage->SetSpeedLocked(false);
            ApplyBattleSpeed();
            stage->SetGameType(kPhaseBattleStart);
        }
        break;
    case kPhaseBattleStart:
        stage->SetGameType(kPhaseTurnCheck);
        ResetHeroValues(allies, enemies);
        break;
    case kPhaseTurnCheck:
        // Unlike the stage machine this does not wait for m_actionDeadlineMs; the check runs on
        // each call in this phase. The 3 is the defeat code.
        CheckTurn(stage, allies, enemies, 3, m_timeMs, m_defeatDeadlineMs);
        break;
    case kPhasePartyFallen:
        // Compared with m_timeMs because CheckTurn started the deadline from that clock. Using
        // gameMs here would mix two clocks.
        if (m_defeatDeadlineMs < m_timeMs) {
            stage->SetGameType(kPhaseLeave);
        }
        break;
    case kPhaseWaveFallen:
        ClearWave(stage, 330, allies, false);
        // Asked after ClearWave, which marks the last wave; the other order would read the mark
        // too early.
        if (!stage->IsLastWave()) {
            Post770(2, 0);
        }
        break;
    case kPhaseWavePause:
        // Stands in for EndWavePause: the tower announces its next wave with 320 and starts no
        // wave display. The speed lock is lifted on the way to another wave, not before the final
        // march.
        if (m_phaseDeadlineMs < gameMs) {
            Game::PlayHideHeroExpGauges();
            if (!stage->IsLastWave()) {
                PostNotice(320);
                stage->SetSpeedLocked(false);
                ApplyBattleSpeed();
                stage->SetGameType(kPhaseWalkBack);
            } else {
                MarchToLine(allies, m_formationLineX, m_formationLineZ, 0.0f);
                ChangeSecondBattleFlag(true, true);
                stage->SetGameType(kPhaseFinalMarch);
            }
        }
        break;
    case kPhaseWalkBack:
    case kPhaseDeathAnimations:
        AwaitReturn(stage, allies);
        break;
    case kPhaseFinalMarch:
        if (Stands(allies)) {
            m_resultDeadlineMs = gameMs + kResultWaitMs;
            Post770(1, 1);
            // Both conditions are needed: the step is reported for this one stage, and just as
            // long as its flag is still 0.
            const bool tutorialFloor =
                stage->GetStageID() == kTowerTutorialStage && user->GetTutorialFlag(kTowerTutorialStep) == 0;
            NoteBattleSyncRequest(GameNetClient::GetInstance().SendRequest340_2(
                TowerWholeSeconds(CurrentPlayTime()), tutorialFloor ? kTowerTutorialStep : -1));
            stage->SetGameType(kPhaseResultSent);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Follows the stage machine except for the turn check, which gives its own verdict for each wave
// and reports the damage dealt in that wave.
uint32_t GCClientManager::SyncSiegeBattle(uint32_t gameMs) {
    GCLocalUser* user = m_user.get();
    if (user == nullptr) {
        return 0;
    }
    GCGame* stage = &m_stageState;
    GCDeck* allies = user->GetCurrentDeck();
    GCDeck* enemies = user->GetEnemyDeck();
    Game::GameManager& manager = Game::GameManager::GetInstance();

    switch (stage->GetGameType()) {
    case kPhaseStart:
        if (allies != nullptr) {
            allies->RestoreForNextWave();
        }
        enemies->RestoreForNextWave();
        PostNotice(360);
        stage->SetGameType(kPhaseAwaitWave);
        break;
    case kPhaseMarch:
        MarchHome(allies, false);
        stage->SetGameType(kPhaseAwaitParty);
        break;
    case kPhaseAwaitParty:
        AwaitParty(stage, allies);
        break;
    case kPhaseEnemyEntry:
        EnemiesWalkIn(enemies, gameMs);
        stage->SetGameType(kPhaseAwaitEnemies);
        break;
    case kPhaseAwaitEnemies:
        if (Stands(enemies)) {
            GCPacketParser::FireBattleStartTriggers(user, stage);
            stage->SetGameType(kPhaseBattleStart);
        }
        break;
    case kPhaseBattleStart: {
        stage->SetGameType(kPhaseTurnCheck);
        ResetHeroValues(allies, enemies);
        // Worked out even without a siege play, because the call also sets the boss's HP. The
        // stored total is what the turn check later subtracts from.
        const uint32_t total = SiegeWaveTotal(stage, enemies);
        if (Game::SiegeWarfarePlay* siege = CurrentSiegePlay()) {
            siege->SetWaveHP(static_cast<int>(stage->GetWaveIndex()), static_cast<int>(total));
        }
        break;
    }
    case kPhaseTurnCheck: {
        const bool enemiesFallen = Fallen(enemies);
        const bool alliesFallen = Fallen(allies);
        if (!enemiesFallen && !alliesFallen) {
            PostNotice(400);
            stage->SetGameType(kPhaseTurnRunning);
            break;
        }
        // A won wave waits for the unit pool to empty, and the phase stays so that the next call
        // tries again. A fallen party with enemies still up does not wait.
        if (enemiesFallen && GCUnitObjectPool::GetInstance().GetCount() != 0) {
            break;
        }
        // Set before the play is looked up, so the turn check is left even without a siege play;
        // in that case no report is sent.
        stage->SetGameType(kPhaseSiegeVerdict);
        Game::SiegeWarfarePlay* siege = CurrentSiegePlay();
        if (siege == nullptr) {
            break;
        }
        const int wave = static_cast<int>(stage->GetWaveIndex());
        const uint32_t stored = static_cast<uint32_t>(siege->GetWaveHP(wave));
        // A won wave counts as the whole stored total. The subtraction below is needed just for a
        // wave with enemies left.
        uint32_t damage = stored;
        if (!enemiesFallen) {
            // Signed and clamped: enemies healed above the stored total dealt no damage, not four billion.
            const int64_t dealt = static_cast<int64_t>(stored) - SumCurrentHP(enemies);
            // With 5000 stored and 3200 HP left the damage is 1800. If healing has brought the
            // enemies to 5400, the difference is -400 and 0 is reported.
            damage = dealt > 0 ? static_cast<uint32_t>(dealt) : 0;
            if (stage->GetWaveCount() == stage->GetWaveIndex() + 1) {
                // The siege boss of the last wave cannot fall; what it took counts on top.
                damage += static_cast<uint32_t>(std::max<int32_t>(stage->GetBossDamage(), 0));
            }
        }
        // When both sides fall in one check, enemiesFallen is true, so the wave is recorded and
        // reported as won.
        manager.SetSiegeWaveWon(enemiesFallen);
        NoteBattleSyncRequest(GameNetClient::GetInstance().SendRequest1375(
            static_cast<int8_t>(wave), enemiesFallen ? 1 : 0, damage, stage->GetStageID(),
            static_cast<int8_t>(user->GetCurrentDeckIndex()), TowerWholeSeconds(CurrentPlayTime())));
        break;
    }
    case kPhaseWaveFallen:
        ClearWave(stage, 370, allies, true);
        break;
    case kPhaseWavePause:
        // The next wave's display lasts 34 seconds when the wave index is 2 and 30 otherwise. The
        // false leaves the second battle flag out of the final march, unlike in the stage and raid
        // machines.
        EndWavePause(*this, stage, allies, gameMs,
                     {360, stage->GetWaveIndex() == 2 ? 34.0f : 30.0f, false, nullptr});
        break;
    case kPhaseWalkBack:
    case kPhaseDeathAnimations:
        AwaitReturn(stage, allies);
        break;
    case kPhaseFinalMarch:
        if (Stands(allies)) {
            m_resultDeadlineMs = gameMs + kResultWaitMs;
            Post760();
            // The results went out with each wave's 1375; the siege's own report record goes nowhere.
            GameNetClient::GetInstance().SendRequest380();
            stage->SetGameType(kPhaseResultSent);
        }
        break;
    default:
        break;
    }
    return 0;
}
