// The stage battle machine, the reference for the other modes, and the week dungeon's variant of it.
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/session/BattleSyncSteps.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/scene/Scene.h"

namespace {

using namespace BattleSync;

// A missing play counts as 0.0 seconds, so the reports below can be built without testing for one.
double SyncPlayTimeOf(Engine::PointerTo<Game::BaseGamePlay>& play) {
    Game::BaseGamePlay* object = play.Get();
    return object != nullptr ? object->GetPlayTime() : 0.0;
}

// The fraction is dropped, so 12.9 becomes 12. Zero, negative values and NaN fail the comparison
// and give 0, which keeps them away from a cast to unsigned that would be undefined for them.
uint32_t SyncWholeSeconds(double seconds) {
    return seconds > 0.0 ? static_cast<uint32_t>(seconds) : 0;
}

// The reinforcement enters: it walks home and the reinforcement banner opens.
void SyncReinforcementEntry(const GPDeck* allies, bool openBanner) {
    ReinforcementWalksIn(allies);
    if (!openBanner) {
        return;
    }
    Engine::PointerTo<Game::Scene> scene = Game::GameManager::GetInstance().GetScene();
    if (Game::Scene* object = scene.Get()) {
        // The banner closes itself; the node is not kept.
        object->OpenUIById(388, false, false);
    }
}

} // namespace

uint32_t GCClientManager::SyncStageBattle(uint32_t gameMs) {
    return RunStageMachine(gameMs, false);
}

uint32_t GCClientManager::SyncWeekDungeonBattle(uint32_t gameMs) {
    return RunStageMachine(gameMs, true);
}

// Both modes share the phases and their order. The flag changes the wave notices, leaves out the
// reinforcement's banner and skills, makes the final march wait for the enemies as well, and
// selects the report that is sent.
uint32_t GCClientManager::RunStageMachine(uint32_t gameMs, bool weekDungeon) {
    GCLocalUser* user = m_user.get();
    if (user == nullptr) {
        return 0;
    }
    GCGame* stage = &m_stageState;
    GCDeck* allies = user->GetCurrentDeck();
    GCDeck* enemies = user->GetEnemyDeck();
    const uint16_t waveStart = weekDungeon ? 3073 : 270;
    const uint16_t waveCleared = weekDungeon ? 3074 : 280;

    switch (stage->GetGameType()) {
    case kPhaseStart:
        SetSecondBattleFlag(false, false);
        Game::RefreshUIViewContents(false);
        if (allies != nullptr) {
            allies->RestoreForNextWave();
        }
        enemies->RestoreForNextWave();
        PostNotice(waveStart);
        // There is no case for kPhaseAwaitWave below, so the notice goes out once and the machine
        // then waits until the phase is changed outside this method.
        stage->SetGameType(kPhaseAwaitWave);
        break;
    case kPhaseMarch:
        MarchHome(allies, false);
        stage->SetGameType(kPhaseAwaitParty);
        break;
    case kPhaseAwaitParty:
        AwaitParty(stage, allies);
        break;
    case kPhaseReinforcement:
        SyncReinforcementEntry(allies, !weekDungeon);
        stage->SetGameType(kPhaseReinforcementSkills);
        break;
    case kPhaseReinforcementSkills:
        // In the week dungeon this phase is a plain wait: nothing runs and the phase is not
        // touched here.
        if (!weekDungeon) {
            RunReinforcementSkills(user, stage, allies);
        }
        break;
    case kPhaseEnemyEntry:
        EnemiesWalkIn(enemies, gameMs);
        stage->SetGameType(kPhaseAwaitEnemies);
        break;
    case kPhaseAwaitEnemies:
        if (Stands(enemies)) {
            // Fired on the step out of the wait, so once for each entry of the enemies. The raid
            // machine fires the same triggers one phase later.
            GCPacketParser::FireBattleStartTriggers(user, stage);
            stage->SetGameType(kPhaseBattleStart);
        }
        break;
    case kPhaseBattleStart:
        stage->SetGameType(kPhaseTurnCheck);
        ResetHeroValues(allies, enemies);
        break;
    case kPhaseTurnCheck:
        // Two clocks are in use: the wait for the last action compares gameMs, while the defeat
        // deadline that CheckTurn fills in starts from m_timeMs. The 2 is the defeat code that 790
        // reports.
        if (gameMs > m_actionDeadlineMs) {
            CheckTurn(stage, allies, enemies, 2, m_timeMs, m_defeatDeadlineMs);
        }
        break;
    case kPhaseWaveFallen:
        ClearWave(stage, waveCleared, allies, true);
        break;
    case kPhaseWavePause:
        EndWavePause(*this, stage, allies, gameMs, {waveStart, kWaveDisplaySeconds, true, nullptr});
        break;
    case kPhaseWalkBack:
    case kPhaseDeathAnimations:
        AwaitReturn(stage, allies);
        break;
    case kPhaseFinalMarch:
        // Until the party stands the phase is simply tried again on the next call. The week
        // dungeon also holds its result back until the enemies are down.
        if (!Stands(allies) || (weekDungeon && !Fallen(enemies))) {
            break;
        }
        m_resultDeadlineMs = gameMs + kResultWaitMs;
        Post760();
        if (weekDungeon) {
            NoteBattleSyncRequest(GameNetClient::GetInstance().SendRequest3090(SyncWholeSeconds(
                SyncPlayTimeOf(Game::PlayModuleManager::GetInstance().GetWeekDungeonPlay()))));
        } else {
            // Two play times are taken: this one, from the current play, goes into the request,
            // while battleSeconds, from the battlefield play, is used just to work out the stars.
            const uint32_t seconds = SyncWholeSeconds(CurrentPlayTime());
            const uint32_t stageId = stage->GetStageID();
            const uint32_t battleSeconds =
                SyncWholeSeconds(SyncPlayTimeOf(Game::PlayModuleManager::GetInstance().GetBattlefieldPlay()));
            // Fallen heroes lower or keep the rating through ComputeStageStars, which also
            // receives the stars already stored for the stage; a missing party counts as 0 fallen.
            const int fallen = allies != nullptr ? allies->CountDeadWithoutRevive() : 0;
            const uint32_t stars = ComputeStageStars(stageId, battleSeconds, fallen,
                                                     GPStageProgress::GetInstance().GetStageStars(stageId));
            Game::Tutorial& tutorial = Game::GameManager::GetInstance().GetTutorial();
            // A running tutorial reports its own step; otherwise the step is derived from the
            // stage and the user's tutorial flags.
            const int32_t step = tutorial.IsRunning()
                                     ? static_cast<int32_t>(tutorial.GetStep())
                                     : ComputeTutorialStepId(stageId, user->GetTutorialFlags(),
                                                             GPUserInfo::kTutorialFlagCount, false);
            NoteBattleSyncRequest(GameNetClient::GetInstance().SendRequest290(stage, stars, seconds, step));
        }
        // Leaving the phase in the same call keeps the result from being sent again on the next
        // one.
        stage->SetGameType(kPhaseResultSent);
        break;
    case kPhaseLeave:
        LeaveBattle(stage);
        break;
    default:
        break;
    }
    return 0;
}
