#include "sdk/messenger_a/QMUiKit.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"
#include "sdk/messenger_a/QMDataReport.h"
#include "sdk/messenger_a/QMWebViewKit.h"
#include "sdk/messenger_a/QmApiTool.h"
#include "sdk/messenger_a/SetHeadImageViewController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

QMUiKit::QMUiKit(std::optional<std::string> appId) : m_appId(std::move(appId)) {}

QMUiKit::~QMUiKit() {
    // A page handed out may outlive the kit; its delegate may not.
    if (m_headImageViewController) {
        m_headImageViewController->setDelegate(nullptr);
    }
    closeWindow();
    Platform::MainQueue::GetInstance().CancelDelayed(m_timer);
}

void QMUiKit::MoveOtherWindowOutOfFrame() {
    QmApiTool::AddWindowsOffScreen(m_windowsArray);
    QmApiTool::MoveAllWindowOutOfScreen(m_windowsArray, false);
}

void QMUiKit::MoveOhterWindowIntoFrame() {
    QmApiTool::MoveAllWindowIntoScreen(m_windowsArray, false);
    m_windowsArray.clear();
}

std::shared_ptr<SetHeadImageViewController> QMUiKit::MakePage(setHeadImageDelegate* delegate,
                                                              const std::optional<std::string>& fileName,
                                                              const std::optional<std::string>& nick) {
    auto page = std::make_shared<SetHeadImageViewController>();
    page->setFileName(fileName && !fileName->empty()
                          ? *fileName
                          : std::string(SetHeadImageViewController::kDefaultFileName));
    if (nick) {
        page->setNick(nick);
    }
    page->setDelegate(delegate);
    page->setAppId(m_appId);
    return page;
}

bool QMUiKit::popSetHeadImageViewWnd(setHeadImageDelegate* delegate,
                                     std::shared_ptr<const Platform::UIImage> image,
                                     const std::optional<std::string>& fileName,
                                     const std::optional<std::string>& nick) {
    if (!image || m_window) {
        return false;
    }
    m_keywindow = Platform::UIWindow::GetKeyWindow();
    MoveOtherWindowOutOfFrame();
    m_window = std::make_shared<Platform::UIWindow>(Platform::UIApplication::GetInstance().GetScreenBounds());
    m_window->makeKeyAndVisible();
    m_window->setRootViewController(MakePage(delegate, fileName, nick));
    m_windowsArray.push_back(m_window);
    QMDataReport::reportData(0, std::string("10653"), m_appId, std::nullopt);
    std::weak_ptr<int> alive = m_alive;
    m_timer = Platform::MainQueue::GetInstance().PostAfter(kWindowFillSeconds, [this, alive, image, nick] {
        if (!alive.expired()) {
            onTimerSetPic(image, nick);
        }
    });
    return true;
}

std::shared_ptr<SetHeadImageViewController> QMUiKit::getHeadImageViewController(
    setHeadImageDelegate* delegate, std::shared_ptr<const Platform::UIImage> image,
    const std::optional<std::string>& fileName, const std::optional<std::string>& nick) {
    if (!image) {
        return nullptr;
    }
    m_headImageViewController = MakePage(delegate, fileName, nick);
    QMDataReport::reportData(0, std::string("10653"), m_appId, std::nullopt);
    std::weak_ptr<int> alive = m_alive;
    m_timer = Platform::MainQueue::GetInstance().PostAfter(kHandedOutFillSeconds, [this, alive, image, nick] {
        if (!alive.expired()) {
            onTimerSetPic(image, nick);
        }
    });
    return m_headImageViewController;
}

SetHeadImageViewController* QMUiKit::HostedPage() const {
    if (m_window) {
        if (auto* page = dynamic_cast<SetHeadImageViewController*>(m_window->rootViewController().get())) {
            return page;
        }
    }
    return m_headImageViewController.get();
}

void QMUiKit::onTimerSetPic(std::shared_ptr<const Platform::UIImage> image, std::optional<std::string> nick) {
    m_timer = 0;
    auto* page = HostedPage();
    if (page == nullptr) {
        return;
    }
    if (nick) {
        page->setNick(nick);
    }
    page->setImage(std::move(image));
}

bool QMUiKit::popWebViewWnd(const std::string& url, const std::string& webTitle,
                            QMWebViewKitDelegate* delegate) {
    if (m_webViewKit) {
        m_webViewKit->openWithUrl(url, webTitle, delegate);
    } else {
        m_webViewKit = std::make_shared<QMWebViewKit>(url, webTitle, delegate);
        m_webViewKit->open();
    }
    return true;
}

std::shared_ptr<QMWebViewController> QMUiKit::getWebViewController(const std::string& url,
                                                                   const std::string& webTitle,
                                                                   QMWebViewKitDelegate* delegate) {
    if (m_webViewKit) {
        m_webViewKit->doClose();
    }
    m_webViewKit = std::make_shared<QMWebViewKit>(url, webTitle, delegate);
    return m_webViewKit->getViewControllerWithUrl(url, webTitle, delegate);
}

bool QMUiKit::setViewControllerData(const std::optional<nlohmann::json>& data) {
    auto* page = HostedPage();
    return data && page != nullptr && page->setViewControllerData(*data);
}

bool QMUiKit::setViewControllerResponse(const APIResponse* response) {
    auto* page = HostedPage();
    return response != nullptr && page != nullptr && page->setViewControllerResponse(response);
}

void QMUiKit::doClose() {
    if (m_window) {
        closeWindow();
    }
    m_headImageViewController.reset();
}

void QMUiKit::closeWindow() {
    if (!m_window) {
        return;
    }
    MoveOhterWindowIntoFrame();
    if (auto* page = dynamic_cast<SetHeadImageViewController*>(m_window->rootViewController().get())) {
        QMDataReport::reportData(0, std::string(page->nick() ? "10659" : "10661"), m_appId, std::nullopt);
    }
    m_window->setRootViewController(nullptr);
    m_window->setHidden(true);
    m_window->resignVisible();
    if (m_keywindow != nullptr) {
        const auto listed = Platform::UIWindow::GetWindows();
        if (std::find(listed.begin(), listed.end(), m_keywindow) != listed.end()) {
            m_keywindow->makeKeyAndVisible();
        }
    }
    m_keywindow = nullptr;
    Platform::MainQueue::GetInstance().CancelDelayed(m_timer);
    m_timer = 0;
    m_window.reset();
}

void QMUiKit::animationFinished(const std::string& name, bool finished, void* /*context*/) {
    if (finished && name == QMWebViewKit::kMoveOutOfFrame) {
        closeWindow();
    }
}
