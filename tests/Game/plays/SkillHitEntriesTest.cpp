// The formation moves and the skill-hit rules beside the facade, on master data written to a file, units in
// the real pools and decks, the real stage state, and a recording play made current in the real manager.
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GCProjectile.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacketDataSkillEffect.h"
#include "Game/session/GCClientManager.h"
#include "tests/Game/data/MasterDataFixture.h"

#include <string>
#include <vector>

namespace {

using MasterData::MasterDataWriter;

// Characters are found by uid (the handle is the uid); every event on them is noted.
class HitRecordingPlay : public Game::BaseGamePlay {
public:
    int FindHeroObject(long long uid) override { return static_cast<int>(uid); }
    int FindUnitObject(long long uid) override { return static_cast<int>(uid); }
    // The bool and the last number are left out of the note, so the tests make no claim about
    // them.
    void OnCharacterDamaged(int index, int attacker, int amount, int kind, bool, int) override {
        Note("damaged " + N(index) + " by " + N(attacker) + " " + N(amount) + " kind " + N(kind));
    }
    void OnCharacterHealed(int index, int, int amount) override {
        Note("healed " + N(index) + " " + N(amount));
    }
    void OnCharacterAddEffect(int index, int key, int effect, const Engine::Vector3<float>&, bool looping,
                              int attachment, float) override {
        Note("effect " + N(index) + " key " + N(key) + " " + N(effect) + " " + N(looping) + " " +
             N(attachment));
    }
    void OnCharacterRemoveEffect(int index, int key) override { Note("remove " + N(index) + " " + N(key)); }
    void OnCharacterStunBegin(int index, bool looping) override {
        Note("stun " + N(index) + " " + N(looping));
    }
    void OnCharacterStunEnd(int index) override { Note("stun end " + N(index)); }
    void OnCharacterRevive(int index) override { Note("revive " + N(index)); }
    void SetCharacterAlpha(int index, float alpha) override {
        // Noted in whole percent, so half transparency reads as 50.
        Note("alpha " + N(index) + " " + N(static_cast<int>(alpha * 100.0f)));
    }
    void SetCharacterPosition(int index, const Engine::Vector3<float>& at) override {
        // Cut to whole units and without the height, which keeps the expected strings short. The
        // tests use whole coordinates.
        Note("at " + N(index) + " " + N(static_cast<int>(at.x)) + " " + N(static_cast<int>(at.z)));
    }
    void OnCharacterProjectile(GCProjectile* projectile, int kind, const Engine::Vector3<float>*) override {
        // Keeps the first projectile since the test last set this to null, so its marks can be
        // read even when a second one follows.
        if (firstProjectile == nullptr) {
            firstProjectile = projectile;
        }
        Note("projectile " + N(static_cast<int>(projectile->GetTargetUID())) + " event " + N(kind));
    }

    std::vector<std::string> calls;
    GCProjectile* firstProjectile = nullptr;

private:
    // Also takes the looping flags, which therefore appear as 0 or 1.
    static std::string N(int v) { return std::to_string(v); }
    void Note(const std::string& text) { calls.push_back(text); }
};

// These numbers double as character handles, so "damaged 21 by 1" in a note reads as the target
// hit by the caster.
constexpr uint64_t kCasterUid = 1;
constexpr uint64_t kRangedUid = 2;
constexpr uint64_t kTargetUid = 21;
constexpr uint64_t kSecondUid = 22;

// Gives each test a loaded data file, two heroes, two units and a recording play that is current
// for a battle type. Results show up in two places: the units' own fields and the ordered notes of
// the play.
class BattleBesideFacadeTest : public MasterData::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        MasterDataWriter w;
        // Formation 1 of list kind 2 stands slot s (0..9, the enemy side from 5) at x = 2s, z = 2s + 1;
        // formation 2 the same shifted by 100.
        MasterData::AddFormationPosition(w, 1, 2, 0.0f);
        MasterData::AddFormationPosition(w, 2, 2, 100.0f);
        // Heroes 500 (melee) and 501 (ranged) with the active skills 100 and 101.
        MasterData::AddHero(w, 500).U32(269, 100).U32(273, 101);
        MasterData::AddHero(w, 501).U32(269, 100).U32(273, 101);
        // Skill 100 hits twice (hit 2 is the last); the ranged hero's first hit has no second value.
        w.Add(13).U32(0, 500).I32(4, 100).I32(26, 10).I32(30, 10).I32(46, 1).I32(50, 1);
        // Against hero 500's record this one adds the 77 at offset 22 and has 0 at offset 46. The
        // zero is the missing second value that keeps the first hit from launching anything by
        // itself.
        w.Add(13).U32(0, 501).I32(4, 100).U32(22, 77).I32(26, 10).I32(30, 10).I32(46, 0).I32(50, 1);
        w.Add(15).U32(0, 77);
        MasterData::AddSkill(w, 100);
        // Module 900 carries effect number 3000; 901 none.
        MasterData::AddAbnormal(w, 900, 100, 3000);
        MasterData::AddAbnormal(w, 901, 100, 0);
        ASSERT_TRUE(Load(w));

        GCClientManager::GetInstance().CreateUser();
        m_user = GCClientManager::GetInstance().GetUser();
        m_game = GCClientManager::GetInstance().GetStageState();
        // The pools need room before the heroes and units below can be acquired from them.
        ASSERT_TRUE(GCHeroPool::GetInstance().Allocate(8));
        ASSERT_TRUE(GCUnitObjectPool::GetInstance().Allocate(8));
        ASSERT_TRUE(GCProjectilePool::GetInstance().Allocate(4));
        m_caster = AddHero(kCasterUid, 500);
        m_ranged = AddHero(kRangedUid, 501);
        m_target = AddUnit(kTargetUid);
        m_second = AddUnit(kSecondUid);

        Engine::PointerTo<HitRecordingPlay> play;
        // The manager is given the owning pointer; m_play only borrows the object so that tests
        // can read and clear its notes.
        m_play = play.Create();
        Game::PlayModuleManager::GetInstance().SetPlay(7, play);
        // With all three flags off this is a bare switch: the play becomes current without a load,
        // so no size or resources are needed.
        Game::PlayModuleManager::GetInstance().ChangePlay(7, false, false, false);
    }

    static GPMoveObject* AddHero(uint64_t uid, uint32_t templateId) {
        GCHero* hero = GCHeroPool::GetInstance().Acquire(true);
        hero->SetUID(uid);
        hero->SetType(1);
        hero->SetTemplateID(templateId);
        hero->SetHP(1000);
        // ApplySkillHitEntries is given a hero and a hit number but no skill, so the running skill
        // must already be set on the hero.
        hero->SetRunningSkillNumber(100);
        hero->SetRunningSkillSlot(1);
        // A fatal assertion can't be used in a function that returns a value, hence EXPECT here
        // and in AddUnit.
        EXPECT_TRUE(GCHeroPool::GetInstance().Add(hero, true));
        return hero;
    }

    static GPMoveObject* AddUnit(uint64_t uid) {
        GCUnitObject* unit = GCUnitObjectPool::GetInstance().Acquire(true);
        unit->SetUID(uid);
        unit->SetType(2);
        unit->SetTemplateID(500);
        // The 300 hit points are the start value behind the target's expected results: a value of
        // 10 leaves 290 and one of 500 leaves 0.
        unit->SetHP(300);
        EXPECT_TRUE(GCUnitObjectPool::GetInstance().Add(unit, true));
        return unit;
    }

    // One entry of group `group` for the target; the fields by role.
    struct Entry {
        uint64_t uid = kTargetUid;
        // The cases use 2 for damage, 5 for healing and 0 for an entry that leaves the hit points
        // alone, even though value defaults to 100.
        uint8_t hitKind = 2;
        uint32_t value = 100;
        uint32_t module = 0;
        uint32_t effectKind = 0;
        uint32_t secondKind = 0;
        uint32_t secondValue = 0;
        uint32_t thirdValue = 0;
        uint8_t clearReserved = 0, effect3616 = 0, effect3626 = 0;
    };
    // Groups count from 0 and hits from 1, so an entry for hit 2 belongs in group 1.
    void AddEntry(int group, const Entry& e) {
        GPPacketDataSkillEffect record;
        record.Set(2, e.uid, e.hitKind, e.value, e.module, 0, e.effectKind, e.secondKind, e.secondValue,
                   e.thirdValue, e.clearReserved, e.effect3616, e.effect3626);
        ASSERT_TRUE(m_game->AddSkillEffect(&record, group));
    }

    GCLocalUser* m_user = nullptr;
    GCGame* m_game = nullptr;
    GPMoveObject* m_caster = nullptr;
    GPMoveObject* m_ranged = nullptr;
    GPMoveObject* m_target = nullptr;
    GPMoveObject* m_second = nullptr;
    HitRecordingPlay* m_play = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(BattleBesideFacadeTest, ImmediateHitRulesByHitAndEntry) {
    struct Case {
        const char* name;
        int hit;
        Entry entry;
        // A plain function pointer, so the lambdas in the table can't capture and get the units
        // and the user as arguments.
        void (*prepare)(GPMoveObject* caster, GPMoveObject* target, GCLocalUser* user);
        int targetHP;
        int casterHP;
        bool targetDead;
        Calls calls;
        size_t abnormals;
    };
    const auto none = [](GPMoveObject*, GPMoveObject*, GCLocalUser*) {};
    // The same 500 damage takes the target from 300 to 0 on both hits, but only hit 2, the last,
    // puts it in the dead state. Recoil of 40 leaves the caster at 960 and drain of 30 brings it
    // to 1030. Modules work the same way: hit 1 shows effect 3617 but adds nothing to the abnormal
    // list, while the stun rows on hit 2 add one entry each.
    const Case cases[] = {
        {"a first hit never fells, and shows 115 but applies no module",
         1,
         {.value = 500, .module = 900, .effectKind = 115},
         none,
         0,
         1000,
         false,
         {"damaged 21 by 1 500 kind 1", "effect 21 key 0 3617 0 1"},
         0},
        {"the last hit fells", 2, {.value = 500}, none, 0, 1000, true, {"damaged 21 by 1 500 kind 1"}, 0},
        {"heal kind 5 ignores the shield",
         2,
         {.hitKind = 5, .value = 50},
         [](GPMoveObject*, GPMoveObject* t, GCLocalUser*) {
             // The kind 31 count and a charge together make the shield, which must not stand in
             // the way of a heal. The raised maximum leaves room for 300 + 50.
             t->IncAbnormalCount(31);
             t->SetAbnormalKind31Charges(1);
             t->SetBaseMaxHP(1000);
         },
         350,
         1000,
         false,
         {"healed 21 50"},
         0},
        {"a shield charge is used on the last hit",
         2,
         {.value = 10},
         [](GPMoveObject*, GPMoveObject* t, GCLocalUser*) {
             // The charge doesn't absorb the damage: the target still falls from 300 to 290, and
             // the shield only adds effect 520 after the hit.
             t->IncAbnormalCount(31);
             t->SetAbnormalKind31Charges(2);
         },
         290,
         1000,
         false,
         {"damaged 21 by 1 10 kind 1", "effect 21 key 0 520 0 1"},
         0},
        {"recoil hurts the caster by the second value",
         2,
         {.value = 10, .effectKind = 100, .secondKind = 100, .secondValue = 40, .thirdValue = 1},
         none,
         290,
         960,
         false,
         {"damaged 21 by 1 10 kind 1", "effect 1 key 0 3615 0 1", "damaged 1 by 1 40 kind 0"},
         0},
        {"drain heals the caster by the second value",
         2,
         {.value = 10, .secondKind = 114, .secondValue = 30},
         [](GPMoveObject* c, GPMoveObject*, GCLocalUser*) { c->SetBaseMaxHP(2000); },
         290,
         1030,
         false,
         {"damaged 21 by 1 10 kind 1", "effect 1 key 0 3614 0 1", "healed 1 30"},
         0},
        {"a looping stun module on the last hit",
         2,
         {.hitKind = 0, .module = 900, .effectKind = 151},
         none,
         300,
         1000,
         false,
         {"effect 21 key 0 3602 0 1", "stun 21 1", "effect 21 key 1 3000 1 1"},
         1},
        {"a one-time stun shown as kind 2",
         2,
         {.hitKind = 0, .module = 900, .effectKind = 150},
         none,
         300,
         1000,
         false,
         {"effect 21 key 0 3601 0 1", "stun 21 0", "effect 21 key 2 3000 1 2"},
         1},
        {"a module without effect number is only shown",
         2,
         {.hitKind = 0, .module = 901, .effectKind = 25},
         none,
         300,
         1000,
         false,
         {"effect 21 key 0 3627 0 1"},
         0},
        {"the byte flags on the last hit",
         2,
         {.hitKind = 0, .effect3616 = 1, .effect3626 = 1},
         none,
         300,
         1000,
         false,
         {"effect 21 key 0 3616 0 1", "effect 21 key 0 3626 0 1"},
         0},
        {"the byte flags are ignored before the last hit",
         1,
         {.hitKind = 0, .effect3616 = 1, .effect3626 = 1},
         none,
         300,
         1000,
         false,
         {},
         0},
        {"with a guest hero, 111 ends the stun",
         2,
         {.hitKind = 0, .secondKind = 111},
         [](GPMoveObject*, GPMoveObject*, GCLocalUser* u) {
             // Kinds 111 and 202 depend on the user having a guest hero, not on which hero
             // strikes. The loop takes the guest away again before the next case.
             u->SetGuestHero(GCHeroPool::GetInstance().Find(kCasterUid, true));
         },
         300,
         1000,
         false,
         {"stun end 21", "remove 21 0"},
         0},
        {"with a guest hero, 202 revives",
         2,
         {.hitKind = 0, .secondKind = 202},
         [](GPMoveObject*, GPMoveObject*, GCLocalUser* u) {
             u->SetGuestHero(GCHeroPool::GetInstance().Find(kCasterUid, true));
         },
         300,
         1000,
         false,
         {"revive 21"},
         0},
        {"without a guest hero, 202 shows nothing",
         2,
         {.hitKind = 0, .secondKind = 202},
         none,
         300,
         1000,
         false,
         {},
         0},
        {"hit 6 is outside the groups", 6, {.value = 10}, none, 300, 1000, false, {}, 0},
        {"hit 0 is outside the groups", 0, {.value = 10}, none, 300, 1000, false, {}, 0},
        {"an unknown target is skipped", 2, {.uid = 99, .value = 10}, none, 300, 1000, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the entries of the previous case, which would otherwise be applied again with this
        // one's.
        m_game->Reset();
        m_target->SetHP(300);
        // An earlier case may have felled the target, so the dead mark and the action state are
        // put back along with the hit points.
        m_target->SetDead(0);
        m_target->SetActionState(0);
        m_target->ResetAbnormalState();
        m_target->ClearAbnormalList();
        m_caster->SetHP(1000);
        m_user->SetGuestHero(nullptr);
        m_play->calls.clear();
        // Runs after the resets, which would otherwise wipe out the shield, the raised maximum or
        // the guest hero it sets.
        c.prepare(m_caster, m_target, m_user);
        // Hits 1 to 5 map to groups 0 to 4. For hits 0 and 6 the entry goes into group 0, so a
        // wrong mapping to that group would show up as damage.
        AddEntry(c.hit >= 1 && c.hit <= 5 ? c.hit - 1 : 0, c.entry);

        // The result is 0 in every case, including those where the hit or the target is skipped.
        EXPECT_EQ(Game::ApplySkillHitEntries(1, kCasterUid, c.hit), 0);

        EXPECT_EQ(m_target->GetHP(), c.targetHP);
        EXPECT_EQ(m_caster->GetHP(), c.casterHP);
        // Death is read from the action state because hit points alone don't tell: the first-hit
        // case ends at 0 and is still standing.
        EXPECT_EQ(m_target->GetActionState() == GPMoveObject::kDeadState, c.targetDead);
        EXPECT_EQ(m_play->calls, c.calls);
        EXPECT_EQ(m_target->GetAbnormalList().size(), c.abnormals);
    }
}

TEST_F(BattleBesideFacadeTest, DamageWithoutAnAttackerHealsAndAGuardShowOnTheCharacter) {
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // With no attacker given, the target is named as its own attacker and the kind is 0, as with
    // recoil.
    parser.ApplyDirectDamage(m_target, 40, 0);
    EXPECT_EQ(m_play->calls, (Calls{"damaged 21 by 21 40 kind 0"}));
    m_play->calls.clear();
    parser.HealUnit(m_target, 5);
    EXPECT_EQ(m_play->calls, (Calls{"healed 21 5"}));
    m_play->calls.clear();
    parser.ApplyAbnormalEffect(m_target, 220, 0, 0, 0);
    EXPECT_EQ(m_play->calls, (Calls{"alpha 21 50"})) << "a guard shows the character half seen";
}

TEST_F(BattleBesideFacadeTest, ShieldChargesRunOutAndTriggerMarksAreSetOnTheLastHitOnly) {
    m_target->IncAbnormalCount(31);
    m_target->SetAbnormalKind31Charges(1);
    // Both slots are filled on the target, yet the marks land on different units: flag 6 on the
    // target itself and flag 5 on the caster.
    m_target->SetTriggerSkillSlot(6, 1);
    m_target->SetTriggerSkillSlot(5, 2);
    AddEntry(0, {.value = 10});
    // Hit 1 of 2 is not the last, so the charge stays at 1 and no mark is set.
    Game::ApplySkillHitEntries(1, kCasterUid, 1);
    EXPECT_EQ(m_target->GetAbnormalCharges(), 1u);
    EXPECT_EQ(m_target->GetTriggerFlag6(), 0);
    EXPECT_EQ(m_caster->GetTriggerFlag5(), 0);
    EXPECT_EQ(m_caster->GetStateFlag4(), 0);

    // Clears the stage's entries but not the units, so the single charge is still there for the
    // last hit to use up.
    m_game->Reset();
    AddEntry(1, {.value = 10});
    Game::ApplySkillHitEntries(1, kCasterUid, 2);
    EXPECT_EQ(m_target->GetAbnormalCharges(), 0u);
    EXPECT_EQ(m_target->GetTriggerFlag6(), 1);
    EXPECT_EQ(m_caster->GetTriggerFlag5(), 1);
    // State flag 4 is the counter-trigger flag under its other name.
    EXPECT_EQ(m_caster->GetStateFlag4(), 1);
}

TEST_F(BattleBesideFacadeTest, ProjectileHitsCarryTheirEventNumberAndMarks) {
    struct Case {
        const char* name;
        uint32_t slot;
        int hit;
        uint32_t module;
        bool second;
        Calls calls;
        bool launched;
        // Expected on the first projectile: 1 only if this is the last hit and no other target
        // follows in the group. The second case launches on the last hit too, but unit 22 comes
        // after, so it stays 0.
        uint8_t finalTarget;
    };
    // The event number depends on slot and hit: slot 1 gives 3 for hit 1 and 4 for hit 2, and slot
    // 2 gives 9 for hit 2.
    const Case cases[] = {
        {"first skill, last hit, alone", 1, 2, 0, false, {"projectile 21 event 4"}, true, 1},
        {"second skill, last hit, a target follows",
         2,
         2,
         0,
         true,
         {"projectile 21 event 9", "projectile 22 event 9"},
         true,
         0},
        {"no second value and no module: nothing flies", 1, 1, 0, false, {}, false, 0},
        {"a module makes it fly before the last hit", 1, 1, 900, false, {"projectile 21 event 3"}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_game->Reset();
        // Launched projectiles never land in this test, so the pool of four is emptied and
        // allocated again for each case.
        GCProjectilePool::GetInstance().ResetInstance();
        ASSERT_TRUE(GCProjectilePool::GetInstance().Allocate(4));
        m_ranged->SetRunningSkillSlot(c.slot);
        m_ranged->SetProjectilePending(0);
        m_target->SetFinalHitPending(0);
        m_play->calls.clear();
        m_play->firstProjectile = nullptr;
        AddEntry(c.hit - 1, {.value = 10, .module = c.module});
        if (c.second) {
            // Goes into the same group behind the first target, which makes the first projectile
            // no longer the final one.
            AddEntry(c.hit - 1, {.uid = kSecondUid, .value = 10});
        }

        Game::ApplySkillHitEntries(1, kRangedUid, c.hit);

        EXPECT_EQ(m_play->calls, c.calls);
        // Launching does no damage, unlike the melee hero's hits, which change the hit points
        // within the same call.
        EXPECT_EQ(m_target->GetHP(), 300);
        EXPECT_EQ(m_ranged->GetProjectilePending(), c.launched ? 1 : 0);
        // The launch mark is set on the shooter for any hit that flies, but the target is marked
        // only when the flying hit is the last.
        EXPECT_EQ(m_target->GetFinalHitPending(), c.launched && c.hit == 2 ? 1 : 0);
        if (c.launched) {
            const GCProjectile* first = m_play->firstProjectile;
            ASSERT_NE(first, nullptr);
            // The play was handed the pool's own object, not a copy, and it is still registered
            // there under its id.
            EXPECT_EQ(GCProjectilePool::GetInstance().Find(first->GetID(), true), first);
            EXPECT_EQ(first->GetHitByte2(), c.finalTarget);
            EXPECT_EQ(first->GetHitByte3(), c.hit == 2 ? 0 : 1);
        }
    }
}

// Slot s of formation f (1 or 2) on the user's side (base 0) or the enemy's (base 5).
float SlotX(int formation, int base, int slot) {
    // Slots 5 to 9 of a formation are the enemy's, so slot 3 on that side is position 8: x = 16 in
    // formation 1 and 116 in formation 2.
    return (formation == 2 ? 100.0f : 0.0f) + 2.0f * static_cast<float>(base + slot);
}
float SlotZ(int formation, int base, int slot) {
    return SlotX(formation, base, slot) + 1.0f;
}

TEST_F(BattleBesideFacadeTest, FormationMovesSwapSlotsAndStandAtTheirPositions) {
    struct Case {
        const char* name;
        bool enemy;
        bool occupied;
        int teamSlot;
        uint32_t playMode;
        bool moves;
        // The part of the wave offset expected in x. The stage's offset is 7 in every case, but
        // play mode 3 leaves it out.
        float offset;
    };
    const Case cases[] = {
        {"user, onto an occupied slot", false, true, 1, 2, true, 7.0f},
        {"user, onto an empty slot", false, false, 1, 2, true, 7.0f},
        {"user, in the tower the wave offset is left out", false, true, 1, 3, true, 0.0f},
        {"enemy, onto an occupied slot", true, true, 1, 2, true, 7.0f},
        {"not in the named slot", false, true, 2, 2, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GPMoveObject* mover = c.enemy ? m_target : m_caster;
        GPMoveObject* other = c.enemy ? m_second : m_ranged;
        GPDeck* deck = c.enemy ? m_user->GetEnemyDeck() : m_user->GetCurrentDeck();
        deck->Reset();
        deck->SetFormation(1);
        // SetHero counts slots from 1 and GetHero from 0, so the mover starts in what the checks
        // call slot 0, and the other unit, set at 4, in slot 3.
        deck->SetHero(1, mover);
        if (c.occupied) {
            deck->SetHero(4, other);
        }
        // Also counted from 1: team slot 1 is the slot 0 named in the call. The last case says 2,
        // which doesn't match, so nothing may move.
        mover->SetTeamSlot(static_cast<uint32_t>(c.teamSlot));
        m_user->SetPlayMode(c.playMode);
        m_game->SetWaveOffsetX(7.0f);
        // The mover is also entered as the substitute of slot 0, to check that this list follows
        // the deck to slot 3.
        if (c.enemy) {
            m_user->SetEnemySubstitute(0, mover);
        } else {
            m_user->SetAllySubstitute(0, mover);
        }
        m_play->calls.clear();

        // Asks for a move from slot 0 to slot 3, both counted from 0.
        Game::MoveUnitToFormationSlot(mover, 472, 0, 3, 0);

        const int base = c.enemy ? 5 : 0;
        const int uid = static_cast<int>(mover->GetUID());
        if (!c.moves) {
            EXPECT_EQ(deck->GetHero(0), mover);
            EXPECT_TRUE(m_play->calls.empty());
            continue;
        }
        EXPECT_EQ(deck->GetHero(3), mover);
        EXPECT_EQ(deck->GetHero(0), c.occupied ? other : nullptr);
        EXPECT_EQ(c.enemy ? m_user->GetEnemySubstitute(3) : m_user->GetAllySubstitute(3), mover);
        // The offset applies to x but not to z. For the user this gives x = 6 + 7 = 13 and z = 7,
        // noted as "at 1 13 7"; for the enemy x = 16 + 7 = 23 and z = 17.
        EXPECT_FLOAT_EQ(mover->GetPositionX(), SlotX(1, base, 3) + c.offset);
        EXPECT_FLOAT_EQ(mover->GetDestinationZ(), SlotZ(1, base, 3));
        Calls expected{"at " + std::to_string(uid) + " " +
                       std::to_string(static_cast<int>(SlotX(1, base, 3) + c.offset)) + " " +
                       std::to_string(static_cast<int>(SlotZ(1, base, 3)))};
        // The unit that stood in slot 3 takes the mover's old slot 0, and its position is reported
        // after the mover's.
        if (c.occupied) {
            EXPECT_FLOAT_EQ(other->GetHomePositionX(), SlotX(1, base, 0) + c.offset);
            expected.push_back("at " + std::to_string(static_cast<int>(other->GetUID())) + " " +
                               std::to_string(static_cast<int>(SlotX(1, base, 0) + c.offset)) + " " +
                               std::to_string(static_cast<int>(SlotZ(1, base, 0))));
        }
        EXPECT_EQ(m_play->calls, expected);
        m_user->ClearAllySlots();
        m_user->ClearEnemySlots();
    }
}

TEST_F(BattleBesideFacadeTest, AFormationChangeMovesEveryUnitOfTheSideAndItsSlotUnits) {
    GPDeck* deck = m_user->GetEnemyDeck();
    deck->SetFormation(1);
    // Deck numbers 2 and 5 are slots 1 and 4 in the position checks below.
    deck->SetHero(2, m_target);
    deck->SetHero(5, m_second);
    GPMoveObject standIn;
    // This list counts from 0, so index 1 is the slot where m_target stands in the deck.
    m_user->SetEnemyReplaced(1, &standIn);
    m_game->SetWaveOffsetX(3.0f);
    m_user->SetPlayMode(2);

    Game::ChangeDeckFormation(m_target, 473, 2, 0, 0);

    EXPECT_EQ(deck->GetFormation(), 2u);
    // Slot 1 of the enemy side is position 6: 100 + 12, plus the wave offset of 3, gives x = 115.
    EXPECT_FLOAT_EQ(m_target->GetHomePositionX(), SlotX(2, 5, 1) + 3.0f);
    EXPECT_FLOAT_EQ(m_second->GetPositionZ(), SlotZ(2, 5, 4));
    // The slot unit of slot 1 stands where slot 1's deck unit stands.
    EXPECT_FLOAT_EQ(standIn.GetHomePositionX(), SlotX(2, 5, 1) + 3.0f);
    EXPECT_FLOAT_EQ(standIn.GetPositionZ(), SlotZ(2, 5, 1));
    // One note for each of the two deck units. The slot unit is moved as well but isn't reported
    // to the play.
    EXPECT_EQ(m_play->calls.size(), 2u);
    // The user's deck is untouched.
    EXPECT_EQ(m_user->GetCurrentDeck()->GetFormation(), 0u);
}

} // namespace
