#pragma once

#include "platform/ui/UIViewController.h"

#include <memory>
#include <string>

namespace Platform {
class UIActivityIndicatorView;
class UIBarButtonItem;
class UILabel;
} // namespace Platform

// The store sheet over the web view: shows the store's product named by the application id in a store
// link, with a spinner while the product loads, and closes with its own finish control. The web view
// presents it. Main thread only.
class GameWebPresentViewController : public Platform::UIViewController {
public:
    static constexpr const char* kFinishTitle = "完成";

    GameWebPresentViewController();
    ~GameWebPresentViewController() override;

    // Whether the platform has a product sheet (the class "SKStoreProductViewController").
    static bool IsAvailable();

    void openApp(const std::string& url);
    // Once presented: the spinner over the sheet's content while the product is still loading.
    void viewDidAppear();
    // The finish control.
    void productViewControllerDidFinish() { close(); }
    // Dismisses the sheet, animated.
    void close();

    const std::string& GetUrl() const { return m_urlStr; }
    // The product id asked of the store ("" when the link named none), and what the store answered.
    const std::string& GetRequestedProduct() const { return m_productId; }
    const std::string& GetLoadedTitle() const { return m_loadedTitle; }
    bool IsLoading() const { return m_loading; }
    bool IsPresented() const { return presentingViewController() != nullptr; }
    // The spinner, made on the first appearance.
    const std::shared_ptr<Platform::UIActivityIndicatorView>& waittingView() const { return m_waittingView; }
    // The finish control on the sheet's bar, made with the view.
    const std::shared_ptr<Platform::UIBarButtonItem>& finishItem() const { return m_finishItem; }

protected:
    // A bar with the finish control over the product's place.
    void loadView() override;

private:
    void ProductLoaded(const std::string& title);

    std::string m_urlStr;
    std::string m_productId;
    std::string m_loadedTitle;
    bool m_loading = false;
    std::shared_ptr<Platform::UIActivityIndicatorView> m_waittingView;
    std::shared_ptr<Platform::UIBarButtonItem> m_finishItem;
    std::shared_ptr<Platform::UILabel> m_productLabel;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
