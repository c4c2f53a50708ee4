#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace Platform {

class UIScreenWindow;

// Lays the layers over the game (UIScreenWindow) on the game window's frame with GL ES 2, as the
// platform's compositor lays views over a GL layer: each layer's picture, in the layers' order, over the
// game's pixels where the layer lies, blended by its alpha, so a dimmed backdrop dims the game and a rounded
// corner shows the game behind it. The game's last frame is kept, so a turn in which the game draws nothing
// (paused) still shows the layers as they change. The game's GL state is left as it was found. Main thread,
// the game's context current and its default framebuffer the one shown.
class UIScreenCompositor {
public:
    static UIScreenCompositor& GetInstance();

    // Over the frame the game just drew, of `pixelWidth` x `pixelHeight`: keeps a copy of it, then draws
    // the layers. The screen's points (UIApplication's screen bounds) span the frame, each layer's picture
    // as many pixels a point as it was painted at (the screen's scale: a pixel of the picture a pixel of
    // the frame).
    // `context` names the GL context current (a new one's GL objects are made anew).
    void ComposeOverGameFrame(int pixelWidth, int pixelHeight, std::uint64_t context);
    // A turn in which the game drew nothing: when the layers changed since the last frame shown, the kept
    // frame is drawn again with the layers over it and true returned (the caller then swaps; that swap's
    // ComposeOverGameFrame adds nothing); false otherwise, or without a kept frame of that size.
    bool ComposeOverKeptFrame(int pixelWidth, int pixelHeight, std::uint64_t context);

private:
    // What the layers on the screen are now (each one, its place and its paints), so a frame knows whether
    // it shows them as they stand.
    static std::uint64_t LayersDigest();

    struct GL;
    UIScreenCompositor();
    ~UIScreenCompositor();

    void DrawLayers();

    // Forgets the GL objects when `context` is not the one they were made in.
    void UseContext(std::uint64_t context);

    std::unique_ptr<GL> m_gl;
    std::uint64_t m_context = 0;
    std::uint64_t m_shownDigest = 0;
    // The next swap shows the kept frame with the layers already drawn over it.
    bool m_keptFrameShown = false;
};

} // namespace Platform
