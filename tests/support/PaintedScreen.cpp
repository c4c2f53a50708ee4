#include "tests/support/PaintedScreen.h"

#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace TestSupport {

namespace {

void CollectTree(const std::shared_ptr<Platform::UIView>& view,
                 std::vector<std::shared_ptr<Platform::UIView>>& out) {
    out.push_back(view);
    for (const std::shared_ptr<Platform::UIView>& child : view->subviews()) {
        CollectTree(child, out);
    }
}

bool Near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

bool SameRect(const Platform::CGRect& a, const Platform::CGRect& b) {
    return Near(a.origin.x, b.origin.x) && Near(a.origin.y, b.origin.y) && Near(a.size.width, b.size.width) &&
           Near(a.size.height, b.size.height);
}

std::string Describe(const Platform::CGRect& r) {
    std::ostringstream text;
    text << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << ")";
    return text.str();
}

void CheckTree(const Platform::UIView& view, const std::string& path, std::vector<std::string>& out) {
    const Platform::UIView::Presentation shown = view.presentation();
    if (!SameRect(view.presentationFrame(), view.frame())) {
        out.push_back(path + " painted at " + Describe(view.presentationFrame()) + ", its frame " +
                      Describe(view.frame()));
    }
    if (!Near(shown.alpha, view.alpha())) {
        out.push_back(path + " painted at alpha " + std::to_string(shown.alpha) + ", its alpha " +
                      std::to_string(view.alpha()));
    }
    const Platform::CGAffineTransform& t = view.transform();
    if (!Near(shown.transform.a, t.a) || !Near(shown.transform.b, t.b) || !Near(shown.transform.c, t.c) ||
        !Near(shown.transform.d, t.d)) {
        out.push_back(path + " painted turned or scaled from its transform");
    }
    std::size_t index = 0;
    for (const std::shared_ptr<Platform::UIView>& child : view.subviews()) {
        CheckTree(*child, path + "/" + std::to_string(index) + "(tag " + std::to_string(child->tag()) + ")",
                  out);
        ++index;
    }
}

} // namespace

std::vector<std::shared_ptr<Platform::UIView>> TreeViews(const std::shared_ptr<Platform::UIView>& root) {
    std::vector<std::shared_ptr<Platform::UIView>> views;
    if (root) {
        CollectTree(root, views);
    }
    return views;
}

std::vector<std::string> ViewsNotAtTheirFrames(const Platform::UIView& root) {
    std::vector<std::string> out;
    std::size_t index = 0;
    for (const std::shared_ptr<Platform::UIView>& child : root.subviews()) {
        CheckTree(*child, std::to_string(index) + "(tag " + std::to_string(child->tag()) + ")", out);
        ++index;
    }
    return out;
}

bool LayoutPending(const Platform::UIView& root) {
    if (root.needsLayout()) {
        return true;
    }
    for (const std::shared_ptr<Platform::UIView>& child : root.subviews()) {
        if (LayoutPending(*child)) {
            return true;
        }
    }
    return false;
}

Platform::CGPoint PaintedCentre(const Platform::UIView& view) {
    const Platform::CGSize size = view.presentation().size;
    double x = view.bounds().GetMinX() + size.width / 2.0;
    double y = view.bounds().GetMinY() + size.height / 2.0;
    for (const Platform::UIView* node = &view; node->superview() != nullptr; node = node->superview()) {
        const Platform::CGRect shown = node->presentationFrame();
        x += shown.GetMinX() - node->bounds().GetMinX();
        y += shown.GetMinY() - node->bounds().GetMinY();
    }
    return {x, y};
}

testing::AssertionResult PictureIsTheWindowsViews(const Platform::UIScreenWindow& screen,
                                                  const Platform::UIWindow& window) {
    const std::optional<Platform::UIImage>& picture = screen.GetPicture();
    if (!picture) {
        return testing::AssertionFailure() << "nothing painted";
    }
    // What the window's views cover, and their painting there, as its desktop window paints them.
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const std::shared_ptr<Platform::UIView>& view : window.subviews()) {
        const Platform::CGRect frame = view->frame();
        if (view->isHidden() || view->alpha() <= 0.0 || Platform::UIScreenWindow::HasOwnWindow(*view) ||
            frame.size.width <= 0.0 || frame.size.height <= 0.0) {
            continue;
        }
        left = any ? std::min(left, frame.GetMinX()) : frame.GetMinX();
        top = any ? std::min(top, frame.GetMinY()) : frame.GetMinY();
        right = any ? std::max(right, frame.GetMaxX()) : frame.GetMaxX();
        bottom = any ? std::max(bottom, frame.GetMaxY()) : frame.GetMaxY();
        any = true;
    }
    left = std::floor(std::max(left, 0.0));
    top = std::floor(std::max(top, 0.0));
    right = std::ceil(std::min(right, window.bounds().size.width));
    bottom = std::ceil(std::min(bottom, window.bounds().size.height));
    if (!any || right <= left || bottom <= top) {
        return testing::AssertionFailure() << "the window's views cover nothing";
    }
    Platform::UIViewPainter painter(static_cast<int>(right - left), static_cast<int>(bottom - top));
    for (const std::shared_ptr<Platform::UIView>& view : window.subviews()) {
        if (!Platform::UIScreenWindow::HasOwnWindow(*view)) {
            painter.Paint(*view, {1.0, 0.0, 0.0, 1.0, -left, -top});
        }
    }
    const Platform::UIImage now = painter.ToImage();
    if (picture->GetWidth() != now.GetWidth() || picture->GetHeight() != now.GetHeight()) {
        return testing::AssertionFailure()
               << "the picture is " << picture->GetWidth() << " x " << picture->GetHeight() << ", the window "
               << now.GetWidth() << " x " << now.GetHeight();
    }
    const std::vector<std::uint8_t>& a = picture->GetPixels();
    const std::vector<std::uint8_t>& b = now.GetPixels();
    std::size_t differ = 0;
    std::size_t first = a.size();
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) {
            first = differ == 0 ? i : first;
            ++differ;
        }
    }
    if (differ != 0) {
        const std::size_t pixel = first / 4;
        return testing::AssertionFailure() << differ << " channels differ, the first at ("
                                           << pixel % static_cast<std::size_t>(now.GetWidth()) << ", "
                                           << pixel / static_cast<std::size_t>(now.GetWidth()) << ")";
    }
    return testing::AssertionSuccess();
}

} // namespace TestSupport
