// The start answers of the wave battles: stage, limitless tower and week dungeon, and their refusals.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/battle/BattleHeroPlacement.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/battle/GPPacket311.h"
#include "Game/protocol/battle/GPPacket312.h"
#include "Game/protocol/battle/GPPacket3071.h"
#include "Game/protocol/battle/GPPacket3072.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/login/GPPacket261.h"
#include "Game/protocol/login/GPPacket262.h"
#include "Game/session/BattleTally.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"

namespace {

constexpr int kStartFormationKind = 2;
constexpr uint32_t kStartSyncPhase = 2;
constexpr float kStartWaveOffset = 10.0f;
// Stage heroes start this far behind their places and walk in.
constexpr float kStartWalkIn = 10.0f;
// Stage and week dungeon starts share this limit, while tower starts use the one below. The test
// in StartSetStamina is strict, so a value of 7 counts as full and 6 still charges.
constexpr int16_t kStartStaminaLimit = 7;
constexpr int16_t kStartTowerStaminaLimit = 5;
constexpr uint32_t kStartStagePlayMode = 2;
constexpr uint32_t kStartTowerPlayMode = 3;
constexpr uint32_t kStartWeekDungeonPlayMode = 7;
constexpr uint32_t kStartRefusalStamina = 5;
// Both the size of the level array in OnPacket3071 and the bound its chosen index is checked
// against, so the two must change together.
constexpr int kStartWeekDungeonLevels = 5;

// Decides how StartPrepareHeroes sets up the team: Stage takes the slot snapshots and walks the
// heroes in, Tower takes none and drops the walk-in, WeekDungeon walks them in without snapshots.
enum class StartMode { Stage, Tower, WeekDungeon };

// Stamina after a start: below the limit it charges again from now.
void StartSetStamina(GCLocalUser* user, int32_t stamina, int32_t seconds, bool tower) {
    const uint32_t now = GCClientManager::GetInstance().GetTimeMs();
    // Narrowed before the limit test, so the charging decision is made on the same value that gets
    // stored.
    const int16_t value = static_cast<int16_t>(stamina);
    const bool charging = value < (tower ? kStartTowerStaminaLimit : kStartStaminaLimit);
    // A time in milliseconds, with 0 standing for no charge running. Both parts are widened to 64
    // bits first, so the product and the sum can't wrap at 32 bits. With now at 5000 and 300
    // seconds left, the stored time is 305000.
    const uint64_t chargeTime =
        charging ? static_cast<uint64_t>(now) + static_cast<uint64_t>(static_cast<int16_t>(seconds)) * 1000u
                 : 0;
    // The tower keeps its own stamina, flag and time, so a tower start leaves the ordinary stamina
    // untouched and the other starts leave the tower's.
    if (tower) {
        user->SetTowerStamina(value);
        user->SetTowerStaminaCharging(charging ? 1 : 0);
        user->SetTowerStaminaChargeTime(chargeTime);
    } else {
        user->SetStamina(value);
        user->SetStaminaCharging(charging ? 1 : 0);
        user->SetStaminaChargeTime(chargeTime);
    }
}

// The five heroes of the current deck made ready at their formation places and given characters. A stage
// keeps a snapshot of each slot's team member for its result.
void StartPrepareHeroes(GCLocalUser* user, StartMode mode) {
    GCDeck* deck = user->GetCurrentDeck();
    GCClientManager& clients = GCClientManager::GetInstance();
    if (deck == nullptr) {
        // Without a deck no hero is placed, but a stage still zeroes its snapshot slots so that
        // none keeps a member from an earlier battle.
        if (mode == StartMode::Stage) {
            for (int i = 0; i < GCClientManager::kSnapshotSlots; ++i) {
                clients.SaveTeamSnapshot(i, 0, 0, 0);
            }
        }
        return;
    }
    // Stays empty for the tower and the week dungeon, which is how PlaceDeckHeroes is told that no
    // snapshot is wanted.
    Game::BattleHeroPlacement::SlotVisitor snapshot;
    if (mode == StartMode::Stage) {
        snapshot = [&clients](int slot, GPMoveObject* hero) {
            // A slot without a hero is written as zeros rather than skipped, which overwrites
            // whatever was saved there before.
            if (hero == nullptr) {
                clients.SaveTeamSnapshot(slot, 0, 0, 0);
            } else {
                clients.SaveTeamSnapshot(slot, hero->GetUID(), hero->GetLevel(),
                                         static_cast<uint32_t>(hero->GetExp()));
            }
        };
    }
    // Tower heroes stand at their places from the start.
    const float walkIn = mode == StartMode::Tower ? 0.0f : kStartWalkIn;
    Game::BattleHeroPlacement::PlaceDeckHeroes(user, deck, kStartFormationKind, walkIn, snapshot);
}

// Each wave the answer carries goes into an empty slot of its mode; a slot still holding a record keeps it.
// Waves beyond the three records read as absent.
template <typename Wave, typename Packet, typename SlotOf>
void StartStoreWaves(const Packet* p, uint32_t waveCount, SlotOf slotOf, GCGame* game) {
    const int count = static_cast<int>(waveCount < 3 ? waveCount : 3);
    for (int j = 0; j < count; ++j) {
        Wave** slot = slotOf(j);
        const Wave* wave = p->GetWave(j);
        // Skipping moves on to the next index instead of ending the loop, so one filled slot or
        // missing wave doesn't hold back the waves after it.
        if (slot == nullptr || *slot != nullptr || wave == nullptr) {
            continue;
        }
        // The slot receives a heap copy of its own, so the battle doesn't depend on the packet
        // staying alive. From here on the non-null pointer also marks the slot as taken.
        Wave* copy = new Wave();
        std::memcpy(copy->GetBytes(), wave->GetBytes(), Wave::kSize);
        *slot = copy;
        // Decided at compile time: the tower and week dungeon versions contain no gold call. It
        // sits after the skip test, so a wave that wasn't stored adds no gold.
        if constexpr (std::is_same_v<Wave, GPPacketDataWave>) {
            game->AddWaveGold(copy->GetStoredValue());
        }
    }
}

// Steps 6 and 7 of every start: the last battle's objects go, the stage state takes the new battle.
void StartResetStage(GCGame* game, uint32_t stageID, uint32_t waveCount) {
    GCClientManager& clients = GCClientManager::GetInstance();
    // Cleanup has to come first, since the lines after it write the new battle's state. Callers
    // run this whole function before entering the play and before StartStoreWaves, which is given
    // the wave count read back from the game.
    clients.CleanupAfterBattle();
    clients.SetStageId(stageID);
    // Capped to the three wave records an answer can hold, so an answer announcing 5 waves gives a
    // battle of 3.
    game->SetWaveCount(waveCount < 3 ? waveCount : 3);
    game->SetGameType(kStartSyncPhase);
    game->SetLastWave(0);
    game->SetWaveOffsetX(kStartWaveOffset);
}

// Settings 1 and 2 map to themselves; every other value, 0 included, gives 4.0.
double StartSpeedOf(uint8_t setting) {
    return setting == 1 ? 1.0 : setting == 2 ? 2.0 : 4.0;
}

} // namespace

// Stores the deck choice and battle serial, checks that the stage is known, then resets the stage
// state, enters the play, places the heroes and stores the waves. Stamina and play mode come last.
bool GCPacketParser::OnPacket261(const GPPacketView& packet) {
    const GPPacket261* p = packet.As<GPPacket261>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    const uint32_t stageID = p->GetStageID();
    const uint8_t deckIndex = static_cast<uint8_t>(p->GetDeckIndex());
    user->SetLastStageID(stageID);
    // Written ahead of StartPrepareHeroes and the verification sum, which both ask the user for
    // the current deck.
    user->SetCurrentDeckIndex(deckIndex);
    user->SetBattleDeckIndex(deckIndex);
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.SetBattleSerial(p->GetBattleValue());
    // An unknown stage stops here, before the last battle is cleaned up or a play is entered. The
    // deck indexes and the serial set above remain.
    if (GPMDBManager::GetInstance().FindStageTemplate(stageID) == nullptr) {
        return false;
    }
    GCGame* game = clients.GetStageState();
    StartResetStage(game, stageID, p->GetWaveCount());
    Game::EnterBattlefieldPlay(static_cast<int>(stageID), 0.0f);
    Game::SetGameSpeed(StartSpeedOf(user->GetBattleSpeed()));
    StartPrepareHeroes(user, StartMode::Stage);
    game->SetDeckVerificationSum(BattleTally::ComputeDeckVerification(user->GetCurrentDeck()));
    game->SetBossInfo(p->GetStartValue1(), p->GetStartValue2(), static_cast<uint8_t>(p->GetStartValue3()));
    StartStoreWaves<GPPacketDataWave>(
        p, game->GetWaveCount(), [game](int j) { return game->GetStageWaveSlot(j); }, game);
    StartSetStamina(user, p->GetStamina(), p->GetStaminaChargeSeconds(), false);
    user->SetPlayMode(kStartStagePlayMode);
    // Reached after the whole start has gone through; the early returns leave the finished flag as
    // it was.
    manager.SetBattleFinished(false);
    return false;
}

// Acts on the stamina refusal alone; other codes change nothing here.
bool GCPacketParser::OnPacket262(const GPPacketView& packet) {
    const GPPacket262* p = packet.As<GPPacket262>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr || p->GetCode() != kStartRefusalStamina) {
        return false;
    }
    user->SetStamina(static_cast<int16_t>(p->GetStamina()));
    // The refusal itself means stamina is short, so charging is switched on without the limit test
    // that StartSetStamina makes.
    user->SetStaminaCharging(1);
    user->SetStaminaChargeTime(static_cast<uint64_t>(clients.GetTimeMs()) +
                               static_cast<uint64_t>(static_cast<int16_t>(p->GetStaminaChargeTime())) *
                                   1000u);
    return false;
}

// Follows the order of the stage start, but stores no last stage and no boss info, charges the
// tower's stamina and drops the saved request when done.
bool GCPacketParser::OnPacket311(const GPPacketView& packet) {
    const GPPacket311* p = packet.As<GPPacket311>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    const uint32_t stageID = p->GetStageID();
    const uint8_t deckIndex = static_cast<uint8_t>(p->GetDeckIndex());
    user->SetCurrentDeckIndex(deckIndex);
    user->SetBattleDeckIndex(deckIndex);
    user->SetTowerTryCount(p->GetTowerFloor());
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.SetBattleSerial(p->GetBattleValue());
    if (GPMDBManager::GetInstance().FindStageTemplate(stageID) == nullptr) {
        // The answer has arrived even though the stage can't be started, so the saved request is
        // dropped here as well as at the normal end.
        GameNetClient::GetInstance().ClearSavedRequest();
        return false;
    }
    GCGame* game = clients.GetStageState();
    StartResetStage(game, stageID, p->GetWaveCount());
    Game::EnterLimitlessTowerPlay(static_cast<int>(stageID));
    Game::SetGameSpeed(StartSpeedOf(user->GetBattleSpeed()));
    StartPrepareHeroes(user, StartMode::Tower);
    game->SetDeckVerificationSum(BattleTally::ComputeDeckVerification(user->GetCurrentDeck()));
    StartStoreWaves<GPTowerWaveData>(
        p, game->GetWaveCount(), [game](int j) { return game->GetTowerWaveSlot(j); }, game);
    StartSetStamina(user, p->GetTowerStamina(), p->GetTowerStaminaChargeSeconds(), true);
    user->SetPlayMode(kStartTowerPlayMode);
    manager.SetBattleFinished(false);
    GameNetClient::GetInstance().ClearSavedRequest();
    return false;
}

// A refused tower start has one effect here: the saved request is dropped, provided the packet
// reads as this type.
bool GCPacketParser::OnPacket312(const GPPacketView& packet) {
    if (packet.As<GPPacket312>() != nullptr) {
        GameNetClient::GetInstance().ClearSavedRequest();
    }
    return false;
}

bool GCPacketParser::OnPacket3071(const GPPacketView& packet) {
    const GPPacket3071* p = packet.As<GPPacket3071>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    const uint32_t stageID = p->GetStageID();
    const uint8_t deckIndex = static_cast<uint8_t>(p->GetDeckIndex());
    user->SetCurrentDeckIndex(deckIndex);
    user->SetBattleDeckIndex(deckIndex);
    user->SetDailyCount(2, static_cast<int32_t>(p->GetDailyCount2()));
    if (GPMDBManager::GetInstance().FindStageTemplate(stageID) == nullptr) {
        return false;
    }
    GCGame* game = clients.GetStageState();
    const uint32_t level = p->GetPlayValue();
    StartResetStage(game, stageID, p->GetWaveCount());
    // Comes after StartResetStage, which begins with the cleanup, and before the play is entered.
    game->SetPlayValue(level);
    Game::EnterWeekDungeonPlay(static_cast<int>(stageID), 0.0f);
    const uint8_t speed = user->GetBattleSpeed();
    // Settings 1 and 2 are applied; with another setting the game speed stays as it is, so the 4.0
    // case of StartSpeedOf isn't used here.
    if (speed == 1 || speed == 2) {
        Game::SetGameSpeed(StartSpeedOf(speed));
    }
    StartPrepareHeroes(user, StartMode::WeekDungeon);
    game->SetDeckVerificationSum(BattleTally::ComputeDeckVerification(user->GetCurrentDeck()));
    StartStoreWaves<GPWeekDungeonWaveData>(
        p, game->GetWaveCount(), [game](int j) { return game->GetWeekDungeonWaveSlot(j); }, game);
    StartSetStamina(user, p->GetStamina(), p->GetStaminaChargeSeconds(), false);
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // Level 0 leaves the stored level bytes alone.
    if (level >= 1) {
        // The five week dungeon level bytes.
        uint8_t levels[kStartWeekDungeonLevels];
        std::memcpy(levels, user->GetWeekDungeonLevels(), sizeof levels);
        // Byte 0 is cleared before the chosen one is set, so choosing 0 still ends with it at 1.
        // With 1,0,1,0,0 stored and 3 chosen, the result is 0,0,1,1,0.
        levels[0] = 0;
        const int chosen = manager.GetOptionWeekDungeonLevel();
        // An option outside 0 to 4 marks no level, which keeps the write inside the array; the
        // cleared byte 0 is still saved.
        if (chosen >= 0 && chosen < kStartWeekDungeonLevels) {
            levels[chosen] = 1;
        }
        user->SetWeekDungeonLevels(levels);
    }
    user->GetInventory()->SetRuby(p->GetRuby());
    user->SetPlayMode(kStartWeekDungeonPlayMode);
    manager.SetBattleFinished(false);
    return false;
}

// Changes no player data: the code and its value go straight to the manager, which shows the
// error.
bool GCPacketParser::OnPacket3072(const GPPacketView& packet) {
    if (const GPPacket3072* p = packet.As<GPPacket3072>()) {
        Game::GameManager::GetInstance().ShowWeekDungeonEnterError(static_cast<int>(p->GetCode()),
                                                                   static_cast<int>(p->GetValue()));
    }
    return false;
}
