// Drawing whole scenes: the passes' order and GL state, full-screen screens, the depth clears of the
// battle branches, programs rebuilt after a context loss, and a scene file drawn end to end.
#include "Game/plays/PlayModuleManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/scene/SpriteSceneFixture.h"

#include <string>
#include <vector>

namespace SpriteScene {
namespace {

namespace Fx = TestSupport::MeshFixture;
using Game::Scene;
using Game::SceneCharacter;
using Game::UINode;
using Node = Sf::SpriteNodeBody;

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kYellow{255, 255, 0, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

// A flat quad standing in the model's y-z plane, drawn from both sides: a character's quarter turn about
// the vertical shows it to a camera that looks along +y.
PointerTo<Fx::Node> StandingQuad(const std::string& name, float half, uint8_t r, uint8_t g, uint8_t b) {
    PointerTo<Fx::VertexBuffer> vb;
    vb.Create()->Positions() = Fx::Stream::Of(
        std::vector<float>{0, -half, -half, 0, half, -half, 0, half, half, 0, -half, half}, 12);
    vb->TexCoords() = Fx::Stream::Of(std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}, 8);
    PointerTo<Fx::Material> material = MeshModels::Flat(r, g, b);
    material->twoSided = 1;
    return MeshModels::NodeWithParts(name, {MeshModels::Part(material, vb, MeshModels::QuadIndices())});
}

// The same in the model's x-z plane, for objects, which are not turned.
PointerTo<Fx::Node> UprightQuad(const std::string& name, float half, uint8_t r, uint8_t g, uint8_t b) {
    PointerTo<Fx::Node> node = LivingScene::EffectQuadNode(name, half, r, g, b);
    node->mesh->subMeshes[0]->material->twoSided = 1;
    return node;
}

class SceneRenderTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        WriteAtlas();
        m_scene.Create();
    }

    void TearDown() override {
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(0);
        if (m_probe != 0) {
            glDeleteProgram(m_probe);
        }
        m_scene.Release();
        Fixture::TearDown();
    }

    // View and projection the identity: world x and y are the clip space's.
    Game::SceneRenderContext ClipContext() {
        Game::SceneRenderContext context = PlaneContext();
        context.viewMatrix.MakeIdentity();
        context.projectionMatrix.MakeIdentity();
        return context;
    }

    PointerTo<SceneCharacter> AddCharacter(const std::string& model, const Engine::Vector3<float>& at) {
        Engine::IndexTo<SceneCharacter> character;
        character.Create()->LoadMesh(model.c_str(), Pool());
        character->SetPosition(at);
        m_scene->AddCharacter(character);
        EXPECT_GT(character.index, 0);
        return character;
    }

    // Where the depth was cleared, through the probe's one program.
    void DrawProbeQuad() { m_probe = TestSupport::DrawDepthProbe(m_probe); }

    PointerTo<Scene> m_scene;
    GLuint m_probe = 0;
};

TEST_F(SceneRenderTest, CharactersDrawFromTheLargestPositionYAndEqualYInListOrder) {
    WriteModel("char/red.vym", MeshModels::FlatQuadNode("red", 0, 0, 0.3f, 255, 0, 0));
    WriteModel("char/green.vym", MeshModels::FlatQuadNode("green", 0, 0, 0.3f, 0, 255, 0));
    struct Case {
        float redY;
        float greenY;
        Rgba shown; // drawn first: equal depth lets no later fragment through
    };
    for (const Case& c : {Case{1, 5, kGreen}, Case{5, 1, kRed}, Case{3, 3, kRed}}) {
        SCOPED_TRACE(testing::Message() << "red y " << c.redY << ", green y " << c.greenY);
        m_scene.Create();
        AddCharacter("char/red.vym", {0, c.redY, 0});
        AddCharacter("char/green.vym", {0, c.greenY, 0});
        Draw(*m_scene, ClipContext());
        EXPECT_EQ(PixelAt(0.05f, 0.05f), c.shown);
    }
}

TEST_F(SceneRenderTest, EarlyPassEffectsDrawBeforeTheOthers) {
    WriteEffect("eff/red.vym", 1.0f, 255, 0, 0, 0, true);
    WriteEffect("eff/green.vym", 1.0f, 0, 255, 0, 0, true);
    for (bool redEarly : {false, true}) {
        SCOPED_TRACE(redEarly ? "red early" : "green early");
        m_scene.Create();
        // Listed late first; the pass, not the list, decides.
        m_scene->CreateEffect(redEarly ? "eff/green.vym" : "eff/red.vym", {0, 0, 0}, 4, 4, 0, false, true,
                              false, false);
        m_scene->CreateEffect(redEarly ? "eff/red.vym" : "eff/green.vym", {0, 0, 0}, 4, 4, 0, false, true,
                              false, true);
        m_scene->Update(0.01, 0.01);
        Draw(*m_scene, ClipContext());
        // Without a depth test here the later pass covers the earlier.
        EXPECT_EQ(PixelAt(0, 0), redEarly ? kGreen : kRed);
    }
}

TEST_F(SceneRenderTest, FullScreenScreenSkipsTheWorldAndTheScreensBeforeIt) {
    WriteModel("char/red.vym", MeshModels::FlatQuadNode("red", 0, 0, 0.3f, 255, 0, 0));
    WriteLayout("base");
    WriteLayout("first", 1, Game::UIRect(-4, 2, 2, 2)); // red
    WriteLayout("cover", 3, Game::UIRect(-1, 2, 2, 2)); // the whole atlas
    WriteLayout("last", 5, Game::UIRect(2, 2, 2, 2));   // yellow
    WriteSprites("spr/bg.vys", [] {
        PointerTo<Node> root = Node::Named("root");
        Node::Add(root, Node::Named("bg", 0, -5, 0))->Cut("spr/atlas.vyc", 3);
        return root;
    }());
    m_scene->SetBackgroundSprite("spr/bg.vys");
    m_scene->LoadUIRoot("ui/base.vyu");
    AddCharacter("char/red.vym", {0.5f, 0, -0.025f}); // drawn 0.5 below the centre
    m_scene->OpenUI("ui/first.vyu", false, false);
    m_scene->OpenUI("ui/cover.vyu", true, false);
    m_scene->OpenUI("ui/last.vyu", false, false);

    Game::SceneRenderContext context = ClipContext();
    context.viewMatrix = PlaneContext().viewMatrix; // the sprite plane in view, were it drawn
    Draw(*m_scene, context);
    EXPECT_EQ(UIPixel(-3, 1), kBlack);
    EXPECT_EQ(UIPixel(-0.5f, 1.5f), kRed); // the atlas's top left quadrant
    EXPECT_EQ(UIPixel(3, 1), kYellow);
    EXPECT_EQ(PlanePixel(-7, -3), kBlack);   // no background
    EXPECT_EQ(PixelAt(0.5f, -0.5f), kBlack); // no character

    // Closed, the world and every screen come back.
    m_scene->CloseUI(m_scene->GetUIRoot()->FindNode("ui/cover.vyu", false));
    Draw(*m_scene, context);
    EXPECT_EQ(UIPixel(-3, 1), kRed);
    EXPECT_NE(PlanePixel(-7, -3), kBlack);
    // A hidden root draws no screen.
    m_scene->GetUIRoot()->SetFlag(UINode::kFlagHidden, true);
    Draw(*m_scene, context);
    EXPECT_EQ(UIPixel(3, 1), kBlack);
}

TEST_F(SceneRenderTest, RenderRestoresProgramTextureAndBufferAndLeavesThePassState) {
    WriteModel("char/red.vym", MeshModels::FlatQuadNode("red", 0, 0, 0.3f, 255, 0, 0));
    WriteSprites("spr/bg.vys", [] {
        PointerTo<Node> root = Node::Named("root");
        Node::Add(root, Node::Named("bg", 0, 0, 0))->Cut("spr/atlas.vyc", 5);
        return root;
    }());
    m_scene->SetBackgroundSprite("spr/bg.vys");
    WriteLayout("base", 1);
    m_scene->LoadUIRoot("ui/base.vyu");
    AddCharacter("char/red.vym", {0, 0, 0});
    DrawProbeQuad(); // makes the probe program current
    GLint texture = 0;
    glGenTextures(1, reinterpret_cast<GLuint*>(&texture));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));

    Draw(*m_scene, PlaneContext());
    GLint value = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    EXPECT_EQ(value, static_cast<GLint>(m_probe));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &value);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    GLuint name = static_cast<GLuint>(texture);
    glDeleteTextures(1, &name);
    // Both passes share one program of the pool.
    ASSERT_TRUE(m_scene->GetSpriteProgram());
    EXPECT_EQ(m_scene->GetSpriteProgram().Get(), m_scene->GetUIProgram().Get());
}

TEST_F(SceneRenderTest, DepthIsClearedAfterTheWorldOnlyWhereThePlayAsksForIt) {
    WriteModel("char/red.vym", MeshModels::FlatQuadNode("red", 0, 0, 0.5f, 255, 0, 0));
    WriteLayout("base");
    m_scene->LoadUIRoot("ui/base.vyu");
    AddCharacter("char/red.vym", {0, 0, 0});
    struct Case {
        const char* name;
        uint32_t play;
        int category;
        bool ui;
        bool cleared;
    };
    const Case cases[] = {
        {"world play, scene view", 1, 1, true, true},
        {"world play, screen", 1, 0, true, false},
        {"battle, with UI", 7, 0, true, true},
        {"battle, without UI", 7, 1, false, false},
        {"skill preview is no battle", 14, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.play);
        Game::SceneRenderContext context = ClipContext();
        context.ui = c.ui ? 1 : 0;
        Draw(*m_scene, context, c.category);
        ASSERT_EQ(PixelAt(0, 0), kRed);
        DrawProbeQuad();
        EXPECT_EQ(PixelAt(0, 0), c.cleared ? kWhite : kRed);
    }
}

TEST_F(SceneRenderTest, ProgramsLeftFromALostContextAreMadeAgain) {
    WriteSprites("spr/bg.vys", [] {
        PointerTo<Node> root = Node::Named("root");
        Node::Add(root, Node::Named("bg", 0, 0, 0))->Cut("spr/atlas.vyc", 5);
        return root;
    }());
    m_scene->SetBackgroundSprite("spr/bg.vys");
    Draw(*m_scene, PlaneContext());
    ASSERT_EQ(PlanePixel(0, 0), kYellow);
    const GLuint first = m_scene->GetSpriteProgram()->GetProgram();

    // The scene forgets its programs; the pool still holds the one whose handle was forgotten.
    m_scene->InvalidateGLResources();
    EXPECT_FALSE(m_scene->GetSpriteProgram());
    EXPECT_FALSE(m_scene->GetUIProgram());
    Draw(*m_scene, PlaneContext());
    EXPECT_EQ(PlanePixel(0, 0), kYellow);
    ASSERT_TRUE(m_scene->GetSpriteProgram());
    EXPECT_NE(m_scene->GetSpriteProgram()->GetProgram(), 0u);

    // A program GL no longer knows, still pooled under its old name.
    const GLuint stale = m_scene->GetSpriteProgram()->GetProgram();
    glDeleteProgram(stale);
    m_scene->ReleasePrograms();
    Draw(*m_scene, PlaneContext());
    EXPECT_EQ(PlanePixel(0, 0), kYellow);
    EXPECT_TRUE(glIsProgram(m_scene->GetSpriteProgram()->GetProgram()));
    (void)first;
}

// A scene file with camera, character, object, effect, a background sprite scene on an atlas and a UI
// layout, loaded by id, updated and drawn: background, then models, then UI over them.
TEST_F(SceneRenderTest, SceneFileDrawnEndToEnd) {
    WriteModel("char/hero.vym", StandingQuad("hero", 1, 0, 255, 0));
    WriteModel("obj/box.vym", UprightQuad("box", 1, 0, 0, 255));
    WriteEffect("eff/spark.vym", 1.0f, 255, 255, 255);
    WriteLayout("hud", 1, Game::UIRect(-1, 1, 2, 2));
    PointerTo<Node> bg = Node::Named("bg root");
    PointerTo<Node> wall = Node::Add(bg, Node::Named("wall", 0, 0, 0));
    wall->Cut("spr/atlas.vyc", 5);
    wall->scaleX = 4;
    wall->scaleY = 4;
    WriteSprites("spr/field.vys", bg);

    // Orthographic, 20 x 20 units from y = -30 along +y, z up.
    PointerTo<Fx::Camera> camera;
    camera.Create();
    const float view[23] = {0, -30, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::copy(view, view + 23, camera->view);
    const float projection[8] = {0.785398f, 1, 0.01f, 100, 20, 20, 0.01f, 100};
    std::copy(projection, projection + 8, camera->projection);
    camera->perspective = 0;
    PointerTo<Fx::SceneCharacterBody> hero;
    hero.Create()->mesh = "char/hero.vym";
    hero->position[0] = -4;
    hero->order = {0x51061052, 0x510F605D}; // the mesh record zeroes the position, so it goes first
    PointerTo<Fx::SceneObjectBody> box;
    box.Create()->mesh = "obj/box.vym";
    box->position[0] = 4;
    PointerTo<Fx::SceneEffectBody> spark;
    spark.Create()->name = "eff/spark.vym";
    PointerTo<Sf::SceneBody> body;
    body.Create()
        ->Camera(camera)
        .Characters({hero})
        .Objects({box})
        .Effects({spark})
        .Background("spr/field.vys")
        .UI("ui/hud.vyu");
    Engine::MakeDirectories(Res("scene"));
    ASSERT_TRUE(Sf::SaveSceneFile(Res("scene/field_0003.vyg"), body));
    WriteNames({{800, "scene/field_"}});

    PointerTo<Scene> scene = Scene::LoadById(800, 3);
    ASSERT_TRUE(scene);
    scene->SetViewportSize(kWidth, kHeight);
    scene->Update(0.016, 0.016);
    Engine::Camera& eye = *scene->GetCamera();
    Game::SceneRenderContext context = PlaneContext();
    context.viewMatrix = eye.GetViewMatrix();
    context.projectionMatrix = eye.GetProjectionMatrix();
    Draw(*scene, context);
    EXPECT_EQ(PlanePixel(-7, 7), kYellow); // background, behind everything
    EXPECT_EQ(PlanePixel(-4, 0), kGreen);  // the character
    EXPECT_EQ(PlanePixel(4, 0), kBlue);    // the object
    EXPECT_EQ(UIPixel(0, 0), kRed);        // the UI over the background
}

} // namespace
} // namespace SpriteScene
