// A screen of the second widget set written as layout files, loaded through the resource manager, drawn into
// the EGL surface and run frame by frame: a scene view showing a model, masked images, a tooltip and a timer.
#include "engine/core/ChunkedFile.h"
#include "engine/core/IndexTo.h"
#include "engine/core/StringUtil.h"
#include "engine/render/MeshPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UITimer.h"
#include "engine/ui/UITooltip.h"
#include "tests/engine/render/MeshModels.h"
#include "tests/engine/ui/UIFixture.h"
#include "devworld/LayoutWriter.h"

#include <string>

namespace {
namespace UIWidgetsEndToEndTests {

namespace Fx = TestSupport::MeshFixture;
using Engine::PointerTo;
using Game::UINode;
using Game::UIRect;
using TestSupport::LayoutWriter;
using TestSupport::Rgba;

const Rgba kBlack{0, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kGreen{0, 255, 0, 255};
// One texel of the sets is one pixel of the 160 x 90 surface.
constexpr float kPixel = 1.0f / 14.4f;

class UIWidgetsEndToEndTest : public TestSupport::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        UseDefaultFont();
        WriteArt();
        WriteModel();
        WriteRowLayout();
        WriteScreen();
    }

    void TearDown() override {
        m_manager->GetTaskQueue()->Clear();
        UIFixture::TearDown();
    }

    void WriteArt() {
        // An opaque disc of radius 12 on a transparent ground, 32 x 32.
        WriteImage("ux/disc.png", 32, 32, [](int x, int y) {
            const float dx = static_cast<float>(x) + 0.5f - 16;
            const float dy = static_cast<float>(y) + 0.5f - 16;
            return dx * dx + dy * dy <= 144 ? Rgba{255, 255, 255, 255} : Rgba{255, 255, 255, 0};
        });
        WriteImage("ux/solid.png", 4, 4, [](int x, int) {
            return x < 2 ? Rgba{0, 0, 255, 255} : Rgba{0, 255, 0, 255};
        });
        WriteCutSet("ux/masks.vyc", "ux/disc.png", 32, "disc\n1 0 0 32 32 0 0 0 0 16 16\n");
        WriteCutSet("ux/solid.vyc", "ux/solid.png", 4,
                    "blue\n1 0 0 2 4 0 0 0 0 1 2\ngreen\n2 2 0 4 4 0 0 0 0 3 2\n");
    }

    void WriteCutSet(const std::string& name, const std::string& texture, int size, const std::string& cuts) {
        const std::string side = std::to_string(size);
        m_dir.Write("res/" + name, "Version 3\nTexture " + texture + "\nWidth " + side + "\nHeight " + side +
                                       "\nFit 0\nWorld 20\nPixelsPerUnit 14.4\n"
                                       "Name Id Left Top Right Bottom BL BT BR BB PX PY\n" +
                                       cuts);
    }

    // A red model of three crossed double-sided squares of half-size 0.5, seen from any side.
    void WriteModel() {
        using namespace MeshModels;
        PointerTo<Fx::Node> root = Fx::Node::Named("Root");
        Fx::Node::Add(root, CrossedSquaresNode("body", 0.5f));
        Engine::MakeDirectories(Res("char"));
        ASSERT_TRUE(Fx::SaveMeshFile(Res("char/hero.vym"), root));
    }

    // The tooltip's row layout, id 469, as the game's saver writes it.
    void WriteRowLayout() {
        PointerTo<UINode> row = MakeNode("row", UIRect(0, 0, 0, 0));
        PointerTo<UINode> image = MakeNode("t_image", UIRect(0, 0, 1, 1), "ImageView");
        image->SetFlags(UINode::kFlagOutOfBounds);
        image->GetView()->SetCutFile("ux/solid.vyc");
        image->GetView()->SetCutId(2);
        PointerTo<UINode> text = MakeNode("t_text", UIRect(0, 0, 0, 0), "Textbox");
        text->SetFlags(UINode::kFlagOutOfBounds);
        row->AddChild(image, true);
        row->AddChild(text, true);
        Engine::MakeDirectories(Res("ui"));
        ASSERT_TRUE(Engine::SaveChunkedFile(Res("ui/row.vyu").c_str(), UINode::kTagLayoutRoot, row));
        ASSERT_TRUE(TestSupport::NameTableWriter().Add(469, "ui/row.vyu").Write(m_dir.File("gamedata.dat")));
        Game::GameDataNameTable::GetInstance().Clear();
        Game::GameDataNameTable::GetInstance().Load();
    }

    static LayoutWriter::Node Child(const std::string& name, const std::string& type, float x, float y,
                                    float w, float h, uint32_t flags) {
        LayoutWriter::Node node;
        node.name = name;
        node.typeName = type;
        node.hasView = !type.empty();
        node.rect[0] = x;
        node.rect[1] = y;
        node.rect[2] = w;
        node.rect[3] = h;
        node.flags = flags;
        return node;
    }

    void WriteScreen() {
        const UIRect screen = m_manager->GetUIScreenRect();
        LayoutWriter::Node root = Child("screen", "", screen.x, screen.y, screen.width, screen.height, 0);
        const uint32_t free = UINode::kFlagOutOfBounds;
        // The portrait: 3 x 3 units centred at (-3.5, 1).
        root.children.push_back(Child("portrait", "SceneView", -5, 2.5f, 3, 3, 0));
        // The disc at the centre, its picture reaching past it.
        LayoutWriter::Node mask =
            Child("mask", "Mask", -16 * kPixel, 16 * kPixel, 32 * kPixel, 32 * kPixel, free);
        mask.cutFile = "ux/masks.vyc";
        mask.cutId = 1;
        LayoutWriter::Node picture = Child("picture", "ImageView", -2, 2, 4, 4, free);
        picture.cutFile = "ux/solid.vyc";
        picture.cutId = 1;
        mask.children.push_back(picture);
        root.children.push_back(mask);
        // The tooltip centred at (3.5, -2), its rows from half a unit right of that.
        LayoutWriter::Node tooltip = Child("tooltip", "Tooltip", 2, -1, 3, 2, free);
        LayoutWriter::Node sample = Child("tooltip_sample", "Textbox", 0, 0, 0, 0, UINode::kFlagHidden);
        sample.fontScale = 0.3f;
        tooltip.children.push_back(sample);
        tooltip.children.push_back(Child("tooltip_parent", "", 0.5f, 0, 0, 0, free));
        root.children.push_back(tooltip);
        LayoutWriter::Node timer = Child("timer", "Timer", 3, 3, 2, 0.5f, free);
        timer.text = "0.5";
        timer.actionName = "Timer done.";
        root.children.push_back(timer);
        ASSERT_TRUE(LayoutWriter::Write(Res("ui/screen.vyu"), root));
    }

    void DrawTree(UINode& root) {
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        root.Render(MakeContext());
        glFinish();
    }

    // The drawing state the UI draws with.
    void ExpectUIState(const char* after, GLint uiProgram) {
        GLint value = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &value);
        EXPECT_EQ(value, uiProgram) << after;
        EXPECT_TRUE(glIsEnabled(GL_BLEND)) << after;
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << after;
        glGetIntegerv(GL_DEPTH_FUNC, &value);
        EXPECT_EQ(value, GL_LESS) << after;
        GLboolean flag = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &flag);
        EXPECT_FALSE(flag) << after;
        GLboolean colour[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
        glGetBooleanv(GL_COLOR_WRITEMASK, colour);
        EXPECT_TRUE(colour[0] && colour[1] && colour[2] && colour[3]) << after;
        glGetIntegerv(GL_BLEND_SRC_RGB, &value);
        EXPECT_EQ(value, GL_SRC_ALPHA) << after;
        glGetIntegerv(GL_BLEND_DST_RGB, &value);
        EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA) << after;
    }

    Rgba At(float x, float y) const { return PixelAt(x, y); }
};

TEST_F(UIWidgetsEndToEndTest, ScreenDrawsAndRuns) {
    PointerTo<UINode> screen = Game::ResourceManager::GetInstance()->LoadUIFile("ui/screen.vyu", true);
    ASSERT_TRUE(screen);
    TestSupport::RecordingHandler handler;
    screen->FindNode("timer", false)->SetEventHandler(&handler);
    screen->UpdateViewContents();

    // What the UI handler would do: a hero in the portrait, a row in the tooltip.
    PointerTo<UINode> portrait = screen->FindNode("portrait", false);
    auto* sceneView = static_cast<Game::UISceneView*>(portrait->GetView().Get());
    ASSERT_TRUE(sceneView->PeekScene()); // made at the load
    Engine::IndexTo<Game::SceneCharacter> hero;
    hero.Create()->LoadMesh("char/hero.vym",
                            PointerTo<Engine::MeshPool>(sceneView->GetResourceManager()->GetMeshPool()));
    hero->SetPlainPlacement(true);
    hero->SetPosition(Engine::Vector3<float>(0, 0, 0));
    sceneView->GetScene()->AddCharacter(hero);
    PointerTo<UINode> tooltipNode = screen->FindNode("tooltip", false);
    auto* tooltip = static_cast<Game::UITooltip*>(tooltipNode->GetView().Get());
    tooltip->ShowTooltip(Engine::UTF8ToU32String("Hi"), 0, 1.0f, 0.25f, true, true, 1);
    tooltip->SetShown(true);

    // Each view leaves the UI's drawing state behind it.
    const Game::UIRenderContext context = MakeContext();
    GLint uiProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &uiProgram);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    for (const char* name : {"portrait", "mask", "tooltip", "timer"}) {
        screen->FindNode(name, false)->Render(context);
        ExpectUIState(name, uiProgram);
    }

    DrawTree(*screen);
    // The model at the portrait's centre, nothing around it.
    const Rgba model = At(-3.5f, 1);
    EXPECT_GT(model[0], 200);
    EXPECT_LT(model[1], 50);
    EXPECT_EQ(At(-3.5f + 1.2f, 1), kBlack);
    // The picture only inside the disc.
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(8 * kPixel, -8 * kPixel), kBlue);
    EXPECT_EQ(At(-14 * kPixel, 14 * kPixel), kBlack);
    EXPECT_EQ(At(-1.5f, 0), kBlack);
    // The tooltip's frame: from the row at (4, -2), 1.25 wide and 0.3 x 1.3 + 0.25 high below the font size.
    EXPECT_EQ(At(4 + 0.6f, -2 + 0.3f - 0.3f), kGreen);
    EXPECT_EQ(At(4 + 1.5f, -2 + 0.3f - 0.3f), kBlack);
    EXPECT_EQ(At(4 - 0.2f, -2 + 0.3f - 0.3f), kBlack);

    // The timer: 0.5 s of 0.125 s frames; its action runs in the frame after the one that reaches it.
    int actionFrame = 0;
    for (int frame = 1; frame <= 8 && actionFrame == 0; ++frame) {
        m_manager->GetTaskQueue()->Run(0.125f);
        if (!handler.actions.empty()) {
            actionFrame = frame;
        }
        screen->Update(0.125, 0.125 * frame);
        DrawTree(*screen);
    }
    EXPECT_EQ(actionFrame, 5);
    ASSERT_EQ(handler.actions.size(), 1u);
    EXPECT_EQ(handler.actions[0].action, "Timer done.");
    EXPECT_TRUE(static_cast<Game::UITimer*>(screen->FindNode("timer", false)->GetView().Get())->HasFired());
}

} // namespace UIWidgetsEndToEndTests
} // namespace
