#pragma once

#include "platform/ui/kit/UIView.h"

#include <string>
#include <utility>

namespace Platform::Kit {

// A top-level view with a level: windows of higher levels lie above those of lower ones. The application
// (UIApplication) knows every window made visible and which one is key.
class UIWindow : public UIView {
public:
    static constexpr double kLevelNormal = 0.0;
    static constexpr double kLevelStatusBar = 1000.0;
    static constexpr double kLevelAlert = 2000.0;

    using UIView::UIView;

    double GetWindowLevel() const { return m_level; }
    void SetWindowLevel(double level) { m_level = level; }
    // Shows the window and makes it the key window.
    void MakeKeyAndVisible();
    bool IsKeyWindow() const;
    // The window's description text, "<ClassName: ...>" (the system's own windows name their class there).
    const std::string& GetDescription() const { return m_description; }
    void SetDescription(std::string description) { m_description = std::move(description); }

private:
    double m_level = kLevelNormal;
    std::string m_description = "<UIWindow>";
};

} // namespace Platform::Kit
