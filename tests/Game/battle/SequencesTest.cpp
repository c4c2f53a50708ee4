/*
 * Drives battle characters through attacks, skills, deaths and walks and checks two results: the
 * timed events attached to their animation items, and the numbered reports sent at blows and
 * animation ends. SetUpBattle writes the hero's key table, loads master data and starts the play,
 * in that order, before a character is made. Begin and Prepare calls put animations on the model,
 * Frame advances time and Drain takes out the reports that came up. Two tests send messages
 * through the play by character index instead of calling the character directly.
 */
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/session/ClientStateHelpers.h"
#include "tests/Game/battle/PresentationFixture.h"

#include <utility>

namespace {

using namespace Presentation;
using Engine::AnimationMesh;

constexpr uint32_t kSingleBlowTemplate = 1003;
constexpr uint32_t kOneHitTemplate = 1002;
constexpr uint32_t kTrailTemplate = 1004;

using Events = std::vector<std::pair<std::string, float>>;

// Holds the battle set-up and two ways of advancing it: RunUntil stops at an awaited report, while
// Run covers a fixed time and so can show that nothing was reported.
class SequencesTest : public Presentation::Fixture {
protected:
    void SetUpBattle(const std::vector<std::pair<std::string, std::string>>& heroKeys = {}) {
        // The table is written even when heroKeys is empty, so each battle starts from the keys
        // its own test names.
        WriteTable("cfg/h_0001.txt", heroKeys);
        LoadMasterData([](MasterData::MasterDataWriter& w) {
            // With this field at 0 the hero's critical attack schedules one blow instead of two.
            AddTemplate(w, kSingleBlowTemplate, 1, "Single").I16(243, 0);
            AddTemplate(w, kOneHitTemplate, 1, "Solo");
            // One hit at frame 15, so a skill of this hero reports 640 and no 650.
            BattleTesting::AddHitData(w, kOneHitTemplate, kSkillId, {15}, {100});
            // Trail kind 2 keeps a single effect and moves it along, with 0.3 s as the interval
            // between moves.
            AddTemplate(w, kTrailTemplate, 1, "Runner")
                .U32(1090, 2)
                .F32(1094, 0.3f)
                .Text(1098, "eff/trail.vym");
        });
        StartPlay();
    }

    // The events added to the model's item of that animation file, in order.
    static Events ItemEvents(CharacterObject& c, const std::string& file) {
        Events events;
        for (const AnimationMesh::AnimationItem& item : c.GetSceneCharacterRef()->GetItems()) {
            // Several items may share a file; their events are then joined in item order.
            if (item.name == file) {
                for (uint32_t i = 0; i < item.events.count; ++i) {
                    events.emplace_back(item.events.elements[i].name, item.events.elements[i].time);
                }
            }
        }
        return events;
    }
    static bool HasItem(CharacterObject& c, const std::string& file) {
        for (const AnimationMesh::AnimationItem& item : c.GetSceneCharacterRef()->GetItems()) {
            if (item.name == file) {
                return true;
            }
        }
        return false;
    }
    // Frames of 0.05 s until the report `last` arrives (at most 4 s); the reports drained after each frame.
    std::vector<int> RunUntil(int last) {
        std::vector<int> ids;
        for (int frame = 0; frame < 80; ++frame) {
            Frame(0.05);
            for (int id : Drain()) {
                ids.push_back(id);
            }
            // Only the newest report is compared, after the frame's whole batch is added: a frame
            // that ends with another id does not stop the loop. A report that never comes shows up
            // as a list without it, after 80 frames.
            if (!ids.empty() && ids.back() == last) {
                break;
            }
        }
        return ids;
    }

    // Frames of dt for the time given; the reports drained after each frame, in order.
    std::vector<int> Run(double seconds, double dt = 0.05) {
        std::vector<int> ids;
        // Ten additions of 0.05 can fall just short of 0.5; without the 1e-9 margin an eleventh
        // frame would then run.
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            Frame(dt);
            for (int id : Drain()) {
                ids.push_back(id);
            }
        }
        return ids;
    }
};

// Builds the events one blow should leave on an item: the hit event, then the slots firstSlot to
// 8, at base unless offsets names the slot. An offset holds the absolute time, not a difference:
// base 0.4 with {2, 0.6} puts Slot2 at 0.6 and the rest at 0.4. The lists are compared exactly, so
// times have to be written in float arithmetic such as 10.0f / 30.
Events Expected(const std::string& hit, const std::string& slots, float base, int firstSlot,
                std::vector<std::pair<int, float>> offsets = {}) {
    Events events{{hit, base}};
    for (int n = firstSlot; n <= 8; ++n) {
        float t = base;
        for (const auto& [slot, at] : offsets) {
            if (slot == n) {
                t = at;
            }
        }
        events.emplace_back(slots + ".Slot" + std::to_string(n), t);
    }
    return events;
}

TEST_F(SequencesTest, EventNamesByKindProjectileHitAndSlot) {
    struct Case {
        int kind, projectile, hit, slot;
        const char* name;
    };
    // The hit number goes up to 2 for critical blows and up to 5 for skill hits; kind 4 ignores
    // both projectile and hit, as {4, 1, 3, 0} shows. Slot 0 adds no suffix, and slots 1 to 8 add
    // one. A kind, hit or slot outside its range gives an empty string, not null.
    const Case cases[] = {
        {0, 0, 0, 0, "OnNormalHit"},
        {0, 1, 0, 3, "OnNormalProjectile.Slot3"},
        {1, 0, 2, 8, "OnCriticalHit2.Slot8"},
        {1, 1, 1, 0, "OnCriticalProjectile1"},
        {1, 0, 3, 0, ""},
        {2, 0, 5, 1, "OnSkill1Hit5.Slot1"},
        {2, 0, 6, 0, ""},
        {3, 1, 4, 2, "OnSkill2Projectile4.Slot2"},
        {4, 1, 3, 0, "OnSkill1Prepare"},
        {5, 0, 0, 4, "OnSkill2Prepare.Slot4"},
        {6, 0, 0, 9, ""},
        {7, 0, 0, 0, "OnAppear"},
        {8, 0, 0, 1, "OnDead.Slot1"},
        {9, 0, 0, 0, "OnMove"},
        {10, 0, 0, 0, ""},
        {0, 0, 0, -1, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.kind) + "/" + std::to_string(k.hit) + "/" + std::to_string(k.slot));
        EXPECT_STREQ(CharacterObject::GetEventName(k.kind, k.projectile, k.hit, k.slot), k.name);
    }
}

// Each block makes a new hero, so the items read hold that block's events alone; the monster
// serves only as target and is shared.
TEST_F(SequencesTest, AttackAnimationsCarryTheirScheduleReadBackFromTheMesh) {
    SetUpBattle({{"OnNormalHit.Slot2.TimeOffset", "6"}});
    PointerTo<CharacterObject> monster = Monster(NewMonster());
    {
        SCOPED_TRACE("normal attack: hit frame 12, slot 2 six frames later");
        PointerTo<CharacterObject> hero = Hero(NewHero());
        hero->BeginNormalAttack(monster);
        // Frames count at 30 per second: 12 / 30 = 0.4 for the blow and (12 + 6) / 30 = 0.6 for
        // slot 2.
        EXPECT_EQ(ItemEvents(*hero, "char/hero_0001_03.vya"),
                  Expected("OnNormalHit", "OnNormalHit", 0.4f, 1, {{2, 0.6f}}));
    }
    {
        SCOPED_TRACE("ranged: the projectile's slots 2 to 8");
        GPMoveObject* record = NewHero();
        // With range 0 the slots take the projectile's names and slot 1 is absent. The table's
        // offset is keyed to OnNormalHit.Slot2, so the projectile's slot 2 stays at 0.4.
        record->SetAttackRange(0);
        PointerTo<CharacterObject> hero = Hero(record);
        hero->BeginNormalAttack(monster);
        EXPECT_EQ(ItemEvents(*hero, "char/hero_0001_03.vya"),
                  Expected("OnNormalHit", "OnNormalProjectile", 0.4f, 2));
    }
    {
        SCOPED_TRACE("critical attack with blows at frames 10 and 25");
        PointerTo<CharacterObject> hero = Hero(NewHero());
        hero->BeginCriticalAttack(monster, false);
        Events expected = Expected("OnCriticalHit1", "OnCriticalHit1", 10.0f / 30, 1);
        const Events second = Expected("OnCriticalHit2", "OnCriticalHit2", 25.0f / 30, 1);
        // Events are listed blow by blow: the hit and eight slots of the first, then the nine of
        // the second.
        expected.insert(expected.end(), second.begin(), second.end());
        EXPECT_EQ(ItemEvents(*hero, "char/hero_0001_04.vya"), expected);
    }
    {
        SCOPED_TRACE("critical attack with one blow");
        PointerTo<CharacterObject> hero = Hero(NewHero(kSingleBlowTemplate));
        hero->BeginCriticalAttack(monster, false);
        EXPECT_EQ(ItemEvents(*hero, "char/hero_0001_04.vya"),
                  Expected("OnCriticalHit1", "OnCriticalHit1", 10.0f / 30, 1));
    }
    {
        SCOPED_TRACE("skill with hit frames 15, 30, 0, 45: two hits");
        PointerTo<CharacterObject> hero = Hero(NewHero());
        CharacterObject::TargetList targets;
        targets.PushBack(CharacterObject::WeakCharacter(monster));
        hero->PrepareSkill(1, targets, false, false, false);
        EXPECT_EQ(ItemEvents(*hero, "char/hero_0001_05_0.vya"),
                  Expected("OnSkill1Prepare", "OnSkill1Prepare", 0, 1));
        hero->BeginSkillAttack();
        // Frames 15 and 30 become 0.5 and 1.0; the 0 ends the list, so the 45 behind it schedules
        // nothing.
        Events expected = Expected("OnSkill1Hit1", "OnSkill1Hit1", 0.5f, 1);
        const Events second = Expected("OnSkill1Hit2", "OnSkill1Hit2", 1.0f, 1);
        expected.insert(expected.end(), second.begin(), second.end());
        EXPECT_EQ(ItemEvents(*hero, "char/hero_0001_05_2.vya"), expected);
        const int item = hero->PlayAnimation(CharacterObject::kAnimPose, 0);
        // Registration is called by hand on the item just played, so the empty list comes from the
        // kind of animation and not from a call that was left out.
        hero->RegisterAnimationEvents(CharacterObject::kAnimPose, item);
        EXPECT_TRUE(ItemEvents(*hero, "char/hero_0001_07.vya").empty()) << "a pose schedules nothing";
    }
}

// The reports in order: 460 is the blow and 480 the end of a normal attack; 540 and 550 are the
// blows and 560 the end of a critical attack; 620 ends a skill's preparation, 640 and 650 are its
// hits and 690 its end.
TEST_F(SequencesTest, RealAnimationsReportBlowsAndEnds) {
    SetUpBattle({{"OnSkill1Prepare.EnableAttackCenter", "1"}});
    PointerTo<CharacterObject> monster = Monster(NewMonster());
    PointerTo<CharacterObject> hero = Hero(NewHero());

    hero->BeginNormalAttack(monster);
    EXPECT_TRUE(hero->IsFacingTarget());
    EXPECT_EQ(RunUntil(480), (std::vector<int>{460, 480}));
    PointerTo<CharacterObject> other = Monster(NewMonster(), {6, 0, 0});
    hero->BeginNormalAttack(other);
    EXPECT_EQ(hero->GetTargets().elements[0].Get(), other.Get()) << "a second attack only retargets";
    // 0.5 s outlasts the blow time of 0.4 s, so a restarted attack would have reported 460 by now.
    EXPECT_EQ(Run(0.5), std::vector<int>{}) << "and restarts nothing";
    // Reaching 480 did not end the action: until StopAction is called, a further normal attack
    // only changes the target.
    hero->StopAction();

    hero->BeginCriticalAttack(monster, true);
    EXPECT_EQ(hero->GetApproachTarget().Get(), monster.Get());
    EXPECT_EQ(RunUntil(560), (std::vector<int>{540, 550, 560}));
    EXPECT_FALSE(hero->IsCriticalAttack());
    hero->StopAction();

    CharacterObject::TargetList targets;
    targets.PushBack(CharacterObject::WeakCharacter(monster));
    hero->PrepareSkill(1, targets, false, false, false);
    // This comes from the EnableAttackCenter key that the test passed to SetUpBattle, not from the
    // arguments of PrepareSkill.
    EXPECT_TRUE(hero->GetSkillAttackCenter());
    EXPECT_EQ(RunUntil(620), std::vector<int>{620});
    hero->BeginSkillAttack();
    EXPECT_EQ(hero->GetSkillStep(), 3);
    EXPECT_EQ(RunUntil(690), (std::vector<int>{640, 650, 690}));
    EXPECT_FALSE(hero->IsSkill1Active());
    EXPECT_FALSE(hero->IsFacingTarget());

    // With option bit 2 of the user the hits report as 635; without a target, still reported.
    user->SetSkillLogicFlags(0);
    hero->PrepareSkill(1, targets, false, false, false);
    RunUntil(620);
    monster->RemoveFromScene();
    monster.Destroy();
    hero->BeginSkillAttack();
    EXPECT_EQ(RunUntil(690), (std::vector<int>{635, 635, 690}));
}

TEST_F(SequencesTest, OddEndings) {
    SetUpBattle();
    PointerTo<CharacterObject> monster = Monster(NewMonster());
    PointerTo<CharacterObject> hero = Hero(NewHero());
    {
        SCOPED_TRACE("a skill without hit data reports 690 only and animates nothing");
        CharacterObject::TargetList targets;
        targets.PushBack(CharacterObject::WeakCharacter(hero));
        monster->PrepareSkill(1, targets, false, false, false);
        // No frame has run yet: PrepareSkill itself posts 690 when there are no hits to wait for.
        EXPECT_EQ(Drain(), std::vector<int>{690});
        EXPECT_FALSE(monster->IsFacingTarget());
        EXPECT_FALSE(HasItem(*monster, "char/hero_0002_05_0.vya"));
        monster->BeginSkillAttack();
        EXPECT_TRUE(HasItem(*monster, "char/hero_0002_05_2.vya"));
        EXPECT_TRUE(ItemEvents(*monster, "char/hero_0002_05_2.vya").empty());
    }
    {
        SCOPED_TRACE("a critical blow without a live target is not reported, the step advances");
        PointerTo<CharacterObject> gone = Monster(NewMonster(), {6, 0, 0});
        PointerTo<CharacterObject> attacker = Hero(NewHero(kSingleBlowTemplate));
        attacker->BeginCriticalAttack(gone, false);
        // The blow is due at 10 / 30 s, so the target is gone before it falls. Running 0.5 s goes
        // past that moment, and the step reaches 2 although nothing was reported.
        gone->RemoveFromScene();
        gone.Destroy();
        EXPECT_EQ(Run(0.5), std::vector<int>{});
        EXPECT_EQ(attacker->GetCriticalStep(), 2);
        EXPECT_EQ(RunUntil(560), std::vector<int>{560});
    }
    {
        SCOPED_TRACE("the death's end reports 740 once");
        GPUnitObject* dyingRecord = NewMonster();
        // The stage state awaits this death's animation alone, so its end completes the list.
        GCClientManager::GetInstance().GetStageState()->AddSkillDeadAnimationEnd(
            static_cast<int64_t>(dyingRecord->GetUID()), 2);
        PointerTo<CharacterObject> dying = Monster(dyingRecord, {9, 0, 0});
        dying->SetDropType(7);
        const uint32_t effects = EffectCount();
        dying->OnDead();
        // The repeated call comes before a frame has run; it must neither drop a second coin nor
        // lead to a second 740.
        dying->OnDead();
        EXPECT_EQ(EffectCount(), effects + 1) << "one drop: the coin";
        EXPECT_EQ(m_scene->GetEffects().Item(m_scene->GetEffects().tail)->GetName(), "coin_effect");
        EXPECT_EQ(RunUntil(740), std::vector<int>{740});
        // An end delivered again by hand stays silent, since this death has already been reported.
        dying->OnAnimationEnding(0, false);
        EXPECT_EQ(Drain(), std::vector<int>{});
    }
    {
        SCOPED_TRACE("a replaced animation lets the sounds play again");
        hero->PlayVictory(false);
        EXPECT_FALSE(hero->IsSoundEnabled());
        EXPECT_TRUE(hero->IsVictoryPlayed());
        // The pose replaces the victory animation, and that replacement resets both flags.
        hero->BeginPose(true);
        EXPECT_TRUE(hero->IsSoundEnabled());
        EXPECT_FALSE(hero->IsVictoryPlayed());
    }
}

TEST_F(SequencesTest, OptionTwoGoesFromPreparationStraightToTheAttack) {
    SetUpBattle();
    const Vector3<float> heroAt(0, 0, 0);
    const Vector3<float> monsterAt(3, 0, 0);
    m_play->AddCharacter(nullptr, NewHero(), &heroAt);
    m_play->AddUnitCharacter(NewMonster(), &monsterAt);
    Engine::ArrayOf<int> indexes;
    // Index 2 is the unit, added second; the hero is index 1.
    indexes.PushBack(2);
    // The second of the three flags is what differs from the preparation in the battle play test,
    // where 620 arrives and OnCharacterSkillAttackBegin starts the attack. Here that message is
    // never sent.
    m_play->OnCharacterSkillPrepare(1, 1, indexes, false, true, false);
    EXPECT_EQ(RunUntil(690), (std::vector<int>{640, 650, 690})) << "no 620: the attack follows at once";
}

TEST_F(SequencesTest, MovementAndTrail) {
    SetUpBattle();
    GPMoveObject* record = NewHero(kTrailTemplate);
    PointerTo<CharacterObject> hero = Hero(record);
    PointerTo<CharacterObject> monster = Monster(NewMonster());
    SceneCharacter* model = hero->GetSceneCharacterRef().Get();

    hero->MoveTo({0.0005f, 0, 0.0005f});
    EXPECT_FALSE(HasItem(*hero, "char/hero_0001_01.vya")) << "no walk for a step under 0.001";
    EXPECT_FALSE(hero->IsTrailEnabled());

    hero->MoveTo({-2, 0, 1});
    EXPECT_TRUE(HasItem(*hero, "char/hero_0001_01.vya"));
    EXPECT_TRUE(hero->IsTrailEnabled());
    EXPECT_TRUE(model->IsFlipped()) << "walking towards -x";
    record->SetPosition(-1, 0, 0.5f);
    // The test moves the record itself and Update picks the position up, so the trail's timing
    // below depends on the dt values alone.
    hero->Update(0.1, 0);
    ASSERT_TRUE(hero->GetTrailEffect()) << "trail kind 2: one kept effect, the first at once";
    // The record is at (-1, 0, 0.5) and the trail at (-1, 0.5, 0.5): with a logical y of 0, the
    // shown y equals z.
    EXPECT_TRUE(NearVector(hero->GetTrailEffect()->GetPosition(), {-1, 0.5f, 0.5f}));
    record->SetPosition(-1.5f, 0, 0.75f);
    hero->Update(0.1, 0);
    EXPECT_TRUE(NearVector(hero->GetTrailEffect()->GetPosition(), {-1, 0.5f, 0.5f})) << "0.3 s not yet up";
    // 0.1 + 0.25 = 0.35 exceeds the interval of 0.3 s, so the kept effect moves to the present
    // position.
    hero->Update(0.25, 0);
    EXPECT_TRUE(NearVector(hero->GetTrailEffect()->GetPosition(), {-1.5f, 0.75f, 0.75f}));
    record->SetPosition(-2.00005f, 0, 1);
    hero->Update(0.1, 0);
    // The comparison is exact: -2.00005 is 0.00005 off the target, and arriving has to store -2
    // itself, not a value near it.
    EXPECT_EQ(hero->GetLogicalPosition().x, -2.0f) << "snapped onto the target within 0.0001";
    hero->StopAction();
    hero->Update(0.1, 0);
    EXPECT_FALSE(hero->GetTrailEffect()) << "the trail goes when the walk stops";

    hero->BeginApproach(hero, 0);
    EXPECT_FALSE(hero->IsTrailEnabled()) << "an approach at itself arms no trail";
    EXPECT_FALSE(HasItem(*hero, "char/hero_0001_02.vya")) << "and plays no run";
    hero->StopAction();

    // The walk towards -x mirrored the model; starting unmirrored lets the checks below show the
    // turn.
    model->SetFlipped(false);
    hero->BeginApproach(monster, 0);
    EXPECT_TRUE(HasItem(*hero, "char/hero_0001_02.vya"));
    // The target stands at x 3, so 3.9 is 0.9 past it and leaves the model as it is, while 4.1 is
    // 1.1 past it and turns it.
    record->SetPosition(3.9f, 0, 1);
    hero->Update(0.1, 0);
    EXPECT_FALSE(model->IsFlipped());
    record->SetPosition(4.1f, 0, 1);
    hero->Update(0.1, 0);
    EXPECT_TRUE(model->IsFlipped()) << "passed the target by more than 1.0: turns round";
    hero->StopAction();

    hero->BeginNormalAttack(monster);
    hero->StopAction();
    bool queuedStand = false;
    for (const AnimationMesh::AnimationItem& item : model->GetItems()) {
        // The stand may sit anywhere in the list, and Queued is one bit among the item's flags, so
        // it is masked out and gathered over the items.
        queuedStand =
            queuedStand || (item.name == "char/hero_0001_00.vya" && (item.flags & AnimationMesh::Queued));
    }
    EXPECT_TRUE(queuedStand) << "stand queued after the attack (mode 3)";
    EXPECT_EQ(hero->GetTargets().count, 0u);
}

TEST_F(SequencesTest, ABattlePlayActsOutMessagesAndReportsInOrder) {
    SetUpBattle();
    const Vector3<float> heroAt(0, 0, 0);
    const Vector3<float> monsterAt(3, 0, 0);
    m_play->AddCharacter(nullptr, NewHero(kOneHitTemplate), &heroAt);
    m_play->AddUnitCharacter(NewMonster(), &monsterAt);
    CharacterObject* hero = m_play->At(1);
    CharacterObject* monster = m_play->At(2);
    ASSERT_TRUE(hero && monster);
    EXPECT_FALSE(monster->GetGauge()->HasFlag(UINode::kFlagHidden)) << "slot 6 shows the unit's gauge";

    std::vector<int> reports;
    // RunUntil hands over each report once, so the parts are joined here to compare the order
    // across the attack and the skill.
    auto keep = [&](const std::vector<int>& ids) { reports.insert(reports.end(), ids.begin(), ids.end()); };
    // Messages name characters by index: 1 attacks 2, in the order they were added above.
    m_play->OnCharacterNormalAttackBegin(1, 2);
    keep(RunUntil(480));
    hero->StopAction();
    Engine::ArrayOf<int> indexes;
    indexes.PushBack(2);
    m_play->OnCharacterSkillPrepare(1, 1, indexes, false, false, false);
    keep(RunUntil(620));
    m_play->OnCharacterSkillAttackBegin(1);
    keep(RunUntil(690));
    EXPECT_EQ(reports, (std::vector<int>{460, 480, 620, 640, 690}));

    // The logic's damage: a popup and its effect appear, then go.
    const uint32_t children = UIChildren();
    GPMoveObject* record = monster->GetRecord();
    // The record's HP is lowered here by the test, while OnDamaged gets the amount separately.
    // Losing 100 takes the bar to 0.8, which fits a full value of 500.
    record->SetHP(record->GetHP() - 100);
    monster->OnDamaged(hero, 100, 0, false, 0);
    EXPECT_EQ(UIChildren(), children + 1);
    EXPECT_EQ(m_play->GetObjects().count, 1u);
    Game::UIBarGauge* bar = monster->GetHpBar().Get();
    Run(0.1);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.8f);
    // The main bar is at 0.8 after the first 0.1 s; the popup's removal and the delayed bar are
    // checked only after this longer run.
    Run(1.5);
    EXPECT_EQ(UIChildren(), children);
    EXPECT_EQ(m_play->GetObjects().count, 0u);
    EXPECT_FLOAT_EQ(monster->GetHpDelayBar()->GetValue(), 0.8f) << "the delayed bar caught up";
}

} // namespace

// Posts each kind of blow report directly, without characters or animations, and checks what stays
// in the attacker's record.
TEST_F(SequencesTest, BlowReportsKeepTheBlowPointsInTheUnitFirst) {
    SetUpBattle();
    GPMoveObject* a = NewHero();
    GPMoveObject* b = NewMonster();
    using Post = void (*)(GPMoveObject*, const GPMoveObject*, const Vector3<float>&, const Vector3<float>&);
    struct Case {
        const char* title;
        // A plain function pointer is enough because the lambdas capture nothing. It gives posts
        // with different parameters one shape, with the blow's number fixed inside each lambda.
        Post post;
        std::vector<int> posted;
        bool kept;
    };
    // Keeping and posting are separate results: skill hit 6 stores its points though it posts
    // nothing, while critical blow 3 does neither.
    const Case cases[] = {
        {"normal blow",
         [](GPMoveObject* x, const GPMoveObject* y, const Vector3<float>& p, const Vector3<float>& q) {
             ::PostLocalPacket460(x, y, p, q);
         },
         {460},
         true},
        {"critical blow 1",
         [](GPMoveObject* x, const GPMoveObject* y, const Vector3<float>& p, const Vector3<float>& q) {
             ::PostLocalPacket550(1, x, y, p, q);
         },
         {540},
         true},
        {"critical blow 2",
         [](GPMoveObject* x, const GPMoveObject* y, const Vector3<float>& p, const Vector3<float>& q) {
             ::PostLocalPacket550(2, x, y, p, q);
         },
         {550},
         true},
        {"no critical blow 3",
         [](GPMoveObject* x, const GPMoveObject* y, const Vector3<float>& p, const Vector3<float>& q) {
             ::PostLocalPacket550(3, x, y, p, q);
         },
         {},
         false},
        {"skill hit 1",
         [](GPMoveObject* x, const GPMoveObject*, const Vector3<float>& p, const Vector3<float>& q) {
             ::PostLocalPacket635(1, x, p, q);
         },
         {640},
         true},
        {"skill hit 6 posts nothing",
         [](GPMoveObject* x, const GPMoveObject*, const Vector3<float>& p, const Vector3<float>& q) {
             ::PostLocalPacket635(6, x, p, q);
         },
         {},
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        // One record serves all the cases, so points left by the case before would hide a blow
        // that stores nothing.
        a->SetBlowPoints(0, 0, 0, 0);
        k.post(a, b, {1.5f, 9, -2.5f}, {0.25f, 7, 4});
        EXPECT_EQ(Drain(), k.posted);
        // Each point keeps x and z and loses y: (1.5, 9, -2.5) and (0.25, 7, 4) become 1.5, -2.5,
        // 0.25 and 4. A 9 or 7 in the record would mean that y had slipped in.
        const float expected[4] = {k.kept ? 1.5f : 0, k.kept ? -2.5f : 0, k.kept ? 0.25f : 0,
                                   k.kept ? 4.0f : 0};
        EXPECT_EQ(a->GetLocalValue1(), expected[0]);
        EXPECT_EQ(a->GetLocalValue2(), expected[1]);
        EXPECT_EQ(a->GetLocalValue3(), expected[2]);
        EXPECT_EQ(a->GetLocalValue4(), expected[3]);
        EXPECT_EQ(b->GetLocalValue1(), 0.0f) << "the target keeps its own";
    }
}

TEST_F(SequencesTest, StoppingTurnsToTheRecordsFacing) {
    SetUpBattle();
    GPMoveObject* record = NewHero();
    PointerTo<CharacterObject> hero = Hero(record);
    SceneCharacter* model = hero->GetSceneCharacterRef().Get();
    // The stand loops on beside the present one (mode 1) when the model already shows the record's facing,
    // else it replaces everything (mode 5); either way the model ends facing the record's side.
    struct Case {
        uint8_t facing;
        bool mirroredBefore;
        int items;
    };
    // Facing 1 means unmirrored and 0 mirrored. {1, false} and {0, true} already agree, so the
    // walk stays beside the stand and makes two items; the other two pairs disagree and leave the
    // stand alone.
    for (const Case& k : {Case{1, false, 2}, Case{1, true, 1}, Case{0, true, 2}, Case{0, false, 1}}) {
        SCOPED_TRACE(testing::Message() << "facing " << int(k.facing) << ", mirrored " << k.mirroredBefore);
        record->SetFacingFlag(k.facing);
        hero->MoveTo({2, 0, 0});
        // Set after MoveTo, because starting a walk can turn the model and would overwrite the
        // state the case asks for.
        model->SetFlipped(k.mirroredBefore);
        hero->StopAction();
        EXPECT_EQ(model->IsFlipped(), k.facing == 0);
        int items = 0;
        std::string last;
        for (const AnimationMesh::AnimationItem& item : model->GetItems()) {
            ++items;
            last = item.name;
        }
        EXPECT_EQ(items, k.items);
        EXPECT_EQ(last, "char/hero_0001_00.vya");
    }
}
