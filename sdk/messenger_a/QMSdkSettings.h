#pragma once

#include <string>

// Where the messenger-A SDK talks to and the fixed names it uses: settings of our own, each an https base
// URL (scheme and host, no trailing slash) or a host name. Tests point them at the loopback server.
class QMSdkSettings {
public:
    static constexpr const char* kDefaultOpenApiBase = "https://openmobile.quenmar.com";
    static constexpr const char* kDefaultConnectBase = "https://connect.quenmar.com";
    static constexpr const char* kDefaultReportBase = "https://report.quenmar.com";
    static constexpr const char* kDefaultSocialBase = "https://brisk.quenmar.com";
    static constexpr const char* kDefaultAuthorizeBase = "https://openmobile.quenmar.com";
    static constexpr const char* kDefaultPublicWebHost = "www.quenmar.com";
    static constexpr const char* kDefaultAuthCallbackHost = "auth.quenmar.com";
    static constexpr const char* kDefaultRedirectUri = "https://www.quenmar.com";
    // The letters before the app id in analytics B's key of the messenger-A connection.
    static constexpr const char* kDefaultAnalyticsKeyLetters = "QMA";

    static QMSdkSettings& GetInstance();
    // Tests only: every value back to its default.
    static void ResetInstance();

    // The open-API calls and the open-id request.
    std::string openApiBase = kDefaultOpenApiBase;
    // The policy configuration.
    std::string connectBase = kDefaultConnectBase;
    // The usage reports.
    std::string reportBase = kDefaultReportBase;
    // The social-space pages (story page, token page).
    std::string socialBase = kDefaultSocialBase;
    // The authorisation page.
    std::string authorizeBase = kDefaultAuthorizeBase;
    // The redirect host of the web login and the host whose reachability it watches.
    std::string publicWebHost = kDefaultPublicWebHost;
    std::string authCallbackHost = kDefaultAuthCallbackHost;
    std::string defaultRedirectUri = kDefaultRedirectUri;
    std::string analyticsKeyLetters = kDefaultAnalyticsKeyLetters;
};
