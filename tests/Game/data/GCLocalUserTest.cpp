/*
 * Checks the record of the local player and, in the last test, the record of an arena opponent.
 * The fixture owns the heroes, while decks, substitute slots and snapshots are handed raw pointers
 * to them. Tests that need costumes or skills write rows to a MasterDataWriter and must load them
 * before the user looks them up. Most tests change the state step by step, so later expectations
 * rest on earlier calls and the order of lines matters. Two tests fill the state with values other
 * than the defaults first, so that a reset which misses something shows.
 */
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/data/MoveObjectFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using MasterData::MasterDataWriter;

// Members are destroyed in reverse order, so the heroes go before m_user does. Its destructor must
// therefore not follow the hero pointers that a test left in decks or slots.
class GCLocalUserTest : public MasterData::MasterDataTest {
protected:
    // Each hero has its own heap allocation, so the returned pointer stays valid when the vector
    // grows and moves its unique_ptr elements. The UID is not checked for duplicates; every test
    // picks distinct ones.
    GCHero* Hero(uint64_t uid) {
        m_heroes.push_back(std::make_unique<GCHero>());
        m_heroes.back()->SetUID(uid);
        return m_heroes.back().get();
    }

    GCLocalUser m_user;
    std::vector<std::unique_ptr<GCHero>> m_heroes;
};

TEST_F(GCLocalUserTest, DecksAndCurrentDeck) {
    EXPECT_EQ(m_user.GetDeck(6), nullptr);
    EXPECT_EQ(m_user.GetDeck(-1), nullptr);
    m_user.SetCurrentDeckIndex(5);
    EXPECT_EQ(m_user.GetCurrentDeck(), m_user.GetDeck(5));
    m_user.SetCurrentDeckIndex(6);
    // An index out of range does not leave deck 5 current: the current deck becomes null, and the
    // two calls below have to cope with that.
    EXPECT_EQ(m_user.GetCurrentDeck(), nullptr);
    EXPECT_EQ(m_user.CalcCurrentDeckFightingPower(8, 8, 2, 3, 3, 3, 3), 0u);
    m_user.ResetCurrentDeckForBattle(); // nothing to do, nothing breaks

    GCHero* a = Hero(1);
    GCHero* b = Hero(2);
    // Hero a goes into two decks, so that one RemoveHeroFromDecks call has to clear both. Hero b
    // shares deck 3 with it and has to survive.
    m_user.GetDeck(0)->AddHero(1, a);
    m_user.GetDeck(3)->AddHero(2, a);
    m_user.GetDeck(3)->AddHero(4, b);
    m_user.GetEnemyDeck()->AddHero(1, b);
    EXPECT_TRUE(m_user.IsHeroInAnyDeck(1));
    EXPECT_FALSE(m_user.IsHeroInAnyDeck(3));
    EXPECT_TRUE(m_user.RemoveHeroFromDecks(1));
    EXPECT_FALSE(m_user.IsHeroInAnyDeck(1));
    // AddHero counts slots from 1 and GetHero from 0, so slot 4 is read back as index 3. Removing
    // a from slot 2 did not move b.
    EXPECT_EQ(m_user.GetDeck(3)->GetHero(3), b);
    // The result tells whether a hero was removed, so a second call for the same UID gives false.
    EXPECT_FALSE(m_user.RemoveHeroFromDecks(1));
    EXPECT_EQ(m_user.GetEnemyDeck()->GetHero(0), b);
}

TEST_F(GCLocalUserTest, FightingPowerAddsCostumeBonuses) {
    MasterDataWriter w;
    // Costume 7: max HP 10, physical attack 0, magic attack 30, defence 4, attack speed 2.
    w.Add(25).U32(0, 7).I16(88, 10).I16(90, 0).I16(92, 30).I16(94, 4).U32(96, 2);
    // Costume 8: physical attack 5 wins over magic attack 50.
    w.Add(25).U32(0, 8).I16(90, 5).I16(92, 50);
    // Costumes are looked up by ID when the power is calculated, so the rows must be loaded by
    // then. ASSERT ends the test here, because without them the sums below mean nothing.
    ASSERT_TRUE(Load(w));

    GCHero* a = Hero(1);
    a->SetBaseAttack(100);
    GCHero* b = Hero(2);
    b->SetBaseDefence(10);
    GCHero* c = Hero(3);
    a->SetCostumeID(7);
    b->SetCostumeID(8);
    c->SetCostumeID(9); // no such costume
    GCDeck* deck = m_user.GetDeck(2);
    deck->AddHero(1, a);
    deck->AddHero(3, b);
    deck->AddHero(5, c);
    // Weights apart, so that a bonus weighed with another stat's weight shows.
    const uint32_t base = 100 * 8 + 10 * 7;
    // Costume 7 has no physical attack, so its magic attack counts: 240 + 28 + 20 + 8 = 296.
    // Costume 8 adds only 5 * 8 = 40, its magic attack being ignored. With the base of 870 the
    // deck comes to 1206, and the unknown costume 9 adds nothing.
    const uint32_t costumes = (30 * 8 + 4 * 7 + 10 * 2 + 2 * 4) + (5 * 8);
    EXPECT_EQ(m_user.CalcDeckFightingPower(2, 8, 7, 2, 3, 5, 6, 4), base + costumes);
    // A deck index out of range gives 0 and does not fall back to another deck.
    EXPECT_EQ(m_user.CalcDeckFightingPower(6, 8, 7, 2, 3, 5, 6, 4), 0u);
    m_user.SetCurrentDeckIndex(2);
    EXPECT_EQ(m_user.CalcCurrentDeckFightingPower(8, 7, 2, 3, 5, 6, 4), base + costumes);
}

TEST_F(GCLocalUserTest, ResetDeckForBattleChangesExactlyItsFields) {
    const std::vector<MoveObjectFields::Field> fields = MoveObjectFields::AllFields();
    GCHero* hero = Hero(1);
    MoveObjectFields::Mark(*hero, fields);
    // Type and hero state are set after Mark, so that these values win over whatever the marking
    // left there.
    hero->SetType(1);
    hero->SetHeroState(2);
    MasterDataWriter w;
    MasterData::AddAbnormal(w, 40, 1, 0);
    ASSERT_TRUE(Load(w));
    hero->AddAbnormal(Manager().FindSkillModule(40), 1);
    hero->AddAbnormalTemplate(Manager().FindSkillModule(40));
    // The values are read only after the marks, the type and the abnormals are in place, so that
    // changes made by this preparation are not mistaken for effects of the reset.
    std::vector<int64_t> before;
    for (const auto& field : fields) {
        before.push_back(field.get(*hero));
    }
    // AddHero comes after the values were read and itself writes the team slot, which is why
    // TeamSlot has its own expectation below.
    m_user.GetDeck(1)->AddHero(2, hero);
    m_user.ResetDeckForBattle(m_user.GetDeck(1));
    // A null deck has to be accepted. The call stands before the comparison, so a side effect on
    // the hero would show there.
    m_user.ResetDeckForBattle(nullptr);

    // These names must match Field::name exactly. A field that is not listed is expected to keep
    // its value, so a field added to AllFields needs an entry here if the reset clears it. A name
    // that matches no field is ignored without a message.
    const std::set<std::string> cleared = {
        // abnormal state
        "AbnormalAttack", "AbnormalAttack2", "AbnormalDefence", "AbnormalCritical", "AbnormalBlock",
        "AbnormalSpareStat", "AbnormalCounterattack", "AbnormalAttackSpeed", "AbnormalIntelligence",
        "AbnormalMaxHP", "AbnormalDamageBonus", "DamageTakenBonus", "AbnormalKind1Value",
        "AbnormalKind2Value", "AbnormalKind3Value", "PhysicalDamageReduction", "MagicDamageReduction",
        "DamageReduction", "AbnormalKind8Value", "AbnormalKind12Value", "AbnormalKind14Value",
        "AbnormalKind15Value", "AbnormalKind16Value", "AbnormalKind21Value", "AbnormalKind23Value",
        "AbnormalKind24Value", "AbnormalKind25Value", "AbnormalKind32Value", "EffectValue1", "EffectValue2",
        "AbnormalSlotValue1", "AbnormalSlotValue2", "AbnormalSlotValue3", "GroupCount1", "GroupCount5",
        "KindCount1", "KindCount33", "ImmunityCount1", "ImmunityCount24", "StoredTemplateID",
        "AbnormalKind7Charges", "AbnormalKind29Charges", "AbnormalKind31Charges", "AbnormalKind33Charges",
        "UseCounter", "CurrentSkillID",
        // leader, formation, costume
        "LeaderAttack", "LeaderDefence", "LeaderMaxHP", "FormationAttack", "FormationDefence",
        "FormationMaxHP", "CostumeAttack", "CostumeDefence", "CostumeMaxHP", "CostumeAttackSpeed",
        // passive
        "PassiveAttack", "PassiveDefence", "PassiveCritical", "PassiveCriticalDamage", "PassiveBlock",
        "PassiveCounterattack", "PassiveAttackSpeed", "PassiveIntelligence", "PassiveMaxHP",
        "PassiveDamageBonus", "ExtraDamageBonus", "PassiveValue", "PassiveBlockReduction",
        "PassiveIntelligenceDamageBonus", "LevelFlag1", "LevelFlag2",
        // item options
        "ItemOptionDefence", "ItemOptionCritical", "ItemOptionCriticalDamage", "ItemOptionBlock",
        "ItemOptionCounterattack", "ItemOptionAttackSpeed", "ItemOptionIntelligence", "ItemOptionMaxHP",
        "ItemOptionDamageBonus", "ItemOptionBlockReduction", "ItemOptionIntelligenceDamageBonus",
        "ItemOptionValue11", "ItemOptionValue12", "ItemOptionValue114", "Option500Value", "ReviveHPPercent",
        "ReviveCount",
        // second options
        "SecondOptionDefence", "SecondOptionCritical", "SecondOptionCriticalDamage", "SecondOptionBlock",
        "SecondOptionCounterattack", "SecondOptionIntelligence", "SecondOptionMaxHP",
        "SecondOptionDamageBonus", "SecondOptionBlockReduction", "SecondOptionIntelligenceDamageBonus",
        "SecondOptionValue114",
        // the rest of the list
        "BoostCritical", "BoostIntelligence", "Dead", "ReviveOption", "TriggerFlag5", "SkillCounter1",
        "SkillCounter2", "SkillCounter3", "SkillEffectCount2", "BattleFlag1", "BattleFlag2", "BattleFlag6",
        "BattleFlag8", "BattleFlag9"};
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& name = fields[i].name;
        // By default a field is either zeroed or unchanged. The three names below replace this
        // expectation because the reset or the deck gives them a value of their own.
        int64_t expected = cleared.count(name) != 0 ? 0 : before[i];
        if (name == "ActionState") {
            expected = 2;
        } else if (name == "HP") {
            // GetMaxHP is called after the reset, so HP has to equal the maximum that holds then,
            // not the one from before.
            expected = hero->GetMaxHP();
        } else if (name == "TeamSlot") {
            expected = 2; // the deck gave it
        }
        // EXPECT lets the loop go on after a mismatch, and the streamed name tells which field
        // failed, so one run lists every wrong field.
        EXPECT_EQ(fields[i].get(*hero), expected) << name;
    }
    // The hero state was 2 before, so this 1 is written by the reset.
    EXPECT_EQ(hero->GetHeroState(), 1);
    EXPECT_TRUE(hero->GetAbnormalList().empty());
    EXPECT_TRUE(hero->GetAbnormalTemplateList().empty());
}

TEST_F(GCLocalUserTest, DeckPredicatesSkipEmptySlots) {
    GCDeck deck;
    // With no hero in any slot both conditions hold, since no hero contradicts them. An empty deck
    // thus counts as defeated.
    EXPECT_TRUE(deck.AreAllIdleOrDead());
    EXPECT_TRUE(deck.IsDefeated());
    GCHero* a = Hero(1);
    GCHero* b = Hero(2);
    deck.AddHero(2, a);
    deck.AddHero(5, b);
    EXPECT_EQ(deck.CountActiveHeroes(), 2);
    // A nonzero count for abnormal group 2 is enough to make a living hero inactive.
    b->IncAbnormalGroupCount(2);
    EXPECT_EQ(deck.CountActiveHeroes(), 1);
    // Action state 3 is neither idle nor dead, so this one hero makes the whole check fail.
    a->SetActionState(3);
    EXPECT_FALSE(deck.AreAllIdleOrDead());
    a->SetActionState(GPMoveObject::kDeadState);
    EXPECT_TRUE(deck.AreAllIdleOrDead());
    EXPECT_FALSE(deck.IsDefeated());
    EXPECT_EQ(deck.CountDeadWithoutRevive(), 1);
    b->SetActionState(GPMoveObject::kDeadState);
    b->SetReviveOption(1);
    // Both heroes are now dead, but the revive option of b keeps the deck from being defeated. The
    // count below stays at 1 for the same reason: only a is dead without a revive.
    EXPECT_FALSE(deck.IsDefeated());
    EXPECT_EQ(deck.CountDeadWithoutRevive(), 1);
    b->SetReviveOption(0);
    EXPECT_TRUE(deck.IsDefeated());
    EXPECT_EQ(deck.CountActiveHeroes(), 0);

    a->SetBaseMaxHP(300);
    // Hero a is still in the dead state here, so the restore has to refill HP from 5 to 300 for
    // dead heroes too.
    a->SetHP(5);
    deck.RestoreForNextWave();
    EXPECT_EQ(a->GetHP(), 300);
    EXPECT_EQ(a->GetDeckPercent(), 100u);
    deck.ResetHeroValues();
    EXPECT_EQ(b->GetDeckValue(), 0u);
}

TEST_F(GCLocalUserTest, Timers) {
    m_user.SetTimerEnd(4, 100.0);
    m_user.SetTimerDuration(4, 50.0);
    EXPECT_FALSE(m_user.RestartTimerIfFinished(4, 90.0));
    EXPECT_EQ(m_user.GetTimerEnd(4), 100.0);
    EXPECT_EQ(m_user.GetTimerRemaining(4, 90.0), 10.0);
    // The ratio is the time left over the duration: (100 - 90) / 50 = 0.2.
    EXPECT_EQ(m_user.GetTimerRatio(4, 90.0), 0.2);
    // The new period keeps the old phase: one duration after the old end, however late the check.
    EXPECT_TRUE(m_user.RestartTimerIfFinished(4, 120.0));
    EXPECT_EQ(m_user.GetTimerEnd(4), 150.0);
    // The end moves on by whole durations until it lies after the present: from 150 over 200 and
    // 250 to 300, the first one past 260. A single step would leave a timer that has already run
    // out.
    EXPECT_TRUE(m_user.RestartTimerIfFinished(4, 260.0));
    EXPECT_EQ(m_user.GetTimerEnd(4), 300.0);
    m_user.SetTimerDuration(5, 0.0);
    m_user.SetTimerEnd(5, 10.0);
    // Steps of length 0 would never get past the present, so the time of the check itself, 40,
    // becomes the new end.
    EXPECT_TRUE(m_user.RestartTimerIfFinished(5, 40.0));
    EXPECT_EQ(m_user.GetTimerEnd(5), 40.0) << "a zero duration restarts at the present";
    m_user.SetTimerEnd(4, 190.0);
    // The end lies 10 in the past, but the time left stops at 0 instead of going negative, and the
    // ratio follows it.
    EXPECT_EQ(m_user.GetTimerRemaining(4, 200.0), 0.0);
    EXPECT_EQ(m_user.GetTimerRatio(4, 200.0), 0.0);

    // Negative durations and ends are stored as 0, not refused with the old value kept.
    m_user.SetTimerDuration(0, -5.0);
    m_user.SetTimerEnd(0, -5.0);
    EXPECT_EQ(m_user.GetTimerDuration(0), 0.0);
    EXPECT_EQ(m_user.GetTimerEnd(0), 0.0);
    m_user.SetTimerEnd(0, 10.0);
    // 5 units are left of a duration of 0. The division is avoided and the ratio is given as full.
    EXPECT_EQ(m_user.GetTimerRatio(0, 5.0), 1.0); // duration 0 with time left
    EXPECT_EQ(m_user.GetTimerDuration(1), 86400.0);

    EXPECT_TRUE(m_user.IsTimerFinished(3, 0.0));
    // Timer 0 still has its end at 10.0 from above, yet it has to count as finished at 0.0. Its
    // end is thus not compared as that of timer 2 is below.
    EXPECT_TRUE(m_user.IsTimerFinished(0, 0.0));
    m_user.SetTimerEnd(2, 30.0);
    EXPECT_FALSE(m_user.IsTimerFinished(2, 29.0));
    // The end itself already counts as finished; 29.0 against an end of 30.0 does not.
    EXPECT_TRUE(m_user.IsTimerFinished(2, 30.0));

    // With an index out of range the setters do nothing and the getters give 0, so the 5.0 written
    // here must not come back.
    for (int i : {-1, 9}) {
        m_user.SetTimerDuration(i, 5.0);
        m_user.SetTimerEnd(i, 5.0);
        EXPECT_EQ(m_user.GetTimerDuration(i), 0.0);
        EXPECT_EQ(m_user.GetTimerEnd(i), 0.0);
        EXPECT_EQ(m_user.GetTimerRemaining(i, 0.0), 0.0);
        EXPECT_EQ(m_user.GetTimerRatio(i, 0.0), 0.0);
        EXPECT_FALSE(m_user.RestartTimerIfFinished(i, 0.0));
    }
}

TEST_F(GCLocalUserTest, IndexedValuesAndTheirRanges) {
    const int16_t win[] = {3, 3, 3, 4, 4, 5};
    const int16_t loss[] = {2, 2, 2, 1, 1, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m_user.GetArenaWinValue(i), win[i]);
        EXPECT_EQ(m_user.GetArenaLossValue(i), loss[i]);
    }
    for (int i : {-1, 6}) {
        // Outside the six entries both getters give 1, not 0, so a caller cannot tell a bad index
        // from a real 1, such as the loss value at index 3.
        EXPECT_EQ(m_user.GetArenaWinValue(i), 1);
        EXPECT_EQ(m_user.GetArenaLossValue(i), 1);
    }
    m_user.SetGachaCounter(10, 5);
    // Index 10 is the last one. Writing to 11 is dropped without a signal, and reading it gives 0.
    m_user.SetGachaCounter(11, 5);
    EXPECT_EQ(m_user.GetGachaCounter(10), 5u);
    EXPECT_EQ(m_user.GetGachaCounter(11), 0u);
    m_user.SetInviteRewardFlag(4, 1);
    m_user.SetInviteRewardFlag(5, 1);
    EXPECT_EQ(m_user.GetInviteRewardFlags()[4], 1);
    // Setting 0 stores all 16 bits, 0xFFFF, instead of no flags. Only a reset brings the value
    // back to 0, as ResetKeepsTheMailBox checks.
    m_user.SetSkillLogicFlags(0);
    EXPECT_EQ(m_user.GetSkillLogicFlags(), 65535u);

    GCHero* a = Hero(1);
    GCHero* b = Hero(2);
    m_user.SetAllySubstitute(5, a);
    EXPECT_EQ(m_user.GetAllySubstitute(5), nullptr);
    m_user.SetAllySubstitute(0, a);
    m_user.SetAllySubstitute(4, b);
    m_user.SwapAllySubstitutes(0, 4);
    EXPECT_EQ(m_user.GetAllySubstitute(0), b);
    // One bad index cancels the whole swap, so slot 0 keeps b and is not emptied.
    m_user.SwapAllySubstitutes(0, 5);
    EXPECT_EQ(m_user.GetAllySubstitute(0), b);
    m_user.SetEnemyReplaced(1, a);
    // Slot 3 is empty, so the swap has to cope with a null on one side. Hero a moves there and
    // takes the second pair of coordinates, 7 as x and 8 as z, while y becomes 0.
    m_user.SwapEnemyReplaced(1, 3, 1.0f, 2.0f, 7.0f, 8.0f);
    EXPECT_EQ(m_user.GetEnemyReplaced(3), a);
    EXPECT_EQ(a->GetHomePositionX(), 7.0f);
    EXPECT_EQ(a->GetPositionY(), 0.0f);
    EXPECT_EQ(a->GetDestinationZ(), 8.0f);
    m_user.SetAllyReplaced(2, a);
    // Clearing one ally slot leaves the others alone: the earlier swap put a into slot 4, and it
    // is still there.
    m_user.ClearAllySlot(0);
    EXPECT_EQ(m_user.GetAllySubstitute(0), nullptr);
    EXPECT_EQ(m_user.GetAllySubstitute(4), a);
    m_user.ClearAllySlots();
    EXPECT_EQ(m_user.GetAllyReplaced(2), nullptr);
    m_user.ClearEnemySlots();
    EXPECT_EQ(m_user.GetEnemyReplaced(3), nullptr);

    m_user.SetWildCardHero(a);
    // Setting the wild card also marks the hero object itself, not just the pointer held by the
    // user.
    EXPECT_EQ(a->IsWildCard(), 1);
    EXPECT_EQ(m_user.GetWildCardHero(), a);
}

TEST_F(GCLocalUserTest, SnapshotsOfTheTwoDecks) {
    GCHero* a = Hero(11);
    GCHero* b = Hero(12);
    GPDeck deck;
    deck.SetFormation(3);
    deck.AddHero(2, a);
    deck.AddHero(5, b);
    // AddHero has already given slot 2. It is overwritten with 0 so that the check below proves
    // the snapshot writes the team slot again.
    a->SetTeamSlot(0);
    // The result is the formation of the deck, 3. A null deck gives 0, as the last line checks.
    EXPECT_EQ(m_user.TakeAllySnapshot(&deck), 3u);
    // Snapshot indexes count from 0 and deck slots from 1, so slots 2 and 5 are found at 1 and 4.
    // An empty slot and an index out of range both read as 0.
    EXPECT_EQ(m_user.GetAllySnapshotUID(1), 11u);
    EXPECT_EQ(m_user.GetAllySnapshotUID(4), 12u);
    EXPECT_EQ(m_user.GetAllySnapshotUID(0), 0u);
    EXPECT_EQ(m_user.GetAllySnapshotUID(5), 0u);
    EXPECT_EQ(a->GetTeamSlot(), 2u);
    EXPECT_EQ(m_user.IsSnapshotTaken(), 1);
    EXPECT_EQ(m_user.TakeEnemySnapshot(&deck), 3u);
    EXPECT_EQ(m_user.GetEnemySnapshotFormation(), 3u);
    // Clearing the ally side also drops the taken flag, but it must leave the enemy side as it
    // was.
    m_user.ClearAllySnapshot();
    EXPECT_EQ(m_user.IsSnapshotTaken(), 0);
    EXPECT_EQ(m_user.GetAllySnapshotUID(1), 0u);
    EXPECT_EQ(m_user.GetEnemySnapshotUID(4), 12u);
    EXPECT_EQ(m_user.TakeAllySnapshot(nullptr), 0u);
}

TEST_F(GCLocalUserTest, ResetKeepsTheMailBox) {
    const GPUserName sender("Admin", 0);
    // The mail is the one thing expected to outlive the reset. ASSERT makes sure it was really
    // added, since the count below rests on it.
    ASSERT_EQ(m_user.GetMailBox()->AddMail(5, &sender, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0), 1);
    m_user.SetLoginComplete(1);
    m_user.SetTowerRecordStage(19000);
    m_user.GetInventory()->SetGold(9);
    m_user.GetDeck(0)->AddHero(1, Hero(1));
    m_user.SetTimerDuration(3, 1.0);
    m_user.SetTimerEnd(3, 1.0);
    m_user.SetGachaCounter(0, 3);
    m_user.SetElementRange(4100, 4199);
    m_user.SetSkillLogicFlags(1);
    m_user.SetGuestHero(Hero(2));
    m_user.SetMaxStamina(30);
    m_user.AddHero(Hero(3));
    m_user.Reset();
    EXPECT_EQ(m_user.GetMailBox()->GetMailCount(), 1);
    EXPECT_EQ(m_user.IsLoginComplete(), 0);
    EXPECT_EQ(m_user.GetTowerRecordStage(), 0u);
    EXPECT_EQ(m_user.GetInventory()->GetGold(), 0u);
    EXPECT_EQ(m_user.GetDeck(0)->GetHeroCount(), 0);
    // Some values return to a default other than zero: the timer duration to 86400 and, further
    // down, the maximum stamina to 7.
    EXPECT_EQ(m_user.GetTimerDuration(3), 86400.0);
    EXPECT_EQ(m_user.GetTimerEnd(3), 0.0);
    EXPECT_EQ(m_user.GetGachaCounter(0), 0u);
    EXPECT_EQ(m_user.GetElementHighest(), 0);
    EXPECT_EQ(m_user.GetSkillLogicFlags(), 0u);
    EXPECT_EQ(m_user.GetGuestHero(), nullptr);
    EXPECT_EQ(m_user.GetMaxStamina(), 7);
    EXPECT_EQ(m_user.GetHeroCount(), 0);
}

TEST(GCArenaOpponent, SetBoundsTheNameAndFillsTheHeroes) {
    GCArenaOpponent opponent;
    char name[60];
    // Set must stop at the size of its own field, since strlen on this buffer would run past its
    // end. 44 characters are kept.
    std::memset(name, 'n', sizeof name); // 60 bytes without a zero
    GPPacketDataDeckHero heroes[5];
    heroes[2].Set(4001, 35, -2, 5, 1, 77);
    heroes[2].SetValue(5, 99);
    heroes[2].SetByte(0, 3);
    uint32_t values[14];
    for (uint32_t i = 0; i < 14; ++i) {
        values[i] = 100 + i;
    }
    // The lowest word is part 1, so parts 1 to 4 read 0, 2, 3 and 4. GetPart counts from 1, and
    // part 5 gives 0.
    const uint64_t packed = 0x0004000300020000ULL; // 16-bit words 0, 2, 3, 4
    opponent.Set(name, 1003, 10, 20, 0, packed, values, heroes);
    EXPECT_EQ(std::strlen(opponent.GetName()), 44u);
    EXPECT_EQ(opponent.GetLeaderTemplateId(), 1003u);
    EXPECT_EQ(opponent.GetValue2(), 20);
    EXPECT_EQ(opponent.GetValue3(), 0);
    EXPECT_EQ(opponent.GetValue4(), 1); // no formation given: formation 1
    EXPECT_EQ(opponent.GetPart(1), 0);
    EXPECT_EQ(opponent.GetPart(2), 2);
    EXPECT_EQ(opponent.GetPart(4), 4);
    EXPECT_EQ(opponent.GetPart(5), 0);
    EXPECT_EQ(opponent.GetValue(13), 113u);
    EXPECT_EQ(opponent.GetValue(14), 0u);
    const GCArenaOpponentHero* hero = opponent.GetHero(2);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetTemplateID(), 4001u);
    EXPECT_EQ(hero->GetValue2(), -2);
    EXPECT_EQ(hero->GetEnchant(), 5);
    EXPECT_EQ(hero->GetCostumeID(), 77u);
    EXPECT_EQ(hero->GetValue(5), 99u);
    EXPECT_EQ(hero->GetByte(0), 3);
    EXPECT_EQ(opponent.GetHero(5), nullptr);

    // Null arrays must clear what the first call stored: the template ID of hero 2 falls from 4001
    // to 0 and value 0 from 100 to 0. The short name must also end properly over the 44 characters
    // left before.
    opponent.Set("Kay", 0, 1, 2, 3, 7, nullptr, nullptr);
    EXPECT_STREQ(opponent.GetName(), "Kay");
    EXPECT_EQ(opponent.GetLeaderTemplateId(), 0u);
    EXPECT_EQ(opponent.GetValue4(), 3) << "the formation given, not the first level";
    EXPECT_EQ(opponent.GetPart(1), 7);
    EXPECT_EQ(opponent.GetHero(2)->GetTemplateID(), 0u);
    EXPECT_EQ(opponent.GetValue(0), 0u);
    // A null name is stored as an empty string, so "Kay" must not remain.
    opponent.Set(nullptr, 0, 1, 2, 3, 7, nullptr, nullptr);
    EXPECT_STREQ(opponent.GetName(), "");
}

} // namespace
