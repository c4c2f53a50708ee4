// Scene files: every record, a table of small files for the odd cases, the last root, ids and bounds.
#include "engine/render/Camera.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SpriteSceneFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace SpriteScene {
namespace {

namespace Fx = TestSupport::MeshFixture;
using Game::Scene;
using Sf::SceneBody;

// Builds a character record with only its mesh name set. The tests use that name as a plain label,
// such as "1" or "first", and the scene still lists the character under it, though no mesh file of
// that name is written.
PointerTo<Fx::SceneCharacterBody> Character(const std::string& mesh) {
    PointerTo<Fx::SceneCharacterBody> body;
    body.Create()->mesh = mesh;
    return body;
}

class SceneFileTest : public Fixture {
protected:
    // Saves the body to a real file and reads it back through the loader, so a test covers writing
    // and parsing together. The directory is made first because the save needs it. A failed save
    // is only an EXPECT and the load still runs, so callers must test the result for null before
    // using it.
    PointerTo<Scene> LoadBody(const PointerTo<SceneBody>& body, const std::string& name = "scene/test.vyg") {
        Engine::MakeDirectories(Engine::GetDirectoryPath(Res(name)));
        EXPECT_TRUE(Sf::SaveSceneFile(Res(name), body));
        return Scene::LoadFromFile(Res(name).c_str());
    }

    // Lists the mesh names in the scene's own order, which lets one comparison check count, order
    // and content. A null member becomes "<null>" instead of being skipped, so it still takes its
    // place in the list.
    static std::vector<std::string> CharacterMeshes(const Scene& scene) {
        std::vector<std::string> names;
        for (const PointerTo<Game::SceneCharacter>& c : scene.GetCharacters()) {
            names.push_back(c ? c->GetMeshName() : std::string("<null>"));
        }
        return names;
    }
};

// One file holds every kind of record the scene reads, plus a record with an unknown tag between
// the effects and the background. The checks on the background and the UI therefore also show that
// the reader steps over a tag it does not know and goes on with the next record.
TEST_F(SceneFileTest, EveryRecordFillsTheScene) {
    WriteAtlas();
    WriteLayout("screen");
    WriteSprites("spr/bg.vys", Sf::SpriteNodeBody::Named("bg root"));
    PointerTo<Fx::Camera> camera;
    // The first two view values come back as the camera position's x and y.
    camera.Create()->view[0] = 1;
    camera->view[1] = -20;
    camera->view[2] = 3;
    PointerTo<Fx::SceneObjectBody> object;
    object.Create()->mesh = "obj/rock.vym";
    object->position[0] = 1;
    // This z of 2 is what the model matrix later shows as 40 in its y translation, m[13].
    object->position[2] = 2;
    PointerTo<Fx::SceneEffectBody> effect;
    effect.Create()->name = "eff/smoke.vym";
    PointerTo<SceneBody> body;
    body.Create()
        ->Camera(camera)
        .Characters({Character("char/a.vym"), Character("char/b.vym")})
        .Objects({object})
        .Effects({effect})
        .Raw(0x12345678, "ignored")
        .Background("spr/bg.vys")
        .UI("ui/screen.vyu");

    PointerTo<Scene> scene = LoadBody(body);
    ASSERT_TRUE(scene);
    ASSERT_TRUE(scene->GetCamera());
    EXPECT_EQ(scene->GetCamera()->GetPosition().x, 1);
    EXPECT_EQ(scene->GetCamera()->GetPosition().y, -20);
    EXPECT_EQ(CharacterMeshes(*scene), (std::vector<std::string>{"char/a.vym", "char/b.vym"}));
    ASSERT_EQ(scene->GetObjects().count, 1u);
    const Game::SceneObject& rock = *scene->GetObjects().Item(scene->GetObjects().head);
    EXPECT_EQ(rock.GetName(), "obj/rock.vym");
    EXPECT_FLOAT_EQ(rock.GetModelMatrix().m[13], 40); // depth 20 x z
    ASSERT_EQ(scene->GetEffects().count, 1u);
    const Game::SceneEffect& smoke = *scene->GetEffects().Item(scene->GetEffects().head);
    EXPECT_EQ(smoke.GetName(), "eff/smoke.vym");
    // Effects read from a file are not told their scene, so they never remove themselves.
    EXPECT_FALSE(smoke.GetScene());
    // Index 0 stands for an effect with no link to a scene; one made through CreateEffect carries
    // its index in the list, which starts at 1.
    EXPECT_EQ(smoke.GetSceneIndex(), 0u);
    EXPECT_EQ(scene->GetBackgroundSpriteName(), "spr/bg.vys");
    ASSERT_TRUE(scene->GetBackground());
    EXPECT_EQ(scene->GetBackground()->GetName(), "bg root");
    ASSERT_TRUE(scene->GetUIRoot());
    // The UI root is a node the scene makes itself, named "UI_Root". The layout from the file
    // hangs below it as a child, so the name "screen" is found one level down.
    EXPECT_EQ(scene->GetUIRoot()->GetName(), "UI_Root");
    EXPECT_EQ(scene->GetUIRootName(), "ui/screen.vyu");
    ASSERT_EQ(scene->GetUIRoot()->GetChildren().count, 1u);
    EXPECT_EQ(scene->GetUIRoot()->GetChildren().Item(scene->GetUIRoot()->GetChildren().head)->GetName(),
              "screen");
}

// Each row fills an empty body, sends it through a file and checks the loaded scene. Whatever the
// odd record is, the load itself must succeed: a bad name, a null member or a false count costs
// that one part, not the scene.
TEST_F(SceneFileTest, SmallFilesForTheOddCases) {
    WriteAtlas();
    WriteSprites("spr/bg.vys", Sf::SpriteNodeBody::Named("bg root"));
    struct Case {
        const char* name;
        std::function<void(SceneBody&)> build;
        std::function<void(const Scene&)> check;
    };
    // A file with no UI record leaves the UI root null, while a record with an empty name still
    // makes one, so the two rows must stay apart. The last row claims 0x7FFFFFFF characters with
    // no data behind the count, and the reader must end with an empty list.
    const std::vector<Case> cases = {
        {"no UI record", [](SceneBody&) {}, [](const Scene& s) { EXPECT_FALSE(s.GetUIRoot()); }},
        {"empty UI name", [](SceneBody& b) { b.UI(""); },
         [](const Scene& s) {
             ASSERT_TRUE(s.GetUIRoot());
             EXPECT_EQ(s.GetUIRoot()->GetName(), "UI_Root");
             EXPECT_EQ(s.GetUIRoot()->GetChildren().count, 0u);
         }},
        {"missing layout", [](SceneBody& b) { b.UI("ui/none.vyu"); },
         [](const Scene& s) {
             // A layout that cannot be found leaves the same state as an empty name: a root
             // without children, not a null root.
             ASSERT_TRUE(s.GetUIRoot());
             EXPECT_EQ(s.GetUIRoot()->GetChildren().count, 0u);
         }},
        {"two character records",
         [](SceneBody& b) {
             // A second record of the same kind adds to the list and does not replace it: "1" from
             // the first, then "2" and "3", in file order.
             b.Characters({Character("1")}).Characters({Character("2"), Character("3")});
         },
         [](const Scene& s) {
             EXPECT_EQ(CharacterMeshes(s), (std::vector<std::string>{"1", "2", "3"}));
         }},
        {"null camera", [](SceneBody& b) { b.Camera(PointerTo<Fx::Camera>()); },
         [](const Scene& s) { EXPECT_FALSE(const_cast<Scene&>(s).GetCamera()); }},
        {"no camera record keeps the reset camera", [](SceneBody&) {},
         [](const Scene& s) {
             // Without a record the scene keeps the camera it starts with, z up and looking along
             // +y. The row above differs: a record holding a null camera takes that camera away.
             // The cast is there because the check receives a const scene.
             Engine::Camera* camera = const_cast<Scene&>(s).GetCamera().Get();
             ASSERT_NE(camera, nullptr);
             EXPECT_EQ(camera->GetUp().z, 1);
             EXPECT_EQ(camera->GetForward().y, 1);
         }},
        {"empty background name after a background",
         [](SceneBody& b) { b.Background("spr/bg.vys").Background(""); },
         [](const Scene& s) {
             // Records apply in file order, so the later empty name clears both the tree and the
             // name set by the first.
             EXPECT_FALSE(s.GetBackground());
             EXPECT_EQ(s.GetBackgroundSpriteName(), "");
         }},
        {"missing background", [](SceneBody& b) { b.Background("spr/none.vys"); },
         [](const Scene& s) {
             // The name is kept even though nothing could be loaded, so a background name alone
             // does not prove that there is a tree.
             EXPECT_FALSE(s.GetBackground());
             EXPECT_EQ(s.GetBackgroundSpriteName(), "spr/none.vys");
         }},
        {"null members", [](SceneBody& b) { b.Characters({PointerTo<Fx::SceneCharacterBody>()}); },
         [](const Scene& s) { EXPECT_EQ(CharacterMeshes(s), std::vector<std::string>{"<null>"}); }},
        {"count past the record",
         [](SceneBody& b) { b.Raw(Scene::kTagCharacters, Fx::Bytes().U32(0x7FFFFFFF)); },
         [](const Scene& s) { EXPECT_EQ(s.GetCharacters().count, 0u); }},
    };
    for (const Case& c : cases) {
        // Names the row in any failure message. A failed ASSERT in this loop ends the whole test,
        // while one inside a check lambda only leaves that lambda and the next row still runs.
        SCOPED_TRACE(c.name);
        PointerTo<SceneBody> body;
        body.Create();
        c.build(*body);
        PointerTo<Scene> scene = LoadBody(body);
        ASSERT_TRUE(scene);
        c.check(*scene);
    }
}

TEST_F(SceneFileTest, LastRootWinsAndFilesWithoutOneGiveNothing) {
    PointerTo<SceneBody> first;
    first.Create()->Characters({Character("first")});
    PointerTo<SceneBody> second;
    second.Create()->Characters({Character("second")});
    Engine::MakeDirectories(Res("scene"));
    // Two roots in one file: the loader returns the last and does not merge them, so the character
    // "first" must not show up.
    ASSERT_TRUE(Sf::SaveSceneFile(Res("scene/two.vyg"), {first, second}));
    PointerTo<Scene> scene = Scene::LoadFromFile(Res("scene/two.vyg").c_str());
    ASSERT_TRUE(scene);
    EXPECT_EQ(CharacterMeshes(*scene), std::vector<std::string>{"second"});

    EXPECT_FALSE(Scene::LoadFromFile(Res("scene/none.vyg").c_str()));
    // The directory exists, having been made above, so this covers a path that is present but is
    // no file.
    EXPECT_FALSE(Scene::LoadFromFile(Res("scene").c_str()));
    EXPECT_FALSE(Scene::LoadFromFile(nullptr));
    // A chunked file of another kind.
    WriteSprites("scene/sprites.vyg", Sf::SpriteNodeBody::Named("root"));
    EXPECT_FALSE(Scene::LoadFromFile(Res("scene/sprites.vyg").c_str()));
}

// The id picks a name from the table. A number of 0 or more adds four digits and the extension, so
// 500 with 7 opens "scene/field_0007.vyg"; a negative number uses the name as it stands.
TEST_F(SceneFileTest, LoadByIdAppendsTheNumberOnlyWhenNotNegative) {
    WriteNames({{500, "scene/field_"}, {501, "scene/plain.vyg"}, {502, std::string(230, 'x')}});
    Engine::MakeDirectories(Res("scene"));
    for (const char* file : {"field_0000.vyg", "field_0007.vyg", "field_9999.vyg", "plain.vyg"}) {
        PointerTo<SceneBody> body;
        // Each file's only character bears the file's own name, so the loaded scene tells which
        // file was opened.
        body.Create()->Characters({Character(file)});
        ASSERT_TRUE(Sf::SaveSceneFile(Res(std::string("scene/") + file), body));
    }
    struct Case {
        uint32_t id;
        int number;
        const char* loaded; // the file whose scene comes back; null when none does
    };
    // The null rows show both ways to miss. 500 with -1 looks for the bare "scene/field_", and 501
    // with 0 adds digits to a name that is already complete.
    const Case cases[] = {
        {500, 0, "field_0000.vyg"}, {500, 7, "field_0007.vyg"}, {500, 9999, "field_9999.vyg"},
        {500, 8, nullptr},          {500, -1, nullptr},         {501, -1, "plain.vyg"},
        {501, 0, nullptr},          {502, -1, nullptr}, // too long a name opens nothing
    };
    for (const Case& c : cases) {
        PointerTo<Scene> scene = Scene::LoadById(c.id, c.number);
        if (c.loaded == nullptr) {
            EXPECT_FALSE(scene) << c.id << " " << c.number;
            continue;
        }
        ASSERT_TRUE(scene) << c.id << " " << c.number;
        EXPECT_EQ(CharacterMeshes(*scene), std::vector<std::string>{c.loaded}) << c.id << " " << c.number;
    }
}

TEST_F(SceneFileTest, BackgroundBoundsLimitsAndReloads) {
    WriteAtlas();
    PointerTo<Sf::SpriteNodeBody> root = Sf::SpriteNodeBody::Named("root");
    // Each picture reaches 1 unit to every side of its node: "a" spans x -6 to -4, "b" x 6 to 8
    // and y 2 to 4. "far" has order 2, so it must stay out of the bounds of order 0.
    Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("a", -5, 0))->Cut("spr/geometry.vyc", 1);
    Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("b", 7, 3))->Cut("spr/geometry.vyc", 1);
    Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("far", 50, 50, 2))->Cut("spr/geometry.vyc", 1);
    WriteSprites("spr/bg.vys", root);

    PointerTo<Scene> scene;
    scene.Create();
    float l = 0, r = 0, t = 0, b = 0;
    // With no background the bounds fall back to 1000 each way, given as left, right, top, bottom.
    // The limits below keep that left and right but take top and bottom from the last two
    // arguments.
    scene->GetBackgroundBounds(0, l, r, t, b);
    EXPECT_EQ((std::vector<float>{l, r, t, b}), (std::vector<float>{-1000, 1000, 1000, -1000}));
    scene->GetBackgroundLimits(l, r, t, b, false, 4, -2);
    EXPECT_EQ((std::vector<float>{l, r, t, b}), (std::vector<float>{-1000, 1000, 4, -2}));

    scene->SetBackgroundSprite("spr/bg.vys");
    Game::SpriteNode* loaded = scene->GetBackground().Get();
    ASSERT_NE(loaded, nullptr);
    // Pictures of the order, as prepared by a first draw.
    for (const PointerTo<Game::SpriteNode>& child : loaded->GetChildren()) {
        // The bounds come from prepared pictures, and nothing is drawn in this test, so it
        // prepares them itself.
        child->GetSprite()->Prepare(true);
    }
    // With the flag true all four sides come from the pictures, so the bottom is -1, the lower
    // edge of "a". With false the passed -2 takes its place, while left and right stay -6 and 8.
    scene->GetBackgroundLimits(l, r, t, b, true, 4, -2);
    EXPECT_EQ((std::vector<float>{l, r, t, b}), (std::vector<float>{-6, 8, 4, -1}));
    scene->GetBackgroundLimits(l, r, t, b, false, 4, -2);
    EXPECT_EQ((std::vector<float>{l, r, t, b}), (std::vector<float>{-6, 8, 4, -2}));
    scene->GetBackgroundBounds(2, l, r, t, b);
    EXPECT_EQ((std::vector<float>{l, r, t, b}), (std::vector<float>{49, 51, 51, 49}));

    // The same name keeps the tree; another name or an empty one replaces it.
    scene->SetBackgroundSprite("spr/bg.vys");
    // Comparing addresses shows that the tree was not rebuilt. The raw pointer holds no reference,
    // so it must not be used once the empty name below drops the tree.
    EXPECT_EQ(scene->GetBackground().Get(), loaded);
    scene->SetBackgroundSprite("");
    EXPECT_FALSE(scene->GetBackground());
    WriteNames({{900, "spr/bg.vys"}});
    scene->SetBackgroundSpriteById(900);
    EXPECT_TRUE(scene->GetBackground());
    EXPECT_EQ(scene->GetBackgroundSpriteName(), "spr/bg.vys");
}

} // namespace
} // namespace SpriteScene
