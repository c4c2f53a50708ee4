/*
 * Runs the controller's life from loading to destruction. Loading makes it the current controller,
 * ships the resources, gives the game its data directory and registers an SDK observer;
 * destruction takes it out of the window, the observers and the delegate again. The values that
 * outlive a controller sit in one struct reached through ControllerState(). Timer threads started
 * on the way to the foreground sleep on the wall clock and share m_stopTimers with the main
 * thread, so ending them means setting the flag, waking the clock and joining, in that order.
 */
#include "shell/ViewController.h"

#include "Game/manager/GameManager.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ThreadSignalStack.h"
#include "platform/foundation/WallClock.h"
#include "platform/log/Log.h"
#include "platform/push/PushService.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIOverlayView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIScreenPresenter.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WebViewRegistry.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/AlertView.h"
#include "shell/AppDelegate.h"
#include "shell/GLView.h"
#include "shell/MyObserver.h"
#include "shell/ShellLoginState.h"
#include "shell/SystemMessages.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace Shell {
namespace {

constexpr const char* kControllerTag = "ViewController";
constexpr double kLoginButtonWaitSeconds = 6.0;
constexpr int kRemoteNotificationTypes = 7;
// The timer threads look at the wall clock at least this often, so a clock that jumps is followed.
constexpr double kLoginTimerPollSeconds = 0.25;

struct ControllerGlobals {
    ViewController* viewController = nullptr;
    int appVersion = 0;
    MyObserver* myObserver = nullptr;
    // Observers live as long as the process: the SDK keeps plain pointers to them.
    std::vector<std::unique_ptr<MyObserver>> observers;
};

// The struct is built on first use, so code that runs during static initialisation can call this
// too. No lock guards its fields.
ControllerGlobals& ControllerState() {
    static ControllerGlobals globals;
    return globals;
}

} // namespace

ViewController* GetViewController() {
    return ControllerState().viewController;
}

int GetAppVersion() {
    return ControllerState().appVersion;
}

void SetAppVersion(int version) {
    ControllerState().appVersion = version;
}

MyObserver* GetMyObserver() {
    return ControllerState().myObserver;
}

// Assigning a fresh struct destroys the observers as well, which ends the lifetime the SDK's plain
// pointers count on.
void ResetViewControllerState() {
    ControllerState() = ControllerGlobals();
}

// For "1.4.2" the value goes 1, 14, 142; for "2.0b3" it stops at the 'b' with 20. A digit is taken
// only while the value is below 100000000, so the largest result is 999999999, which fits a 32-bit
// int, and further digits are dropped: "1234567890" gives 123456789.
int ParseBuildVersion(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c == '.') {
            continue;
        }
        // The cast matters because isdigit is undefined for a negative char, which a byte above
        // 127 can be.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            break;
        }
        // Capped: a long build text never overflows.
        value = value < 100000000 ? value * 10 + (c - '0') : value;
    }
    return value;
}

// Members are built in the order of their declaration, so the controller exists by the time the
// presenter is made from it. Keep the two in that order in the class.
ViewController::ViewController()
    : m_platformController(std::make_shared<Platform::UIViewController>()),
      m_paymentScreen(std::make_unique<Platform::UIScreenPresenter>(*m_platformController)) {}

ViewController::~ViewController() {
    // This link and the ones below are cut only while they still lead to this controller.
    // Destroying an old controller after a new one has loaded therefore leaves the new one's links
    // alone.
    if (Platform::UIWindow* window = Platform::UIWindow::GetDelegateWindow();
        window != nullptr && window->rootViewController() == m_platformController) {
        window->setRootViewController(nullptr);
    }
    // The timer threads run a method of this object, so they have to end before its members go.
    // Destroying a std::thread that is still joinable would also end the process.
    StopLoginTimers();
    StopNoticeThreads();
    StopDiffLoginWait();
    if (ControllerState().viewController == this) {
        ControllerState().viewController = nullptr;
    }
    // The SDKs keep their observers for the life of the process: none may keep forwarding to this one.
    for (const std::unique_ptr<MyObserver>& observer : ControllerState().observers) {
        if (observer->GetViewController() == this) {
            observer->SetViewController(nullptr);
        }
    }
    AppDelegate* delegate = GetAppDelegate();
    if (delegate != nullptr && delegate->GetVc() == this) {
        delegate->SetVc(nullptr);
    }
}

// The order matters: the resources are copied before the game is given the Caches folder, and the
// observer is registered last, when the controller is published and its login flags are reset,
// because the SDK may replay a wake-up during the registration.
void ViewController::ViewDidLoad() {
    Platform::Log(Platform::LogLevel::Debug, kControllerTag, "viewDidLoad");
    SetVersion();
    // The game's web views are real pages in the game's view, shown where the screen shows their places
    // (under the SDKs' windows, cut by them); an empty address gives an empty page.
    Platform::WebViewRegistry::GetInstance().SetPresenter([](const Platform::WebView& view) {
        const Platform::CGRect frame = view.GetFrame();
        auto page = std::make_shared<Platform::UIWebView>(
            static_cast<float>(frame.origin.x), static_cast<float>(frame.origin.y),
            static_cast<float>(frame.size.width), static_cast<float>(frame.size.height));
        // The callback holds the page weakly and so does not keep it alive. Once the last owner
        // has dropped the page, lock() gives null and a later placement does nothing.
        view.holder->setPlacement(
            [weak = std::weak_ptr<Platform::UIWebView>(page)](const Platform::UIOverlayPlacement& placement) {
                if (const std::shared_ptr<Platform::UIWebView> shown = weak.lock()) {
                    shown->Follow(placement, true);
                }
            });
        if (!view.url.empty()) {
            page->LoadUrl(view.url);
        }
        // A shared_ptr<void> still carries the deleter of UIWebView, so the page is destroyed
        // properly by an owner that does not know its type.
        return std::shared_ptr<void>(page);
    });
    if (m_glView != nullptr) {
        m_glView->SetGlVC(this);
    }
    // The game's controller is the root of the application's window, as the main interface makes it, so
    // that what the SDKs present from that window (the in-game web page) comes up over the game from it.
    // Its view stands for the game's, which the game's own window paints: here it shows nothing.
    if (Platform::UIWindow* window = Platform::UIWindow::GetDelegateWindow();
        window != nullptr && window->rootViewController() == nullptr) {
        // Reached only when the window has no root yet; a root set by other code stays. The view
        // is hidden before it joins the window, so it does not show in between.
        m_platformController->view()->setHidden(true);
        window->setRootViewController(m_platformController);
        window->sendSubviewToBack(m_platformController->view().get());
    }
    ControllerState().viewController = this;
    bProgressLogin = 0;
    bLoginProcess = 0;
    if (AppDelegate* delegate = GetAppDelegate()) {
        delegate->SetVc(this);
    }
    const std::string caches = Platform::AppFolders::GetInstance().GetCachesFolder();
    // The figure travels in the subkey, and the value is only a placeholder.
    PushSystemMessage("SetDeviceMemorySize", "800", kEmptyValue);
    BootstrapResources();
    Platform::Log(Platform::LogLevel::Debug, kControllerTag, "SetDataDirectory %s", caches.c_str());
    Game::GameManager::GetInstance().SetDataDirectory(caches.c_str());
    ShellLoginState::GetInstance().loginOkSent = 0;
    ShowViewController();
}

// Without a GL view there is nothing to start, and that counts as success.
bool ViewController::ViewDidAppear() {
    Platform::Log(Platform::LogLevel::Debug, kControllerTag, "viewDidAppear");
    return m_glView == nullptr || m_glView->InitGLES();
}

void ViewController::ViewDidDisappear() {
    Platform::Log(Platform::LogLevel::Debug, kControllerTag, "viewDidDisappear");
    if (m_glView != nullptr) {
        m_glView->FinalGLES();
    }
}

// Only the pointer is forgotten, nothing is deleted. The null checks in the pause, resume and
// disappear steps then skip the GL side.
void ViewController::ViewDidUnload() {
    m_glView = nullptr;
}

// Each call adds an observer and keeps the earlier ones. The list holds them through unique_ptr,
// so when the vector grows only the pointers move and the address given to the SDK stays good.
void ViewController::ShowViewController() {
    Platform::Log(Platform::LogLevel::Debug, kControllerTag, "showViewController");
    ZKPlatform* platform = ZKPlatform::GetInstance();
    ControllerGlobals& globals = ControllerState();
    globals.observers.push_back(std::make_unique<MyObserver>());
    MyObserver* observer = globals.observers.back().get();
    globals.myObserver = observer;
    // The controller first, so a wake-up the SDK replays on registration reaches it.
    observer->SetViewController(this);
    platform->ZKSetObserver(observer);
    const bool installed = platform->ZKIsPlatformInstalled(ePlatform_MW);
    PushSystemMessage("SetMoorloNotInstall", installed ? "true" : "false", kEmptyValue);
}

void ViewController::OnPause() {
    // Posting only queues the message, so the game handles it on a later turn, after the GL view
    // below has been paused.
    PushSystemMessage("AppPaused", kEmptyValue, kEmptyValue);
    if (m_glView != nullptr) {
        m_glView->OnPause();
    }
}

void ViewController::OnResume() {
    if (m_glView != nullptr) {
        m_glView->OnResume();
    }
    PushSystemMessage("AppResumed", kEmptyValue, kEmptyValue);
}

// The thread uses this object through a bare pointer, which holds because the destructor joins it.
// A thread that has ended stays in the list until StopLoginTimers or WaitForLoginTimers joins it.
void ViewController::SetForeground() {
    m_timerThreads.emplace_back([this] {
        const Platform::ThreadSignalStack signalStack;
        SetLoginTimer();
    });
}

void ViewController::SetLoginTimer() {
    ShellLoginState& state = ShellLoginState::GetInstance();
    // Sleeps on the clock's condition between looks, instead of spinning on it.
    while (state.IsLoginButtonHidden() && !m_stopTimers.load()) {
        // With the buttons hidden at 100.0 and the clock at 104.5, 1.5 seconds remain and the
        // thread sleeps for at most 0.25; at 105.9 it sleeps for the last 0.1. When OnLogin clears
        // the hidden mark meanwhile, the next look ends the loop without a message.
        const double remaining =
            state.GetLoginButtonHiddenTime() + kLoginButtonWaitSeconds - Platform::WallClock::Now();
        if (remaining <= 0.0) {
            // Several timer threads can reach the deadline together, so the message depends on
            // what the clearing call returns and not on the earlier look at the mark.
            if (state.ClearLoginButtonHidden()) {
                PushSystemMessage("UnHideLoginButton", kEmptyValue, kEmptyValue);
            }
            break;
        }
        Platform::WallClock::WaitForChange(std::min(remaining, kLoginTimerPollSeconds));
    }
    // Runs after the button wait, or at once when no button was hidden. The stop flag is tested
    // first so that a stopped thread leaves the pending mark set for a later one.
    if (!m_stopTimers.load() && state.ClearShareCallbackPending()) {
        PushSystemMessage("ZelkitOnShareNotifyCallback", kEmptyValue, kEmptyValue);
    }
}

// Sets no stop flag, so it blocks until the threads finish, which can take the whole button wait.
void ViewController::WaitForLoginTimers() {
    for (std::thread& thread : m_timerThreads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    m_timerThreads.clear();
}

void ViewController::StopLoginTimers() {
    // The flag is set before the clock is notified, so a woken thread finds it set. A thread that
    // misses the wake-up sees it at its next look, at most a quarter of a second later.
    m_stopTimers.store(true);
    Platform::WallClock::NotifyWaiters();
    for (std::thread& thread : m_timerThreads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    m_timerThreads.clear();
    // Lowered only after every thread is joined: earlier, a sleeping thread could miss the stop,
    // and left up, it would end the next timer at once.
    m_stopTimers.store(false);
}

// The controller keeps the value itself, so IsPurchasing() also answers while there is no GL view.
void ViewController::SetIsPurchasing(bool purchasing) {
    m_purchasing = purchasing;
    if (m_glView != nullptr) {
        m_glView->SetIsPurchasing(purchasing);
    }
}

void ViewController::SetVersion() {
    SetAppVersion(ParseBuildVersion(Platform::AppInfo::GetInstance().GetBuildVersion()));
}

// Badge, sound and alert.
void ViewController::SetPush() {
    Platform::PushService& push = Platform::PushService::GetInstance();
    push.RegisterForRemoteNotificationTypes(kRemoteNotificationTypes);
    push.SetBadgeNumber(0);
}

void ViewController::RefreshZelkitToken() {
    ZKPlatform::GetInstance();
}

void ViewController::PushSystemMessage(const char* key, const char* subkey, const char* value) {
    // The qualified name picks the free function. Without it the member would call itself without
    // end.
    Shell::PushSystemMessage(key, subkey, value);
}

void ViewController::PushSystemMessageManyValue(const char* key, const char* subkey,
                                                std::vector<std::string> values) {
    Shell::PushSystemMessageManyValue(key, subkey, std::move(values));
}

void ViewController::PrintLogAndShowAlertWithTitle(const std::string& title, const std::string& message) {
    Platform::Log(Platform::LogLevel::Info, kControllerTag, "%s: %s", title.c_str(), message.c_str());
    // The closure copies the two texts and does not capture the controller, so the alert can still
    // come up after the controller is gone.
    Platform::MainQueue::GetInstance().Post([title, message] {
        ShowAlert(title, message, Platform::AppInfo::GetInstance().GetLocalizedString("ok"));
    });
}

void ViewController::PrintLogAndShowAlertWithMessage(const std::string& message) {
    PrintLogAndShowAlertWithTitle("", message);
}

void ViewController::DidReceiveMemoryWarning() {
    Platform::Log(Platform::LogLevel::Info, kControllerTag, "memory warning");
}

void ViewController::HideStatusBar() {
    Platform::ScreenFacts::GetInstance().SetStatusBarHidden(true);
}

} // namespace Shell
