#pragma once

#include "platform/ui/UIGeometry.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class UIOverlayView;
class UIView;

// A native web view laid over the game's view: the place it holds there and the page it shows.
struct WebView {
    // Its place in the game's view (GetGameView), its frame in points: the screen puts the page where the
    // place shows, under every layer over the game and cut by them (UIScreenWindow::SyncShown).
    std::shared_ptr<UIOverlayView> holder;
    std::string url;
    bool loading = false;
    // What the presenter put on screen for this view; released when the view goes off screen.
    std::shared_ptr<void> native;

    CGRect GetFrame() const;
};

// The web views the shell shows over the game, kept by name. Opening a name that is already open closes the
// earlier view first. Main thread only.
class WebViewRegistry {
public:
    static WebViewRegistry& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // Frames arrive in surface pixels and are kept in points: pixels / scale. A scale of 0 or less is 1.
    void SetScreenScale(float scale);
    float GetScreenScale() const { return m_scale; }

    // Makes the on-screen object of a view as it opens (the shell's real web page, which follows its
    // holder's placements); without one the views are records only. The presenter stays across Clear.
    using Presenter = std::function<std::shared_ptr<void>(const WebView& view)>;
    void SetPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
    // The game's view as its pages lie in it: the holders of the views on screen, in the order they opened,
    // at the screen's origin.
    UIView& GetGameView() const { return *m_gameView; }

    // Puts a new view on screen under `name` (closing the view that had it) and starts loading `url`.
    void Open(const std::string& name, int x, int y, int width, int height, const std::string& url);
    // Stops the named view, takes it off screen and forgets the name; false when no view has that name.
    bool Close(const std::string& name);
    // The named view takes a new frame (surface pixels, as Open's) and its page follows at the next placing;
    // false when no view has that name.
    bool Move(const std::string& name, int x, int y, int width, int height);
    // Null when no view has that name.
    const WebView* Find(const std::string& name) const;
    // The names of the views on screen, in name order.
    std::vector<std::string> GetNames() const;

    std::size_t GetNamedCount() const { return m_named.size(); }
    // Every view on screen has a name (opening a name closes the view that had it).
    std::size_t GetOnScreenCount() const { return m_named.size(); }
    // Every view off screen and every name forgotten; the scale back to 1.
    void Clear();

    WebViewRegistry();
    ~WebViewRegistry();
    WebViewRegistry(const WebViewRegistry&) = delete;
    WebViewRegistry& operator=(const WebViewRegistry&) = delete;

private:
    // Surface pixels to points.
    CGRect ToPoints(int x, int y, int width, int height) const;

    float m_scale = 1.0f;
    Presenter m_presenter;
    std::map<std::string, std::shared_ptr<WebView>> m_named;
    std::shared_ptr<UIView> m_gameView;
};

} // namespace Platform
