#pragma once

#include "platform/ui/UIGeometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class UIScreenWindow;
class UIView;
class UIWindow;
} // namespace Platform

namespace TestSupport {

// What a window's desktop picture shows, checked against its views.

// Every view of the tree (the root first, depth first), held, so that views of two moments compare by
// identity.
std::vector<std::shared_ptr<Platform::UIView>> TreeViews(const std::shared_ptr<Platform::UIView>& root);
// The views of the tree (below `root`) not shown where their model puts them: a frame, alpha or transform
// on screen that differs from the model's. One line each; empty when the tree is painted as it stands.
std::vector<std::string> ViewsNotAtTheirFrames(const Platform::UIView& root);
// A view of the tree asks for a layout pass.
bool LayoutPending(const Platform::UIView& root);
// The centre of a view as it is painted, in the window at the root of its tree (transforms left out).
Platform::CGPoint PaintedCentre(const Platform::UIView& view);
// The desktop window's last picture equals a painting of the window's views now (the window covered
// whole by them); the message says where they differ.
testing::AssertionResult PictureIsTheWindowsViews(const Platform::UIScreenWindow& screen,
                                                  const Platform::UIWindow& window);

} // namespace TestSupport
