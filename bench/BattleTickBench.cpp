// One battle tick of a 5-against-5 battle from a fixed seed (skill phase and turn action, the outcome
// posted into the real parser and drained), against pushing and draining the same number of packets with
// empty handlers.
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/battle/GPPacket500.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

bool IgnoreBattlePacket(const GPPacketView&) {
    return true;
}

struct Battle {
    std::vector<std::unique_ptr<GCHero>> heroes;
    std::vector<std::unique_ptr<GCUnitObject>> units;
    GCLocalUser* user = nullptr;
    GCGame* game = nullptr;
};

void Prepare(GPMoveObject* u, uint32_t type, int slot, int32_t attack) {
    u->SetType(type);
    u->SetUID(type * 100u + static_cast<uint64_t>(slot));
    u->SetLevel(1);
    u->CalculateLevelStats(1, 1, 1, 0, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f);
    u->SetBaseAttack(attack);
    u->SetBaseDefence(50 + slot);
    u->SetBaseMaxHP(1000);
    u->SetHP(1000);
    u->SetBaseCritical(static_cast<int16_t>(10 + slot));
    u->SetBaseBlock(static_cast<int16_t>(5 + slot));
    u->SetBaseCounterattack(static_cast<int16_t>(3 * slot));
    u->SetBaseAttackSpeed(static_cast<int16_t>(4 * slot));
}

Battle& SetUpBattle() {
    static Battle battle;
    if (battle.user != nullptr) {
        return battle;
    }
    GCClientManager::GetInstance().CreateUser();
    battle.user = GCClientManager::GetInstance().GetUser();
    battle.game = GCClientManager::GetInstance().GetStageState();
    GCPacketParser& parser = GCPacketParser::GetInstance();
    parser.AllocateBuffers(100);
    for (int id : {430, 500, 520, 570, 600, 610, 700, 730, 750}) {
        parser.RegisterHandler(id, &IgnoreBattlePacket);
    }
    battle.user->GetCurrentDeck()->SetFormation(1);
    battle.user->GetEnemyDeck()->SetFormation(2);
    for (int slot = 1; slot <= 5; ++slot) {
        battle.heroes.push_back(std::make_unique<GCHero>());
        Prepare(battle.heroes.back().get(), 1, slot, 90 + 5 * slot);
        battle.user->GetCurrentDeck()->SetHero(slot, battle.heroes.back().get());
        battle.units.push_back(std::make_unique<GCUnitObject>());
        Prepare(battle.units.back().get(), 2, slot, 80 + 7 * slot);
        battle.user->GetEnemyDeck()->SetHero(slot, battle.units.back().get());
    }
    GCRandom::Seed(20261215);
    battle.game->BuildTurnOrder(battle.user->GetCurrentDeck(), battle.user->GetEnemyDeck());
    return battle;
}

void BM_BattleTick(benchmark::State& state) {
    Battle& battle = SetUpBattle();
    GCRandom::Seed(20261215);
    GCPacketParser& parser = GCPacketParser::GetInstance();
    for (auto _ : state) {
        GCPacketParser::RunBattleTick(battle.user, battle.game);
        benchmark::DoNotOptimize(parser.DispatchQueued());
    }
}
BENCHMARK(BM_BattleTick);

void BM_PushAndDrainOnePacket(benchmark::State& state) {
    SetUpBattle();
    GCPacketParser& parser = GCPacketParser::GetInstance();
    GPPacket500 hit;
    hit.Set(1, 101, 2, 201, 1, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (auto _ : state) {
        parser.PushPacket(hit.GetBytes(), hit.GetSize(), GCPacketSource::Local);
        benchmark::DoNotOptimize(parser.DispatchQueued());
    }
}
BENCHMARK(BM_PushAndDrainOnePacket);

} // namespace
