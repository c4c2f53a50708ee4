#include "engine/ui/UIView.h"

#include "engine/render/GLTexture.h"
#include "engine/resources/ResourceManager.h"
#include "tests/engine/ui/UIFixture.h"

#include <GLES2/gl2.h>

#include <string>

namespace {
namespace UIViewTests {

using Engine::PointerTo;
using Game::UINode;
using Game::UIRect;
using Game::UIView;
using TestSupport::Rgba;

// The 160 x 90 surface shows 11.111 x 6.25 UI units: 14.4 pixels a unit, as the frame set's texels.
constexpr float kUnit = 1.0f / 14.4f;

class UIViewTest : public TestSupport::UIFixture {
protected:
    // An image node of w x h pixels whose top-left corner is at pixel offset (px, py) from the screen's
    // centre (y down), showing `cut` of the frame set.
    PointerTo<UINode> MakeImage(const std::string& name, float px, float py, float w, float h,
                                const char* cut, uint32_t flags = 0) {
        PointerTo<UINode> node =
            MakeNode(name, UIRect(px * kUnit, -py * kUnit, w * kUnit, h * kUnit), "Image");
        node->SetFlags(flags);
        node->GetView()->SetCutFile("ux/frame.vyc");
        node->GetView()->SetCutName(cut);
        return node;
    }

    // The pixel at offset (px, py) pixels from the screen's centre, y down.
    Rgba At(float px, float py) { return PixelAt((px + 0.5f) * kUnit, -(py + 0.5f) * kUnit); }

    // Red, green and blue within the tolerance (alpha blends into the surface's alpha too).
    static bool Near(const Rgba& a, const Rgba& b, int tolerance = 3) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(a[i] - b[i]) > tolerance) {
                return false;
            }
        }
        return true;
    }

    static std::string Str(const Rgba& c) {
        return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + "," +
               std::to_string(c[3]);
    }
};

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kYellow{255, 255, 0, 255};
const Rgba kGrey{128, 128, 128, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

TEST_F(UIViewTest, DefaultsAndTheStateBitsOfTheSetters) {
    PointerTo<UIView> view;
    view.Create();
    EXPECT_EQ(view->GetState(), 0x08);
    EXPECT_FLOAT_EQ(view->GetPixelsPerUnit(), 115.2f);
    EXPECT_STREQ(view->GetTypeName(), "UIView");
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(view->GetColor()[i], 1);
    }

    view->SetCutName("a");
    EXPECT_EQ(view->GetState(), 0x08);
    view->SetTextureFile("ux/frame.png");
    EXPECT_EQ(view->GetState(), 0x0B);
    EXPECT_EQ(view->GetCutName(), "");
    view->SetCutFile("ux/frame.vyc");
    EXPECT_EQ(view->GetState(), 0x01);
    EXPECT_EQ(view->GetTextureFile(), "");
    view->SetTexture(PointerTo<Engine::GLTexture>());
    EXPECT_EQ(view->GetState(), 0x0F);
    view->SetCutName("b");
    EXPECT_EQ(view->GetState(), 0x0E);
    view->SetCutId(9);
    view->SetCutName("b");
    EXPECT_EQ(view->GetCutId(), 9u); // the same name changes nothing

    // Reset keeps the cut name and the high state bits.
    view->Reset();
    EXPECT_EQ(view->GetState(), 0x08);
    EXPECT_EQ(view->GetCutName(), "b");
    EXPECT_EQ(view->GetCutFile(), "");
}

TEST_F(UIViewTest, ACutIsLookedUpAgainOnlyWhenItsNameChanges) {
    WriteFrameSet();
    m_dir.Write("res/ux/other.vyc", "Version 3\nTexture ux/frame.png\nWidth 32\nHeight 32\nFit 0\nWorld 20\n"
                                    "PixelsPerUnit 14.4\nName Id Left Top Right Bottom BL BT BR BB PX PY\n"
                                    "frame\n5 16 16 32 32 0 0 0 0 24 24\n");
    PointerTo<UIView> view;
    view.Create();
    view->SetCutFile("ux/frame.vyc");
    view->SetCutName("corner");
    view->ResolveCut(true);
    EXPECT_EQ(view->GetCutId(), 3u);
    EXPECT_FLOAT_EQ(view->GetTextureRect()[2], 0.25f);
    EXPECT_FLOAT_EQ(view->GetPixelsPerUnit(), 14.4f);
    bool empty = true;
    const UIRect content = view->GetContentRect(&empty);
    EXPECT_FALSE(empty);
    EXPECT_NEAR(content.width, 8 * kUnit, 1e-5);
    EXPECT_NEAR(content.x, -4 * kUnit, 1e-5);

    // Another set, same cut name: the old rectangle stays.
    view->SetCutFile("ux/other.vyc");
    view->ResolveCut(true);
    EXPECT_FLOAT_EQ(view->GetTextureRect()[2], 0.25f);
    view->SetCutName("frame");
    view->ResolveCut(true);
    EXPECT_FLOAT_EQ(view->GetTextureRect()[0], 0.5f);
    EXPECT_EQ(view->GetCutId(), 5u);

    // A cut the set lacks: the "Not Found" placeholder, which is empty.
    view->SetCutName("nothing");
    view->GetContentRect(&empty);
    EXPECT_EQ(view->GetCutName(), "Not Found");
    EXPECT_TRUE(empty);
    EXPECT_FALSE(view->HasNineSlice());
    view->SetCutFile("ux/frame.vyc");
    view->SetCutName("frame");
    EXPECT_TRUE(view->HasNineSlice());
}

TEST_F(UIViewTest, SetCutFileByIdRefusesNamesPastTheBuffer) {
    // Name files hold short names; longer ones can only be added in code, and must not overrun the buffer.
    Game::GameDataNameTable& table = Game::GameDataNameTable::GetInstance();
    table.AddEntry(0, 500, "ux/frame.vyc");
    table.AddEntry(0, 501, std::string(199, 'n'));
    table.AddEntry(0, 502, std::string(200, 'n'));
    PointerTo<UIView> view;
    view.Create();
    EXPECT_TRUE(view->SetCutFileById(500));
    EXPECT_EQ(view->GetCutFile(), "ux/frame.vyc");
    EXPECT_TRUE(view->SetCutFileById(501));
    EXPECT_EQ(view->GetCutFile().size(), 199u);
    EXPECT_FALSE(view->SetCutFileById(502));
    EXPECT_EQ(view->GetCutFile().size(), 199u);
    // An id without a name gives the table's message, which names no file.
    EXPECT_TRUE(view->SetCutFileById(77));
    EXPECT_NE(view->GetCutFile().find("77"), std::string::npos);
}

TEST_F(UIViewTest, ACutWithoutBordersDrawsOneQuadStretchedToItsNode) {
    WriteFrameSet();
    // A 64 x 32 pixel node, stretched in both directions: the whole atlas scaled 2 x 1.
    PointerTo<UINode> node = MakeImage("plain", -32, -16, 64, 32, "plain");
    Draw(*node);
    EXPECT_EQ(At(-32, -16), kRed);
    EXPECT_EQ(At(-17, -9), kRed);
    EXPECT_EQ(At(31, -16), kGreen);
    EXPECT_EQ(At(-32, 15), kBlue);
    EXPECT_EQ(At(31, 15), kYellow);
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(-33, 0), kBlack);
    EXPECT_EQ(At(32, 0), kBlack);
}

TEST_F(UIViewTest, BordersKeepTheCornersAtNaturalSize) {
    WriteFrameSet();
    PointerTo<UINode> node = MakeImage("frame", -32, -24, 64, 48, "frame");
    Draw(*node);
    // 8-pixel corners at each corner of the 64 x 48 node; grey edges between; a white centre.
    EXPECT_EQ(At(-32, -24), kRed);
    EXPECT_EQ(At(-25, -17), kRed);
    EXPECT_EQ(At(-24, -24), kGrey);
    EXPECT_EQ(At(24, -17), kGreen);
    EXPECT_EQ(At(31, -24), kGreen);
    EXPECT_EQ(At(23, -24), kGrey);
    EXPECT_EQ(At(-32, 23), kBlue);
    EXPECT_EQ(At(-25, 16), kBlue);
    EXPECT_EQ(At(31, 23), kYellow);
    EXPECT_EQ(At(-32, 0), kGrey);
    EXPECT_EQ(At(0, -24), kGrey);
    EXPECT_EQ(At(-23, -15), kWhite);
    EXPECT_EQ(At(22, 14), kWhite);
    EXPECT_EQ(At(32, 0), kBlack);

    // Mirrored left to right, corners included.
    node->SetFlag(UINode::kFlagMirrorX, true);
    node->InvalidateTransform(false, false);
    Draw(*node);
    EXPECT_EQ(At(-32, -24), kGreen);
    EXPECT_EQ(At(31, -24), kRed);
    EXPECT_EQ(At(-32, 23), kYellow);
    EXPECT_EQ(At(31, 23), kBlue);
    EXPECT_EQ(At(0, 0), kWhite);

    // Mirrored top to bottom too.
    node->SetFlag(UINode::kFlagMirrorY, true);
    node->InvalidateTransform(false, false);
    Draw(*node);
    EXPECT_EQ(At(-32, -24), kYellow);
    EXPECT_EQ(At(31, 23), kRed);
}

TEST_F(UIViewTest, DarknessAndColourScaleTheDrawingColour) {
    WriteFrameSet();
    struct Case {
        float darkness;
        float colour[4];
        Rgba expected; // over black, blended by alpha
    };
    const Case cases[] = {
        {0, {1, 1, 1, 1}, {255, 255, 255, 255}},    {0.5f, {1, 1, 1, 1}, {128, 128, 128, 255}},
        {1, {1, 1, 1, 1}, {0, 0, 0, 255}},          {0, {1, 0.5f, 0, 1}, {255, 128, 0, 255}},
        {0, {1, 1, 1, 0.5f}, {128, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        PointerTo<UINode> node = MakeImage("plain", -16, -16, 32, 32, "plain", 0x3);
        node->GetView()->SetDarkness(c.darkness);
        node->GetView()->SetColor(c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
        Draw(*node);
        EXPECT_TRUE(Near(At(0, 0), c.expected)) << c.darkness << ": " << Str(At(0, 0));
    }
    // A tinted node tints its subtree.
    PointerTo<UINode> parent = MakeNode("parent", UIRect(-1, 1, 2, 2));
    const float tint[4] = {0, 1, 1, 1};
    parent->SetTintColor(tint);
    parent->AddChild(MakeImage("plain", -16, -16, 32, 32, "plain", 0x3), true);
    Draw(*parent);
    EXPECT_EQ(At(0, 0), (Rgba{0, 255, 255, 255}));
}

TEST_F(UIViewTest, HiddenAndOffScreenNodesAreNotDrawn) {
    WriteFrameSet();
    PointerTo<UINode> node = MakeImage("plain", -16, -16, 32, 32, "plain", 0x3);
    node->SetFlag(UINode::kFlagHidden, true);
    Draw(*node);
    EXPECT_EQ(At(0, 0), kBlack);
    Game::UIRenderContext context = MakeContext();
    context.renderHidden = 1;
    node->Render(context);
    EXPECT_EQ(At(0, 0), kWhite);

    // Outside the clip rectangle: culled with its subtree.
    node->SetFlag(UINode::kFlagHidden, false);
    Game::UIRenderContext culled = MakeContext();
    culled.clipRect = UIRect(100, 100, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    node->Render(culled);
    EXPECT_EQ(At(0, 0), kBlack);
}

TEST_F(UIViewTest, ClippingNodesScissorTheirSubtreeAndRestoreTheBox) {
    WriteFrameSet();
    // outer clips to a 40 x 40 square; inner (a child) clips to a 10 x 10 square at its top-left, which
    // replaces the outer box rather than narrowing it; a sibling after inner is clipped by outer again.
    PointerTo<UINode> outer = MakeNode("outer", UIRect(-20 * kUnit, 20 * kUnit, 40 * kUnit, 40 * kUnit));
    outer->SetFlag(UINode::kFlagClip, true);
    PointerTo<UINode> inner = MakeNode("inner", UIRect(-20 * kUnit, 20 * kUnit, 10 * kUnit, 10 * kUnit));
    inner->SetFlag(UINode::kFlagClip, true);
    // Children's rectangles are relative to their parent's centre.
    // Children reaching past a clipping node are left out of its bounds, so its box is its own rectangle.
    PointerTo<UINode> innerImage = MakeImage("wide", -30, -30, 60, 60, "plain", UINode::kFlagOutOfBounds);
    inner->AddChild(innerImage, true);
    PointerTo<UINode> sibling = MakeImage("sibling", -30, -30, 60, 60, "plain", UINode::kFlagOutOfBounds);
    outer->AddChild(inner, true);
    outer->AddChild(sibling, true);

    glDisable(GL_SCISSOR_TEST);
    glScissor(1, 2, 3, 4);
    Draw(*outer);
    // The sibling fills outer's box and no more.
    EXPECT_NE(At(0, 0), kBlack);
    EXPECT_NE(At(19, 19), kBlack);
    EXPECT_EQ(At(21, 0), kBlack);
    EXPECT_EQ(At(0, -21), kBlack);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 1);
    EXPECT_EQ(box[3], 4);

    // Only inner's subtree: its box alone.
    sibling->SetFlag(UINode::kFlagHidden, true);
    Draw(*outer);
    EXPECT_NE(At(-16, -16), kBlack);
    EXPECT_EQ(At(-5, -5), kBlack);
    EXPECT_EQ(At(5, 5), kBlack);
}

TEST_F(UIViewTest, MissingTexturesAndPoolsStillDraw) {
    // A set whose atlas file is missing draws the pool's black placeholder.
    m_dir.Write("res/ux/lost.vyc", "Version 3\nTexture ux/lost.png\nWidth 32\nHeight 32\nFit 0\nWorld 20\n"
                                   "PixelsPerUnit 14.4\nName Id Left Top Right Bottom BL BT BR BB PX PY\n"
                                   "a\n1 0 0 32 32 0 0 0 0 16 16\n");
    PointerTo<UINode> node =
        MakeNode("lost", UIRect(-16 * kUnit, 16 * kUnit, 32 * kUnit, 32 * kUnit), "Image");
    node->SetFlags(0);
    node->GetView()->SetCutFile("ux/lost.vyc");
    node->GetView()->SetCutName("a");
    glClearColor(0, 0, 1, 1);
    const Game::UIRenderContext context = MakeContext();
    glClear(GL_COLOR_BUFFER_BIT);
    node->Render(context);
    EXPECT_EQ(At(0, 0), kBlack);

    // Without a texture pool the view has no texture and draws the context's white texture.
    Manager().Clear();
    PointerTo<UINode> bare =
        MakeNode("bare", UIRect(-16 * kUnit, 16 * kUnit, 32 * kUnit, 32 * kUnit), "Image");
    bare->SetFlags(0);
    bare->GetView()->SetCutFile("ux/lost.vyc");
    bare->GetView()->SetCutName("a");
    glClear(GL_COLOR_BUFFER_BIT);
    bare->Render(context);
    EXPECT_FALSE(bare->GetView()->GetTexture());
    EXPECT_EQ(At(0, 0), kWhite);

    // A view without an image draws nothing.
    PointerTo<UINode> none = MakeNode("none", UIRect(-1, 1, 2, 2), "Image");
    glClear(GL_COLOR_BUFFER_BIT);
    none->Render(context);
    EXPECT_EQ(At(0, 0), kBlue);
    bool empty = false;
    none->GetView()->GetContentRect(&empty);
    EXPECT_TRUE(empty);
}

TEST_F(UIViewTest, TheTextureIsLoadedAgainAfterAContextLoss) {
    WriteFrameSet();
    PointerTo<UINode> node = MakeImage("plain", -16, -16, 32, 32, "plain", 0x3);
    Draw(*node);
    PointerTo<Engine::GLTexture> before = node->GetView()->GetTexture();
    ASSERT_TRUE(before);
    const unsigned name = before->GetHandle();
    ASSERT_NE(name, 0u);

    node->InvalidateGLResources();
    EXPECT_EQ(before->GetHandle(), 0u);
    EXPECT_EQ(glIsTexture(name), GL_TRUE); // forgotten, not deleted
    Game::ResourceManager::GetInstance()->InvalidateGLResources();
    Draw(*node);
    PointerTo<Engine::GLTexture> after = node->GetView()->GetTexture();
    ASSERT_TRUE(after);
    EXPECT_FALSE(after == before);
    EXPECT_NE(after->GetHandle(), 0u);
    EXPECT_EQ(At(0, 0), kWhite);
    glDeleteTextures(1, &name);
}

} // namespace UIViewTests
} // namespace
