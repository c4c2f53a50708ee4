#pragma once

// Shapes and a PNG writer for the SDKs' bundle pictures, painted with the view layer's painter at one pixel
// a point (the SDKs size their views by their pictures that way).
#include "platform/ui/UIGraphicsContext.h"

#include <functional>
#include <string>
#include <vector>

namespace DevWorld::BundlePainter {

using Draw = std::function<void(Platform::UIGraphicsContext&)>;

// A circle of radius around (cx, cy) as a polygon of `steps` corners.
std::vector<Platform::CGPoint> Ring(double cx, double cy, double radius, int steps);
// A stroke from a to b as a quadrilateral of the given width.
std::vector<Platform::CGPoint> Stroke(Platform::CGPoint a, Platform::CGPoint b, double width);
// Paints a width x height picture with `draw` and writes it to `path` as PNG; false (logged) when it
// cannot be written.
bool WritePicture(const std::string& path, double width, double height, const Draw& draw);

} // namespace DevWorld::BundlePainter
