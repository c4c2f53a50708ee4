/*
 * Plays single turns of GCSkillManager::TickAbnormals on an enemy unit and checks its HP,
 * counters, effect list and the TickResult. SetUp loads one set of master data and places the
 * unit; the tests then attach modules with AddAbnormal and set the matching charges or values by
 * hand. One call is one turn, so durations and charges count down by calls.
 */
#include "tests/Game/battle/BattleFixture.h"

namespace {

using namespace BattleTesting;

// Lasting effects of modules 1 (countdown 112), 2 (per-turn heal 197), 3 (death guard 203), 4 (a bonus 22).
class AbnormalTickTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        MasterDataWriter w;
        AddEffectRecord(w, 1, 112, 0);
        AddEffectRecord(w, 2, 197, 10);
        AddEffectRecord(w, 3, 203, 0);
        AddEffectRecord(w, 4, 22, 15);
        // The last argument is the duration in turns: 3 for the countdown, 2 for the heal, 1 each
        // for the death guard and the bonus.
        AddModuleRecord(w, 1, 80, 1, 0, 100, 3);
        AddModuleRecord(w, 2, 80, 2, 0, 100, 2);
        AddModuleRecord(w, 3, 80, 3, 0, 100, 1);
        AddModuleRecord(w, 4, 80, 4, 0, 100, 1);
        AddSkillRecord(w, 80, 1, 0, 2);
        AddHeroRecord(w, 1, 80);
        // A failed load leaves SetUp here with unit still null; googletest then skips the test
        // body, so no test uses the null pointer.
        ASSERT_TRUE(Load(w));
        unit = AddUnit(false, 1, 1, 100, 100, 1000);
    }
    GPMoveObject* unit = nullptr;
};

TEST_F(AbnormalTickTest, CountdownStrikesAtOneAndEndsAtZero) {
    unit->AddAbnormal(Data().FindSkillModule(1), 0);
    unit->IncAbnormalCount(7);
    unit->SetAbnormalKind7Charges(3);
    unit->SetHP(801);
    // With 3 charges the first tick only counts down, the second reaches 1 and takes half of the
    // HP (801 - 400 = 401, the odd HP showing the rounding), and the third reaches 0, reports the
    // end and drops the effect.
    const struct {
        int32_t hp;
        uint8_t ended;
        size_t left;
    } turns[] = {{801, 0, 1}, {401, 0, 1}, {401, 1, 0}};
    GCSkillManager::TickResult result;
    for (const auto& t : turns) {
        Manager().TickAbnormals(user, game, unit, &result);
        EXPECT_EQ(unit->GetHP(), t.hp);
        EXPECT_EQ(result.countdownEnded, t.ended);
        EXPECT_EQ(unit->GetAbnormalList().size(), t.left);
    }
    EXPECT_EQ(unit->GetAbnormalCount(7), 0);
    EXPECT_EQ(PostedCount(), 0); // the tick's undo entries are never posted
}

TEST_F(AbnormalTickTest, EachShieldHeldTakesTheCountdownsEnd) {
    const struct {
        bool shield31, shield33;
        int32_t left31, left33;
    } cases[] = {{true, false, 1, 0}, {false, true, 0, 1}, {true, true, 1, 1}};
    // SetUp already holds enemy slot 1, so the three cases use slots 2 to 4.
    int slot = 2;
    for (const auto& c : cases) {
        GPMoveObject* u = AddUnit(false, slot++, 1, 100, 100, 1000);
        u->AddAbnormal(Data().FindSkillModule(1), 0);
        // One charge means the first tick already ends the countdown. Three ticks still cost each
        // held shield just one of its 2 charges, which shows that the end comes once.
        u->SetAbnormalKind7Charges(1);
        if (c.shield31) {
            u->IncAbnormalCount(31);
            u->SetAbnormalKind31Charges(2);
        }
        if (c.shield33) {
            u->IncAbnormalCount(33);
            u->SetAbnormalKind33Charges(2);
        }
        GCSkillManager::TickResult result;
        for (int i = 0; i < 3; ++i) {
            Manager().TickAbnormals(user, game, u, &result);
        }
        EXPECT_EQ(result.countdownEnded, 0) << c.shield31 << c.shield33;
        EXPECT_EQ(u->GetAbnormalKind31Charges(), c.left31) << c.shield31 << c.shield33;
        EXPECT_EQ(u->GetAbnormalKind33Charges(), c.left33) << c.shield31 << c.shield33;
        EXPECT_EQ(u->GetHP(), 1000);
    }
}

TEST_F(AbnormalTickTest, HealsEachTurnAndEffectsExpireInOrder) {
    unit->AddAbnormal(Data().FindSkillModule(2), 0);
    unit->AddAbnormal(Data().FindSkillModule(4), 0);
    unit->AddAbnormal(Data().FindSkillModule(3), 0);
    // The heal follows this 50 and not the 10 in the effect record: 500, 550, 600. The second tick
    // still heals before the effect expires and clears the value, so a third adds nothing.
    unit->SetEffectValue1(50);
    unit->AddAbnormalDamageBonus(15);
    unit->SetAbnormalKind29Charges(1);
    unit->SetHP(500);
    GCSkillManager::TickResult result;
    Manager().TickAbnormals(user, game, unit, &result);
    EXPECT_EQ(unit->GetHP(), 550);
    EXPECT_EQ(unit->GetAbnormalDamageBonus(), 0); // the bonus ran out and was undone
    EXPECT_EQ(result.deathGuardEnded, 1);
    ASSERT_EQ(unit->GetAbnormalList().size(), 1u);
    Manager().TickAbnormals(user, game, unit, &result);
    EXPECT_EQ(unit->GetHP(), 600);
    EXPECT_TRUE(unit->GetAbnormalList().empty());
    EXPECT_EQ(unit->GetEffectValue1(), 0);
    Manager().TickAbnormals(user, game, unit, &result);
    EXPECT_EQ(unit->GetHP(), 600);
}

TEST_F(AbnormalTickTest, NothingWithoutAUnitOrEffects) {
    GCSkillManager::TickResult result;
    EXPECT_EQ(Manager().TickAbnormals(user, game, nullptr, &result), 0);
    EXPECT_EQ(Manager().TickAbnormals(user, game, unit, &result), 0);
    EXPECT_EQ(result.died, 0);
}

} // namespace
