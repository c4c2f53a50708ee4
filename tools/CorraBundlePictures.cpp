// Draws the payment SDK's bundle pictures with the view layer's painter and writes them as PNG files into
// the folder named on the command line (app/resources/CorraIAPSDK.bundle holds the committed output), one
// pixel a point, as the SDK measures its pictures.

#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Platform::CGPoint;
using Platform::CGRect;
using Platform::UIColor;

const UIColor kPictureOrange = UIColor::FromBytes(255, 119, 0);
const UIColor kPictureGrey = UIColor::FromBytes(170, 170, 170);
const UIColor kPictureGreen = UIColor::FromBytes(76, 187, 86);

class PictureView : public Platform::UIView {
public:
    PictureView(const CGRect& frame, std::function<void(Platform::UIGraphicsContext&)> draw)
        : Platform::UIView(frame), m_draw(std::move(draw)) {}
    void drawRect(Platform::UIGraphicsContext& context) override { m_draw(context); }

private:
    std::function<void(Platform::UIGraphicsContext&)> m_draw;
};

std::vector<CGPoint> PictureRing(double cx, double cy, double radius, int steps = 64) {
    std::vector<CGPoint> points;
    for (int i = 0; i < steps; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / steps;
        points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return points;
}

// A stroke from a to b as a quadrilateral of the given width.
std::vector<CGPoint> PictureStroke(CGPoint a, CGPoint b, double width) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double nx = -(b.y - a.y) / length * width / 2.0;
    const double ny = (b.x - a.x) / length * width / 2.0;
    return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

bool PictureWrite(const std::string& folder, const std::string& name, double width, double height,
                  const std::function<void(Platform::UIGraphicsContext&)>& draw) {
    PictureView view(CGRect(0, 0, width, height), draw);
    const std::vector<std::uint8_t> png = Platform::UIViewPainter::Render(view, 1.0).PNGRepresentation();
    std::ofstream out(folder + "/" + name + ".png", std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return !png.empty() && out.good();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <bundle folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    // A dashed frame, stretched over a gift label.
    ok &= PictureWrite(folder, "kavobill_dashbox", 40, 20, [](Platform::UIGraphicsContext& c) {
        c.setFillColor(kPictureOrange);
        for (double x = 1; x < 39; x += 4) {
            c.fillRect({x, 0, 2, 1});
            c.fillRect({x, 19, 2, 1});
        }
        for (double y = 1; y < 19; y += 4) {
            c.fillRect({0, y, 1, 2});
            c.fillRect({39, y, 1, 2});
        }
    });
    ok &= PictureWrite(folder, "kavobill_iconclose", 24, 24, [](Platform::UIGraphicsContext& c) {
        c.setFillColor(kPictureGrey);
        c.fillPath(PictureStroke({6, 6}, {18, 18}, 2.5));
        c.fillPath(PictureStroke({18, 6}, {6, 18}, 2.5));
    });
    ok &= PictureWrite(folder, "kavobill_iconhint", 40, 40, [](Platform::UIGraphicsContext& c) {
        c.setFillColor(kPictureOrange);
        c.fillPath(PictureRing(20, 20, 18));
        c.setFillColor(UIColor::White());
        c.fillRect({18, 9, 4, 15});
        c.fillPath(PictureRing(20, 29, 2.2, 24));
    });
    ok &= PictureWrite(folder, "kavobill_iconsuc", 60, 60, [](Platform::UIGraphicsContext& c) {
        c.setFillColor(kPictureGreen);
        c.fillPath(PictureRing(30, 30, 28));
        c.setFillColor(UIColor::White());
        c.fillPath(PictureStroke({17, 31}, {26, 40}, 5));
        c.fillPath(PictureStroke({24.5, 41.5}, {44, 21}, 5));
    });
    ok &= PictureWrite(folder, "kavobill_line", 60, 1, [](Platform::UIGraphicsContext& c) {
        c.setFillColor(UIColor::FromBytes(221, 221, 221));
        c.fillRect({0, 0, 60, 1});
    });
    ok &= PictureWrite(folder, "kavobill_iconsend", 16, 16, [](Platform::UIGraphicsContext& c) {
        c.setFillColor(kPictureOrange);
        c.fillRect({2, 6, 12, 3});
        c.fillRect({3, 9, 10, 6});
        c.setFillColor(UIColor::White());
        c.fillRect({7.25, 6, 1.5, 9});
        c.setFillColor(kPictureOrange);
        c.fillPath({{8, 6}, {4, 2}, {3, 4}});
        c.fillPath({{8, 6}, {12, 2}, {13, 4}});
    });
    ok &= PictureWrite(folder, "kavobill_load", 40, 40, [](Platform::UIGraphicsContext& c) {
        // Twelve spokes, fading round the circle.
        for (int i = 0; i < 12; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / 12.0;
            UIColor spoke = kPictureOrange;
            spoke.alpha = 1.0 - 0.7 * i / 12.0;
            c.setFillColor(spoke);
            c.fillPath(PictureStroke({20 + 9 * std::sin(angle), 20 - 9 * std::cos(angle)},
                                     {20 + 17 * std::sin(angle), 20 - 17 * std::cos(angle)}, 3.5));
        }
    });
    return ok ? 0 : 1;
}
