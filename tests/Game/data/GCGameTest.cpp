/*
 * Drives a GCGame through the steps of a play and checks what each leaves behind: report words,
 * the turn order and its cursor, sampled records, death animations, skill delays and the final
 * reset. Decks take pointers to units that live in the test, so changes the game makes to a unit
 * are read straight from the local object. Where draws are scripted, ScriptedDraws replaces the
 * one source of GCRandom and must be in place before the call that draws. The revive test also
 * goes through the shared hero and unit pools, and so it gives its objects back at the end.
 */
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/records/GPHero.h"
#include "Game/protocol/battle/GPPacket700.h"
#include "tests/Game/data/MasterDataFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

// Scripts the draws: the values in order, then 0; counts the draws made.
class ScriptedDraws {
public:
    // The source callback holds its own shared pointer to the state, so the queue and the counter
    // stay valid for as long as GCRandom keeps the callback, and Made sees the draws made through
    // it.
    explicit ScriptedDraws(std::vector<int> draws) : m_state(std::make_shared<State>()) {
        m_state->queue.assign(draws.begin(), draws.end());
        auto state = m_state;
        GCRandom::SetSource([state]() {
            ++state->made;
            if (state->queue.empty()) {
                return 0;
            }
            const int value = state->queue.front();
            state->queue.pop_front();
            return value;
        });
    }
    // Takes the script out again so later tests don't draw from it. As there is a single source,
    // two of these alive at once would disturb each other.
    ~ScriptedDraws() { GCRandom::SetSource(nullptr); }
    int Made() const { return m_state->made; }

private:
    struct State {
        std::deque<int> queue;
        int made = 0;
    };
    std::shared_ptr<State> m_state;
};

GPMoveObject Unit(uint64_t uid, int16_t speed, uint32_t type = 2) {
    GPMoveObject unit;
    unit.SetUID(uid);
    unit.SetType(type);
    unit.SetBaseAttackSpeed(speed);
    return unit;
}

std::vector<uint64_t> TurnOrder(const GCGame& game) {
    std::vector<uint64_t> uids;
    for (int i = 0; game.GetTurnUnit(i) != nullptr; ++i) {
        uids.push_back(game.GetTurnUnit(i)->GetUID());
    }
    return uids;
}

TEST(GCGame, ReportWordsAndTheirDefaults) {
    GCGame game;
    for (int i = 0; i < GCGame::kReportWordCount; ++i) {
        const bool tenThousand = i == 5 || i == 8 || i == 17 || i == 19 || i == 43 || i == 47;
        EXPECT_EQ(game.GetReportWord(i), tenThousand ? 10000u : 0u) << i;
    }
    EXPECT_FALSE(game.SetReportWord(29, 1));
    EXPECT_FALSE(game.SetReportWord(40, 1));
    EXPECT_FALSE(game.SetReportWord(98, 1));
    EXPECT_TRUE(game.SetReportWord(28, 1));
    EXPECT_TRUE(game.AddReportWord(28, 1));
    EXPECT_EQ(game.GetReportWord(28), 2u);
    // Kind 22 is stored in report word 87. Kind 23 is not kept: it still reads 0 after the write.
    game.SetCountByKind(22, 9);
    game.SetCountByKind(23, 9);
    EXPECT_EQ(game.GetCountByKind(22), 9u);
    EXPECT_EQ(game.GetReportWord(87), 9u);
    EXPECT_EQ(game.GetCountByKind(23), 0u);
    for (int i = 88; i < 98; ++i) {
        game.SetReportWord(i, 7);
    }
    // The wild card's words alone: 91..97, not 90.
    game.ClearWildCardReport();
    EXPECT_EQ(game.GetReportWord(90), 7u);
    EXPECT_EQ(game.GetReportWord(91), 0u);
    EXPECT_EQ(game.GetReportWord(97), 0u);
    for (int i = 88; i < 98; ++i) {
        game.SetReportWord(i, 7);
    }
    game.SetDeckVerificationSum(55);
    game.ResetReport();
    EXPECT_EQ(game.GetReportWord(28), 0u);
    EXPECT_EQ(game.GetReportWord(90), 0u);
    EXPECT_EQ(game.GetReportWord(97), 0u);
    EXPECT_EQ(game.GetReportWord(47), 10000u);
    EXPECT_EQ(game.GetDeckVerificationSum(), 0u);
    EXPECT_EQ(game.GetTimedEntries()[9].GetThird(), -1);
}

TEST(GCGame, ActionEntries) {
    GCGame game;
    const uint32_t values[5] = {1, 2, 3, 4, 5};
    // Ids 9501, 9510 and 9518 leave no entry, while their neighbours 9500 and 9519 are recorded in
    // the loop below.
    game.AddAction(9510, values);
    game.AddAction(9501, values);
    game.AddAction(9518, values);
    EXPECT_EQ(game.GetActionEntries()[0].GetID(), 0u);
    for (uint32_t id = 1; id <= 16; ++id) {
        game.AddAction(id == 1 ? 9500 : id == 2 ? 9519 : id, values);
    }
    EXPECT_EQ(game.GetActionEntries()[0].GetID(), 9500u);
    EXPECT_EQ(game.GetActionEntries()[1].GetID(), 9519u);
    EXPECT_EQ(game.GetActionEntries()[14].GetID(), 15u); // the 16th is ignored
    EXPECT_EQ(game.GetActionEntries()[14].GetValue(4), 5u);
}

TEST(GCGame, TurnOrderDrawsTwoValuesPerPair) {
    struct Case {
        std::vector<int> draws;
        std::vector<uint64_t> expected;
    };
    // Ally A (speed 10) and B (speed 10), a dead ally, enemy C (speed 20). Pairs (i, j): (1, 0), (2, 0),
    // (2, 1); r1 is drawn for entry j, r2 for entry i.
    for (const Case& c :
         {Case{{100, 200, 0, 0, 500, 400}, {3, 1, 2}}, Case{{300, 200, 0, 0, 999, 0}, {3, 2, 1}},
          Case{{1999, 1200, 0, 0, 0, 1}, {3, 1, 2}}}) {
        GPMoveObject a = Unit(1, 10), b = Unit(2, 10), c3 = Unit(3, 20), dead = Unit(4, 99);
        dead.SetActionState(GPMoveObject::kDeadState);
        GPDeck ally, enemy;
        ally.AddHero(1, &a);
        ally.AddHero(2, &dead);
        ally.AddHero(4, &b);
        enemy.AddHero(3, &c3);
        GCGame game;
        ScriptedDraws draws(c.draws);
        game.BuildTurnOrder(&ally, &enemy);
        // Three living units make three pairs and six draws; the dead one, if paired, would make
        // it six pairs and twelve draws, and its speed of 99 would put it in front.
        EXPECT_EQ(draws.Made(), 6);
        // In each case pair (2, 0) gets two zeros, so it's the speeds, 20 against 10, that put C
        // first; the draws settle A against B.
        EXPECT_EQ(TurnOrder(game), c.expected);
        EXPECT_EQ(game.GetTurnCursor(), 0);
        EXPECT_EQ(game.GetFirstUnit()->GetUID(), c.expected[0]);
        EXPECT_EQ(game.IsCycleArmed(), 1);
    }
    GCGame empty;
    empty.BuildTurnOrder(nullptr, nullptr);
    EXPECT_EQ(empty.GetTurnUnit(0), nullptr);
    EXPECT_EQ(empty.NextActor(), nullptr);
}

TEST(GCGame, CursorRulesOfTheTurnOrder) {
    GPMoveObject units[4] = {Unit(1, 40), Unit(2, 30), Unit(3, 20), Unit(4, 10)};
    GPDeck ally;
    for (int i = 0; i < 4; ++i) {
        ally.AddHero(i + 1, &units[i]);
    }
    struct Case {
        int advance;
        uint64_t removed;
        std::vector<uint64_t> order;
        int cursor;
    };
    // The cursor here equals the number of turns taken. Removing a place before it moves it back,
    // 2 to 1; removing a later place leaves it at 2; removing the place it points at leaves it on
    // the follower, 1 stays 1; and if that was the last place it wraps, 3 to 0.
    for (const Case& c : {Case{2, 1, {2, 3, 4}, 1}, Case{2, 4, {1, 2, 3}, 2}, Case{3, 4, {1, 2, 3}, 0},
                          Case{1, 2, {1, 3, 4}, 1}}) {
        GCGame game;
        // An empty script draws 0 each time, so the speeds 40, 30, 20 and 10 fix the order as 1,
        // 2, 3, 4.
        ScriptedDraws draws({});
        game.BuildTurnOrder(&ally, nullptr);
        for (int i = 0; i < c.advance; ++i) {
            game.NextActor();
        }
        GPMoveObject* removed = &units[c.removed - 1];
        game.RemoveDeadObject(&ally, removed);
        EXPECT_EQ(TurnOrder(game), c.order) << c.advance << " " << c.removed;
        EXPECT_EQ(game.GetTurnCursor(), c.cursor) << c.advance << " " << c.removed;
        EXPECT_EQ(removed->GetActionState(), GPMoveObject::kDeadState);
        // The units are shared by the cases; one left dead would be missing from the next
        // BuildTurnOrder.
        removed->SetActionState(GPMoveObject::kIdleState);
    }

    // The last unit at the cursor: the cursor goes back to 0.
    GCGame game;
    game.BuildTurnOrder(&ally, nullptr);
    for (int i = 0; i < 3; ++i) {
        game.NextActor();
    }
    ASSERT_EQ(game.GetTurnCursor(), 3);
    game.RemoveDeadObject(&ally, &units[3]);
    EXPECT_EQ(game.GetTurnCursor(), 0);
    EXPECT_EQ(game.NextActor(), &units[0]);
    // NextActor has moved the cursor to 1, so the unit goes in behind unit 1. Its dead state
    // doesn't stop it.
    EXPECT_TRUE(game.InsertActorAtCursor(&units[3]));
    EXPECT_EQ(TurnOrder(game), (std::vector<uint64_t>{1, 4, 2, 3}));
    EXPECT_FALSE(game.InsertActorAtCursor(nullptr));
    game.RemoveDeadObject(nullptr, &units[0]);
    EXPECT_EQ(units[0].GetActionState(), GPMoveObject::kIdleState);
}

TEST(GCGame, RemovingADeadHero) {
    GPHero hero;
    hero.SetUID(7);
    hero.SetHeroState(1);
    GPDeck ally;
    ally.AddHero(1, &hero);
    GCGame game;
    game.BuildTurnOrder(&ally, nullptr);
    // Two reservations that differ in the uid alone: the removal must drop the one of hero 7 and
    // keep the one of uid 8.
    game.ReserveSkill(7, 1, 5);
    game.ReserveSkill(8, 1, 5);
    game.RemoveDeadObject(&ally, &hero);
    EXPECT_EQ(game.GetTurnUnit(0), nullptr);
    EXPECT_EQ(hero.GetHeroState(), 2);
    EXPECT_EQ(hero.GetActionState(), 11u);
    EXPECT_EQ(game.GetHeroRemoved(), 1);
    EXPECT_FALSE(game.IsSkillReserved(7, 1));
    EXPECT_TRUE(game.IsSkillReserved(8, 1));
}

// BuildTurnOrder arms the cycle count. The first CountCycle, on the turn of a, adds one; on the
// turn of b it adds nothing. NextCycle adds one itself, and the count on the next turn of a then
// adds nothing.
TEST(GCGame, CyclesAndActions) {
    GPMoveObject a = Unit(1, 20), b = Unit(2, 10);
    GPDeck ally;
    ally.AddHero(1, &a);
    ally.AddHero(2, &b);
    GCGame game;
    game.BuildTurnOrder(&ally, nullptr);
    game.NextActor();
    game.CountCycle();
    EXPECT_EQ(game.GetCycleCounter(), 1u);
    game.NextActor();
    game.CountCycle();
    EXPECT_EQ(game.GetCycleCounter(), 1u);
    game.NextCycle();
    EXPECT_EQ(game.GetCycleCounter(), 2u);
    game.NextActor();
    game.CountCycle(); // disarmed
    EXPECT_EQ(game.GetCycleCounter(), 2u);
    game.CountAction();
    EXPECT_EQ(game.GetCounter(), 1u);
}

TEST(GCGame, SkillEffectsShareOneCount) {
    GCGame game;
    GPPacketDataSkillEffect entry;
    // Entry i goes to list i % 4, but its place is i, counted over all lists together: i = 5 is
    // found in list 1 at place 5, not at place 1.
    for (int i = 0; i < 14; ++i) {
        entry.Set(0, 0, 0, 0, 0, 0, static_cast<uint32_t>(i), 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(game.AddSkillEffect(&entry, i % 4));
    }
    // None of the refused calls takes a place: the next accepted entry lands at 14, the fifteenth
    // and last.
    EXPECT_FALSE(game.AddSkillEffect(nullptr, 4));
    EXPECT_FALSE(game.AddSkillEffect(&entry, 5));
    EXPECT_FALSE(game.AddSkillEffect(&entry, -1));
    entry.Set(0, 0, 0, 0, 0, 0, 99, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(game.AddSkillEffect(&entry, 4));
    EXPECT_EQ(game.GetSkillEffectEntry(4, 14)->GetCode(), 99u);
    EXPECT_EQ(game.GetSkillEffectEntry(1, 5)->GetCode(), 5u);
    EXPECT_FALSE(game.AddSkillEffect(&entry, 0));
    EXPECT_EQ(game.GetSkillEffectCount(), 15);
    EXPECT_EQ(game.GetSkillEffectEntry(0, 15), nullptr);
    EXPECT_EQ(game.GetSkillEffectEntry(5, 0), nullptr);
}

TEST(GCGame, Samples) {
    GCGame game;
    GPAttackRecord attack;
    GPDamageLog damage;
    GPHealLog heal;
    ScriptedDraws draws({3, 7, 14, 0, 1, 2, 3});
    for (uint32_t i = 0; i < 5; ++i) {
        damage.SetDamage(i);
        game.SampleRecord202(&damage);
        game.SampleRecord138(&heal);
        game.SampleRecord203(&attack);
    }
    EXPECT_EQ(draws.Made(), 0);
    EXPECT_EQ(game.GetDamageSamples()[4].GetDamage(), 4u);
    EXPECT_EQ(game.GetDamageSamples()[0].GetStored(), 1u);
    EXPECT_EQ(damage.GetStored(), 0u); // the offered record is left alone

    // Sixth: 3 % 10 = 3 replaces place 3; seventh: 7 % 11 = 7 is dropped; eighth: 14 % 12 = 2 replaces 2.
    for (uint32_t i : {100u, 101u, 102u}) {
        damage.SetDamage(i);
        game.SampleRecord202(&damage);
    }
    EXPECT_EQ(game.GetDamageSamples()[3].GetDamage(), 100u);
    EXPECT_EQ(game.GetDamageSamples()[2].GetDamage(), 102u);
    EXPECT_EQ(game.GetDamageSamples()[3].GetStored(), 1u);
    EXPECT_EQ(game.GetDamageSampleCount(), 8);

    // The 138-byte set keeps its first five whatever the draw; the draws happen all the same.
    heal.GetBytes()[0] = 9;
    // Draws 0 to 3 each name a place among the first five, and byte 0 of these later offers is 9,
    // so a replacement would show.
    for (int i = 0; i < 4; ++i) {
        game.SampleRecord138(&heal);
    }
    EXPECT_EQ(draws.Made(), 7);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(game.GetHealSamples()[i].GetBytes()[0], 0);
    }
    EXPECT_EQ(game.GetHealSampleCount(), 9);
    game.SampleRecord203(nullptr);
    EXPECT_EQ(game.GetAttackSampleCount(), 5);
    game.ResetReport();
    EXPECT_EQ(game.GetDamageSampleCount(), 0);
    EXPECT_EQ(game.GetDamageSamples()[3].GetDamage(), 0u);
}

TEST(GCGame, DeathAnimations) {
    GCGame game;
    EXPECT_EQ(game.AddSkillDeadAnimationEnd(30, 1), 0u);
    EXPECT_EQ(game.AddSkillDeadAnimationEnd(10, 2), 1u);
    EXPECT_EQ(game.AddSkillDeadAnimationEnd(20, 2), 2u);
    EXPECT_FALSE(game.SetSkillDeadAnimationEnded(99));
    // The answer is true just when the last open entry is marked: 30 and 10 leave others open, 20
    // closes the set. An unknown uid gives false.
    EXPECT_FALSE(game.SetSkillDeadAnimationEnded(30));
    EXPECT_FALSE(game.SetSkillDeadAnimationEnded(10));
    EXPECT_EQ(game.FindDeadAnimationBySequence(2)->uid, 20);
    EXPECT_TRUE(game.SetSkillDeadAnimationEnded(20));
    EXPECT_EQ(game.FindDeadAnimationBySequence(3), nullptr);

    EXPECT_TRUE(game.RemoveDeadAnimation(10));
    EXPECT_FALSE(game.RemoveDeadAnimation(10));
    // Renumbered in uid order: 20 -> 0, 30 -> 1.
    EXPECT_EQ(game.FindDeadAnimationBySequence(0)->uid, 20);
    EXPECT_EQ(game.FindDeadAnimationBySequence(1)->uid, 30);
    EXPECT_EQ(game.AddSkillDeadAnimationEnd(20, 5), 2u); // replaces the entry of uid 20
    EXPECT_EQ(game.GetDeathAnimationCount(), 2);
    // With two entries present the new sequence is 2, and the fresh entry starts as not done
    // although uid 20 had been marked as ended before.
    EXPECT_EQ(game.FindDeadAnimationBySequence(2)->done, 0);
    game.ClearDeadAnimations();
    EXPECT_EQ(game.GetDeathAnimationCount(), 0);
}

TEST(GCGame, FindReviveWaitingDeath) {
    GCHeroPool& heroes = GCHeroPool::GetInstance();
    GCUnitObjectPool& units = GCUnitObjectPool::GetInstance();
    heroes.Allocate(1);
    units.Allocate(1);
    GCHero* hero = heroes.Acquire(true);
    GCUnitObject* unit = units.Acquire(true);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(unit, nullptr);
    hero->SetUID(5);
    unit->SetUID(9);
    ASSERT_TRUE(heroes.Add(hero, true));
    ASSERT_TRUE(units.Add(unit, true));
    GPPacketDataSkillEffect revive;
    revive.Set(0, 0, 0, 0, 0, 0, 468, 0, 0, 0, 0, 0, 0);
    for (GPMoveObject* o : {static_cast<GPMoveObject*>(hero), static_cast<GPMoveObject*>(unit)}) {
        o->SetReviveOption(1);
        o->SetTriggerSkillSlot(2, 3);
        o->SetSkillSlotTrigger(2, 3);
        o->AddSkillEffectEntry(3, &revive);
    }
    // The hero waits for its item revive: disqualified.
    hero->SetReviveHPPercent(30);

    GCGame game;
    // Uid 9 gets sequence 0 and uid 5 sequence 1, so the number returned tells which of the two
    // qualified.
    game.AddSkillDeadAnimationEnd(9, 2);
    game.AddSkillDeadAnimationEnd(5, 1);
    uint32_t sequence = 99;
    EXPECT_TRUE(game.FindReviveWaitingDeath(&sequence));
    EXPECT_EQ(sequence, 0u);
    unit->IncAbnormalCount(32);
    EXPECT_FALSE(game.FindReviveWaitingDeath(&sequence));
    unit->DecAbnormalCount(32);
    // The unit is taken out for the rest of the test by a slot trigger of 1 where 2 was set
    // before, leaving the hero as the one candidate.
    unit->SetSkillSlotTrigger(1, 3);
    EXPECT_FALSE(game.FindReviveWaitingDeath(&sequence));
    hero->IncReviveCount(); // the item revive was used: the hero qualifies
    EXPECT_TRUE(game.FindReviveWaitingDeath(&sequence));
    EXPECT_EQ(sequence, 1u);

    // The pools outlive the test, so the objects must go back. With them gone the death entries of
    // uids 5 and 9 match no object.
    heroes.RemoveAndRelease(hero, true);
    units.RemoveAndRelease(unit, true);
    EXPECT_FALSE(game.FindReviveWaitingDeath(&sequence));
}

using GCGameSkillTest = MasterData::MasterDataTest;

TEST_F(GCGameSkillTest, SkillSlotsAndDelays) {
    MasterData::MasterDataWriter w;
    // Fields 269 and 273 are read back as the skill ids of slots 0 and 1. Field 91 of a skill is
    // its cool time, multiplied by 1000 on the way into the slot: 12 becomes 12000.
    MasterData::AddHero(w, 4001).U32(269, 501).U32(273, 502);
    MasterData::AddSkill(w, 501).U32(91, 12);
    MasterData::AddSkill(w, 502).U32(91, 3);
    ASSERT_TRUE(Load(w));

    GCGame game;
    GPHero heroes[6];
    GPDeck ally, enemy;
    for (int i = 0; i < 6; ++i) {
        heroes[i].SetUID(100 + static_cast<uint64_t>(i));
        heroes[i].SetTemplateID(4001);
    }
    for (int i = 0; i < 5; ++i) {
        ally.AddHero(i + 1, &heroes[i]);
    }
    enemy.AddHero(1, &heroes[5]);
    GPMoveObject monster = Unit(200, 10);
    enemy.AddHero(2, &monster);

    game.InitDeckSkillSlots(&ally, &enemy);
    const GPSkillCoolTime* first = heroes[0].GetSkillCoolTime()->GetEntry(0);
    EXPECT_EQ(first->GetSkillID(), 501u);
    EXPECT_EQ(first->GetCoolTime(), 12000u);
    EXPECT_EQ(heroes[5].GetSkillCoolTime()->GetEntry(1)->GetCoolTime(), 3000u);
    EXPECT_EQ(monster.GetSkillCoolTime()->GetEntry(0)->GetSkillID(), 0u); // no template

    const uint32_t now = 50000;
    game.SetDeckSkillStartTime(&ally, &enemy, now);
    EXPECT_EQ(first->GetReadyTime(), now);
    EXPECT_EQ(monster.GetSkillCoolTime()->GetEntry(0)->GetReadyTime(), 0u); // skill id 0

    // Ready times: now, now + 10600 (both delayed), now + 10601 (kept).
    heroes[1].GetSkillCoolTime()->GetEntry(0)->SetReadyTime(now + 10600);
    heroes[1].GetSkillCoolTime()->GetEntry(1)->SetReadyTime(now + 10601);
    heroes[4].SetActionState(GPMoveObject::kDeadState);
    game.SetFastSkillFlag(0);
    GPPacket700 packet;
    // With the flag at 0 the wait in this call is 10600, so a slot is moved to 50000 + 10600 =
    // 60600 unless its ready time is already later.
    game.DelayDeckSkills(2, &ally, &enemy, now, &packet);
    EXPECT_EQ(first->GetReadyTime(), now + 10600);
    EXPECT_EQ(heroes[1].GetSkillCoolTime()->GetEntry(0)->GetReadyTime(), now + 10600);
    EXPECT_EQ(heroes[1].GetSkillCoolTime()->GetEntry(1)->GetReadyTime(), now + 10601);
    EXPECT_EQ(heroes[4].GetSkillCoolTime()->GetEntry(0)->GetReadyTime(), now); // dead: untouched
    EXPECT_EQ(game.GetReportWord(1), 2u);
    EXPECT_EQ(game.GetReportWord(63), 10600u);
    EXPECT_EQ(game.GetReportWord(64), 10600u);
    // Heroes 0, 2, 3 and 5 with both entries and hero 1 with one: 9 hero entries; the monster adds none.
    ASSERT_EQ(packet.GetEntryCount(), 9);
    EXPECT_EQ(packet.GetEntry(0)->GetUID(), 100u);
    EXPECT_EQ(packet.GetEntry(0)->GetSkillID(), 501u);
    EXPECT_EQ(packet.GetEntry(0)->GetTime(), 10600u);
    EXPECT_EQ(monster.GetSkillCoolTime()->GetEntry(0)->GetReadyTime(), now + 10600);

    // An eleventh hero entry does not fit; the delay is made all the same.
    heroes[4].SetActionState(GPMoveObject::kIdleState);
    game.SetFastSkillFlag(1);
    GPPacket700 full;
    // Six living heroes with two slots each offer twelve entries to a packet that holds ten. The
    // wait is 3000 this time: 70000 + 3000 = 73000.
    game.DelayDeckSkills(4, &ally, &enemy, now + 20000, &full);
    EXPECT_EQ(full.GetEntryCount(), 10);
    EXPECT_EQ(heroes[5].GetSkillCoolTime()->GetEntry(1)->GetReadyTime(), now + 23000);
    EXPECT_EQ(game.GetReportWord(1), 4u);
    EXPECT_EQ(game.GetReportWord(63), 3000u);
    // A null deck is skipped and a null packet is allowed. Report word 1 goes to 1 after this call
    // with 3, where 2 and 4 were reported as themselves.
    game.DelayDeckSkills(3, nullptr, &enemy, now + 40000, nullptr);
    EXPECT_EQ(game.GetReportWord(1), 1u);

    game.ResetReport();
    // Works on one unit with a wait of 5600 and leaves report word 63 alone. The packet already
    // holds nine entries, so just one of the hero's two finds room.
    game.DelayUnitSkills(&heroes[0], now + 60000, &packet);
    EXPECT_EQ(first->GetReadyTime(), now + 65600);
    EXPECT_EQ(game.GetReportWord(63), 0u);
    EXPECT_EQ(packet.GetEntryCount(), 10);

    game.InitHeroSkillSlots(&heroes[0], 7);
    EXPECT_EQ(first->GetReadyTime(), 7u);
    heroes[0].GetSkillCoolTime()->GetEntry(0)->SetCoolTime(10600);
    heroes[0].GetSkillCoolTime()->GetEntry(1)->SetCoolTime(5);
    // A cool time of 10600 is kept; another value, here 5, is replaced by the template's 3000, and
    // that slot's ready time becomes the last argument.
    game.InitHeroSkillSlotsKeepDelay(&heroes[0], 8, 9);
    EXPECT_EQ(first->GetCoolTime(), 10600u);
    EXPECT_EQ(heroes[0].GetSkillCoolTime()->GetEntry(1)->GetCoolTime(), 3000u);
    EXPECT_EQ(heroes[0].GetSkillCoolTime()->GetEntry(1)->GetReadyTime(), 9u);

    GPSkillCoolTimeSet set;
    set.GetEntry(1)->Set(77, 5);
    game.InitSkillSlots(&set, Manager().FindHeroTemplate(4001), true);
    EXPECT_EQ(set.GetEntry(1)->GetSkillID(), 502u);
    EXPECT_EQ(set.GetEntry(1)->GetReadyTime(), 0u);
    game.InitSkillSlots(nullptr, Manager().FindHeroTemplate(4001), true);
}

// Handed to the game as its clock, so the time stamped by Reset can be compared exactly.
time_t FixedClock() {
    return 1700000000;
}

TEST(GCGame, ResetOwnsTheWaveRecordsAndKeepsSomeValues) {
    GCGame game;
    game.SetClock(FixedClock);
    *game.GetStageWaveSlot(0) = new GPPacketDataWave();
    *game.GetTowerWaveSlot(2) = new GPTowerWaveData();
    *game.GetSiegeWaveSlot(1) = new GPWeekDungeonWaveData();
    // The getters return the address of a pointer the game owns, so a test can put a record in it;
    // an index out of range gives null instead.
    EXPECT_EQ(game.GetStageWaveSlot(3), nullptr);
    *game.GetWeekDungeonWaveSlot(1) = new GPWeekDungeonWaveData();
    // Deletes the record and nulls the slot, so Reset can't delete it a second time; index 5 below
    // is out of range and ignored.
    game.DeleteWeekDungeonWaveData(1);
    EXPECT_EQ(*game.GetWeekDungeonWaveSlot(1), nullptr);
    game.DeleteWeekDungeonWaveData(5);

    game.SetStageValue(4);
    game.AddSum1(3);
    game.AddSum2(3);
    game.SetFastSkillFlag(0);
    game.SetBattleValue1(1);
    game.SetBattleValue3(3);
    game.AddReportSum1(1);
    // AddReportSum1 leaves the report flag alone, while AddReportSums and SetReportSum4 raise it;
    // it's put back to 0 in between to tell those two apart.
    EXPECT_EQ(game.GetReportFlag(), 0);
    game.AddReportSums(2, 3);
    game.AddReportSums(2, 3);
    EXPECT_EQ(game.GetReportSum(2), 4u);
    EXPECT_EQ(game.GetReportSum(3), 6u);
    EXPECT_EQ(game.GetReportFlag(), 1);
    game.SetReportFlag(0);
    game.SetReportSum4(4);
    EXPECT_EQ(game.GetReportFlag(), 1);
    game.AddReportSum5(5);
    GPMoveObject unit;
    game.SetActorPair(&unit, &unit);
    EXPECT_TRUE(game.HasActorPair());
    EXPECT_TRUE(game.SetSideSlot(2, 4, 9, 1));
    EXPECT_FALSE(game.SetSideSlot(3, 0, 9, 1));
    EXPECT_EQ(game.GetSideSlot(2, 5), nullptr);
    game.SetStageID(1101);
    game.AddSkillDeadAnimationEnd(1, 1);

    // Clears some of the values and keeps others: sum 1, battle value 3 and report sum 5 come
    // through with what was set above, and the fast skill flag goes to 1, not 0.
    game.Reset();
    EXPECT_EQ(*game.GetStageWaveSlot(0), nullptr);
    EXPECT_EQ(*game.GetTowerWaveSlot(2), nullptr);
    EXPECT_EQ(game.GetStageValue(), 0u);
    EXPECT_EQ(game.GetSum1(), 3u);
    EXPECT_EQ(game.GetSum2(), 0u);
    EXPECT_EQ(game.GetFastSkillFlag(), 1);
    EXPECT_EQ(game.GetBattleValue1(), 0u);
    EXPECT_EQ(game.GetBattleValue3(), 3u);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(game.GetReportSum(i), 0u) << i;
    }
    EXPECT_EQ(game.GetReportSum(5), 5u);
    EXPECT_EQ(game.GetReportFlag(), 0);
    EXPECT_FALSE(game.HasActorPair());
    EXPECT_EQ(game.GetSideSlot(2, 4)->value, 0u);
    EXPECT_EQ(game.GetStageID(), 0u);
    EXPECT_EQ(game.GetResultMarker(), -1);
    EXPECT_EQ(game.GetResetTime(), 1700000000);
    EXPECT_EQ(game.GetDeathAnimationCount(), 0);
}

} // namespace
