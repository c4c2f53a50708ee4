#include <cstring>

#include "Game/battle/BattleHeroPlacement.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/siege/GPPacket1373.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/SiegeInfo.h"

namespace Game {

namespace {
constexpr int kSiegeBattleFormationKind = 2;
constexpr uint32_t kSiegeBattleStartPhase = 2;
constexpr float kSiegeBattleWaveOffset = 10.0f;
// The heroes start this far behind their places and walk in.
constexpr float kSiegeBattleWalkIn = 10.0f;
constexpr uint32_t kSiegeBattlePlayMode = 4;
// The return kind (the battle mode) the village's return shortcuts read.
constexpr int kSiegeBattleReturnKind = 4;

double SiegeBattleSpeedOf(uint8_t setting) {
    return setting == 1 ? 1.0 : setting == 2 ? 2.0 : 4.0;
}

// Waves as far as the count, the three slots and the records the answer holds go. A record an earlier
// battle left in a slot is freed and replaced, so the battle never fights an old wave.
void SiegeBattleStoreWaves(GCGame* stage, const GPPacket1373& answer, uint32_t waves) {
    int count = static_cast<int>(waves < GCGame::kWaveSlotCount ? waves : GCGame::kWaveSlotCount);
    if (answer.GetWaveRecordCount() < count) {
        count = answer.GetWaveRecordCount();
    }
    for (int i = 0; i < count; ++i) {
        const GPWeekDungeonWaveData* wave = answer.GetWave(i);
        GPWeekDungeonWaveData** slot = stage->GetSiegeWaveSlot(i);
        if (wave == nullptr || slot == nullptr) {
            continue;
        }
        if (*slot != nullptr) {
            stage->DeleteSiegeWaveData(i);
        }
        GPWeekDungeonWaveData* copy = new GPWeekDungeonWaveData();
        std::memcpy(copy->GetBytes(), wave->GetBytes(), GPWeekDungeonWaveData::kSize);
        *slot = copy;
    }
}
} // namespace

void SiegeInfo::EnterSiegeBattle(const GPPacket1373& answer) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCGame* stage = clients.GetStageState();
    GCLocalUser* user = clients.GetUser();
    if (stage == nullptr || user == nullptr) {
        return;
    }
    // The deck in use before the answer names the battle's deck.
    GCDeck* deck = user->GetCurrentDeck();
    const uint32_t waves = answer.GetWaveCount();
    user->SetCurrentDeckIndex(static_cast<uint8_t>(answer.GetDeckIndex()));
    const uint32_t stageId = answer.GetStageID();
    if (GPMDBManager::GetInstance().FindStageTemplate(stageId) == nullptr) {
        return;
    }
    clients.CleanupAfterBattle();
    clients.SetStageId(stageId);
    // The stage has three wave slots; waves past the third are not fought.
    stage->SetWaveCount(waves < GCGame::kWaveSlotCount ? waves : GCGame::kWaveSlotCount);
    stage->SetGameType(kSiegeBattleStartPhase);
    stage->SetLastWave(false);
    stage->SetWaveOffsetX(kSiegeBattleWaveOffset);
    // No siege wave marks the battle finished, so what an earlier battle's last wave left would stop this
    // battle's play time, which each wave's report sends.
    GameManager::GetInstance().SetBattleFinished(false);
    EnterSiegeWarfarePlay(static_cast<int>(stageId));
    SetGameSpeed(SiegeBattleSpeedOf(user->GetBattleSpeed()));
    BattleHeroPlacement::PlaceDeckHeroes(user, deck, kSiegeBattleFormationKind, kSiegeBattleWalkIn);
    SiegeBattleStoreWaves(stage, answer, waves);
    user->SetPlayMode(kSiegeBattlePlayMode);
    GameManager::GetInstance().SetReturnKind(kSiegeBattleReturnKind);
}

} // namespace Game
