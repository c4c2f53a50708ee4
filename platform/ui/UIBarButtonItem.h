#pragma once

#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// A titled bar button (or a flexible space) of a toolbar; a tap runs its action while it is enabled.
class UIBarButtonItem : public UIObject {
public:
    UIBarButtonItem(std::string title, std::function<void()> action)
        : title(std::move(title)), m_action(std::move(action)) {}
    static std::shared_ptr<UIBarButtonItem> FlexibleSpace() {
        auto item = std::make_shared<UIBarButtonItem>("", nullptr);
        item->flexible = true;
        return item;
    }
    // False when disabled or without an action.
    bool Tap() {
        if (!enabled || !m_action) {
            return false;
        }
        // A copy: the action may drop the item, closing the bar's window.
        const std::function<void()> action = m_action;
        action();
        return true;
    }

    std::string title;
    // A picture shown instead of the title, or a view of the caller's shown instead of both.
    std::shared_ptr<const class UIImage> image;
    std::shared_ptr<UIView> customView;
    // Margins of the picture within the item's slot.
    UIEdgeInsets imageInsets;
    bool enabled = true;
    bool flexible = false;
    double width = 0.0;
    std::optional<UIColor> tintColor;

private:
    std::function<void()> m_action;
};

// A bar of buttons over its background picture (stretched to the bar).
class UIToolbar : public UIView {
public:
    static constexpr double kEdgeMargin = 12.0;
    static constexpr double kItemSpacing = 8.0;

    using UIView::UIView;

    // Each item's slot in the bar's bounds, in item order: fixed items as wide as their width, custom view,
    // picture (with its insets) or title, kEdgeMargin from the ends and kItemSpacing apart; flexible spaces
    // share what is left. Slots take the bar's height.
    std::vector<CGRect> ItemFrames() const;
    // Subviews first, then the item whose slot holds the point: its custom view takes the tap, else the
    // item runs its action.
    bool TapAt(const CGPoint& point) override;
    // A subview's target, else the custom view's of the item under the point, else the bar itself for a
    // plain item (ItemIndexAt tells which).
    UIView* TapTargetAt(const CGPoint& point) override;
    bool IsControl() const override { return true; }
    // The item whose slot holds the point; -1 for none (or a flexible space).
    int ItemIndexAt(const CGPoint& point) const;
    std::vector<std::shared_ptr<UIBarButtonItem>> items;
    std::shared_ptr<const class UIImage> backgroundImage;
    // The background picture's cap insets, in its pixels: the caps keep their size, the rest stretches.
    UIEdgeInsets backgroundImageInsets;
};

} // namespace Platform
