/*
 * Checks the deck with its five slots, then the game state with its queue of reserved skills, its
 * wave offset and its wild card. Deck slots count from 1 when written and from 0 in GetHero, and
 * the deck tells each unit its slot. The queue holds pairs of UID and slot in order of reservation
 * and makes room at the front when it reaches its limit.
 */
#include "Game/data/records/GPDeck.h"
#include "Game/data/records/GPGame.h"
#include "Game/data/units/GPMoveObject.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(GPDeck, SlotsCountFromOneAndGetHeroFromZero) {
    GPDeck deck;
    GPMoveObject a, b;
    a.SetUID(1);
    b.SetUID(2);
    struct Refused {
        int slot;
        GPMoveObject* unit;
    };
    ASSERT_EQ(deck.AddHero(1, &a), 1);
    // In turn: a slot below the range, one above it, a slot already taken, and a null unit. None
    // of them may change the deck or the team slot of b.
    for (const Refused& r : {Refused{0, &b}, Refused{6, &b}, Refused{1, &b}, Refused{2, nullptr}}) {
        EXPECT_EQ(deck.AddHero(r.slot, r.unit), 0) << r.slot;
    }
    EXPECT_EQ(deck.GetHeroCount(), 1);
    EXPECT_EQ(b.GetTeamSlot(), 0u);
    EXPECT_EQ(deck.GetHero(0), &a);
    EXPECT_EQ(a.GetTeamSlot(), 1u);
    EXPECT_EQ(deck.GetHero(5), nullptr);
    EXPECT_EQ(deck.GetHero(-1), nullptr);

    // Unlike AddHero, SetHero replaces the unit that is already in the slot.
    EXPECT_EQ(deck.SetHero(1, &b), 1);
    EXPECT_EQ(deck.GetHero(0), &b);
    EXPECT_EQ(b.GetTeamSlot(), 1u);
    EXPECT_EQ(deck.SetHero(6, &a), 0);
    EXPECT_EQ(deck.SetHero(2, nullptr), 0);
    ASSERT_EQ(deck.AddHero(5, &a), 1);

    EXPECT_TRUE(deck.HasHero(1));
    EXPECT_EQ(deck.FindHero(1), &a);
    EXPECT_EQ(deck.GetHeroSlot(1), 5);
    EXPECT_EQ(deck.GetHeroSlot(9), 0);
    EXPECT_EQ(deck.FindHero(9), nullptr);
    a.SetActionState(GPMoveObject::kDeadState);
    EXPECT_EQ(deck.GetAliveCount(), 1);

    a.SetBaseAttack(10);
    b.SetBaseAttack(INT32_MAX);
    // The sum wraps round in 32 bits: INT32_MAX + 10 gives INT32_MIN + 9. Unit a is in the dead
    // state and still counts, since without its 10 the result would be INT32_MAX.
    EXPECT_EQ(deck.GetFightingPower(1, 0, 0, 0, 0, 0, 0), INT32_MIN + 9);

    EXPECT_EQ(deck.TakeHero(5), &a);
    // TakeHero hands the unit back and empties the slot, so a second call finds null.
    EXPECT_EQ(deck.TakeHero(5), nullptr);
    EXPECT_EQ(deck.TakeHero(0), nullptr);
    EXPECT_EQ(deck.RemoveHero(1), 1);
    EXPECT_EQ(deck.RemoveHero(6), 0);
    EXPECT_EQ(deck.GetHeroCount(), 0);
    deck.SetFormation(3);
    deck.AddHero(2, &a);
    deck.Reset();
    EXPECT_EQ(deck.GetFormation(), 0u);
    EXPECT_EQ(deck.GetHero(1), nullptr);
}

// Copies the queue into plain pairs, so that content and order can be compared with a single ==.
std::vector<std::pair<uint64_t, int32_t>> Queue(const GPGame& game) {
    std::vector<std::pair<uint64_t, int32_t>> entries;
    for (const stDataReserveSkill& e : game.GetReservedSkills()) {
        entries.emplace_back(e.uid, e.slot);
    }
    return entries;
}

TEST(GPGame, ReservedSkillQueue) {
    using Q = std::vector<std::pair<uint64_t, int32_t>>;
    const uint64_t a = 1, b = 2, c = 3, d = 4;
    struct Case {
        uint64_t uid;
        int32_t slot;
        int32_t limit;
        Q expected;
    };
    // Each case starts from a1, b2, c1. Reserving a pair again moves it to the end, a new pair at
    // limit 3 pushes out a1, and UID 0 is ignored. Limits of 0 and -4 also remove just one entry
    // and do not empty the queue.
    for (const Case& k :
         {Case{b, 2, 3, Q{{a, 1}, {c, 1}, {b, 2}}}, Case{d, 1, 3, Q{{b, 2}, {c, 1}, {d, 1}}},
          Case{d, 1, 0, Q{{b, 2}, {c, 1}, {d, 1}}}, Case{d, 1, -4, Q{{b, 2}, {c, 1}, {d, 1}}},
          Case{0, 1, 3, Q{{a, 1}, {b, 2}, {c, 1}}}, Case{a, 1, 5, Q{{b, 2}, {c, 1}, {a, 1}}}}) {
        GPGame game;
        game.ReserveSkill(a, 1, 5);
        game.ReserveSkill(b, 2, 5);
        game.ReserveSkill(c, 1, 5);
        game.ReserveSkill(k.uid, k.slot, k.limit);
        EXPECT_EQ(Queue(game), k.expected) << k.uid << " " << k.limit;
    }

    GPGame game;
    game.ReserveSkill(5, 1, 1); // an empty queue at limit 1: nothing removed
    EXPECT_EQ(Queue(game), (Q{{5, 1}}));
    game.ReserveSkill(a, 1, 9);
    game.ReserveSkill(a, 2, 9);
    game.ReserveSkill(b, 1, 9);
    // Orders count from 1, and 0 means not reserved. The same UID with another slot is an entry of
    // its own, so a fills places 2 and 3 and b comes fourth.
    EXPECT_EQ(game.GetReservedSkillOrder(b, 1), 4);
    EXPECT_EQ(game.GetReservedSkillOrder(b, 2), 0);
    EXPECT_TRUE(game.IsSkillReserved(a, 2));
    EXPECT_FALSE(game.RemoveReservedSkill(0, 1));
    EXPECT_TRUE(game.RemoveReservedSkill(5, 1));
    EXPECT_FALSE(game.RemoveReservedSkill(5, 1));
    EXPECT_EQ(game.GetFirstReservedSkillUID(), a);
    EXPECT_EQ(game.GetFirstReservedSkillSlot(), 1);
    // One call removes both entries of a, so the next one finds nothing.
    EXPECT_TRUE(game.RemoveReservedSkillsOf(a));
    EXPECT_FALSE(game.RemoveReservedSkillsOf(a));
    EXPECT_FALSE(game.RemoveReservedSkillsOf(0));
    EXPECT_EQ(game.PopReservedSkill(), 1);
    EXPECT_EQ(game.PopReservedSkill(), 0);
    EXPECT_EQ(game.GetFirstReservedSkillUID(), 0u);
    EXPECT_EQ(game.GetFirstReservedSkillSlot(), 0);
}

TEST(GPGame, WavesWildCardAndReset) {
    GPGame game;
    // The step of the long advance depends on the wave: the offset goes 30, 64, 94, and the plain
    // advance then adds 10 for 104. These are whole numbers that a float holds exactly, so
    // comparing with EXPECT_EQ is sound.
    const float steps[] = {30.0f, 34.0f, 30.0f};
    float x = 0.0f;
    for (float step : steps) {
        game.AdvanceWaveLong();
        x += step;
        EXPECT_EQ(game.GetWaveOffsetX(), x);
    }
    game.AdvanceWave();
    EXPECT_EQ(game.GetWaveOffsetX(), x + 10.0f);
    EXPECT_EQ(game.GetWaveIndex(), 4u);
    game.IncWaveIndex();
    EXPECT_EQ(game.GetWaveIndex(), 5u);

    game.SetSelectedWildCard(4063, 40, 5, "friend", 1);
    uint8_t flag = 0;
    EXPECT_STREQ(game.GetSelectedWildCardName(&flag), "friend");
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(game.GetSelectedWildCardLevel(), 40);
    // A null name clears the old one, and the getter takes a null flag pointer when the flag is
    // not wanted.
    game.SetSelectedWildCard(0, 0, 0, nullptr, 0);
    EXPECT_STREQ(game.GetSelectedWildCardName(nullptr), "");

    // The wild card was just cleared, so it is filled again; otherwise the checks after Reset
    // would pass without it doing anything.
    game.SetSelectedWildCard(1, 2, 3, "x", 4);
    game.SetBattleStartValues(7, 8, 9);
    game.SetStageID(1101);
    game.SetSyncFlag(1);
    game.ReserveSkill(1, 1, 3);
    game.Reset();
    EXPECT_EQ(game.GetStageID(), 0u);
    EXPECT_EQ(game.GetWaveOffsetX(), 0.0f);
    EXPECT_EQ(game.GetBattleStartValue2(), 0u);
    EXPECT_EQ(game.GetSyncFlag(), 0);
    EXPECT_EQ(game.GetSelectedWildCardTemplateID(), 0u);
    EXPECT_STREQ(game.GetSelectedWildCardName(nullptr), "");
    EXPECT_EQ(game.GetReservedSkillCount(), 0);
}

} // namespace
