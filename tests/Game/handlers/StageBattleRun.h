#pragma once

// A whole stage battle for tests and benchmarks: the start answer, then the battle sync, the battle
// computation and the turn handlers, all real, carry five heroes against a wave of three until one side
// falls. Every packet the parser dispatches is recorded on its way to the game's own handler; a battle play
// stands in for the scene's characters and plays their animations at once.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseBattlePlay.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "engine/core/DataPath.h"
#include "engine/resources/ResourceManager.h"
#include "tests/Game/battle/BattleFixture.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "devworld/GameServerPeer.h"
#include "devworld/TempDir.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace StageBattleRun {

constexpr uint32_t kRunHero = 1001;
constexpr uint32_t kRunEnemy = 1002;
constexpr uint32_t kRunStage = 2001;
constexpr uint32_t kRunSkill = 10;
constexpr Game::PlayType kRunBattlefield = 7;
constexpr uint64_t kRunSeed = 20261215;

struct RunPacket {
    uint16_t id = 0;
    std::vector<uint8_t> bytes;
    bool operator==(const RunPacket&) const = default;
};

inline std::vector<RunPacket>& RunTrace() {
    static std::vector<RunPacket> trace;
    return trace;
}

// Dispatches of each id since the trace was last cleared, kept as the packets pass.
inline std::unordered_map<uint16_t, size_t>& RunSeenCounts() {
    static std::unordered_map<uint16_t, size_t> counts;
    return counts;
}

inline void RunClearTrace() {
    RunTrace().clear();
    RunSeenCounts().clear();
}

inline size_t RunSeen(uint16_t id) {
    const auto found = RunSeenCounts().find(id);
    return found != RunSeenCounts().end() ? found->second : 0;
}

// Notes the packet, then hands it to the handler the game registers for its id.
inline bool RunRecordThenHandle(const GPPacketView& view) {
    static const std::unordered_map<uint16_t, GCPacketParser::Handler> handlers = [] {
        std::unordered_map<uint16_t, GCPacketParser::Handler> table;
        int count = 0;
        const GCPacketParser::HandlerRow* rows = GCPacketParser::GetHandlerTable(&count);
        for (int i = 0; i < count; ++i) {
            table.emplace(rows[i].id, rows[i].handler);
        }
        return table;
    }();
    RunTrace().push_back(
        {view.GetPacketID(), std::vector<uint8_t>(view.GetData(), view.GetData() + view.GetLength())});
    ++RunSeenCounts()[view.GetPacketID()];
    const auto found = handlers.find(view.GetPacketID());
    return found != handlers.end() ? found->second(view) : false;
}

// A character of either side by its uid.
inline GPMoveObject* RunUnit(long long uid) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    for (GPDeck* deck :
         {static_cast<GPDeck*>(user->GetCurrentDeck()), static_cast<GPDeck*>(user->GetEnemyDeck())}) {
        if (GPMoveObject* unit = deck->FindHero(static_cast<uint64_t>(uid))) {
            return unit;
        }
    }
    return nullptr;
}

// The scene's part of the battle, with characters known by their uid.
class RunBattlePlay : public Game::BaseBattlePlay {
public:
    RunBattlePlay() : BaseBattlePlay(kRunBattlefield) {}
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
    void Update(double, double, double, double) override {}
    void Render() override {}
    int FindHeroObject(long long uid) override { return static_cast<int>(uid); }
    int FindUnitObject(long long uid) override { return static_cast<int>(uid); }
    // The characters' animations: a normal attack lands its hit and ends, a critical one lands one blow
    // and ends, a fallen character's death animation ends.
    void OnCharacterNormalAttackBegin(int index, int target) override {
        GPMoveObject* a = RunUnit(index);
        GPMoveObject* b = RunUnit(target);
        if (a != nullptr && b != nullptr) {
            PostLocalPacket460(a, b, {}, {});
            PostLocalPacket480(a);
        }
    }
    void OnCharacterCriticalAttackBegin(int index, int target, bool) override {
        GPMoveObject* a = RunUnit(index);
        GPMoveObject* b = RunUnit(target);
        if (a != nullptr && b != nullptr) {
            PostLocalPacket550(1, a, b, {}, {});
            PostLocalPacket560(a);
        }
    }
    // A skill's prepare animation ends in its attack (at once for a skill that skips the move), whose one
    // hit lands before the skill ends.
    void OnCharacterSkillPrepare(int index, int, const Engine::ArrayOf<int>& targets, bool, bool noMove,
                                 bool) override {
        GPMoveObject* a = RunUnit(index);
        GPMoveObject* b = targets.count > 0 ? RunUnit(targets[0]) : nullptr;
        if (a == nullptr) {
            return;
        }
        if (noMove || b == nullptr) {
            OnCharacterSkillAttackBegin(index);
        } else {
            PostLocalPacket620(a, b, 0);
        }
    }
    void OnCharacterSkillAttackBegin(int index) override {
        if (GPMoveObject* a = RunUnit(index)) {
            PostLocalPacket635(1, a, {}, {});
            PostLocalPacket690(a);
        }
    }
    void OnCharacterDead(int index, int) override {
        if (GPMoveObject* unit = RunUnit(index)) {
            PostLocalPacket740(unit);
        }
    }
    void OnBattleEnd(bool heroSide, bool unitSide, bool) override {
        ends.push_back(std::string(heroSide ? "heroes" : "") + (unitSide ? "units" : ""));
    }
    // The stage play opens its clear screen from here.
    void OnClearStageReward(int kind) override { clears.push_back(kind); }
    std::vector<std::string> ends;
    std::vector<int> clears;
};

// One enemy entry of the wave record at `at`: template, level 3, attack, defence, max HP, scale 1, slot.
inline void RunWaveEntry(PacketBuilder& p, size_t at, uint8_t slot, uint32_t attack, uint32_t maxHP) {
    p.U32(at, kRunEnemy).U16(at + 5, 3).U32(at + 7, attack).U32(at + 11, 20).U32(at + 15, maxHP);
    p.U32(at + 19, 0x00030064).U16(at + 23, 11).U16(at + 25, 13).U16(at + 27, 15).U16(at + 29, 17);
    p.U32(at + 31, 0x3F800000).U8(at + 35, 1).U8(at + 36, slot);
}

// Attack, defence, HP, a melee range, attack and walking speeds, body width and the hit frame.
inline TestSupport::MasterDataRecord& RunStats(TestSupport::MasterDataRecord& hero, uint32_t attack,
                                               uint32_t maxHP) {
    hero.U32(172, attack).U32(180, 10).U32(184, maxHP).F32(210, 2.0f).U32(218, 10).F32(222, 10.0f);
    return hero.F32(245, 0.5f).I16(226, 6);
}

inline size_t RunCount(const std::vector<RunPacket>& trace, uint16_t id) {
    size_t n = 0;
    for (const RunPacket& p : trace) {
        n += p.id == id ? 1 : 0;
    }
    return n;
}

// One battle from the start answer; frames of 50 ms of the game manager's network tick run it.
class StageBattle {
public:
    struct Options {
        uint32_t enemyAttack = 5;
        uint32_t enemyHP = 50;
        // The friend whose hero helps, or null.
        const char* helper = nullptr;
        // The game server the client talks to, or null for none.
        TestSupport::GameServerPeer* peer = nullptr;
    };

    // The data folder, master data, handlers, plays, heroes and the start answer; false when a step fails.
    bool Start(const Options& options) {
        RunClearTrace();
        m_clockMs = 70000;
        m_pressed = false;
        m_data = std::make_unique<TestSupport::TempDir>();
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s",
                      m_data->Path().c_str());
        Game::ResourceManager::GetInstance()->SetResourceFolder("res");
        MasterData::MasterDataWriter writer;
        // The heroes' skill: 60 damage to every enemy, in one hit.
        RunStats(MasterData::AddHero(writer, kRunHero), 80, 400).U32(269, kRunSkill);
        BattleTesting::AddEffectRecord(writer, 1, 1, 60);
        BattleTesting::AddModuleRecord(writer, 1, kRunSkill, 1);
        BattleTesting::AddSkillRecord(writer, kRunSkill, 1, 0, 15);
        BattleTesting::AddHitData(writer, kRunHero, static_cast<int32_t>(kRunSkill), {5}, {100});
        RunStats(MasterData::AddHero(writer, kRunEnemy), options.enemyAttack, options.enemyHP);
        MasterData::AddStage(writer, kRunStage, 0, 1);
        MasterData::AddFormationPosition(writer, 1, 2, 0.0f);
        if (!writer.Write(m_data->File("res/run.mdb")) || !GPMDBManager::GetInstance().Load("run.mdb")) {
            return false;
        }

        GCPacketParser& parser = GCPacketParser::GetInstance();
        int count = 0;
        const GCPacketParser::HandlerRow* rows = GCPacketParser::GetHandlerTable(&count);
        for (int i = 0; i < count; ++i) {
            parser.RegisterHandler(rows[i].id, &RunRecordThenHandle);
        }
        Game::GameManager& manager = Game::GameManager::GetInstance();
        if (!manager.InitNetworkObjects()) {
            return false;
        }
        GCClientManager& clients = GCClientManager::GetInstance();
        if (options.peer != nullptr) {
            clients.SetNetworkEnabled(true);
            clients.SetGameSendMode(0);
            if (!options.peer->Connect(GameNetClient::GetInstance())) {
                return false;
            }
        }
        GCLocalUser* user = clients.GetUser();

        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        Engine::PointerTo<Game::LoadingPlay> loading;
        loading.Create();
        plays.SetPlay(Game::LoadingPlay::kType, loading);
        Engine::PointerTo<RunBattlePlay> play;
        play.Create();
        plays.SetPlay(kRunBattlefield, play);
        m_play = play.Get();

        PacketBuilder heroes(250, 10 + 31 * 5);
        heroes.U32(6, 5);
        for (uint32_t i = 0; i < 5; ++i) {
            heroes.U64(10 + 31 * i, 901 + i)
                .U32(18 + 31 * i, kRunHero)
                .U16(23 + 31 * i, 3)
                .U32(37 + 31 * i, 1);
        }
        Deliver(heroes, GCPacketSource::GameServer);
        for (int slot = 1; slot <= 5; ++slot) {
            GCHero* hero = GCHeroPool::GetInstance().Find(900 + static_cast<uint64_t>(slot), true);
            if (hero == nullptr || user->GetDeck(0)->AddHero(slot, hero) != 1) {
                return false;
            }
        }
        user->GetDeck(0)->SetFormation(1);
        // The heroes cast their skills as they come ready.
        user->SetAutoBattle(1);
        clients.SetTimeMs(50000);
        clients.SetGameTimeMs(70000);
        GCRandom::Seed(kRunSeed);

        PacketBuilder start(261, 1032);
        start.U32(6, kRunStage).U32(10, 1).U8(14, 0).U32(15, 9).U32(19, 3).U8(23, 1);
        start.U16(24, 6).U16(26, 40).U64(1024, 0xABCDEF01);
        start.U32(28, 50).U32(32, 5).U32(36, 3);
        for (uint8_t slot = 1; slot <= 3; ++slot) {
            RunWaveEntry(start, 40 + 64 * (slot - 1u), slot, options.enemyAttack, options.enemyHP);
        }
        Deliver(start, GCPacketSource::GameServer);
        if (options.helper != nullptr) {
            GCGame* game = clients.GetStageState();
            game->SetSelectedWildCard(0, 0, 0, options.helper, 1);
            game->SetWildCardState(1);
        }
        plays.ChangePlay(kRunBattlefield, false, false, true);
        clients.StartBattleSync();
        return true;
    }

    // One frame; after the first attack the player presses the first hero's skill button once.
    void Frame() {
        if (!m_pressed && RunSeen(480) == 1) {
            PacketBuilder press(580, 18);
            press.U64(6, 901).U32(14, kRunSkill);
            GCPacketParser::GetInstance().PushPacket(press.Data(), static_cast<int>(press.Size()),
                                                     GCPacketSource::Local);
            m_pressed = true;
        }
        m_clockMs += 50;
        Game::GameManager& manager = Game::GameManager::GetInstance();
        manager.SetNetworkClocksForTest(m_clockMs / 1000.0, m_clockMs / 1000.0);
        manager.UpdateNetwork(0.05);
    }

    // A side fell: the victory or the party-wiped-out notice was dispatched.
    bool Ended() const { return RunSeen(790) + RunSeen(760) != 0; }

    // Frames after the end until the packet of the id was dispatched (bounded in count and time).
    bool RunUntilSeen(uint16_t id, int maxFrames = 2000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int frame = 0; frame < maxFrames && RunSeen(id) == 0; ++frame) {
            if (std::chrono::steady_clock::now() > deadline) {
                break;
            }
            Frame();
            TestSupport::GameServerPeer::PumpOnce(GameNetClient::GetInstance());
            Game::GameManager::GetInstance().ProcessReceivedPackets();
            // The server's answer comes over the loopback link in its own time.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return RunSeen(id) != 0;
    }

    // Frames until a side falls (bounded); the dispatched packets.
    const std::vector<RunPacket>& RunToEnd(int maxFrames = 6000) {
        for (int frame = 0; frame < maxFrames && !Ended(); ++frame) {
            Frame();
        }
        return RunTrace();
    }

    static void Deliver(const PacketBuilder& packet, GCPacketSource source) {
        GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()), source);
        Game::GameManager::GetInstance().ProcessReceivedPackets();
    }

    RunBattlePlay* Play() const { return m_play; }

private:
    std::unique_ptr<TestSupport::TempDir> m_data;
    RunBattlePlay* m_play = nullptr;
    uint64_t m_clockMs = 70000;
    bool m_pressed = false;
};

} // namespace StageBattleRun
