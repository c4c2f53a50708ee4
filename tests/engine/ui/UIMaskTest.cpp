/*
 * Draws small trees with mask views onto a surface of 160 x 90 pixels and reads pixels back to see
 * where children appear. The fixture class writes two images and their cut sets, then builds masks
 * and single-coloured fills from them. Masks work through the depth buffer, so after drawing,
 * ExpectUIStateAndFarDepth checks that the buffer is back at far and that the GL state is what the
 * UI draws with. Further tests cover shared programs, a replaced context, presses and copies.
 */
#include "engine/ui/UIMask.h"

#include "engine/render/GLProgram.h"
#include "tests/engine/ui/UIFixture.h"

#include <cmath>
#include <string>

namespace {
namespace UIMaskTests {

using Engine::PointerTo;
using Game::UIMask;
using Game::UINode;
using Game::UIRect;
using TestSupport::Rgba;

// One texel of the sets below is one pixel of the 160 x 90 surface.
constexpr float kPixel = 1.0f / 14.4f;
const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

class UIMaskTest : public TestSupport::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // 32 x 32 texels: an opaque green disc of radius 12 about the centre; around it alpha 20 (below 0.1)
        // on the left half and 30 (above 0.1) on the right half.
        WriteImage("ux/disc.png", 32, 32, [](int x, int y) {
            const float dx = static_cast<float>(x) + 0.5f - 16;
            const float dy = static_cast<float>(y) + 0.5f - 16;
            if (dx * dx + dy * dy <= 144) {
                return Rgba{0, 255, 0, 255};
            }
            // 20 / 255 is about 0.078 and 30 / 255 about 0.118, one on each side of the 0.1 alpha
            // limit. The two halves differ in nothing else, so a different result there comes from
            // the limit.
            return Rgba{0, 255, 0, static_cast<uint8_t>(x < 16 ? 20 : 30)};
        });
        WriteImage("ux/solid.png", 4, 4, [](int x, int) {
            return x < 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        });
        // 14.4 pixels per unit is the inverse of kPixel, so the 32-texel cut measures 32 / 14.4 =
        // 2.22 units, which is 32 pixels on screen.
        m_dir.Write("res/ux/masks.vyc", "Version 3\n"
                                        "Texture ux/disc.png\n"
                                        "Width 32\n"
                                        "Height 32\n"
                                        "Fit 0\n"
                                        "World 20\n"
                                        "PixelsPerUnit 14.4\n"
                                        "Name Id Left Top Right Bottom BL BT BR BB PX PY\n"
                                        "disc\n"
                                        "1 0 0 32 32 0 0 0 0 16 16\n");
        m_dir.Write("res/ux/solid.vyc", "Version 3\n"
                                        "Texture ux/solid.png\n"
                                        "Width 4\n"
                                        "Height 4\n"
                                        "Fit 0\n"
                                        "World 20\n"
                                        "PixelsPerUnit 14.4\n"
                                        "Name Id Left Top Right Bottom BL BT BR BB PX PY\n"
                                        "red\n"
                                        "1 0 0 2 4 0 0 0 0 1 2\n"
                                        "blue\n"
                                        "2 2 0 4 4 0 0 0 0 3 2\n");
        m_root = MakeNode("root", m_manager->GetUIScreenRect());
    }

    void TearDown() override {
        m_root.Release();
        UIFixture::TearDown();
    }

    // A disc mask of 32 x 32 pixels centred `dx` pixels right of the screen's centre, under `parent`.
    PointerTo<UINode> AddMask(UINode& parent, const std::string& name, float dx) {
        // The rectangle gives left, top, width and height with y pointing up. For dx = 12 it runs
        // from -4 to 28 pixels across and from 16 down to -16.
        PointerTo<UINode> mask =
            MakeNode(name, UIRect((dx - 16) * kPixel, 16 * kPixel, 32 * kPixel, 32 * kPixel), "Mask");
        mask->SetFlags(UINode::kFlagOutOfBounds);
        mask->GetView()->SetCutFile("ux/masks.vyc");
        mask->GetView()->SetCutId(1);
        parent.AddChild(mask, true);
        return mask;
    }

    // A plain image of one colour (cut 1 red, 2 blue) over the UI rectangle, under `parent`.
    PointerTo<UINode> AddImage(UINode& parent, const std::string& name, const UIRect& rect, int cut) {
        PointerTo<UINode> image = MakeNode(name, rect, "Image");
        image->SetFlags(UINode::kFlagOutOfBounds);
        image->GetView()->SetCutFile("ux/solid.vyc");
        image->GetView()->SetCutId(static_cast<uint32_t>(cut));
        parent.AddChild(image, true);
        return image;
    }

    // Clears colour and depth, then draws the tree with the UI's state.
    void DrawTree() {
        // glClear obeys the depth mask, so writes must be on for the clear to reach the depth
        // buffer. They go off again because the UI draws without depth writes.
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClearDepthf(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        m_root->Render(MakeContext());
        glFinish();
    }

    // The pixel `dx`, `dy` pixels from the screen's centre (y up).
    Rgba At(float dx, float dy) const { return PixelAt(dx * kPixel, dy * kPixel); }

    // The UI's drawing state and a depth buffer back at far everywhere: a quad over the whole screen drawn
    // with GL_LESS at the UI's depth passes at every pixel.
    void ExpectUIStateAndFarDepth() {
        GLint value = 0;
        // Must be read before MakeContext, which makes the UI's program current and would hide a
        // program left behind by a mask.
        glGetIntegerv(GL_CURRENT_PROGRAM, &value);
        GLint uiProgram = 0;
        MakeContext();
        glGetIntegerv(GL_CURRENT_PROGRAM, &uiProgram);
        EXPECT_EQ(value, uiProgram);
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        glGetIntegerv(GL_DEPTH_FUNC, &value);
        EXPECT_EQ(value, GL_LESS);
        GLboolean writes[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
        glGetBooleanv(GL_COLOR_WRITEMASK, writes);
        EXPECT_TRUE(writes[0] && writes[1] && writes[2] && writes[3]);
        GLboolean depthWrites = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_FALSE(depthWrites);

        // Not added under m_root, so no mask applies to it and depth alone decides where it shows.
        PointerTo<UINode> cover = MakeNode("cover", m_manager->GetUIScreenRect(), "Image");
        cover->SetFlags(0);
        cover->GetView()->SetCutFile("ux/solid.vyc");
        cover->GetView()->SetCutId(1);
        const Game::UIRenderContext context = MakeContext();
        glClearColor(0, 0, 0, 1);
        // Clears colour only: the depth values left by the last DrawTree are what is being
        // examined.
        glClear(GL_COLOR_BUFFER_BIT);
        // Switched on after MakeContext, for this one draw. A pixel whose depth was left nearer
        // than the cover hides it there and stays black.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        cover->Render(context);
        glDisable(GL_DEPTH_TEST);
        glFinish();
        int misses = 0;
        std::string rows;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::string pixels(static_cast<std::size_t>(m_width * m_height * 4), '\0');
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            // Looks at the red byte of each RGBA pixel: 255 where the red cover was drawn, 0 where
            // depth held it back. The cast matters because char may be signed, which would turn
            // 255 into -1.
            misses += static_cast<uint8_t>(pixels[i]) != 255 ? 1 : 0;
        }
        EXPECT_EQ(misses, 0);
    }

    PointerTo<UINode> m_root;
};

TEST_F(UIMaskTest, ChildrenShowOnlyWhereTheMaskIsOpaqueAndTheMaskNeverShows) {
    PointerTo<UINode> mask = AddMask(*m_root, "mask", 0);
    // 4 units are 57.6 pixels, so the fill reaches 28.8 pixels each way from the centre. The
    // probes all lie on it, and black can come only from the mask.
    AddImage(*mask, "fill", UIRect(-2, 2, 4, 4), 1);
    DrawTree();
    struct Probe {
        const char* what;
        float dx;
        float dy;
        Rgba expected;
    };
    // (-9, 6) is about 10.8 pixels from the centre, within the radius of 12. The corner probes are
    // 19.8 away, outside the disc but inside the 32 x 32 image, where the faint alpha decides.
    const Probe probes[] = {
        {"centre", 0, 0, kRed},
        {"inside the disc", -9, 6, kRed},
        {"left corner, alpha 20", -14, 14, kBlack},
        {"right corner, alpha 30", 14, -14, kRed},
        {"outside the image", -20, 0, kBlack},
        {"outside the image, right", 20, 0, kBlack},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(At(p.dx, p.dy), p.expected) << p.what;
    }
    // No green anywhere: the mask's own colours never reach the screen.
    for (int x = 0; x < m_width; x += 2) {
        for (int y = 0; y < m_height; y += 2) {
            ASSERT_EQ(ReadPixel(x, y)[1], 0) << x << "," << y;
        }
    }
    ExpectUIStateAndFarDepth();
}

TEST_F(UIMaskTest, SiblingMasksShareTheProgramsAndEachClipsItsOwnChildren) {
    PointerTo<UINode> left = AddMask(*m_root, "left", -30);
    // A child's rectangle is measured from its parent's centre: this fill spans -50 to -10 pixels
    // on screen and covers the whole mask image.
    AddImage(*left, "left_fill", UIRect(-20 * kPixel, 25 * kPixel, 40 * kPixel, 50 * kPixel), 1);
    PointerTo<UINode> right = AddMask(*m_root, "right", 30);
    AddImage(*right, "right_fill", UIRect(-20 * kPixel, 25 * kPixel, 40 * kPixel, 50 * kPixel), 2);
    DrawTree();
    EXPECT_EQ(At(-30, 0), kRed);
    EXPECT_EQ(At(-44, 14), kBlack);
    EXPECT_EQ(At(-30, 20), kBlack);
    EXPECT_EQ(At(30, 0), kBlue);
    EXPECT_EQ(At(16, 14), kBlack);
    EXPECT_EQ(At(30, -20), kBlack);

    const auto* a = static_cast<UIMask*>(left->GetView().Get());
    const auto* b = static_cast<UIMask*>(right->GetView().Get());
    ASSERT_TRUE(a->GetMarkProgram().program);
    EXPECT_EQ(a->GetMarkProgram().program.Get(), b->GetMarkProgram().program.Get());
    EXPECT_EQ(a->GetClearProgram().program.Get(), b->GetClearProgram().program.Get());
    EXPECT_NE(a->GetMarkProgram().program.Get(), a->GetClearProgram().program.Get());
    EXPECT_GE(a->GetMarkProgram().positionAttrib, 0);
    EXPECT_GE(a->GetClearProgram().matrixUniform, 0);
    ExpectUIStateAndFarDepth();
}

TEST_F(UIMaskTest, AMaskInsideAMaskClipsToBothAndLeavesTheOuterInForce) {
    PointerTo<UINode> outer = AddMask(*m_root, "outer", 0);
    // The inner centre lies 12 pixels right of the outer one, so the two discs overlap from 0 to
    // 12 pixels across.
    PointerTo<UINode> inner = AddMask(*outer, "inner", 12);
    AddImage(*inner, "inner_fill", UIRect(-3, 3, 6, 6), 1);
    // The outer mask's later child covers the left half of the screen.
    AddImage(*outer, "later", UIRect(-5, 3, 5, 6), 2);
    DrawTree();
    struct Probe {
        const char* what;
        float dx;
        float dy;
        Rgba expected;
    };
    // The first probe is 6 pixels from both centres. (4, 10) is 10.8 from the outer centre but
    // 12.8 from the inner one, on its faint left side. The blue probe at -6 needs the outer mask
    // still in force after the inner one is finished.
    const Probe probes[] = {
        {"both discs", 6, 0, kRed},
        {"both discs, near the outer's edge", 2, 4, kRed},
        {"inner disc only", 22, 0, kBlack},
        {"outer disc only", 4, 10, kBlack},
        {"later child inside the outer disc", -6, 0, kBlue},
        {"later child outside the outer disc", -14, 0, kBlack},
        {"later child far outside", -40, 20, kBlack},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(At(p.dx, p.dy), p.expected) << p.what;
    }
    ExpectUIStateAndFarDepth();
}

TEST_F(UIMaskTest, AChildlessMaskLeavesTheDepthBufferAlone) {
    // With no children there is nothing to clip, so neither colour nor depth may change.
    AddMask(*m_root, "empty", 0);
    DrawTree();
    EXPECT_EQ(At(0, 0), kBlack);
    ExpectUIStateAndFarDepth();
}

TEST_F(UIMaskTest, ProgramsAreMadeAgainAfterAContextLoss) {
    PointerTo<UINode> mask = AddMask(*m_root, "mask", 0);
    AddImage(*mask, "fill", UIRect(-2, 2, 4, 4), 1);
    DrawTree();
    ASSERT_EQ(At(0, 0), kRed);
    auto* view = static_cast<UIMask*>(mask->GetView().Get());
    ASSERT_TRUE(view->GetMarkProgram().program);

    ReplaceContext();
    Game::ResourceManager::GetInstance()->InvalidateGLResources();
    // This tree was built by the test and not loaded through the manager, so it is told about the
    // loss directly.
    m_root->InvalidateGLResources();
    EXPECT_FALSE(view->GetMarkProgram().program);
    EXPECT_FALSE(view->GetClearProgram().program);

    // The calls above emptied the program pointers; this draw has to build the programs again in
    // the new context.
    DrawTree();
    ASSERT_TRUE(view->GetMarkProgram().program);
    EXPECT_NE(view->GetMarkProgram().program->GetProgram(), 0u);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(-14, 14), kBlack);
    EXPECT_EQ(At(-20, 0), kBlack);
    ExpectUIStateAndFarDepth();
}

TEST_F(UIMaskTest, TakesPressesInsideThatNoChildTook) {
    PointerTo<UINode> mask = AddMask(*m_root, "mask", 0);
    AddImage(*mask, "fill", UIRect(-2, 2, 4, 4), 1);
    struct Case {
        uint32_t flags;
        float dx;
        bool began;
        bool ended;
        bool moved;
        bool taken;
    };
    // The mask's rectangle counts for presses, not its disc: 15 is outside the radius of 12 but
    // within the half width of 16, and 17 is outside both. Ends and moves are not taken, nor is a
    // press while input is disabled.
    const Case cases[] = {
        {0, 0, true, false, false, true},   {0, 15, true, false, false, true},
        {0, 17, true, false, false, false}, {0, 0, false, true, false, false},
        {0, 0, false, false, true, false},  {UINode::kFlagInputDisabled, 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        mask->SetFlags(UINode::kFlagOutOfBounds | c.flags);
        EXPECT_EQ(m_root->OnMouseInput(Touch(c.dx * kPixel, 0, c.began, c.ended, c.moved)), c.taken)
            << c.flags << " " << c.dx;
    }
}

TEST_F(UIMaskTest, CopiesShareThePrograms) {
    PointerTo<UINode> mask = AddMask(*m_root, "mask", 0);
    AddImage(*mask, "fill", UIRect(-2, 2, 4, 4), 1);
    DrawTree();
    auto* view = static_cast<UIMask*>(mask->GetView().Get());
    // The copy is made after a draw, when the programs exist; before that both pointers would be
    // empty and the comparison would show nothing.
    PointerTo<Game::UIView> copy = view->Copy();
    ASSERT_STREQ(copy->GetTypeName(), "UIMask");
    const auto* copied = static_cast<UIMask*>(copy.Get());
    EXPECT_EQ(copied->GetMarkProgram().program.Get(), view->GetMarkProgram().program.Get());
    EXPECT_EQ(copied->GetMarkProgram().textureUniform, view->GetMarkProgram().textureUniform);
    view->Reset();
    EXPECT_FALSE(view->GetMarkProgram().program);
    EXPECT_EQ(view->GetMarkProgram().matrixUniform, 0);
}

} // namespace UIMaskTests
} // namespace
