#pragma once

#include "platform/http/HttpRequest.h"
#include "sdk/platform/ZKRecords.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The platform server's client: builds each signed, enciphered POST, sends it and, as the delegate of
// every request it makes, routes each outcome by the request's tag alone. Main thread for the outcomes.
class OpenApiHttp : public Platform::HttpRequestDelegate {
public:
    static constexpr double kDefaultTimeoutSeconds = 15.0;
    static constexpr double kSecondRefreshDelaySeconds = 3.0;

    static OpenApiHttp& sharedInstance();
    // Tests only: requests in flight are cancelled, the time-out and the refresh start times back to 0.
    static void ResetInstance();

    // Transport.
    Platform::HttpRequest& getAsiHttpRequestWith(const std::string& path, int tag, int platform,
                                                 const std::string& extInfo);
    // A request on a URL of its own (the notice and push URLs); an absent URL fails when started.
    Platform::HttpRequest& makeRequest(const std::string& url, int tag);
    void setCommonRequestInfoOnDict(nlohmann::json& dict, int platform);
    void sendQueryWithRequest(Platform::HttpRequest& request, const nlohmann::json& dict);
    void sendQueryWithRequest(Platform::HttpRequest& request, const std::string& data);

    // Login and token requests.
    void sendQueryPeltaLoginInfo();
    void sendQueryMWFirstLoginInfoWithMWCode(const char* code);
    void sendQueryMWExpiredLoginInfo();
    void updateMWTokenWithRefresh(int tag);
    void checkZELKITToken();
    void sendUpdatePfAndPfKeyQuery();
    bool sendGuestReg();
    bool sendGuestLogin();
    // The player's question (null: none) with the login's open id, token and app id; the game's name is
    // taken and not sent. False when nobody is logged in or no open id or app id is at hand.
    bool sendFeedBack(const std::string& game, const char* question);

    // Profile and friend queries.
    bool sendRelationPeltaProfileQuery();
    bool sendRelationPeltaFriendsQuery();
    bool sendRelationMWProfileQuery();
    bool sendRelationMWFriendsQuery();

    // Messages to game friends and to messenger B's game centre, through the server; an extra info that is
    // not empty also goes into the URL.
    bool sendShareToPeltaQuery(const std::string& title, const std::string& summary,
                               const std::string& picUrl, const std::string& targetUrl,
                               const std::vector<std::string>& openids,
                               const std::optional<std::string>& preview,
                               const std::optional<std::string>& gameTag, int64_t act,
                               const std::optional<std::string>& extInfo);
    bool sendShareToMWQuery(const std::string& title, const std::string& desc,
                            const std::optional<std::string>& mediaTag, const std::string& fopenid,
                            const std::string& mediaId, const std::optional<std::string>& messageExt,
                            const std::optional<std::string>& extInfo);
    bool SendMessageToMWGameCenter(const std::string& fopenid, const std::string& title,
                                   const std::string& content, const std::string& messageType,
                                   const std::optional<std::string>& typeInfo,
                                   const std::optional<std::string>& action,
                                   const std::optional<std::string>& extInfo);

    // Location requests; the texts go into the body as text values.
    bool sendNearbyFriendsQuery(const std::string& location);
    bool sendSetLocationQuery(const std::string& location);
    bool clearLocationInfo();

    // The ad-data request (null json sends nothing).
    void queryAdvertiseData(const nlohmann::json& dict);

    // Device and push reports: each dictionary goes out unchanged (null json sends nothing).
    void sendDeviceInfoWithDict(const nlohmann::json& dict);
    void sendPushDeviceInfoWithDict(const nlohmann::json& dict);
    void cleanAPNSBadgeNumber(const nlohmann::json& dict);
    void reportReceivedMsg(const nlohmann::json& dict);

    // The request library's callbacks.
    void RequestStarted(Platform::HttpRequest& request) override;
    void RequestFinished(Platform::HttpRequest& request) override;
    void RequestFailed(Platform::HttpRequest& request) override;

    // Routes a deciphered reply body by its tag and status, as a finished request does.
    void DispatchFinished(int tag, int status, const std::string& body);

    // Failure callbacks.
    void faileNotifyWithPlatform(int platform, int flag);
    void relationFailedCallBack();
    void shareFailedCallBack();
    void locationFailedCallBack(int flag, const std::string& desc);
    void feedbackFailedCallBack(const std::string& desc);

    // Reply handlers (bodies as data or read as JSON; null json when it does not parse).
    void setPeltaInfoWith(const std::string& data);
    void setMoorVinInfoWith(const std::string& data, int flag);
    void updatePfPfkeyAndRegisiterChannel(const std::string& data);
    void setCheckPeltaTokenInfo(const std::string& data);
    void setCheckMWTokenInfo(const std::string& data);
    void parseGuestRegisterResultWithDict(const nlohmann::json& dict);
    void parseGuestLoginResultWithDict(const nlohmann::json& dict);
    void parserRelationResultWithDict(const nlohmann::json& dict);
    void parserMWUserInfoInfoWithDict(const nlohmann::json& dict);
    void parserShareResultWithData(const std::string& data);
    void parserMSGDataWithData(const std::string& data);
    void parserLocationResultWithDict(const nlohmann::json& dict);
    void parseFeedbackResultWithDict(const nlohmann::json& dict);

    void setPaytokenExpiredTime(int64_t seconds);
    static nlohmann::json getPermission(const nlohmann::json& reply);
    void setPermissionWithDict(const nlohmann::json& grants);
    void setPlatform(int platform, const std::optional<std::string>& pf,
                     const std::optional<std::string>& pfKey);
    // A missing channel leaves the registered one as it is.
    void setRegisterChannelIdWithString(const std::optional<std::string>& channel);
    void parserPersonInfoWithDict(const nlohmann::json& person, RelationRet* ret);
    void parserMWUserInfoInfoWithDict(const nlohmann::json& person, RelationRet* ret);
    void setMsgDataWithArray(const nlohmann::json& list, const std::string& sendTime,
                             const std::string& appid);
    void setInvalidMsgDataWithArray(const nlohmann::json& list);

    // "reqid" hashes the guest key with 64-bit FNV-1a: the same text gives the same value on every run.
    static uint64_t GuestKeyHash(const std::string& key);
    // The body of a reply as the handlers get it: deciphered under "Content-Encrypt: zelkittea".
    static std::string DecodeReplyBody(const Platform::HttpRequest& request);

    // Tests shorten the time-out.
    void SetTimeoutSeconds(double seconds) { m_timeoutSeconds = seconds; }
    int64_t GetFirstRefreshStart() const { return m_firstRefreshStart; }
    int64_t GetSecondRefreshStart() const { return m_secondRefreshStart; }

    ~OpenApiHttp() override;

private:
    OpenApiHttp() = default;
    void Forget(Platform::HttpRequest& request);
    // The body every signed relation request starts from: the login's open id, its access token when it has
    // one and the platform's app id. Without an open id or an app id it logs why, forgets the request and
    // gives nothing.
    std::optional<nlohmann::json> SignedBody(const LoginRet& record, int platform,
                                             Platform::HttpRequest& request);
    void ReportRefresh(bool first, int32_t returnCode);

    std::list<std::unique_ptr<Platform::HttpRequest>> m_requests;
    double m_timeoutSeconds = kDefaultTimeoutSeconds;
    int64_t m_firstRefreshStart = 0;
    int64_t m_secondRefreshStart = 0;
};
