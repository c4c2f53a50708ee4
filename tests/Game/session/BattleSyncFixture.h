#pragma once

// A battle on the real client manager, decks, unit and hero pools, parser and game manager. The test
// registers, before the game's own, handlers of the local notices that do what the game's handlers do to
// the battle state (270 spawns the wave and sets 4, 280 sets 16 and the pause, 441 sets the destination
// and state, 510 idles, 400 runs a scripted turn, 230 removes a unit) and records every notice with the
// phase it met.
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/battle/GPPacket441.h"
#include "Game/protocol/battle/GPPacket510.h"
#include "Game/protocol/battle/GPPacket230.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"
#include "engine/resources/ResourceManager.h"
#include "tests/Game/data/MasterDataFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

namespace BattleSyncBench {

struct Posted {
    uint16_t id = 0;
    // The phase when the handler ran (for the drained notices) or when it was read (for direct reads).
    uint32_t phase = 0;
    std::vector<uint8_t> bytes;
};

struct EnemySetup {
    uint64_t uid = 0;
    float x = 0.0f;
    float z = 0.0f;
    int32_t hp = 100;
};

// What the test handlers share with the test.
struct Bench {
    std::vector<Posted> handled;
    // The phase trail: the phase each handler met and the phase after each frame, repeats dropped.
    std::vector<uint32_t> trail;
    std::vector<std::vector<EnemySetup>> waves;
    // Extra work a test hangs on a notice id, after the built-in reaction.
    std::function<void(uint16_t, const GPPacketView&)> extra;
};

inline Bench& GetBench() {
    static Bench bench;
    return bench;
}

inline void NoteBattleSyncPhase(uint32_t phase) {
    std::vector<uint32_t>& trail = GetBench().trail;
    if (trail.empty() || trail.back() != phase) {
        trail.push_back(phase);
    }
}

inline GCGame* SyncStage() {
    return GCClientManager::GetInstance().GetStageState();
}

inline GPMoveObject* FindBattleUnit(uint32_t type, uint64_t uid) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (type == 1) {
        for (int deck = 0; deck < GCLocalUser::kDeckCount; ++deck) {
            if (GPMoveObject* unit = user->GetDeck(deck)->FindHero(uid)) {
                return unit;
            }
        }
        return nullptr;
    }
    return GCUnitObjectPool::GetInstance().Find(uid, true);
}

inline void SpawnBattleSyncWave() {
    GCGame* stage = SyncStage();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const uint32_t wave = stage->GetWaveIndex();
    Bench& bench = GetBench();
    GCDeck* enemies = user->GetEnemyDeck();
    enemies->Reset();
    if (wave < bench.waves.size()) {
        int slot = 1;
        for (const EnemySetup& enemy : bench.waves[wave]) {
            GCUnitObject* unit = GCUnitObjectPool::GetInstance().Acquire(true);
            ASSERT_NE(unit, nullptr);
            unit->Reset();
            unit->SetType(2);
            unit->SetUID(enemy.uid);
            unit->SetBaseMaxHP(enemy.hp);
            unit->SetHP(enemy.hp);
            unit->SetMoveSpeed(10.0f);
            unit->SetUnitFlag(1);
            // Placed where the entry walk starts, so the walk ends on the next step.
            unit->SetDestination(enemy.x, 0.0f, enemy.z);
            unit->SetPosition(enemy.x - 12.0f, 0.0f, enemy.z);
            ASSERT_TRUE(GCUnitObjectPool::GetInstance().Add(unit, true));
            enemies->AddHero(slot++, unit);
        }
    }
    stage->SetWaveDisplayShown(false);
    stage->SetGameType(4);
}

// The scripted turn: the first living enemy falls (taken off the field by the motion), the first living
// ally steps 1.0 forward and walks home.
inline void RunBattleSyncTurn() {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCDeck* enemies = user->GetEnemyDeck();
    for (int slot = 0; slot < 5; ++slot) {
        GPMoveObject* unit = enemies->GetHero(slot);
        if (unit != nullptr && unit->GetActionState() != 11) {
            unit->SetActionState(11);
            unit->SetDead(1);
            break;
        }
    }
    GCDeck* allies = user->GetCurrentDeck();
    for (int slot = 0; slot < 5; ++slot) {
        GPMoveObject* unit = allies->GetHero(slot);
        if (unit != nullptr && unit->GetActionState() != 11) {
            unit->SetPosition(unit->GetHomePositionX() + 1.0f, 0.0f, unit->GetHomePositionZ());
            unit->SetReturnState(unit->GetHomePositionX(), unit->GetHomePositionY(),
                                 unit->GetHomePositionZ());
            unit->SetCommandTime(clients.GetGameTimeMs());
            break;
        }
    }
}

inline bool HandleBattleSyncNotice(const GPPacketView& packet) {
    Bench& bench = GetBench();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCGame* stage = SyncStage();
    const uint16_t id = packet.GetPacketID();
    NoteBattleSyncPhase(stage->GetGameType());
    bench.handled.push_back({id, stage->GetGameType(),
                             std::vector<uint8_t>(packet.GetData(), packet.GetData() + packet.GetLength())});
    switch (id) {
    case 270:
        SpawnBattleSyncWave();
        break;
    case 280:
        stage->SetGameType(16);
        clients.SetPhaseDeadline(clients.GetGameTimeMs() + 2000);
        stage->AdvanceWave();
        break;
    case 441: {
        const GPPacket441* p = packet.As<GPPacket441>();
        if (GPMoveObject* unit = FindBattleUnit(p->GetObjectType(), p->GetObjectUID())) {
            if (p->GetActionState() == 3) {
                unit->SetMoveState(p->GetX(), p->GetY(), p->GetZ());
                unit->SetCommandTime(clients.GetGameTimeMs());
            } else if (p->GetActionState() == 11) {
                unit->SetPosition(p->GetX(), p->GetY(), p->GetZ());
                unit->SetDestination(p->GetX(), p->GetY(), p->GetZ());
                unit->SetCommandTime(clients.GetGameTimeMs());
            }
        }
        break;
    }
    case 510: {
        const GPPacket510* p = packet.As<GPPacket510>();
        if (GPMoveObject* unit = FindBattleUnit(p->GetObjectType(), p->GetObjectUID())) {
            unit->SetIdleState();
            unit->SetMoveFlag(static_cast<uint8_t>(p->GetMoveFlag()));
        }
        break;
    }
    case 400:
        RunBattleSyncTurn();
        break;
    case 230: {
        const uint64_t uid = packet.As<GPPacket230>()->GetUnitUID();
        GCDeck* enemies = clients.GetUser()->GetEnemyDeck();
        if (const int slot = enemies->GetHeroSlot(uid)) {
            enemies->RemoveHero(slot);
        }
        GCUnitObjectPool& pool = GCUnitObjectPool::GetInstance();
        pool.RemoveAndRelease(pool.Find(uid, true), true);
        break;
    }
    default:
        break;
    }
    if (bench.extra) {
        bench.extra(id, packet);
    }
    return true;
}

// Every local notice the battle sync posts.
constexpr uint16_t kSyncNoticeIds[] = {230, 270, 280, 320,  330,  360,  370,  391,  400,
                                       441, 451, 470, 510,  530,  630,  700,  730,  760,
                                       770, 781, 790, 1348, 1356, 3073, 3074, 3409, 3410};

class BattleSyncTest : public MasterData::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        // The pools the battle plays switch between caching modes when they load and finish.
        Game::ResourceManager::GetInstance()->Initialize();
        GetBench() = Bench();
        Game::GameManager::SetInstance(&m_manager);
        GCPacketParser& parser = GCPacketParser::GetInstance();
        for (uint16_t id : kSyncNoticeIds) {
            ASSERT_TRUE(parser.RegisterHandler(id, &HandleBattleSyncNotice)) << id;
        }
        ASSERT_TRUE(m_manager.InitNetworkObjects());
        m_clients.SetStageId(1101);
        m_user = m_clients.GetUser();
        m_user->SetCurrentDeckIndex(0);
        m_user->SetPlayMode(2);
        m_user->SetBattleSpeed(2);
    }

    void TearDown() override {
        GetBench() = Bench();
        Game::GameManager::SetInstance(nullptr);
        MasterDataTest::TearDown();
    }

    // A hero of the hero pool at its home point in the deck's slot (1..5).
    GCHero* AddAlly(int deckIndex, int slot, uint64_t uid, float homeX, float homeZ) {
        GCHero* hero = GCHeroPool::GetInstance().Acquire(true);
        EXPECT_NE(hero, nullptr);
        hero->Reset();
        hero->SetType(1);
        hero->SetUID(uid);
        hero->SetBaseMaxHP(100);
        hero->SetHP(100);
        hero->SetMoveSpeed(10.0f);
        hero->SetHomePosition(homeX, 0.0f, homeZ);
        hero->SetPosition(homeX, 0.0f, homeZ);
        hero->SetIdleState();
        EXPECT_TRUE(GCHeroPool::GetInstance().Add(hero, true));
        EXPECT_EQ(m_user->GetDeck(deckIndex)->AddHero(slot, hero), 1);
        return hero;
    }

    // Between a test's cases: the current deck emptied and the heroes and units of these uids back out of
    // their pools.
    void RemoveCaseObjects(std::initializer_list<uint64_t> heroes, std::initializer_list<uint64_t> units) {
        m_user->GetCurrentDeck()->Reset();
        GCHeroPool& heroPool = GCHeroPool::GetInstance();
        for (const uint64_t uid : heroes) {
            heroPool.RemoveAndRelease(heroPool.Find(uid, true), true);
        }
        GCUnitObjectPool& unitPool = GCUnitObjectPool::GetInstance();
        for (const uint64_t uid : units) {
            unitPool.RemoveAndRelease(unitPool.Find(uid, true), true);
        }
    }

    GCUnitObject* AddUnit(uint64_t uid, float x, float z) {
        GCUnitObject* unit = GCUnitObjectPool::GetInstance().Acquire(true);
        EXPECT_NE(unit, nullptr);
        unit->Reset();
        unit->SetType(2);
        unit->SetUID(uid);
        unit->SetMoveSpeed(10.0f);
        unit->SetPosition(x, 0.0f, z);
        unit->SetIdleState();
        EXPECT_TRUE(GCUnitObjectPool::GetInstance().Add(unit, true));
        return unit;
    }

    // One frame of the game manager's network tick, the clocks advanced by the step.
    void Frame(uint32_t stepMs = 100) {
        m_clockMs += stepMs;
        m_manager.SetNetworkClocksForTest(m_clockMs / 1000.0, m_clockMs / 1000.0);
        m_manager.UpdateNetwork(stepMs / 1000.0);
        NoteBattleSyncPhase(SyncStage()->GetGameType());
    }
    // Frames until the phase is reached (bounded); whether it was.
    bool RunUntilPhase(uint32_t phase, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (SyncStage()->GetGameType() == phase) {
                return true;
            }
            Frame();
        }
        return SyncStage()->GetGameType() == phase;
    }

    // The notices posted so far and not yet handled, oldest first; the queue is emptied.
    static std::vector<Posted> TakeQueued() {
        GCPacketParser& parser = GCPacketParser::GetInstance();
        std::vector<Posted> out;
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            Posted p;
            p.id = static_cast<uint16_t>(buffer->bytes[2] | buffer->bytes[3] << 8);
            p.phase = SyncStage()->GetGameType();
            p.bytes.assign(buffer->bytes, buffer->bytes + buffer->length);
            out.push_back(p);
            parser.GetFreePool()->Push(buffer);
        }
        return out;
    }
    static std::vector<uint16_t> Ids(const std::vector<Posted>& posted) {
        std::vector<uint16_t> ids;
        for (const Posted& p : posted) {
            ids.push_back(p.id);
        }
        return ids;
    }
    static std::vector<uint16_t> HandledIds() { return Ids(GetBench().handled); }
    static size_t CountHandled(uint16_t id) {
        size_t n = 0;
        for (const Posted& p : GetBench().handled) {
            n += p.id == id ? 1 : 0;
        }
        return n;
    }
    template <class T> static T ReadAt(const Posted& p, size_t offset) {
        T value{};
        if (offset + sizeof value <= p.bytes.size()) {
            std::memcpy(&value, p.bytes.data() + offset, sizeof value);
        }
        return value;
    }

    Game::GameManager m_manager;
    GCClientManager& m_clients = GCClientManager::GetInstance();
    GCLocalUser* m_user = nullptr;
    uint64_t m_clockMs = 1000;
};

} // namespace BattleSyncBench
