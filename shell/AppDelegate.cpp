#include "shell/AppDelegate.h"

#include "platform/foundation/AppUrl.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/log/Log.h"
#include "platform/push/PushService.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKApnsInterface.h"
#include "sdk/platform/ZKInterface.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/AlertView.h"
#include "shell/GLView.h"
#include "shell/MyObserver.h"
#include "shell/ServerSettingsFile.h"
#include "shell/ViewController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>

namespace Shell {
namespace {

constexpr const char* kDelegateTag = "AppDelegate";
constexpr const char* kAccessTokenKey = "accessToken";
constexpr const char* kRefreshTokenKey = "refreshToken";
constexpr uint32_t kAllPermissions = 0xFFFFFF;

AppDelegate*& DelegateSlot() {
    static AppDelegate* delegate = nullptr;
    return delegate;
}

// Observers made for URLs live as long as the process, as the SDK keeps plain pointers to them.
std::vector<std::unique_ptr<MyObserver>>& UrlObservers() {
    static std::vector<std::unique_ptr<MyObserver>> observers;
    return observers;
}

std::string JsonText(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) {
        return "";
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        return "";
    }
    return found->is_string() ? found->get<std::string>() : found->dump();
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// False when an escape is cut short or not hexadecimal.
bool ResolvePercentEscapes(const std::string& text, std::string* out) {
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            *out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return false;
        }
        const int high = HexDigitValue(text[i + 1]);
        const int low = HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        *out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return parts;
}

} // namespace

AppDelegate* GetAppDelegate() {
    return DelegateSlot();
}

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
    if (DelegateSlot() == this) {
        DelegateSlot() = nullptr;
        Platform::AppUrl::GetInstance().SetIncomingHandler(nullptr);
    }
}

bool AppDelegate::DidFinishLaunchingWithOptions(const nlohmann::json& launchOptions) {
    Platform::Log(Platform::LogLevel::Debug, kDelegateTag, "didFinishLaunching");
    DelegateSlot() = this;
    // Before any SDK is set up or the game's name table is read: the user's servers and trusted CA replace
    // the defaults.
    ServerSettingsFile::LoadAndApply();
    Platform::NotificationCenter::GetDefault().AddObserver(
        this, kInputModeNotification,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo& info) {
            const auto found = info.find("identifier");
            InputModeDidChange(found != info.end() ? found->second : "");
        });
    SetupOndri();
    // A URL of this application's schemes that another application opens comes to the delegate.
    Platform::AppUrl::GetInstance().SetIncomingHandler(
        [this](const std::string& url, const std::string& sourceApp) { return OpenURL(url, sourceApp, ""); });
    // The system answers a token request through the application's own handlers.
    Platform::PushService::GetInstance().SetApplicationHandlers(
        [this](const std::vector<uint8_t>& token) {
            DidRegisterForRemoteNotificationsWithDeviceToken(token);
        },
        [this](const std::string& reason) { DidFailToRegisterForRemoteNotificationsWithError(reason); });
    Platform::Log(Platform::LogLevel::Debug, kDelegateTag, "ZKRegisterAPNSPushNotification");
    ZKApnsInterface::ZKRegisterAPNSPushNotification(launchOptions);
    return true;
}

void AppDelegate::SetupOndri() {
    Platform::Log(Platform::LogLevel::Debug, kDelegateTag, "setupOndri");
    ZKPlatform* platform = ZKPlatform::GetInstance();
    if (m_vc != nullptr) {
        m_vc->ShowViewController();
    }
    platform->ZKSetPermission(kAllPermissions);
    platform->ZKLogPlatformSDKVersion();
    platform->ZKSetLogDisabled(false);
    platform->ZKEnableCrashReport(true, false);
}

void AppDelegate::InputModeDidChange(const std::string& identifier) {
    if (identifier != kDictationMode) {
        return;
    }
    if (m_vc != nullptr && m_vc->GetGlView() != nullptr) {
        m_vc->GetGlView()->ResignFirstResponderByDictation();
    }
    ShowAlert("暂不支持该功能", "", "确认");
}

void AppDelegate::DidReceiveRemoteNotification(const nlohmann::json& payload) {
    // Payloads are another server's words to the player: the log names their lengths only.
    Platform::Log(Platform::LogLevel::Info, kDelegateTag, "userinfo:%s",
                  ZELKITLogger::DescribeLength(payload).c_str());
    const nlohmann::json aps =
        payload.is_object() && payload.contains("aps") ? payload["aps"] : nlohmann::json();
    Platform::Log(Platform::LogLevel::Info, kDelegateTag, "alert of %zu chars",
                  JsonText(aps, "alert").size());
    ZKApnsInterface::ZKReceivedMSGFromAPNSWithDict(payload);
    if (payload.is_object() && payload.contains("custom") && payload["custom"].is_object()) {
        const nlohmann::json& custom = payload["custom"];
        ShowAlert(JsonText(custom, "msgId"), JsonText(custom, "content"), "hide");
    }
}

void AppDelegate::DidRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& token) {
    ZKApnsInterface::ZKSuccessedRegisterdAPNSWithToken(token);
}

void AppDelegate::DidFailToRegisterForRemoteNotificationsWithError(const std::string& description) {
    Platform::Log(Platform::LogLevel::Warning, kDelegateTag, "Fail to Register PushToken : %s",
                  description.c_str());
}

bool AppDelegate::HandleOpenURL(const std::string& url) {
    // Open-URLs can carry tokens: logged with their secret values by length only.
    Platform::Log(Platform::LogLevel::Info, kDelegateTag, "application handleOpenURL:(%s)",
                  ZELKITLogger::DescribeUrl(url).c_str());
    return ZKInterface::HandleOpenURL(url.c_str());
}

bool AppDelegate::OpenURL(const std::string& url, const std::string& sourceApplication,
                          const std::string& annotation) {
    const std::string shown = ZELKITLogger::DescribeUrl(url);
    Platform::Log(Platform::LogLevel::Info, kDelegateTag,
                  "application openURL:(%s) sourceApplication:(%s) annotation:(%s)", shown.c_str(),
                  sourceApplication.c_str(), annotation.c_str());
    Platform::Log(Platform::LogLevel::Info, kDelegateTag, "%s", shown.c_str());
    ZKPlatform* platform = ZKPlatform::GetInstance();
    if (platform->GetObserver() == nullptr) {
        UrlObservers().push_back(std::make_unique<MyObserver>());
        MyObserver* observer = UrlObservers().back().get();
        observer->SetViewController(m_vc);
        platform->ZKSetObserver(observer);
    }
    return ZKInterface::HandleOpenURL(url.c_str());
}

// Each life-cycle step is posted after the delegate's own work, so the SDKs observing it see the game's
// state already changed.
void AppDelegate::WillResignActive() {
    if (m_vc != nullptr) {
        m_vc->OnPause();
    }
    Platform::NotificationCenter::GetDefault().Post(Platform::kApplicationWillResignActiveNotification);
}

void AppDelegate::DidEnterBackground() {
    Platform::NotificationCenter::GetDefault().Post(Platform::kApplicationDidEnterBackgroundNotification);
}

void AppDelegate::WillEnterForeground() {
    if (m_vc != nullptr) {
        m_vc->SetForeground();
    }
    Platform::NotificationCenter::GetDefault().Post(Platform::kApplicationWillEnterForegroundNotification);
}

void AppDelegate::DidBecomeActive() {
    ZKApnsInterface::ZKCleanBadgeNumber();
    if (m_vc != nullptr) {
        m_vc->OnResume();
    }
    Platform::NotificationCenter::GetDefault().Post(Platform::kApplicationDidBecomeActiveNotification);
}

void AppDelegate::OndriAuthenticationDidChange() {
    if (m_vc != nullptr) {
        m_vc->ShowViewController();
    }
}

std::shared_ptr<Platform::UIWindow> AppDelegate::GetWindow() const {
    return Platform::UIApplication::GetInstance().GetDelegateWindow();
}

void AppDelegate::SetWindow(std::shared_ptr<Platform::UIWindow> window) {
    Platform::UIWindow::SetDelegateWindow(std::move(window));
}

std::string AppDelegate::AccessToken() const {
    return Platform::UserDefaults::GetInstance().GetString(kAccessTokenKey).value_or("");
}

void AppDelegate::SetAccessToken(const std::string& token) {
    Platform::UserDefaults::GetInstance().SetString(kAccessTokenKey, token);
}

std::string AppDelegate::RefreshToken() const {
    return Platform::UserDefaults::GetInstance().GetString(kRefreshTokenKey).value_or("");
}

void AppDelegate::SetRefreshToken(const std::string& token) {
    Platform::UserDefaults::GetInstance().SetString(kRefreshTokenKey, token);
}

std::map<std::string, std::string> AppDelegate::DeserializedDictionaryWithString(const std::string& text) {
    std::map<std::string, std::string> result;
    if (text.empty()) {
        return result;
    }
    for (const std::string& piece : SplitText(text, '&')) {
        const std::vector<std::string> parts = SplitText(piece, '=');
        if (parts.size() < 2) {
            continue;
        }
        std::string value;
        if (!ResolvePercentEscapes(parts[1], &value)) {
            value = parts[1];
        }
        result[parts[0]] = value;
    }
    return result;
}

} // namespace Shell
