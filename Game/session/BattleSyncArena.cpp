// The arena machine: the arena party (deck 3) against another player's party in one fight, judged by the
// HP left when the arena's time runs out.
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/ArenaPlay.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/BattleSyncSteps.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

using namespace BattleSync;

constexpr int kArenaDeck = 3;

// Empty slots and dead members do not count. The result sets the value reported with the battle's
// outcome.
int ArenaSurvivors(const GPDeck* deck) {
    int count = 0;
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        const GPMoveObject* unit = UnitAt(deck, slot);
        if (unit != nullptr && unit->GetActionState() != kStateDead) {
            ++count;
        }
    }
    return count;
}

// The sum of the living members' HP percentages.
float ArenaHPPercentSum(const GPDeck* deck) {
    float sum = 0.0f;
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        const GPMoveObject* unit = UnitAt(deck, slot);
        if (unit == nullptr || unit->GetActionState() == kStateDead) {
            continue;
        }
        const int32_t maxHP = unit->GetMaxHP();
        // A maximum of 0 would divide by zero, so such a unit adds nothing. The result is a sum
        // and not an average: members at 50 of 200 and 300 of 300 give 25 + 100 = 125, so each
        // further living member helps its side.
        if (maxHP > 0) {
            sum += static_cast<float>(unit->GetHP()) / static_cast<float>(maxHP) * 100.0f;
        }
    }
    return sum;
}

// Special mode and full HP for every member.
void ArenaPrepareUnits(const GPDeck* deck) {
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        if (GPMoveObject* unit = UnitAt(deck, slot)) {
            unit->SetSpecialMode(1);
            unit->SetHP(unit->GetMaxHP());
        }
    }
}

// Folds each enemy's maximum HP into the stage's report words. The sums are added to, so a second
// run in the same battle would count every enemy twice; m_arenaSetupDone keeps it to one.
void ArenaRecordEnemyHP(GCGame* stage, const GPDeck* enemies) {
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        const GPMoveObject* unit = UnitAt(enemies, slot);
        if (unit == nullptr) {
            continue;
        }
        const uint32_t m = static_cast<uint32_t>(unit->GetMaxHP());
        const bool kind1 = GCPacketParser::IsBossTemplate(unit);
        // A tie passes as well, so a boss with 500 HP after a plain enemy with 500 still sets the
        // boss word.
        if (m >= stage->GetReportWord(GCGame::kMaxEnemyHPWord)) {
            stage->SetReportWord(GCGame::kMaxEnemyHPWord, m);
            if (kind1) {
                stage->SetReportWord(GCGame::kMaxBossHPWord, m);
            }
        }
        if (m <= stage->GetReportWord(GCGame::kMinEnemyHPWord)) {
            stage->SetReportWord(GCGame::kMinEnemyHPWord, m);
            if (kind1) {
                stage->SetReportWord(GCGame::kMinBossHPWord, m);
            }
        }
        stage->AddReportWord(GCGame::kEnemyHPSumWord, m);
        if (kind1) {
            stage->AddReportWord(GCGame::kBossHPSumWord, m);
        }
    }
}

// Every living member of the losing side falls.
void ArenaFellSide(GCGame* stage, const GPDeck* deck) {
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        GPMoveObject* unit = UnitAt(deck, slot);
        // Members already dead are passed over, so they are not removed and posted a second time.
        if (unit == nullptr || unit->GetActionState() == kStateDead) {
            continue;
        }
        unit->SetHP(0);
        unit->SetDead(1);
        stage->RemoveDeadObject(deck, unit);
        Post730(unit);
    }
}

// Whether the result went to the server (a local result awaits no answer).
bool ArenaReport(bool won, int value) {
    Game::ArenaModel& arena = Game::GameManager::GetInstance().GetArenaModel();
    // A local result is handed to the arena model and ends here; false tells the caller that no
    // request is under way.
    if (arena.IsLocalResultFlag()) {
        arena.PushLocalResult(won);
        return false;
    }
    // The value travels as a signed byte, so it has to lie between -128 and 127 to arrive
    // unchanged.
    return GameNetClient::GetInstance().SendRequest1347(won ? 1 : 0, static_cast<int8_t>(value));
}

} // namespace

// Advances the arena battle by one step per call. The phase is kept in the stage's game type; a
// case does its work and sets the next phase, or leaves it alone to be tried again on the next
// call. Phases such as kPhaseArenaCountdown and kPhaseTurnRunning have no case here, so the
// machine rests in them until the phase is set from elsewhere. The return value is 0 on every
// path.
uint32_t GCClientManager::SyncArenaBattle(uint32_t gameMs) {
    GCLocalUser* user = m_user.get();
    if (user == nullptr) {
        return 0;
    }
    GCGame* stage = &m_stageState;
    GCDeck* allies = user->GetDeck(kArenaDeck);
    GCDeck* enemies = user->GetEnemyDeck();

    switch (stage->GetGameType()) {
    case kPhaseStart:
        Game::PlaySetCharacterGaugesVisible(false);
        SetSecondBattleFlag(false, false);
        Game::RefreshUIViewContents(false);
        allies->RestoreForNextWave();
        enemies->RestoreForNextWave();
        // Lowered here so that the set-up in kPhaseBattleStart runs again for the new battle.
        m_arenaSetupDone = false;
        stage->SetGameType(kPhaseAwaitWave);
        break;
    case kPhaseMarch:
        MarchHome(allies, false);
        for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
            GPMoveObject* unit = UnitAt(enemies, slot);
            if (unit == nullptr) {
                continue;
            }
            // Each enemy gets its own home position as the move target, and the same coordinates
            // go out with Post441.
            unit->SetMoveState(unit->GetHomePositionX(), unit->GetHomePositionY(), unit->GetHomePositionZ());
            unit->SetCommandTime(gameMs);
            Post441(unit, kStateMove, unit->GetHomePositionX(), unit->GetHomePositionY(),
                    unit->GetHomePositionZ());
        }
        stage->SetGameType(kPhaseArenaEntry);
        break;
    case kPhaseArenaEntry:
        // One party that is not standing yet holds back the countdown for both.
        if (Stands(allies) && Stands(enemies)) {
            stage->SetGameType(kPhaseArenaCountdown);
        }
        break;
    case kPhaseAwaitEnemies:
        GCPacketParser::FireBattleStartTriggers(user, stage);
        stage->SetGameType(kPhaseBattleStart);
        break;
    case kPhaseBattleStart: {
        // Set-up and statistics run once per battle, even when the arena play is not there yet.
        if (!m_arenaSetupDone) {
            ArenaPrepareUnits(allies);
            ArenaPrepareUnits(enemies);
            ArenaRecordEnemyHP(stage, enemies);
            m_arenaSetupDone = true;
        }
        Game::BaseGamePlay* play = Game::PlayModuleManager::GetInstance().GetArenaPlay().Get();
        // Without a play the phase stays and the next call looks again. The set-up flag is already
        // up by then, so waiting neither refills HP nor adds to the report sums again.
        if (play != nullptr) {
            static_cast<Game::ArenaPlay*>(play)->SetGaugesStarted(false);
            stage->SetGameType(kPhaseTurnCheck);
            allies->ResetHeroValues();
            enemies->ResetHeroValues();
        }
        break;
    }
    case kPhaseTurnCheck:
        // The deadline must have passed: at a gameMs equal to it the check still waits.
        if (gameMs <= m_actionDeadlineMs) {
            break;
        }
        // The enemies are checked first, so when both parties are down the battle counts as won.
        if (Fallen(enemies)) {
            stage->SetGameType(kPhaseWaveFallen);
        } else if (!Fallen(allies)) {
            PostNotice(400);
            stage->SetGameType(kPhaseTurnRunning);
        } else {
            m_defeatDeadlineMs = m_timeMs + kDefeatDelayMs;
            stage->SetGameType(kPhasePartyFallen);
            // A loss is valued by the enemies still alive, a win by the user's own survivors:
            // three living enemies pass 3 to GetArenaLossValue.
            NoteBattleSyncRequest(ArenaReport(false, user->GetArenaLossValue(ArenaSurvivors(enemies))));
        }
        break;
    case kPhaseWaveFallen:
        ClearWave(stage, 1356, allies, false);
        break;
    case kPhaseWavePause:
        if (m_phaseDeadlineMs < gameMs) {
            Game::PlayHideHeroExpGauges();
            MarchHome(allies, true);
            MarchToLine(allies, m_formationLineX, m_formationLineZ, stage->GetWaveOffsetX());
            ChangeSecondBattleFlag(true, true);
            stage->SetGameType(kPhaseFinalMarch);
        }
        break;
    case kPhaseWalkBack:
    case kPhaseDeathAnimations:
        AwaitReturn(stage, allies);
        break;
    case kPhaseFinalMarch:
        if (Stands(allies)) {
            m_resultDeadlineMs = gameMs + kResultWaitMs;
            Post760();
            // The phase changes in the same step as the report, so the next call does not send the
            // win again.
            stage->SetGameType(kPhaseResultSent);
            NoteBattleSyncRequest(ArenaReport(true, user->GetArenaWinValue(ArenaSurvivors(allies))));
        }
        break;
    case kPhaseArenaTimeOut:
        // The HP sums are compared only when both parties stand; until then each call leaves the
        // phase as it is.
        if (!Stands(allies) || !Stands(enemies)) {
            break;
        }
        // Ties go to the user.
        if (ArenaHPPercentSum(allies) >= ArenaHPPercentSum(enemies)) {
            ArenaFellSide(stage, enemies);
            // A win on time joins the path of a normal win and is reported later, in
            // kPhaseFinalMarch. A loss on time is reported at once below.
            stage->SetGameType(kPhaseWaveFallen);
        } else {
            ArenaFellSide(stage, allies);
            stage->SetGameType(kPhasePartyFallen);
            m_defeatDeadlineMs = m_timeMs + kDefeatDelayMs;
            // Only the allies were felled above, so the count of living enemies is still the one
            // the fight ended with.
            NoteBattleSyncRequest(ArenaReport(false, user->GetArenaLossValue(ArenaSurvivors(enemies))));
        }
        break;
    case kPhaseLeave:
        LeaveBattle(stage);
        break;
    default:
        break;
    }
    return 0;
}
