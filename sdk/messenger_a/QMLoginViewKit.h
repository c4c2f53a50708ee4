#pragma once

#include "sdk/messenger_a/QMWebViewKit.h"

#include "platform/foundation/PlistValue.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class QMLoginViewKit;
class QuenmarLoginDelegate;

class QMLoginViewDelegate {
public:
    virtual ~QMLoginViewDelegate() = default;
    virtual void loginViewKitDidSucceedLogin(QMLoginViewKit& kit, const std::string& serial) = 0;
    // No error: the user cancelled.
    virtual void loginViewKitDidFailuredWithError(QMLoginViewKit& kit,
                                                  const std::optional<QuenmarError>& error,
                                                  const std::string& serial) = 0;
};

// The web login: the authorisation page in the kit's window (watched until it redirects to "auth://<host>"
// with the token), or the system browser, whose answer comes back through the app's URL with the token
// scrambled by a key made for that one login.
class QMLoginViewKit : public QMWebViewKit, public QMWebViewKitDelegate {
public:
    static constexpr const char* kAuthorizePage = "/oauth2.0/m_authorize";
    // A callback name the browser answer may ask the page to run.
    static bool IsSafeCallbackName(const std::string& name);

    QMLoginViewKit(const std::string& appId, const std::optional<std::string>& redirectURI,
                   const std::vector<std::string>& permissions, QMLoginViewDelegate* loginDelegate);
    ~QMLoginViewKit() override;

    void setAuthorData(const std::string& appId, const std::optional<std::string>& redirectURI,
                       const std::vector<std::string>& permissions);
    void clearData();
    void cleanUp();
    bool openLogin() { return openWithExtraParams({}); }
    // The four values of a new kit, then the web flow.
    bool openWithAppId(const std::string& appId, const std::optional<std::string>& redirectURI,
                       const std::vector<std::string>& permissions, QMLoginViewDelegate* loginDelegate);
    bool openWithExtraParams(const std::map<std::string, std::string>& extraParams);
    bool openWithSafari() { return openWithSafariAndExtraParams(m_extraParams); }
    bool openWithSafariAndExtraParams(const std::map<std::string, std::string>& extraParams);
    bool handleOpenURL(const std::string& url);
    std::string getOwnBaseUrl() const;
    static std::string
    generateUrlString(const std::string& base,
                      const std::optional<std::vector<std::pair<std::string, std::string>>>& params);
    static std::map<std::string, std::string> parseURLParams(const std::string& query);
    void doJsFun(const std::string& script);

    // QMWebViewKitDelegate (the kit watches its own page)
    bool webViewKitShouldStartLoad(QMWebViewKit& kit, const std::string& url) override;
    void webViewKitDidFinishedWithError(QMWebViewKit& kit, const std::optional<QuenmarError>& error) override;
    void webViewKitDidLoadWithNetworkError(QMWebViewKit& kit, const QuenmarError& error) override;
    void webViewKitDidLoadWithContentError(QMWebViewKit& /*kit*/, const QuenmarError& /*error*/) override {}

    const std::string& accessToken() const { return m_accessToken; }
    const std::string& openId() const { return m_openId; }
    const std::optional<double>& expirationDate() const { return m_expirationDate; }
    const std::string& appId() const { return m_appId; }
    const std::optional<std::string>& redirectURI() const { return m_redirectURI; }
    const std::vector<std::string>& permissions() const { return m_permissions; }
    const std::optional<std::string>& payToken() const { return m_payToken; }
    const std::optional<std::string>& encryToken() const { return m_encryToken; }
    const Platform::PlistValue& passData() const { return m_passData; }
    const std::string& serial() const { return m_serial; }
    void setSerial(const std::string& serial) { m_serial = serial; }
    QuenmarLoginDelegate* newloginDelegate() const { return m_newloginDelegate; }
    void setNewloginDelegate(QuenmarLoginDelegate* delegate) { m_newloginDelegate = delegate; }
    void setExtraParams(const std::map<std::string, std::string>& params) { m_extraParams = params; }
    void setLoginDelegate(QMLoginViewDelegate* delegate) { m_loginDelegate = delegate; }
    bool isUseSafari() const { return m_isUseSafari; }
    // The "state" of the page login in progress (random per login).
    const std::string& loginState() const { return m_state; }
    std::size_t pendingBrowserLogins() const { return m_loginDict.size(); }

private:
    std::string RedirectHost();
    void StartBrowserFlow(const std::map<std::string, std::string>& extraParams, bool* opened);

    bool m_isBrowserError = false;
    bool m_isUserCancel = false;
    bool m_isUseSafari = false;
    std::string m_accessToken;
    std::string m_openId;
    std::optional<double> m_expirationDate;
    std::string m_appId;
    std::optional<std::string> m_redirectURI;
    std::vector<std::string> m_permissions;
    QMLoginViewDelegate* m_loginDelegate = nullptr;
    std::map<std::string, std::string> m_extraParams;
    std::optional<std::string> m_payToken;
    std::optional<std::string> m_encryToken;
    Platform::PlistValue m_passData = Platform::PlistValue::MakeDictionary();
    QuenmarLoginDelegate* m_newloginDelegate = nullptr;
    std::string m_serial;
    std::optional<std::string> m_errorUrl;
    struct BrowserLogin {
        std::string tokenKey;
        QuenmarLoginDelegate* delegate = nullptr;
    };
    std::map<std::string, BrowserLogin> m_loginDict;
    std::string m_state;
};
