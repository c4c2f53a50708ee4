#pragma once

// A started client over master data written to a file, with the change entries of the operation answers
// written at their offsets and delivered through the parser's queue and the game manager's drain.
#include <cstdint>

#include <gtest/gtest.h>

#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketBase.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/handlers/PacketBuilder.h"

namespace Operations {

constexpr uint32_t kHeroA = 1001;
constexpr uint32_t kHeroB = 1002;
constexpr uint32_t kItemA = 5001;
constexpr uint32_t kItemB = 5002;
// Hero templates with a book place: zone 3 entry 7 and zone 4 entry 1 (grid 2/6 and 3/0).
constexpr uint32_t kBookHeroA = 1011;
constexpr uint32_t kBookHeroB = 1012;

// A hero change entry (31 bytes) at `at`.
inline void HeroChange(PacketBuilder& p, size_t at, uint64_t uid, uint32_t templateID, uint32_t kind,
                       uint8_t enchant = 0, int16_t points = 40) {
    p.U64(at, uid)
        .U32(at + 8, templateID)
        .U16(at + 13, 3)
        .U8(at + 19, enchant)
        .U16(at + 20, static_cast<uint16_t>(points))
        .U32(at + 27, kind);
}
// An item change entry (32 bytes) at `at`.
inline void ItemChange(PacketBuilder& p, size_t at, uint64_t uid, uint32_t templateID, uint32_t kind,
                       uint8_t slot = 0, uint64_t owner = 0) {
    p.U64(at, uid)
        .U64(at + 8, owner)
        .U32(at + 16, templateID)
        .U32(at + 20, 77)
        .U8(at + 24, slot)
        .U32(at + 28, kind);
}

class OperationTest : public MasterData::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        // Made again, the manager reads and writes its settings file in this test's folder.
        Game::GameManager::ResetInstance();
        MasterData::MasterDataWriter writer;
        for (uint32_t hero : {kHeroA, kHeroB, kBookHeroA, kBookHeroB}) {
            MasterData::AddHero(writer, hero);
        }
        MasterData::AddItem(writer, kItemA);
        MasterData::AddItem(writer, kItemB);
        MasterData::AddStage(writer, 1, 0, 1); // the village
        MasterData::AddStageMap(writer, 3, 7, kBookHeroA, 21);
        MasterData::AddStageMap(writer, 4, 1, kBookHeroB, 22);
        AddMasterData(writer);
        ASSERT_TRUE(Load(writer));
        ASSERT_TRUE(m_manager.InitNetworkObjects());
        m_user = GCClientManager::GetInstance().GetUser();
        ASSERT_NE(m_user, nullptr);
    }

    // More records for a test's own fixture.
    virtual void AddMasterData(MasterData::MasterDataWriter&) {}

    bool Deliver(const PacketBuilder& packet, GCPacketSource source = GCPacketSource::GameServer) {
        const bool queued =
            GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()), source);
        m_manager.ProcessReceivedPackets();
        return queued;
    }

    // Through the 250 answer's hero list, as the server adds heroes.
    GCHero* AddHero(uint64_t uid, uint32_t templateID = kHeroA) {
        PacketBuilder p(250, 10 + 31);
        p.U32(6, 1);
        HeroChange(p, 10, uid, templateID, 1);
        EXPECT_TRUE(Deliver(p));
        return GCHeroPool::GetInstance().Find(uid, true);
    }
    // Through the 240 answer's item list.
    GPItem* AddItem(uint64_t uid, uint32_t templateID = kItemA) {
        PacketBuilder p(240, 28 + 32);
        p.U32(20, 1);
        ItemChange(p, 28, uid, templateID, 1);
        EXPECT_TRUE(Deliver(p));
        return GCItemPool::GetInstance().Find(uid, true);
    }
    // An item moved from the inventory list into a hero's slot, as equipping leaves it.
    GPItem* EquipNew(GCHero* hero, uint64_t uid, int slot, uint32_t templateID = kItemA) {
        GPItem* item = AddItem(uid, templateID);
        EXPECT_NE(item, nullptr);
        EXPECT_EQ(m_user->GetInventory()->RemoveItem(uid), item);
        item->SetOwnerUID(hero->GetUID());
        item->SetEquipSlot(static_cast<uint8_t>(slot));
        EXPECT_TRUE(hero->SetEquipItem(slot, item));
        return item;
    }

    // A request the game client keeps for a resend, sent while unconnected.
    void RetainRequest(uint16_t id, size_t size) {
        GCClientManager::GetInstance().SetNetworkEnabled(true);
        PacketBuilder request(id, size);
        GameNetClient& game = GameNetClient::GetInstance();
        game.SendPacket(reinterpret_cast<GPPacketBase*>(const_cast<uint8_t*>(request.Data())),
                        static_cast<int>(request.Size()));
        ASSERT_EQ(game.GetSavedRequestLength(), size) << id << " is kept";
    }
    static uint32_t SavedLength() { return GameNetClient::GetInstance().GetSavedRequestLength(); }

    static bool PoolsAllFree() {
        const GCItemPool& items = GCItemPool::GetInstance();
        const GCHeroPool& heroes = GCHeroPool::GetInstance();
        return items.GetFreeCount() == items.GetAllocatedCount() &&
               heroes.GetFreeCount() == heroes.GetAllocatedCount();
    }

    Game::GameManager& m_manager = Game::GameManager::GetInstance();
    GCLocalUser* m_user = nullptr;
};

} // namespace Operations
