/*
 * Follows a SceneEffect from loading through playing, placement and drawing to its removal from a
 * scene. An effect can stand free, follow an anchor of a character or sit on one of its nodes, and
 * the placement tests compare the resulting model matrices. Update moves the clocks and the
 * anchor, Render applies the pose and can notice the end of the animation, and the task queue then
 * carries out the removal. Tests that expect an effect to disappear drop their own reference first
 * and keep a weak one to watch it.
 */
#include "engine/core/IndexTo.h"
#include "engine/render/AnimationMeshCallback.h"
#include "engine/render/Mesh.h"
#include "engine/render/SubMesh.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "tests/engine/scene/LivingSceneFixture.h"

namespace {

using namespace LivingScene;
using Engine::IndexTo;
using Engine::WeakPointerTo;
using Game::Scene;
using Game::SceneCharacter;
using Game::SceneEffect;

// Builds effects on their own or in a scene, and a hero for them to follow.
class SceneEffectTest : public Fixture {
protected:
    // The returned handle keeps the effect alive, so a test about removal has to release it before
    // it can see the effect go.
    IndexTo<SceneEffect> NewEffect(const char* file = "eff/spark.vym") {
        IndexTo<SceneEffect> effect;
        effect.Create()->LoadMesh(file, Pool());
        return effect;
    }

    // The effect is then held twice, by the scene and by the returned handle.
    IndexTo<SceneEffect> InScene(const PointerTo<Scene>& scene, const char* file = "eff/spark.vym") {
        IndexTo<SceneEffect> effect = NewEffect(file);
        scene->AddEffect(effect);
        return effect;
    }

    // The position comes last because loading the mesh zeroes it.
    PointerTo<SceneCharacter> NewHero(const Vector3<float>& position) {
        WriteHero("char/hero.vym");
        PointerTo<SceneCharacter> hero;
        hero.Create()->LoadMesh("char/hero.vym", Pool());
        hero->SetPosition(position);
        return hero;
    }

    // Nothing here is checked for null, so the effect's file must have been written and loaded,
    // with its "fx quad" node, before the call.
    static Engine::SubMesh* FirstPart(Engine::MeshNode& tree) {
        Engine::MeshNode* quad = tree.FindNamedNode("fx quad");
        return quad->mesh->subMeshes.Item(quad->mesh->subMeshes.head).Get();
    }
};

// Two values mean "none": a fixed frame of -1 leaves the texture frames running, and a scene index
// of 0 is an effect outside any scene.
TEST_F(SceneEffectTest, Defaults) {
    PointerTo<SceneEffect> effect;
    effect.Create();
    EXPECT_FALSE(effect->IsFlipped());
    EXPECT_FLOAT_EQ(effect->GetScaleA(), 1.0f);
    EXPECT_FLOAT_EQ(effect->GetScaleB(), 1.0f);
    EXPECT_FLOAT_EQ(effect->GetRotation(), 0.0f);
    EXPECT_TRUE(effect->GetAnimateVisibility());
    EXPECT_TRUE(effect->GetAnimateTextureFrames());
    EXPECT_FALSE(effect->IsRemovedAtEnd());
    EXPECT_FALSE(effect->IsUpright());
    EXPECT_EQ(effect->GetFixedFrame(), -1);
    EXPECT_FALSE(effect->GetCharacter());
    EXPECT_EQ(effect->GetAnchorKind(), 0u);
    EXPECT_EQ(effect->GetAnchorOffset(), Vector3<float>(0, 0, 0));
    EXPECT_EQ(effect->GetNodeOffset(), Vector3<float>(0, 0, 0));
    EXPECT_FALSE(effect->IsNodeAttached());
    EXPECT_FALSE(effect->IsHidden());
    EXPECT_FALSE(effect->IsRenderOnce());
    EXPECT_FALSE(effect->IsEarlyPass());
    EXPECT_FALSE(effect->IsBillboard());
    EXPECT_FALSE(effect->IsLooping());
    EXPECT_EQ(effect->GetSceneIndex(), 0u);
}

TEST_F(SceneEffectTest, ReadsItsSceneFileRecordsInFileOrder) {
    struct Case {
        const char* title;
        std::vector<uint32_t> order;
        int64_t placementBytes;
        bool positionAndMirrorKept;
        bool scalesKept;
    };
    // 0x51061052 carries the file name and 0x5215B0A4 the placement. Reading the name loads the
    // mesh, which wipes position and mirror but not the scales or the rotation, so the second case
    // keeps only those. A placement of 24 bytes is dropped whole and all the defaults stay.
    const Case cases[] = {
        {"file, then placement", {0x51061052, 0x5215B0A4}, -1, true, true},
        {"placement, then file: loading zeroes the position and the mirror",
         {0x5215B0A4, 0x51061052},
         -1,
         false,
         true},
        {"a short placement is ignored", {0x51061052, 0x5215B0A4}, 24, false, false},
    };
    WriteEffect("eff/spark.vym", 1.0f, 0, 255, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PointerTo<Fx::SceneEffectBody> body;
        body.Create()->order = c.order;
        body->placementBytes = c.placementBytes;
        body->name = "eff/spark.vym";
        body->position[0] = 1;
        body->position[1] = 5;
        body->position[2] = 2;
        body->mirrored = 1;
        body->scaleA = 2;
        body->scaleB = 3;
        body->rotation = 0.5f;
        PointerTo<SceneEffect> effect = LoadBody<SceneEffect>(body);
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->GetName(), "eff/spark.vym");
        EXPECT_EQ(effect->GetMeshPath(), Game::ResourcePath("eff/spark.vym").c_str());
        EXPECT_FLOAT_EQ(effect->GetScaleA(), c.scalesKept ? 2.0f : 1.0f);
        EXPECT_FLOAT_EQ(effect->GetScaleB(), c.scalesKept ? 3.0f : 1.0f);
        EXPECT_FLOAT_EQ(effect->GetRotation(), c.scalesKept ? 0.5f : 0.0f);
        EXPECT_EQ(effect->IsFlipped(), c.positionAndMirrorKept);
        // A free effect's depth is 20 times its y.
        EXPECT_EQ(TranslationOf(effect->GetModelMatrix()),
                  c.positionAndMirrorKept ? Vector3<float>(1, 100, 2) : Vector3<float>(0, 0, 0));
        EXPECT_EQ(effect->GetItems().count, 0u) << "an effect from a file is not played";
    }
}

TEST_F(SceneEffectTest, AnEffectFromAFileLoopsItsAnimationOnTheTotalClock) {
    WriteEffect("eff/wave.vym", 1.0f, 0, 255, 0, 0.5f);
    PointerTo<Fx::SceneEffectBody> body;
    body.Create()->name = "eff/wave.vym";
    PointerTo<SceneEffect> effect = LoadBody<SceneEffect>(body);
    ASSERT_TRUE(effect);
    // The updates add up to 1.5 s on an animation of 1 s, so the pose is taken at 0.5 s. Half of
    // the 0.5 travel is the 0.25 expected below.
    effect->Update(1.0);
    effect->Update(0.5);
    effect->Render(m_ctx);
    const Engine::MeshNode& root = *effect->GetMeshNode();
    // Half way through the second cycle; the root's world is its local pose under the model matrix.
    EXPECT_TRUE(NearVector(TranslationOf(root.localMatrix), Vector3<float>(0.25f, 0, 0)));
}

// Looping wins when both flags are given, since a loop has no end at which to remove itself.
TEST_F(SceneEffectTest, PlayChoosesLoopOverRemovalAndHoldsItselfOnlyToRemoveItself) {
    WriteEffect("eff/spark.vym", 0.5f, 0, 255, 0);
    struct Case {
        bool loop;
        bool removeAtEnd;
        bool expectLoop;
        bool expectRemove;
    };
    for (const Case& c :
         {Case{true, true, true, false}, Case{false, true, false, true}, Case{false, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.loop) + std::to_string(c.removeAtEnd));
        IndexTo<SceneEffect> effect = NewEffect();
        // Puts the total time at 0.3, so that the zero checked below must come from Play.
        effect->AdvanceTime(0.3);
        effect->Play(c.loop, c.removeAtEnd);
        EXPECT_EQ(effect->IsLooping(), c.expectLoop);
        EXPECT_EQ(effect->IsRemovedAtEnd(), c.expectRemove);
        EXPECT_DOUBLE_EQ(effect->GetTotalTime(), 0.0);
        ASSERT_EQ(effect->GetItems().count, 1u);
        const auto& item = effect->GetItems().Item(effect->GetItems().head);
        EXPECT_EQ(item.name, Game::ResourcePath("eff/spark.vym").c_str());
        EXPECT_EQ((item.flags & Engine::AnimationMesh::Loop) != 0, c.expectLoop);
        EXPECT_FLOAT_EQ(item.end, 0.5f);
        EXPECT_TRUE(item.animation == effect->GetMeshNode()) << "the pool's one tree of the file";
        // To be told of the end, the effect is its own item's callback and so holds a reference to
        // itself. That is wanted only when it is to remove itself, as the cycle would otherwise
        // keep it alive for nothing.
        EXPECT_EQ(item.callback.GetHeader() == effect.GetHeader(), c.expectRemove);
        // The self-reference of remove-at-end is broken by destroying the effect, as a scene does.
        effect.Destroy();
    }
    // A second play cross-fades.
    IndexTo<SceneEffect> twice = NewEffect();
    twice->Play(false, false);
    twice->Play(true, false);
    // The first item stays in the list to fade out while the second fades in.
    EXPECT_EQ(twice->GetItems().count, 2u);
}

TEST_F(SceneEffectTest, LoadsByItsNameWhateverTheMeshPath) {
    WriteEffect("eff/spark.vym", 0.5f, 0, 255, 0);
    IndexTo<SceneEffect> effect = NewEffect();
    // Only the path is made useless here; the name from NewEffect still leads to the file.
    effect->SetMesh("not/a/file.vym", Pool());
    ASSERT_TRUE(effect->GetMeshNode());
    EXPECT_FLOAT_EQ(effect->GetAnimationLength(), 0.5f);
    EXPECT_TRUE(effect->IsAnimationLoaded());
    // The animation comes with the mesh file, so it counts as loaded although there is no separate
    // animation tree.
    EXPECT_FALSE(effect->GetAnimationTree());
}

TEST_F(SceneEffectTest, PlacementOnItsOwnOnANodeAndAsABillboard) {
    WriteTable("cfg/h_0001.txt", {{"AttachEffect.hand.5", "spark.vym"}});
    WriteEffect("eff/spark.vym", 0.5f, 0, 255, 0);
    PointerTo<Scene> scene = NewScene();
    PointerTo<SceneCharacter> hero = NewHero(Vector3<float>(0.5f, 0, 0.1f));
    // Attaching through the configuration makes the character record the hand's matrix when drawn.
    hero->AttachEffect(1, 0, "hand", "spark.vym", scene, 5);
    // The hand's matrix is recorded during drawing, so this has to come after the attaching and
    // before the matrix is read.
    hero->Render(m_ctx);
    const Matrix4<float> hand = hero->GetNodeMatrix("hand");
    // With an identity matrix the node cases below would prove nothing, as multiplying by it
    // changes nothing.
    ASSERT_FALSE(NearMatrix(hand, Fx::Identity()));
    EXPECT_TRUE(NearMatrix(hero->GetNodeMatrix("no such node"), Fx::Identity()));

    // On a node the effect turns -pi/2 about z, then pi/2 about y: x -> -y, y -> -z, z -> x.
    struct Case {
        const char* title;
        std::function<void(SceneEffect&)> setUp;
        Matrix4<float> expected;
    };
    const Vector3<float> offset(0.1f, 0.2f, 0.3f);
    // The free case puts (1, 2, 3) at depth 20 * 2 = 40. On the node the offset is multiplied by
    // the hand's matrix and so turns with the hand, while the billboard adds it to the hand's
    // position along the world axes. The node case also sets the mirror, yet its turn has the same
    // rows as the unmirrored billboard's: a node-attached effect is not mirrored by its own flag.
    const Case cases[] = {
        {"free, mirrored: (x, 20 y, z)",
         [](SceneEffect& e) {
             e.SetFlipped(true);
             e.SetPosition(Vector3<float>(1, 2, 3));
         },
         Rows({0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {1, 40, 3})},
        {"upright, scale A 2",
         [](SceneEffect& e) {
             e.SetUpright(true);
             e.SetScale(2, 1);
         },
         Rows({0, 0, -1}, {-2, 0, 0}, {0, 1, 0}, {0, 0, 0})},
        {"on the node: offset in node space, then the node's frame",
         [&](SceneEffect& e) {
             e.AttachToNode(hero, "hand");
             e.SetNodeOffset(offset.x, offset.y, offset.z);
             e.SetFlipped(true);
         },
         Rows({0, -1, 0}, {0, 0, -1}, {1, 0, 0}, offset) * hand},
        {"a billboard takes the node's position only",
         [&](SceneEffect& e) {
             e.AttachToNode(hero, "hand");
             e.SetBillboard(true);
             e.SetNodeOffset(offset.x, offset.y, offset.z);
         },
         Rows({0, -1, 0}, {0, 0, -1}, {1, 0, 0}, TranslationOf(hand) + offset)},
        {"a missing node falls back to the recorded matrix's position (none: the origin)",
         [&](SceneEffect& e) {
             e.AttachToNode(hero, "ghost");
             e.SetNodeOffset(offset.x, offset.y, offset.z);
         },
         Rows({0, -1, 0}, {0, 0, -1}, {1, 0, 0}, offset)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        IndexTo<SceneEffect> effect = NewEffect();
        c.setUp(*effect);
        effect->UpdateTransform();
        EXPECT_TRUE(NearMatrix(effect->GetModelMatrix(), c.expected));
    }
}

// A failed search must not be kept for good: the effect is attached once, before the node exists,
// and has to find it after the character's model changes.
TEST_F(SceneEffectTest, TheNodeIsSearchedAgainWhenTheCharacterShowsAnotherModel) {
    WriteTable("cfg/h_0001.txt", {{"AttachEffect.ghost.5", "spark.vym"}});
    PointerTo<Fx::Node> haunted = Fx::Node::Named("Root");
    Fx::Node::Add(haunted, Fx::Node::Named("ghost"))->local = Fx::Translation(0.1f, 0.2f, 0.3f);
    WriteModel("char/haunted.vym", haunted);
    PointerTo<Scene> scene = NewScene();
    PointerTo<SceneCharacter> hero = NewHero(Vector3<float>(0.5f, 0, 0.1f));
    // The fixed turn of a node-attached effect, without any translation.
    const Matrix4<float> turns = Rows({0, -1, 0}, {0, 0, -1}, {1, 0, 0}, {0, 0, 0});

    IndexTo<SceneEffect> effect = NewEffect();
    effect->AttachToNode(hero, "ghost");
    effect->UpdateTransform();
    EXPECT_TRUE(NearMatrix(effect->GetModelMatrix(), turns)) << "no such node yet";

    hero->LoadMesh("char/haunted.vym", Pool());
    // Makes the character record the ghost's matrix at the next draw; the effect under test is a
    // different one and is not attached again.
    hero->AttachEffect(1, 0, "ghost", "spark.vym", scene, 5);
    hero->Render(m_ctx);
    const Matrix4<float> ghost = hero->GetNodeMatrix("ghost");
    ASSERT_FALSE(NearMatrix(ghost, Fx::Identity()));
    effect->UpdateTransform();
    EXPECT_TRUE(NearMatrix(effect->GetModelMatrix(), turns * ghost));
}

TEST_F(SceneEffectTest, FollowsItsAnchorWithTheCharactersHeightAsY) {
    PointerTo<SceneCharacter> hero = NewHero(Vector3<float>(0.5f, 7, 2));
    // The body and head anchors are known only after a draw.
    hero->Render(m_ctx);
    ASSERT_TRUE(hero->IsBodyValid());
    const Vector3<float> body = hero->GetBodyPosition();
    const Vector3<float> head = hero->GetHeadPosition();
    EXPECT_FLOAT_EQ(body.y, 2.0f);
    struct Case {
        int kind;
        Vector3<float> anchor;
    };
    // The kinds are 0 for the foot, 1 for the body, 2 for the top and 3 for the head; an unknown
    // kind such as 9 falls back to the foot. The top is at z = 2 + the default height of 1 = 3.
    const Case cases[] = {{0, {0.5f, 7, 2}}, {1, body}, {2, {0.5f, 7, 3}}, {3, head}, {9, {0.5f, 7, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        IndexTo<SceneEffect> effect = NewEffect();
        effect->AttachToCharacter(hero, c.kind, Vector3<float>(0, 0, 1));
        effect->Update(0.1);
        EXPECT_DOUBLE_EQ(effect->GetFrameTime(), 0.1);
        // The effect's y is replaced by the character's z, here 2, and the offset is added to the
        // anchor. Kind 2 therefore ends at (0.5, 2, 4).
        EXPECT_TRUE(NearVector(effect->GetPosition(), Vector3<float>(c.anchor.x, 2, c.anchor.z + 1)));
        // Character at z 2: the depth is 40 whatever the anchor.
        EXPECT_FLOAT_EQ(effect->GetModelMatrix().m[13], 40.0f);
    }
}

TEST_F(SceneEffectTest, AnEffectWhoseCharacterIsGoneRemovesItselfAtItsNextUpdate) {
    PointerTo<Scene> scene = NewScene();
    PointerTo<SceneCharacter> hero = NewHero(Vector3<float>(0, 0, 0));
    IndexTo<SceneEffect> effect = InScene(scene);
    effect->AttachToCharacter(hero, 1, Vector3<float>(0, 0, 0));
    WeakPointerTo<SceneEffect> watch(effect);
    effect.Release();
    hero.Release();
    // The hero does not track an effect that was attached with AttachToCharacter, so its
    // destruction queues nothing. The effect finds out by itself in Update.
    EXPECT_EQ(QueuedTasks(), 0u);
    watch->Update(0.1);
    EXPECT_EQ(QueuedTasks(), 1u);
    // The header is checked, and not just the pointer, because a link to a destroyed character
    // would also test as false.
    EXPECT_FALSE(watch->GetCharacter().GetHeader()) << "the link is cleared";
    EXPECT_TRUE(watch) << "not at once";
    Queue()->Run(0.1f);
    EXPECT_FALSE(watch);
    EXPECT_EQ(scene->GetEffects().count, 0u);
}

TEST_F(SceneEffectTest, DeferedRemoveSelfQueuesOneTaskAndTheTaskRemovesTheEffect) {
    PointerTo<Scene> scene = NewScene();
    IndexTo<SceneEffect> keep = InScene(scene);
    IndexTo<SceneEffect> effect = InScene(scene);
    WeakPointerTo<SceneEffect> watch(effect);
    effect->DeferedRemoveSelf();
    // The first call has already cleared the scene link and the index, so the second finds nothing
    // to leave and adds no task.
    effect->DeferedRemoveSelf();
    EXPECT_EQ(QueuedTasks(), 1u);
    EXPECT_FALSE(effect->GetScene());
    EXPECT_EQ(effect->GetSceneIndex(), 0u);
    EXPECT_STREQ(Queue()->GetTasks().Item(Queue()->GetTasks().head)->GetTypeName(), "Task");
    // Leaves the scene and the pending task to decide the effect's life, so the weak reference can
    // show when the task has removed it.
    effect.Release();
    Queue()->Run(0.0f);
    EXPECT_FALSE(watch);
    EXPECT_EQ(scene->GetEffects().count, 1u);
    EXPECT_TRUE(keep);

    // Not in a scene: nothing to do.
    IndexTo<SceneEffect> loose = NewEffect();
    loose->DeferedRemoveSelf();
    EXPECT_EQ(QueuedTasks(), 0u);
}

// The scene goes away while a removal is still waiting, so the task has to cope with a scene that
// no longer exists.
TEST_F(SceneEffectTest, ATaskWhoseSceneIsGoneDoesNothing) {
    PointerTo<Scene> scene = NewScene();
    IndexTo<SceneEffect> effect = InScene(scene);
    // Played for removal, the effect refers to itself, so dropping the outside references would
    // not end it. The scene has to destroy it explicitly.
    effect->Play(false, true);
    WeakPointerTo<SceneEffect> watch(effect);
    effect->DeferedRemoveSelf();
    effect.Release();
    scene.Destroy();
    EXPECT_FALSE(watch) << "the scene destroyed its effects";
    Queue()->Run(0.0f);
    EXPECT_EQ(QueuedTasks(), 0u);
}

TEST_F(SceneEffectTest, AFixedFrameHoldsTheTextureFrameUntilReleased) {
    WriteEffect("eff/count.vym", 2.0f, 0, 255, 0);
    IndexTo<SceneEffect> effect = NewEffect("eff/count.vym");
    effect->SetFixedFrame(3);
    EXPECT_FALSE(effect->GetAnimateTextureFrames());
    // Two steps, so that a frame number that followed the clock would show a change between them.
    for (double dt : {0.5, 0.2}) {
        effect->Update(dt);
        effect->Render(m_ctx);
        EXPECT_EQ(FirstPart(*effect->GetMeshNode())->texCoordFrame, 3u);
    }
    effect->SetFixedFrame(-1);
    EXPECT_TRUE(effect->GetAnimateTextureFrames());
    // The clock kept running while the frame was held: 0.5 + 0.2 + 0.3 = 1.0 s, which is frame 30
    // at 30 frames a second.
    effect->Update(0.3);
    effect->Render(m_ctx);
    EXPECT_EQ(FirstPart(*effect->GetMeshNode())->texCoordFrame, 30u);
}

TEST_F(SceneEffectTest, RenderOnceTurnsByTheFrameTimeDrawsOnceAndHides) {
    // Facing the camera in its free placement.
    WriteEffect("eff/flash.vym", 1.0f, 0, 255, 0, 0, true);
    IndexTo<SceneEffect> effect = NewEffect("eff/flash.vym");
    effect->SetRenderOnce(true);
    effect->Update(0.5);
    effect->Render(m_ctx);
    // The frame time of 0.5 is taken as degrees and turned into radians with pi / 180, about
    // 0.0087.
    EXPECT_FLOAT_EQ(effect->GetRotation(), 0.5f * 0.0174532925f);
    EXPECT_TRUE(effect->IsHidden());
    EXPECT_TRUE(NearPixel(PixelAt(0, 0), 0, 255, 0));
    // The quad from the first draw would still be on the screen, so without clearing it the second
    // draw could not be shown to be empty.
    Clear();
    effect->Render(m_ctx);
    EXPECT_TRUE(NearPixel(PixelAt(0, 0), 0, 0, 0));
    effect->SetVisible(true);
    EXPECT_FALSE(effect->IsHidden());
}

// Both runs ask for removal at the end, and only the one without the loop may get it. Ten frames
// of 0.2 s make 2 s, four times the length of the animation, so the loop passes its end several
// times.
TEST_F(SceneEffectTest, APlayedEffectRemovesItselfAtItsEndUnlessItLoops) {
    WriteEffect("eff/spark.vym", 0.5f, 0, 255, 0);
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        PointerTo<Scene> scene = NewScene();
        IndexTo<SceneEffect> effect = InScene(scene);
        effect->Play(loop, true);
        WeakPointerTo<SceneEffect> watch(effect);
        effect.Release();
        for (int frame = 0; frame < 10; ++frame) {
            // The effect may have gone in the queue run of an earlier frame, so the weak reference
            // is asked again in each frame. The raw pointer is not used after this block, as the
            // queue run that follows can destroy the effect.
            if (SceneEffect* e = watch.Get()) {
                e->Update(0.2);
                e->Render(m_ctx);
            }
            Queue()->Run(0.2f);
        }
        EXPECT_EQ(static_cast<bool>(watch), loop);
        EXPECT_EQ(scene->GetEffects().count, loop ? 1u : 0u);
    }
}

} // namespace
