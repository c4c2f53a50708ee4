// The tutorial battle machine: the stage machine with hold points where the tutorial guide takes over and the
// scripted phases its steps set.
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/battle/GPPacket700.h"
#include "Game/session/BattleSyncSteps.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

using namespace BattleSync;

// A tutorial result always reports three stars in thirty seconds.
constexpr uint32_t kTutorialStars = 3;
constexpr uint32_t kTutorialSeconds = 30;

// The step and sub-step pairs at which the turn check waits for the tutorial guide.
bool IsTutorialHold(uint32_t step, uint32_t subStep) {
    // Both ends belong to the range, so a row with first 29 and last 32 holds at 29, 30, 31 and
    // 32.
    struct Hold {
        uint32_t step;
        uint32_t first;
        uint32_t last;
    };
    // Step 1 holds in two separate ranges and so has two rows. The pair 1/60 holds through the
    // second row, while 1/45 falls between them and lets the turn check run.
    static constexpr Hold kHolds[] = {{1, 29, 32}, {1, 59, 62}, {4, 29, 32}, {5, 29, 32}, {18, 29, 32}};
    for (const Hold& hold : kHolds) {
        if (step == hold.step && subStep >= hold.first && subStep <= hold.last) {
            return true;
        }
    }
    return false;
}

// Calls the guide without naming a step of its own. The result matters only while the party is
// awaited; the other phases call this for its effect and drop the answer.
bool ProcessTutorial(Game::Tutorial& tutorial) {
    return tutorial.Process(Game::Tutorial::kNoStep, -1);
}

// The start triggers run and the skills restart their cool-downs at once: every listed delay goes out as 0.
void TutorialCooldownStart(GCLocalUser* user, GCGame* stage, uint32_t now) {
    GCDeck* allies = user->GetCurrentDeck();
    GCDeck* enemies = user->GetEnemyDeck();
    GCPacketParser::FireBattleStartTriggers(user, stage);
    stage->SetDeckSkillStartTime(allies, enemies, now);
    GPPacket700 restarted;
    // The packet serves as a list here. It is filled with the skills that were delayed, read in
    // the loop below and not posted itself; the one that goes out is the copy with the delays
    // replaced.
    stage->DelayDeckSkills(user->GetBattleSpeed(), allies, enemies, now, &restarted);
    GPPacket700 ready;
    for (int i = 0; i < restarted.GetEntryCount(); ++i) {
        if (const GPPacket700::Entry* entry = restarted.GetEntry(i)) {
            ready.AddEntry(entry->GetUID(), entry->GetSkillID(), 0);
        }
    }
    Post(ready);
    BattleState::SetCoolTimeArmPending(stage, false);
    BattleState::SetSkillSide(stage, 0);
}

// One battle turn runs at once while every enemy counts one more group-1 effect.
void TutorialScriptedTurn(GCLocalUser* user, GCGame* stage) {
    GCDeck* allies = user->GetCurrentDeck();
    GCDeck* enemies = user->GetEnemyDeck();
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        // Slots without a unit are skipped. The raised count is meant for the one turn below, and
        // the second loop takes it back from the units found in the slots after the turn.
        if (GPMoveObject* unit = UnitAt(enemies, slot)) {
            unit->IncAbnormalGroupCount(1);
        }
    }
    GCPacketParser::RunBattleTurn(user, stage, false);
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        if (GPMoveObject* unit = UnitAt(enemies, slot)) {
            unit->DecAbnormalGroupCount(1);
        }
    }
    if (allies != nullptr) {
        allies->ResetHeroValues();
    }
    enemies->ResetHeroValues();
}

} // namespace

// Moves the tutorial battle on by one pass. The first switch serves the tutorial's own phases and
// returns from each of them; any other phase falls through to the second switch, which needs a
// user. The phase is kept in the stage's game type, so a phase set in one pass is normally acted
// on in a later one. The result is 0 on every path.
uint32_t GCClientManager::SyncTutorialBattle(uint32_t gameMs) {
    GCLocalUser* user = m_user.get();
    GCGame* stage = &m_stageState;
    Game::Tutorial& tutorial = Game::GameManager::GetInstance().GetTutorial();
    // Read once, ahead of both switches. A guide that stops inside ProcessTutorial during this
    // pass is therefore noticed only on the next pass.
    const bool running = tutorial.IsRunning();
    GCDeck* allies = user != nullptr ? user->GetCurrentDeck() : nullptr;
    GCDeck* enemies = user != nullptr ? user->GetEnemyDeck() : nullptr;

    switch (stage->GetGameType()) {
    case kPhaseTutorialAwaitParty:
        // The order of the test matters: the guide is not called until the party stands, and the
        // phase moves on only when that call returns true.
        if (Stands(allies) && ProcessTutorial(tutorial)) {
            stage->SetGameType(kPhaseTutorialPartyStands);
        }
        return 0;
    case kPhaseTutorialPartyStands:
        // The guide keeps the battle here until it stops running; then the ordinary wait for the
        // party takes over.
        if (!running) {
            stage->SetGameType(kPhaseAwaitParty);
        }
        return 0;
    case kPhaseTutorialCooldowns:
        if (!running) {
            stage->SetGameType(kPhaseTurnCheck);
        }
        if (user != nullptr) {
            TutorialCooldownStart(user, stage, m_gameTimeMs);
        }
        stage->SetGameType(kPhaseTutorialTurn);
        return 0;
    case kPhaseTutorialScriptedTurn:
        if (user != nullptr) {
            TutorialScriptedTurn(user, stage);
        }
        // The scripted turn is finished when the call above returns, so the battle goes back to
        // the turn check without passing through kPhaseTurnRunning.
        stage->SetGameType(kPhaseTurnCheck);
        return 0;
    case kPhaseTutorialTurn:
        // The turn is announced and started only after the guide has stopped, and the phase change
        // keeps notice 400 from being posted again on the next pass.
        if (!running) {
            PostNotice(400);
            stage->SetGameType(kPhaseTurnRunning);
        }
        return 0;
    case kPhaseTutorialResume:
        stage->SetGameType(kPhaseTurnCheck);
        return 0;
    default:
        break;
    }
    // The phases below work on the user's decks, so without a user the stage keeps its phase and
    // waits.
    if (user == nullptr) {
        return 0;
    }

    switch (stage->GetGameType()) {
    case kPhaseStart:
        // The pause button stays hidden for the whole tutorial battle.
        ChangeSecondBattleFlag(true, false);
        Game::RefreshUIViewContents(false);
        if (allies != nullptr) {
            allies->RestoreForNextWave();
        }
        enemies->RestoreForNextWave();
        PostNotice(270);
        stage->SetGameType(kPhaseAwaitWave);
        break;
    case kPhaseMarch:
        // The march order is repeated on every pass of this phase, also while the guide is still
        // running.
        MarchHome(allies, false);
        if (running) {
            ProcessTutorial(tutorial);
        } else {
            stage->SetGameType(kPhaseAwaitParty);
        }
        break;
    case kPhaseAwaitParty:
        AwaitParty(stage, allies);
        break;
    case kPhaseReinforcement:
        ReinforcementWalksIn(allies);
        stage->SetGameType(kPhaseReinforcementSkills);
        break;
    case kPhaseReinforcementSkills:
        RunReinforcementSkills(user, stage, allies);
        break;
    case kPhaseEnemyEntry:
        // As with the march, the enemies are driven on every pass, and the guide decides when the
        // phase may end.
        EnemiesWalkIn(enemies, gameMs);
        if (running) {
            ProcessTutorial(tutorial);
        } else {
            stage->SetGameType(kPhaseAwaitEnemies);
        }
        break;
    case kPhaseAwaitEnemies:
        if (Stands(enemies)) {
            stage->SetGameType(kPhaseBattleStart);
        }
        break;
    case kPhaseBattleStart:
        if (!running) {
            stage->SetGameType(kPhaseTurnCheck);
        } else {
            ProcessTutorial(tutorial);
        }
        // Runs in both branches, so the hero values are reset on each pass spent waiting for the
        // guide and once more on the pass that leaves for the turn check.
        ResetHeroValues(allies, enemies);
        break;
    case kPhaseTurnCheck:
        // At a hold CheckTurn is skipped and only the guide can move the battle on. At step 4,
        // sub-step 30 the guide is called; at step 4, sub-step 33 CheckTurn runs again.
        if (IsTutorialHold(tutorial.GetStep(), tutorial.GetSubStep())) {
            ProcessTutorial(tutorial);
        } else {
            CheckTurn(stage, allies, enemies, 0, m_timeMs, m_defeatDeadlineMs, &tutorial);
        }
        break;
    case kPhaseWaveFallen:
        ClearWave(stage, 280, allies, true);
        break;
    case kPhaseWavePause:
        EndWavePause(*this, stage, allies, gameMs, {270, kWaveDisplaySeconds, false, &tutorial});
        break;
    case kPhaseWalkBack:
    case kPhaseDeathAnimations:
        AwaitReturn(stage, allies);
        break;
    case kPhaseFinalMarch:
        if (Stands(allies)) {
            m_resultDeadlineMs = gameMs + kResultWaitMs;
            Post760();
            // A running guide reports the step it stands at. Otherwise the step is worked out from
            // the stage and the user's tutorial flags.
            const int32_t step = running
                                     ? static_cast<int32_t>(tutorial.GetStep())
                                     : ComputeTutorialStepId(stage->GetStageID(), user->GetTutorialFlags(),
                                                             GPUserInfo::kTutorialFlagCount, true);
            NoteBattleSyncRequest(
                GameNetClient::GetInstance().SendRequest290(stage, kTutorialStars, kTutorialSeconds, step));
            // Leaving the phase in the same pass keeps the next pass from sending the result a
            // second time and from pushing the result deadline further out.
            stage->SetGameType(kPhaseResultSent);
        }
        break;
    case kPhaseLeave:
        LeaveBattle(stage);
        break;
    // Phases without a case, such as kPhaseTurnRunning and kPhaseResultSent, are left as they are
    // by this method.
    default:
        break;
    }
    return 0;
}
