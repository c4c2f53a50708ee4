// The skill move answer (620) sets the speed of a skill's dash from its move window, and the battle sync
// moves the hero towards the strike point at that speed.
#include "Game/session/ClientStateHelpers.h"
#include "tests/Game/session/BattleSyncFixture.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using BattleSyncBench::BattleSyncTest;

constexpr uint32_t kDashHero = 4101;
constexpr uint32_t kDashSkill = 4102;

TEST_F(BattleSyncTest, TheSkillMoveAnswerSetsTheDashSpeedTheSyncMovesWith) {
    struct Case {
        const char* name;
        uint32_t windowFrames;
        uint32_t elapsedMs;
        float share; // of the way to the strike point covered after the elapsed time
    };
    const Case cases[] = {
        {"a 30-frame window covers the way in a second", 30, 500, 0.5f},
        {"a 60-frame window takes twice as long", 60, 500, 0.25f},
    };
    // One skill per case, its move window the case's.
    MasterData::MasterDataWriter w;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const uint32_t skill = kDashSkill + static_cast<uint32_t>(i);
        MasterData::AddSkill(w, skill);
        w.Add(13)
            .U32(0, kDashHero)
            .I32(4, static_cast<int32_t>(skill))
            .U8(9, 1)
            .U32(10, 0)
            .U32(14, cases[i].windowFrames)
            .F32(18, 2.0f);
    }
    ASSERT_TRUE(Load(w));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);

        RemoveCaseObjects({11}, {90});
        GCHero* hero = AddAlly(0, 1, 11, 0.0f, 0.0f);
        ASSERT_NE(hero, nullptr);
        hero->SetTemplateID(kDashHero);
        hero->SetCurrentSkillID(kDashSkill + static_cast<uint32_t>(i));
        GCUnitObject* target = AddUnit(90, 8.0f, 0.0f);
        ASSERT_NE(target, nullptr);

        const uint32_t start = 20000;
        m_clients.SetGameTimeMs(start);
        PostLocalPacket620(hero, target, 0);
        m_manager.ProcessReceivedPackets();
        ASSERT_EQ(hero->GetActionState(), 5u);
        const float way = hero->GetDestinationX();
        ASSERT_GT(way, 1.0f);

        m_clients.UpdateAllyMovement(start + c.elapsedMs);
        EXPECT_EQ(hero->GetActionState(), 5u);
        EXPECT_NEAR(hero->GetPositionX(), way * c.share, 1e-3);
        TakeQueued();
    }
}

} // namespace
