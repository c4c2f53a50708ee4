#pragma once

#include <string>

namespace Platform {

// The main screen as the SDKs ask for it: size in points and scale (pixels a point). The desktop has no
// phone screen, so the values are settings: the shell sets the game's window in the game's points, at the
// scale the game draws its design at; tests set their own. Before that a point is a pixel. Main thread only.
class ScreenFacts {
public:
    static constexpr double kDefaultWidth = 375.0;
    static constexpr double kDefaultHeight = 667.0;
    static constexpr double kDefaultScale = 1.0;

    static ScreenFacts& GetInstance();
    // Tests only: the defaults above.
    static void ResetInstance();

    void SetBounds(double widthPoints, double heightPoints) {
        m_width = widthPoints;
        m_height = heightPoints;
    }
    // Not positive: ignored.
    void SetScale(double scale) {
        if (scale > 0.0) {
            m_scale = scale;
        }
    }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    double GetScale() const { return m_scale; }

    // The status bar's frame (portrait: full width, 20 high); its orientation is UIApplication's.
    void SetStatusBarFrame(double x, double y, double width, double height) {
        m_statusBar[0] = x;
        m_statusBar[1] = y;
        m_statusBar[2] = width;
        m_statusBar[3] = height;
    }
    // A hidden bar's frame is empty, as the system reports it.
    double GetStatusBarWidth() const { return m_statusBarHidden ? 0.0 : m_statusBar[2]; }
    double GetStatusBarHeight() const { return m_statusBarHidden ? 0.0 : m_statusBar[3]; }
    // Whether the status bar is hidden; full-screen pages hide it and give back what they found.
    void SetStatusBarHidden(bool hidden) { m_statusBarHidden = hidden; }
    bool IsStatusBarHidden() const { return m_statusBarHidden; }
    // The system version text ("9.3"), kept by AppInfo; GetSystemVersionNumber reads its leading number as
    // the SDKs compare it (doubleValue).
    void SetSystemVersion(const std::string& version);
    std::string GetSystemVersion() const;
    double GetSystemVersionNumber() const;

private:
    ScreenFacts() = default;

    double m_width = kDefaultWidth;
    double m_height = kDefaultHeight;
    double m_scale = kDefaultScale;
    double m_statusBar[4] = {0.0, 0.0, kDefaultWidth, 20.0};
    bool m_statusBarHidden = false;
};

} // namespace Platform
