// Draws the payment SDK's bundle pictures with the view layer's painter and writes them as PNG files into
// the folder named on the command line (app/resources/CorraIAPSDK.bundle holds the committed output), one
// pixel a point, as the SDK measures its pictures.

#include "devworld/BundlePainter.h"
#include "platform/ui/UIGraphicsContext.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

using Platform::UIColor;

const UIColor kPictureOrange = UIColor::FromBytes(255, 119, 0);
const UIColor kPictureGrey = UIColor::FromBytes(170, 170, 170);
const UIColor kPictureGreen = UIColor::FromBytes(76, 187, 86);

// One picture of the bundle, `name`.png in the folder.
bool PictureWrite(const std::string& folder, const std::string& name, double width, double height,
                  const DevWorld::BundlePainter::Draw& draw) {
    return DevWorld::BundlePainter::WritePicture(folder + "/" + name + ".png", width, height, draw);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <bundle folder>\n", argv[0]);
        // Status 2 means a wrong command line; 1, at the end, means that at least one picture was
        // not written.
        return 2;
    }
    const std::string folder = argv[1];
    // `&=` evaluates its right side even when ok is already false, so one failed picture does not
    // keep the later ones from being written.
    bool ok = true;
    // A dashed frame, stretched over a gift label.
    ok &= PictureWrite(folder, "kavobill_dashbox", 40, 20, [](Platform::UIGraphicsContext& c) {
        c.setFillColor(kPictureOrange);
        // Dashes of 2 with gaps of 2: x runs 1, 5, ... 37, and the last dash ends at 39, so the
        // corner pixels stay empty.
        for (double x = 1; x < 39; x += 4) {
            c.fillRect({x, 0, 2, 1});
            c.fillRect({x, 19, 2, 1});
        }
        // The same pattern down the sides: y runs 1, 5, 9, 13, 17, and the last dash ends at 19,
        // where the bottom row begins.
        for (double y = 1; y < 19; y += 4) {
            c.fillRect({0, y, 1, 2});
            c.fillRect({39, y, 1, 2});
        }
    });
    ok &= PictureWrite(folder, "kavobill_iconclose", 24, 24, [](Platform::UIGraphicsContext& c) {
        c.setFillColor(kPictureGrey);
        c.fillPath(DevWorld::BundlePainter::Stroke({6, 6}, {18, 18}, 2.5));
        c.fillPath(DevWorld::BundlePainter::Stroke({18, 6}, {6, 18}, 2.5));
    });
    ok &= PictureWrite(folder, "kavobill_iconhint", 40, 40, [](Platform::UIGraphicsContext& c) {
        c.setFillColor(kPictureOrange);
        c.fillPath(DevWorld::BundlePainter::Ring(20, 20, 18, 64));
        // White goes on after the orange, over it. The bar spans x 18 to 22, so it is centred on
        // 20 like the dot below it.
        c.setFillColor(UIColor::White());
        c.fillRect({18, 9, 4, 15});
        c.fillPath(DevWorld::BundlePainter::Ring(20, 29, 2.2, 24));
    });
    ok &= PictureWrite(folder, "kavobill_iconsuc", 60, 60, [](Platform::UIGraphicsContext& c) {
        c.setFillColor(kPictureGreen);
        c.fillPath(DevWorld::BundlePainter::Ring(30, 30, 28, 64));
        c.setFillColor(UIColor::White());
        c.fillPath(DevWorld::BundlePainter::Stroke({17, 31}, {26, 40}, 5));
        // Starts 1.5 to the left of and below the first stroke's end at (26, 40), so the two
        // overlap at the tick's corner.
        c.fillPath(DevWorld::BundlePainter::Stroke({24.5, 41.5}, {44, 21}, 5));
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
        // The ribbon is centred on x 8 (7.25 to 8.75) and crosses both lid and body, so it has to
        // follow them.
        c.fillRect({7.25, 6, 1.5, 9});
        c.setFillColor(kPictureOrange);
        c.fillPath({{8, 6}, {4, 2}, {3, 4}});
        // The left loop mirrored about x 8: 4 becomes 12 and 3 becomes 13.
        c.fillPath({{8, 6}, {12, 2}, {13, 4}});
    });
    ok &= PictureWrite(folder, "kavobill_load", 40, 40, [](Platform::UIGraphicsContext& c) {
        // Twelve spokes, fading round the circle.
        for (int i = 0; i < 12; ++i) {
            // Angle 0 points up and the angles go clockwise, because x takes the sine and y
            // subtracts the cosine: spoke 3 runs from (29, 20) to (37, 20).
            const double angle = 2.0 * std::numbers::pi * i / 12.0;
            UIColor spoke = kPictureOrange;
            // Falls from 1.0 at spoke 0 through 0.65 at spoke 6 to about 0.36 at spoke 11, so even
            // the last spoke stays visible.
            spoke.alpha = 1.0 - 0.7 * i / 12.0;
            c.setFillColor(spoke);
            c.fillPath(DevWorld::BundlePainter::Stroke({20 + 9 * std::sin(angle), 20 - 9 * std::cos(angle)},
                                                       {20 + 17 * std::sin(angle), 20 - 17 * std::cos(angle)},
                                                       3.5));
        }
    });
    return ok ? 0 : 1;
}
