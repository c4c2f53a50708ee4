#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class UIWindow;
} // namespace Platform

namespace Shell {

class ViewController;

// The application delegate: launch (platform SDK set-up, push registration), the life-cycle events, pushes,
// URLs and the dictation refusal; every life-cycle event reaches the game through the view controller, and
// none does while there is none. Main thread only.
class AppDelegate {
public:
    // The input mode that the shell refuses.
    static constexpr const char* kDictationMode = "dictation";
    static constexpr const char* kInputModeNotification = "UITextInputCurrentInputModeDidChangeNotification";
    // The file manager's "destination exists" error.
    static constexpr int kFileExistsError = 516;

    AppDelegate();
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    bool DidFinishLaunchingWithOptions(const nlohmann::json& launchOptions);
    void SetupOndri();
    // `identifier` is the new input mode's ("dictation" refused).
    void InputModeDidChange(const std::string& identifier);
    void DidReceiveRemoteNotification(const nlohmann::json& payload);
    void DidRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& token);
    void DidFailToRegisterForRemoteNotificationsWithError(const std::string& description);
    bool HandleOpenURL(const std::string& url);
    bool OpenURL(const std::string& url, const std::string& sourceApplication, const std::string& annotation);
    void WillResignActive();
    void DidEnterBackground();
    void WillEnterForeground();
    void DidBecomeActive();
    void WillTerminate() {}
    void OndriAuthenticationDidChange();

    // The user-defaults values "accessToken" and "refreshToken" (never logged).
    std::string AccessToken() const;
    void SetAccessToken(const std::string& token);
    std::string RefreshToken() const;
    void SetRefreshToken(const std::string& token);

    // Splits a query at '&' and each piece at '='; pieces of two or more parts give key = first, value =
    // second with percent escapes resolved (a malformed escape keeps the pair's raw text).
    static std::map<std::string, std::string> DeserializedDictionaryWithString(const std::string& text);
    // The file manager's question after a failed copy: go on only when the destination already exists.
    static bool ShouldProceedAfterError(int errorCode) { return errorCode == kFileExistsError; }

    ViewController* GetVc() const { return m_vc; }
    void SetVc(ViewController* controller) { m_vc = controller; }
    // The application's window, set as the main interface loads. It is the platform's delegate window, the
    // one the SDKs put their views in: one window, kept by the platform.
    std::shared_ptr<Platform::UIWindow> GetWindow() const;
    void SetWindow(std::shared_ptr<Platform::UIWindow> window);

private:
    ViewController* m_vc = nullptr;
};

// The delegate that launched, or null.
AppDelegate* GetAppDelegate();

} // namespace Shell
