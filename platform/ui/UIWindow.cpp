#include "platform/ui/UIWindow.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIViewPainter.h"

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

// `view` covered `oldSize` at its superview's origin, and so did its superview: it covers `newSize` now.
void FitViewToScreen(UIView& view, const CGSize& oldSize, const CGSize& newSize) {
    const CGRect frame = view.frame();
    if (frame.origin != CGPoint{0.0, 0.0} || frame.size != oldSize) {
        return;
    }
    view.setFrame({0.0, 0.0, newSize.width, newSize.height});
    // A layout may change the list: a copy keeps the walk sound.
    const std::vector<std::shared_ptr<UIView>> subviews = view.subviews();
    for (const std::shared_ptr<UIView>& subview : subviews) {
        subview->setNeedsLayout();
        FitViewToScreen(*subview, oldSize, newSize);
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

void UIWindow::SetScreenSize(double width, double height, const std::vector<UIView*>& others) {
    ScreenFacts& screen = ScreenFacts::GetInstance();
    const CGSize oldSize{screen.GetWidth(), screen.GetHeight()};
    const CGSize newSize{width, height};
    UIApplication::GetInstance().FollowWindowShape(width, height);
    if (width <= 0.0 || height <= 0.0 || oldSize == newSize) {
        return;
    }
    screen.SetBounds(width, height);
    std::vector<UIView*> trees(UIWindowList().begin(), UIWindowList().end());
    if (UIWindow* delegateWindow = UIDelegateWindowSlot().get()) {
        trees.push_back(delegateWindow);
    }
    trees.insert(trees.end(), others.begin(), others.end());
    std::sort(trees.begin(), trees.end());
    trees.erase(std::unique(trees.begin(), trees.end()), trees.end());
    for (UIView* tree : trees) {
        if (tree != nullptr) {
            FitViewToScreen(*tree, oldSize, newSize);
        }
    }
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
    UIViewPainter painter(width, height);
    const CGAffineTransform scaling{scale, 0.0, 0.0, scale, 0.0, 0.0};
    for (const UIView* root : roots) {
        if (root != nullptr) {
            painter.Paint(*root, scaling);
        }
    }
    return painter.ToImage();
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
