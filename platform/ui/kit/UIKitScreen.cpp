/*
 * Shows the kit's windows on the desktop and brings taps back to their buttons. Sync walks the
 * windows from the lowest level up, measures what their subviews cover and keeps a Shown record
 * for each window with something to show: a KitWindowView over that area and the screen window
 * carrying it. The KitWindowView paints through PaintTree, folds the view tree into a signature
 * through DigestTree and finds the tapped button through HitButton. Painting and hit testing must
 * agree on geometry: one applies a view's transform, the other inverts it.
 */
#include "platform/ui/kit/UIKitScreen.h"

#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/kit/UIApplication.h"
#include "platform/ui/kit/UIButton.h"
#include "platform/ui/kit/UIImageView.h"
#include "platform/ui/kit/UILabel.h"
#include "platform/ui/kit/UIPageControl.h"
#include "platform/ui/kit/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Platform::Kit {

namespace {

constexpr double kDotRadius = 3.5;
// Measured from centre to centre, so dots of radius 3.5 leave 9 points free between them.
constexpr double kDotSpacing = 16.0;

Platform::UIColor ToScreen(const UIColor& color, double alpha) {
    // The colour's own alpha is multiplied by the opacity inherited from the views above: 0.5 in a
    // tree at 0.4 paints at 0.2.
    return {color.red, color.green, color.blue, color.alpha * alpha};
}

Platform::NSTextAlignment ToScreen(UILabel::Alignment alignment) {
    switch (alignment) {
    case UILabel::Alignment::Center:
        return Platform::NSTextAlignment::kCenter;
    case UILabel::Alignment::Right:
        return Platform::NSTextAlignment::kRight;
    default:
        return Platform::NSTextAlignment::kLeft;
    }
}

// Shared by painting, hit testing and measuring, so a view at alpha 0 is not drawn, takes no taps
// and adds nothing to the covered area.
bool IsVisible(const UIView& view) {
    return !view.IsHidden() && view.GetAlpha() > 0.0;
}

// Everything the painting reads, folded into one number.
class Digest {
public:
    // The raw bytes are mixed in, so values that compare equal but differ in their bits, such as
    // 0.0 and -0.0, count as a change; that costs one extra repaint.
    void Add(double value) { Mix(&value, sizeof value); }
    void Add(const std::string& text) {
        // The length goes in first, so that "ab" followed by "c" does not feed the same bytes as
        // "a" followed by "bc".
        Add(static_cast<double>(text.size()));
        Mix(text.data(), text.size());
    }
    void Add(const UIColor& color) {
        Add(color.red);
        Add(color.green);
        Add(color.blue);
        Add(color.alpha);
    }
    // Stands for the object's identity, not its contents: another picture changes the number, a
    // change inside the same picture does not.
    void Add(const void* pointer) { Add(static_cast<double>(reinterpret_cast<std::uintptr_t>(pointer))); }
    std::uint64_t Value() const { return m_hash; }

private:
    void Mix(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // The multiplication after each byte makes the result depend on the order of the
            // bytes; the unsigned product wraps around by definition.
            m_hash = (m_hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    std::uint64_t m_hash = 14695981039346656037ull;
};

// Walks the tree in the order of its subviews, so reordering siblings changes the number too.
// Anything newly painted in PaintTree needs its value added here, or a change of that value alone
// will not alter the signature.
void DigestTree(const UIView& view, Digest& digest) {
    digest.Add(&view);
    digest.Add(view.IsHidden() ? 1.0 : 0.0);
    digest.Add(view.GetAlpha());
    const CGRect bounds = view.GetBounds();
    for (double value :
         {bounds.GetMinX(), bounds.GetMinY(), bounds.size.width, bounds.size.height, view.GetCenter().x,
          view.GetCenter().y, view.GetTransform().a, view.GetTransform().b, view.GetTransform().c,
          view.GetTransform().d, view.GetTransform().tx, view.GetTransform().ty}) {
        digest.Add(value);
    }
    digest.Add(view.GetBackgroundColor());
    if (const auto* label = dynamic_cast<const UILabel*>(&view)) {
        digest.Add(label->GetText());
        digest.Add(label->GetTextColor());
        digest.Add(label->GetFont().pointSize);
    } else if (const auto* image = dynamic_cast<const UIImageView*>(&view)) {
        digest.Add(image->GetImage().get());
    } else if (const auto* button = dynamic_cast<const UIButton*>(&view)) {
        // Only the state now showing is folded in, so a new title for the other state causes no
        // redraw until the button switches to it.
        const UIButton::State state =
            button->IsHighlighted() ? UIButton::State::Highlighted : UIButton::State::Normal;
        digest.Add(button->GetTitle(state));
        digest.Add(button->GetTitleColor(state));
        digest.Add(button->GetBackgroundImage(state).get());
    } else if (const auto* dots = dynamic_cast<const UIPageControl*>(&view)) {
        digest.Add(static_cast<double>(dots->GetNumberOfPages()));
        digest.Add(static_cast<double>(dots->GetCurrentPage()));
    }
    // The count marks where a view's children end; without it, moving a view from child to next
    // sibling could leave the sequence of values the same.
    digest.Add(static_cast<double>(view.GetSubviews().size()));
    for (const UIView::Ptr& subview : view.GetSubviews()) {
        DigestTree(*subview, digest);
    }
}

void PaintText(Platform::UIGraphicsContext& context, const std::string& text, const UIFont& font,
               const UIColor& color, UILabel::Alignment alignment, int lines, const CGRect& rect,
               double alpha) {
    if (text.empty()) {
        return;
    }
    // A temporary label of the other view layer carries the text settings, because drawLabelText
    // takes that type. It joins no view tree and dies with this call.
    Platform::UILabel label(
        Platform::CGRect(rect.GetMinX(), rect.GetMinY(), rect.size.width, rect.size.height));
    label.setText(text);
    label.setFont(font);
    label.setTextColor(ToScreen(color, alpha));
    label.setTextAlignment(ToScreen(alignment));
    label.setNumberOfLines(lines);
    context.drawLabelText(
        label, Platform::CGRect(rect.GetMinX(), rect.GetMinY(), rect.size.width, rect.size.height));
}

// Paints `view`; the context's transform maps its superview's bounds to pixels.
void PaintTree(Platform::UIGraphicsContext& context, UIView& view, double alpha) {
    if (!IsVisible(view)) {
        return;
    }
    // Opacity multiplies on the way down: a view at 0.5 inside one at 0.5 paints its colours at
    // 0.25.
    alpha *= view.GetAlpha();
    const CGRect bounds = view.GetBounds();
    const CGAffineTransform& t = view.GetTransform();
    context.saveGState();
    // These three steps put the origin at the view's top left corner with the transform acting
    // about its centre. Bounds of 40 by 20 centred at (100, 50) start at (80, 40); with a scale of
    // 2 they start at (60, 30).
    context.translateCTM(view.GetCenter().x, view.GetCenter().y);
    context.concatCTM({t.a, t.b, t.c, t.d, t.tx, t.ty});
    context.translateCTM(-bounds.size.width / 2.0, -bounds.size.height / 2.0);
    const Platform::CGRect whole(0, 0, bounds.size.width, bounds.size.height);
    if (view.GetClipsToBounds()) {
        // Set inside the saved state and after the transform, so the clip turns with the view,
        // holds for its subviews and ends with restoreGState.
        context.clipToRect(whole);
    }
    // These rectangles come before the text or picture and so lie beneath it.
    for (const UIDrawOp& op : view.Draw()) {
        context.setFillColor(ToScreen(op.color, alpha));
        context.fillRect(
            Platform::CGRect(op.rect.GetMinX(), op.rect.GetMinY(), op.rect.size.width, op.rect.size.height));
    }
    if (auto* label = dynamic_cast<UILabel*>(&view)) {
        PaintText(context, label->GetText(), label->GetFont(), label->GetTextColor(),
                  label->GetTextAlignment(), label->GetNumberOfLines(),
                  {0, 0, bounds.size.width, bounds.size.height}, alpha);
    } else if (auto* picture = dynamic_cast<UIImageView*>(&view)) {
        if (picture->GetImage()) {
            context.drawImage(*picture->GetImage(), whole);
        }
    } else if (auto* button = dynamic_cast<UIButton*>(&view)) {
        const UIButton::State state =
            button->IsHighlighted() ? UIButton::State::Highlighted : UIButton::State::Normal;
        if (std::shared_ptr<const Platform::UIImage> image = button->GetBackgroundImage(state)) {
            context.drawImage(*image, whole);
        }
        const UIFont font = button->HasTitleFont() ? button->GetTitleFont() : UIFont::systemFontOfSize(15.0);
        // The title gets a band one line high in the middle: with a height of 44 and a line of 18
        // it starts at 13.
        const double line = font.lineHeight();
        PaintText(context, button->GetTitle(state), font, button->GetTitleColor(state),
                  UILabel::Alignment::Center, 1,
                  {0, (bounds.size.height - line) / 2.0, bounds.size.width, line}, alpha);
    } else if (auto* dots = dynamic_cast<UIPageControl*>(&view);
               dots != nullptr && !dots->IsIndicatorHidden()) {
        const long pages = dots->GetNumberOfPages();
        // Centres the row: three pages in a width of 100 start at 50 - 2 * 16 / 2 = 34 and lie at
        // 34, 50 and 66.
        const double first = bounds.size.width / 2.0 - (static_cast<double>(pages) - 1.0) * kDotSpacing / 2.0;
        for (long page = 0; page < pages; ++page) {
            const double x = first + static_cast<double>(page) * kDotSpacing;
            const double y = bounds.size.height / 2.0;
            std::vector<Platform::CGPoint> dot;
            for (int step = 0; step < 16; ++step) {
                // Sixteen steps of an eighth of pi make one full turn, so the dot is filled as a
                // polygon with 16 corners.
                const double angle = step * M_PI / 8.0;
                dot.push_back({x + kDotRadius * std::cos(angle), y + kDotRadius * std::sin(angle)});
            }
            const double shade = page == dots->GetCurrentPage() ? 1.0 : 0.35;
            context.setFillColor({1.0, 1.0, 1.0, shade * alpha});
            context.fillPath(dot);
        }
    }
    // The bounds origin shifts the subviews only, after the view's own content is painted. With an
    // origin of y = 30, a subview at y = 30 appears at the top edge.
    context.translateCTM(-bounds.GetMinX(), -bounds.GetMinY());
    // A subview may go while its siblings paint (none does today); the copy keeps the walk sound.
    const std::vector<UIView::Ptr> subviews = view.GetSubviews();
    for (const UIView::Ptr& subview : subviews) {
        PaintTree(context, *subview, alpha);
    }
    context.restoreGState();
}

// The deepest visible, interaction-enabled button under `point` (in the superview's bounds coordinates).
UIButton* HitButton(UIView& view, CGPoint point) {
    if (!IsVisible(view) || !view.IsUserInteractionEnabled()) {
        return nullptr;
    }
    const CGRect bounds = view.GetBounds();
    const CGAffineTransform& t = view.GetTransform();
    const double det = t.a * t.d - t.b * t.c;
    // A transform that flattens the view has no inverse, and the divisions below need a
    // determinant other than zero.
    if (det == 0.0) {
        return nullptr;
    }
    const double x = point.x - view.GetCenter().x - t.tx;
    const double y = point.y - view.GetCenter().y - t.ty;
    // Undoes PaintTree's mapping. For a scale of 2, centre (100, 50) and bounds of 40 by 20, the
    // point (120, 50) gives 2 * 20 / 4 + 20 = 30 across and 10 down.
    const double localX = (t.d * x - t.c * y) / det + bounds.size.width / 2.0;
    const double localY = (-t.b * x + t.a * y) / det + bounds.size.height / 2.0;
    // Tested before the subviews, so a button reaching outside its parent takes no taps there,
    // even where it is painted.
    if (localX < 0.0 || localY < 0.0 || localX >= bounds.size.width || localY >= bounds.size.height) {
        return nullptr;
    }
    const std::vector<UIView::Ptr>& subviews = view.GetSubviews();
    // Last subview first, since the last one painted lies on top.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if (UIButton* hit = HitButton(**it, {localX + bounds.GetMinX(), localY + bounds.GetMinY()})) {
            return hit;
        }
    }
    // A view that is no button yields null, so the caller goes on to the siblings beneath it: such
    // a view does not block taps.
    return dynamic_cast<UIButton*>(&view);
}

// What the window's visible views cover, in the window's coordinates; empty when nothing is up.
CGRect CoveredArea(const UIWindow& window) {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const UIView::Ptr& view : window.GetSubviews()) {
        const CGRect frame = view->GetFrame();
        if (!IsVisible(*view) || frame.size.width <= 0.0 || frame.size.height <= 0.0) {
            continue;
        }
        // The first view sets the edges outright; starting from the zeros would stretch the area
        // to the window's corner.
        left = any ? std::min(left, frame.GetMinX()) : frame.GetMinX();
        top = any ? std::min(top, frame.GetMinY()) : frame.GetMinY();
        right = any ? std::max(right, frame.GetMaxX()) : frame.GetMaxX();
        bottom = any ? std::max(bottom, frame.GetMaxY()) : frame.GetMaxY();
        any = true;
    }
    const CGRect bounds = window.GetBounds();
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, bounds.size.width);
    bottom = std::min(bottom, bounds.size.height);
    if (!any || right <= left || bottom <= top) {
        return {};
    }
    // Rounded outwards to whole points so that no edge is cut off: 10.4 to 50.2 becomes 10 with a
    // width of 41.
    return {std::floor(left), std::floor(top), std::ceil(right) - std::floor(left),
            std::ceil(bottom) - std::floor(top)};
}

// The desktop's view of one window: the part its views cover.
class KitWindowView : public Platform::UIView {
public:
    explicit KitWindowView(std::weak_ptr<UIWindow> window) : m_window(std::move(window)) {}

    void Place(const CGRect& area) {
        m_area = area;
        setFrame(Platform::CGRect(area.GetMinX(), area.GetMinY(), area.size.width, area.size.height));
    }

    void drawRect(Platform::UIGraphicsContext& context) override {
        std::shared_ptr<UIWindow> window = m_window.lock();
        if (!window) {
            return;
        }
        // The view's corner stands for the area's corner: with an area at (20, 30), the window's
        // point (20, 30) is painted at (0, 0). TapAt adds the same offset back.
        context.translateCTM(-m_area.GetMinX(), -m_area.GetMinY());
        const std::vector<Platform::Kit::UIView::Ptr> subviews = window->GetSubviews();
        for (const Platform::Kit::UIView::Ptr& view : subviews) {
            PaintTree(context, *view, 1.0);
        }
    }

    // The area is not part of the number; Sync compares it separately.
    std::uint64_t drawingSignature() const override {
        Digest digest;
        if (std::shared_ptr<UIWindow> window = m_window.lock()) {
            for (const Platform::Kit::UIView::Ptr& view : window->GetSubviews()) {
                DigestTree(*view, digest);
            }
        }
        return digest.Value();
    }

    bool TapAt(const Platform::CGPoint& point) override {
        std::shared_ptr<UIWindow> window = m_window.lock();
        if (!window || !window->IsUserInteractionEnabled()) {
            return false;
        }
        const CGPoint inWindow{point.x + m_area.GetMinX(), point.y + m_area.GetMinY()};
        const std::vector<Platform::Kit::UIView::Ptr>& subviews = window->GetSubviews();
        for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
            if (UIButton* button = HitButton(**it, inWindow)) {
                // The button's action may take it out of the tree.
                const std::shared_ptr<Platform::Kit::UIView> hold = button->shared_from_this();
                button->SendTouchUpInside();
                // Leaves at once, because the action may have changed the list that the iterator
                // walks.
                return true;
            }
        }
        return false;
    }

private:
    std::weak_ptr<UIWindow> m_window;
    CGRect m_area;
};

// A pointer in place of a static object lets ResetInstance delete the screen and a later
// GetInstance make a new one.
UIKitScreen*& ScreenSlot() {
    static UIKitScreen* screen = nullptr;
    return screen;
}

} // namespace

struct UIKitScreen::Shown {
    std::weak_ptr<UIWindow> window;
    std::shared_ptr<Platform::UIView> view;
    // Declared after the view, so it is destroyed first, while the record still holds the view it
    // shows.
    std::unique_ptr<Platform::UIScreenWindow> desktop;
    CGRect area;
    // What the picture on the desktop was painted from.
    std::uint64_t signature = 0;
};

UIKitScreen& UIKitScreen::GetInstance() {
    UIKitScreen*& screen = ScreenSlot();
    if (screen == nullptr) {
        screen = new UIKitScreen();
    }
    return *screen;
}

void UIKitScreen::ResetInstance() {
    delete ScreenSlot();
    ScreenSlot() = nullptr;
}

void UIKitScreen::Sync() {
    std::map<const UIWindow*, std::shared_ptr<Shown>> kept;
    // Lowest level first, so a window of a higher level that comes up with a lower one lies above it.
    for (const std::shared_ptr<UIWindow>& window : UIApplication::GetInstance().GetWindows()) {
        if (window->IsHidden() || window->GetWindowLevel() < UIWindow::kLevelNormal) {
            continue;
        }
        // Layout can move subviews, so it has to run before the area is measured.
        window->LayoutIfNeeded();
        const CGRect area = CoveredArea(*window);
        // The width alone is enough, as CoveredArea returns an all-zero rectangle when there is
        // nothing to show.
        if (area.size.width <= 0.0) {
            continue;
        }
        std::shared_ptr<Shown> shown;
        // The map is keyed by address, and a new window may get the address of a dead one; the
        // weak reference tells whether the record really belongs to this window.
        if (auto it = m_shown.find(window.get());
            it != m_shown.end() && it->second->window.lock() == window) {
            shown = it->second;
        } else {
            shown = std::make_shared<Shown>();
            shown->window = window;
            shown->view = std::make_shared<KitWindowView>(window);
        }
        // A new or changed area places the view and shows the window again, then takes the
        // signature afresh, so the next Sync does not redraw the same state.
        if (!shown->desktop || area != shown->area) {
            shown->area = area;
            static_cast<KitWindowView&>(*shown->view).Place(area);
            if (!shown->desktop) {
                shown->desktop = std::make_unique<Platform::UIScreenWindow>(shown->view);
            }
            shown->desktop->Show();
            shown->signature = Platform::UIViewPainter::Signature(*shown->view);
        } else if (const std::uint64_t now = Platform::UIViewPainter::Signature(*shown->view);
                   now != shown->signature) {
            // The frame loop keeps the picture in step even while the toolkit's timer has not turned.
            shown->desktop->Redraw();
            shown->signature = now;
        }
        kept[window.get()] = shown;
    }
    // The windows no longer up close as their records go.
    m_shown = std::move(kept);
}

// Answers from the last Sync: null for a window that was hidden, below the normal level or without
// visible content then. The record owns the result, so it must not be kept across a Sync.
Platform::UIScreenWindow* UIKitScreen::GetScreenWindow(const UIWindow& window) const {
    auto it = m_shown.find(&window);
    return it != m_shown.end() ? it->second->desktop.get() : nullptr;
}

} // namespace Platform::Kit
