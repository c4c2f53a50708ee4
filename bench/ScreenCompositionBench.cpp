// The views over the game composed on its frame, at 1136 x 640 on the headless context, each frame timed in
// the same loop as the frame it is held against, so the counter "ratio" is their ratio: the game's frame with
// nothing shown against the same frame without the compositor; with a notice alert at rest against the
// frame with one blended full-window picture drawn over it; with the scrolling notice's text moving against
// the bare frame; and the placing of a page under the moving notice against the page placed alone. "paints"
// and "uploads" count the layers' pictures painted and uploaded a frame, "copies" the game frames kept.
#include "platform/foundation/MainQueue.h"
#include "platform/gl/GLContext.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIOverlayPlacer.h"
#include "platform/ui/UIOverlayView.h"
#include "platform/ui/UIScreenCompositor.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "sdk/platform/AnnouncementViewConfig.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/ZIZodaScrollTextView.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ScreenCompositionBenches {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr double kFrameSeconds = 1.0 / 60.0;
// The stand-in game's sprites a frame, over its background.
constexpr int kSprites = 120;

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A textured quad program, positions in clip space.
GLuint QuadProgram() {
    const GLuint program = glCreateProgram();
    glAttachShader(program,
                   Compile(GL_VERTEX_SHADER, "attribute vec2 p; attribute vec2 t; varying vec2 v;\n"
                                             "void main() { v = t; gl_Position = vec4(p, 0.0, 1.0); }\n"));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, "precision mediump float; varying vec2 v;\n"
                                                        "uniform sampler2D s;\n"
                                                        "void main() { gl_FragColor = texture2D(s, v); }\n"));
    glBindAttribLocation(program, 0, "p");
    glBindAttribLocation(program, 1, "t");
    glLinkProgram(program);
    return program;
}

GLuint Texture(int width, int height, const std::function<std::uint8_t(int x, int y, int c)>& texel) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) {
                pixels[(static_cast<std::size_t>(y) * width + x) * 4 + c] = texel(x, y, c);
            }
        }
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return name;
}

void Quad(float left, float top, float right, float bottom) {
    const GLfloat positions[8] = {left, top, right, top, left, bottom, right, bottom};
    static const GLfloat coords[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, coords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// The headless window of the game, a stand-in game drawing a frame of a 2D game in it (a background and
// sprites blended over it, moving each frame), and the screen the views over the game lie on.
class GameFrame {
public:
    bool Open() {
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        Platform::ScreenFacts::GetInstance().SetBounds(kWidth, kHeight);
        Platform::UIWindow::SetScreenSize(kWidth, kHeight);
        m_context = Platform::GLContext::CreateHeadless(kWidth, kHeight);
        if (m_context == nullptr) {
            return false;
        }
        m_program = QuadProgram();
        m_background = Texture(kWidth, kHeight, [](int x, int y, int c) {
            return static_cast<std::uint8_t>(c == 3 ? 255 : (x * (c + 1) + y * (3 - c)) & 0xff);
        });
        m_sprite = Texture(64, 64, [](int x, int y, int c) {
            const int dx = x - 32;
            const int dy = y - 32;
            return static_cast<std::uint8_t>(c == 3 ? (dx * dx + dy * dy < 900 ? 255 : 0) : 40 + c * 60);
        });
        // A picture over the whole window, half transparent: what one blended full-window layer costs.
        m_cover = Texture(kWidth, kHeight, [](int x, int y, int c) {
            return static_cast<std::uint8_t>(c == 3 ? 128 : ((x ^ y) & 0x3f));
        });
        return true;
    }
    ~GameFrame() {
        if (m_context != nullptr) {
            m_context->MakeCurrent();
            glDeleteTextures(1, &m_background);
            glDeleteTextures(1, &m_sprite);
            glDeleteTextures(1, &m_cover);
            glDeleteProgram(m_program);
        }
        Platform::UIWindowScreen::ResetInstance();
        Platform::UIApplication::ResetInstance();
        Platform::UIView::ResetAnimations();
    }

    void Draw() {
        ++m_frame;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glUseProgram(m_program);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glUniform1i(glGetUniformLocation(m_program, "s"), 0);
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, m_background);
        Quad(-1.0f, 1.0f, 1.0f, -1.0f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, m_sprite);
        for (int i = 0; i < kSprites; ++i) {
            const float x = static_cast<float>(((i * 97 + m_frame * 3) % kWidth)) / kWidth * 2.0f - 1.0f;
            const float y = 1.0f - static_cast<float>(((i * 53) % kHeight)) / kHeight * 2.0f;
            Quad(x, y, x + 128.0f / kWidth, y - 128.0f / kHeight);
        }
    }
    void Compose() {
        Platform::UIScreenCompositor::GetInstance().ComposeOverGameFrame(kWidth, kHeight,
                                                                         m_context->GetSerial());
    }
    // One blended full-window picture drawn over the frame, as a layer is.
    void BlendCover() {
        glUseProgram(m_program);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, m_cover);
        Quad(-1.0f, 1.0f, 1.0f, -1.0f);
    }
    // What the desktop loop does for the views before the game's frame: the clock moved on, the main queue
    // drained, the windows followed onto the screen.
    static void ViewsTurn(double seconds = kFrameSeconds) {
        Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
        queue.AdvanceClock(seconds);
        queue.Drain();
        Platform::UIWindowScreen::GetInstance().Sync();
    }

private:
    std::unique_ptr<Platform::GLContext> m_context;
    GLuint m_program = 0;
    GLuint m_background = 0;
    GLuint m_sprite = 0;
    GLuint m_cover = 0;
    int m_frame = 0;
};

double Seconds(const std::function<void()>& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::uint64_t PaintsOfShownLayers() {
    std::uint64_t paints = 0;
    for (const Platform::UIScreenWindow* window : Platform::UIScreenWindow::ShownWindows()) {
        paints += window->GetPaintCount();
    }
    return paints;
}

// Runs the loop, each turn `measured` then `against`, and reports their ratio and what the compositor did.
void Compare(benchmark::State& state, const std::function<void()>& measured,
             const std::function<void()>& against) {
    Platform::UIScreenCompositor& compositor = Platform::UIScreenCompositor::GetInstance();
    const std::uint64_t paints = PaintsOfShownLayers();
    const std::uint64_t uploads = compositor.GetUploadCount();
    const std::uint64_t copies = compositor.GetFrameCopyCount();
    double measuredSeconds = 0.0;
    double againstSeconds = 0.0;
    for (auto _ : state) {
        measuredSeconds += Seconds(measured);
        againstSeconds += Seconds(against);
    }
    const auto perFrame = [&state](std::uint64_t count) {
        return benchmark::Counter(static_cast<double>(count) / static_cast<double>(state.iterations()));
    };
    state.counters["ratio"] = againstSeconds > 0.0 ? measuredSeconds / againstSeconds : 0.0;
    state.counters["paints"] = perFrame(PaintsOfShownLayers() - paints);
    state.counters["uploads"] = perFrame(compositor.GetUploadCount() - uploads);
    state.counters["copies"] = perFrame(compositor.GetFrameCopyCount() - copies);
}

void BM_NothingShownAgainstNoCompositor(benchmark::State& state) {
    GameFrame game;
    if (!game.Open()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Compare(
        state,
        [&game] {
            game.Draw();
            game.Compose();
        },
        [&game] { game.Draw(); });
}
BENCHMARK(BM_NothingShownAgainstNoCompositor)->Unit(benchmark::kMillisecond);

void BM_AlertAtRestAgainstOneBlendedPicture(benchmark::State& state) {
    GameFrame game;
    if (!game.Open()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    auto alert = std::make_shared<KXAlertView>();
    alert->initWithTitle("系统公告", "The servers are down for maintenance from 4:00 to 6:00 today.", 0);
    alert->show();
    // Its bounce and fade over, the alert rests.
    for (int i = 0; i < 20; ++i) {
        GameFrame::ViewsTurn(0.1);
    }
    if (Platform::UIScreenWindow::ShownWindows().empty()) {
        state.SkipWithError("the alert is not on the screen");
        return;
    }
    Compare(
        state,
        [&game] {
            GameFrame::ViewsTurn();
            game.Draw();
            game.Compose();
        },
        [&game] {
            game.Draw();
            game.BlendCover();
        });
    alert->dismissWithStyle(0, false);
}
BENCHMARK(BM_AlertAtRestAgainstOneBlendedPicture)->Unit(benchmark::kMillisecond);

// The scrolling notice along the top, its text on its way.
std::shared_ptr<ZIZodaScrollTextView> ShowBand() {
    auto config = std::make_shared<AnnouncementViewConfig>();
    config->backgroundColor = Platform::UIColor::FromBytes(20, 20, 60);
    auto band = ZIZodaScrollTextView::Make(config);
    band->setText("Double experience in every dungeon this weekend, from Friday 18:00 to Sunday 24:00     ");
    band->show();
    GameFrame::ViewsTurn();
    return band;
}

void BM_BandMovingAgainstBareFrame(benchmark::State& state) {
    GameFrame game;
    if (!game.Open()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const std::shared_ptr<ZIZodaScrollTextView> band = ShowBand();
    if (Platform::UIScreenWindow::ShownWindows().empty()) {
        state.SkipWithError("the band is not on the screen");
        return;
    }
    Compare(
        state,
        [&game] {
            GameFrame::ViewsTurn();
            game.Draw();
            game.Compose();
        },
        [&game] { game.Draw(); });
    band->hide();
}
BENCHMARK(BM_BandMovingAgainstBareFrame)->Unit(benchmark::kMillisecond);

// A page's layer: a bar along its top and the page's place under it to the window's bottom, the band's strip
// over its top edge.
struct PageLayer {
    std::shared_ptr<Platform::UIView> root =
        std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, kWidth, kHeight));
    std::shared_ptr<Platform::UIOverlayView> page =
        std::make_shared<Platform::UIOverlayView>(Platform::CGRect(0, 20, kWidth, kHeight - 20));
    Platform::UIScreenWindow window{root};

    PageLayer() {
        root->setBackgroundColor(Platform::UIColor::White());
        auto bar = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, kWidth, 20));
        bar->setBackgroundColor(Platform::UIColor::FromBytes(40, 40, 40));
        root->addSubview(bar);
        root->addSubview(page);
        window.Show();
    }
};

std::vector<Platform::UIOverlayPlacer::Layer> Layers(const std::vector<Platform::UIScreenWindow*>& windows,
                                                     const std::vector<Platform::UIView*>& painted) {
    std::vector<Platform::UIOverlayPlacer::Layer> layers;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        Platform::UIOverlayPlacer::Layer layer;
        layer.painted = painted[i];
        layer.trees = {painted[i]};
        layer.frame = windows[i]->GetScreenFrame();
        layer.parts = windows[i]->GetParts();
        layer.version = windows[i]->GetPaintCount();
        layers.push_back(std::move(layer));
    }
    return layers;
}

// A frame of the game under the page with the band moving over its top against the same frame with the page
// alone (the band taken off, and put back, between the timed frames, with a frame of its own to come up
// in); "placing" is the ratio of the placer's own work in those frames (the pages placed where the layers
// show them, their covers made again only when what lies over them changes).
void BM_PageUnderMovingBandAgainstPageAlone(benchmark::State& state) {
    GameFrame game;
    if (!game.Open()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    PageLayer page;
    GameFrame::ViewsTurn();
    const std::shared_ptr<ZIZodaScrollTextView> band = ShowBand();
    if (Platform::UIScreenWindow::ShownWindows().size() != 2) {
        state.SkipWithError("the page and the band are not on the screen");
        return;
    }
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    Platform::UIOverlayPlacer underBand;
    Platform::UIOverlayPlacer alone;
    double measured = 0.0;
    double against = 0.0;
    double placingUnder = 0.0;
    double placingAlone = 0.0;
    std::uint64_t paints = 0;
    const auto timed = [](double* seconds, const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        *seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto frame = [&game](const std::function<void()>& placing) {
        GameFrame::ViewsTurn();
        placing();
        game.Draw();
        game.Compose();
        glFinish();
    };
    for (auto _ : state) {
        band->show();
        frame([] {});
        const std::vector<Platform::UIScreenWindow*> shown = Platform::UIScreenWindow::ShownWindows();
        const std::uint64_t before = shown.back()->GetPaintCount();
        timed(&measured, [&] {
            frame([&] {
                timed(&placingUnder, [&] {
                    underBand.Place(Layers(shown, {page.root.get(), band.get()}), screen);
                });
            });
        });
        paints += shown.back()->GetPaintCount() - before;
        band->hide();
        frame([] {});
        timed(&against, [&] {
            frame([&] {
                timed(&placingAlone, [&] { alone.Place(Layers({&page.window}, {page.root.get()}), screen); });
            });
        });
    }
    state.counters["ratio"] = against > 0.0 ? measured / against : 0.0;
    state.counters["placing"] = placingAlone > 0.0 ? placingUnder / placingAlone : 0.0;
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(paints) / static_cast<double>(state.iterations()));
    state.counters["page parts"] = static_cast<double>(page.page->GetPlacement().parts.size());
}
BENCHMARK(BM_PageUnderMovingBandAgainstPageAlone)->Unit(benchmark::kMillisecond);

} // namespace ScreenCompositionBenches
