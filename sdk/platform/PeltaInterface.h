/*
 * Declares the object that takes a messenger-A login from the request to the saved record and
 * sends shares. doAuth starts an authorisation, whose outcome comes back through the session
 * delegate's callbacks. Share calls return whether the request was handed on, while its outcome
 * goes to the platform's observer through handleSendResult or onResp. All of them rely on the one
 * OAuth object that doInit creates.
 */
#pragma once

#include "sdk/messenger_a/PeltaApi.h"
#include "sdk/messenger_a/QuenmarOAuth.h"
#include "sdk/platform/ZKInterfaceImpl.h"

#include <memory>
#include <vector>

// The messenger-A login back-end: authorisation through messenger A's OAuth object, the login it gives,
// and shares, friend and group requests through messenger A's message API.
class PeltaInterface : public ZKInterfaceImpl,
                       public QuenmarSessionDelegate,
                       public PeltaApiInterfaceDelegate {
public:
    // Added to the time of login to date an access token: 7689600 is 89 × 86400, which is 89 days
    // in seconds.
    static constexpr int64_t kAccessTokenLifetime = 7689600;

    PeltaInterface();
    ~PeltaInterface() override;

    // The permissions `doAuth` asks for: "all" for 0xffffff, else one per set bit in table order.
    static std::vector<std::string> PermissionsOf(uint32_t permission);
    // Leaves the record's open id, platform and flag to the caller.
    static void generateLoginInfoByUrl(LoginRet* record, const std::string& url);

    // Run by the constructor; a further call replaces the OAuth object, so pointers from GetOAuth
    // go stale.
    void doInit();
    void doAuth(uint32_t permission) override;
    bool doHandleOpenURL(const std::string& url) override;
    void saveLoginInfo(LoginRet* record) override;
    void updatePeltaAuthInfo(LoginRet* record);
    void alertOpenIdToQuenmarOauth();

    void quenmarDidLogin() override;
    void quenmarDidNotLogin(bool cancelled) override;
    void quenmarDidNotNetWork() override;
    void quenmarDidLogout() override {}
    void onReq(const PeltaBaseReq& /*request*/) override {}
    void onResp(const PeltaBaseResp& response) override;

    using ZKInterfaceImpl::sendAppContent;
    using ZKInterfaceImpl::sendAudioContent;
    using ZKInterfaceImpl::sendPhotoContent;
    // An override hides the base class's other overloads of the same name, hence the
    // using-declarations above.
    bool sendAppContent(int scene, const char* title, const char* desc, const char* url, const char* imgData,
                        int imgDataLen) override;
    bool sendShareUrlContent(int scene, const char* title, const char* desc, const char* url,
                             const char* mediaTagName, const char* imgData, int imgDataLen,
                             const char* messageExt) override;
    bool sendPhotoContent(int scene, const char* mediaTagName, const char* imgData, int imgDataLen) override;
    bool sendAudioContent(int scene, const char* title, const char* desc, const char* musicUrl,
                          const char* musicDataUrl, const char* imgUrl) override;
    bool sendAudioContent(int scene, const char* title, const char* desc, const char* musicUrl,
                          const char* musicDataUrl, const char* imgData, int imgDataLen) override;
    bool sendAudioContent(int scene, const char* title, const char* desc, const char* musicUrl,
                          const char* musicDataUrl, const char* imgData, int imgDataLen,
                          const char* mediaTagName, const char* messageExt) override;
    void addFriend(const std::string& openId, const std::string& remark, const std::string& description,
                   const std::string& subId) override;
    void bindGroup(const std::string& group, const std::string& unionId, const std::string& zoneId,
                   const std::string& appDisplayName) override;
    bool joinGroup(const std::string& key) override;

    void handleSendResult(int answer);
    // Not a pure question: a false answer has already been reported to the observer as a failed
    // share.
    bool checkPeltaSupportOrNot();
    QuenmarOAuth* GetOAuth() const { return m_oauth.get(); }

private:
    void sendAudioWithTitle(const std::string& title, const std::string& desc, const std::string& musicUrl,
                            const std::string& musicDataUrl, const std::string* imgUrl,
                            const std::string* imgData, int scene);
    // Stamps the scene on the object, sends it and passes the answer to handleSendResult.
    void SendPeltaMessage(std::shared_ptr<PeltaApiObject> object, int scene);

    // Is given `this` as its delegate, so it must not outlive this object; sole ownership sees to
    // that.
    std::unique_ptr<QuenmarOAuth> m_oauth;
};
