/*
 * Drives a scene view, a UI node's view that holds a small 3D scene with its own camera, and
 * checks it from outside through the node tree, the camera, the touch results and the drawn
 * pixels. Most tests build a root and a scene view node with MakeView, put a red box model or a
 * callback into the scene, then update, render or touch the root so that control reaches the view
 * the way it does in a real tree. PeekScene looks at the scene without making one, while GetScene
 * makes it on demand, and many expectations rest on that difference. The tests share the manager
 * and the GL context, so recorded calls, queued tasks and GL state have to be reset between cases.
 */
#include "engine/ui/UISceneView.h"

#include "Game/plays/PlayModuleManager.h"
#include "engine/core/FileUtility.h"
#include "engine/core/IndexTo.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/GLProgram.h"
#include "engine/render/MeshPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UISceneViewCallback.h"
#include "tests/engine/render/MeshModels.h"
#include "tests/engine/ui/ProbeView.h"
#include "tests/engine/ui/UIFixture.h"
#include "devworld/LayoutWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
namespace UISceneViewTests {

namespace Fx = TestSupport::MeshFixture;
using Engine::PointerTo;
using Engine::Vector3;
using Game::Scene;
using Game::UINode;
using Game::UIRect;
using Game::UISceneView;
using Game::UISceneViewCallback;
using TestSupport::Rgba;

const Rgba kBlack{0, 0, 0, 255};
const Rgba kWhite{255, 255, 255, 255};

// A portrait of the game's kind: its own type name, so it fills itself.
class PortraitView : public UISceneView {
public:
    // The name is the sole difference from the base class. The content test relies on it: the same
    // flag that gives a plain view three content requests gives this one none.
    const char* GetTypeName() const override { return "UIHeroPortrait"; }
};

class UISceneViewTest : public TestSupport::UIFixture {
protected:
    void TearDown() override {
        // Queued tasks are dropped while the manager is still there, before the base fixture takes
        // its own parts down.
        m_manager->GetTaskQueue()->Clear();
        UIFixture::TearDown();
    }

    // A scene view node of `rect` (stretched to it) under a root that covers the screen.
    struct View {
        PointerTo<UINode> root;
        PointerTo<UINode> node;
        // Not an owning pointer: the view belongs to the node, so it is valid while `node` or the
        // tree above it is held.
        UISceneView* view = nullptr;
    };
    // Builds the node through the "SceneView" factory name, which is what makes the static_cast
    // below valid. Flags and action are set before the node joins the tree, and the rectangle
    // comes last.
    View MakeView(const UIRect& rect, uint32_t flags = 0) {
        View v;
        v.root = MakeNode("root", m_manager->GetUIScreenRect());
        v.node = MakeNode("portrait", UIRect(0, 0, 0, 0), "SceneView");
        v.node->SetFlags(flags);
        v.node->SetActionName("Show hero.");
        v.node->SetActionText(Engine::UTF8ToU32String("7"));
        v.view = static_cast<UISceneView*>(v.node->GetView().Get());
        v.root->AddChild(v.node, true);
        // Setting the rectangle is a transform change, which creates the scene and sizes its
        // viewport from the node. Callers can therefore use PeekScene and CameraOf straight after
        // MakeView without calling GetScene first.
        v.node->SetRect(rect);
        return v;
    }

    // Needs a scene that already exists, because PeekScene does not create one.
    static Engine::Camera& CameraOf(UISceneView& view) { return *view.PeekScene()->GetCamera(); }

    // A double-sided red box of three crossed squares of half-size `half` about the origin, seen from any
    // side, and an animation that holds it still for a second.
    void WriteBoxModel(float half) {
        using namespace MeshModels;
        PointerTo<Fx::Node> root = Fx::Node::Named("Root");
        Fx::Node::Add(root, CrossedSquaresNode("box", half));
        Engine::MakeDirectories(Res("char"));
        // A failed ASSERT in this helper leaves the helper but not the calling test, which would
        // then go on without the model file.
        ASSERT_TRUE(Fx::SaveMeshFile(Res("char/box.vym"), root));
        PointerTo<Fx::Node> animation = Fx::Node::Named("Root");
        // The animation's tree repeats the mesh's node names, Root and box. Its two equal keys at
        // 0 and 1 give it a length that covers the events the callback test places, the last at
        // 0.4.
        Fx::Node::Add(animation, Fx::Node::Named("box"))->binder =
            Fx::Binder::Move({{0, {0, 0, 0}}, {1, {0, 0, 0}}});
        ASSERT_TRUE(Fx::SaveMeshFile(Res("char/box_idle.vya"), animation));
    }

    // The box as a character standing at the scene's origin.
    PointerTo<Game::SceneCharacter> AddBox(UISceneView& view) {
        Engine::IndexTo<Game::SceneCharacter> character;
        // The mesh goes through the pool of the view's own resource manager, and GetScene makes
        // the scene if the view has none yet.
        character.Create()->LoadMesh("char/box.vym",
                                     PointerTo<Engine::MeshPool>(view.GetResourceManager()->GetMeshPool()));
        character->SetPlainPlacement(true);
        character->SetPosition(Vector3<float>(0, 0, 0));
        view.GetScene()->AddCharacter(character);
        return character;
    }

    // Clears colour and depth, then draws the tree with the UI's state.
    void DrawTree(UINode& root) {
        // glClear leaves the depth buffer alone while depth writes are off, so they are switched
        // on for the clear and off again afterwards, which is the state the UI draws in.
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        root.Render(MakeContext());
        // Waits for the drawing to finish, so that pixels read afterwards show the complete frame.
        glFinish();
    }

    // Thresholds instead of an exact colour, so that small differences from shading or rounding do
    // not matter.
    static bool IsRed(const Rgba& p) { return p[0] > 200 && p[1] < 50 && p[2] < 50; }
};

TEST_F(UISceneViewTest, CreatesAnOrthographicCameraOnTheMainWorld) {
    struct Case {
        int width;
        int height;
        // The width stays 11.111111 and the height is that width over the surface's aspect: 1920 /
        // 1080 gives 6.25 and 1863 / 1242 = 1.5 gives 7.4074. The square surface also gives 7.4074
        // and not 11.11, so an aspect below 1.5 counts as 1.5 there.
        float orthoHeight;
    };
    const Case cases[] = {{1863, 1242, 7.4074073f}, {1920, 1080, 6.25f}, {1242, 1242, 7.4074073f}};
    for (const Case& c : cases) {
        // The surface size has to be set before GetScene, since the new camera takes its height
        // from the surface's aspect at that moment.
        m_manager->SetViewSize(c.width, c.height);
        PointerTo<UINode> node = MakeNode("portrait", UIRect(0, 0, 1, 1), "SceneView");
        auto* view = static_cast<UISceneView*>(node->GetView().Get());
        ASSERT_FALSE(view->PeekScene());
        view->GetScene();
        ASSERT_TRUE(view->PeekScene());
        Engine::Camera& camera = CameraOf(*view);
        EXPECT_FALSE(camera.IsPerspective());
        EXPECT_EQ(camera.GetMode(), 0u);
        EXPECT_EQ(camera.GetPosition(), Vector3<float>(0, -30, 0));
        EXPECT_EQ(camera.GetUp(), Vector3<float>(0, 0, 1));
        EXPECT_EQ(camera.GetForward(), Vector3<float>(0, 1, 0));
        EXPECT_EQ(camera.GetDirection(), Vector3<float>(0, 1, 0));
        EXPECT_FLOAT_EQ(camera.GetOrthographicWidth(), 11.111111f);
        EXPECT_FLOAT_EQ(camera.GetOrthographicHeight(), c.orthoHeight) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(camera.GetOrthographicNear(), 1);
        EXPECT_FLOAT_EQ(camera.GetOrthographicFar(), 1000);
        // The viewport is 512 square here although the node has a size: nothing has resized or
        // moved the node since the scene was made. The viewport test below shows the size that
        // follows from a rectangle change.
        EXPECT_EQ(view->PeekScene()->GetViewportWidth(), 512u);
        EXPECT_EQ(view->PeekScene()->GetViewportHeight(), 512u);
        // The world rectangle: centred on the camera's x and z.
        const UIRect world = view->GetWorldRect();
        // The rectangle's x and y are its left and top edges with y pointing up, so a camera at x
        // 0 and z 0 gives minus half the width and plus half the height.
        EXPECT_FLOAT_EQ(world.x, -11.111111f / 2);
        EXPECT_FLOAT_EQ(world.y, c.orthoHeight / 2);
        EXPECT_FLOAT_EQ(world.width, 11.111111f);
    }
}

TEST_F(UISceneViewTest, TheSceneComesWithTheFirstOperationThatNeedsIt) {
    using Op = void (*)(UINode&, UISceneView&);
    struct Case {
        const char* what;
        Op op;
        // Whether a scene exists after the operation. Update and Render must leave a view without
        // a scene as it is, and Reset must drop one that was made.
        bool creates;
    };
    const Case cases[] = {
        {"GetScene", [](UINode&, UISceneView& v) { v.GetScene(); }, true},
        {"OnUINodeLoaded", [](UINode& n, UISceneView&) { n.UpdateViewContents(); }, true},
        {"OnResize", [](UINode& n, UISceneView&) { n.OnResize(100, 50); }, true},
        {"OnTransformChanged", [](UINode& n, UISceneView&) { n.SetRect(UIRect(0, 0, 2, 2)); }, true},
        {"ResetOrthographicSize", [](UINode&, UISceneView& v) { v.ResetOrthographicSize(); }, true},
        {"GetWorldRect", [](UINode&, UISceneView& v) { v.GetWorldRect(); }, true},
        {"PlayEffect",
         [](UINode&, UISceneView& v) {
             v.PlayEffect("fx/none.vym", {0, 0, 0}, false, false, true, false, 1);
         },
         true},
        {"Update", [](UINode& n, UISceneView&) { n.Update(0.016, 0); }, false},
        {"Render", [](UINode&, UISceneView& v) { v.Render(Game::UIRenderContext()); }, false},
        {"Reset after creation",
         [](UINode&, UISceneView& v) {
             v.GetScene();
             v.Reset();
         },
         false},
    };
    for (const Case& c : cases) {
        // A fresh node for each case, so that a scene made by one operation cannot satisfy the
        // next.
        PointerTo<UINode> node = MakeNode("portrait", UIRect(0, 0, 1, 1), "SceneView");
        node->SetFlags(0);
        auto* view = static_cast<UISceneView*>(node->GetView().Get());
        if (std::string(c.what) == "Render") {
            // Called for its effect on the GL state, its result unused: the operation itself
            // passes a default context.
            MakeContext();
        }
        c.op(*node, *view);
        EXPECT_EQ(static_cast<bool>(view->PeekScene()), c.creates) << c.what;
    }
    m_manager->GetTaskQueue()->Clear();
}

TEST_F(UISceneViewTest, ViewportFollowsTheNodeSizeInSurfacePixels) {
    struct Case {
        int surfaceHeight;
        float width;
        float height;
        // Node size times surface height / 6.25, cut down to whole pixels. At 1242 one unit is
        // 198.72 pixels, so 2 x 1 units are 397.44 x 198.72 and become 397 x 198; at 1080 half a
        // unit is 86.4 and becomes 86.
        uint32_t expectedWidth;
        uint32_t expectedHeight;
    };
    const Case cases[] = {
        {1242, 2, 1, 397, 198},
        {1242, 1, 2, 198, 397},
        {90, 2, 1, 28, 14},
        {1080, 0.5f, 0.5f, 86, 86},
    };
    for (const Case& c : cases) {
        m_manager->SetViewSize(c.surfaceHeight * 2, c.surfaceHeight);
        View v = MakeView(UIRect(-c.width / 2, c.height / 2, c.width, c.height));
        ASSERT_TRUE(v.view->PeekScene());
        EXPECT_EQ(v.view->PeekScene()->GetViewportWidth(), c.expectedWidth) << c.surfaceHeight;
        EXPECT_EQ(v.view->PeekScene()->GetViewportHeight(), c.expectedHeight) << c.surfaceHeight;
        // These surfaces are twice as wide as high, so the height is 11.111111 / 2. It follows the
        // surface and not the node: the tall 1 x 2 node gets the same value.
        EXPECT_FLOAT_EQ(CameraOf(*v.view).GetOrthographicHeight(), 11.111111f / 2.0f);

        // A perspective camera takes the viewport's aspect.
        v.view->SetPerspectiveCamera(30, Vector3<float>(0, -10, 2));
        Engine::Camera& camera = CameraOf(*v.view);
        EXPECT_TRUE(camera.IsPerspective());
        EXPECT_EQ(camera.GetMode(), 1u);
        // The angle is given in degrees and kept in radians: 30 degrees is 0.5235988.
        EXPECT_FLOAT_EQ(camera.GetFovY(), 0.5235988f);
        // The aspect comes from the whole-pixel viewport, 397 / 198, and not from the node's exact
        // 2 : 1.
        EXPECT_FLOAT_EQ(camera.GetAspect(), static_cast<float>(c.expectedWidth) / c.expectedHeight);
        EXPECT_FLOAT_EQ(camera.GetPerspectiveNear(), 1);
        EXPECT_FLOAT_EQ(camera.GetPerspectiveFar(), 1000);
        EXPECT_EQ(camera.GetPosition(), Vector3<float>(0, -10, 2));
        EXPECT_EQ(camera.GetTarget(), Vector3<float>(0, 0, 0));
    }
    m_manager->GetTaskQueue()->Clear();
}

TEST_F(UISceneViewTest, PressesInsideAreTakenEverythingElseGoesToTheScenesUI) {
    // The scene's own UI: a root with one probe covering everything.
    TestSupport::LayoutWriter::Node layout;
    layout.name = "scene_ui";
    TestSupport::LayoutWriter::Node probe;
    probe.name = "probe";
    layout.children.push_back(probe);
    Engine::MakeDirectories(Res("ui"));
    ASSERT_TRUE(TestSupport::LayoutWriter::Write(Res("ui/scene_ui.vyu"), layout));

    struct Case {
        const char* what;
        uint32_t flags;
        float x;
        bool began;
        bool ended;
        bool moved;
        // What the probe returns when it is asked. `taken` is what the root returns, and `offered`
        // tells whether the probe saw the input at all.
        bool probeAnswer;
        bool taken;
        bool offered;
    };
    // With input disabled the view no longer keeps a press inside for itself; it passes it on like
    // a press outside.
    const uint32_t noTake = UINode::kFlagInputDisabled;
    // The first two rows show that the view itself takes a press: the result is true whatever the
    // probe would answer, and the probe is not asked. The second lies exactly on the right edge, x
    // = 1 of a view from -1 to 1, which counts as inside. In the remaining rows the probe is asked
    // and its answer becomes the result.
    const Case cases[] = {
        {"press inside", 0, 0, true, false, false, true, true, false},
        {"press on the edge", 0, 1, true, false, false, false, true, false},
        {"press outside", 0, 3, true, false, false, false, false, true},
        {"press outside, taken by the scene", 0, 3, true, false, false, true, true, true},
        {"release inside", 0, 0, false, true, false, false, false, true},
        {"move inside", 0, 0, false, false, true, true, true, true},
        {"press inside, input disabled", noTake, 0, true, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        View v = MakeView(UIRect(-1, 1, 2, 2), c.flags);
        v.view->GetScene()->LoadUIRoot("ui/scene_ui.vyu");
        ASSERT_TRUE(v.view->PeekScene()->GetUIRoot()) << c.what;
        PointerTo<UINode> target = v.view->PeekScene()->GetUIRoot()->FindNode("probe", false);
        ASSERT_TRUE(target) << c.what;
        std::vector<std::string> events;
        // The probe is attached after the layout has loaded, to the node inside the scene's UI and
        // not to the tree under test, so an entry in `events` proves that the input crossed into
        // the scene.
        TestSupport::ProbeView* view = TestSupport::AttachProbe(*target, &events);
        view->answer = c.probeAnswer;
        EXPECT_EQ(v.root->OnMouseInput(Touch(c.x, 0, c.began, c.ended, c.moved)), c.taken) << c.what;
        EXPECT_EQ(!events.empty(), c.offered) << c.what;
    }
    m_manager->GetTaskQueue()->Clear();
}

TEST_F(UISceneViewTest, ActionAtEveryLoadAndContentOnlyForThePlainView) {
    struct Case {
        bool portrait;
        uint32_t flags;
        int requests;
    };
    const Case cases[] = {{false, UINode::kFlagContent, 3}, {false, 0, 0}, {true, UINode::kFlagContent, 0}};
    for (const Case& c : cases) {
        // The manager keeps these records across cases, and the checks below count and index from
        // an empty list.
        m_manager->triggers.clear();
        m_manager->contentRequests.clear();
        PointerTo<UINode> node = MakeNode("portrait", UIRect(0, 0, 1, 1));
        if (c.portrait) {
            PointerTo<PortraitView> portrait;
            portrait.Create();
            node->AttachView(PointerTo<Game::UIView>(portrait), "Hero Card Portrait");
        } else {
            node->AttachView(Game::ViewFactory::GetInstance().CreateView("SceneView"), "SceneView");
        }
        node->SetFlags(c.flags);
        node->SetActionName("Show hero.");
        // Two loads and one refresh. Each load triggers the action, the refresh does not, hence
        // two triggers. A plain view with the content flag asks for content all three times, and
        // afterLoad tells the loads from the refresh.
        node->UpdateViewContents();
        node->UpdateViewContents();
        node->RefreshContents();
        ASSERT_EQ(m_manager->triggers.size(), 2u);
        EXPECT_EQ(m_manager->triggers[0].action, "Show hero.");
        EXPECT_EQ(m_manager->triggers[1].delay, 0.0f);
        ASSERT_EQ(static_cast<int>(m_manager->contentRequests.size()), c.requests) << c.portrait;
        if (c.requests == 3) {
            EXPECT_TRUE(m_manager->contentRequests[0].afterLoad);
            EXPECT_TRUE(m_manager->contentRequests[1].afterLoad);
            EXPECT_FALSE(m_manager->contentRequests[2].afterLoad);
            // The request carries the view's GetTypeName, not the "SceneView" it was attached
            // under.
            EXPECT_EQ(m_manager->contentRequests[0].viewType, "UISceneView");
        }
    }
    m_manager->GetTaskQueue()->Clear();
}

TEST_F(UISceneViewTest, EffectsPlayAtTheScaleOverTheNodeScale) {
    WriteBoxModel(0.5f);
    struct Case {
        float nodeScale;
        float scale;
        // The asked scale divided by the node's scale: 2 / 0.5 = 4, 2 / 1 = 2, 1 / 2 = 0.5.
        float expected;
    };
    const Case cases[] = {{0.5f, 2, 4}, {1, 2, 2}, {2, 1, 0.5f}};
    for (const Case& c : cases) {
        View v = MakeView(UIRect(-1, 1, 2, 2));
        // Has to come before PlayEffect, because the effect's scale is checked right after the
        // call, with no update in between.
        v.node->SetScale(c.nodeScale);
        PointerTo<Game::SceneEffect> effect =
            v.view->PlayEffect("char/box.vym", Vector3<float>(1, 2, 3), false, true, false, true, c.scale);
        ASSERT_TRUE(effect);
        EXPECT_FLOAT_EQ(effect->GetScaleA(), c.expected);
        EXPECT_FLOAT_EQ(effect->GetScaleB(), c.expected);
        EXPECT_FLOAT_EQ(effect->GetRotation(), 0);
        EXPECT_TRUE(effect->IsLooping());
        EXPECT_TRUE(effect->IsEarlyPass());
        EXPECT_EQ(effect->GetName(), "SceneViewEffect");
        EXPECT_EQ(effect->GetFileName(), "char/box.vym");
        // Each case has its own view and scene, so the shared effect name can only find the effect
        // just played.
        EXPECT_EQ(v.view->PeekScene()->FindEffect("SceneViewEffect").Get(), effect.Get());
        // The file is still the one loaded.
        v.view->GetScene()->Update(0.1, 0.1);
        EXPECT_TRUE(effect->GetMeshNode());
    }
    m_manager->GetTaskQueue()->Clear();
}

TEST_F(UISceneViewTest, TheCallbackPlaysEachConfiguredSoundAndStopsItOnce) {
    WriteSound("snd/hero_attack.wav");
    WriteSound("snd/hero_cry.wav");
    // Rows are keyed by event name plus ".PlaySound". Model id 3 below goes with the four-digit
    // 0003 in the file name.
    WriteTable("cfg/h_0003.txt", {{"attack.PlaySound", "snd/hero_attack.wav"},
                                  {"cry.PlaySound", "snd/hero_cry.wav"},
                                  {"silent.PlaySound", ""},
                                  {"ghost.PlaySound", "snd/none.wav"}});
    WriteBoxModel(0.5f);
    View v = MakeView(UIRect(-1, 1, 2, 2));
    PointerTo<UISceneViewCallback> callback;
    callback.Create()->SetModelId(3);
    v.view->SetAnimationCallback(callback);
    PointerTo<Game::SceneCharacter> box = AddBox(*v.view);
    const int item = box->PlayAnimationFile("char/box_idle.vya", 0);
    ASSERT_GE(item, 0);
    box->AddAnimationEvent(item, "attack", 0.1f);
    box->AddAnimationEvent(item, "silent", 0.15f);
    // A second "attack" inside the run: its sound must still appear once in the list of played
    // sounds.
    box->AddAnimationEvent(item, "attack", 0.2f);
    box->AddAnimationEvent(item, "cry", 0.3f);
    // No row in the table has this name, so the event must pass without adding a sound.
    box->AddAnimationEvent(item, "missing", 0.35f);
    box->AddAnimationEvent(item, "ghost", 0.4f);
    // The animation item now holds the callback too, which is why the character has to go before
    // the callback can end.
    box->SetAnimationCallback(item, PointerTo<Engine::AnimationMeshCallback>(v.view->GetAnimationCallback()));
    // The models advance at every update and pose, firing their events, when drawn.
    for (int i = 0; i < 10; ++i) {
        v.root->Update(0.05, 0.05 * (i + 1));
        DrawTree(*v.root);
    }
    // In the order of first firing. A sound whose file cannot be loaded is listed as well, as
    // "snd/none.wav" shows, so the list alone does not prove that a sound is loaded.
    EXPECT_EQ(callback->GetPlayedSounds(),
              (std::vector<std::string>{"snd/hero_attack.wav", "snd/hero_cry.wav", "snd/none.wav"}));
    EXPECT_TRUE(Game::Action::IsSoundLoaded("snd/hero_attack.wav"));
    EXPECT_TRUE(Game::Action::IsSoundLoaded("snd/hero_cry.wav"));
    EXPECT_FALSE(Game::Action::IsSoundLoaded("snd/none.wav"));

    callback->StopSounds();
    EXPECT_FALSE(Game::Action::IsSoundLoaded("snd/hero_attack.wav"));
    // Stopping unloads the sounds but keeps the list.
    EXPECT_EQ(callback->GetPlayedSounds().size(), 3u);
    // Played again, then the last holders go: the callback's end stops them.
    Engine::AnimationMesh::AnimationEvent attack;
    attack.name = "attack";
    // Fired by hand, without an animation. The name is still in the list, yet after the stop the
    // sound is loaded again.
    callback->OnAnimationEvent(item, attack, 0);
    ASSERT_TRUE(Game::Action::IsSoundLoaded("snd/hero_attack.wav"));
    // The callback is held by this variable, by the view and by the character's animation item.
    // The character in turn is held by `box` and by the scene, so both pointers, the view's
    // setting and the scene must go before the callback is destroyed.
    callback.Release();
    v.view->SetAnimationCallback(PointerTo<UISceneViewCallback>());
    box.Release();
    v.view->Reset();
    EXPECT_FALSE(Game::Action::IsSoundLoaded("snd/hero_attack.wav"));
}

TEST_F(UISceneViewTest, DrawsTheSceneOnTheNodeAndPutsTheUIStateBack) {
    WriteBoxModel(0.5f);
    struct Case {
        float cx;
        float cy;
    };
    // At 16:9 one world unit is one UI unit: 14.4 pixels.
    for (const Case& c : {Case{0, 0}, Case{3, -1}}) {
        View v = MakeView(UIRect(c.cx - 1.5f, c.cy + 1.5f, 3, 3));
        AddBox(*v.view);
        DrawTree(*v.root);
        EXPECT_TRUE(IsRed(PixelAt(c.cx, c.cy))) << c.cx;
        EXPECT_TRUE(IsRed(PixelAt(c.cx + 0.4f, c.cy - 0.4f))) << c.cx;
        // 0.7 is beyond the box's half-size of 0.5 but within the view's 1.5, so black here means
        // the scene does not paint a background over the UI.
        EXPECT_EQ(PixelAt(c.cx + 0.7f, c.cy), kBlack) << c.cx;
        // The centre of the other case's view, which lies outside this one. It would turn red if
        // the scene were drawn at a fixed place instead of on its node.
        EXPECT_EQ(PixelAt(c.cx == 0 ? 3 : 0, c.cy == 0 ? -1 : 0), kBlack) << c.cx;

        // Read before MakeContext, which makes the UI's program current and so supplies the value
        // to compare with.
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        GLint uiProgram = 0;
        MakeContext();
        glGetIntegerv(GL_CURRENT_PROGRAM, &uiProgram);
        EXPECT_EQ(program, uiProgram);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        GLboolean depthWrites = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        // Off, as DrawTree left it before rendering.
        EXPECT_FALSE(depthWrites);
        GLint source = 0;
        GLint destination = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &source);
        glGetIntegerv(GL_BLEND_DST_RGB, &destination);
        EXPECT_EQ(source, GL_SRC_ALPHA);
        EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    }
    m_manager->GetTaskQueue()->Clear();
}

// A scene view clears the depth its scene leaves (in a battle before the scene's UI, elsewhere after
// characters) within its own rectangle only, and within a scissor box already set; the surface's other
// depth stays and the scissor state is put back.
TEST_F(UISceneViewTest, DepthIsClearedOnlyWithinTheViewsRectangle) {
    WriteBoxModel(0.5f);
    struct Case {
        const char* name;
        uint32_t play;
        bool character;
        bool scissor; // a clipping node's box over x from -1.5 to 1.5 is set
    };
    const Case cases[] = {
        {"battle", 7, false, false},
        {"world play, a character drawn", 1, true, false},
        {"battle, inside a clipping box", 7, false, true},
    };
    const UIRect view(-3, 2, 3, 3);
    const Game::UIRect& screen = m_manager->GetUIScreenRect();
    const float pixelsPerUnit = static_cast<float>(m_manager->GetViewRect().width) / screen.width;
    // The clipping box in surface pixels over the full height, cut down to whole pixels. With 14.4
    // pixels per unit and a left edge at -5.5556, x is 4.0556 x 14.4 = 58 and the width 43.
    const GLint box[4] = {static_cast<GLint>((-1.5f - screen.x) * pixelsPerUnit), 0,
                          static_cast<GLint>(3 * pixelsPerUnit), m_height};
    struct Point {
        float x;
        float y;
    };
    // Inside the view away from the box model, and around the view.
    const Point points[] = {{-2.5f, 1.5f}, {-0.5f, -0.5f}, {-3.5f, 0.5f}, {0.5f, 0.5f},
                            {-1.5f, 2.5f}, {-1.5f, -1.5f}, {4, -2}};
    GLuint probe = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.play);
        View v = MakeView(view);
        if (c.character) {
            AddBox(*v.view);
        }
        // Depth 0 everywhere: nothing the probe draws passes where it stays.
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClearDepthf(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The clear depth is GL state that outlives this clear. Left at 0, a later clear that sets
        // no value of its own would write 0 again and look as if it had not happened.
        glClearDepthf(1);
        glDepthMask(GL_FALSE);
        if (c.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(box[0], box[1], box[2], box[3]);
        }
        v.root->Render(MakeContext());
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), c.scissor ? GL_TRUE : GL_FALSE);
        GLint after[4] = {};
        glGetIntegerv(GL_SCISSOR_BOX, after);
        // Without the clipping case the test sets no box, so there is nothing to compare with.
        if (c.scissor) {
            EXPECT_EQ(std::vector<GLint>(after, after + 4), std::vector<GLint>(box, box + 4));
        }
        // A scissor box would limit both the colour clear and the probe, and the points outside it
        // could not be judged.
        glDisable(GL_SCISSOR_TEST);
        // Colour only: the depth left by the render is what the probe measures, and the box
        // model's pixels must not be mistaken for its result.
        glClear(GL_COLOR_BUFFER_BIT);
        // Takes 0 the first time and returns the program, which is passed back in on later cases
        // and deleted once after the loop.
        probe = TestSupport::DrawDepthProbe(probe);
        for (const Point& p : points) {
            const bool inView =
                p.x > view.x && p.x < view.x + view.width && p.y < view.y && p.y > view.y - view.height;
            // In the clipping case (-0.5, -0.5) is in both rectangles and turns white. (-2.5, 1.5)
            // is in the view but left of the clipping box, and (0.5, 0.5) is in the clipping box
            // but right of the view, so both stay black.
            const bool cleared = inView && (!c.scissor || (p.x > -1.5f && p.x < 1.5f));
            EXPECT_EQ(PixelAt(p.x, p.y), cleared ? kWhite : kBlack) << p.x << ", " << p.y;
        }
        m_manager->GetTaskQueue()->Clear();
    }
    glDeleteProgram(probe);
}

TEST_F(UISceneViewTest, ContextLossReachesTheScene) {
    WriteBoxModel(0.5f);
    View v = MakeView(UIRect(-1.5f, 1.5f, 3, 3));
    AddBox(*v.view);
    // The scene has its UI program once it has been drawn; without this the check after the loss
    // would prove nothing.
    DrawTree(*v.root);
    ASSERT_TRUE(v.view->PeekScene()->GetUIProgram());
    v.root->InvalidateGLResources();
    EXPECT_FALSE(v.view->PeekScene()->GetUIProgram());

    // Without a scene only the view base's part runs.
    View empty = MakeView(UIRect(0, 0, 0, 0));
    // MakeView may already have made a scene, so it is dropped first. The loss must then neither
    // need a scene nor make a new one.
    empty.view->Reset();
    empty.node->InvalidateGLResources();
    EXPECT_FALSE(empty.view->PeekScene());
    m_manager->GetTaskQueue()->Clear();
}

TEST_F(UISceneViewTest, CopiesShareTheSceneAndTheCallback) {
    View v = MakeView(UIRect(-1, 1, 2, 2));
    PointerTo<UISceneViewCallback> callback;
    callback.Create();
    v.view->SetAnimationCallback(callback);
    // Copied after the callback is set, so the copy can be checked for it. Scene and callback are
    // compared by address: the copy refers to the same objects and has no duplicates of its own.
    PointerTo<Game::UIView> copy = v.view->Copy();
    ASSERT_STREQ(copy->GetTypeName(), "UISceneView");
    auto* copied = static_cast<UISceneView*>(copy.Get());
    EXPECT_EQ(copied->PeekScene().Get(), v.view->PeekScene().Get());
    EXPECT_EQ(copied->GetAnimationCallback().Get(), callback.Get());
    EXPECT_FALSE(copied->UsesOwnResourceManager());
    EXPECT_EQ(copied->GetResourceManager().Get(), Game::ResourceManager::GetInstance().Get());
    // Reset drops the scene and keeps the callback.
    v.view->Reset();
    EXPECT_FALSE(v.view->PeekScene());
    EXPECT_EQ(v.view->GetAnimationCallback().Get(), callback.Get());
    m_manager->GetTaskQueue()->Clear();
}

} // namespace UISceneViewTests
} // namespace
