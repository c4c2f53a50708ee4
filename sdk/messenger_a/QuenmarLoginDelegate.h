#pragma once

#include "sdk/messenger_a/QuenmarRequest.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class APIResponse;
class QuenmarOAuth;

// Receives the outcome of one authorisation: exactly one of the three first operations. The optional ones are
// called only when respondsTo answers yes.
class QuenmarLoginDelegate {
public:
    enum class Method { GetAuthorizedPermissions, SetReportAction };
    virtual ~QuenmarLoginDelegate() = default;
    virtual bool respondsTo(Method /*method*/) const { return false; }

    virtual void quenmarDidLogin() = 0;
    virtual void quenmarDidNotLogin(bool cancelled) = 0;
    virtual void quenmarDidNotNetWork() = 0;
    // A non-empty answer replaces the permission list of the authorisation that starts.
    virtual std::optional<std::vector<std::string>>
    getAuthorizedPermissions(const std::vector<std::string>& /*permissions*/,
                             const std::map<std::string, std::string>& /*extraParams*/) {
        return std::nullopt;
    }
    virtual void setReportAction(const std::optional<std::string>& /*action*/) {}
};

// The session's delegate: the login outcome and, optionally, the session's further events and the open-API
// replies. Optional operations are called only when respondsToSession answers yes.
class QuenmarSessionDelegate : public QuenmarLoginDelegate {
public:
    enum class SessionMethod {
        DidLogout,
        NeedPerformIncrAuth,
        NeedPerformReAuth,
        DidUpdate,
        FailedUpdate,
        GetUserInfoResponse,
        GetListAlbumResponse,
        GetListPhotoResponse,
        AddShareResponse,
        UploadPicResponse,
        AddAlbumResponse,
        AddOneBlogResponse,
        CheckPageFansResponse,
        AddTopicResponse,
        SetUserHeadpicResponse,
        GetVipInfoResponse,
        GetVipRichInfoResponse,
        MatchNickTipsResponse,
        GetIntimateFriendsResponse,
        SendStoryResponse,
        DidSendBodyData,
        DoCloseViewController,
    };
    virtual bool respondsToSession(SessionMethod /*method*/) const { return false; }

    virtual void quenmarDidLogout() {}
    virtual bool quenmarNeedPerformIncrAuth(QuenmarOAuth* /*oauth*/,
                                            const std::vector<std::string>& /*permissions*/) {
        return true;
    }
    virtual bool quenmarNeedPerformReAuth(QuenmarOAuth* /*oauth*/) { return true; }
    virtual void quenmarDidUpdate(QuenmarOAuth* /*oauth*/) {}
    // 1 failed, 2 cancelled by the user, 3 no network.
    virtual void quenmarFailedUpdate(int /*reason*/) {}
    // One reply of the open API; `method` names which call it answers.
    virtual void apiResponse(SessionMethod /*method*/, APIResponse& /*response*/) {}
    virtual void quenmarOAuthDidSendBodyData(QuenmarOAuth* /*oauth*/, std::int64_t /*bytesWritten*/,
                                             std::int64_t /*totalBytesWritten*/,
                                             std::int64_t /*totalBytesExpectedToWrite*/,
                                             const std::shared_ptr<void>& /*userData*/) {}
    virtual void quenmarOAuthDoCloseViewController(QuenmarOAuth* /*oauth*/, void* /*viewController*/) {}
};
