#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Rectangle.h"
#include "engine/core/WeakPointerTo.h"

#include <string>

namespace Engine {
class Camera;
class TaskQueue;
} // namespace Engine

namespace Game {

class UINode;
class UIView;

// What the UI toolkit asks of the program that hosts it: the main task queue, the hand-over of a widget's
// action and content requests, the screen geometry, the options widgets read, the sound of a UI action and
// the shell's native views. The game manager implements it and registers itself; with no host registered
// the widgets act neutrally (no action handed over, the default 16:9 screen, nothing native).
// Main thread only.
class UIHost {
public:
    using UIRect = Engine::Rectangle<float, true>;
    // Pixels; y is the top edge, counted upwards from the bottom of the surface as GL counts it.
    using PixelRect = Engine::Rectangle<int, true>;

    static constexpr float kUIScreenHeight = 6.25f;
    // The single-precision value nearest 100/9.
    static constexpr float kWorldScreenWidth = 11.111111f;
    // The next single-precision value above it: the visible width without a scene.
    static constexpr float kDefaultVisibleWidth = 11.111112f;
    // The aspect before any surface size is known.
    static constexpr float kDefaultViewAspect = 16.0f / 9.0f;

    // Null until a host registers; the host unregisters before it goes.
    static UIHost* GetHost();
    static void SetHost(UIHost* host);

    virtual ~UIHost() = default;

    // --- Screen geometry: fixed sizes of the virtual UI screen and the visible world ---
    static float GetUIScreenWidth(float aspect) { return aspect * kUIScreenHeight; }
    static float GetUIScreenHeight() { return kUIScreenHeight; }
    static float GetWorldScreenWidth() { return kWorldScreenWidth; }
    static float GetWorldScreenHeight(float aspect) { return kWorldScreenWidth / aspect; }
    // A UI rectangle (centred on the virtual screen's origin) in the pixels of viewport `view`, whose UI
    // size is `screen`.
    static PixelRect ScreenRectToViewPixels(const UIRect& rect, const PixelRect& view, const UIRect& screen);
    // The virtual screen of an aspect, centred on the origin.
    static UIRect MakeUIScreenRect(float aspect);

    // --- The host's answers ---
    // The main task queue; created when missing.
    virtual Engine::PointerTo<Engine::TaskQueue> GetTaskQueue() = 0;

    // A widget's action: delay -1 handles it at once, any other delay queues it. False when refused.
    virtual bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                                 const std::basic_string<unsigned int>& text, float delay) = 0;
    // Handles a widget's action at once.
    virtual bool HandleTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                                     const std::basic_string<unsigned int>& text) = 0;
    virtual void OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<UIView> view, bool afterLoad) = 0;
    virtual void OnUINodeUnloaded(Engine::WeakPointerTo<UINode> node) = 0;
    // While set, clicks hand no action over.
    virtual bool IsActionLocked() const = 0;
    // A node of that name in the UI of the scene on screen; null when there is none.
    virtual Engine::PointerTo<UINode> FindUINode(const std::string& name) = 0;
    // The parameter lines of an action text (one byte per character).
    virtual Engine::ArrayOf<std::string> SplitActionLines(const std::string& text) const = 0;

    virtual float GetViewAspect() const = 0;
    virtual int GetSurfaceHeight() const = 0;
    virtual const UIRect& GetUIScreenRect() const = 0;
    virtual const PixelRect& GetViewRect() const = 0;
    // The part of the world the camera of the scene on screen shows.
    virtual UIRect GetVisibleWorldRect() const = 0;
    // The camera of the current play's scene; null while no play has one. Screen-fixed texts follow its
    // zoom.
    virtual Engine::PointerTo<Engine::Camera> GetCurrentPlayCamera() const = 0;
    // Surface pixels with the top counted downwards from the surface's top edge.
    virtual PixelRect GetScreenRectInPixels(const UIRect& rect) const = 0;

    // The factor of the scaled game clock.
    virtual double GetGameSpeed() const = 0;
    virtual bool GetOptionPowerSavingMode() = 0;

    // The sound of a UI action: plays the effect at `path` once, and unloads it again.
    virtual void PlaySound(const std::string& path) = 0;
    virtual void StopSound(const std::string& path) = 0;

    // The shell's native views: the edit box's text input, the screen's sleep switch, web views over the
    // game's view. Rectangles are surface pixels from the top left.
    virtual void SetEditBoxRect(int left, int top, int right, int bottom) = 0;
    virtual void ShowKeyboard(bool show, int type) = 0;
    virtual void SetAutoSleep(bool allowed) = 0;
    virtual bool IsAutoSleepEnabled() const = 0;
    virtual void OpenWebView(const char* name, int x, int y, int width, int height, const char* url) = 0;
    virtual void CloseWebView(const char* name) = 0;
};

} // namespace Game
