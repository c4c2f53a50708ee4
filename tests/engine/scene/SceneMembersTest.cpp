// The scene's members: characters and objects, effects made and found by name, the frame update reaching
// every member, and the context loss.
#include "engine/scene/MeshSprite.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/scene/SpriteSceneFixture.h"
#include "tests/engine/ui/ProbeView.h"

#include <string>
#include <vector>

namespace SpriteScene {
namespace {

using Engine::IndexTo;
using Engine::WeakPointerTo;
using Game::Scene;
using Game::SceneCharacter;
using Game::SceneEffect;
using Game::SceneObject;

class SceneMembersTest : public Fixture {};

TEST_F(SceneMembersTest, RemovingACharacterDestroysItAndAStaleIndexTakesNoOtherNode) {
    PointerTo<Scene> scene = NewScene();
    IndexTo<SceneCharacter> a;
    a.Create();
    IndexTo<SceneCharacter> b;
    b.Create();
    scene->AddCharacter(a);
    scene->AddCharacter(b);
    // Indices start at 1, which leaves 0 free to mean "in no list"; removal sets the caller's
    // index back to it.
    EXPECT_EQ(a.index, 1);
    EXPECT_EQ(b.index, 2);
    // A copy taken before the removal keeps the old index 1, as a forgotten handle elsewhere
    // would.
    IndexTo<SceneCharacter> stale = a;
    WeakPointerTo<SceneCharacter> watch(a);
    scene->RemoveCharacter(a);
    // The character is gone although the stale copy still names it, so holding such a copy does
    // not keep a member alive.
    EXPECT_FALSE(watch);
    EXPECT_EQ(a.index, 0);
    EXPECT_EQ(scene->GetCharacters().count, 1u);
    IndexTo<SceneCharacter> c;
    c.Create();
    scene->AddCharacter(c);
    // An ASSERT, because the next step proves something only if the new character got the freed
    // slot. The stale handle then points at a slot in use by another node, and removing through it
    // must leave that node alone.
    ASSERT_EQ(c.index, stale.index);
    scene->RemoveCharacter(stale);
    EXPECT_TRUE(c);
    EXPECT_EQ(scene->GetCharacters().count, 2u);

    IndexTo<SceneObject> object;
    object.Create();
    scene->AddObject(object);
    EXPECT_EQ(object.index, 1);
    EXPECT_EQ(scene->GetObjects().count, 1u);
}

TEST_F(SceneMembersTest, CreatedEffectsArePlacedPlayedLinkedAndFoundFromTheHead) {
    WriteEffect("eff/spark.vym", 0.5f, 0, 0, 255);
    WriteNames({{42, "eff/spark.vym"}});
    PointerTo<Scene> scene = NewScene();
    // The third of the four closing flags makes an effect remove itself at its end: false here,
    // true for the second effect below. The first must outlive the frame loop.
    IndexTo<SceneEffect> first =
        scene->CreateEffect("eff/spark.vym", {1, 2, 3}, 2, 3, 0.5f, true, true, false, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.index, 1);
    EXPECT_EQ(first->GetSceneIndex(), 1u);
    EXPECT_TRUE(first->GetScene() == scene);
    EXPECT_EQ(first->GetName(), "eff/spark.vym");
    EXPECT_EQ(first->GetPosition().y, 2);
    EXPECT_EQ(first->GetScaleA(), 2);
    EXPECT_EQ(first->GetScaleB(), 3);
    EXPECT_EQ(first->GetRotation(), 0.5f);
    EXPECT_TRUE(first->IsFlipped());
    EXPECT_TRUE(first->IsLooping());
    EXPECT_TRUE(first->IsEarlyPass());
    EXPECT_EQ(first->GetItems().count, 1u);

    IndexTo<SceneEffect> second = scene->CreateEffectById(42, {0, 0, 0}, 1, 1, 0, false, false, true, false);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetName(), "eff/spark.vym");
    EXPECT_TRUE(second->IsRemovedAtEnd());
    // Both effects bear the same name, and the search starts at the head of the list, so the older
    // one is returned together with its index.
    IndexTo<SceneEffect> found = scene->FindEffect("eff/spark.vym");
    EXPECT_EQ(found.Get(), first.Get());
    EXPECT_EQ(found.index, first.index);
    IndexTo<SceneEffect> none = scene->FindEffect("eff/none.vym");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.index, 0);

    // The one that removes itself leaves through the task queue once its drawing has seen its end.
    for (int frame = 0; frame < 10; ++frame) {
        // The order within a frame matters: the update moves the clock, the draw notices the end,
        // and the queue then carries out the removal. Ten steps of 0.1 cover one second.
        scene->Update(0.1, 0.1 * (frame + 1));
        Draw(*scene, PlaneContext());
        Queue()->Run(0.1f);
    }
    // The caller's handle empties by itself when the effect leaves, so code that keeps one must
    // test it before use. The looping effect is still listed and has to be removed by hand.
    EXPECT_FALSE(second);
    EXPECT_EQ(scene->GetEffects().count, 1u);
    scene->RemoveEffect(first);
    EXPECT_EQ(scene->GetEffects().count, 0u);
}

TEST_F(SceneMembersTest, UpdateReachesEveryMemberTheBackgroundAndTheUI) {
    WriteAtlas();
    WriteModel("obj/quad.vym", MeshModels::FlatQuadNode("quad", 0, 0, 0.5f, 0, 255, 0));
    WriteEffect("eff/loop.vym", 1.0f, 0, 0, 255);
    PointerTo<Sf::SpriteNodeBody> root = Sf::SpriteNodeBody::Named("root");
    // The background node carries a mesh instead of a picture, which gives the background a scene
    // object whose clock can be read.
    Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("mesh"))->mesh.Create()->mesh = "obj/quad.vym";
    WriteSprites("spr/bg.vys", root);
    WriteLayout("base", 1);

    PointerTo<Scene> scene = NewScene();
    scene->SetBackgroundSprite("spr/bg.vys");
    scene->LoadUIRoot("ui/base.vyu");
    std::vector<std::string> events;
    // The probe logs what reaches the view, so "base:update" in the list shows that the frame
    // update got down to the UI.
    TestSupport::AttachProbe(*scene->GetUIRoot(), &events);
    IndexTo<SceneObject> object;
    object.Create();
    scene->AddObject(object);
    IndexTo<SceneCharacter> character;
    character.Create();
    scene->AddCharacter(character);
    IndexTo<SceneEffect> effect =
        scene->CreateEffect("eff/loop.vym", {0, 0, 0}, 1, 1, 0, false, true, false, false);

    // One step of 0.25, exact in binary, must show on every clock below. The object and the
    // character have no mesh here, and their time moves all the same.
    scene->Update(0.25, 0.25);
    EXPECT_DOUBLE_EQ(object->GetTotalTime(), 0.25);
    EXPECT_DOUBLE_EQ(character->GetTotalTime(), 0.25);
    EXPECT_DOUBLE_EQ(effect->GetFrameTime(), 0.25);
    const Game::SpriteNode& meshNode =
        *scene->GetBackground()->GetChildren().Item(scene->GetBackground()->GetChildren().head);
    EXPECT_DOUBLE_EQ(meshNode.GetMeshSprite()->GetObject()->GetTotalTime(), 0.25);
    EXPECT_NE(std::find(events.begin(), events.end(), "base:update"), events.end());
}

TEST_F(SceneMembersTest, ContextLossForgetsProgramsAndMeshesUntilTheNextDraw) {
    WriteModel("obj/quad.vym", MeshModels::FlatQuadNode("quad", 0, 0, 0.5f, 0, 255, 0));
    PointerTo<Scene> scene = NewScene();
    IndexTo<SceneObject> object;
    object.Create()->LoadMesh("obj/quad.vym", Pool());
    scene->AddObject(object);
    scene->CreatePrograms();
    ASSERT_TRUE(scene->GetSpriteProgram());
    // A weak pointer watches the program without keeping it alive, so finding it after the loss
    // shows that someone other than the scene or this test holds it.
    WeakPointerTo<Engine::GLProgram> program(scene->GetSpriteProgram());
    // The mesh has to be loaded before the loss, or the check that it is no longer loaded would
    // hold from the start.
    object->EnsureLoaded();
    ASSERT_TRUE(object->IsMeshLoaded());

    scene->InvalidateGLResources();
    EXPECT_FALSE(scene->GetSpriteProgram());
    EXPECT_FALSE(scene->GetUIProgram());
    ASSERT_TRUE(program); // still pooled, its name forgotten
    // 0 is OpenGL's name for no program; the old name means nothing once its context is lost.
    EXPECT_EQ(program->GetProgram(), 0u);
    EXPECT_FALSE(object->IsMeshLoaded());
    EXPECT_FALSE(scene->GetUIContext().defaultTexture);
}

} // namespace
} // namespace SpriteScene
