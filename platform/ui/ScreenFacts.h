#pragma once

#include <string>

namespace Platform {

// The main screen as the SDKs ask for it: size in points and scale. The desktop has no phone screen, so the
// values are settings (the shell sets the window's, tests their own). Main thread only.
class ScreenFacts {
public:
    static constexpr double kDefaultWidth = 375.0;
    static constexpr double kDefaultHeight = 667.0;
    static constexpr double kDefaultScale = 2.0;

    static ScreenFacts& GetInstance();
    // Tests only: the defaults above.
    static void ResetInstance();

    void SetBounds(double widthPoints, double heightPoints) {
        m_width = widthPoints;
        m_height = heightPoints;
    }
    void SetScale(double scale) { m_scale = scale; }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    double GetScale() const { return m_scale; }

private:
    ScreenFacts() = default;

    double m_width = kDefaultWidth;
    double m_height = kDefaultHeight;
    double m_scale = kDefaultScale;
};

} // namespace Platform
