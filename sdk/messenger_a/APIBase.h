#pragma once

#include "sdk/messenger_a/QuenmarRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class APIBase;
class APIResponse;
class QuenmarOAuth;

// The object an open-API call answers. Only the authorisation object is asked about missing permissions.
class APIBaseTarget {
public:
    virtual ~APIBaseTarget() = default;
    virtual QuenmarOAuth* asQuenmarOAuth() { return nullptr; }
};

class APIBaseDelegate {
public:
    virtual ~APIBaseDelegate() = default;
    virtual void apiBaseDidSendBodyData(APIBase& apiBase, std::int64_t bytesWritten,
                                        std::int64_t totalBytesWritten,
                                        std::int64_t totalBytesExpectedToWrite) = 0;
};

// One open-API call: the common parameters, a sequence number, its request, and the reply as an
// APIResponse handed to the target's selector.
class APIBase : public QuenmarRequestDelegate {
public:
    using Selector = std::function<void(APIResponse& response)>;
    static constexpr std::int32_t kFirstSeqBase = 1000;

    APIBase(APIBaseTarget* target, Selector selector, std::string httpMethod, std::shared_ptr<void> userData);
    APIBase(APIBaseTarget* target, Selector selector, std::string httpMethod, APIBaseDelegate* delegate,
            std::shared_ptr<void> userData);
    ~APIBase() override;
    APIBase(const APIBase&) = delete;
    APIBase& operator=(const APIBase&) = delete;

    // The next number of the process-wide counter (the first is 1001).
    static std::int32_t getApiBaseSeq();
    // Tests only: the counter back to its start.
    static void ResetInstance();

    std::shared_ptr<QuenmarRequest> openUrl(const std::string& url, const std::optional<std::string>& token,
                                            const std::optional<std::string>& openid,
                                            const std::optional<std::string>& appid, QuenmarParams params);
    std::shared_ptr<QuenmarRequest> openUrlBySkey(const std::string& url,
                                                  const std::optional<std::string>& skey,
                                                  const std::optional<std::string>& uin,
                                                  const std::optional<std::string>& appid,
                                                  QuenmarParams params);
    void cancel();
    // The permission an open-API URL names (its last path component), or none.
    static std::optional<std::string> parsePermissionFromURL(const std::string& url);

    const std::shared_ptr<QuenmarRequest>& request() const { return m_request; }
    const std::string& httpMethod() const { return m_httpMethod; }
    APIBaseTarget* target() const { return m_target; }
    std::int32_t seq() const { return m_seq; }
    void setSeq(std::int32_t seq) { m_seq = seq; }
    APIBaseDelegate* delegate() const { return m_delegate; }
    void setDelegate(APIBaseDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<void>& userData() const { return m_userData; }
    // The caller's parameters keep their values where the common ones have the same keys.
    void setOwnParamsWin(bool win) { m_ownParamsWin = win; }
    void setUserData(std::shared_ptr<void> userData) { m_userData = std::move(userData); }

    // QuenmarRequestDelegate
    bool respondsTo(Method method) const override;
    void requestDidSendBodyData(QuenmarRequest& request, std::int64_t bytesWritten,
                                std::int64_t totalBytesWritten,
                                std::int64_t totalBytesExpectedToWrite) override;
    void requestDidFailWithError(QuenmarRequest& request, const QuenmarError& error) override;
    void requestDidLoad(QuenmarRequest& request, const nlohmann::json& result,
                        const std::string& data) override;

private:
    std::shared_ptr<QuenmarRequest> Send(const std::string& url, QuenmarParams params);
    void AddCommonParams(QuenmarParams& params) const;
    void Deliver(APIResponse& response);

    std::shared_ptr<QuenmarRequest> m_request;
    std::string m_httpMethod;
    APIBaseTarget* m_target = nullptr;
    Selector m_selector;
    std::int32_t m_seq = 0;
    APIBaseDelegate* m_delegate = nullptr;
    std::shared_ptr<void> m_userData;
    bool m_ownParamsWin = false;
    // Cleared by the destructor: a reply in flight finds the call gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
