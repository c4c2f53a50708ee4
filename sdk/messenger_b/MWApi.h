#pragma once

#include <map>
#include <optional>
#include <string>

class BaseReq;
class BaseResp;
class MWApiDelegate;
class PayReq;
class SendAuthReq;

// The face of the messenger-B SDK: the host registers with the messenger-B app, probes it, sends it requests
// and responses over its URL scheme and the pasteboards, and hands every URL the app opens back to
// handleOpenURL. Class operations only; one thread at a time. URLs travel as their absolute text.
class MWApi {
public:
    static constexpr const char* kApiVersion = "1.4.3";
    static constexpr const char* kInstallUrl = "https://apps.apple.com/app/moorlo";

    // Absent app id: false. Keeps the app id (the host's own scheme too) and registers the host.
    static bool registerApp(const std::optional<std::string>& appId);
    static bool registerApp(const std::optional<std::string>& appId,
                            const std::optional<std::string>& description);

    static bool isMWAppInstalled();
    static bool isMWAppSupportApi();
    static std::string getMWAppInstallUrl();
    static std::string getApiVersion();
    static bool openMWApp();

    // Decodes a URL the messenger app opened and calls the delegate; false when it was not the
    // messenger's or could not be read.
    static bool handleOpenURL(const std::optional<std::string>& url, MWApiDelegate* delegate);

    static bool sendReq(const BaseReq* req);
    static bool sendResp(const BaseResp* resp);
    // Authorisation and payment by URL; anything else false.
    static bool safeSendReq(const BaseReq* req);
    static bool auth(const SendAuthReq* req);
    static bool pay(const PayReq* req);

    // Puts the message on the pasteboard and answers the URL that makes the messenger app read it.
    static std::optional<std::string> packReq(const BaseReq* req);
    static std::optional<std::string> packResp(const BaseResp* resp);

    // Splits a query at "&" and "="; a piece without "=" is skipped; nothing is percent-decoded.
    static std::map<std::string, std::string> parseURLParams(const std::optional<std::string>& query);

    static bool handleAuthOpenUrl(const std::string& url, MWApiDelegate* delegate);
    static bool handlePayOpenUrl(const std::string& url, MWApiDelegate* delegate);

    // RFC 3986 unreserved characters kept, every other UTF-8 byte as "%XX" (upper-case hex).
    static std::string percentEncode(const std::string& text);

    static const std::optional<std::string>& getRegisteredAppId();
    static const std::optional<std::string>& getPendingAccount();

    // Tests only: no app id, no pending account.
    static void ResetInstance();
};
