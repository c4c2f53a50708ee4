#pragma once

#include "engine/ui/UIView.h"

#include <string>

namespace Game {

// Reserves a rectangle of the UI for a native web view that the shell lays over the game. The node's name
// keys the native view; it is opened on request over the node's rectangle and closed when the view is reset
// or destroyed. It does not follow the node afterwards. Draws only the view base's image.
class UIWebView : public UIView {
public:
    UIWebView() = default;
    UIWebView(const UIWebView&) = default;
    UIWebView& operator=(const UIWebView&) = default;
    ~UIWebView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    // Opens the native view over the node with `address`, passed on unchanged; an open one is closed first.
    void OpenWebView(const std::string& address);

    bool IsWebViewOpen() const { return m_webViewOpen; }

private:
    void CloseWebView();

    bool m_webViewOpen = false;
    // The name the open view was opened under: the view closes it by that name even when its node has
    // been renamed or is already gone.
    std::string m_webViewName;
};

} // namespace Game
