/*
 * Checks how CharacterObject drives its scene model, HP gauge and name plate from a unit record.
 * The presentation fixture supplies the records, the play state and the UI root; a test builds a
 * character from a record, changes the record or calls an action, runs Update by hand and reads
 * the model and gauge back. The last test leaves out master data and play, and passes if a long
 * run of calls logs no null pointer access.
 */
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "engine/core/NullPointerHooks.h"
#include "platform/log/Log.h"
#include "tests/Game/battle/PresentationFixture.h"

#include <cstring>

namespace {

using namespace Presentation;

class CharacterObjectTest : public Presentation::Fixture {};

TEST_F(CharacterObjectTest, InitialisationBuildsModelGaugeAndPlateByKind) {
    LoadMasterData();
    // Written before play starts and the characters are built. Both hero cases expect this 1.5, so
    // a costume changes the mesh but not the size; the monsters stay at 1.0.
    WriteTable("cfg/h_0001.txt", {{"Character.Scale", "1.5"}});
    StartPlay();
    struct Case {
        const char* title;
        bool hero;
        uint32_t templateId;
        uint32_t costume;
        const char* mesh;
        float scale;
        float height;
        bool gauge;
        bool shadowSuppressed;
        const char32_t* name;
    };
    // The last case uses a template id with no record behind it: the character still gets a model
    // and a name plate, but no gauge, an empty name and height 1.0. Names are compared for
    // monsters only, so the empty ones in the hero rows are not checked.
    const Case cases[] = {
        {"hero of model 1", true, kHeroTemplate, 0, "char/hero_0001.vym", 1.5f, 2.0f, true, false, U""},
        {"hero in costume 5", true, kHeroTemplate, 5, "char/costume_0005.vym", 1.5f, 2.0f, true, false, U""},
        {"monster", false, kMonsterTemplate, 0, "char/hero_0002.vym", 1.0f, 2.0f, true, false, U"Golem"},
        {"raid boss: no shadow", false, CharacterObject::kRaidBossA, 0, "char/hero_0002.vym", 1.0f, 2.0f,
         true, true, U"Raid"},
        {"unknown template: size 1, no name, no gauge", false, 9999, 0, "char/hero_0002.vym", 1.0f, 1.0f,
         false, false, U""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        GPMoveObject* record = k.hero ? NewHero(k.templateId) : NewMonster(k.templateId);
        // The costume must be on the record before the character is built, because the mesh name
        // is checked with no update in between.
        record->SetCostumeID(k.costume);
        // Counted anew for each case. A character with a gauge adds two children to the UI root,
        // the gauge and the plate; one without adds just the plate.
        const uint32_t before = UIChildren();
        PointerTo<CharacterObject> c =
            k.hero ? Hero(record, {3, 7, 2}) : Monster(static_cast<GPUnitObject*>(record), {3, 7, 2});
        EXPECT_EQ(c->GetKind(), k.hero ? 1u : 2u);
        SceneCharacter* model = c->GetSceneCharacterRef().Get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetMeshName(), k.mesh);
        EXPECT_FLOAT_EQ(model->GetScale(), k.scale);
        EXPECT_FLOAT_EQ(model->GetHeight(), k.height);
        EXPECT_EQ(model->IsShadowSuppressed(), k.shadowSuppressed);
        // The 7 given as height is not used: {3, 7, 2} is drawn at {3, 2, 2}.
        EXPECT_TRUE(NearVector(model->GetPosition(), {3, 2, 2})) << "drawn at the scene point (x, z, z)";
        EXPECT_EQ(static_cast<bool>(c->GetGauge()), k.gauge);
        EXPECT_TRUE(c->GetNamePlate());
        EXPECT_EQ(UIChildren(), before + (k.gauge ? 2u : 1u));
        if (k.gauge) {
            EXPECT_TRUE(c->GetGauge()->HasFlag(UINode::kFlagHidden)) << "gauges start hidden";
            // A raid boss takes the screen-wide raid bars, which this UI root does not have.
            const bool ownBars = k.templateId != CharacterObject::kRaidBossA;
            EXPECT_EQ(c->GetHpBar() && c->GetHpDelayBar(), ownBars);
            EXPECT_TRUE(c->GetLevelText());
        }
        if (!k.hero) {
            const std::u32string name(k.name);
            EXPECT_EQ(c->GetDisplayName(), CharacterObject::TextType(name.begin(), name.end()));
        }
        const uint32_t children = UIChildren();
        // Release tears down the character's parts but not the object, which the pointer still
        // holds; that is why the gauge can be asked for afterwards.
        c->Release();
        EXPECT_EQ(UIChildren(), children - (k.gauge ? 2u : 1u)) << "gauge and plate leave the UI root";
        EXPECT_FALSE(c->GetGauge());
    }
}

// While the local user previews a hero's skills, the characters' HP gauges stay hidden.
TEST_F(CharacterObjectTest, ASkillPreviewKeepsTheGaugesHidden) {
    LoadMasterData();
    StartPlay();
    ASSERT_NE(user, nullptr);
    GPUnitObject* record = NewMonster();
    PointerTo<CharacterObject> c = Monster(record);
    ASSERT_TRUE(c->GetGauge());
    GCHero previewHero;
    // The order matters: the second pass sets the guest hero back to null, so the user does not
    // keep a pointer to the local previewHero after the test. The SetGaugeVisible call is the same
    // in both passes, so only the preview can make the difference.
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview);
        user->SetGuestHero(preview ? &previewHero : nullptr);
        c->SetGaugeVisible(true, true, false);
        EXPECT_EQ(c->GetGauge().Get()->HasFlag(Game::UINode::kFlagHidden), preview);
    }
}

TEST_F(CharacterObjectTest, BarsFollowHitPointsAndAFlashEndsOnItsThirdFrame) {
    LoadMasterData();
    StartPlay();
    GPUnitObject* record = NewMonster();
    PointerTo<CharacterObject> c = Monster(record);
    c->SetGaugeVisible(true, true, false);
    Game::UIBarGauge* front = c->GetHpBar().Get();
    Game::UIBarGauge* delayed = c->GetHpDelayBar().Get();
    ASSERT_TRUE(front && delayed);
    struct Step {
        const char* title;
        int32_t hp;
        int32_t maxHp;
        float front;
        bool animates;
    };
    // Each step starts from the bars the step before left. The hit moves the front bar from 1.0 to
    // 0.5 at once, while the delayed bar waits 0.2 and follows at speed 0.5, the size of the gap.
    // Maximum HP 0 shows a full bar, with no division by zero, and so animates back up by 0.5.
    const Step steps[] = {
        {"steady", 500, 500, 1.0f, false},
        {"hit to half", 250, 500, 0.5f, true},
        {"steady again", 250, 500, 0.5f, false},
        {"max HP 0 counts as full", 0, 0, 1.0f, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.title);
        record->SetHP(s.hp);
        record->SetBaseMaxHP(s.maxHp);
        // Read before Update, which may set a new target; the expected speed is the distance from
        // this old target to the new one.
        const float delayedTarget = delayed->GetTargetValue();
        c->Update(0.01, 0);
        EXPECT_FLOAT_EQ(front->GetValue(), s.front);
        if (s.animates) {
            EXPECT_FLOAT_EQ(delayed->GetTargetValue(), s.front);
            EXPECT_FLOAT_EQ(delayed->GetDelay(), 0.2f);
            EXPECT_FLOAT_EQ(delayed->GetSpeed(), std::fabs(s.front - delayedTarget));
        } else {
            EXPECT_FLOAT_EQ(delayed->GetTargetValue(), delayedTarget);
        }
    }
    EXPECT_FALSE(c->GetGauge()->HasFlag(UINode::kFlagHidden));

    // Drained to 0: the gauge hides and stays hidden.
    record->SetBaseMaxHP(500);
    // The maximum goes back to 500 first, since 0 of 0 would count as full and the gauge would not
    // drain.
    record->SetHP(0);
    c->Update(0.01, 0);
    // The delayed bar is run by hand: 40 steps of 0.05 make 2.0, well past its 0.2 delay, so it
    // reaches 0. The Update after the loop is the one that finds it empty and hides the gauge.
    for (int i = 0; i < 40; ++i) {
        delayed->Update(0.05, 0);
    }
    EXPECT_FLOAT_EQ(delayed->GetValue(), 0.0f);
    c->Update(0.01, 0);
    EXPECT_TRUE(c->GetGauge()->HasFlag(UINode::kFlagHidden));
    EXPECT_FALSE(c->IsGaugeWanted());
    // The drained gauge is no longer wanted, and making the character visible does not change
    // that.
    c->SetVisible(true);
    EXPECT_TRUE(c->GetGauge()->HasFlag(UINode::kFlagHidden)) << "showing the character keeps the wish";

    const float red[4] = {1, 0, 0, 1};
    c->SetCharacterColor(red, 1, 0.5f);
    SceneCharacter* model = c->GetSceneCharacterRef().Get();
    EXPECT_FLOAT_EQ(model->GetBlendColor().r, 1.0f);
    EXPECT_FLOAT_EQ(model->GetBlendColor().a, 1.0f);
    // The updates add up to 0.2, 0.4 and 0.6, so the third is the first to pass the 0.5 given
    // above. The blend alpha must be non-zero on frames 1 and 2 and exactly 0 on frame 3.
    for (int frame = 1; frame <= 3; ++frame) {
        c->Update(0.2, 0);
        EXPECT_EQ(model->GetBlendColor().a == 0.0f, frame == 3) << "frame " << frame;
    }
}

TEST_F(CharacterObjectTest, ACharacterWithoutModelOrPlayNeverReachesTheMissingObjectPath) {
    int nullAccesses = 0;
    // Set to the Debug level so that messages of low severity reach the sink as well. The sink
    // counts the null access messages, which would otherwise leave no trace in a passing test.
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink([&](Platform::LogLevel, const char*, const char* message) {
        if (std::strstr(message, "null pointer access") != nullptr) {
            ++nullAccesses;
        }
    });
    Manager();
    GPMoveObject* record = NewHero();
    // Created but given no record, so it has no model. The second character is built from a hero
    // record, but without StartPlay; both go through the same calls.
    PointerTo<CharacterObject> empty;
    empty.Create();
    PointerTo<CharacterObject> unseen = Hero(record, {1, 0, 1});
    // A target that is itself without a model, so the calls that take an opponent meet the same
    // gap on both sides.
    PointerTo<CharacterObject> other;
    other.Create();
    for (CharacterObject* c : {empty.Get(), unseen.Get()}) {
        if (c == empty.Get()) {
            EXPECT_EQ(c->PlayAnimation(9, 1), 0) << "no model";
        }
        c->Update(0.1, 0);
        c->SetPosition({1, 2, 3});
        c->MoveTo({2, 0, 2});
        c->Update(0.1, 0);
        c->BeginApproach(other, 0);
        c->Update(0.1, 0);
        c->StopAction();
        c->BeginNormalAttack(other);
        c->BeginCriticalAttack(other, true);
        // Left empty on purpose: preparing, moving and attacking with a skill must cope with no
        // target at all.
        CharacterObject::TargetList targets;
        c->PrepareSkill(1, targets, true, true, true);
        c->BeginSkillMove();
        c->BeginSkillAttack();
        c->OnAnimationEnding(1, false);
        c->OnDamaged(nullptr, 10, 0, false, 0);
        c->OnHealed(nullptr, 5);
        c->OnDead();
        // Called a second time because the character is now dead; the first call came during the
        // skill attack.
        c->OnAnimationEnding(1, false);
        c->Revive();
        c->PlayHeadAndFootEffects();
        c->PlayVictory(true);
        c->PlayEndPose(true);
        c->PlayRandomAction();
        c->AddEffect(1, 3700, {0, 0, 0}, true, 0, 1.0f);
        c->RemoveEffect(1);
        c->SetVisible(false);
        c->BeginPose(true);
        c->EndPose();
        c->SetAlpha(0.5f);
        float scale = 0;
        c->ResolveAnchorPosition("X", other, scale);
        c->ResolveCameraTarget("X", other);
        c->PlayEventSlots("OnNormalHit", other);
        c->UpdateExpGauge();
        c->RefreshStatus();
        // Inside the loop, so that tearing down an incomplete character is watched by the sink
        // too.
        c->Release();
    }
    // The sink refers to the local nullAccesses and must be gone before the test returns. The
    // checks above are EXPECT and not ASSERT, so a failure does not leave early and skip this
    // line.
    Platform::SetLogSink(nullptr);
    EXPECT_EQ(nullAccesses, 0);
}

} // namespace
