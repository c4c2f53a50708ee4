#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

// Push notifications on the desktop: a random device token made once per installation and kept in an
// owner-only file, the local notifications scheduled (payload dictionaries), and the application badge.
// Main thread only.
class PushService {
public:
    static constexpr const char* kTokenFileName = ".push_token";
    static constexpr std::size_t kTokenSize = 32;

    using TokenHandler = std::function<void(const std::vector<std::uint8_t>& token)>;
    using FailureHandler = std::function<void(const std::string& reason)>;

    static PushService& GetInstance();
    // Tests only: no token read, no notifications, badge 0, the default token file.
    static void ResetInstance();

    // The token file; "<Documents>/.push_token" unless set.
    void SetTokenFilePath(const std::string& path) {
        m_tokenPath = path;
        m_token.clear();
    }
    const std::string& GetTokenFilePath();

    // Reads the installation's token, making and storing one when there is none, then hands it to
    // `onToken`; `onFailure` gets the reason when none can be had.
    void RegisterForRemoteNotifications(const TokenHandler& onToken, const FailureHandler& onFailure);
    // The application's own answers to a token request, as the system gives them to it.
    void SetApplicationHandlers(TokenHandler onToken, FailureHandler onFailure) {
        m_onToken = std::move(onToken);
        m_onFailure = std::move(onFailure);
    }
    // Asks for the token for the application: RegisterForRemoteNotifications with its handlers.
    void RequestDeviceToken() { RegisterForRemoteNotifications(m_onToken, m_onFailure); }
    // The token of this installation (made when missing); empty when it cannot be had.
    std::vector<std::uint8_t> GetDeviceToken();
    // The token as lower-case hex.
    static std::string TokenToHex(const std::vector<std::uint8_t>& token);

    // Registration as the system takes it: by notification types (badge 1, sound 2, alert 4) on older
    // systems, by user-notification settings with categories on newer ones. The desktop has no push service;
    // registering for remote notifications asks for the installation's token.
    struct NotificationAction {
        std::string identifier;
        std::string title;
        bool foreground = true;
        bool destructive = false;
        bool authenticationRequired = false;
    };
    struct NotificationCategory {
        std::string identifier;
        std::vector<NotificationAction> defaultActions;
        std::vector<NotificationAction> minimalActions;
    };
    void RegisterForRemoteNotificationTypes(int types);
    // No types and no categories until the next registration.
    void UnregisterForRemoteNotifications();
    void RegisterUserNotificationSettings(int types, std::vector<NotificationCategory> categories);
    void RegisterForRemoteNotifications() { RequestDeviceToken(); }
    int GetRegisteredTypes() const { return m_registeredTypes; }
    const std::vector<NotificationCategory>& GetRegisteredCategories() const { return m_categories; }

    void ScheduleLocalNotification(const nlohmann::json& payload);
    const std::vector<nlohmann::json>& GetLocalNotifications() const;
    void CancelAllLocalNotifications();

    void SetBadgeNumber(int number) { m_badge = number; }
    int GetBadgeNumber() const { return m_badge; }

    ~PushService();

private:
    PushService();

    std::string m_tokenPath;
    std::vector<std::uint8_t> m_token;
    std::vector<nlohmann::json>* m_localNotifications;
    TokenHandler m_onToken;
    FailureHandler m_onFailure;
    int m_badge = 0;
    int m_registeredTypes = 0;
    std::vector<NotificationCategory> m_categories;
};

} // namespace Platform
