#pragma once

#include "engine/core/ChunkedFile.h"
#include "engine/core/FileUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/IMEDispatcher.h"
#include "tests/engine/ui/UIFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

// A game manager that also records the actions it is asked to handle, whether queued or run at once.
class WidgetGameManager : public RecordingGameManager {
public:
    struct Action {
        std::string node;
        std::string action;
        std::basic_string<unsigned int> text;
        // The node's flags when the action ran.
        uint32_t flags = 0;
    };

    bool HandleTriggerAction(Engine::WeakPointerTo<Game::UINode> node, const std::string& action,
                             const std::basic_string<unsigned int>& text) override {
        Game::UINode* object = node.Get();
        handled.push_back({object != nullptr ? object->GetName() : std::string("<gone>"), action, text,
                           object != nullptr ? object->GetFlags() : 0u});
        events.push_back("handled:" + handled.back().node);
        return true;
    }

    std::vector<Action> handled;
};

// A 640 x 360 surface (57.6 pixels per UI unit, 11.11 by 6.25 units), DejaVu Sans and DejaVu Sans Mono in
// the resource folder as "font/sans.ttf" and "font/mono.ttf", the widget manager installed and the
// recording bridge cleared.
class WidgetFixture : public UIFixture {
protected:
    static constexpr int kWideWidth = 640;
    static constexpr int kWideHeight = 360;
    static constexpr const char* kSans = "font/sans.ttf";
    static constexpr const char* kMono = "font/mono.ttf";

    void SetUp() override {
        SetUpSurface(kWideWidth, kWideHeight);
        m_widgets = new WidgetGameManager();
        m_manager.reset(m_widgets);
        Game::GameManager::SetInstance(m_widgets);
        m_widgets->SetViewSize(kWideWidth, kWideHeight);
        // The resource manager's font pool takes its FreeType library from the installed manager.
        ASSERT_TRUE(m_widgets->InitializeFontLibrary());
        Game::ResourceManager::GetInstance()->Reset();
        CopyFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kSans);
        CopyFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", kMono);
        ResetBridge();
    }

    void TearDown() override {
        glDisable(GL_SCISSOR_TEST);
        TestSupport::ResetProcessState();
        if (m_widgets != nullptr) {
            m_widgets->ReleaseFontLibrary();
        }
        UIFixture::TearDown();
    }

    void CopyFile(const std::string& from, const std::string& to) {
        std::ifstream in(from, std::ios::binary);
        ASSERT_TRUE(in) << from;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        Engine::MakeDirectories(Engine::GetDirectoryPath(Res(to)));
        m_dir.Write("res/" + to, bytes.str());
    }

    // Written with the engine's saver, as the layout tools write screens.
    void SaveLayout(const std::string& name, const Engine::PointerTo<Game::UINode>& root) {
        Engine::MakeDirectories(Engine::GetDirectoryPath(Res(name)));
        ASSERT_TRUE(Engine::SaveChunkedFile(Res(name).c_str(), Game::UINode::kTagLayoutRoot, root));
    }

    // A copy of the layout, loaded (post-order load steps) and fitted to the surface, as a scene opens one.
    Engine::PointerTo<Game::UINode> OpenLayout(const std::string& name) {
        Engine::PointerTo<Game::UINode> screen =
            Game::ResourceManager::GetInstance()->LoadUIFile(name.c_str(), true);
        if (screen) {
            screen->UpdateViewContents();
            screen->FitToScreen(m_manager->GetUIScreenRect());
        }
        return screen;
    }

    static Engine::PointerTo<Game::UINode> MakeText(const std::string& name, const Game::UIRect& rect,
                                                    const std::string& utf8, const char* font, int alignment,
                                                    const char* type = "Textbox") {
        Engine::PointerTo<Game::UINode> node = MakeNode(name, rect, type);
        node->SetFlags(0);
        node->SetFontName(font);
        node->SetTextAlignment(alignment);
        node->SetText(Engine::UTF8ToU32String(utf8));
        return node;
    }

    template <class View> static View* ViewOf(const Engine::PointerTo<Game::UINode>& node) {
        return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
    }

    static std::basic_string<unsigned int> U32(const std::string& utf8) {
        return Engine::UTF8ToU32String(utf8);
    }

    // The whole surface, bottom row first.
    std::vector<Rgba> ReadFrame() const {
        std::vector<Rgba> pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Pixel bounds (inclusive, y from the bottom) of the pixels that pass `lit`; `found` false when none do.
    struct PixelBox {
        bool found = false;
        int left = 0;
        int bottom = 0;
        int right = -1;
        int top = -1;
    };
    // Only within the pixel rows from `bottom` up to `top` (inclusive) when given.
    template <class Lit> PixelBox FindPixels(Lit lit, int bottom = 0, int top = 1 << 20) const {
        const std::vector<Rgba> pixels = ReadFrame();
        PixelBox box;
        for (int y = std::max(bottom, 0); y < m_height && y <= top; ++y) {
            for (int x = 0; x < m_width; ++x) {
                if (!lit(pixels[static_cast<std::size_t>(y * m_width + x)])) {
                    continue;
                }
                if (!box.found) {
                    box = {true, x, y, x, y};
                }
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
            }
        }
        return box;
    }
    static bool Bright(const Rgba& c) { return c[0] > 100 || c[1] > 100 || c[2] > 100; }

    // The pixel column and row of a UI point on this surface.
    float PixelX(float x) const {
        const Game::UIRect& screen = m_manager->GetUIScreenRect();
        return (x - screen.x) / screen.width * static_cast<float>(m_width);
    }
    float PixelY(float y) const {
        const Game::UIRect& screen = m_manager->GetUIScreenRect();
        return (y - (screen.y - screen.height)) / screen.height * static_cast<float>(m_height);
    }

    static Game::GameMouseInput Move(float x, float y, float dx, float dy) {
        Game::GameMouseInput input = Touch(x, y, false, false, true);
        input.screenDeltaX = dx;
        input.screenDeltaY = dy;
        return input;
    }
    static Game::GameMouseInput Release(float x, float y, float vx = 0, float vy = 0) {
        Game::GameMouseInput input = Touch(x, y, false, true, false);
        input.velocityX = vx;
        input.velocityY = vy;
        return input;
    }

    // The game manager's own scene on this surface, its UI root the layout the name table gives for 471.
    Game::Scene& OwnScene() {
        Engine::PointerTo<Game::UINode> root = MakeNode("UI_Root", m_manager->GetUIScreenRect());
        SaveLayout("ui/root.vyu", root);
        Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, 471, "ui/root.vyu");
        Game::Scene& scene = *m_widgets->GetScene();
        scene.SetViewportSize(m_width, m_height);
        return scene;
    }

    WidgetGameManager* m_widgets = nullptr;
};

} // namespace TestSupport
