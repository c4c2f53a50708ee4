// The raid machine: up to two parties of the user (decks 4 and 5) against the raid boss, with the boss's
// entrance and the party switch.
#include <cstring>

#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/plays/RaidPlay.h"
#include "Game/session/BattleSyncSteps.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionCustomCamera.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"

namespace {

using namespace BattleSync;

// Both are deck numbers for GCLocalUser::GetDeck. SyncRaidBattle picks one of them afresh on each
// call from IsFirstRaidParty, so clearing that flag is what swaps the party.
constexpr int kFirstRaidDeck = 4;
constexpr int kSecondRaidDeck = 5;
// Added to gameMs when the first party has fallen, so the switch follows the game clock; the
// defeat delay below is counted on m_timeMs instead.
constexpr uint32_t kRaidSwitchDelayMs = 5000;

// Null when no raid play is held, which callers test for. The static_cast does not check the type,
// so GetRaidPlay must hold a RaidPlay.
Game::RaidPlay* CurrentRaidPlay() {
    return static_cast<Game::RaidPlay*>(Game::PlayModuleManager::GetInstance().GetRaidPlay().Get());
}

// The boss's per-battle counters start again for the second party: its skill uses, the damage it keeps and
// its HP snapshot.
void RaidResetUnitCounters(GPMoveObject* unit) {
    unit->ResetSkillCounters();
    unit->ResetDamageValue();
    unit->ResetHPSnapshot();
}

// Heroes of the user that stand in the second party.
int RaidSecondPartyHeroes(const GCLocalUser* user, const GPDeck* second) {
    // The null test for the deck sits in the loop condition, so a missing second deck gives 0.
    // GetHeroSlot returning 0 is read as "not in this deck".
    int count = 0;
    for (int i = 0; second != nullptr && i < user->GetHeroCount(); ++i) {
        const GCHero* hero = user->GetHero(i);
        if (hero != nullptr && second->GetHeroSlot(hero->GetUID()) != 0) {
            ++count;
        }
    }
    return count;
}

// The banner of the party switch: the last one goes, the new one plays in the "raid_start_1" node.
void RaidShowSwitchBanner() {
    Game::RaidPlay* raid = CurrentRaidPlay();
    if (raid != nullptr) {
        if (Game::SceneEffect* effect = raid->GetStartEffect().Get()) {
            effect->DeferedRemoveSelf();
        }
        // Let go at once and not on replacement: the early returns below can end the method
        // without a new effect, and the play must not go on holding the one just told to leave.
        raid->GetStartEffect().Release();
    }
    Engine::PointerTo<Game::Scene> scene = Game::GameManager::GetInstance().GetScene();
    Game::Scene* object = scene.Get();
    if (object == nullptr) {
        return;
    }
    Game::UINode* root = object->GetUIRoot().Get();
    Engine::PointerTo<Game::UINode> node =
        root != nullptr ? root->FindNode("raid_start_1", true) : Engine::PointerTo<Game::UINode>();
    Game::UINode* banner = node.Get();
    if (banner == nullptr) {
        return;
    }
    const Engine::PointerTo<Game::UIView>& view = banner->GetView();
    // The type name is compared before the static_cast below, because a node may carry another
    // kind of view. A view of another type ends the method without a banner.
    if (view.Get() == nullptr || std::strcmp(view->GetTypeName(), "UISceneView") != 0) {
        return;
    }
    const Engine::PointerTo<Game::UISceneView> sceneView(static_cast<Game::UISceneView*>(view.Get()));
    Engine::PointerTo<Game::SceneEffect> effect = Game::Action::PlaySceneViewEffect(
        sceneView, "eff/3553.vym", Engine::Vector3<float>(0.0f, 0.0f, 0.0f), false, false, true, false, 1.0f);
    // The play keeps the effect so that the next switch can find it and remove it first. Without a
    // raid play the banner is still started, but it is not stored.
    if (raid != nullptr) {
        raid->GetStartEffect() = effect;
    }
}

} // namespace

// One call runs at most one case, and the phase it sets is acted on by the next call. Phases
// without a case, such as kPhaseTurnRunning, leave the machine idle until the phase is changed
// outside this method. The return value is 0 on each path.
uint32_t GCClientManager::SyncRaidBattle(uint32_t gameMs) {
    GCLocalUser* user = m_user.get();
    if (user == nullptr) {
        return 0;
    }
    GCGame* stage = &m_stageState;
    GCDeck* allies = user->GetDeck(stage->IsFirstRaidParty() ? kFirstRaidDeck : kSecondRaidDeck);
    GCDeck* enemies = user->GetEnemyDeck();
    // The cases below use both decks without testing them again. While either is missing nothing
    // runs and the phase stays as it was.
    if (allies == nullptr || enemies == nullptr) {
        return 0;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    GameNetClient& net = GameNetClient::GetInstance();

    switch (stage->GetGameType()) {
    case kPhaseStart:
        SetSecondBattleFlag(false, false);
        Game::RefreshUIViewContents(false);
        allies->RestoreForNextWave();
        // The enemy deck is passed as null here; kPhaseEnemyEntry sets up the slots again with
        // both decks.
        if (stage->GetWaveIndex() == 0) {
            stage->InitDeckSkillSlots(allies, nullptr);
        }
        stage->SetRaidSkip(manager.GetOptionRaidSkip() != 0);
        stage->SetGameType(kPhaseMarch);
        break;
    case kPhaseMarch:
        MarchHome(allies, false);
        stage->SetGameType(kPhaseAwaitParty);
        break;
    case kPhaseAwaitParty:
        AwaitParty(stage, allies);
        break;
    case kPhaseReinforcement:
        ReinforcementWalksIn(allies);
        stage->SetGameType(kPhaseReinforcementSkills);
        break;
    case kPhaseEnemyEntry: {
        PostNotice(3409);
        // Zoom and position are read before MoveRaidCamera so that the view from before the
        // entrance is what gets stored. The stored zoom is used again once the entrance ends.
        const float zoom = manager.GetCameraZoom();
        const Engine::Vector3<float> position = manager.GetCameraPosition();
        if (Game::RaidPlay* raid = CurrentRaidPlay()) {
            raid->SetDamageGaugesHidden(false);
        }
        manager.SetRaidCameraZoom(zoom);
        manager.MoveRaidCamera(1.0f, true);
        manager.SetRaidCameraPosition(position);
        stage->BuildTurnOrder(allies, enemies);
        stage->InitDeckSkillSlots(allies, enemies);
        for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
            GPMoveObject* unit = UnitAt(enemies, slot);
            if (unit != nullptr) {
                // The enemies do not walk in as they do in the stage machine: the destination
                // becomes the home point and a stop notice goes out for each unit.
                unit->SetHomePosition(unit->GetDestinationX(), unit->GetDestinationY(),
                                      unit->GetDestinationZ());
                Post510(unit, 0);
            }
        }
        // The entrance lasts as long as the boss's spawn animation: with gameMs at 10000 and a
        // tick of 4000 the deadline is 14000, and kPhaseAwaitEnemies lets go on the first later
        // call past it.
        m_raidBossDeadlineMs =
            gameMs + static_cast<uint32_t>(manager.GetRaidModel().GetNpcSpawnAnimationTick());
        stage->SetGameType(kPhaseAwaitEnemies);
        // With the skip option off, the phase set above stays and the entrance is waited out. With
        // it on, the same call does the work of kPhaseAwaitEnemies and overwrites the phase with
        // kPhaseBattleStart, so the deadline is not consulted.
        if (manager.GetOptionRaidSkip() == 0) {
            Post781(2);
        } else {
            ApplyBattleSpeed();
            manager.MoveRaidCamera(manager.GetRaidCameraZoom(), false);
            stage->SetRaidSkip(false);
            stage->SetGameType(kPhaseBattleStart);
        }
        break;
    }
    case kPhaseAwaitEnemies:
        // Both conditions are needed: enemies that already stand still wait for the animation, and
        // a call exactly at the deadline waits too.
        if (Stands(enemies) && m_raidBossDeadlineMs < gameMs) {
            ApplyBattleSpeed();
            manager.MoveRaidCamera(manager.GetRaidCameraZoom(), false);
            stage->SetGameType(kPhaseBattleStart);
        }
        break;
    case kPhaseBattleStart:
    case kPhaseRaidBattleStart:
        GCPacketParser::FireBattleStartTriggers(user, stage);
        // The old phase is read before it is replaced, which keeps the two parties on separate
        // tracks: 10 leads to 11 and 44 leads to 45. The turn check later tells the parties apart
        // by this.
        stage->SetGameType(stage->GetGameType() == kPhaseBattleStart ? kPhaseTurnCheck : kPhaseRaidTurnCheck);
        allies->ResetHeroValues();
        enemies->ResetHeroValues();
        break;
    case kPhaseTurnCheck:
    case kPhaseRaidTurnCheck: {
        if (gameMs <= m_actionDeadlineMs) {
            break;
        }
        const bool secondCheck = stage->GetGameType() == kPhaseRaidTurnCheck;
        // The enemies are tested first, so when both sides are down in one check the raid counts
        // as won by the party.
        if (Fallen(enemies)) {
            // While the unit pool still holds units the phase is left alone, and the next call
            // tests again.
            if (GCUnitObjectPool::GetInstance().GetCount() == 0) {
                NoteBattleSyncRequest(net.SendRequest3411());
                stage->SetGameType(kPhaseWaveFallen);
                stage->SetFirstRaidParty(false);
                m_defeatDeadlineMs = m_timeMs + kDefeatDelayMs;
            }
        } else if (!Fallen(allies)) {
            PostNotice(400);
            stage->SetGameType(kPhaseTurnRunning);
        } else if (secondCheck || !stage->IsFirstRaidParty()) {
            NoteBattleSyncRequest(net.SendRequest3411());
            stage->SetGameType(kPhasePartyFallen);
            stage->SetFirstRaidParty(false);
            m_defeatDeadlineMs = m_timeMs + kDefeatDelayMs;
        } else {
            GCDeck* second = user->GetDeck(kSecondRaidDeck);
            // The switch needs at least one hero of the user in deck 5; an empty or missing second
            // deck ends the raid in the else branch.
            if (second != nullptr && user->GetHeroCount() >= 1 && RaidSecondPartyHeroes(user, second) > 0) {
                m_raidSwitchDeadlineMs = gameMs + kRaidSwitchDelayMs;
                stage->SetGameType(kPhaseRaidSwitch);
                // From the next call on, `allies` is deck 5, so the steps after the switch already
                // work on the new party.
                stage->SetFirstRaidParty(false);
                Game::Action::MoveCustomCamera(-3.0f, 1.0f, manager.GetRaidCameraZoom(), 2.0f);
            } else {
                NoteBattleSyncRequest(net.SendRequest3411());
                stage->SetGameType(kPhaseWaveFallen);
                m_defeatDeadlineMs = m_timeMs + kDefeatDelayMs;
            }
        }
        break;
    }
    case kPhaseRaidSwitch:
        if (m_raidSwitchDeadlineMs < gameMs) {
            for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
                GPMoveObject* unit = UnitAt(enemies, slot);
                // Dead enemies are passed over; the counters start again just for those the second
                // party will still face.
                if (unit != nullptr && unit->GetActionState() != kStateDead) {
                    RaidResetUnitCounters(unit);
                }
            }
            manager.GetRaidModel().ResetRaidCamera();
            PostNotice(3410);
            RaidShowSwitchBanner();
            // This switch has no case for kPhaseRaidAwaitParty, so the machine rests here until
            // the phase is set outside this method.
            stage->SetGameType(kPhaseRaidAwaitParty);
        }
        break;
    case kPhaseRaidMarch:
        // The second party takes a shorter way, 42 to 43 to 44, without the enemy entry: the
        // enemies are already on the field, and a second entry would replay the entrance and build
        // the turn order again.
        stage->SetWaveDisplayShown(false);
        MarchHome(allies, false);
        stage->SetGameType(kPhaseRaidAwaitStand);
        break;
    case kPhaseRaidAwaitStand:
        if (Stands(allies)) {
            stage->SetGameType(kPhaseRaidBattleStart);
        }
        break;
    case kPhaseWavePause:
        EndWavePause(*this, stage, allies, gameMs, {3073, kWaveDisplaySeconds, true, nullptr});
        break;
    case kPhaseWalkBack:
    case kPhaseDeathAnimations:
        AwaitReturn(stage, allies);
        break;
    case kPhaseFinalMarch:
        if (Stands(allies)) {
            m_resultDeadlineMs = gameMs + kResultWaitMs;
            Post760();
            stage->SetGameType(kPhaseResultSent);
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
