#pragma once

#include "platform/ui/UIViewController.h"

#include <memory>
#include <string>

namespace Platform {
class UIBarButtonItem;
class UIImage;
class UILabel;
class UIToolbar;
} // namespace Platform
class QMWebViewController;

// The navigation controller around an SDK page: a bar across the top, with the page's title and the button
// on its left, over the page. The bar's picture is the application's "NavigationBar" resource entry, else the
// SDK bundle's own; without a readable picture the bar is drawn plain. Main thread only.
class QMWebNavigationController : public Platform::UIViewController {
public:
    static constexpr double kBarHeight = 44.0;

    explicit QMWebNavigationController(std::shared_ptr<QMWebViewController> root);

    // Where the bar picture is looked for: an entry naming a path in a bundle, or a resource, lies below the
    // package folder; without the entry, the SDK bundle's picture.
    static std::string NavigationBarPicturePath();

    // The page's navigation item: the title the bar shows and the button on the left.
    void setTitle(const std::string& title);
    void setLeftBarButtonItem(std::shared_ptr<Platform::UIBarButtonItem> item);

    const std::shared_ptr<QMWebViewController>& rootViewController() const { return m_root; }
    // The bar, made with the view.
    const std::shared_ptr<Platform::UIToolbar>& navigationBar() const { return m_bar; }
    // The bar picture read when the view was made; none leaves the bar plain.
    const std::shared_ptr<const Platform::UIImage>& barPicture() const { return m_barPicture; }

protected:
    void loadView() override;

private:
    void viewDidLoad();

    std::shared_ptr<QMWebViewController> m_root;
    std::string m_title;
    std::shared_ptr<Platform::UIBarButtonItem> m_leftItem;
    std::shared_ptr<Platform::UIToolbar> m_bar;
    std::shared_ptr<Platform::UILabel> m_titleLabel;
    std::shared_ptr<const Platform::UIImage> m_barPicture;
};
