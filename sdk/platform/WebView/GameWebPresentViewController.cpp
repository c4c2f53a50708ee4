#include "sdk/platform/WebView/GameWebPresentViewController.h"

#include "platform/foundation/MainQueue.h"
#include "platform/store/LocalStore.h"
#include "sdk/platform/WebView/NSString_Regex.h"
#include "sdk/platform/ZELKITLogger.h"

namespace {

constexpr double kStoreSheetPresentSeconds = 0.3;

} // namespace

bool GameWebPresentViewController::IsAvailable() {
    return true;
}

void GameWebPresentViewController::openApp(const std::string& url) {
    if (url.empty()) {
        return;
    }
    m_urlStr = url;
    std::string match = NSString_Regex::stringByRegex(url, "id\\d{8,20}");
    std::string id;
    for (size_t i = 0; i < match.size(); ++i) {
        if (match.compare(i, 2, "id") == 0) {
            ++i;
            continue;
        }
        id += match[i];
    }
    m_productId = id;
    m_loadedTitle.clear();
    if (id.empty()) {
        return;
    }
    m_loading = true;
    std::weak_ptr<bool> alive = m_alive;
    Platform::LocalStore::GetInstance().RequestProducts(
        {id},
        [this, alive, id](const std::vector<Platform::StoreProduct>& products,
                          const std::vector<std::string>&) {
            if (alive.expired()) {
                return;
            }
            m_loading = false;
            if (products.empty()) {
                ZKLOG(" Error %s with User Info %s.", "invalid product", ("{\"id\":\"" + id + "\"}").c_str());
                return;
            }
            m_loadedTitle = products.front().localizedTitle;
        },
        [this, alive](const Platform::StoreError& error) {
            if (alive.expired()) {
                return;
            }
            m_loading = false;
            ZKLOG(" Error %s with User Info %s.", error.domain.c_str(), error.localizedDescription.c_str());
        });
}

void GameWebPresentViewController::present(std::function<void()> completion) {
    m_presented = true;
    std::weak_ptr<bool> alive = m_alive;
    Platform::MainQueue::GetInstance().PostAfter(kStoreSheetPresentSeconds, [alive, completion] {
        if (!alive.expired() && completion) {
            completion();
        }
    });
}

void GameWebPresentViewController::close() {
    m_presented = false;
}
