#include "platform/ui/UIWindow.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIViewController.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

std::vector<UIWindow*>& UIWindowList() {
    static std::vector<UIWindow*> windows;
    return windows;
}

UIWindow*& UIKeyWindowSlot() {
    static UIWindow* key = nullptr;
    return key;
}

std::shared_ptr<UIWindow>& UIDelegateWindowSlot() {
    static auto* window = new std::shared_ptr<UIWindow>();
    return *window;
}

// Maps a view's own points to picture pixels.
struct UIRenderMatrix {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    UIRenderMatrix Then(const UIRenderMatrix& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    CGPoint Apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    bool Invert(UIRenderMatrix* out) const {
        const double det = a * d - b * c;
        if (std::fabs(det) < 1e-12) {
            return false;
        }
        *out = {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
        return true;
    }
};

bool UIRenderInsideCorners(double x, double y, double width, double height, double radius) {
    if (radius <= 0.0) {
        return true;
    }
    radius = std::min({radius, width / 2.0, height / 2.0});
    const double cx = x < radius ? radius : (x > width - radius ? width - radius : x);
    const double cy = y < radius ? radius : (y > height - radius ? height - radius : y);
    const double dx = x - cx;
    const double dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

// Source over, in the pictures' straight (not premultiplied) alpha: a colour over a clear pixel keeps its
// own value, only the alpha shows how much of it there is.
void UIRenderBlend(std::vector<std::uint8_t>& pixels, std::size_t at, double red, double green, double blue,
                   double alpha) {
    if (alpha <= 0.0) {
        return;
    }
    const double below = pixels[at + 3] / 255.0 * (1.0 - alpha);
    const double outAlpha = alpha + below;
    const auto mix = [&](std::size_t channel, double value) {
        const double result = (value * 255.0 * alpha + pixels[at + channel] * below) / outAlpha;
        pixels[at + channel] = static_cast<std::uint8_t>(std::clamp(std::lround(result), 0l, 255l));
    };
    mix(0, red);
    mix(1, green);
    mix(2, blue);
    pixels[at + 3] = static_cast<std::uint8_t>(std::clamp(std::lround(outAlpha * 255.0), 0l, 255l));
}

void UIRenderView(const UIView& view, const UIRenderMatrix& parent, double parentAlpha, int width, int height,
                  std::vector<std::uint8_t>& pixels) {
    if (view.isHidden() || view.alpha() <= 0.0) {
        return;
    }
    const CGRect& frame = view.frame();
    const CGAffineTransform& t = view.transform();
    const UIRenderMatrix toCentre{1.0, 0.0, 0.0, 1.0, frame.GetMidX(), frame.GetMidY()};
    const UIRenderMatrix rotate{t.a, t.b, t.c, t.d, t.tx, t.ty};
    const UIRenderMatrix fromCorner{1.0, 0.0, 0.0, 1.0, -frame.size.width / 2.0, -frame.size.height / 2.0};
    const UIRenderMatrix matrix = parent.Then(toCentre).Then(rotate).Then(fromCorner);
    const double alpha = parentAlpha * view.alpha();
    UIRenderMatrix inverse;
    const auto* imageView = dynamic_cast<const UIImageView*>(&view);
    const bool hasImage = imageView != nullptr && imageView->image() != nullptr;
    const UIColor& colour = view.backgroundColor();
    if ((colour.alpha > 0.0 || hasImage) && matrix.Invert(&inverse)) {
        const double w = frame.size.width;
        const double h = frame.size.height;
        const CGPoint corners[4] = {matrix.Apply(0, 0), matrix.Apply(w, 0), matrix.Apply(0, h),
                                    matrix.Apply(w, h)};
        double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const CGPoint& p : corners) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
        const int x1 = std::min(width, static_cast<int>(std::ceil(maxX)));
        const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
        const int y1 = std::min(height, static_cast<int>(std::ceil(maxY)));
        for (int py = y0; py < y1; ++py) {
            for (int px = x0; px < x1; ++px) {
                const CGPoint local = inverse.Apply(px + 0.5, py + 0.5);
                if (local.x < 0.0 || local.y < 0.0 || local.x >= w || local.y >= h ||
                    !UIRenderInsideCorners(local.x, local.y, w, h, view.cornerRadius())) {
                    continue;
                }
                const std::size_t at = (static_cast<std::size_t>(py) * width + px) * 4;
                if (colour.alpha > 0.0) {
                    UIRenderBlend(pixels, at, colour.red, colour.green, colour.blue, colour.alpha * alpha);
                }
                if (hasImage) {
                    const UIImage& image = *imageView->image();
                    const int ix =
                        std::min(image.GetWidth() - 1, static_cast<int>(local.x / w * image.GetWidth()));
                    const int iy =
                        std::min(image.GetHeight() - 1, static_cast<int>(local.y / h * image.GetHeight()));
                    const std::size_t from = (static_cast<std::size_t>(iy) * image.GetWidth() + ix) * 4;
                    const auto& source = image.GetPixels();
                    UIRenderBlend(pixels, at, source[from] / 255.0, source[from + 1] / 255.0,
                                  source[from + 2] / 255.0, source[from + 3] / 255.0 * alpha);
                }
            }
        }
    }
    for (const auto& child : view.subviews()) {
        UIRenderView(*child, matrix, alpha, width, height, pixels);
    }
}

} // namespace

UIWindow::~UIWindow() {
    resignVisible();
}

void UIWindow::makeKeyAndVisible() {
    auto& windows = UIWindowList();
    if (std::find(windows.begin(), windows.end(), this) == windows.end()) {
        windows.push_back(this);
    }
    UIKeyWindowSlot() = this;
    setHidden(false);
}

void UIWindow::resignVisible() {
    auto& windows = UIWindowList();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    if (UIKeyWindowSlot() == this) {
        UIKeyWindowSlot() = nullptr;
    }
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    if (m_root != nullptr && m_root->isViewLoaded()) {
        m_root->viewWillDisappear();
        m_root->view()->removeFromSuperview();
    }
    m_root = std::move(controller);
    if (m_root != nullptr) {
        const std::shared_ptr<UIView>& view = m_root->view();
        view->setFrame(bounds());
        addSubview(view);
    }
}

std::vector<UIWindow*> UIWindow::GetWindows() {
    return UIWindowList();
}

UIWindow* UIWindow::GetKeyWindow() {
    return UIKeyWindowSlot();
}

UIWindow* UIWindow::GetDelegateWindow() {
    std::shared_ptr<UIWindow>& window = UIDelegateWindowSlot();
    if (window == nullptr) {
        const ScreenFacts& screen = ScreenFacts::GetInstance();
        window = std::make_shared<UIWindow>(CGRect(0.0, 0.0, screen.GetWidth(), screen.GetHeight()));
        // Listed below the windows already up, without taking the key place.
        UIWindowList().insert(UIWindowList().begin(), window.get());
    }
    return window.get();
}

void UIWindow::SetDelegateWindow(std::shared_ptr<UIWindow> window) {
    UIDelegateWindowSlot() = std::move(window);
}

void UIWindow::ResetInstance() {
    UIWindowList().clear();
    UIKeyWindowSlot() = nullptr;
    UIDelegateWindowSlot().reset();
}

std::optional<UIImage> RenderViews(const std::vector<const UIView*>& roots, const CGSize& size,
                                   double scale) {
    if (scale <= 0.0) {
        scale = 1.0;
    }
    const int width = static_cast<int>(std::lround(size.width * scale));
    const int height = static_cast<int>(std::lround(size.height * scale));
    if (width <= 0 || height <= 0 || width > UIImage::kMaxSide || height > UIImage::kMaxSide) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    const UIRenderMatrix scaling{scale, 0.0, 0.0, scale, 0.0, 0.0};
    for (const UIView* root : roots) {
        if (root != nullptr) {
            UIRenderView(*root, scaling, 1.0, width, height, pixels);
        }
    }
    return UIImage::FromPixels(width, height, std::move(pixels));
}

std::optional<UIImage> RenderScreen() {
    const ScreenFacts& screen = ScreenFacts::GetInstance();
    std::vector<const UIView*> roots;
    for (const UIWindow* window : UIWindowList()) {
        roots.push_back(window);
    }
    return RenderViews(roots, {screen.GetWidth(), screen.GetHeight()}, screen.GetScale());
}

} // namespace Platform
