// A screen written with Save, loaded through the resource manager as a copy, fitted to the surface, drawn
// into the EGL surface and tapped.
#include "engine/core/ChunkedFile.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIButton.h"
#include "tests/engine/ui/UIFixture.h"

#include <string>

namespace {

using Engine::PointerTo;
using Game::UINode;
using Game::UIRect;
using TestSupport::Rgba;

// One texel of the frame set in UI units.
constexpr float kTexel = 1.0f / 14.4f;
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kYellow{255, 255, 0, 255};
const Rgba kGrey{128, 128, 128, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

class UIEndToEndTest : public TestSupport::UIFixture {
protected:
    // The design screen (5:3) holds a framed panel on the left (a nine-slice image twice its natural size), a
    // clipping window on the right whose picture reaches past it, and a button at the bottom.
    void WriteScreen() {
        WriteFrameSet();
        PointerTo<UINode> root = MakeNode("screen", UIRect(-5.2083333f, 3.125f, 10.416667f, 6.25f));
        PointerTo<UINode> panel = MakeNode("panel", UIRect(-4, 2, 64 * kTexel, 48 * kTexel), "Image");
        panel->SetFlags(0);
        panel->GetView()->SetCutFile("ux/frame.vyc");
        panel->GetView()->SetCutId(1); // layouts name cuts by id: "frame"
        PointerTo<UINode> window = MakeNode("window", UIRect(1, 2, 2, 2));
        window->SetFlag(UINode::kFlagClip, true);
        PointerTo<UINode> picture = MakeNode("picture", UIRect(-2, 2, 4, 4), "Image");
        picture->SetFlags(UINode::kFlagOutOfBounds);
        picture->GetView()->SetCutFile("ux/frame.vyc");
        picture->GetView()->SetCutId(2); // "plain"
        window->AddChild(picture, true);
        PointerTo<UINode> ok = MakeNode("ok", UIRect(-1, -1.5f, 2, 1), "Button");
        ok->SetFlags(0);
        ok->GetView()->SetCutFile("ux/frame.vyc");
        ok->GetView()->SetCutId(2);
        ok->SetActionName("Close popup.");
        root->AddChild(ok, true);
        root->AddChild(window, true);
        root->AddChild(panel, true);
        Engine::MakeDirectories(Res("ui"));
        ASSERT_TRUE(Engine::SaveChunkedFile(Res("ui/screen.vyu").c_str(), UINode::kTagLayoutRoot, root));
    }

    // Loads, fits, draws and taps; `scale` is the fit the surface's aspect gives.
    void RunScreen(float scale) {
        WriteScreen();
        PointerTo<UINode> screen = Game::ResourceManager::GetInstance()->LoadUIFile("ui/screen.vyu", true);
        ASSERT_TRUE(screen);
        screen->UpdateViewContents();
        screen->FitToScreen(m_manager->GetUIScreenRect());
        EXPECT_NEAR(screen->GetScale(), scale, 1e-5);
        Draw(*screen);

        // The panel: corners of 8 texels at the drawn scale, whatever the panel's stretched size.
        const UIRect panel = screen->FindNode("panel", false)->GetScreenRect(nullptr, true);
        EXPECT_NEAR(panel.width, 64 * kTexel * scale, 1e-4);
        const float corner = 8 * kTexel * scale;
        const float inCorner = corner * 0.4f;
        const float pastCorner = corner * 1.6f;
        const float left = panel.x;
        const float right = panel.x + panel.width;
        const float top = panel.y;
        const float bottom = panel.y - panel.height;
        EXPECT_EQ(PixelAt(left + inCorner, top - inCorner), kRed);
        EXPECT_EQ(PixelAt(right - inCorner, top - inCorner), kGreen);
        EXPECT_EQ(PixelAt(left + inCorner, bottom + inCorner), kBlue);
        EXPECT_EQ(PixelAt(right - inCorner, bottom + inCorner), kYellow);
        EXPECT_EQ(PixelAt(left + pastCorner, top - inCorner), kGrey);
        EXPECT_EQ(PixelAt(left + inCorner, top - pastCorner), kGrey);
        EXPECT_EQ(PixelAt(left + panel.width / 2, top - panel.height / 2), kWhite);

        // The window shows its picture inside its rectangle only.
        const UIRect window = screen->FindNode("window", false)->GetScreenRect(nullptr, true);
        EXPECT_NEAR(window.width, 2 * scale, 1e-4);
        const float margin = 0.15f;
        EXPECT_EQ(PixelAt(window.x + window.width / 2, window.y - window.height / 2), kWhite);
        EXPECT_EQ(PixelAt(window.x + margin, window.y - margin), kWhite);
        EXPECT_EQ(PixelAt(window.x - margin, window.y - window.height / 2), kBlack);
        EXPECT_EQ(PixelAt(window.x + window.width + margin, window.y - window.height / 2), kBlack);
        EXPECT_EQ(PixelAt(window.x + window.width / 2, window.y + margin), kBlack);

        // A tap on the button reaches its handler at the next task-queue run.
        TestSupport::RecordingHandler handler;
        PointerTo<UINode> ok = screen->FindNode("ok", false);
        ok->SetEventHandler(&handler);
        const UIRect button = ok->GetScreenRect(nullptr, true);
        const float x = button.x + button.width / 2;
        const float y = button.y - button.height / 2;
        EXPECT_TRUE(screen->OnMouseInput(Touch(x, y, true, false, false)));
        EXPECT_FALSE(screen->OnMouseInput(Touch(x, y, false, true, false)));
        EXPECT_TRUE(handler.actions.empty());
        screen->Update(0.016, 0);
        RunTasks();
        ASSERT_EQ(handler.actions.size(), 1u);
        EXPECT_EQ(handler.actions[0].node, "ok");
        EXPECT_EQ(handler.actions[0].action, "Close popup.");
    }
};

TEST_F(UIEndToEndTest, WideScreen) {
    RunScreen(1.0f);
}

class UIEndToEndNarrowTest : public UIEndToEndTest {
protected:
    // 4:3, letterboxed to 3:2.
    void SetUp() override { SetUpSurface(128, 96); }
};

TEST_F(UIEndToEndNarrowTest, NarrowScreen) {
    EXPECT_FLOAT_EQ(m_manager->GetViewAspect(), 1.5f);
    RunScreen(0.9f);
}

} // namespace
