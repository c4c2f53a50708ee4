// Sprites and mesh sprites drawn through the scene's sprite passes and read back.
#include "engine/scene/MeshSprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SpriteSceneFixture.h"

#include <cmath>
#include <functional>
#include <string>

namespace SpriteScene {
namespace {
namespace SpriteRenderTests {

using Fx = TestSupport::MeshFixture::Node;
using Node = Sf::SpriteNodeBody;

// A test adds its nodes in the callback given to Show, which writes them to a file and makes the
// scene load it; Draw then renders the scene, and the pixels are sampled by plane coordinates.
class SpriteRenderTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked before going on.
        if (HasFatalFailure()) {
            return;
        }
        WriteAtlas();
        m_scene.Create();
    }

    void TearDown() override {
        // The scene goes first, while what the base fixture set up still exists.
        m_scene.Release();
        Fixture::TearDown();
    }

    // A background of the nodes the builder adds under a root at the origin.
    void Show(const std::function<void(const PointerTo<Node>&)>& build,
              const std::string& name = "spr/test.vys") {
        // The builder runs before the file is written, so changes it makes to a record after
        // adding it still count.
        PointerTo<Node> root = Node::Named("root");
        build(root);
        WriteSprites(name, root);
        m_scene->SetBackgroundSprite(name.c_str());
        // A failed ASSERT leaves Show alone and the calling test runs on, which is why the pass
        // test checks the background again.
        ASSERT_TRUE(m_scene->GetBackground());
    }

    // Returns the record so that the builder can still set its flip, scale, parallax or flags.
    static PointerTo<Node> Pictured(const PointerTo<Node>& parent, const std::string& name, float x, float y,
                                    int order, uint32_t cut, const std::string& set = "spr/atlas.vyc") {
        PointerTo<Node> node = Node::Add(parent, Node::Named(name, x, y, order));
        node->Cut(set, cut);
        return node;
    }

    bool AnyPixelNear(float x, float y, int radius, const Rgba& wanted) const {
        // The coordinate is scaled to -1 to 1 and then to pixels: x 0 gives (0 + 1) / 2, the
        // middle column. The search covers 2 * radius + 1 pixels a side, 3 x 3 for radius 1, and
        // compares the colour exactly without its alpha.
        const int cx = static_cast<int>((x * kPlaneScale + 1) / 2 * kWidth);
        const int cy = static_cast<int>((y * kPlaneScale + 1) / 2 * kHeight);
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const Rgba p = ReadPixel(cx + dx, cy + dy);
                if (p[0] == wanted[0] && p[1] == wanted[1] && p[2] == wanted[2]) {
                    return true;
                }
            }
        }
        return false;
    }

    PointerTo<Game::Scene> m_scene;
};

TEST_F(SpriteRenderTest, CutDrawsAroundItsPivotAndMirrorsWhenFlipped) {
    // Cut 3 is 10 x 10 units about its centre, so it covers -5 to 5. The samples at 2.5 lie in
    // mid-quadrant, away from the colour borders, and x 7 lies outside.
    Show([](const PointerTo<Node>& root) { Pictured(root, "whole", 0, 0, 0, 3); });
    Draw(*m_scene, PlaneContext());
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-2.5f, 2.5f), 255, 0, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(2.5f, 2.5f), 0, 255, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-2.5f, -2.5f), 0, 0, 255));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(2.5f, -2.5f), 255, 255, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(7, 0), 0, 0, 0));

    Show([](const PointerTo<Node>& root) { Pictured(root, "whole", 0, 0, 0, 3)->flipped = 1; },
         "spr/flip.vys");
    Draw(*m_scene, PlaneContext());
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-2.5f, 2.5f), 0, 255, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(2.5f, 2.5f), 255, 0, 0));

    // The pivot at the cut's left edge puts the picture right of the node; flipped, left of it.
    Show([](const PointerTo<Node>& root) { Pictured(root, "left", 0, 0, 0, 4); }, "spr/pivot.vys");
    Draw(*m_scene, PlaneContext());
    // The cut is 5 units wide and covers x 0 to 5 here, so 2.5 is its middle and -2.5 is bare
    // background.
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(2.5f, 0), 255, 0, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-2.5f, 0), 0, 0, 0));
}

TEST_F(SpriteRenderTest, NinePartsKeepTheirBordersUnderScale) {
    Show([](const PointerTo<Node>& root) {
        PointerTo<Node> frame = Pictured(root, "frame", 0, 0, 0, 2);
        frame->scaleX = 1.5f;
        frame->scaleY = 1.5f;
    });
    Draw(*m_scene, PlaneContext());
    // 15 x 15 units; each corner part is the atlas quadrant's outer half, 3.75 units.
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-6, 6), 255, 0, 0));
    // The frame spans -7.5 to 7.5 and its corner parts lie beyond 3.75. Samples at 6 therefore
    // fall in corners and those at 1 in the middle part, which carries the inner halves of the
    // quadrants.
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(6, -6), 255, 255, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-1, 1), 255, 0, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(1, -1), 255, 255, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(0, 9), 0, 0, 0));
}

TEST_F(SpriteRenderTest, PassesOrdersAlphaAndCulling) {
    Show([](const PointerTo<Node>& root) {
        // Higher orders are drawn first, so order 1 covers order 3 where they overlap. A negative
        // order belongs to the foreground pass.
        Pictured(root, "behind", -5, 0, 3, 1);           // red, drawn first
        Pictured(root, "over", -3, 0, 1, 3);             // the whole atlas over it
        Pictured(root, "front", 6, 6, -1, 1);            // foreground
        Pictured(root, "faint", 6, -6, 0, 1)->flags = 0; // half alpha below
    });
    ASSERT_TRUE(m_scene->GetBackground());
    ASSERT_NE(m_scene->GetBackground()->GetChildren().tail, 0);
    // The node was added last and children keep their file order, so it is the tail. Index 0
    // stands for no item, which the check above excludes.
    Game::SpriteNode& faint =
        *m_scene->GetBackground()->GetChildren().Item(m_scene->GetBackground()->GetChildren().tail);
    faint.SetAlpha(0.5f);

    Game::SceneRenderContext context = PlaneContext();
    Draw(*m_scene, context);
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-7, 1), 255, 0, 0));
    // The whole atlas covers x -8 to 2 here and is blue in its lower left. It is itself red at
    // (-7, 1), so this sample is the one that tells the drawing order.
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-4, -1), 0, 0, 255)); // "over" drawn over "behind"
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(6, 6), 255, 0, 0));
    // Half of 255 over black is about 128; the tolerance of 3 allows for rounding in the blend.
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(6, -6), 128, 0, 0, 3));

    context.foregroundSprites = 0;
    Draw(*m_scene, context);
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(6, 6), 0, 0, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-7, 1), 255, 0, 0));
    context.foregroundSprites = 1;
    context.backgroundSprites = 0;
    Draw(*m_scene, context);
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(6, 6), 255, 0, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-7, 1), 0, 0, 0));

    // Only nodes that meet the view rectangle are drawn, though the others would be on the surface.
    context = PlaneContext();
    // The picture "over" ends at x 2 and "behind" is centred at -5, so a left edge of 2.5 leaves
    // both out. "faint" shares its x with "front", so its absence comes from the vertical extent.
    context.viewRect[0] = 2.5f;
    context.viewRect[1] = 10;
    context.viewRect[2] = 7.5f;
    context.viewRect[3] = 8;
    Draw(*m_scene, context);
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(6, 6), 255, 0, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-7, 1), 0, 0, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(6, -6), 0, 0, 0));
}

TEST_F(SpriteRenderTest, ParallaxFollowsTheCameraOffset) {
    Show([](const PointerTo<Node>& root) {
        Pictured(root, "still", 0, 4, 0, 1);
        Pictured(root, "follows", 0, -4, 0, 1)->parallax = 10;
    });
    Game::SceneRenderContext context = PlaneContext();
    // The camera moved 4 units along world x.
    context.viewMatrix = Engine::Matrix4<float>::GetTranslationMatrix(-4, 0, 0);
    // A quarter turn in radians about the x axis, which leaves the shift of 4 along x as it is.
    context.viewMatrix.Rotate(-1.5707964f, 1, 0, 0);
    context.viewRect[0] = -6; // the visible rectangle follows the camera as the plays set it
    Draw(*m_scene, context);
    // Without parallax the node slides by -4. Parallax 10 adds 10 / 10 of the offset, 4 units,
    // which cancels the slide and keeps the other node at 0.
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-4, 4), 255, 0, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(0, 4), 0, 0, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(0, -4), 255, 0, 0));
    EXPECT_NEAR(m_scene->GetSpriteContext().cameraOffset.x, 4, 1e-4);
}

TEST_F(SpriteRenderTest, MissingCutDrawsOnlyItsOutlineAndCross) {
    Show([](const PointerTo<Node>& root) { Pictured(root, "missing cut", 5, 0, 0, 7); });
    Draw(*m_scene, PlaneContext());
    // Its 2 x 2 outline and the origin cross, in the outline colour; nothing inside.
    EXPECT_TRUE(AnyPixelNear(4, 0, 1, Rgba{255, 255, 255, 255}));
    // The square spans x 4 to 6 and y -1 to 1. This point is on the upright of the cross, while
    // (4.5, 0.5) lies between the lines. The lines are thin, so the search allows one pixel either
    // way.
    EXPECT_TRUE(AnyPixelNear(5, 0.5f, 1, Rgba{255, 255, 255, 255}));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(4.5f, 0.5f), 0, 0, 0));
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-5, 0), 0, 0, 0));
}

TEST_F(SpriteRenderTest, LowMemoryDeviceSkipsForegroundMeshesButNotSprites) {
    WriteModel("obj/cube.vym", LivingScene::FlatQuadNode("quad", 0, 0, 0.5f, 0, 255, 0));
    Show([](const PointerTo<Node>& root) {
        // Sprite and mesh share order -1, so a difference between them comes from what they show
        // and not from the pass.
        Pictured(root, "sprite", -5, 0, -1, 1);
        PointerTo<Node> mesh = Node::Add(root, Node::Named("mesh", 5, 0, -1));
        mesh->mesh.Create()->mesh = "obj/cube.vym";
    });
    Game::GameManager::GetInstance().SetDeviceMemorySize(512);
    m_scene->Update(0.1, 0.1);
    const Game::SpriteNode& meshNode =
        *m_scene->GetBackground()->GetChildren().Item(m_scene->GetBackground()->GetChildren().tail);
    // The skipped mesh is recognised by its object's clock, which an update would have moved to
    // 0.1.
    EXPECT_EQ(meshNode.GetMeshSprite()->GetObject()->GetTotalTime(), 0);
    Draw(*m_scene, PlaneContext());
    // Restored before the remaining checks, because the manager is shared between tests and the
    // next Update has to run at the normal size.
    Game::GameManager::GetInstance().SetDeviceMemorySize(Game::GameManager::kDefaultDeviceMemorySize);
    EXPECT_TRUE(LivingScene::NearPixel(PlanePixel(-5, 0), 255, 0, 0));
    m_scene->Update(0.1, 0.2);
    // The clock shows 0.1 and not 0.2: the step passed over earlier is not made up.
    EXPECT_NEAR(meshNode.GetMeshSprite()->GetObject()->GetTotalTime(), 0.1, 1e-9);
}

TEST_F(SpriteRenderTest, MeasuredMeshBoundsAreAtLeastHalfAUnitAndCentred) {
    WriteModel("obj/tiny.vym", LivingScene::FlatQuadNode("quad", 0.3f, 0.2f, 0.1f, 0, 255, 0));
    PointerTo<Game::MeshSprite> sprite;
    sprite.Create()->SetMeshFileName("obj/tiny.vym");
    uint8_t empty = 0;
    sprite->GetBounds(&empty);
    // The bounds count as empty until an update has measured the mesh, so a caller has to look at
    // the flag before using them.
    EXPECT_EQ(empty, 1);
    sprite->Update(0.1, 0.1); // measures on the first update
    ASSERT_TRUE(sprite->GetObject());
    EXPECT_TRUE(sprite->GetObject()->IsUpright());
    // Expected values come from the object's own box, so the test does not depend on how the
    // upright placement turns the quad.
    const Engine::AxisAlignedBoundingBox<float> box = sprite->GetObject()->GetAnimatedBoundingBox();
    const Game::MeshSprite::Rect bounds = sprite->GetBounds(&empty);
    EXPECT_EQ(empty, 0);
    EXPECT_FLOAT_EQ(bounds.width, std::max(box.maximum.x - box.minimum.x, 0.5f));
    EXPECT_FLOAT_EQ(bounds.height, std::max(box.maximum.y - box.minimum.y, 0.5f));
    EXPECT_GE(bounds.width, 0.5f);
    EXPECT_GE(bounds.height, 0.5f);
    // Widening has to go equally to both sides: an extent of 0.2 raised to 0.5 would gain 0.15 on
    // either side. The y of the bounds is the top edge, so half the height is subtracted to reach
    // the centre.
    EXPECT_NEAR(bounds.x + bounds.width / 2, (box.minimum.x + box.maximum.x) / 2, 1e-5);
    EXPECT_NEAR(bounds.y - bounds.height / 2, (box.minimum.y + box.maximum.y) / 2, 1e-5);
}

} // namespace SpriteRenderTests
} // namespace
} // namespace SpriteScene

namespace SpriteScene {
namespace {
namespace SpriteRenderTests {

// Three two-sided flat quads through the model's origin, one in each axis plane: whatever quarter turns
// the upright placement makes, one of them faces the camera.
PointerTo<TestSupport::MeshFixture::Node> Cross(float half, uint8_t r, uint8_t g, uint8_t b) {
    namespace Fx = TestSupport::MeshFixture;
    // Inside this function Fx is a namespace and hides the file's alias of that name, which stands
    // for the Node type.
    PointerTo<Fx::Node> root = Fx::Node::Named("cross");
    // Each row holds four corners of three floats, running round a square in the planes z = 0, y =
    // 0 and x = 0 in turn.
    const std::vector<std::vector<float>> planes = {
        {-half, -half, 0, half, -half, 0, half, half, 0, -half, half, 0},
        {-half, 0, -half, half, 0, -half, half, 0, half, -half, 0, half},
        {0, -half, -half, 0, half, -half, 0, half, half, 0, -half, half}};
    int i = 0;
    for (const std::vector<float>& positions : planes) {
        PointerTo<Fx::VertexBuffer> vb;
        vb.Create()->Positions() = Fx::Stream::Of(positions, 12);
        vb->TexCoords() = Fx::Stream::Of(std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}, 8);
        PointerTo<Fx::Material> material = MeshModels::Flat(r, g, b);
        // A turn may leave the quad's back towards the camera, so both sides have to be drawn.
        material->twoSided = 1;
        Fx::Node::Add(root,
                      MeshModels::NodeWithParts("plane " + std::to_string(i++),
                                                {MeshModels::Part(material, vb, MeshModels::QuadIndices())}));
    }
    return root;
}

// Takes over the set-up unchanged and gives the mesh test a suite of its own.
class MeshSpriteRenderTest : public SpriteRenderTest {};

TEST_F(MeshSpriteRenderTest, OrdersGiveDepthsAndForegroundComesForward) {
    WriteModel("obj/cross.vym", Cross(1, 0, 255, 0));
    Show([](const PointerTo<Node>& root) {
        // Depth -60 for order 3 means 20 back per step. The same step would put order -2 at 40; as
        // a foreground node it stands 80 further forward.
        Node::Add(root, Node::Named("far", -5, 0, 3))->mesh.Create()->mesh = "obj/cross.vym";  // depth -60
        Node::Add(root, Node::Named("near", 5, 0, -2))->mesh.Create()->mesh = "obj/cross.vym"; // depth 120
        Node::Add(root, Node::Named("base", 0, 5, 0))->mesh.Create()->mesh = "obj/cross.vym";  // depth 0
    });
    // Mesh sprites are measured in their first update, so one comes before the drawing.
    m_scene->Update(0.01, 0.01);
    Game::SceneRenderContext context = PlaneContext();
    Draw(*m_scene, context);
    EXPECT_EQ(PlanePixel(-5, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PlanePixel(5, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PlanePixel(0, 5), (Rgba{0, 255, 0, 255}));
    // Depth scaled so that only -100..100 stays inside the clip volume: the foreground node at 120 goes.
    context.projectionMatrix = Engine::Matrix4<float>::GetScalingMatrix(kPlaneScale, kPlaneScale, 0.01f);
    Draw(*m_scene, context);
    // Scaled by 0.01, depth 120 becomes 1.2 and leaves the -1 to 1 clip range, while -60 becomes
    // -0.6 and stays.
    EXPECT_EQ(PlanePixel(-5, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PlanePixel(5, 0), (Rgba{0, 0, 0, 255}));
    // At 0.02 the far node's -60 is outside as well.
    context.projectionMatrix = Engine::Matrix4<float>::GetScalingMatrix(kPlaneScale, kPlaneScale, 0.02f);
    Draw(*m_scene, context);
    // Now -60 * 0.02 = -1.2 is clipped too, while depth 0 stays at 0 under this scale.
    EXPECT_EQ(PlanePixel(-5, 0), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(PlanePixel(0, 5), (Rgba{0, 255, 0, 255}));
    // The sprite pass's state is back after each mesh.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(SpriteRenderTest, CutIsSelectedByNameWhenTheIdIsZero) {
    PointerTo<Game::Sprite> sprite;
    sprite.Create()->SetCutSetName("spr/atlas.vyc");
    sprite->SetCutName("yellow");
    // No id was set, so the name has to select the cut. Asking for the UV rectangle does the
    // lookup and finds id 5, starting at the middle of the atlas, without loading the texture.
    EXPECT_FLOAT_EQ(sprite->GetUVRect().u, 0.5f);
    EXPECT_EQ(sprite->GetCutId(), 5u);
    EXPECT_TRUE(sprite->IsCutSelected());
    EXPECT_FALSE(sprite->IsTextureLoaded());
    // GetTexture loads the texture, so the check for an unloaded one has to come before it and the
    // 3.2 pixels per unit after it.
    ASSERT_TRUE(sprite->GetTexture());
    EXPECT_TRUE(sprite->IsTextureLoaded());
    EXPECT_FLOAT_EQ(sprite->GetPixelsPerUnit(), 3.2f);
    // This drops the texture but not the selected cut, whose name is still there afterwards.
    sprite->InvalidateGLResources();
    EXPECT_FALSE(sprite->IsTextureLoaded());
    EXPECT_EQ(sprite->GetCutName(), "yellow");
}

} // namespace SpriteRenderTests
} // namespace
} // namespace SpriteScene
