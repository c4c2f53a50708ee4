/*
 * Drives a SceneCharacter through placement, scene-file reading, bone lookup, shadow and colour
 * drawing, animation state and the effects tied to its nodes. The effect tests write one set of
 * hero files, play animation codes on a scene, and then look at three places: the character's
 * looping and one-shot maps keyed by node name, the scene's own effect list, and the task queue. A
 * map entry and a scene entry are separate, so an effect can drop out of a map and still be in the
 * scene. Removal is a queued task, which is why task counts are read before the queue runs and
 * scene counts after it.
 */
#include "engine/core/IndexTo.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "tests/engine/scene/LivingSceneFixture.h"

#include <cmath>

namespace {

using namespace LivingScene;
using Engine::IndexTo;
using Engine::WeakPointerTo;
using Game::Scene;
using Game::SceneCharacter;
using Game::SceneEffect;

// An angle in radians, pi / 12 or 15 degrees: its cosine is about 0.966 and its sine about 0.259.
constexpr float kTilt = 0.2617994f;

// Adds the hero files and the effect lookups that several tests share; files, scene, queue and
// pixel access come from Fixture.
class SceneCharacterTest : public Fixture {
protected:
    // Loads the mesh at once. Loading also zeroes the position and the mirror, so tests set those
    // after this call.
    PointerTo<SceneCharacter> NewCharacter(const char* model = "char/hero.vym") {
        PointerTo<SceneCharacter> character;
        character.Create()->LoadMesh(model, Pool());
        return character;
    }

    // Hero 1's animations and the effects its configuration attaches to its nodes per animation code.
    void WriteHeroOne() {
        // The tests that play codes call this first, since both the animation files and the effect
        // table are needed for a code to play and attach something.
        WriteHero("char/hero.vym");
        // The names line up with the codes in the table below by their tens: 9 with 00, 19 with
        // 01, 21 with 02_1, 31 with 03_1, 41 with 04_1 and 129 with 12. Nothing is written for the
        // fifties, which is what makes code 59 fail.
        for (const char* variation : {"00", "01", "02_1", "03_1", "04_1", "12"}) {
            PointerTo<Fx::Node> root = Fx::Node::Named("Root");
            // Keys at 0 and 1 make each animation one second long, and the timing steps of the
            // animation state test depend on that length. Only Bip001 is in the animation tree.
            Fx::Node::Add(root, Fx::Node::Named("Bip001"))->binder =
                Fx::Binder::Move({{0, {0.25f, 0, 0.5f}}, {1, {0.3f, 0, 0.5f}}});
            WriteModel(std::string("char/hero_0001_") + variation + ".vya", root);
        }
        // The number that ends a key is the animation code. Bip001 gets a looping effect under 9,
        // 19, 41 and 129 and a one-shot under 31, while code 21 leaves Bip001 out and configures
        // hand. That gap at 21 is what the tests use to show a looping effect surviving a code
        // that says nothing about its node. The ghost entry names a node the hero lacks.
        WriteTable("cfg/h_0001.txt", {
                                         {"AttachEffect.Bip001.9", "loop9.vym"},
                                         {"AttachEffect.Bip001.IsLoop.9", "1"},
                                         {"AttachEffect.Bip001.129", "loop129.vym"},
                                         {"AttachEffect.Bip001.IsLoop.129", "1"},
                                         {"AttachEffect.Bip001.19", "loop19.vym"},
                                         {"AttachEffect.Bip001.IsLoop.19", "1"},
                                         {"AttachEffect.Bip001.31", "hit31.vym"},
                                         {"AttachEffect.Bip001.41", "loop41.vym"},
                                         {"AttachEffect.Bip001.IsLoop.41", "1"},
                                         {"AttachEffect.Bip001.IsLoopMaintain.41", "1"},
                                         {"AttachEffect.hand.21", "hit.vym"},
                                         {"AttachEffect.ScaleX.hand.21", "2"},
                                         {"AttachEffect.ScaleZ.hand.21", "3"},
                                         {"AttachEffect.OffSetX.hand.21", "0.1"},
                                         {"AttachEffect.OffSetY.hand.21", "0.2"},
                                         {"AttachEffect.OffSetZ.hand.21", "0.3"},
                                         {"AttachEffect.hand.IsBillBoard.21", "1"},
                                         {"AttachEffect.ghost.21", "never.vym"},
                                     });
    }

    // Null means either that the node has no entry or that the entry's effect no longer exists. A
    // test that must tell the two apart has to look at the map itself.
    static SceneEffect* Tracked(const SceneCharacter::EffectMap& map, const std::string& node) {
        auto found = map.find(node);
        return found != map.end() ? found->second.Get() : nullptr;
    }

    // The scene's live effects, head first, by name.
    static std::vector<std::string> Names(const Scene& scene) {
        // The order matters because callers compare whole vectors: an effect added later comes
        // later in the list.
        std::vector<std::string> names;
        for (const PointerTo<SceneEffect>& effect : scene.GetEffects()) {
            // An empty entry has no name to read, so it is left out and the result can be shorter
            // than the list.
            if (effect) {
                names.push_back(effect->GetName());
            }
        }
        return names;
    }
};

// The matrix is in row form with the translation last. A tilted character takes its depth from z,
// so (1, 5, 3) lands at y = 20 * 3 = 60 and the 5 is lost; plain placement keeps the 5.
TEST_F(SceneCharacterTest, TiltedPlacementIgnoresYAndPlainPlacementDoesNot) {
    const float c = std::cos(kTilt);
    const float s = std::sin(kTilt);
    struct Case {
        const char* title;
        float scale;
        bool mirrored;
        bool plain;
        Matrix4<float> expected;
    };
    // At scale 2 the tilted first row is about (0, 1.93, 0.52), still of length 2. Mirroring turns
    // the second row from -x to +x. The plain case asks for the mirror as well and still expects
    // -2 there, which shows that the flag is ignored.
    const Case cases[] = {
        {"tilted, scale 2", 2, false, false,
         Rows({0, 2 * c, 2 * s}, {-2, 0, 0}, {0, -2 * s, 2 * c}, {1, 60, 3})},
        {"tilted, mirrored", 1, true, false, Rows({0, c, s}, {1, 0, 0}, {0, -s, c}, {1, 60, 3})},
        {"plain: the position as it is, no mirror", 2, true, true,
         Rows({0, 2, 0}, {-2, 0, 0}, {0, 0, 2}, {1, 5, 3})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        PointerTo<SceneCharacter> character = NewCharacter();
        character->SetScale(k.scale);
        character->SetFlipped(k.mirrored);
        character->SetPlainPlacement(k.plain);
        character->SetPosition(Vector3<float>(1, 5, 3));
        // The default is pi / 2, a quarter turn about z. It is the reason that the x axis ends up
        // along y in the expected rows.
        EXPECT_FLOAT_EQ(character->GetRotation(), 1.5707964f);
        EXPECT_TRUE(NearMatrix(character->GetModelMatrix(), k.expected));
    }
}

// The records are applied in file order, and reading the names loads the mesh, so the order
// decides which placement values survive.
TEST_F(SceneCharacterTest, ReadsItsSceneFileRecords) {
    struct Case {
        const char* title;
        std::vector<uint32_t> order;
        int64_t placementBytes;
        bool placed;
        float scale;
        const char* animation;
    };
    // 0x510F605D carries the placement and 0x51061052 the names. With the placement first, the
    // mesh load that follows wipes position and mirror but leaves the scale at 2. A placement
    // record cut to 16 bytes is dropped whole, so even the scale stays at its default of 1.
    const Case cases[] = {
        {"placement, then names: loading zeroes the position and the mirror",
         {0x510F605D, 0x51061052},
         -1,
         false,
         2,
         "char/hero_idle.vya"},
        {"names, then placement", {0x51061052, 0x510F605D}, -1, true, 2, "char/hero_idle.vya"},
        {"a short placement is ignored", {0x51061052, 0x510F605D}, 16, false, 1, ""},
    };
    WriteHero("char/hero.vym");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        PointerTo<Fx::SceneCharacterBody> body;
        body.Create()->order = k.order;
        body->placementBytes = k.placementBytes;
        body->position[0] = 1;
        body->position[1] = 5;
        body->position[2] = 2;
        body->mirrored = 1;
        body->scale = 2;
        body->mesh = "char/hero.vym";
        body->animation = k.animation;
        PointerTo<SceneCharacter> character = LoadBody<SceneCharacter>(body);
        ASSERT_TRUE(character);
        EXPECT_EQ(character->GetMeshName(), "char/hero.vym");
        EXPECT_EQ(character->GetMeshPath(), Game::ResourcePath("char/hero.vym").c_str());
        EXPECT_EQ(character->GetAnimationFile(), k.animation);
        // An empty animation name must give an empty path, so the resource lookup is applied to a
        // real name only.
        EXPECT_EQ(character->GetAnimationPath(), k.animation[0] != '\0'
                                                     ? std::string(Game::ResourcePath(k.animation).c_str())
                                                     : std::string());
        EXPECT_FLOAT_EQ(character->GetScale(), k.scale);
        EXPECT_EQ(character->IsFlipped(), k.placed);
        // The file position (1, 5, 2) becomes (1, 40, 2), as the depth is 20 * 2 and the stored y
        // of 5 does not count.
        EXPECT_EQ(TranslationOf(character->GetModelMatrix()),
                  k.placed ? Vector3<float>(1, 40, 2) : Vector3<float>(0, 0, 0));
        EXPECT_TRUE(character->GetMeshNode());
    }
}

// One character goes through all the files in turn, so every load has to replace the bones found
// by the load before it, and the last file has to clear them.
TEST_F(SceneCharacterTest, FindsItsBonesAfterEachFreshLoadAndAnchorsToThem) {
    struct Case {
        const char* file;
        const char* body;
        const char* head;
    };
    // Both spellings of the bone names must be found. Empty names stand for a model without these
    // bones.
    const Case cases[] = {
        {"char/upper.vym", "Bip001", "Bip001 Head"},
        {"char/lower.vym", "bip001", "bip001 head"},
        {"char/none.vym", "", ""},
    };
    PointerTo<SceneCharacter> character = NewCharacter("char/unused.vym");
    // The order is height, size, shadow scale and the two shadow offsets. The 1.5 and the 2 come
    // back from GetHeight and GetSize at the end of the test.
    character->SetBodyParameters(1.5f, 2, 1, 0, 0);
    character->SetPosition(Vector3<float>(0.5f, 9, 2));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        WriteHero(k.file, k.body, k.head);
        character->LoadMesh(k.file, Pool());
        // Set again after each load, because LoadMesh has just put the position back to zero.
        character->SetPosition(Vector3<float>(0.5f, 9, 2));
        ASSERT_TRUE(character->GetMeshNode());
        const bool bones = k.body[0] != '\0';
        EXPECT_EQ(static_cast<bool>(character->GetBodyBone()), bones);
        EXPECT_EQ(static_cast<bool>(character->GetHeadBone()), bones);
        if (bones) {
            EXPECT_EQ(character->GetBodyBone()->name, k.body);
            EXPECT_EQ(character->GetHeadBone()->name, k.head);
            // The bones' world matrices and the anchors taken from them are filled in by drawing,
            // so the anchors can't be read before this.
            character->Render(m_ctx);
            // The 2 expected as y below is the z of the position set above, not the 1.5 that
            // GetHeight returns.
            const Vector3<float> body = TranslationOf(character->GetBodyBone()->worldMatrix);
            const Vector3<float> head = TranslationOf(character->GetHeadBone()->worldMatrix);
            // The bone's world position with y replaced by the character's height.
            EXPECT_TRUE(NearVector(character->GetBodyPosition(), Vector3<float>(body.x, 2, body.z)));
            EXPECT_TRUE(NearVector(character->GetHeadPosition(), Vector3<float>(head.x, 2, head.z)));
            EXPECT_TRUE(character->IsBodyValid());
        }
    }
    // The foot is the raw position, with its y of 9 untouched. The top adds the body height to z:
    // 2 + 1.5 = 3.5.
    EXPECT_EQ(character->GetFootPosition(), Vector3<float>(0.5f, 9, 2));
    EXPECT_EQ(character->GetTopPosition(), Vector3<float>(0.5f, 9, 3.5f));
    EXPECT_FLOAT_EQ(character->GetHeight(), 1.5f);
    EXPECT_FLOAT_EQ(character->GetSize(), 2.0f);

    // Without bones the anchors stay at zero.
    PointerTo<SceneCharacter> boneless = NewCharacter("char/none.vym");
    // Drawn on purpose, so that the zero anchors are due to the missing bones and not to a missing
    // draw.
    boneless->Render(m_ctx);
    EXPECT_FALSE(boneless->IsBodyValid());
    EXPECT_EQ(boneless->GetBodyPosition(), Vector3<float>(0, 0, 0));
    EXPECT_EQ(boneless->GetHeadPosition(), Vector3<float>(0, 0, 0));
}

// Drawing the shadow writes its world matrix, so a matrix planted beforehand tells whether
// RenderShadow did its work or returned early.
TEST_F(SceneCharacterTest, TheShadowSitsUnderTheBodyAndIsDrawnOnlyWhenItMayBe) {
    WriteModel("eff/eff_shadow.vym", FlatQuadNode("shadow", 0, 0, 0.5f, 0, 0, 255));
    WriteHero("char/hero.vym");
    WriteHero("char/none.vym", "", "");
    // A value that no case would compute; finding it unchanged means that the shadow was not
    // placed.
    const Matrix4<float> sentinel = Fx::Translation(7, 7, 7);
    struct Case {
        const char* title;
        const char* model;
        std::function<void(SceneCharacter&)> setUp;
        bool render;
        bool drawn;
    };
    const Case cases[] = {
        {"drawn", "char/hero.vym", [](SceneCharacter&) {}, true, true},
        {"not before the body is known", "char/hero.vym", [](SceneCharacter&) {}, false, false},
        {"not while hidden", "char/hero.vym", [](SceneCharacter& c) { c.SetVisible(false); }, true, false},
        {"not while suppressed", "char/hero.vym", [](SceneCharacter& c) { c.SetShadowSuppressed(true); },
         true, false},
        {"not without a body bone", "char/none.vym", [](SceneCharacter&) {}, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        PointerTo<SceneCharacter> character = NewCharacter(k.model);
        character->SetPosition(Vector3<float>(0.5f, 3, 0.25f));
        // Size 2 times shadow scale 1.5 gives the width of 3 checked below.
        character->SetBodyParameters(1, 2, 1.5f, 5, 5);
        k.setUp(*character);
        // Only a draw makes the body position known, so the case that skips it checks that the
        // shadow waits for one.
        if (k.render) {
            character->Render(m_ctx);
        }
        // The shadow tree has to be there before its matrix can be overwritten, also in the case
        // that has not been drawn.
        character->EnsureLoaded();
        PointerTo<Engine::MeshNode> shadow = character->GetShadowMesh();
        ASSERT_TRUE(shadow);
        shadow->worldMatrix = sentinel;
        character->RenderShadow(m_ctx);
        if (!k.drawn) {
            EXPECT_EQ(shadow->worldMatrix, sentinel);
            continue;
        }
        // Offsets 5 and 5 cancel the built-in shift: (body x, 20 z, z), scaled by size x shadow scale.
        const Matrix4<float>& s = shadow->worldMatrix;
        // The depth is 20 * 0.25 = 5, taken from z; the y of 3 in the character's position plays
        // no part.
        EXPECT_TRUE(
            NearVector(TranslationOf(s), Vector3<float>(character->GetBodyPosition().x, 20 * 0.25f, 0.25f)));
        // The length of a row is its scale whatever the rotation, so this checks the scale alone.
        // The first axis is stretched to 3 while the third, checked next, stays at 1.
        EXPECT_NEAR(std::hypot(s.m[0], s.m[1], s.m[2]), 3.0f, 1e-5f);
        EXPECT_NEAR(std::hypot(s.m[8], s.m[9], s.m[10]), 1.0f, 1e-5f);
    }
}

TEST_F(SceneCharacterTest, DrawsWithItsColourOrItsBlendColourUnlessHidden) {
    WriteModel("char/white.vym", FlatQuadNode("skin", 0, 0, 0.5f, 255, 255, 255));
    struct Case {
        const char* title;
        std::function<void(SceneCharacter&)> setUp;
        int r, g, b;
    };
    // The skin is white, so the pixel shows the colour itself: 0.5 * 255 rounds to 128 and 0.25 *
    // 255 to 64. The hidden case expects the black left by Clear.
    const Case cases[] = {
        {"colour times the pass colour",
         [](SceneCharacter& c) { c.SetColor(Engine::Color(0.5f, 1, 0.25f, 1)); }, 128, 255, 64},
        {"blend colour", [](SceneCharacter& c) { c.SetBlendColor(Engine::Color(0, 0, 1, 1)); }, 0, 0, 255},
        {"hidden", [](SceneCharacter& c) { c.SetVisible(false); }, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        // Without this the hidden case would read the pixel drawn by the case before it.
        Clear();
        PointerTo<SceneCharacter> character = NewCharacter("char/white.vym");
        k.setUp(*character);
        character->Render(m_ctx);
        EXPECT_TRUE(NearPixel(PixelAt(0, 0), k.r, k.g, k.b));
    }
}

TEST_F(SceneCharacterTest, PlayingAnAnimationFileThatGivesNoTreeAttachesNothing) {
    WriteHeroOne();
    PointerTo<Scene> scene = NewScene();
    PointerTo<SceneCharacter> character = NewCharacter();
    // A file that can't be loaded is reported as -1, and PlayModelAnimation returns the same value
    // for a code without a file.
    EXPECT_EQ(character->PlayAnimationFile("char/missing.vya", 0), -1);
    EXPECT_EQ(character->PlayModelAnimation(scene, 1, 0, 9, 0), 1);
    ASSERT_TRUE(Tracked(character->GetLoopingEffects(), "Bip001"));
    // Code 59 has no file: the effects stay as they are.
    EXPECT_EQ(character->PlayModelAnimation(scene, 1, 0, 59, 0), -1);
    EXPECT_TRUE(Tracked(character->GetLoopingEffects(), "Bip001"));
    EXPECT_EQ(scene->GetEffects().count, 1u);
}

// The state follows what is playing or fading in, not what is queued, so a waiting loop does not
// make the character idle.
TEST_F(SceneCharacterTest, TheAnimationStateIsIdleOnlyWhileTheLoopPlays) {
    using Engine::AnimationMesh;
    WriteHeroOne();
    PointerTo<SceneCharacter> character = NewCharacter();
    EXPECT_EQ(character->GetAnimationState(), SceneCharacter::kAnimationStateNone);
    ASSERT_GT(character->PlayAnimationFile("char/hero_0001_00.vya", AnimationMesh::Loop), 0);
    EXPECT_EQ(character->GetAnimationState(), SceneCharacter::kAnimationStateIdle);

    // A one-shot counts from the moment it fades in; the loop queued after it waits.
    ASSERT_GT(character->PlayAnimationFile("char/hero_0001_01.vya", 0), 0);
    EXPECT_EQ(character->GetAnimationState(), SceneCharacter::kAnimationStateAction);
    ASSERT_GT(
        character->PlayAnimationFile("char/hero_0001_00.vya", AnimationMesh::Loop | AnimationMesh::Queued),
        0);
    EXPECT_EQ(character->GetAnimationState(), SceneCharacter::kAnimationStateAction);
    // The first step ends the cross-fade; the one-second action then runs until its closing window
    // (1 - 1/12 s), where the loop starts to fade in.
    character->UpdateAnimation(0.1);
    EXPECT_EQ(character->GetAnimationState(), SceneCharacter::kAnimationStateAction);
    // The action has now run 0.9 s, just short of the closing window at about 0.917 s. The next
    // step of 0.13 brings the sum to 1.03 s, which is inside it.
    character->UpdateAnimation(0.8);
    EXPECT_EQ(character->GetAnimationState(), SceneCharacter::kAnimationStateAction);
    character->UpdateAnimation(0.13);
    EXPECT_EQ(character->GetAnimationState(), SceneCharacter::kAnimationStateIdle);
    // While the action still fades out into the loop, a new one-shot is what plays next.
    ASSERT_EQ(character->GetItems().count, 2u);
    ASSERT_GT(character->PlayAnimationFile("char/hero_0001_12.vya", 0), 0);
    EXPECT_EQ(character->GetAnimationState(), SceneCharacter::kAnimationStateAction);

    // A hard switch to the loop is idle at once.
    ASSERT_GT(character->PlayAnimationFile("char/hero_0001_01.vya", 0), 0);
    ASSERT_GT(character->PlayAnimationFile("char/hero_0001_00.vya",
                                           AnimationMesh::Loop | AnimationMesh::HardSwitch),
              0);
    EXPECT_EQ(character->GetAnimationState(), SceneCharacter::kAnimationStateIdle);
}

// What happens to a node's looping effect depends on the new code and on whether that code
// configures the same node.
TEST_F(SceneCharacterTest, LoopingEffectsStayUnderCodes9And129AndByIsLoopMaintain) {
    WriteHeroOne();
    struct Case {
        // The names in inScene are those present before the queue runs; looping is the one the
        // character still tracks, or null; tasks counts the removals waiting in the queue.
        const char* title;
        std::vector<int> codes;
        std::vector<std::string> inScene;
        const char* looping;
        uint32_t tasks;
    };
    // Take {19, 31}: 19 makes loop19, then 31 configures Bip001 without maintain, so one removal
    // is queued and both effects are in the scene until it runs. With {19, 41} the map entry
    // passes to loop41 and nothing is queued, so loop19 stays. With {9, 129} the table does name
    // loop129, but the effect from 9 is kept instead.
    const Case cases[] = {
        {"code 9 twice keeps the first effect", {9, 9}, {"eff/loop9.vym"}, "eff/loop9.vym", 0},
        {"code 129 keeps the looping effect of 9", {9, 129}, {"eff/loop9.vym"}, "eff/loop9.vym", 0},
        {"a code that configures nothing for the node keeps it",
         {19, 21},
         {"eff/loop19.vym", "eff/hit.vym"},
         "eff/loop19.vym",
         0},
        {"a code that configures the node without maintain removes it",
         {19, 31},
         {"eff/loop19.vym", "eff/hit31.vym"},
         nullptr,
         1},
        {"with maintain the old one plays on untracked",
         {19, 41},
         {"eff/loop19.vym", "eff/loop41.vym"},
         "eff/loop41.vym",
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        // The character of the previous case queued removals when it was destroyed at the end of
        // the loop body. They would be counted in this case if they stayed.
        Queue()->Clear();
        PointerTo<Scene> scene = NewScene();
        PointerTo<SceneCharacter> character = NewCharacter();
        for (int code : k.codes) {
            EXPECT_GE(character->PlayModelAnimation(scene, 1, 0, code, 0), 1) << code;
        }
        EXPECT_EQ(Names(*scene), k.inScene);
        SceneEffect* looping = Tracked(character->GetLoopingEffects(), "Bip001");
        EXPECT_EQ(looping != nullptr, k.looping != nullptr);
        if (k.looping != nullptr) {
            ASSERT_NE(looping, nullptr);
            EXPECT_EQ(looping->GetName(), k.looping);
            EXPECT_TRUE(looping->IsLooping());
        }
        EXPECT_EQ(QueuedTasks(), k.tasks);
        Queue()->Run(0);
        // For {19, 31} this is 2 - 1 = 1; where no task was queued, every effect stays.
        EXPECT_EQ(scene->GetEffects().count, k.inScene.size() - k.tasks);
    }
}

TEST_F(SceneCharacterTest, OneShotEffectsAreForgottenByEachPlayButNotTwiceOnANode) {
    WriteHeroOne();
    PointerTo<Scene> scene = NewScene();
    PointerTo<SceneCharacter> character = NewCharacter();
    // Scale and mirror are set before the play, because the checks below expect the new effect to
    // take them over.
    character->SetScale(2);
    character->SetFlipped(true);
    character->PlayModelAnimation(scene, 1, 0, 21, 0);
    SceneEffect* hit = Tracked(character->GetOneShotEffects(), "hand");
    ASSERT_NE(hit, nullptr);
    // Configured from the model's file: scales times the character's, offsets, billboard, once, removed at
    // its end, mirrored with the character, on the node.
    EXPECT_EQ(hit->GetName(), "eff/hit.vym");
    // ScaleX 2 and ScaleZ 3 from the table are each multiplied by the character's scale of 2,
    // giving 4 and 6.
    EXPECT_FLOAT_EQ(hit->GetScaleA(), 4.0f);
    EXPECT_FLOAT_EQ(hit->GetScaleB(), 6.0f);
    EXPECT_TRUE(NearVector(hit->GetNodeOffset(), Vector3<float>(0.1f, 0.2f, 0.3f)));
    EXPECT_TRUE(hit->IsBillboard());
    EXPECT_FALSE(hit->IsLooping());
    EXPECT_TRUE(hit->IsRemovedAtEnd());
    EXPECT_TRUE(hit->IsFlipped());
    EXPECT_TRUE(hit->IsNodeAttached());
    EXPECT_EQ(hit->GetNodeName(), "hand");
    EXPECT_TRUE(hit->GetCharacter() == character);
    // Scene indices start at 1, as 0 is the value of an effect that is in no scene.
    EXPECT_EQ(hit->GetSceneIndex(), 1u);
    EXPECT_EQ(character->GetAttachmentNodes().count("hand"), 1u);
    EXPECT_EQ(character->GetAttachmentNodes().count("ghost"), 0u) << "a node the model lacks";

    // Each play forgets the one-shot effects first, so the same effect is made again beside the old one.
    character->PlayModelAnimation(scene, 1, 0, 21, 0);
    EXPECT_EQ(Names(*scene), (std::vector<std::string>{"eff/hit.vym", "eff/hit.vym"}));
    // The old effect is still alive in the scene, so its address can't have been reused and the
    // comparison is a real one.
    EXPECT_NE(Tracked(character->GetOneShotEffects(), "hand"), hit);
    // Attached directly, the tracked one is not duplicated; a node the model lacks gets nothing.
    character->AttachEffect(1, 0, "hand", "hit.vym", scene, 21);
    character->AttachEffect(1, 0, "ghost", "never.vym", scene, 21);
    EXPECT_EQ(scene->GetEffects().count, 2u);
    // Forgetting a one-shot only drops the map entry. No removal is queued, and the old effect
    // stays in the scene until its own end.
    EXPECT_EQ(QueuedTasks(), 0u);
}

TEST_F(SceneCharacterTest, MirroringAndHidingReachTheLiveEffects) {
    WriteHeroOne();
    PointerTo<Scene> scene = NewScene();
    PointerTo<SceneCharacter> character = NewCharacter();
    character->PlayModelAnimation(scene, 1, 0, 19, 0);
    // Code 21 configures nothing for Bip001, so the looping effect from 19 is still tracked and
    // both maps hold one effect.
    character->PlayModelAnimation(scene, 1, 0, 21, 0);
    SceneEffect* looping = Tracked(character->GetLoopingEffects(), "Bip001");
    SceneEffect* oneShot = Tracked(character->GetOneShotEffects(), "hand");
    ASSERT_TRUE(looping && oneShot);
    character->SetFlipped(true);
    character->SetVisible(false);
    for (SceneEffect* effect : {looping, oneShot}) {
        EXPECT_TRUE(effect->IsFlipped());
        EXPECT_TRUE(effect->IsHidden());
    }
    character->SetVisible(true);
    EXPECT_FALSE(looping->IsHidden());
}

// Both ways out must queue one removal for each tracked effect, as neither takes an effect out of
// the scene directly.
TEST_F(SceneCharacterTest, ResetAndDestructionSendEveryAttachedEffectAway) {
    WriteHeroOne();
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destruction" : "reset");
        Queue()->Clear();
        PointerTo<Scene> scene = NewScene();
        PointerTo<SceneCharacter> character = NewCharacter();
        character->PlayModelAnimation(scene, 1, 0, 19, 0);
        character->PlayModelAnimation(scene, 1, 0, 21, 0);
        ASSERT_EQ(scene->GetEffects().count, 2u);
        if (destroy) {
            // This is the only owning reference. The attached effects don't keep their character
            // alive, so it is destroyed here.
            character.Release();
        } else {
            // Moves the values away from their defaults, so that a height of 1 after the reset
            // proves something.
            character->SetBodyParameters(3, 3, 3, 3, 3);
            character->Reset();
            EXPECT_TRUE(character->GetLoopingEffects().empty());
            EXPECT_TRUE(character->GetOneShotEffects().empty());
            EXPECT_TRUE(character->GetAttachmentNodes().empty());
            EXPECT_FLOAT_EQ(character->GetHeight(), 1.0f);
            EXPECT_TRUE(character->GetMeshNode()) << "the loaded trees stay";
        }
        EXPECT_EQ(QueuedTasks(), 2u);
        EXPECT_EQ(scene->GetEffects().count, 2u) << "not before the queue runs";
        Queue()->Run(0);
        EXPECT_EQ(scene->GetEffects().count, 0u);
    }
}

TEST_F(SceneCharacterTest, NoSceneNoAttachedEffect) {
    WriteHeroOne();
    PointerTo<SceneCharacter> character = NewCharacter();
    // The animation itself plays and returns 1; only the attaching is skipped, although the table
    // has an effect for code 9.
    EXPECT_EQ(character->PlayModelAnimation(WeakPointerTo<Scene>(), 1, 0, 9, 0), 1);
    EXPECT_TRUE(character->GetLoopingEffects().empty());
}

} // namespace
