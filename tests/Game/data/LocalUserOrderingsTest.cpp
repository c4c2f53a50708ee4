/*
 * Pins down the exact orders in which a user's heroes, mails and recommended teams come out, and
 * how skills are sorted into lists and drawn. The tests build heroes or mails through fixture
 * helpers, run an ordering and compare the resulting ids. Ascending is not always the mirror of
 * descending, because new, deck and element heroes form groups with their own places. Team, mail
 * and skill tests load master data first, since roles, groups and kinds are looked up there.
 * Scripted draws make the random picks repeatable.
 */
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/records/GCSkillPickTable.h"
#include "tests/Game/data/MasterDataFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

using MasterData::MasterDataWriter;

// The user keeps pointers to the heroes, which is why a test can change a hero after adding it.
// m_heroes owns the objects, so empty the user before clearing that vector.
class OrderingsTest : public MasterData::MasterDataTest {
protected:
    GCHero* Hero(uint64_t uid, uint32_t templateID = 1, uint8_t grade = 1, int16_t level = 1,
                 uint8_t enchant = 0) {
        m_heroes.push_back(std::make_unique<GCHero>());
        GCHero* hero = m_heroes.back().get();
        hero->SetUID(uid);
        hero->SetTemplateID(templateID);
        hero->SetGrade(grade);
        hero->SetLevel(level);
        hero->SetEnchant(enchant);
        m_user.AddHero(hero);
        return hero;
    }
    std::vector<uint64_t> Uids() const {
        std::vector<uint64_t> uids;
        for (int i = 0; i < m_user.GetHeroCount(); ++i) {
            uids.push_back(m_user.GetHero(i) != nullptr ? m_user.GetHero(i)->GetUID() : 0);
        }
        return uids;
    }
    // Scripts the draws: the values in order, then 0.
    static void Script(std::vector<int> draws) {
        // Shared ownership keeps the queue alive after Script returns and lets copies of the
        // source consume the same values.
        auto queue = std::make_shared<std::deque<int>>(draws.begin(), draws.end());
        GCRandom::SetSource([queue]() {
            if (queue->empty()) {
                return 0;
            }
            const int value = queue->front();
            queue->pop_front();
            return value;
        });
    }

    GCLocalUser m_user;
    std::vector<std::unique_ptr<GCHero>> m_heroes;
};

using U = std::vector<uint64_t>;

TEST_F(OrderingsTest, ModeSixBreaksTiesByTemplateThenUid) {
    Hero(1, 10, 5, 30, 2);
    Hero(2, 12, 5, 30, 2);
    Hero(3, 12, 5, 30, 2);
    Hero(4, 11, 5, 30, 2);
    Hero(5, 1, 6, 1, 0); // higher grade leads
    // Level and enchant tie below hero 5, so template 12 goes before 11 and 10, and between heroes
    // 2 and 3 the larger uid wins.
    m_user.SortHeroes(1, 6);
    EXPECT_EQ(Uids(), (U{5, 3, 2, 4, 1}));
    m_user.SortHeroes(0, 6);
    EXPECT_EQ(Uids(), (U{1, 4, 2, 3, 5}));
}

TEST_F(OrderingsTest, KeyTableOfEveryMode) {
    // Hero a: grade 3, level 20, enchant 1; b: grade 2, level 30, enchant 2; c: grade 1, level 10, enchant 3.
    struct Case {
        uint32_t mode;
        U expected;
    };
    // Falling attack 30, 20, 10 gives 2, 3, 1 in mode 2, and falling defence gives 3, 1, 2 in mode
    // 3. Max HP and grade share the order 1, 2, 3; attack speed and level share 2, 1, 3.
    for (const Case& c :
         {Case{2, U{2, 3, 1}}, Case{3, U{3, 1, 2}}, Case{4, U{1, 2, 3}}, Case{5, U{2, 1, 3}},
          Case{6, U{1, 2, 3}}, Case{7, U{2, 1, 3}}, Case{8, U{3, 2, 1}}, Case{0, U{3, 2, 1}}}) {
        m_user.Reset();
        m_heroes.clear();
        GCHero* a = Hero(1, 1, 3, 20, 1);
        GCHero* b = Hero(2, 1, 2, 30, 2);
        GCHero* h = Hero(3, 1, 1, 10, 3);
        a->SetBaseAttack(10);
        b->SetBaseAttack(30);
        h->SetBaseAttack(20);
        a->SetBaseDefence(20);
        b->SetBaseDefence(10);
        h->SetBaseDefence(30);
        a->SetBaseMaxHP(300);
        b->SetBaseMaxHP(200);
        h->SetBaseMaxHP(100);
        a->SetBaseAttackSpeed(20);
        b->SetBaseAttackSpeed(30);
        h->SetBaseAttackSpeed(10);
        m_user.SortHeroes(1, c.mode);
        EXPECT_EQ(Uids(), c.expected) << "mode " << c.mode;
    }
}

TEST_F(OrderingsTest, GroupsAndTheAscendingRewrite) {
    m_user.SetElementRange(4100, 4199);
    GCHero* newer = Hero(1);
    GCHero* older = Hero(2);
    newer->SetNew(1);
    newer->SetReceivedTime(200);
    older->SetNew(1);
    older->SetReceivedTime(100);
    GCHero* low = Hero(3);
    GCHero* high = Hero(4);
    low->SetBaseDefence(5);
    high->SetBaseDefence(50);
    Hero(5, 4150, 1);    // element, lower grade
    Hero(6, 4199, 2);    // element
    Hero(7, 4200, 1, 1); // not element
    // New heroes lead, the latest received first. The rest go by defence: 50, 5, then hero 7 with
    // none set. Template 4199 is the last one in the element range, so 4200 belongs to the rest.
    // Element heroes close the list, the higher grade first.
    m_user.SortHeroes(1, 3);
    EXPECT_EQ(Uids(), (U{1, 2, 4, 3, 7, 6, 5}));
    // Ascending: lowest defence first, then the new heroes (oldest first), then the element heroes reversed.
    m_user.SortHeroes(0, 3);
    EXPECT_EQ(Uids(), (U{7, 3, 4, 2, 1, 5, 6}));
}

TEST_F(OrderingsTest, ModeOneHasADeckGroupAndReversesDeckAndRestAsOneRun) {
    GCHero* inDeck = Hero(1, 1, 1);
    GCHero* inDeck2 = Hero(2, 1, 2);
    GCHero* open = Hero(3, 1, 1);
    Hero(4, 1, 6);
    GCHero* isNew = Hero(5);
    isNew->SetNew(1);
    open->SetUnlockFlags(0x30);
    m_user.GetDeck(4)->AddHero(1, inDeck);
    m_user.GetDeck(0)->AddHero(3, inDeck2);
    m_user.SortHeroes(1, 1);
    // N, then D by grade, then R by open extra slots before grade.
    EXPECT_EQ(Uids(), (U{5, 2, 1, 3, 4}));
    // New hero 5 stays in front, unlike in ascending mode 3. Deck and rest, 2, 1, 3, 4, turn
    // around together, so the deck heroes end up last.
    m_user.SortHeroes(0, 1);
    EXPECT_EQ(Uids(), (U{5, 4, 3, 1, 2}));
    m_user.SetHeroSort(0, 1);
    m_user.SortHeroesBySavedOrder();
    EXPECT_EQ(Uids(), (U{5, 4, 3, 1, 2}));
}

TEST_F(OrderingsTest, NewHeroesOfEqualTimeKeepTheExchangeOrder) {
    for (uint64_t uid : {1, 2, 3}) {
        GCHero* hero = Hero(uid);
        hero->SetNew(1);
        hero->SetReceivedTime(uid == 2 ? 9 : 5);
    }
    // Heroes 1 and 3 tie on time 5 and stay as added; the larger-uid rule of mode 6 does not reach
    // the new group.
    m_user.SortHeroes(1, 6);
    // i = 1: 2 goes before 1 -> [2, 1, 3]; i = 2: 3 ties with both: no exchange.
    EXPECT_EQ(Uids(), (U{2, 1, 3}));
}

// The hero with the smallest uid picks the arrangement, though it is added third. Template 4001
// gives the run 4001, 4004, 4006, 4003; template 4005 gives 4003, 4006, 4004, 4005. A first slot
// of 1 swaps the leading two of the run. New hero 50 stays before it and element hero 60 behind
// it.
TEST_F(OrderingsTest, StarterArrangement) {
    struct Case {
        uint32_t smallestTemplate;
        int firstSlot;
        U expected;
    };
    // Heroes: 10 (the smallest uid, template varies), 20 (4004), 30 (4006), 40 (4003), 50 (new), 60
    // (element).
    for (const Case& c :
         {Case{4001, 0, U{50, 10, 20, 30, 40, 60}}, Case{4001, 1, U{50, 20, 10, 30, 40, 60}},
          Case{4005, 0, U{50, 40, 30, 20, 10, 60}}, Case{4005, 1, U{50, 30, 40, 20, 10, 60}}}) {
        m_user.Reset();
        m_heroes.clear();
        m_user.SetElementRange(4100, 4199);
        Hero(20, 4004);
        Hero(30, 4006);
        Hero(10, c.smallestTemplate);
        Hero(40, 4003);
        Hero(50, 7)->SetNew(1);
        Hero(60, 4100);
        EXPECT_EQ(m_user.IsFirstHeroStarterA(), c.smallestTemplate == 4001);
        m_user.ArrangeHeroesForStarter(c.firstSlot);
        EXPECT_EQ(Uids(), c.expected) << c.smallestTemplate << " " << c.firstSlot;
    }
}

TEST_F(OrderingsTest, StarterArrangementWithAMissingStarterLeavesNoGap) {
    Hero(5, 4001);
    Hero(9, 4001); // a later hero of the same template stays behind
    Hero(3, 4001); // an earlier one takes the lead
    Hero(7, 8);
    // Template 4004, which would lead with first slot 1, is absent, so hero 3 moves up by trading
    // places with hero 5.
    m_user.ArrangeHeroesForStarter(1);
    EXPECT_EQ(m_user.GetHeroCount(), 4);
    EXPECT_EQ(Uids(), (U{3, 9, 5, 7}));
    EXPECT_FALSE(GCLocalUser().IsFirstHeroStarterA());
}

class RecommendedTeamTest : public OrderingsTest {
protected:
    void SetUp() override {
        OrderingsTest::SetUp();
        MasterDataWriter w;
        // Templates 1..9: groups 1..9; template 10 and 11 share group 1; template 20 is a support (job 4).
        for (uint32_t id = 1; id <= 9; ++id) {
            MasterData::AddHero(w, id, id);
        }
        MasterData::AddHero(w, 10, 1);
        MasterData::AddHero(w, 11, 1);
        MasterData::AddHero(w, 20, 20).I16(168, 4);
        ASSERT_TRUE(Load(w));
    }
    GCHero* Unit(uint64_t uid, uint32_t templateID, int32_t attack, int32_t defence, int32_t maxHP) {
        GCHero* hero = Hero(uid, templateID);
        hero->SetBaseAttack(attack);
        hero->SetBaseDefence(defence);
        hero->SetBaseMaxHP(maxHP);
        return hero;
    }
    // Returns the team in place order with empty places dropped. The deck's formation has to be
    // set before building, because BuildRecommendedTeam gets only the deck index.
    U Team(int deck, uint32_t formation, bool* result = nullptr) {
        m_user.GetDeck(deck)->SetFormation(formation);
        uint64_t uids[5] = {};
        const bool built = m_user.BuildRecommendedTeam(deck, uids);
        if (result != nullptr) {
            *result = built;
        }
        U team;
        for (uint64_t uid : uids) {
            if (uid != 0) {
                team.push_back(uid);
            }
        }
        return team;
    }
};

TEST_F(RecommendedTeamTest, FormationsFollowTheirRoles) {
    Unit(1, 1, 100, 50, 1000); // guard by defence
    Unit(2, 2, 300, 10, 500);  // striker
    Unit(3, 3, 50, 50, 1200);  // guard: equal defence, larger max HP
    Unit(4, 4, 290, 20, 400);  // second striker
    Unit(5, 20, 10, 5, 900);   // support (job 4)
    Unit(6, 6, 200, 40, 100);
    // Formation 1 fills guard, guard, striker, support, striker. Units 3 and 1 tie on defence 50,
    // and max HP 1200 beats 1000.
    EXPECT_EQ(Team(0, 1), (U{3, 1, 2, 5, 4}));
    EXPECT_EQ(Team(1, 2), (U{3, 1, 6, 5, 2}));
    EXPECT_EQ(Team(2, 3), (U{3, 2, 5, 4, 6}));
    // The fourth place goes by defence as well: unit 4 with 20 beats unit 2 with 10, although 2
    // has the highest attack.
    EXPECT_EQ(Team(3, 4), (U{3, 1, 6, 4, 5}));
    bool built = true;
    EXPECT_EQ(Team(4, 5, &built), U{});
    EXPECT_FALSE(built);
    uint64_t uids[5] = {};
    EXPECT_FALSE(m_user.BuildRecommendedTeam(6, uids));
}

TEST_F(RecommendedTeamTest, TieBreaksAndSupportFallback) {
    // Guards with equal 16-bit defence and max HP: larger attack, then the earlier one.
    Unit(1, 1, 10, 65536 + 7, 100); // defence compares as 7
    Unit(2, 2, 20, 7, 100);
    Unit(3, 3, 20, 7, 100);
    // No support: the largest attack, on equal attack the larger max HP.
    Unit(4, 4, 50, 1, 10);
    Unit(5, 5, 50, 1, 20);
    // Kept to 16 bits, 65543 is 7, so units 1, 2 and 3 tie on defence and attack 20 beats 10.
    // Formation 4 has four guard places; the fourth goes to unit 5, whose max HP 20 beats 10, and
    // unit 4 is left for the support place.
    EXPECT_EQ(Team(0, 4), (U{2, 3, 1, 5, 4}));
}

TEST_F(RecommendedTeamTest, OneGroupFillsOnePlaceAndStops) {
    Unit(1, 1, 10, 10, 10);
    Unit(2, 10, 20, 20, 20);
    Unit(3, 11, 30, 30, 30);
    bool built = false;
    // All three templates share group 1, so the strongest unit blocks the other two. One filled
    // place still counts as a built team.
    EXPECT_EQ(Team(0, 4, &built), U{3});
    EXPECT_TRUE(built);
}

class MailOrderTest : public OrderingsTest {
protected:
    void SetUp() override {
        OrderingsTest::SetUp();
        MasterDataWriter w;
        // Reward 4 of a mail refers to these records, whose kind decides the mail's group: 301
        // gives group 3, 302 group 5, and 303 none.
        w.Add(17).U32(4, 301).I16(8, 1);
        w.Add(17).U32(4, 302).I16(8, 4);
        w.Add(17).U32(4, 303).I16(8, 6);
        ASSERT_TRUE(Load(w));
    }
    struct Rewards {
        int32_t r0 = 0, r1 = 0;
        int16_t r2 = 0, r3 = 0;
        int32_t r4 = 0, r5 = 0, r6 = 0;
    };
    void Mail(uint64_t id, Rewards r, uint32_t order, uint32_t order2 = 0) {
        const GPUserName sender("s", 0);
        // Each part goes through the unsigned type of its own width; a negative value would
        // otherwise spread ones into the parts above it.
        const uint64_t packed1 = static_cast<uint32_t>(r.r1) |
                                 static_cast<uint64_t>(static_cast<uint16_t>(r.r2)) << 32 |
                                 static_cast<uint64_t>(static_cast<uint16_t>(r.r3)) << 48;
        const uint64_t packed2 = static_cast<uint32_t>(r.r4);
        const uint64_t packed3 =
            static_cast<uint32_t>(r.r5) | static_cast<uint64_t>(static_cast<uint32_t>(r.r6)) << 32;
        const uint64_t packedOrder = order2 | static_cast<uint64_t>(order) << 32;
        ASSERT_EQ(m_box.AddMail(id, &sender, 0, 0, 0, 0, r.r0, packed1, packed2, packed3, packedOrder, 0, 0),
                  1);
    }
    U Ids() const {
        U ids;
        for (int i = 0; i < m_box.GetMailCount(); ++i) {
            ids.push_back(m_box.GetMail(i)->GetMailID());
        }
        return ids;
    }

    GPMailBox m_box;
};

TEST_F(MailOrderTest, ModesOneAndTwo) {
    Mail(1, {}, 5, 1);
    Mail(2, {}, 3, 9);
    Mail(3, {}, 5, 9);
    m_user.SortMails(&m_box, 1);
    EXPECT_EQ(Ids(), (U{2, 3, 1}));
    EXPECT_EQ(m_box.GetBoxValue(), 1u);
    m_user.SortMails(&m_box, 2);
    EXPECT_EQ(Ids(), (U{3, 2, 1}));
    // Sorting stores its mode in the box value. The mode 1 order is brought back first, so 3, 2, 1
    // below can only come from the saved mode 2.
    m_user.SortMails(&m_box, 1);
    m_box.SetBoxValue(2);
    m_user.SortMailsBySavedMode(&m_box);
    EXPECT_EQ(Ids(), (U{3, 2, 1}));
}

TEST_F(MailOrderTest, GroupsAreRewrittenInTheirOrderAndMailsOfNoGroupFollow) {
    Mail(1, {.r3 = 1}, 1);          // group 8
    Mail(2, {.r4 = 303}, 1);        // box kind 6: no group
    Mail(3, {.r2 = 1}, 1);          // group 7
    Mail(4, {.r1 = 1}, 1);          // group 6
    Mail(5, {.r4 = 302}, 1);        // group 5
    Mail(6, {.r6 = 1}, 1);          // group 4
    Mail(7, {.r4 = 301}, 1);        // group 3
    Mail(8, {.r5 = 1}, 1);          // group 2
    Mail(9, {.r0 = 1, .r5 = 1}, 1); // group 1 (reward 0 decides first)
    Mail(10, {}, 1);                // no group
    Mail(11, {.r1 = 1}, 2);         // group 6, larger order value
    Mail(12, {.r1 = 1}, 2);         // group 6, same value, larger id
    Mail(13, {.r0 = 1}, 4);         // group 1: equal values are not exchanged, larger first
    Mail(14, {.r0 = 1}, 4);
    // Groups are written in the order 1, 6, 7, 8, 2, 3, 4, 5, then the mails of no group as added.
    // Inside group 6 the order value 2 precedes 1, and at equal values id 12 precedes 11.
    m_user.SortMails(&m_box, 0);
    EXPECT_EQ(Ids(), (U{13, 14, 9, 12, 11, 4, 3, 1, 8, 7, 6, 5, 2, 10}));
    EXPECT_EQ(m_box.GetMailCount(), 14);
    EXPECT_EQ(m_box.GetMail(2)->GetReward5(), 1); // the whole mail moved
}

TEST_F(OrderingsTest, SkillPicks) {
    MasterDataWriter w;
    const int16_t kinds[][2] = {{6, 0}, {7, 2}, {7, 3}, {7, 1}, {5, 0}, {4, 0},
                                {9, 0}, {1, 0}, {2, 0}, {3, 0}, {8, 0}};
    for (uint32_t i = 0; i < 11; ++i) {
        MasterData::AddSkill(w, 100 + i).I16(84, kinds[i][0]).I16(88, kinds[i][1]);
    }
    ASSERT_TRUE(Load(w));
    GCHero* a = Hero(1);
    GCHero* b = Hero(2);
    GCSkillPickTable table;
    const GCSkillPick pairs[] = {{a, 100}, {a, 101}, {a, 102}, {b, 103}, {a, 104}, {a, 105},
                                 {a, 106}, {a, 107}, {b, 108}, {a, 109}, {a, 110}, {a, 999}};
    table.Fill(12, pairs);
    // Twelve pairs give thirteen entries, since a skill can sit in two lists. List 8 holds 107 and
    // 109, list 9 holds 108. Skill 999 has no record.
    const int counts[] = {1, 1, 1, 1, 1, 1, 1, 3, 2, 1};
    for (int list = 0; list < 10; ++list) {
        EXPECT_EQ(table.GetCount(list), counts[list]) << list;
    }
    EXPECT_EQ(table.GetEntry(8, 1)->skillID, 109u);
    EXPECT_EQ(table.FindInList3(2)->skillID, 103u);
    EXPECT_EQ(table.FindInList3(1), nullptr);
    EXPECT_EQ(table.PickFromList0()->skillID, 100u);
    EXPECT_EQ(table.PickFromList6()->skillID, 106u);

    // Draw % 10 above 3 takes list 9, else list 8; a second draw picks the entry.
    Script({4, 0, 3, 1, 13, 0, 14, 0});
    // Draws 4 and 0 give list 9, entry 0. Draws 3 and 1 give list 8, entry 1. 13 % 10 is 3 and
    // leads back to list 8, while 14 leads to list 9.
    EXPECT_EQ(table.PickAttackSkill()->skillID, 108u);
    EXPECT_EQ(table.PickAttackSkill()->skillID, 109u);
    EXPECT_EQ(table.PickAttackSkill()->skillID, 107u);
    EXPECT_EQ(table.PickAttackSkill()->skillID, 108u);

    GCSkillPickTable onlyEight;
    const GCSkillPick physical[] = {{a, 107}, {a, 109}};
    onlyEight.Fill(2, physical);
    for (int draw = 0; draw < 10; ++draw) {
        // Draws 4 to 9 ask for list 9, which is empty here, and must fall back to list 8 with its
        // two entries.
        Script({draw, draw});
        const GCSkillPick* pick = onlyEight.PickAttackSkill();
        ASSERT_NE(pick, nullptr);
        EXPECT_TRUE(pick->skillID == 107 || pick->skillID == 109);
    }
    GCSkillPickTable onlyNine;
    const GCSkillPick magic[] = {{a, 108}};
    onlyNine.Fill(1, magic);
    Script({0, 0});
    EXPECT_EQ(onlyNine.PickAttackSkill()->skillID, 108u);

    table.Reset();
    EXPECT_EQ(table.PickAttackSkill(), nullptr);
    EXPECT_EQ(table.PickFromList1(), nullptr);
    EXPECT_EQ(table.GetEntry(0, 0), nullptr);
}

} // namespace
