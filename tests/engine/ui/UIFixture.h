#pragma once

#include "Game/manager/GameManager.h"
#include "engine/ui/GameMouseInput.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/GLTexture.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIRenderContext.h"
#include "engine/ui/UIView.h"
#include "engine/ui/ViewFactory.h"
#include "tests/engine/resources/ResourceManagerFixture.h"
#include "devworld/PNGWriter.h"
#include "tests/support/ResetProcessState.h"

#include <GLES2/gl2.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A game manager that records the content requests and unloads the UI hands it.
class RecordingGameManager : public Game::GameManager {
public:
    struct ContentRequest {
        std::string node;
        std::string viewType;
        bool afterLoad = false;
    };

    void OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<Game::UIView> view, bool afterLoad) override {
        ContentRequest request;
        request.afterLoad = afterLoad;
        if (Game::UIView* object = view.Get()) {
            request.viewType = object->GetTypeName();
            if (Game::UINode* node = object->GetOwner().Get()) {
                request.node = node->GetName();
            }
        }
        contentRequests.push_back(request);
    }

    void OnUINodeUnloaded(Engine::WeakPointerTo<Game::UINode> node) override {
        Game::UINode* object = node.Get();
        unloads.push_back(object != nullptr ? object->GetName() : std::string("<gone>"));
        events.push_back("manager:" + unloads.back());
    }

    // Every action handed over, with its delay, before the manager queues or handles it.
    struct Trigger {
        std::string node;
        std::string action;
        float delay = 0;
    };
    using Game::GameManager::OnTriggerAction;
    bool OnTriggerAction(Engine::WeakPointerTo<Game::UINode> node, const std::string& action,
                         const std::basic_string<unsigned int>& text, float delay) override {
        const Game::UINode* object = node.Get();
        triggers.push_back({object != nullptr ? object->GetName() : std::string(), action, delay});
        return Game::GameManager::OnTriggerAction(node, action, text, delay);
    }

    std::vector<ContentRequest> contentRequests;
    std::vector<Trigger> triggers;
    std::vector<std::string> unloads;
    // Shared with the test views, so the order of calls across both can be checked.
    std::vector<std::string> events;
};

// A node's own handler, recording every action it is given.
class RecordingHandler : public Game::UIEventHandler {
public:
    struct Action {
        std::string node;
        std::string action;
        std::basic_string<unsigned int> text;
    };

    bool OnTriggerAction(Engine::WeakPointerTo<Game::UINode> node, const std::string& action,
                         const std::basic_string<unsigned int>& text) override {
        Game::UINode* object = node.Get();
        actions.push_back({object != nullptr ? object->GetName() : std::string(), action, text});
        return true;
    }

    std::vector<Action> actions;
};

// A current GL context of the surface size the test asks for, the resource folder "res" with pools, the
// recording game manager installed with that surface's geometry, and a UI program to draw with.
class UIFixture : public ResourceManagerFixture {
protected:
    static constexpr int kSurfaceWidth = 160;
    static constexpr int kSurfaceHeight = 90;

    void SetUp() override { SetUpSurface(kSurfaceWidth, kSurfaceHeight); }

    void SetUpSurface(int width, int height) {
        ResourceManagerFixture::SetUp();
        std::string error;
        TestSupport::KeepHeadlessContext(std::move(m_context));
        m_context = TestSupport::TakeHeadlessContext(width, height, &error);
        ASSERT_NE(m_context, nullptr) << error;
        m_width = width;
        m_height = height;
        m_manager = std::make_unique<RecordingGameManager>();
        Game::GameManager::SetInstance(m_manager.get());
        m_manager->SetViewSize(width, height);
        Manager();
    }

    void TearDown() override {
        m_white.Release();
        if (m_program != 0) {
            glDeleteProgram(m_program);
        }
        // Fonts go before the library they were made with.
        TestSupport::ResetProcessState();
        if (m_fontLibraryStarted) {
            m_manager->ReleaseFontLibrary();
        }
        m_manager.reset();
        ResourceManagerFixture::TearDown();
    }

    // A node made the way run-time code makes one, with a plain view (or none) and a rectangle.
    static Engine::PointerTo<Game::UINode> MakeNode(const std::string& name, const Game::UIRect& rect,
                                                    const char* viewType = nullptr) {
        Engine::PointerTo<Game::UINode> node;
        node.Create();
        node->SetName(name);
        node->SetRect(rect);
        if (viewType != nullptr) {
            node->AttachView(Game::ViewFactory::GetInstance().CreateView(viewType), viewType);
        }
        return node;
    }

    // A PNG of `width` x `height` RGBA pixels below the resource folder, coloured by `colourAt`.
    template <class ColourAt>
    void WriteImage(const std::string& name, int width, int height, ColourAt colourAt) {
        PNGWriter png;
        png.width = width;
        png.height = height;
        png.colorType = 6;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgba c = colourAt(x, y);
                png.samples.insert(png.samples.end(), {c[0], c[1], c[2], c[3]});
            }
        }
        m_dir.Write("res/" + name, png.Encode());
    }

    // A 32 x 32 frame atlas: 8-texel corners red (top left), green (top right), blue (bottom left) and yellow
    // (bottom right), grey edges and a white centre; cut "frame" with 8-texel borders, cut "plain" the same
    // area without borders, both with the pivot at the centre. 14.4 texels per unit: one texel, one pixel
    // on the 160 x 90 surface.
    void WriteFrameSet(const std::string& setName = "ux/frame.vyc") {
        WriteImage("ux/frame.png", 32, 32, [](int x, int y) {
            const bool left = x < 8, right = x >= 24, top = y < 8, bottom = y >= 24;
            if (top && left) {
                return Rgba{255, 0, 0, 255};
            }
            if (top && right) {
                return Rgba{0, 255, 0, 255};
            }
            if (bottom && left) {
                return Rgba{0, 0, 255, 255};
            }
            if (bottom && right) {
                return Rgba{255, 255, 0, 255};
            }
            if (left || right || top || bottom) {
                return Rgba{128, 128, 128, 255};
            }
            return Rgba{255, 255, 255, 255};
        });
        m_dir.Write("res/" + setName, "Version 3\n"
                                      "Texture ux/frame.png\n"
                                      "Width 32\n"
                                      "Height 32\n"
                                      "Fit 0\n"
                                      "World 20\n"
                                      "PixelsPerUnit 14.4\n"
                                      "Name Id Left Top Right Bottom BL BT BR BB PX PY\n"
                                      "frame\n"
                                      "1 0 0 32 32 8 8 8 8 16 16\n"
                                      "plain\n"
                                      "2 0 0 32 32 0 0 0 0 16 16\n"
                                      "corner\n"
                                      "3 0 0 8 8 0 0 0 0 4 4\n");
    }

    // A short 16-bit mono WAV below the resource folder.
    void WriteSound(const std::string& name, int frames = 800) {
        std::string data;
        for (int i = 0; i < frames; ++i) {
            const int16_t sample = static_cast<int16_t>((i % 40) < 20 ? 8000 : -8000);
            data.append(reinterpret_cast<const char*>(&sample), 2);
        }
        auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
        const std::string wav = "RIFF" + u32(static_cast<uint32_t>(36 + data.size())) + "WAVE" + "fmt " +
                                u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16) +
                                "data" + u32(static_cast<uint32_t>(data.size())) + data;
        m_dir.Write("res/" + name, wav);
    }

    // The UI drawing state of the manager's screen, with the UI program bound.
    Game::UIRenderContext MakeContext() {
        if (m_program == 0) {
            BuildProgram();
        }
        glUseProgram(m_program);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        Game::UIRenderContext context;
        const Game::UIRect& screen = m_manager->GetUIScreenRect();
        context.uiMatrix = Engine::Matrix4<float>(true);
        context.uiMatrix.m[0] = 2.0f / screen.width;
        context.uiMatrix.m[5] = 2.0f / screen.height;
        context.uiMatrix.m[12] = -(screen.x + screen.width * 0.5f) * 2.0f / screen.width;
        context.uiMatrix.m[13] = -(screen.y - screen.height * 0.5f) * 2.0f / screen.height;
        context.positionLocation = glGetAttribLocation(m_program, "position");
        context.texCoordLocation = glGetAttribLocation(m_program, "texCoord");
        context.textureLocation = glGetUniformLocation(m_program, "texture");
        context.colorLocation = glGetUniformLocation(m_program, "ambientLight");
        context.matrixLocation = glGetUniformLocation(m_program, "modelViewProjection");
        if (!m_white) {
            const uint8_t white[4] = {255, 255, 255, 255};
            m_white.Create();
            m_white->Create(white, 4, 1, 1, 1.0f);
        }
        context.defaultTexture = m_white;
        context.clipRect = screen;
        const Game::GameManager::PixelRect& view = m_manager->GetViewRect();
        context.viewRect[0] = screen.x;
        context.viewRect[1] = screen.y;
        context.viewRect[2] = screen.width;
        context.viewRect[3] = screen.height;
        context.secondVector[0] = static_cast<float>(view.x);
        context.secondVector[1] = static_cast<float>(view.y);
        context.secondVector[2] = static_cast<float>(view.width);
        context.secondVector[3] = static_cast<float>(view.height);
        context.viewportWidth = static_cast<uint32_t>(view.width);
        context.viewportHeight = static_cast<uint32_t>(view.height);
        context.linearFilter = 0;
        return context;
    }

    // Clears to black and draws the tree.
    void Draw(Game::UINode& root) {
        const Game::UIRenderContext context = MakeContext();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        root.Render(context);
        glFinish();
    }

    // The pixel under a UI point of the manager's screen.
    Rgba PixelAt(float x, float y) const {
        const Game::UIRect& screen = m_manager->GetUIScreenRect();
        const Game::GameManager::PixelRect& view = m_manager->GetViewRect();
        const int px = static_cast<int>((x - screen.x) / screen.width * static_cast<float>(view.width));
        const int py =
            (view.y - view.height) + static_cast<int>((y - (screen.y - screen.height)) / screen.height *
                                                      static_cast<float>(view.height));
        return ReadPixel(px, py);
    }

    // A touch at a UI point.
    static Game::GameMouseInput Touch(float x, float y, bool began, bool ended, bool moved) {
        Game::GameMouseInput input;
        input.began = began ? 1 : 0;
        input.ended = ended ? 1 : 0;
        input.moved = moved ? 1 : 0;
        input.button = moved ? 255 : 0;
        input.hasPosition = ended ? 0 : 1;
        input.screenX = x;
        input.screenY = y;
        return input;
    }

    void RunTasks() { m_manager->GetTaskQueue()->Run(0.016f); }

    // Real FreeType text: DejaVu Sans as the layouts' default font, and pools made again with the
    // installed manager's font library.
    void UseDefaultFont() {
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        ASSERT_TRUE(in.good());
        m_dir.Write("res/font/default.ttf", std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_TRUE(m_manager->InitializeFontLibrary());
        m_fontLibraryStarted = true;
        Manager().Reset();
    }

    // A new GL context of the same size in place of the current one, as after a context loss: every GL
    // name made so far is gone. The test's own UI program and white texture are made again at the next
    // MakeContext; the engine's objects are the test's to invalidate.
    void ReplaceContext() {
        if (m_white) {
            m_white->Invalidate();
            m_white.Release();
        }
        m_program = 0;
        m_context.reset();
        std::string error;
        m_context = Platform::GLContext::CreateHeadless(m_width, m_height, &error);
        ASSERT_NE(m_context, nullptr) << error;
        m_manager->SetViewSize(m_width, m_height);
    }

    std::unique_ptr<RecordingGameManager> m_manager;
    bool m_fontLibraryStarted = false;
    int m_width = 0;
    int m_height = 0;

private:
    void BuildProgram() {
        const char* vertex =
            "attribute vec2 position;\n"
            "attribute vec2 texCoord;\n"
            "uniform mat4 modelViewProjection;\n"
            "varying vec2 v;\n"
            "void main() { v = texCoord; gl_Position = modelViewProjection * vec4(position, 0.0, 1.0); }\n";
        const char* fragment = "precision mediump float;\n"
                               "uniform sampler2D texture;\n"
                               "uniform vec4 ambientLight;\n"
                               "varying vec2 v;\n"
                               "void main() { gl_FragColor = texture2D(texture, v) * ambientLight; }\n";
        auto compile = [](GLenum type, const char* source) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            return shader;
        };
        const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
        const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
        m_program = glCreateProgram();
        glAttachShader(m_program, vs);
        glAttachShader(m_program, fs);
        glLinkProgram(m_program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint linked = 0;
        glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
        ASSERT_EQ(linked, GL_TRUE);
    }

    GLuint m_program = 0;
    Engine::PointerTo<Engine::GLTexture> m_white;
};

} // namespace TestSupport
