/*
 * Checks how a battle character reacts to damage, death, revival and taps by reading what those
 * calls leave behind: animation items on its model, effects in the scene and objects in the play.
 * The tests load master data, then start the play, then create characters from fresh records.
 * Counts are mostly taken before an action and compared after it, because one scene serves a whole
 * test. Removed effects leave the counts only once the deferred queue has run.
 */
#include "tests/Game/battle/PresentationFixture.h"

namespace {

using namespace Presentation;
using Engine::AnimationMesh;

class ReactionsTest : public Presentation::Fixture {
protected:
    // Lists the file names in the order the model holds its items, so back() is the last item; the
    // strings are copies and stay valid when the items change.
    static std::vector<std::string> ItemNames(CharacterObject& c) {
        std::vector<std::string> names;
        for (const AnimationMesh::AnimationItem& item : c.GetSceneCharacterRef()->GetItems()) {
            names.push_back(item.name);
        }
        return names;
    }
    // Plays the model's frames until it is back at its loop; false when it never gets there.
    static bool RunToIdle(CharacterObject& c) {
        SceneCharacter& model = *c.GetSceneCharacterRef();
        // The state is read before each update, so an idle model returns true without being
        // advanced; 100 steps of 0.1 bound the wait.
        for (int step = 0; step < 100; ++step) {
            if (model.GetAnimationState() == SceneCharacter::kAnimationStateIdle) {
                return true;
            }
            model.UpdateAnimation(0.1);
        }
        return false;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The scene's effects of a file, oldest first.
    std::vector<SceneEffect*> EffectsOf(const std::string& file) {
        std::vector<SceneEffect*> found;
        for (const PointerTo<SceneEffect>& effect : m_scene->GetEffects()) {
            if (effect && effect->GetFileName() == file) {
                found.push_back(effect.Get());
            }
        }
        return found;
    }
};

TEST_F(ReactionsTest, DamageReactsUnlessHeldAndAlwaysShowsItsNumber) {
    LoadMasterData();
    StartPlay();
    struct Case {
        const char* title;
        bool pose;
        bool hold;
        bool noReaction;
        bool hitAnimation;
        const char* after;
    };
    const Case cases[] = {
        {"plain hit", false, false, false, true, "char/hero_0002_00.vya"},
        {"posed: back to the pose", true, false, false, true, "char/hero_0002_07.vya"},
        {"posed and held: no reaction", true, true, false, false, nullptr},
        {"no reaction asked", false, false, true, false, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        PointerTo<CharacterObject> c = Monster(NewMonster());
        if (k.pose) {
            c->BeginPose(k.hold);
        }
        // Each case adds a number to the same play, so the check needs this count and not a fixed
        // total.
        const uint32_t objects = m_play->GetObjects().count;
        c->OnDamaged(nullptr, 12, 0, k.noReaction, 0);
        const std::vector<std::string> names = ItemNames(*c);
        EXPECT_EQ(Has(names, "char/hero_0002_06.vya"), k.hitAnimation);
        if (k.after != nullptr) {
            EXPECT_EQ(names.back(), k.after);
        }
        EXPECT_EQ(m_play->GetObjects().count, objects + 1) << "the number shows in every case";
    }
}

TEST_F(ReactionsTest, DeathDropsRevivalAndHeadAndFootEffects) {
    LoadMasterData();
    StartPlay();
    struct Drop {
        bool unit;
        int type;
        bool enabled;
        const char* file;
        const char* name;
    };
    // Type 7 gives the same coin as type 0, and -1 gives nothing; with type 2, switching drops off
    // or using a hero instead of a unit also yields nothing.
    const Drop drops[] = {
        {true, 0, true, "eff/3700.vym", "coin_effect"},
        {true, 1, true, "eff/3704.vym", "box2_effect"},
        {true, 2, true, "eff/3702.vym", "box1_effect"},
        {true, 3, true, "eff/3708.vym", "card2_effect"},
        {true, 4, true, "eff/3706.vym", "card1_effect"},
        {true, 7, true, "eff/3700.vym", "coin_effect"},
        {true, -1, true, nullptr, nullptr},
        {true, 2, false, nullptr, nullptr},
        {false, 2, true, nullptr, nullptr},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(std::to_string(d.type) + (d.unit ? " unit" : " hero") +
                     (d.enabled ? "" : " without drops"));
        PointerTo<CharacterObject> c = d.unit ? Monster(NewMonster(), {2, 0, 1}) : Hero(NewHero(), {2, 0, 1});
        c->SetGaugeVisible(true, true, false);
        c->SetDropType(d.type);
        c->SetDropEnabled(d.enabled);
        const uint32_t effects = EffectCount();
        // The move is under way at death, so the drop position checked below shows where the
        // character stood, not the target at x 4.
        c->MoveTo({4, 0, 1});
        c->OnDead();
        EXPECT_TRUE(c->IsDead());
        EXPECT_FALSE(c->IsMoving());
        EXPECT_TRUE(c->GetGauge()->HasFlag(UINode::kFlagHidden));
        // An ASSERT, since without a new effect the tail read below would be an older one or none.
        ASSERT_EQ(EffectCount(), effects + (d.file ? 1 : 0));
        if (d.file != nullptr) {
            SceneEffect* drop = m_scene->GetEffects().Item(m_scene->GetEffects().tail).Get();
            EXPECT_EQ(drop->GetFileName(), d.file);
            EXPECT_EQ(drop->GetName(), d.name);
            // The character stands at (2, 0, 1) and the drop shows at (2, 1, 1): with a logical y
            // of 0, the shown y equals z.
            EXPECT_TRUE(NearVector(drop->GetPosition(), {2, 1, 1}));
        }
        // A second move and a gauge shown again give the repeated death something to undo; without
        // them the checks would pass on what the first death left.
        c->MoveTo({5, 0, 1});
        c->SetGaugeVisible(true, true, false);
        c->OnDead();
        EXPECT_EQ(EffectCount(), effects + (d.file ? 1 : 0)) << "dying twice drops once";
        EXPECT_FALSE(c->IsMoving()) << "but clears the movement again";
        EXPECT_TRUE(c->GetGauge()->HasFlag(UINode::kFlagHidden)) << "and hides the gauge again";
        c->Revive();
        EXPECT_FALSE(c->IsDead());
        EXPECT_FALSE(c->GetGauge()->HasFlag(UINode::kFlagHidden));
        ASSERT_EQ(EffectsOf("eff/3015.vym").size(), 1u);
        EXPECT_FLOAT_EQ(EffectsOf("eff/3015.vym").front()->GetScaleA(), 1.6f) << "the model's width";
        // Removal is deferred, so the queue has to run before the next case; otherwise the search
        // for eff/3015.vym would find two effects and the size check of 1 would fail.
        EffectsOf("eff/3015.vym").front()->DeferedRemoveSelf();
        Queue()->Run(0);
    }

    PointerTo<CharacterObject> hero = Hero(NewHero(), {1, 0, 2});
    hero->PlayHeadAndFootEffects();
    ASSERT_EQ(EffectsOf("eff/3016.vym").size(), 1u);
    ASSERT_EQ(EffectsOf("eff/3017.vym").size(), 1u);
    EXPECT_TRUE(NearVector(EffectsOf("eff/3016.vym").front()->GetPosition(), hero->GetHeadPosition()));
    EXPECT_TRUE(NearVector(EffectsOf("eff/3017.vym").front()->GetPosition(), {1, 2, 2}));
    GPMoveObject* unreal = NewHero();
    // The UID goes on the record before the character is made from it. The one effect counted
    // below is the first hero's.
    unreal->SetUID(CharacterObject::kNoVictoryUID);
    Hero(unreal)->PlayHeadAndFootEffects();
    EXPECT_EQ(EffectsOf("eff/3016.vym").size(), 1u) << "a record that shows no head effects";
}

TEST_F(ReactionsTest, KeyedEffectsAndRandomVillageActions) {
    LoadMasterData();
    StartPlay();
    PointerTo<CharacterObject> c = Hero(NewHero());
    const uint32_t effects = EffectCount();
    c->AddEffect(7, 3700, {0, 0, 0.5f}, true, 1, 2.0f);
    ASSERT_EQ(EffectCount(), effects + 1);
    SceneEffect* added = c->GetEffects().at(7).Get();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetFileName(), "eff/3700.vym");
    // The model's width 1.6 times the scale argument 2.0 gives 3.2.
    EXPECT_FLOAT_EQ(added->GetScaleA(), 1.6f * 2.0f);
    EXPECT_TRUE(added->IsLooping());
    c->AddEffect(8, 0, {0, 0, 0}, false, 0, 1.0f);
    EXPECT_EQ(c->GetEffects().count(8), 0u) << "effect id 0 adds nothing";
    c->RemoveEffect(9);
    ASSERT_EQ(c->GetEffects().count(9), 1u);
    EXPECT_FALSE(c->GetEffects().at(9)) << "a key never added leaves an empty entry";
    c->RemoveEffect(7);
    // The count returns to its start only after the queue runs; the empty entry for key 9 is no
    // effect in the scene.
    Queue()->Run(0);
    EXPECT_EQ(EffectCount(), effects);

    struct Draw {
        int value;
        const char* animation;
    };
    for (const Draw& d : {Draw{0, "char/hero_0001_03.vya"}, Draw{5, "char/hero_0001_04.vya"},
                          Draw{6, "char/hero_0001_07.vya"}, Draw{7, "char/hero_0001_10.vya"}}) {
        SCOPED_TRACE(d.animation);
        BattleTesting::ScriptedDraws draws({d.value});
        c->PlayRandomAction();
        EXPECT_EQ(draws.Drawn(), 1);
        EXPECT_TRUE(Has(ItemNames(*c), d.animation));
        // The same character takes the next value, and an action still running would swallow that
        // call.
        EXPECT_TRUE(RunToIdle(*c));
    }
}

TEST_F(ReactionsTest, ATapDuringARandomActionStartsNoOther) {
    LoadMasterData();
    StartPlay();
    PointerTo<CharacterObject> c = Hero(NewHero());
    SceneCharacter& model = *c->GetSceneCharacterRef();
    ASSERT_EQ(model.GetAnimationState(), SceneCharacter::kAnimationStateIdle) << "the stand loop";

    // The ignored tap must leave 5 in the script: the third call takes it and plays
    // hero_0001_04.vya.
    BattleTesting::ScriptedDraws draws({0, 5});
    c->PlayRandomAction();
    EXPECT_EQ(draws.Drawn(), 1);
    const std::vector<std::string> running = ItemNames(*c);
    EXPECT_TRUE(Has(running, "char/hero_0001_03.vya"));
    EXPECT_EQ(model.GetAnimationState(), SceneCharacter::kAnimationStateAction);

    // Halfway through the action another tap draws nothing and plays nothing.
    for (int step = 0; step < 5; ++step) {
        model.UpdateAnimation(0.1);
    }
    c->PlayRandomAction();
    EXPECT_EQ(draws.Drawn(), 1);
    EXPECT_FALSE(Has(ItemNames(*c), "char/hero_0001_04.vya"));

    // Back at the stand loop a tap plays again.
    ASSERT_TRUE(RunToIdle(*c));
    c->PlayRandomAction();
    EXPECT_EQ(draws.Drawn(), 2);
    EXPECT_TRUE(Has(ItemNames(*c), "char/hero_0001_04.vya"));
}

} // namespace
