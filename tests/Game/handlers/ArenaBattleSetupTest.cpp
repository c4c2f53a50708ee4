// The arena battle built from the arena start answer (1345) through the parser: the own deck at its
// formation places, the opponent's heroes as enemy units from the pool with their items' stats, and the
// auto-battle toggle left in the parser's queue.
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/plays/ArenaModel.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/session/BattleTally.h"
#include "tests/Game/handlers/OperationFixture.h"

namespace {

using namespace Operations;

constexpr uint32_t kArenaItem = 5101;
// A hybrid (job 5) leader of grade 3: 24 attack at level 30, ten percent more per level above.
constexpr uint32_t kHybridLeader = 1003;

class ArenaBattleSetupTest : public OperationTest {
protected:
    void AddMasterData(MasterData::MasterDataWriter& writer) override {
        MasterData::AddStage(writer, Game::ArenaModel::kArenaStage, 0, 500);
        MasterData::AddItem(writer, kArenaItem).U8(84, 1).I16(85, 1).U32(87, 120).U32(95, 900);
        MasterData::AddHero(writer, kHybridLeader, 0, 3).I16(168, 5);
    }
    // Formation kind 2, number 1: slot i at x = 10 i + 1, z = i + 0.5.
    static void AddFormation() {
        GPFormationPosition::Values values{};
        for (int i = 0; i < GPFormationPosition::kSlotCount; ++i) {
            values[2 * i] = 10.0f * static_cast<float>(i) + 1.0f;
            values[2 * i + 1] = static_cast<float>(i) + 0.5f;
        }
        ASSERT_TRUE(GPFormationPositionTable::GetInstance().AddPosition(2, values));
    }
    static uint16_t QueuedIds(std::vector<uint16_t>& ids) {
        GCPacketParser& parser = GCPacketParser::GetInstance();
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            ids.push_back(GPWire::LoadU16(buffer->bytes + 2));
            parser.GetFreePool()->Push(buffer);
        }
        return static_cast<uint16_t>(ids.size());
    }
};

TEST_F(ArenaBattleSetupTest, TheStartAnswerBuildsBothSides) {
    AddFormation();
    GCHero* own = AddHero(71);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(m_user->GetDeck(3)->AddHero(2, own), 1);
    m_user->GetDeck(3)->SetFormation(1);
    m_user->SetAutoBattle(1);

    PacketBuilder admitted(1345, 454);
    admitted.U16(6, 5).U32(10, 70).U16(149, 1);
    // Entries 0 and 2 hold heroes; entry 1 has template 0 and stays empty.
    for (int i : {0, 2}) {
        const size_t at = 157 + 44 * static_cast<size_t>(i);
        admitted.U32(at, kHeroA).U16(at + 4, 10).U32(at + 14, kArenaItem).U8(at + 38, 0);
    }
    GCPacketParser::GetInstance().Dispatch(admitted.Data(), admitted.Size(), GCPacketSource::GameServer);

    GCGame* game = GCClientManager::GetInstance().GetStageState();
    EXPECT_TRUE(game->IsSpeedLocked());
    EXPECT_EQ(game->GetWaveCount(), 1u);
    EXPECT_EQ(game->GetGameType(), 2u) << "the battle phase of every start";
    EXPECT_EQ(m_manager.GetGameSpeed(), 1.0);
    EXPECT_EQ(m_user->GetAutoBattle(), 0);
    EXPECT_EQ(m_user->GetPlayMode(), 6u);
    EXPECT_NE(game->GetDeckVerificationSum(), 0u);
    EXPECT_EQ(game->GetDeckVerificationSum(), BattleTally::ComputeDeckVerification(m_user->GetDeck(3)))
        << "the sum of the arena deck that entered";
    std::vector<uint16_t> queued;
    QueuedIds(queued);
    EXPECT_NE(std::find(queued.begin(), queued.end(), 410), queued.end()) << "the auto-battle toggle";

    // Own slot index 1 of the formation, entered 15 to the left of home.
    EXPECT_FLOAT_EQ(own->GetPositionX(), 11.0f - 15.0f);
    EXPECT_FLOAT_EQ(own->GetHomePositionX(), 11.0f);
    EXPECT_FLOAT_EQ(own->GetPositionZ(), 1.5f);

    GPDeck* enemies = m_user->GetEnemyDeck();
    const GPMoveObject* first = enemies->GetHero(0);
    const GPMoveObject* third = enemies->GetHero(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(enemies->GetHero(1), nullptr) << "template 0 leaves its slot empty";
    // Enemy entry i at formation slot i + 5, entered 15 to the right of home.
    EXPECT_FLOAT_EQ(first->GetHomePositionX(), 51.0f);
    EXPECT_FLOAT_EQ(first->GetPositionX(), 66.0f);
    EXPECT_FLOAT_EQ(third->GetPositionX(), 71.0f + 15.0f);
    EXPECT_FLOAT_EQ(third->GetPositionZ(), 7.5f);
    EXPECT_EQ(first->GetTemplateID(), kHeroA);
    EXPECT_EQ(first->GetLevel(), 10);
    EXPECT_GT(first->GetItemAttack(), 0) << "the weapon's stats came along";
    EXPECT_GT(first->GetItemMaxHP(), 0);
    EXPECT_EQ(static_cast<const GCUnitObject*>(first)->GetSpawnValue1(), 0u) << "no accessory in slot 3";

    // Both orders are saved for the restore after the battle; only the own one is marked.
    EXPECT_EQ(m_user->GetAllySnapshotUID(1), own->GetUID());
    EXPECT_EQ(m_user->GetAllySnapshotUID(0), 0u);
    EXPECT_EQ(m_user->GetEnemySnapshotUID(0), first->GetUID());
    EXPECT_EQ(m_user->GetEnemySnapshotUID(2), third->GetUID());
    EXPECT_EQ(m_user->GetEnemySnapshotFormation(), 1u);
    EXPECT_EQ(own->GetTeamSlot(), 2u);
    EXPECT_EQ(third->GetTeamSlot(), 3u);
    EXPECT_NE(m_user->IsSnapshotTaken(), 0);
}

// The opponent's leader comes with its record in the start answer: its hero template and level give the
// enemy deck the leader's bonus.
TEST_F(ArenaBattleSetupTest, TheOpponentsLeaderGivesTheEnemyDeckItsBonus) {
    AddFormation();
    struct Case {
        uint32_t leader;
        int16_t level;
        int32_t attack;
    };
    const Case cases[] = {{kHybridLeader, 30, 24}, {kHybridLeader, 40, 48}, {0, 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leader << " at " << c.level);
        PacketBuilder admitted(1345, 454);
        admitted.U16(6, 5).U32(10, 70).U16(149, 1);
        admitted.U32(14 + 81, c.leader).U16(435, static_cast<uint16_t>(c.level));
        admitted.U32(157, kHeroA).U16(157 + 4, 10);
        GCPacketParser::GetInstance().Dispatch(admitted.Data(), admitted.Size(), GCPacketSource::GameServer);
        const GPMoveObject* enemy = m_user->GetEnemyDeck()->GetHero(0);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->GetLeaderAttack(), c.attack);
    }
}

} // namespace
