/*
 * Builds small quad models, saves each to a file, loads it back as a `MeshNode` tree, draws it
 * into a 64 x 64 GL surface and judges the result by pixels read back and by GL state. `Load` and
 * `Draw` carry most tests along that path. The render context in `m_ctx` supplies the program
 * pool, the textures and the tint, and what a test sets there stays for its later draws. Later
 * tests cover what happens to GL handles when the context is lost, and posing a skinned model from
 * an animation file.
 */
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexture.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/LoadMeshFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/render/MeshRenderContext.h"
#include "engine/render/SubMesh.h"
#include "engine/render/VertexBuffer.h"
#include "tests/engine/render/MeshModels.h"
#include "tests/support/GLTest.h"
#include "devworld/PNGWriter.h"
#include "devworld/TempDir.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <functional>

namespace {
namespace MeshRendererTests {

using Engine::LoadMeshFile;
using Engine::MeshNode;
using Engine::MeshRenderContext;
using Engine::PointerTo;
using Engine::SubMesh;
using Engine::VertexBuffer;
using TestSupport::Rgba;
namespace Fx = TestSupport::MeshFixture;
using namespace MeshModels;

// Blend modes a test material can carry; they are given to `Textured` as its second argument. The
// blend table below uses 0 for a material that does not blend.
constexpr uint32_t kAlphaBlend = 0x51A44089;
constexpr uint32_t kSubtract = 0x51A4408A;
constexpr uint32_t kAdd = 0x51A4408B;

// Every pixel gets the same samples, so `pixel` must hold one value per channel of `colorType`:
// four for type 6 (RGBA), three for type 2 (RGB).
std::string PNG(int width, int height, int colorType, std::vector<uint16_t> pixel) {
    TestSupport::PNGWriter w;
    w.width = width;
    w.height = height;
    w.colorType = colorType;
    for (int i = 0; i < width * height; ++i) {
        w.samples.insert(w.samples.end(), pixel.begin(), pixel.end());
    }
    return w.Encode();
}

// Pixel (x, y) of the 64 x 64 surface for a point of clip space.
int PixelOf(float clip) {
    // Clip 0 gives pixel 32, 0.5 gives 48, and 0.99 gives 63 after the cast drops the fraction.
    // Clip 1 would give 64, one past the last pixel.
    return static_cast<int>((clip + 1) / 2 * 64);
}

::testing::AssertionResult Near(const Rgba& actual, int r, int g, int b, int tolerance = 3) {
    // Alpha is not compared, so the fourth value of an expected colour has no effect. The
    // tolerance absorbs rounding, such as half of 255 landing on 127 or 128.
    if (std::abs(actual[0] - r) <= tolerance && std::abs(actual[1] - g) <= tolerance &&
        std::abs(actual[2] - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual[0]) << ", " << int(actual[1]) << ", " << int(actual[2]) << ") is not ("
           << r << ", " << g << ", " << b << ")";
}

// The first sub-mesh met depth-first.
SubMesh* FirstPart(MeshNode& node) {
    // A node's own mesh comes before its children. The list is entered through its head position,
    // which is read only once the count shows that there is one.
    if (node.mesh && node.mesh->subMeshes.count != 0) {
        return node.mesh->subMeshes.Item(node.mesh->subMeshes.head).Get();
    }
    for (PointerTo<MeshNode>& child : node.children) {
        if (SubMesh* found = child ? FirstPart(*child) : nullptr) {
            return found;
        }
    }
    // Null means that no node below holds a part, so callers assert on the result before using it.
    // The pointer does not own the part: the tree must outlive it.
    return nullptr;
}

// A root with bone nodes placed at `places` and a skinned quad of half-size 0.2 at the origin, bound to
// them through one group; `weights` and `indices` give each of the four vertices its bytes.
PointerTo<Fx::Node> SkinnedQuad(uint32_t influences, const std::string& weights, const std::string& indices,
                                uint16_t indexSize, const std::vector<std::pair<float, float>>& places) {
    // `influences`, the weight bytes and `indexSize` are passed on unchecked, so a caller can make
    // them disagree on purpose. A well-formed call has four times `influences` bytes in `weights`
    // and four times `indexSize` bytes in `indices`.
    PointerTo<Fx::Node> root = Fx::Node::Named("Root");
    std::vector<Fx::VertexBuffer::Bone> group;
    for (size_t i = 0; i < places.size(); ++i) {
        PointerTo<Fx::Node> bone = Fx::Node::Add(root, Fx::Node::Named("Bone" + std::to_string(i)));
        bone->local = Fx::Translation(places[i].first, places[i].second, 0);
        // The order of `places` is the numbering that the index bytes refer to: byte 1 means
        // Bone1. With an identity matrix beside each bone, the quad modelled at the origin ends up
        // centred on the place of the bone it follows.
        group.push_back({bone, Fx::Identity()});
    }
    PointerTo<Fx::VertexBuffer> vb = Quad(0, 0, 0.2f);
    vb->bonesPerVertex = influences;
    vb->BoneWeights().data = weights;
    vb->BoneWeights().elementSize = static_cast<uint16_t>(influences);
    Fx::Stream boneIndices;
    boneIndices.data = indices;
    boneIndices.elementSize = indexSize;
    vb->boneIndexStreams = {boneIndices};
    vb->groups = {group};
    // The skin node gets an offset of its own, 0.9 in x and y. If the renderer applied it, the
    // quad would leave the pixels the tests read, so a correct pixel also proves that the offset
    // is ignored.
    PointerTo<Fx::Node> skin =
        Fx::Node::Add(root, NodeWithParts("Skin", {Part(Flat(255, 0, 0), vb, QuadIndices())}));
    // Skinned geometry is placed by its bones alone.
    skin->local = Fx::Translation(0.9f, 0.9f, 0);
    return root;
}

// Bytes may include zeros, but a plain literal ends at its first one. Callers therefore build such
// strings with an explicit length, as in `std::string("\x00\x02", 2)`.
std::string Repeat(std::string bytes, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += bytes;
    }
    return out;
}

// Gives each test a fresh temporary directory and render context, since the test framework
// constructs a new fixture object per test. Changes to `m_ctx` therefore last for one test, but do
// carry over between the draws and table rows inside it.
class MeshRendererTest : public TestSupport::GLTest {
protected:
    void SetUp() override {
        TestSupport::GLTest::SetUp();
        // A fatal failure in the base `SetUp` only returns from that function. Without this check
        // the GL calls below would run after a failed setup.
        if (HasFatalFailure()) {
            return;
        }
        m_ctx.programPool.Create();
        m_ctx.texturePool.Create();
        // One white texel leaves a flat material's colour unchanged when the two are multiplied,
        // so the tests can predict pixels from the material and the tints alone.
        const uint8_t white[4] = {255, 255, 255, 255};
        m_ctx.defaultTexture.Create()->Create(white, 4, 1, 1, 1.0f);
        m_dir.Write("red.png", PNG(2, 2, 6, {255, 0, 0, 255}));
        m_dir.Write("red_rgb.png", PNG(2, 2, 2, {255, 0, 0}));
        glViewport(0, 0, kWidth, kHeight);
    }

    // Drawing does not clear, so a test calls this whenever leftovers of an earlier draw could
    // pass for the new result.
    void Clear(uint8_t r, uint8_t g, uint8_t b) {
        glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Each call writes a file of its own, numbered by `m_files`, so two models in one test never
    // share a path. The checks are EXPECT because ASSERT cannot be used in a function that returns
    // a value; after a failure the result may be null.
    PointerTo<MeshNode> Load(const PointerTo<Fx::Node>& root) {
        const std::string path = m_dir.File("model" + std::to_string(m_files++) + ".vym");
        EXPECT_TRUE(Fx::SaveMeshFile(path, root));
        PointerTo<MeshNode> tree = LoadMeshFile(path.c_str());
        EXPECT_TRUE(tree);
        return tree;
    }

    // World matrices are brought up to date first, because rendering places the geometry by them.
    // The error check also makes sure that a part the renderer refuses is skipped without raising
    // a GL error.
    void Draw(MeshNode& root) {
        root.UpdateWorldMatrix(Fx::Identity());
        root.Render(m_ctx);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    Rgba Center() const { return ReadPixel(32, 32); }

    TestSupport::TempDir m_dir;
    MeshRenderContext m_ctx;
    int m_files = 0;
};

TEST_F(MeshRendererTest, ContextDefaults) {
    // A new context is used here, since `SetUp` has already filled the pools and the default
    // texture of `m_ctx`.
    MeshRenderContext ctx;
    EXPECT_FLOAT_EQ(ctx.alphaTestThreshold, 0.001f);
    EXPECT_EQ(ctx.color[0], 1.0f);
    EXPECT_EQ(ctx.color[3], 1.0f);
    EXPECT_EQ(ctx.blendingColor[2], 1.0f);
    EXPECT_EQ(ctx.blendingColor[3], 0.0f);
    EXPECT_EQ(ctx.alphaBlending, 0);
    EXPECT_EQ(ctx.secondFlag, 1);
    EXPECT_EQ(ctx.textureCategory, 0);
    EXPECT_FALSE(ctx.defaultTexture);
    EXPECT_FALSE(ctx.programPool);
}

TEST_F(MeshRendererTest, FlatMaterialTintsTheDefaultTexture) {
    Clear(0, 0, 0);
    // The context colour multiplies the material: (200, 100, 50) times (1, 0.5, 1) gives (200, 50,
    // 50).
    m_ctx.color[1] = 0.5f;
    PointerTo<MeshNode> tree = Load(FlatQuadNode("quad", 0, 0, 0.5f, 200, 100, 50));
    Draw(*tree);
    EXPECT_TRUE(Near(Center(), 200, 50, 50));
    // Pixel 5 lies near clip -0.84, outside the quad that reaches from -0.5 to 0.5, so the
    // background must still show.
    EXPECT_TRUE(Near(ReadPixel(5, 5), 0, 0, 0));
    // The blending colour mixes in by its alpha.
    m_ctx.blendingColor[0] = m_ctx.blendingColor[1] = m_ctx.blendingColor[2] = 0;
    // Alpha 0.5 goes halfway to black: (200, 50, 50) becomes (100, 25, 25). The default alpha of 0
    // mixes in nothing, which is why the first draw was unaffected.
    m_ctx.blendingColor[3] = 0.5f;
    Draw(*tree);
    EXPECT_TRUE(Near(Center(), 100, 25, 25));
}

TEST_F(MeshRendererTest, StaticGeometryIsPlacedByObjectViewAndProjection) {
    PointerTo<Fx::Node> saved = FlatQuadNode("quad", 0, 0, 0.1f, 0, 255, 0);
    // The object and local offsets add up to x = 0.25 + 0.25 = 0.5, with y = 0.5, which is pixel
    // (48, 48). Leaving out either one would move the small quad off that pixel.
    saved->object = Fx::Translation(0.25f, 0, 0);
    saved->local = Fx::Translation(0.25f, 0.5f, 0);
    PointerTo<MeshNode> tree = Load(saved);
    Clear(0, 0, 0);
    Draw(*tree);
    EXPECT_TRUE(Near(ReadPixel(PixelOf(0.5f), PixelOf(0.5f)), 0, 255, 0));
    EXPECT_TRUE(Near(Center(), 0, 0, 0));
    Clear(0, 0, 0);
    m_ctx.viewMatrix = Fx::Translation(-0.5f, 0, 0);
    // The view moves x from 0.5 back to 0, then the projection doubles y. The quad's span of 0.4
    // to 0.6 becomes 0.8 to 1.2, so the top row at 0.99 is covered in column 32.
    m_ctx.projectionMatrix = Engine::Matrix4<float>::GetScalingMatrix(1, 2, 1);
    Draw(*tree);
    EXPECT_TRUE(Near(ReadPixel(32, PixelOf(0.99f)), 0, 255, 0));
}

TEST_F(MeshRendererTest, ColourMapsTakeTheNodeColourAndWrap) {
    // The material asks for "Red.png" while the file was written as "red.png"; the red expected
    // below depends on the name being found in spite of its case.
    PointerTo<MeshNode> tree =
        Load(NodeWithParts("quad", {Part(Textured("Red.png"), Quad(0, 0, 0.5f), QuadIndices())}));
    // Half of the texture's 255 red gives 128. The green factor has no visible effect, as the
    // texture has no green.
    tree->color[0] = 0.5f;
    tree->color[1] = 1;
    Clear(0, 0, 0);
    Draw(*tree);
    EXPECT_TRUE(Near(Center(), 128, 0, 0));
    // This queries the texture the draw left bound, so it has to come before anything else binds
    // another one.
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    // A texture that does not load binds the pool's placeholder; the draw still happens.
    PointerTo<MeshNode> missing =
        Load(NodeWithParts("quad", {Part(Textured("absent.png"), Quad(0, 0, 0.5f), QuadIndices())}));
    // The blue background tells the two outcomes apart: a skipped draw would leave blue, while the
    // placeholder paints the centre black.
    Clear(0, 0, 200);
    Draw(*missing);
    EXPECT_TRUE(Near(Center(), 0, 0, 0));
}

// Background (0, 0, 64) or (200, 200, 200); red textures; ctx alpha and the alpha-blending flag vary.
TEST_F(MeshRendererTest, BlendModesFollowTheMaterialAndPass) {
    struct Case {
        const char* what;
        uint32_t mode;
        const char* texture;
        float alpha;
        bool passBlends;
        uint8_t background;
        Rgba expected;
        bool blends;
    };
    // At half alpha the red source counts as 128. Adding it to blue 64 gives (128, 0, 64),
    // subtracting it from grey 200 gives (72, 200, 200), and alpha blending also halves the
    // background, giving (128, 0, 32). Rows that do not blend replace the background, so the blue
    // drops to 0. An additive material needs either alpha below 1 or a blending pass, and the
    // alpha mode needs a texture with an alpha channel.
    const Case cases[] = {
        {"additive, half alpha", kAdd, "red.png", 0.5f, false, 64, {128, 0, 64, 0}, true},
        {"additive, opaque", kAdd, "red.png", 1.0f, false, 64, {255, 0, 0, 0}, false},
        {"additive, pass blends", kAdd, "red.png", 1.0f, true, 64, {255, 0, 64, 0}, true},
        {"subtractive, half alpha", kSubtract, "red.png", 0.5f, false, 200, {72, 200, 200, 0}, true},
        {"alpha, RGBA texture", kAlphaBlend, "red.png", 0.5f, false, 64, {128, 0, 32, 0}, true},
        {"alpha, RGB texture", kAlphaBlend, "red_rgb.png", 0.5f, false, 64, {255, 0, 0, 0}, false},
        {"opaque mode", 0, "red.png", 0.5f, true, 64, {255, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerTo<MeshNode> tree =
            Load(NodeWithParts("quad", {Part(Textured(c.texture, c.mode), Quad(0, 0, 0.5f), QuadIndices())}));
        // Both settings are written for every row, because the context keeps the values of the row
        // before.
        m_ctx.color[3] = c.alpha;
        m_ctx.alphaBlending = c.passBlends ? 1 : 0;
        Clear(c.background == 64 ? 0 : 200, c.background == 64 ? 0 : 200, c.background);
        Draw(*tree);
        EXPECT_TRUE(Near(Center(), c.expected[0], c.expected[1], c.expected[2]));
        // Blending is left off with the additive equation.
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        // The equation is separate from the enable flag. A subtractive one left behind would turn
        // the next additive draw into a subtraction.
        GLint equation = 0;
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation);
        EXPECT_EQ(equation, GL_FUNC_ADD);
        // No alpha test while blending.
        SubMesh* firstPart = FirstPart(*tree);
        ASSERT_NE(firstPart, nullptr);
        SubMesh& part = *firstPart;
        // The program keeps its uniform values after the draw, so the threshold can be read back.
        // Starting from -1 makes a query that wrote nothing fail both expected values, 0 and
        // 0.001.
        GLfloat alphaTest[4] = {-1, -1, -1, -1};
        glGetUniformfv(part.staticProgram->GetProgram(), part.staticLocations.alphaTest, alphaTest);
        EXPECT_FLOAT_EQ(alphaTest[3], c.blends ? 0.0f : 0.001f);
    }
}

TEST_F(MeshRendererTest, TwoSidedMaterialsDrawBackFacesAndRestoreCulling) {
    for (bool twoSided : {false, true}) {
        PointerTo<Fx::IndexBuffer> clockwise;
        // Both triangles run the opposite way round from a front-facing quad. GL takes
        // counter-clockwise as front by default, so with culling on they show only if the material
        // turns culling off.
        clockwise.Create()->indices = {0, 2, 1, 0, 3, 2};
        PointerTo<Fx::Material> material = Flat(0, 0, 255);
        material->twoSided = twoSided ? 1 : 0;
        PointerTo<MeshNode> tree = Load(NodeWithParts("quad", {Part(material, Quad(0, 0, 0.5f), clockwise)}));
        glEnable(GL_CULL_FACE);
        Clear(0, 0, 0);
        Draw(*tree);
        EXPECT_TRUE(Near(Center(), 0, 0, twoSided ? 255 : 0)) << twoSided;
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    }
    // Culling is off in a new GL context; this puts it back for whatever draws next.
    glDisable(GL_CULL_FACE);
}

TEST_F(MeshRendererTest, VisibilityFadesWithoutSwitchingBlendingOn) {
    PointerTo<Fx::Node> root = Fx::Node::Named("root");
    Fx::Node::Add(
        root, NodeWithParts("faint", {Part(Textured("red.png", kAdd), Quad(-0.5f, 0, 0.2f), QuadIndices())}));
    Fx::Node::Add(root, FlatQuadNode("hidden", 0.5f, 0, 0.2f, 0, 255, 0));
    PointerTo<MeshNode> tree = Load(root);
    // The value is tiny but not zero. If it caused blending, the additive material would add about
    // 1 of red and keep the blue 64, instead of painting solid red.
    tree->FindNamedNode("faint")->effectiveVisibility = 0.004f;
    tree->FindNamedNode("hidden")->effectiveVisibility = 0;
    Clear(0, 0, 64);
    Draw(*tree);
    // Drawn, and opaque: a fading node alone does not blend (the colour's alpha goes to the target).
    EXPECT_TRUE(Near(ReadPixel(PixelOf(-0.5f), 32), 255, 0, 0));
    // At exactly 0 the node is skipped altogether, so the background stays.
    EXPECT_TRUE(Near(ReadPixel(PixelOf(0.5f), 32), 0, 0, 64));
}

// 90 frames of texture coordinates: frames 0-88 sample the red texel, frame 89 the green one.
TEST_F(MeshRendererTest, TextureFramesPickTheirCoordinates) {
    // The strip has two texels, so u = 0.25 and u = 0.75 hit their centres and give pure red or
    // green even with linear filtering.
    TestSupport::PNGWriter strip;
    strip.width = 2;
    strip.height = 1;
    strip.colorType = 6;
    strip.samples = {255, 0, 0, 255, 0, 255, 0, 255};
    m_dir.Write("strip.png", strip.Encode());
    // Coordinates come in two layouts: two floats (8 bytes) or two 16-bit integers (4 bytes),
    // where 65535 stands for 1. In the second, 0.75 is stored as 49151.
    for (uint16_t elementSize : {8, 4}) {
        std::string frames;
        for (int f = 0; f < 90; ++f) {
            const float u = f == 89 ? 0.75f : 0.25f;
            for (int v = 0; v < 4; ++v) {
                if (elementSize == 8) {
                    frames += Fx::Bytes().F32(u).F32(0.5f).Data();
                } else {
                    frames += Fx::Bytes().U16(static_cast<uint16_t>(u * 65535)).U16(32768).Data();
                }
            }
        }
        PointerTo<Fx::VertexBuffer> vb = Quad(0, 0, 0.5f);
        vb->TexCoords().data = frames;
        vb->TexCoords().elementSize = elementSize;
        // A frame holds one coordinate pair for each of the four vertices, so frames lie 32 or 16
        // bytes apart.
        vb->TexCoords().frameSize = 4u * elementSize;
        PointerTo<MeshNode> tree =
            Load(NodeWithParts("quad", {Part(Textured("strip.png"), vb, QuadIndices())}));
        // 90 frames lasting 3 seconds means 30 frames per second.
        EXPECT_FLOAT_EQ(tree->GetDuration(), 3.0f);
        // Frame 200 lies past the end and must hold the last frame, 89, which is green. Wrapping
        // round would give 200 - 180 = 20, a red frame.
        for (const auto& [frame, green] :
             {std::pair{200u, true}, std::pair{88u, false}, std::pair{89u, true}}) {
            tree->SetAnimationFrame(frame);
            Clear(0, 0, 0);
            Draw(*tree);
            EXPECT_TRUE(Near(Center(), green ? 0 : 255, green ? 255 : 0, 0))
                << elementSize << " frame " << frame;
        }
    }
}

TEST_F(MeshRendererTest, SkinnedQuadsFollowTheirBones) {
    struct Case {
        const char* what;
        uint32_t influences;
        std::string weights;
        std::string indices;
        uint16_t indexSize;
        float x;
        float y;
    };
    // The bones stand in four separate quadrants, so the pixel that turns red tells which bone
    // moved the quad. With a half-size of 0.2, none of the expected positions reaches the centre,
    // which would be painted if the bones were ignored.
    const std::vector<std::pair<float, float>> places = {
        {-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    const Case cases[] = {
        {"one influence", 1, Repeat("\xff", 4), Repeat("\x01", 4), 1, 0.5f, -0.5f},
        // The fourth weight is 1 - (x + y + z): zero weights put everything on bone w.
        {"four influences", 4, Repeat(std::string(4, '\0'), 4), Repeat(std::string("\x00\x01\x02\x03", 4), 4),
         4, 0.5f, 0.5f},
        // Two halves between bones 0 and 2 (weights 128 and 127 of 255).
        {"two influences", 2, Repeat("\x80\x7f", 4), Repeat(std::string("\x00\x02", 2), 4), 2, -0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerTo<MeshNode> tree = Load(SkinnedQuad(c.influences, c.weights, c.indices, c.indexSize, places));
        Clear(0, 0, 0);
        Draw(*tree);
        EXPECT_TRUE(Near(ReadPixel(PixelOf(c.x), PixelOf(c.y)), 255, 0, 0));
        EXPECT_TRUE(Near(Center(), 0, 0, 0));
        SubMesh* firstPart = FirstPart(*tree);
        ASSERT_NE(firstPart, nullptr);
        SubMesh& part = *firstPart;
        ASSERT_TRUE(part.skinnedProgram);
        // Matrices are kept for the whole group, including bones that no vertex refers to.
        EXPECT_EQ(part.boneMatrices.count, 4u);
        // Every skinned sub-mesh with the same influences shares the pool's program.
        PointerTo<MeshNode> again =
            Load(SkinnedQuad(c.influences, c.weights, c.indices, c.indexSize, places));
        // The second tree is loaded from its own file and must be drawn before its program can be
        // compared. The comparison is by address, so an equal but separate program would fail.
        Draw(*again);
        EXPECT_EQ(FirstPart(*again)->skinnedProgram.Get(), part.skinnedProgram.Get());
        // Locations are stored with the part, so they must match what GL reports for this very
        // program. Uniforms and attributes are numbered separately and need different queries.
        EXPECT_EQ(part.skinnedLocations.boneMatrices,
                  glGetUniformLocation(part.skinnedProgram->GetProgram(), "boneMatrices"));
        EXPECT_EQ(part.skinnedLocations.boneIndices,
                  glGetAttribLocation(part.skinnedProgram->GetProgram(), "boneIndices"));
    }
}

TEST_F(MeshRendererTest, SkinnedBuffersOutsideTheShadersReachAreNotDrawn) {
    // The only bone stands at the origin, so a buffer that is accepted paints the centre pixel.
    const std::vector<std::pair<float, float>> origin = {{0, 0}};
    struct Case {
        const char* what;
        std::function<PointerTo<Fx::Node>()> build;
        bool drawn;
    };
    // Each refused row breaks one limit. Five weights of 0x33 (51) add up to 255, a full weight,
    // so it is their number that counts. Index 0x1b is 27, one past the last of 27 matrices. An
    // attribute has at most four components, so five index bytes cannot fit.
    const Case cases[] = {
        {"five influences",
         [&] { return SkinnedQuad(5, Repeat(std::string(5, '\x33'), 4), std::string(4, '\0'), 1, origin); },
         false},
        {"a bone index beyond the matrices",
         [&] { return SkinnedQuad(1, Repeat("\xff", 4), Repeat("\x1b", 4), 1, origin); }, false},
        {"bone indices wider than an attribute",
         [&] { return SkinnedQuad(1, Repeat("\xff", 4), Repeat(std::string(5, '\0'), 4), 5, origin); },
         false},
        {"bone weights for three vertices",
         [&] { return SkinnedQuad(1, Repeat("\xff", 3), std::string(4, '\0'), 1, origin); }, false},
        {"28 bones",
         [&] {
             // All the bones share one place and every vertex uses bone 0, so the number of bones
             // is the only difference from the accepted row below.
             return SkinnedQuad(1, Repeat("\xff", 4), std::string(4, '\0'), 1,
                                std::vector<std::pair<float, float>>(28, {0, 0}));
         },
         false},
        {"27 bones",
         [&] {
             // The largest group that still draws. It also shows that the shared setup is
             // drawable, so the refusals above come from what each row changes.
             return SkinnedQuad(1, Repeat("\xff", 4), std::string(4, '\0'), 1,
                                std::vector<std::pair<float, float>>(27, {0, 0}));
         },
         true},
    };
    for (const Case& c : cases) {
        PointerTo<MeshNode> tree = Load(c.build());
        Clear(0, 0, 0);
        Draw(*tree);
        EXPECT_TRUE(Near(Center(), c.drawn ? 255 : 0, 0, 0)) << c.what;
    }
}

TEST_F(MeshRendererTest, StaticBuffersOutsideTheirDataAreNotDrawn) {
    struct Case {
        const char* what;
        // Alters an otherwise drawable quad in place, before it is saved.
        std::function<void(Fx::VertexBuffer&, Fx::IndexBuffer&, Fx::SubMesh&)> craft;
    };
    // An index of 4 is one past vertices 0 to 3, and 36 bytes hold three positions of 12 bytes.
    // The last row has three frames starting at bytes 0, 16 and 32; at 8 bytes per coordinate pair
    // the last needs data up to byte 64 but only 48 are there. The first two frames fit, so the
    // check has to look at the last one.
    const Case cases[] = {
        {"four bytes per index",
         [](auto&, Fx::IndexBuffer& ib, auto&) {
             // These are the usual two triangles with every index in range, so only the index
             // width can rule them out.
             ib.bytesPerIndex = 4;
             ib.count = 6;
             ib.rawData = Fx::Bytes().U32(0).U32(1).U32(2).U32(0).U32(2).U32(3);
         }},
        {"triangles past the indices", [](auto&, auto&, Fx::SubMesh& s) { s.firstTriangle = 1; }},
        {"an index past the vertices", [](auto&, Fx::IndexBuffer& ib, auto&) { ib.indices[5] = 4; }},
        {"positions for three vertices",
         [](Fx::VertexBuffer& vb, auto&, auto&) { vb.Positions().data.resize(36); }},
        {"texture coordinates short at the last frame",
         [](Fx::VertexBuffer& vb, auto&, auto&) {
             vb.TexCoords().data.resize(48);
             vb.TexCoords().frameSize = 16;
         }},
    };
    for (const Case& c : cases) {
        PointerTo<Fx::VertexBuffer> vb = Quad(0, 0, 0.5f);
        PointerTo<Fx::IndexBuffer> ib = QuadIndices();
        PointerTo<Fx::SubMesh> part = Part(Flat(255, 255, 255), vb, ib);
        c.craft(*vb, *ib, *part);
        PointerTo<MeshNode> tree = Load(NodeWithParts("quad", {part}));
        Clear(0, 0, 0);
        Draw(*tree);
        EXPECT_TRUE(Near(Center(), 0, 0, 0)) << c.what;
        // A black pixel could also come from a draw that missed the centre, so the part is asked
        // directly as well.
        EXPECT_FALSE(FirstPart(*tree)->IsDrawable(false)) << c.what;
    }
}

TEST_F(MeshRendererTest, InvalidationForgetsWithoutDeleting) {
    PointerTo<Fx::Node> saved = FlatQuadNode("a", 0, 0, 0.5f, 255, 255, 255);
    PointerTo<MeshNode> tree = Load(saved);
    Draw(*tree);
    SubMesh* firstPart = FirstPart(*tree);
    ASSERT_NE(firstPart, nullptr);
    SubMesh& part = *firstPart;
    ASSERT_TRUE(part.staticProgram);
    const GLuint program = part.staticProgram->GetProgram();
    EXPECT_EQ(part.staticLocations.position, glGetAttribLocation(program, "position"));
    EXPECT_EQ(part.staticLocations.modelViewProjection, glGetUniformLocation(program, "modelViewProjection"));
    // A marker name is planted in both places, including the stream that otherwise has no buffer,
    // so the zeros expected below can only come from the invalidation.
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    part.vertexBuffer->streams[VertexBuffer::kSecond].glBuffer = buffer;
    part.indexBuffer->glBuffer = buffer;

    tree->InvalidateGLResources();
    EXPECT_FALSE(part.staticProgram);
    EXPECT_FALSE(part.skinnedProgram);
    // Invalidation forgets names without deleting them: after a context loss, an old name may
    // already belong to an object of the new context.
    EXPECT_TRUE(glIsProgram(program));
    EXPECT_EQ(part.vertexBuffer->streams[VertexBuffer::kSecond].glBuffer, 0u);
    EXPECT_EQ(part.indexBuffer->glBuffer, 0u);
    glDeleteBuffers(1, &buffer);
    // Since invalidation deleted nothing, the test deletes these itself. The pool has to be
    // invalidated before the next draw, as it could otherwise hand out the program deleted here.
    glDeleteProgram(program);

    // Programs come back from a rebuilt pool on the next draw.
    m_ctx.programPool->InvalidateAll();
    Clear(0, 0, 0);
    Draw(*tree);
    ASSERT_TRUE(part.staticProgram);
    EXPECT_NE(part.staticProgram->GetProgram(), 0u);
    EXPECT_TRUE(Near(Center(), 255, 255, 255));
}

TEST_F(MeshRendererTest, GeometryGoesIntoGLBuffersOnceAndAgainAfterAContextLoss) {
    PointerTo<MeshNode> tree = Load(FlatQuadNode("a", 0, 0, 0.5f, 255, 255, 255));
    SubMesh* firstPart = FirstPart(*tree);
    ASSERT_NE(firstPart, nullptr);
    SubMesh& part = *firstPart;
    // The part is captured by reference, so each call reads the handles as they are at that
    // moment.
    auto handles = [&part] {
        return std::vector<GLuint>{part.vertexBuffer->streams[VertexBuffer::kPositions].glBuffer,
                                   part.vertexBuffer->streams[VertexBuffer::kTexCoords].glBuffer,
                                   part.indexBuffer->glBuffer};
    };
    Draw(*tree);
    const std::vector<GLuint> first = handles();
    // A name counts as a buffer for `glIsBuffer` only once it has been bound, which is a stronger
    // check than being nonzero.
    for (GLuint handle : first) {
        EXPECT_TRUE(glIsBuffer(handle)) << handle;
    }
    // The second stream holds nothing and gets no buffer.
    EXPECT_EQ(part.vertexBuffer->streams[VertexBuffer::kSecond].glBuffer, 0u);
    Draw(*tree);
    // Unchanged names show that the second draw reused the buffers instead of making new ones.
    EXPECT_EQ(handles(), first);

    tree->InvalidateGLResources();
    EXPECT_EQ(handles(), std::vector<GLuint>(3, 0u));
    m_ctx.programPool->InvalidateAll();
    Clear(0, 0, 0);
    Draw(*tree);
    for (GLuint handle : handles()) {
        EXPECT_TRUE(glIsBuffer(handle)) << handle;
    }
    EXPECT_TRUE(Near(Center(), 255, 255, 255));

    // Trees the pool keeps, in either caching mode, forget theirs when the pool is told of the loss.
    for (bool weak : {false, true}) {
        PointerTo<Engine::MeshPool> pool;
        pool.Create()->SetWeakCaching(weak, true);
        const std::string path = m_dir.File(weak ? "pooled_weak.vym" : "pooled.vym");
        ASSERT_TRUE(Fx::SaveMeshFile(path, FlatQuadNode("a", 0, 0, 0.5f, 255, 255, 255)));
        // The test's own pointer keeps the tree alive, whichever way the pool caches it. The tree
        // is then drawn before the invalidation, because handles that were never set would pass
        // the zero checks.
        PointerTo<MeshNode> pooled = pool->GetMesh(path);
        ASSERT_TRUE(pooled);
        Draw(*pooled);
        SubMesh* firstPooledPart = FirstPart(*pooled);
        ASSERT_NE(firstPooledPart, nullptr);
        SubMesh& pooledPart = *firstPooledPart;
        EXPECT_NE(pooledPart.indexBuffer->glBuffer, 0u);
        EXPECT_TRUE(pooledPart.staticProgram);
        pool->InvalidateGLResources();
        EXPECT_EQ(pooledPart.indexBuffer->glBuffer, 0u) << weak;
        EXPECT_EQ(pooledPart.vertexBuffer->streams[VertexBuffer::kPositions].glBuffer, 0u) << weak;
        EXPECT_FALSE(pooledPart.staticProgram) << weak;
        // Lets the next round build its programs anew.
        m_ctx.programPool->InvalidateAll();
    }
}

TEST_F(MeshRendererTest, RestoreRenderStateUndoesTheFlags) {
    // Blending, equation and culling are each set to the opposite of what the restore should
    // leave, so all three flags have to act.
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
    glDisable(GL_CULL_FACE);
    SubMesh::RestoreRenderState(true, true, true);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint equation = 0;
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation);
    EXPECT_EQ(equation, GL_FUNC_ADD);
    // With all flags false the call must change nothing, so blending stays on until the test turns
    // it off.
    glEnable(GL_BLEND);
    SubMesh::RestoreRenderState(false, false, false);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// A model and an animation file through the pool: the animated bone carries the skinned quad.
TEST_F(MeshRendererTest, AnimatedSkinnedModelEndToEnd) {
    const std::string model = m_dir.File("hero.vym");
    const std::string walk = m_dir.File("hero_walk.vya");
    ASSERT_TRUE(
        Fx::SaveMeshFile(model, SkinnedQuad(1, Repeat("\xff", 4), std::string(4, '\0'), 1, {{0, 0}})));
    // The animation tree repeats the model's node names, "Root" and "Bone0", because a pose finds
    // its nodes by name.
    PointerTo<Fx::Node> animation = Fx::Node::Named("Root");
    // The move runs from (-0.5, 0) at time 0 to (0.5, 0.5) at time 1. At 0.75 that gives x = -0.5
    // + 0.75 = 0.25 and y = 0.375; at 0.25 it gives (-0.25, 0.125).
    Fx::Node::Add(animation, Fx::Node::Named("Bone0"))->binder =
        Fx::Binder::Move({{0, {-0.5f, 0, 0}}, {1, {0.5f, 0.5f, 0}}});
    ASSERT_TRUE(Fx::SaveMeshFile(walk, animation));

    PointerTo<Engine::MeshPool> pool;
    pool.Create()->Initialize(m_ctx.texturePool, m_ctx.programPool);
    PointerTo<MeshNode> hero = pool->GetMesh(model);
    PointerTo<MeshNode> pose = pool->GetMesh(walk);
    ASSERT_TRUE(hero && pose);
    EXPECT_FLOAT_EQ(pose->GetDuration(), 1.0f);
    struct Frame {
        float time;
        float x;
        float y;
    };
    // The later time comes first, so sampling must also work when time goes backwards.
    for (const Frame& f : {Frame{0.75f, 0.25f, 0.375f}, Frame{0.25f, -0.25f, 0.125f}}) {
        // The animation tree is sampled first, then its pose is applied to the model, then the
        // model is rendered. `Draw` is not used here, because its `UpdateWorldMatrix` would
        // compute the matrices again from the model's own nodes and lose the pose.
        pose->Animate(false, false, f.time);
        hero->ApplyPose(Fx::Identity(), pose.Get());
        Clear(0, 0, 0);
        hero->Render(m_ctx);
        EXPECT_TRUE(Near(ReadPixel(PixelOf(f.x), PixelOf(f.y)), 255, 0, 0)) << f.time;
        // Around x = 0.25 the quad covers 0.05 to 0.45, so the mirrored point must stay
        // background.
        EXPECT_TRUE(Near(ReadPixel(PixelOf(-f.x), PixelOf(f.y)), 0, 0, 0)) << f.time;
    }
}

} // namespace MeshRendererTests
} // namespace
