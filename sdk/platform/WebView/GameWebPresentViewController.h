#pragma once

#include <functional>
#include <memory>
#include <string>

// The store sheet over the web view: shows the store's product named by the application id in a store
// link, and closes with its own finish control.
class GameWebPresentViewController {
public:
    // Whether the platform has a product sheet (the class "SKStoreProductViewController").
    static bool IsAvailable();

    void openApp(const std::string& url);
    // Presented over the web view; `completion` runs once the presentation is done (on a later turn).
    void present(std::function<void()> completion);
    // The finish control.
    void productViewControllerDidFinish() { close(); }
    void close();

    const std::string& GetUrl() const { return m_urlStr; }
    // The product id asked of the store ("" when the link named none), and what the store answered.
    const std::string& GetRequestedProduct() const { return m_productId; }
    const std::string& GetLoadedTitle() const { return m_loadedTitle; }
    bool IsLoading() const { return m_loading; }
    bool IsPresented() const { return m_presented; }

private:
    std::string m_urlStr;
    std::string m_productId;
    std::string m_loadedTitle;
    bool m_loading = false;
    bool m_presented = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
