// The stage battle machine, the reference for the other modes, and the week dungeon's variant of it.
#include "Game/battle/GCSkillManager.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPHero.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/data/units/GCUnitObjectPool.h"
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

double SyncPlayTimeOf(Engine::PointerTo<Game::BaseGamePlay>& play) {
    Game::BaseGamePlay* object = play.Get();
    return object != nullptr ? object->GetPlayTime() : 0.0;
}

uint32_t SyncWholeSeconds(double seconds) {
    return seconds > 0.0 ? static_cast<uint32_t>(seconds) : 0;
}

// The reinforcement enters: it walks home and the reinforcement banner opens.
void SyncReinforcementEntry(const GPDeck* allies, bool openBanner) {
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        const GPMoveObject* unit = UnitAt(allies, slot);
        if (unit != nullptr && unit->GetUID() == kReinforcementUID) {
            Post441(unit, kStateMove, unit->GetHomePositionX(), unit->GetHomePositionY(),
                    unit->GetHomePositionZ());
            break;
        }
    }
    if (!openBanner) {
        return;
    }
    Engine::PointerTo<Game::Scene> scene = Game::GameManager::GetInstance().GetScene();
    if (Game::Scene* object = scene.Get()) {
        // The banner closes itself; the node is not kept.
        object->OpenUIById(388, false, false);
    }
}

// The reinforcement's entry skills, then the turn goes on.
void SyncReinforcementSkills(GCLocalUser* user, GCGame* stageState, const GPDeck* allies) {
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        GPMoveObject* unit = UnitAt(allies, slot);
        if (unit == nullptr || unit->GetType() != 1 || static_cast<GPHero*>(unit)->IsWildCard() == 0) {
            continue;
        }
        GCSkillManager& skills = GCSkillManager::GetInstance();
        skills.RunSlotSkillModules(user, stageState, unit, nullptr, unit->GetTriggerSkillSlot(1), 0);
        skills.RunSlotSkillModules(user, stageState, unit, nullptr, unit->GetTriggerSkillSlot(10), 0);
        break;
    }
    PostNotice(400);
}

} // namespace

uint32_t GCClientManager::SyncStageBattle(uint32_t gameMs) {
    return RunStageMachine(gameMs, false);
}

uint32_t GCClientManager::SyncWeekDungeonBattle(uint32_t gameMs) {
    return RunStageMachine(gameMs, true);
}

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
        stage->SetGameType(kPhaseAwaitWave);
        break;
    case kPhaseMarch:
        MarchHome(allies, false);
        stage->SetGameType(kPhaseAwaitParty);
        break;
    case kPhaseAwaitParty:
        if (Stands(allies)) {
            ReannounceFallen(allies);
            stage->SetGameType(kPhaseEnemyEntry);
        }
        break;
    case kPhaseReinforcement:
        SyncReinforcementEntry(allies, !weekDungeon);
        stage->SetGameType(kPhaseReinforcementSkills);
        break;
    case kPhaseReinforcementSkills:
        if (!weekDungeon && Stands(allies)) {
            SyncReinforcementSkills(user, stage, allies);
            stage->SetGameType(kPhaseTurnRunning);
        }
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
    case kPhaseBattleStart:
        stage->SetGameType(kPhaseTurnCheck);
        if (allies != nullptr) {
            allies->ResetHeroValues();
        }
        enemies->ResetHeroValues();
        break;
    case kPhaseTurnCheck:
        if (gameMs <= m_actionDeadlineMs) {
            break;
        }
        // The enemies first: both sides down in one check clears the wave.
        if (Fallen(enemies)) {
            if (GCUnitObjectPool::GetInstance().GetCount() == 0) {
                stage->SetGameType(kPhaseWaveFallen);
            }
        } else if (Fallen(allies)) {
            m_defeatDeadlineMs = m_timeMs + kDefeatDelayMs;
            Post790(2);
            stage->SetGameType(kPhasePartyFallen);
        } else {
            PostNotice(400);
            stage->SetGameType(kPhaseTurnRunning);
        }
        break;
    case kPhaseWaveFallen:
        BeginWaveCleared(stage, waveCleared);
        if (!weekDungeon) {
            RecordWaveSlots(stage, allies);
        }
        stage->SetGameType(kPhaseAwaitWaveCleared);
        break;
    case kPhaseWavePause:
        if (m_phaseDeadlineMs < gameMs) {
            Game::PlayHideHeroExpGauges();
            MarchHome(allies, true);
            if (!stage->IsLastWave()) {
                Game::PlayOnNextWave(kWaveDisplaySeconds);
                PostNotice(waveStart);
                stage->SetSpeedLocked(false);
                ApplyBattleSpeed();
                stage->SetGameType(kPhaseWalkBack);
            } else {
                MarchToLine(allies, m_formationLineX, m_formationLineZ, stage->GetWaveOffsetX());
                SetSecondBattleFlag(true, true);
                stage->SetGameType(kPhaseFinalMarch);
            }
        }
        break;
    case kPhaseWalkBack:
        if (Stands(allies)) {
            stage->SetGameType(kPhaseAwaitWave);
        }
        break;
    case kPhaseFinalMarch:
        if (!Stands(allies) || (weekDungeon && !Fallen(enemies))) {
            break;
        }
        m_resultDeadlineMs = gameMs + kResultWaitMs;
        Post760();
        if (weekDungeon) {
            GameNetClient::GetInstance().SendRequest3090(SyncWholeSeconds(
                SyncPlayTimeOf(Game::PlayModuleManager::GetInstance().GetWeekDungeonPlay())));
        } else {
            const uint32_t seconds = SyncWholeSeconds(CurrentPlayTime());
            const uint32_t stageId = stage->GetStageID();
            const uint32_t battleSeconds =
                SyncWholeSeconds(SyncPlayTimeOf(Game::PlayModuleManager::GetInstance().GetBattlefieldPlay()));
            const int fallen = allies != nullptr ? allies->CountDeadWithoutRevive() : 0;
            const uint32_t stars = ComputeStageStars(stageId, battleSeconds, fallen,
                                                     GPStageProgress::GetInstance().GetStageStars(stageId));
            Game::Tutorial& tutorial = Game::GameManager::GetInstance().GetTutorial();
            const int32_t step = tutorial.IsRunning()
                                     ? static_cast<int32_t>(tutorial.GetStep())
                                     : ComputeTutorialStepId(stageId, user->GetTutorialFlags(),
                                                             GPUserInfo::kTutorialFlagCount, false);
            GameNetClient::GetInstance().SendRequest290(stage, stars, seconds, step);
        }
        stage->SetGameType(kPhaseResultSent);
        break;
    case kPhaseLeave:
        Post391();
        stage->SetGameType(kPhaseLeft);
        break;
    case kPhaseDeathAnimations:
        if (stage->GetDeathAnimationCount() == 0) {
            stage->SetGameType(kPhaseTurnCheck);
        }
        break;
    default:
        break;
    }
    return 0;
}
