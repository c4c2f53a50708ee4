#include "platform/ui/UIWindow.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIViewPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// Every view below `view` with its size, depth first, parents before their subviews.
void CollectSizes(UIView& view, std::vector<std::pair<std::shared_ptr<UIView>, CGSize>>& sizes) {
    for (const std::shared_ptr<UIView>& subview : view.subviews()) {
        sizes.emplace_back(subview, subview->bounds().size);
        CollectSizes(*subview, sizes);
    }
}

// `view` lies over all of its superview.
bool CoversSuperview(const UIView& view) {
    const UIView* superview = view.superview();
    return superview != nullptr &&
           view.frame() == CGRect(0.0, 0.0, superview->bounds().size.width, superview->bounds().size.height);
}

} // namespace

std::uint64_t NextShowingSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

UIWindow::~UIWindow() {
    resignVisible();
}

void UIWindow::makeKeyAndVisible() {
    auto& windows = UIWindowList();
    if (std::find(windows.begin(), windows.end(), this) == windows.end()) {
        windows.push_back(this);
        m_listedSerial = NextShowingSerial();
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
        // It fills the window at any size.
        view->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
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
    std::erase(trees, nullptr);
    // Every view as it stands, and those that lie over all of their superview where no mask carries them
    // along (they have none, or their superview resizes none by them): the backdrops, the pages of a
    // container, what the SDKs re-place over the whole screen when it turns.
    std::vector<CGSize> treeSizes;
    std::vector<std::pair<std::shared_ptr<UIView>, CGSize>> sizes;
    for (UIView* tree : trees) {
        treeSizes.push_back(tree->bounds().size);
        CollectSizes(*tree, sizes);
    }
    std::vector<std::shared_ptr<UIView>> covering;
    for (const auto& [view, size] : sizes) {
        if (CoversSuperview(*view) &&
            (view->autoresizingMask() == 0 || !view->superview()->autoresizesSubviews())) {
            covering.push_back(view);
        }
    }
    // The trees that covered the old screen cover the new one, the system's windows among them; below them
    // the views follow their masks.
    for (UIView* tree : trees) {
        if (tree->frame() == CGRect(0.0, 0.0, oldSize.width, oldSize.height)) {
            tree->setFrame({0.0, 0.0, newSize.width, newSize.height});
        }
    }
    // Superviews first: what covered its superview covers it still.
    for (const std::shared_ptr<UIView>& view : covering) {
        if (UIView* superview = view->superview()) {
            const CGRect cover(0.0, 0.0, superview->bounds().size.width, superview->bounds().size.height);
            if (view->frame() != cover) {
                view->setFrame(cover);
            }
        }
    }
    // The subviews of every view that changed size lay out again, so what centres itself on its superview
    // does so on the new size.
    const auto relayout = [](UIView& view) {
        for (const std::shared_ptr<UIView>& subview : view.subviews()) {
            subview->setNeedsLayout();
        }
    };
    for (std::size_t i = 0; i < trees.size(); ++i) {
        if (trees[i]->bounds().size != treeSizes[i]) {
            relayout(*trees[i]);
        }
    }
    for (const auto& [view, size] : sizes) {
        if (view->bounds().size != size) {
            relayout(*view);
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
    // Stacked as the screen stacks them: by level, then in the order they were listed.
    std::vector<const UIWindow*> windows(UIWindowList().begin(), UIWindowList().end());
    std::stable_sort(windows.begin(), windows.end(), [](const UIWindow* a, const UIWindow* b) {
        return a->windowLevel() < b->windowLevel();
    });
    const std::vector<const UIView*> roots(windows.begin(), windows.end());
    return RenderViews(roots, {screen.GetWidth(), screen.GetHeight()}, screen.GetScale());
}

} // namespace Platform
