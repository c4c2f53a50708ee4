// The card portraits (plain, enchant and costume) on a started game: a fresh scene per hero, one character
// built from the stored values and posed by the model configuration, the skill areas tagged, hiding and
// showing, and real time at any game speed.
#include "Game/screens/UICostumeHeroCardPortrait.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroEnchantPortrait.h"
#include "engine/ui/UISceneViewCallback.h"
#include "tests/Game/screens/HeroPortraitGame.h"

#include <cmath>

namespace PortraitTests {

namespace {

// The base set-up runs first and the stored data is started after it, so a test body begins with a
// running game and just has to open its own portrait screen.
class HeroCardPortraitTest : public HeroPortraitGame {
protected:
    void SetUp() override {
        HeroPortraitGame::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the game would be started on a half-built environment and report misleading
        // errors.
        if (!HasFatalFailure()) {
            StartWithData();
        }
    }
};

TEST_F(HeroCardPortraitTest, SetHeroModelMakesAFreshEmptySceneWithThePortraitCamera) {
    auto* portrait = OpenPortrait<Game::UIHeroCardPortrait>("Hero Card Portrait", "render_3d");
    ASSERT_NE(portrait, nullptr);
    portrait->SetHeroModel(kHero, kModel, kCostume, 9);
    portrait->ResetCharacter();
    // Held, so the old scene's address cannot be handed to the new one.
    const Engine::PointerTo<Game::Scene> first = portrait->PeekScene();
    // This local handle is kept to show that removing the model also empties copies taken earlier:
    // further down both it and the portrait's own handle read null.
    Engine::PointerTo<Game::UISceneViewCallback> callback = portrait->GetAnimationCallback();
    ASSERT_TRUE(callback);
    ASSERT_EQ(CharacterCount(*portrait), 1);

    // The three-value form keeps the costume; the old model and its callback are gone, nothing is loaded.
    portrait->SetHeroModel(kHero, kModel, 19);
    EXPECT_EQ(portrait->GetCostumeId(), kCostume);
    EXPECT_EQ(portrait->GetAnimationNumber(), 19);
    EXPECT_NE(portrait->PeekScene().Get(), first.Get());
    EXPECT_EQ(CharacterCount(*portrait), 0);
    EXPECT_FALSE(portrait->GetSceneCharacter());
    EXPECT_FALSE(callback.Get());
    EXPECT_FALSE(portrait->GetAnimationCallback());

    // The camera stands at y = -30 and looks along +y with z up. A model at y = -4 is therefore 26
    // units in front of it, well between the near plane at 1 and the far plane at 1000. The
    // projection is orthographic, so that depth does not change the drawn size.
    Engine::Camera& camera = *portrait->PeekScene()->GetCamera();
    EXPECT_EQ(camera.GetPosition(), Engine::Vector3<float>(0, -30, 0));
    EXPECT_EQ(camera.GetUp(), Engine::Vector3<float>(0, 0, 1));
    EXPECT_EQ(camera.GetForward(), Engine::Vector3<float>(0, 1, 0));
    EXPECT_EQ(camera.GetMode(), 0u);
    EXPECT_FALSE(camera.IsPerspective());
    EXPECT_FLOAT_EQ(camera.GetOrthographicWidth(), 11.111111f);
    EXPECT_FLOAT_EQ(camera.GetOrthographicNear(), 1);
    EXPECT_FLOAT_EQ(camera.GetOrthographicFar(), 1000);

    // The next load makes a new callback; reloads keep exactly one character.
    portrait->ResetCharacter();
    // The repeated call is deliberate: a second load has to replace the character, since adding
    // one would make the count 2.
    portrait->ResetCharacter();
    EXPECT_TRUE(portrait->GetAnimationCallback());
    EXPECT_EQ(CharacterCount(*portrait), 1);
}

TEST_F(HeroCardPortraitTest, TheCostumeChoosesTheMeshWhileTheModelKeepsTheAnimations) {
    struct Case {
        int costume;
        const char* mesh;
    };
    // Costume 0 and costume -1 both mean no costume and fall back to the hero's mesh. A positive
    // id is padded to four digits in the mesh name, so 3 gives costume_0003.
    const Case cases[] = {
        {0, "char/hero_0007.vym"}, {-1, "char/hero_0007.vym"}, {kCostume, "char/costume_0003.vym"}};
    for (const Case& c : cases) {
        auto* portrait = OpenPortrait<Game::UIHeroCardPortrait>("Hero Card Portrait", "render_3d");
        ASSERT_NE(portrait, nullptr);
        portrait->SetHeroModel(kHero, kModel, c.costume, 9);
        portrait->ResetCharacter();
        Game::SceneCharacter* model = portrait->GetSceneCharacter().Get();
        ASSERT_NE(model, nullptr) << c.costume;
        EXPECT_EQ(model->GetMeshName(), c.mesh) << c.costume;
        // The animation file stays the hero's in all three cases, even when the mesh is the
        // costume's.
        EXPECT_EQ(model->GetAnimationFile(), "char/hero_0007_00.vya") << c.costume;
        // Height and size come from the stored hero values; for a template id that is not stored
        // both are 1.0, as a later test shows.
        EXPECT_FLOAT_EQ(model->GetHeight(), 1.5f);
        EXPECT_FLOAT_EQ(model->GetSize(), 0.8f);
    }
}

TEST_F(HeroCardPortraitTest, ThePoseComesFromTheCostumeTheModelModelZeroOrTheDefaults) {
    // Each file holds different keys on purpose, so the source of a value can be told from the
    // result: scale 2 can only be the costume's, scale 1.5 or yaw 90 the model's, and offset -0.5
    // model 0's.
    WriteTexts("cfg/costume_cfg/c_0003.txt", {{"Portrait.Scale", "2"}});
    WriteTexts("cfg/h_0007.txt", {{"Portrait.Scale", "1.5"}, {"Portrait.Yaw", "90"}});
    WriteTexts("cfg/h_0000.txt", {{"Portrait.OffsetZ", "-0.5"}});
    struct Case {
        int width;
        int height;
        int model;
        int costume;
        float scale;
        float yaw;
        Engine::Vector3<float> position;
    };
    // Yaw keys are in degrees and the model holds radians: 90 becomes 1.5707964, and the default
    // 0.7853982 is 45 degrees. Offsets are scaled by 16:9 over the view's aspect. At 1200x800 that
    // is 1.7777778 / 1.5 = 1.1851852, so y = -4 * 1.1851852 = -4.7407408 and z = -0.5 * 1.1851852
    // = -0.5925926. At 1920x1080 the factor is 1.
    const Case cases[] = {
        // No keys at all (model 8 has no file, and model 0 gives only the height offset).
        {1200, 800, 8, 0, 1.2f, 0.7853982f, {0, -4.7407408f, -0.5925926f}},
        {1920, 1080, kModel, 0, 1.5f, 1.5707964f, {0, -4, -0.5f}},
        // The costume's file is read in place of the model's; what it lacks comes from model 0.
        {1920, 1080, kModel, kCostume, 2, 0.7853982f, {0, -4, -0.5f}},
    };
    for (const Case& c : cases) {
        // The expected position depends on the aspect, so the view size has to be in place before
        // the character is loaded and posed.
        M().SetViewSize(c.width, c.height);
        auto* portrait = OpenPortrait<Game::UIHeroCardPortrait>("Hero Card Portrait", "render_3d");
        ASSERT_NE(portrait, nullptr);
        portrait->SetHeroModel(kHero, c.model, c.costume, 9);
        portrait->ResetCharacter();
        const Game::SceneCharacter& model = *portrait->GetSceneCharacter();
        EXPECT_FLOAT_EQ(model.GetScale(), c.scale) << c.model << "/" << c.costume;
        EXPECT_FLOAT_EQ(model.GetRotation(), c.yaw) << c.model << "/" << c.costume;
        EXPECT_NEAR(model.GetPosition().x, c.position.x, 1e-5f);
        EXPECT_NEAR(model.GetPosition().y, c.position.y, 1e-5f);
        EXPECT_NEAR(model.GetPosition().z, c.position.z, 1e-5f);
        EXPECT_FALSE(model.IsFlipped());
    }
}

TEST_F(HeroCardPortraitTest, WithoutKeysTheDefaultPoseAtAspectOneAndAHalf) {
    M().SetViewSize(1200, 800);
    auto* portrait =
        OpenPortrait<Game::UIHeroCardPortrait>("Hero Card Portrait", "render_3d", Game::UINode::kFlagMirrorX);
    ASSERT_NE(portrait, nullptr);
    portrait->SetHeroModel(kHero, kModel, 0, 9);
    portrait->ResetCharacter();
    const Game::SceneCharacter& model = *portrait->GetSceneCharacter();
    EXPECT_FLOAT_EQ(model.GetScale(), 1.2f);
    EXPECT_FLOAT_EQ(model.GetRotation(), 0.7853982f);
    EXPECT_FLOAT_EQ(model.GetPosition().y, -4.7407408f);
    // No offset key is written here, so this is the default height offset of -0.3 times the same
    // aspect factor: -0.3 * 1.1851852 = -0.35555556.
    EXPECT_FLOAT_EQ(model.GetPosition().z, -0.35555556f);
    // The flip comes from the mirror flag on the layout node; the portraits opened without that
    // flag in the previous test are not flipped.
    EXPECT_TRUE(model.IsFlipped());
    // Loading the character writes the hero's template id, as decimal text, into the action text
    // of all three skill areas.
    for (const char* name : {"touch_info_skill_01", "touch_info_skill_02", "touch_info_skill_03"}) {
        EXPECT_EQ(Utf8(m_root->FindNode(name, true)->GetActionText()), "10042") << name;
    }
}

TEST_F(HeroCardPortraitTest, AnUnknownTemplateKeepsTheBodyDefaultsAndMissingSkillAreasAreSkipped) {
    // This screen has just the second skill area. The load must pass over the absent first and
    // third areas and still tag the one that exists.
    LayoutWriter::Node portrait = Layout("render_3d", "Hero Card Portrait", {}, {-1.5f, 1.5f, 3, 3});
    WriteNodes("ui/lonely.vyu", Layout("screen", "", {portrait, Layout("touch_info_skill_02", "Button")}));
    m_root = Game::Action::OpenUIFile("ui/lonely.vyu", false);
    auto* view = ViewOf<Game::UIHeroCardPortrait>(m_root, "render_3d");
    ASSERT_NE(view, nullptr);
    // No hero 999 is stored, but the model id is valid, so a character is still built, with 1.0
    // for both height and size. The id is written to the skill area as given, without needing a
    // stored hero.
    view->SetHeroModel(999, kModel, 0, 9);
    view->ResetCharacter();
    const Game::SceneCharacter& model = *view->GetSceneCharacter();
    EXPECT_FLOAT_EQ(model.GetHeight(), 1.0f);
    EXPECT_FLOAT_EQ(model.GetSize(), 1.0f);
    EXPECT_EQ(Utf8(m_root->FindNode("touch_info_skill_02", true)->GetActionText()), "999");
}

TEST_F(HeroCardPortraitTest, HidingRemovesTheModelAndShowingBuildsItAgain) {
    auto* portrait = OpenPortrait<Game::UIHeroCardPortrait>("Hero Card Portrait", "render_3d");
    ASSERT_NE(portrait, nullptr);
    portrait->SetHeroModel(kHero, kModel, kCostume, 9);
    // SetHeroModel alone loads nothing.
    EXPECT_EQ(CharacterCount(*portrait), 0);
    NodePtr node = m_root->FindNode("render_3d", true);
    // The flag and the notification are changed together, with the same hidden state in both. The
    // notification is what makes the portrait load here, as ResetCharacter is not called in this
    // test.
    node->SetFlag(Game::UINode::kFlagHidden, false);
    node->NotifyVisibilityChanged(false);
    ASSERT_EQ(CharacterCount(*portrait), 1);
    // Held, so the hidden model's address cannot be handed to the rebuilt one.
    const Engine::PointerTo<Game::SceneCharacter> shown = portrait->GetSceneCharacter();

    node->SetFlag(Game::UINode::kFlagHidden, true);
    node->NotifyVisibilityChanged(true);
    EXPECT_EQ(CharacterCount(*portrait), 0);
    EXPECT_FALSE(portrait->GetSceneCharacter());

    node->SetFlag(Game::UINode::kFlagHidden, false);
    node->NotifyVisibilityChanged(false);
    EXPECT_EQ(CharacterCount(*portrait), 1);
    ASSERT_TRUE(portrait->GetSceneCharacter());
    EXPECT_NE(portrait->GetSceneCharacter().Get(), shown.Get());
    // SetHeroModel is not called again after hiding, so the costume's mesh proves that the
    // portrait keeps its hero, model and costume ids while the character is gone.
    EXPECT_EQ(portrait->GetSceneCharacter()->GetMeshName(), "char/costume_0003.vym");
}

TEST_F(HeroCardPortraitTest, AtGameSpeedTwoThePortraitStillAdvancesByRealTime) {
    auto* portrait = OpenPortrait<Game::UIHeroCardPortrait>("Hero Card Portrait", "render_3d");
    ASSERT_NE(portrait, nullptr);
    portrait->SetHeroModel(kHero, kModel, 0, 9);
    portrait->ResetCharacter();
    // The step passed to Update counts as already multiplied by the game speed, and the portrait
    // divides it out: 0.2 / 2.0 = 0.1 seconds of real time.
    M().SetGameSpeed(2.0);
    portrait->Update(0.2, 0);
    EXPECT_NEAR(portrait->GetSceneCharacter()->GetFrameTime(), 0.1, 1e-9);
    M().SetGameSpeed(1.0);
    portrait->Update(0.2, 0);
    // The frame time is the step of the latest update and not a running total: 0.2 / 1.0 = 0.2,
    // where a sum with the earlier 0.1 would give 0.3.
    EXPECT_NEAR(portrait->GetSceneCharacter()->GetFrameTime(), 0.2, 1e-9);
}

TEST_F(HeroCardPortraitTest, TheEnchantPortraitUsesItsOwnKeysAndDefaults) {
    // Both key families are in the file. The enchant portrait must take its yaw of 30 and ignore
    // Portrait.Scale, which is why the scale stays at the default 1.2 and not 1.5.
    WriteTexts("cfg/h_0007.txt",
               {{"Portrait.Scale", "1.5"}, {"Portrait.Yaw", "90"}, {"EnchantPortrait.Yaw", "30"}});
    auto* portrait = OpenPortrait<Game::UIHeroEnchantPortrait>("Hero Enchant Portrait", "render_3d");
    ASSERT_NE(portrait, nullptr);
    EXPECT_STREQ(portrait->GetTypeName(), "UIHeroEnchantPortrait");
    portrait->SetHeroModel(kHero, kModel, 0, 9);
    portrait->ResetCharacter();
    const Game::SceneCharacter& model = *portrait->GetSceneCharacter();
    EXPECT_FLOAT_EQ(model.GetScale(), 1.2f);
    EXPECT_FLOAT_EQ(model.GetRotation(), 30 * 0.017453292f);
    EXPECT_EQ(CharacterCount(*portrait), 1);
    EXPECT_EQ(Utf8(m_root->FindNode("touch_info_skill_03", true)->GetActionText()), "10042");

    // Without a scene nothing is built.
    portrait->Reset();
    portrait->ResetCharacter();
    EXPECT_FALSE(portrait->GetSceneCharacter());
    EXPECT_FALSE(portrait->PeekScene());
}

TEST_F(HeroCardPortraitTest, TheCostumeCardPortraitSharesTheCardBody) {
    // No layout type builds it: made on a node at run time.
    m_root = Game::Action::OpenUIFile(
        WritePortraitScreen(Layout("render_3d", "SceneView", {}, {-1.5f, 1.5f, 3, 3})), false);
    NodePtr node = m_root->FindNode("render_3d", true);
    Engine::PointerTo<Game::UIView> view = node->GetView();
    view.TransformToDerivedType<Game::UICostumeHeroCardPortrait>(true);
    // The view is read back from the node, so the cast proves that the node itself now holds the
    // derived view and not just the local handle.
    auto* costume = dynamic_cast<Game::UICostumeHeroCardPortrait*>(node->GetView().Get());
    ASSERT_NE(costume, nullptr);
    EXPECT_STREQ(costume->GetTypeName(), "UICostumeHeroCardPortrait");
    // Checked before SetHeroModel, so 9 is the value a newly made view starts with. Reset returns
    // to that 9 as well, while the hero and costume ids go to 0.
    EXPECT_EQ(costume->GetAnimationNumber(), 9);
    costume->SetHeroModel(kHero, kModel, 5, 9);
    costume->ResetCharacter();
    ASSERT_TRUE(costume->GetSceneCharacter());
    EXPECT_EQ(costume->GetSceneCharacter()->GetMeshName(), "char/costume_0005.vym");
    EXPECT_EQ(CharacterCount(*costume), 1);
    costume->Reset();
    EXPECT_EQ(costume->GetHeroTemplateId(), 0);
    EXPECT_EQ(costume->GetCostumeId(), 0);
    EXPECT_EQ(costume->GetAnimationNumber(), 9);
    EXPECT_FALSE(costume->PeekScene());
}

TEST_F(HeroCardPortraitTest, EachPortraitKindAsksForItsContentOncePerLoad) {
    // The UI handler fills "hero_10" on load with the combined hero: one fill per request.
    M().SetCombineResultHeroTemplateId(kHero);
    struct Case {
        const char* type;
        uint32_t flags;
        int fills;
    };
    // The last case is the control: the same card portrait without the content flag asks for
    // nothing and gets no character.
    const Case cases[] = {
        {"Hero Card Portrait", Game::UINode::kFlagContent, 1},
        {"Hero Enchant Portrait", Game::UINode::kFlagContent, 1},
        {"Hero Info Portrait", Game::UINode::kFlagContent, 1},
        {"Hero Card Portrait", 0, 0},
    };
    for (const Case& c : cases) {
        // The view is fetched as the shared base type, which lets one loop cover all three kinds.
        auto* portrait = OpenPortrait<Game::UIHeroPortraitView>(c.type, "hero_10", c.flags);
        ASSERT_NE(portrait, nullptr) << c.type;
        EXPECT_EQ(portrait->GetCharacterResetCount(), c.fills) << c.type;
    }
}

} // namespace

} // namespace PortraitTests
