// The way back from a battle to the village over the real parser queue and game manager: the battle
// result's return puts the deck back as it entered the battle, and the village arrival shows the pending
// popups and the attendance day at the arrivals that call for them.
#include <cstring>

#include <gtest/gtest.h>

#include "Game/data/records/GCDeck.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/VillagePlay.h"
#include "tests/Game/handlers/OperationFixture.h"

namespace {

using namespace Operations;

class BattleReturnTest : public OperationTest {
protected:
    void SetUp() override {
        OperationTest::SetUp();
        m_village.Create();
        // A player past the tutorial: no step is due at the arrival.
        std::memset(m_user->GetTutorialFlags(), 1, GPUserInfo::kTutorialFlagCount);
    }
    // Slot places of formations 2 and 3 for the skills that move heroes.
    void AddMasterData(MasterData::MasterDataWriter& writer) override {
        MasterData::AddFormationPosition(writer, 2, 2);
        MasterData::AddFormationPosition(writer, 3, 2, 50.0f);
    }
    // The village arrives as the loading play hands over to it: the village play is loaded, then the
    // client manager hears of the arrival; `returning` gives it a screen to reopen.
    void Arrive(bool returning) {
        m_village->Reset();
        if (returning) {
            m_village->SetReturnToArenaMain();
        }
        m_village->OnPlayModuleLoaded();
        GCClientManager::GetInstance().OnVillageEntered();
    }
    Engine::PointerTo<Game::VillagePlay> m_village;
};

TEST_F(BattleReturnTest, TheReturnPutsTheDeckBackInTheOrderAndFormationItEnteredWith) {
    GCHero* first = AddHero(701);
    GCHero* second = AddHero(702);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    GCDeck* deck = m_user->GetCurrentDeck();
    deck->Reset();
    deck->SetHero(1, first);
    deck->SetHero(3, second);
    deck->SetFormation(2);
    // The battle starts with this deck; a skill moves the first hero to the fourth slot, another changes
    // the formation; the first hero ends the battle fallen.
    m_user->SetDeckForBattle(deck);
    Game::MoveUnitToFormationSlot(first, 472, 0, 3, 0);
    ASSERT_EQ(deck->GetHero(3), first);
    Game::ChangeDeckFormation(first, 473, 3, 0, 0);
    ASSERT_EQ(deck->GetFormation(), 3u);
    first->SetBaseMaxHP(500);
    first->SetHP(0);
    first->SetActionState(GPMoveObject::kDeadState);

    // The return to the village, as the result screen posts it.
    ASSERT_TRUE(Deliver(PacketBuilder(391, 10).U32(6, 1), GCPacketSource::Local));
    EXPECT_EQ(deck->GetHero(0), first);
    EXPECT_EQ(deck->GetHero(2), second);
    EXPECT_EQ(deck->GetHero(3), nullptr);
    EXPECT_EQ(deck->GetFormation(), 2u);
    EXPECT_EQ(first->GetTeamSlot(), 1u);
    EXPECT_EQ(m_user->IsSnapshotTaken(), 0) << "the battle's arrangement is used once";
    EXPECT_EQ(first->GetActionState(), GPMoveObject::kIdleState) << "the battle's states are left behind";
    EXPECT_EQ(first->GetHP(), first->GetMaxHP());
}

TEST_F(BattleReturnTest, ThePendingPopupsComeWithTheVillagesTutorialCheckOnlyAndOnAnyArrival) {
    struct Case {
        const char* what;
        bool returning;
        bool popups;
    };
    const Case cases[] = {
        {"a first arrival that reopens a screen", true, false},
        {"an arrival with nothing to reopen", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arrive(c.returning);
        EXPECT_EQ(m_manager.IsLoginPopupsShown(), c.popups);
        EXPECT_EQ(m_manager.GetVillageTutorialCheck(), 0) << "the check is used";
    }
}

TEST_F(BattleReturnTest, AReportedAttendanceDayIsTakenAtTheNextArrivalUnlessABlockingErrorIsOpen) {
    // The first arrival shows the login popups; the day the attendance answer reports comes later.
    Arrive(false);
    ASSERT_TRUE(m_manager.IsLoginPopupsShown());
    const PacketBuilder attendance = PacketBuilder(110, 14).U32(6, 2).U32(10, 5);
    ASSERT_TRUE(Deliver(attendance));
    ASSERT_EQ(m_manager.GetPendingAttendanceDays(), 5u);
    m_manager.SetBlockingErrorShown(true);
    Arrive(true);
    EXPECT_EQ(m_manager.GetPendingAttendanceDays(), 5u) << "held while the blocking error is open";
    m_manager.SetBlockingErrorShown(false);
    Arrive(true);
    EXPECT_EQ(m_manager.GetPendingAttendanceDays(), 0u) << "taken at the arrival";
}

} // namespace
