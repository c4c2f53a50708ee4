/*
 * Builds polygon outlines for circles and strokes, and turns a drawing callback into a PNG on
 * disk. WritePicture wraps the callback in a throwaway view, has the view painter render it at
 * scale 1.0, and hands the encoded bytes to the bundle writer, whose result it returns.
 */
#include "devworld/BundlePainter.h"

#include "devworld/PlatformBundleParts.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace DevWorld::BundlePainter {

namespace {

class PictureView : public Platform::UIView {
public:
    PictureView(double width, double height, const Draw& draw)
        : Platform::UIView(Platform::CGRect(0, 0, width, height)), m_draw(draw) {}
    void drawRect(Platform::UIGraphicsContext& context) override { m_draw(context); }

private:
    // Held by reference, so the callback must outlive the view; WritePicture keeps both within one
    // call.
    const Draw& m_draw;
};

} // namespace

std::vector<Platform::CGPoint> Ring(double cx, double cy, double radius, int steps) {
    std::vector<Platform::CGPoint> points;
    for (int i = 0; i < steps; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / steps;
        points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return points;
}

std::vector<Platform::CGPoint> Stroke(Platform::CGPoint a, Platform::CGPoint b, double width) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Half the width along the unit normal: (0, 0) to (10, 0) at width 2 gives corners (0, 1),
    // (10, 1), (10, -1), (0, -1).
    const double nx = -(b.y - a.y) / length * width / 2.0;
    const double ny = (b.x - a.x) / length * width / 2.0;
    return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

bool WritePicture(const std::string& path, double width, double height, const Draw& draw) {
    PictureView view(width, height, draw);
    return Bundle::WriteBytes(path, Platform::UIViewPainter::Render(view, 1.0).PNGRepresentation());
}

} // namespace DevWorld::BundlePainter
