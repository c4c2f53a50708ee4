#pragma once

#include "platform/foundation/PlistValue.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class QuenmarLoginDelegate;
class QuenmarOAuth;
class QuenmarSessionDelegate;

// The SDK-wide registration and the single sign-on through the messenger app: probes the installed
// generation, launches the app with the request on a pasteboard, and decodes the reply URL.
class OpenApi {
public:
    static constexpr const char* kSignOnScheme = "mpeltaOpensdkSSoLogin";
    static constexpr const char* kSignOnHost = "SSoLogin";
    static constexpr const char* kPasteboardType = "briskappDataType";
    static constexpr const char* kReplyHost = "briskapp";
    static constexpr const char* kConsoleLaunchError = "SDK错误 拉起Pelta登录错误,请重新尝试登录";
    // The messenger app's bundle identifier: replies whose source is known count only from it.
    static constexpr const char* kMessengerAppId = "com.quenmar.mpelta";

    static bool registerApp(const std::string& appId);
    static bool registerApp(const std::string& appId, QuenmarSessionDelegate* delegate, QuenmarOAuth* oldApi);
    static void clearParam();
    static bool canParseURL(const std::string& url);
    static bool handleOpenURL(const std::string& url);
    static int peltaVersion();
    static int briskVersion();
    static bool isBriskInstalled();
    static bool authorizeWithPermission(const std::vector<std::string>& permissions,
                                        QuenmarLoginDelegate* delegate, int firstCall);
    static bool shareWithBriskWithData(const Platform::PlistValue& data);
    static bool openBrisk();
    static std::string getBriskInstallUrl() { return std::string(); }
    static std::string getSupportingMaxApiVersion() { return "10.0"; }
    static std::string getApiVersion() { return "1.1"; }
    static void setQuenmarAuthorizeState(int state);
    static int quenmarAuhorizeState();

    // The private operations.
    static std::optional<std::string> saveDictionary(const Platform::PlistValue& dictionary,
                                                     const std::optional<std::string>& pasteboardName);
    static std::optional<std::string>
    saveDictionaryByGeneralPastboard(const Platform::PlistValue& dictionary);
    static std::optional<Platform::PlistValue> getDictionaryFromPasteBoard(const std::string& name);
    static std::optional<Platform::PlistValue> getDictionaryFromGeneralPasteBoard(const std::string& type);
    static bool openPeltaWithCommand(int command, const std::optional<std::string>& name,
                                     const Platform::PlistValue& data);
    static bool openBriskWithCommand(int command, const std::string& name);
    static bool processMessage(const std::string& url);
    static bool isSupportGeneralPastboard();
    static std::map<std::string, std::string> dictionaryByParseUrlFromSeparator(const std::string& text,
                                                                                const std::string& separator);

    static const std::string& GetRegisteredScheme();
    static QuenmarOAuth* GetOldApi();
    static QuenmarLoginDelegate* GetLoginDelegate();
    // Tests only: nothing registered, state 0.
    static void ResetInstance();
};
