#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "tests/engine/scene/LivingSceneFixture.h"

namespace {

using namespace LivingScene;
using Engine::WeakPointerTo;
using Game::Scene;
using Game::SceneCharacter;
using Game::SceneEffect;

class LivingSceneTest : public Fixture {
protected:
    // One frame as a play runs it: the update pass, the drawing pass, then the task queue.
    void Frame(Scene& scene, SceneCharacter& hero, double dt) {
        hero.AdvanceTime(dt);
        const Engine::ListOf<PointerTo<SceneEffect>> effects(scene.GetEffects());
        for (const PointerTo<SceneEffect>& effect : effects) {
            effect->Update(dt);
        }
        Clear();
        hero.Render(m_ctx);
        for (const PointerTo<SceneEffect>& effect : effects) {
            if (effect) {
                effect->Render(m_ctx);
            }
        }
        Queue()->Run(static_cast<float>(dt));
    }
};

TEST_F(LivingSceneTest, AttachedEffectsFollowTheirBonesAndTheOneShotLeavesAfterItsEnd) {
    WriteHero("char/hero.vym");
    PointerTo<Fx::Node> walk = Fx::Node::Named("Root");
    Fx::Node::Add(walk, Fx::Node::Named("Bip001"))->binder =
        Fx::Binder::Move({{0, {0.25f, 0, 0.5f}}, {1, {-0.25f, 0, 0.5f}}});
    WriteModel("char/hero_0001_00.vya", walk);
    WriteEffect("eff/glow.vym", 1.0f, 0, 255, 0);
    WriteEffect("eff/spark.vym", 0.5f, 0, 0, 255);
    WriteTable("cfg/h_0001.txt", {{"AttachEffect.hand.9", "glow.vym"},
                                  {"AttachEffect.hand.IsLoop.9", "1"},
                                  {"AttachEffect.Bip001.9", "spark.vym"}});

    PointerTo<Scene> scene = NewScene();
    PointerTo<SceneCharacter> hero;
    hero.Create()->LoadMesh("char/hero.vym", Pool());
    ASSERT_EQ(hero->PlayModelAnimation(scene, 1, 0, 9, Engine::AnimationMesh::Loop), 1);
    ASSERT_EQ(scene->GetEffects().count, 2u);
    WeakPointerTo<SceneEffect> spark(hero->GetOneShotEffects().at("Bip001"));
    WeakPointerTo<SceneEffect> glow(hero->GetLoopingEffects().at("hand"));
    ASSERT_TRUE(spark && glow);

    Engine::MeshNode* body = hero->GetMeshNode()->FindNamedNode("Bip001");
    Engine::MeshNode* hand = hero->GetMeshNode()->FindNamedNode("hand");
    std::vector<Vector3<float>> handPath;
    int sparkGoneAt = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        SCOPED_TRACE(frame);
        const bool sparkWasThere = static_cast<bool>(spark);
        Frame(*scene, *hero, 0.1);
        const Vector3<float> handAt = TranslationOf(hand->worldMatrix);
        handPath.push_back(handAt);
        ASSERT_TRUE(glow);
        EXPECT_TRUE(NearVector(TranslationOf(glow->GetModelMatrix()), handAt));
        EXPECT_TRUE(NearPixel(PixelAt(handAt.x, handAt.y), 0, 255, 0));
        const Vector3<float> bodyAt = TranslationOf(body->worldMatrix);
        if (sparkWasThere) {
            // Drawn in this frame; its end may have removed it in the frame's queue run.
            EXPECT_TRUE(NearPixel(PixelAt(bodyAt.x, bodyAt.y), 0, 0, 255));
            if (spark) {
                EXPECT_TRUE(NearVector(TranslationOf(spark->GetModelMatrix()), bodyAt));
            } else {
                sparkGoneAt = frame;
            }
        } else {
            EXPECT_FALSE(NearPixel(PixelAt(bodyAt.x, bodyAt.y), 0, 0, 255)) << "the spark is no longer drawn";
        }
    }
    // The hand moved with the walk (its x in the file turns into y on screen), and the glow with it.
    EXPECT_GT((handPath.front() - handPath[8]).Length(), 0.3f);
    // The spark's 0.5 s end queues its removal, which the same frame's queue run carries out.
    EXPECT_GE(sparkGoneAt, 5);
    EXPECT_LE(sparkGoneAt, 6);
    EXPECT_EQ(scene->GetEffects().count, 1u);
    EXPECT_FALSE(hero->GetOneShotEffects().at("Bip001")) << "the character's entry sees the effect gone";
    EXPECT_EQ(QueuedTasks(), 0u);
}

} // namespace
