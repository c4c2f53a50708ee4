#pragma once

#include "sdk/messenger_a/APIBase.h"
#include "sdk/messenger_a/QMLoginViewKit.h"
#include "sdk/messenger_a/QuenmarLoginDelegate.h"
#include "sdk/messenger_a/setHeadImageDelegate.h"

#include "platform/foundation/PlistValue.h"

#include <cstdint>
#include <map>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMUiKit;
class SetHeadImageViewController;
class QuenmarIncrAuthLogic;
namespace Platform {
class UIImage;
class RepeatingTimer;
class Alert;
} // namespace Platform

// Messenger A's authorisation object: the session (tokens, open id, expiry), the choice between the sign-on
// through the messenger app and the web login, the open-id request, incremental and repeated authorisation,
// and the open-API calls. Main thread only.
class QuenmarOAuth : public APIBaseTarget,
                     public QuenmarSessionDelegate,
                     public QMLoginViewDelegate,
                     public QuenmarRequestDelegate,
                     public APIBaseDelegate,
                     public QMWebViewKitDelegate,
                     public setHeadImageDelegate {
public:
    static constexpr const char* kNetworkAlertTitle = "网络错误";
    static constexpr const char* kNetworkAlertMessage = "网络连接不可用。";
    static constexpr const char* kAlertButton = "我知道啦";
    static constexpr double kNetworkCheckPeriod = 1.0;
    static constexpr double kCloseWindowDelay = 0.1;
    static constexpr std::int64_t kMaxHeadPictureArea = 3264LL * 2448LL;
    static constexpr std::size_t kLargestPngUpload = 102400;
    static constexpr const char* kStoryPagePath = "/open/mobile/sendstory/sdk_sendstory_v1.3.html";
    static constexpr const char* kStoryTitle = "分享";

    QuenmarOAuth(const std::string& appId, QuenmarSessionDelegate* delegate);
    ~QuenmarOAuth() override;
    QuenmarOAuth(const QuenmarOAuth&) = delete;
    QuenmarOAuth& operator=(const QuenmarOAuth&) = delete;

    static std::string sdkVersion() { return "2.51"; }
    static std::string sdkSubVersion() { return "1"; }
    // The installed messenger app's generation, 0 (none) to 5.
    static int iphonePeltaVersion();
    // A URL the message API declined: a sign-on reply, or the web login's return.
    static bool HandleOpenURL(const std::string& url);
    static int authorizeState();

    bool authorize(const std::vector<std::string>& permissions, bool inSafari);
    bool authorize(const std::vector<std::string>& permissions, const std::optional<std::string>& localAppId,
                   bool inSafari);
    bool authorizeWithPermissions(const std::vector<std::string>& permissions,
                                  const std::map<std::string, std::string>& extraParams,
                                  QuenmarLoginDelegate* delegate, bool inSafari);
    bool authorizeWithQuenmarAppAuthInSafari(bool inSafari, const std::vector<std::string>& permissions,
                                             const std::map<std::string, std::string>& extraParams,
                                             QuenmarLoginDelegate* delegate);
    bool incrAuthWithPermissions(const std::vector<std::string>& permissions);
    bool reauthorizeWithPermissions(const std::vector<std::string>& permissions);
    void logout(QuenmarSessionDelegate* delegate);
    bool isSessionValid() const;
    bool isOpenIdValid() const;
    bool handleOpenURL(const std::string& url);
    void quenmarDialogLogin(const std::string& token, double expirationDate);
    bool getOpenId(const std::string& serial);
    void getOpenIdResponse(APIResponse& response);
    std::string getOwnBaseUrl() const;
    static std::map<std::string, std::string> parseURLParams(const std::string& query);
    // The JSON inside a "callback( … );" reply; none when the wrapper or the JSON is missing.
    static std::optional<nlohmann::json> parseCallbackReply(const std::string& text);

    // Open-API calls: false (nothing sent) without a valid session and open id.
    bool getUserInfo();
    bool getListAlbum();
    bool getListPhotoWithParams(QuenmarParams params);
    bool addShareWithParams(QuenmarParams params);
    bool uploadPicWithParams(QuenmarParams params);
    bool addAlbumWithParams(QuenmarParams params);
    bool addOneBlogWithParams(QuenmarParams params);
    bool checkPageFansWithParams(QuenmarParams params);
    bool addTopicWithParams(QuenmarParams params);
    bool getVipInfo();
    bool getVipRichInfo();
    bool matchNickTips(QuenmarParams params);
    bool getIntimateFriends(QuenmarParams params);
    // "pic" (a picture) and "filename": opens the head-image page in the UI kit's window.
    bool setUserHeadpic(std::shared_ptr<const Platform::UIImage> picture,
                        const std::optional<std::string>& fileName);
    // The same page without a window, handed out through `viewController` for the caller to present.
    bool setUserHeadpic(std::shared_ptr<const Platform::UIImage> picture,
                        const std::optional<std::string>& fileName,
                        std::shared_ptr<SetHeadImageViewController>& viewController);
    // The chosen picture from the head-image page; the upload's sequence number, or -1.
    int didFinishedSetUserLocalPic(std::shared_ptr<const Platform::UIImage> picture,
                                   const std::optional<std::string>& fileName);
    int didFinishedSetUserLocalPic(SetHeadImageViewController& page,
                                   std::shared_ptr<const Platform::UIImage> image,
                                   const std::string& fileName) override;
    bool didCancelled(int seq) override;
    bool sendStory(const QuenmarParams& story, const std::vector<std::optional<std::string>>& friendList);
    bool cancel(const std::shared_ptr<void>& userData);
    void deleteAPIRequestBySeq(const std::string& seq);
    std::shared_ptr<QuenmarRequest> openUrl(const std::string& url, QuenmarParams params,
                                            const std::string& httpMethod, QuenmarRequestDelegate* delegate);
    std::shared_ptr<QuenmarRequest> requestWithGraphPath(const std::string& graphPath, QuenmarParams params,
                                                         const std::string& httpMethod,
                                                         QuenmarRequestDelegate* delegate);
    std::shared_ptr<QuenmarRequest> requestWithMethodName(const std::string& methodName, QuenmarParams params,
                                                          const std::string& httpMethod,
                                                          QuenmarRequestDelegate* delegate);
    std::shared_ptr<QuenmarRequest> requestWithParams(QuenmarParams& params,
                                                      QuenmarRequestDelegate* delegate);
    static std::optional<nlohmann::json> JSONValue(const std::optional<std::string>& text);
    static std::optional<std::string>
    stringByQMOSDKReplacingHtmlEscapes(const std::optional<std::string>& text);

    // Session fields.
    const std::string& appId() const { return m_appId; }
    QuenmarSessionDelegate* sessionDelegate() const { return m_sessionDelegate; }
    QuenmarSessionDelegate* delegate() const { return m_sessionDelegate; }
    void setSessionDelegate(QuenmarSessionDelegate* delegate);
    const std::string& accessToken() const { return m_accessToken; }
    void setAccessToken(const std::string& token) { m_accessToken = token; }
    const std::string& openId() const { return m_openId; }
    void setOpenId(const std::string& openId);
    // Seconds since 1970; none without a date. A huge value never passes.
    std::optional<double> expirationDateValue() const { return m_expirationDate; }
    double expirationDate() const { return m_expirationDate.value_or(0.0); }
    void setExpirationDate(double seconds) { m_expirationDate = seconds; }
    void setExpirationDate(std::optional<double> seconds) { m_expirationDate = seconds; }
    const std::optional<std::string>& payToken() const { return m_payToken; }
    void setPayToken(std::optional<std::string> token) { m_payToken = std::move(token); }
    const std::optional<std::string>& encryToken() const { return m_encryToken; }
    void setEncryToken(const std::optional<std::string>& token);
    std::optional<std::string> encrytoken() const { return std::nullopt; }
    const Platform::PlistValue& passData() const { return m_passData; }
    void setPassData(Platform::PlistValue data) { m_passData = std::move(data); }
    const std::optional<std::string>& uin() const { return m_uin; }
    void setUin(const std::optional<std::string>& uin);
    const std::optional<std::string>& skey() const { return m_skey; }
    void setSkey(const std::optional<std::string>& skey) { m_skey = skey; }
    const std::vector<std::string>& permissions() const { return m_permissions; }
    const std::optional<std::string>& localAppId() const { return m_localAppId; }
    const std::string& redirectURI() const { return m_redirectURI; }
    const std::optional<std::string>& userNick() const { return m_userNick; }
    QMLoginViewKit* loginViewKit() const { return m_loginViewKit.get(); }
    // The UI kit, made on first use by the head picture and the story page.
    QMUiKit* qmUiKit() const { return m_qmUiKit.get(); }
    // The story page: the UI kit's web page kit.
    QMWebViewKit* storyKit() const;
    const std::map<std::string, QuenmarLoginDelegate*>& loginDict() const { return m_loginDict; }
    // Kept for the interface: only its accessors touch it.
    const std::map<std::string, std::string>& openIdDict() const { return m_openIdDict; }
    void setOpenIdDict(std::map<std::string, std::string> dict) { m_openIdDict = std::move(dict); }
    std::size_t pendingRequestCount() const { return m_apiRequests.size(); }
    bool isWatchingNetwork() const { return m_networkWatch; }

    // The permission lists of the authorisations asked for, in order.
    const std::vector<std::vector<std::string>>& GetAuthorizeRequests() const { return m_requests; }

    // APIBaseTarget
    QuenmarOAuth* asQuenmarOAuth() override { return this; }
    // The object as its own login delegate.
    void quenmarDidLogin() override;
    void quenmarDidNotLogin(bool cancelled) override;
    void quenmarDidNotNetWork() override;
    void quenmarDidUpdate(QuenmarOAuth* oauth) override;
    void quenmarFailedUpdate(int reason) override;
    bool quenmarNeedPerformIncrAuth(QuenmarOAuth* oauth,
                                    const std::vector<std::string>& permissions) override;
    bool quenmarNeedPerformReAuth(QuenmarOAuth* oauth) override;
    // QMLoginViewDelegate
    void loginViewKitDidSucceedLogin(QMLoginViewKit& kit, const std::string& serial) override;
    void loginViewKitDidFailuredWithError(QMLoginViewKit& kit, const std::optional<QuenmarError>& error,
                                          const std::string& serial) override;
    using QuenmarLoginDelegate::respondsTo;
    using QMWebViewKitDelegate::respondsTo;
    // QuenmarRequestDelegate (the open-id reply of quenmarDialogLogin)
    bool respondsTo(QuenmarRequestDelegate::Method method) const override;
    void requestDidLoad(QuenmarRequest& request, const nlohmann::json& result,
                        const std::string& data) override;
    // APIBaseDelegate
    void apiBaseDidSendBodyData(APIBase& apiBase, std::int64_t bytesWritten, std::int64_t totalBytesWritten,
                                std::int64_t totalBytesExpectedToWrite) override;
    // QMWebViewKitDelegate (the story page)
    bool webViewKitShouldStartLoad(QMWebViewKit& kit, const std::string& url) override;

    // The network watch around a web login.
    bool StartNotifyNetWork();
    void StopNotifyNetWork();
    void appBecomeActive();

private:
    bool SendCall(const char* path, const std::string& method, QuenmarParams params, SessionMethod reply,
                  bool converted, bool useReport, APIBaseDelegate* uploadDelegate = nullptr,
                  std::int32_t* seq = nullptr);
    void HandleReply(APIResponse& response, SessionMethod reply, bool converted);
    void getUserInfoNotUserResponse(APIResponse& response);
    void ShowNetworkAlert();
    void ReachabilityChanged();
    void onTimer();
    void onTimerCloseQmWindow();
    std::string ApiUrl(const std::string& path) const;
    bool OpenHeadImagePage(std::shared_ptr<const Platform::UIImage> picture,
                           const std::optional<std::string>& fileName,
                           std::shared_ptr<SetHeadImageViewController>* viewController);
    QMUiKit& UiKit();

    std::map<std::string, std::unique_ptr<APIBase>> m_apiRequests;
    std::string m_accessToken;
    std::optional<double> m_expirationDate;
    QuenmarSessionDelegate* m_sessionDelegate = nullptr;
    std::optional<std::string> m_localAppId;
    std::string m_openId;
    std::string m_redirectURI;
    std::vector<std::string> m_permissions;
    std::shared_ptr<QuenmarRequest> m_request;
    std::unique_ptr<QMLoginViewKit> m_loginViewKit;
    std::optional<std::string> m_userNick;
    bool m_userGetUserInfo = true;
    std::unique_ptr<Platform::RepeatingTimer> m_timer;
    std::uint64_t m_closeTimer = 0;
    bool m_networkWatch = false;
    std::uint64_t m_reachabilityObserver = 0;
    std::unique_ptr<Platform::Alert> m_networkAlert;
    std::unique_ptr<Platform::Alert> m_storyAlert;
    std::string m_appId;
    std::map<std::string, QuenmarLoginDelegate*> m_loginDict;
    std::map<std::string, std::string> m_openIdDict;
    // Login delegates the object made for itself (incremental and repeated authorisation), kept until the
    // authorisation they wait for has answered.
    std::vector<std::unique_ptr<QuenmarIncrAuthLogic>> m_incrLogics;
    std::optional<std::string> m_encryToken;
    std::optional<std::string> m_uin;
    std::optional<std::string> m_skey;
    Platform::PlistValue m_passData = Platform::PlistValue::MakeDictionary();
    std::unique_ptr<QMUiKit> m_qmUiKit;
    std::optional<std::string> m_payToken;
    std::vector<std::vector<std::string>> m_requests;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
