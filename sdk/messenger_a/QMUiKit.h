#pragma once

#include "platform/foundation/MainQueue.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class UIImage;
class UIWindow;
}
class APIResponse;
class QMWebViewController;
class QMWebViewKit;
class QMWebViewKitDelegate;
class SetHeadImageViewController;
class setHeadImageDelegate;

// The authorisation object's UI kit: the head-image page in a full-screen window of its own (the app's other
// windows moved off the screen at once and back), data and replies passed to the page it hosts, and one web
// view kit for SDK pages. Main thread only.
class QMUiKit {
public:
    static constexpr double kWindowFillSeconds = 0.01;
    static constexpr double kHandedOutFillSeconds = 0.1;

    explicit QMUiKit(std::optional<std::string> appId);
    ~QMUiKit();
    QMUiKit(const QMUiKit&) = delete;
    QMUiKit& operator=(const QMUiKit&) = delete;

    // False without a picture or while the kit's window is open.
    bool popSetHeadImageViewWnd(setHeadImageDelegate* delegate,
                                std::shared_ptr<const Platform::UIImage> image,
                                const std::optional<std::string>& fileName,
                                const std::optional<std::string>& nick);
    // The page without a window; none without a picture.
    std::shared_ptr<SetHeadImageViewController>
    getHeadImageViewController(setHeadImageDelegate* delegate, std::shared_ptr<const Platform::UIImage> image,
                               const std::optional<std::string>& fileName,
                               const std::optional<std::string>& nick);
    bool popWebViewWnd(const std::string& url, const std::string& webTitle, QMWebViewKitDelegate* delegate);
    // A fresh web view kit (the earlier one closed) and its page, for the caller to present.
    std::shared_ptr<QMWebViewController>
    getWebViewController(const std::string& url, const std::string& webTitle, QMWebViewKitDelegate* delegate);
    bool setViewControllerData(const std::optional<nlohmann::json>& data);
    bool setViewControllerResponse(const APIResponse* response);
    void doClose();
    void closeWindow();
    // The end of a window animation: a finished "moveOutOfFrame" closes the window.
    void animationFinished(const std::string& name, bool finished, void* context);

    const std::shared_ptr<Platform::UIWindow>& window() const { return m_window; }
    const std::shared_ptr<QMWebViewKit>& webViewKit() const { return m_webViewKit; }
    // The windowless page handed out by getHeadImageViewController, until doClose.
    const std::shared_ptr<SetHeadImageViewController>& headImageViewController() const {
        return m_headImageViewController;
    }
    const std::optional<std::string>& appId() const { return m_appId; }

private:
    void MoveOtherWindowOutOfFrame();
    void MoveOhterWindowIntoFrame();
    std::shared_ptr<SetHeadImageViewController> MakePage(setHeadImageDelegate* delegate,
                                                         const std::optional<std::string>& fileName,
                                                         const std::optional<std::string>& nick);
    void onTimerSetPic(std::shared_ptr<const Platform::UIImage> image, std::optional<std::string> nick);
    SetHeadImageViewController* HostedPage() const;

    std::shared_ptr<Platform::UIWindow> m_window;
    Platform::UIWindow* m_keywindow = nullptr;
    Platform::MainQueue::DelayedId m_timer = 0;
    std::vector<std::shared_ptr<Platform::UIWindow>> m_windowsArray;
    std::shared_ptr<SetHeadImageViewController> m_headImageViewController;
    std::shared_ptr<QMWebViewKit> m_webViewKit;
    std::optional<std::string> m_appId;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
