#pragma once

#include "platform/http/HttpRequest.h"
#include "sdk/crash/FyxErrorPopulator.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class FyxNetRequestDelegate;
class FyxNetRequestQueue;
class FyxReqDataPackage;
class FyxRequestPackage;
class FyxResponsePackage;

// One exchange with the upload server: the body is built on the background queue, posted from the main
// thread, and the reply decoded there; the delegate hears the result on the background queue. Redirects
// are followed only within the same scheme and host, at most three times.
class FyxNetRequestBase : public Platform::HttpRequestDelegate,
                          public std::enable_shared_from_this<FyxNetRequestBase> {
public:
    static constexpr double kTimeoutSeconds = 120.0;
    static constexpr int kMaxRedirects = 3;

    ~FyxNetRequestBase() override;

    static FyxNetRequestQueue& defaultQueue();

    void startAsync();
    void reqFinished();
    void _startAsync();
    void doFailOperation(std::shared_ptr<FyxError> error);
    void doSuccessOperation(std::shared_ptr<FyxResponsePackage> response);

    void setPriority(int32_t value) { priority = value; }
    void setCheckNetStatus(bool value) { checkNetStatus = value; }
    std::string GetServerUrl();

    int32_t priority = 1;
    std::string serverUrl;
    std::shared_ptr<FyxReqDataPackage> reqDataPkg;
    FyxNetRequestDelegate* delegate = nullptr;
    bool checkNetStatus = true;

protected:
    FyxNetRequestBase() = default;

private:
    void RequestFinished(Platform::HttpRequest& request) override;
    void RequestFailed(Platform::HttpRequest& request) override;
    void OpenConnection();
    void FollowRedirect(const std::string& location);
    static std::string ResolveLocation(const std::string& base, const std::string& location);

    std::mutex m_lock;
    std::unique_ptr<Platform::HttpRequest> urlConnection;
    std::string retryPostData;
    std::string rspData;
    int m_redirects = 0;
};
