#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace Platform {

class UIScreenWindow;

// Lays the layers over the game (UIScreenWindow) on the game window's frame with GL ES 2, as the
// platform's compositor lays views over a GL layer: each layer's pictures (UIScreenWindow::GetParts), in
// the layers' order, over the game's pixels where they are shown, blended by their alpha, so a dimmed
// backdrop dims the game and a rounded corner shows the game behind it; a moving view's picture is moved,
// turned and faded here, inside its clips, not painted again. A picture is uploaded once, when it is new.
// The composition costs the game's frame nothing while no layer is shown. A turn in which the game draws
// nothing (paused) still shows the layers as they change: the game's frame is then drawn again once
// (SetFrameRedraw) and kept. The game's GL state is left as it was found. Main thread, the game's context
// current and its default framebuffer the one shown.
class UIScreenCompositor {
public:
    static UIScreenCompositor& GetInstance();

    // Over the frame the game just drew, of `pixelWidth` x `pixelHeight`: draws the layers. The screen's
    // points (UIApplication's screen bounds) span the frame, each layer's pictures as many pixels a point as
    // they were painted at (the screen's scale: a pixel of a still picture a pixel of the frame). `context`
    // names the GL context current (a new one's GL objects are made anew).
    void ComposeOverGameFrame(int pixelWidth, int pixelHeight, std::uint64_t context);
    // A turn in which the game drew nothing: when the layers changed since the last frame shown, the game's
    // last frame is drawn again with the layers over it and true returned (the caller then swaps; that
    // swap's ComposeOverGameFrame adds nothing); false otherwise, or when the game's frame cannot be had.
    bool ComposeOverKeptFrame(int pixelWidth, int pixelHeight, std::uint64_t context);
    // What draws the game's last frame again into the window's framebuffer, as it was, nothing of the game
    // moving on: the game's frame a paused game needs is taken from it, once, when the layers first change
    // over a paused game. Null: none (the layers then change over a paused game only when it draws again).
    void SetFrameRedraw(std::function<void()> redraw);

    // How many copies of the game's frame were kept, and how many pictures were uploaded, so far.
    std::uint64_t GetFrameCopyCount() const { return m_copies; }
    std::uint64_t GetUploadCount() const { return m_uploads; }

private:
    // What the layers on the screen are now (their pictures and where they are shown), so a frame knows
    // whether it shows them as they stand.
    static std::uint64_t LayersDigest();

    struct GL;
    UIScreenCompositor();
    ~UIScreenCompositor();

    // Draws every layer's pictures, uploading the new ones and freeing those gone; true when any was drawn.
    bool DrawLayers(int pixelWidth, int pixelHeight);

    // Forgets the GL objects when `context` is not the one they were made in.
    void UseContext(std::uint64_t context);

    std::unique_ptr<GL> m_gl;
    std::uint64_t m_context = 0;
    std::uint64_t m_shownDigest = 0;
    // The next swap shows the kept frame with the layers already drawn over it.
    bool m_keptFrameShown = false;
    std::function<void()> m_redraw;
    std::uint64_t m_copies = 0;
    std::uint64_t m_uploads = 0;
};

} // namespace Platform
