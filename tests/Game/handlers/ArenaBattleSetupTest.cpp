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
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/resources/GameDataNameTable.h"
#include "tests/Game/handlers/OperationFixture.h"
#include "devworld/NameTableWriter.h"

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
        // Formation f at level L (key L + 40 (f - 1)) raises the attack of deck slot 1 by 100 + the key
        // percent, for every formation and the levels 5..8 an opponent below holds.
        for (uint32_t f = 1; f <= 4; ++f) {
            for (uint32_t level = 5; level <= 8; ++level) {
                const uint32_t key = level + 40 * (f - 1);
                writer.Add(21).U32(0, key).F32(8, 100.0f + static_cast<float>(key));
            }
        }
    }
    // The setting that gives the formation bonus keys their step: 40 levels a formation.
    void WriteFormationMaxLevel() {
        ASSERT_TRUE(
            TestSupport::NameTableWriter().Add(10009, "ux/setting.txt").Write(m_data.File("gamedata.dat")));
        Game::GameDataNameTable::GetInstance().Load();
        Engine::KeyValueFile settings;
        settings.SetString("fomation_maxlevel", "40");
        Engine::MakeDirectories(Engine::GetDirectoryPath(ResourceFile("ux/setting.txt")));
        ASSERT_TRUE(settings.SaveAs(ResourceFile("ux/setting.txt").c_str(), false));
        settings.SetWriteBack(false);
    }
    // Formations 1..4 of kind 2: formation f stands slot i at x = 100 f + 10 i, z = f.
    static void AddFourFormations() {
        for (int f = 1; f <= 4; ++f) {
            GPFormationPosition::Values values{};
            for (int i = 0; i < GPFormationPosition::kSlotCount; ++i) {
                values[2 * i] = 100.0f * static_cast<float>(f) + 10.0f * static_cast<float>(i);
                values[2 * i + 1] = static_cast<float>(f);
            }
            ASSERT_TRUE(GPFormationPositionTable::GetInstance().AddPosition(2, values));
        }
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

// The answer names the opponent's formation (the byte at 146) and its levels of formations 1..4 (the four
// 16-bit values at 147..154): the opponent's deck stands in that formation and takes its bonus at the
// opponent's level of it.
TEST_F(ArenaBattleSetupTest, TheOpponentStandsInItsFormationWithItsLevelOfThatFormation) {
    WriteFormationMaxLevel();
    AddFourFormations();
    struct Case {
        int8_t formation; // as the answer gives it
        uint32_t standsIn;
        uint32_t key; // the bonus template: level + 40 (formation - 1)
    };
    // Levels 5, 6, 7, 8 of formations 1, 2, 3, 4; formation 0 is formation 1.
    const Case cases[] = {{3, 3, 87}, {4, 4, 128}, {0, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.formation));
        PacketBuilder admitted(1345, 454);
        admitted.U16(6, 5).U32(10, 70).U8(146, static_cast<uint8_t>(c.formation));
        admitted.U16(147, 5).U16(149, 6).U16(151, 7).U16(153, 8);
        admitted.U32(157, kHeroA).U16(157 + 4, 10).U32(157 + 14, kArenaItem);
        GCPacketParser::GetInstance().Dispatch(admitted.Data(), admitted.Size(), GCPacketSource::GameServer);

        GPDeck* enemies = m_user->GetEnemyDeck();
        EXPECT_EQ(enemies->GetFormation(), c.standsIn);
        const GPMoveObject* first = enemies->GetHero(0);
        ASSERT_NE(first, nullptr);
        EXPECT_FLOAT_EQ(first->GetHomePositionX(), 100.0f * static_cast<float>(c.standsIn) + 50.0f)
            << "formation slot 5 of its formation";
        EXPECT_FLOAT_EQ(first->GetPositionZ(), static_cast<float>(c.standsIn));
        const int64_t base = static_cast<int64_t>(first->GetBaseAttack()) + first->GetItemAttack();
        ASSERT_GT(base, 0);
        EXPECT_EQ(first->GetFormationAttack(), GPMoveObject::Truncate((100.0f + static_cast<float>(c.key)) *
                                                                      0.01f * static_cast<float>(base)));
    }
}

} // namespace
