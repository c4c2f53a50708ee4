#include "sdk/crash/FyxNetRequestBase.h"

#include "platform/foundation/WallClock.h"
#include "sdk/crash/FyxDispatch.h"
#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxNetRequestDelegate.h"
#include "sdk/crash/FyxNetRequestQueue.h"
#include "sdk/crash/FyxNetworkUtil.h"
#include "sdk/crash/FyxReqDataPackage.h"
#include "sdk/crash/FyxResponsePackage.h"
#include "sdk/crash/FyxUploadSettings.h"

#include <cstdio>

namespace {

// Where an ended connection goes: destroyed on a later turn of the main queue, never inside its own call.
void FyxRetireConnection(std::unique_ptr<Platform::HttpRequest> connection) {
    if (!connection) {
        return;
    }
    std::shared_ptr<Platform::HttpRequest> retired(connection.release());
    retired->SetDelegate(nullptr);
    FyxDispatch::Main([retired] {});
}

} // namespace

FyxNetRequestBase::~FyxNetRequestBase() {
    if (urlConnection) {
        urlConnection->SetDelegate(nullptr);
        urlConnection->Cancel();
    }
}

FyxNetRequestQueue& FyxNetRequestBase::defaultQueue() {
    static FyxNetRequestQueue* queue = new FyxNetRequestQueue();
    return *queue;
}

void FyxNetRequestBase::startAsync() {
    defaultQueue().addOneRequest(shared_from_this());
}

void FyxNetRequestBase::reqFinished() {
    defaultQueue().requestFinish(shared_from_this());
}

std::string FyxNetRequestBase::GetServerUrl() {
    std::lock_guard<std::mutex> lock(m_lock);
    return serverUrl;
}

void FyxNetRequestBase::_startAsync() {
    std::shared_ptr<FyxError> error;
    if (checkNetStatus && !FyxNetworkUtil::networkAvaliable()) {
        FyxErrorPopulator::populateError(&error, 15, "error request network not avalibale");
        doFailOperation(error);
        return;
    }
    if (GetServerUrl().empty()) {
        FyxErrorPopulator::populateError(&error, 15, "error request url is nil");
        doFailOperation(error);
        return;
    }
    std::optional<std::string> body = reqDataPkg ? reqDataPkg->createReqData(&error) : std::nullopt;
    if (!body) {
        FyxErrorPopulator::populateError(&error, 15, "error create data is nil");
        doFailOperation(error);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        retryPostData = std::move(*body);
    }
    std::shared_ptr<FyxNetRequestBase> self = shared_from_this();
    FyxDispatch::Main([self] { self->OpenConnection(); });
}

void FyxNetRequestBase::OpenConnection() {
    const std::string url = GetServerUrl();
    FYX_LOG("FYX_INFO: ******start fyx net request to url %s with delefate %p", url.c_str(),
            static_cast<void*>(delegate));
    FyxRetireConnection(std::move(urlConnection));
    {
        std::lock_guard<std::mutex> lock(m_lock);
        rspData.clear();
    }
    urlConnection = std::make_unique<Platform::HttpRequest>(url);
    urlConnection->SetRequestMethod("POST");
    urlConnection->SetPostBody(retryPostData);
    urlConnection->SetTimeoutSeconds(kTimeoutSeconds);
    urlConnection->SetInflatesGzip(false);
    urlConnection->SetFollowsRedirects(false);
    urlConnection->SetDelegate(this);
    urlConnection->Start();
}

std::string FyxNetRequestBase::ResolveLocation(const std::string& base, const std::string& location) {
    if (location.find("://") != std::string::npos) {
        return location;
    }
    const std::string origin = FyxUploadSettings::originOf(base);
    if (origin.empty()) {
        return "";
    }
    if (location.rfind("//", 0) == 0) {
        return origin.substr(0, origin.find("://") + 1) + location;
    }
    if (!location.empty() && location[0] == '/') {
        return origin + location;
    }
    const std::size_t slash = base.rfind('/');
    return base.substr(0, slash + 1) + location;
}

void FyxNetRequestBase::FollowRedirect(const std::string& location) {
    const std::string current = GetServerUrl();
    const std::string target = ResolveLocation(current, location);
    const std::string origin = FyxUploadSettings::originOf(current);
    if (target.empty() || origin.empty() || FyxUploadSettings::originOf(target) != origin ||
        ++m_redirects > kMaxRedirects) {
        FYX_LOG("FYX_ERROR: redirect refused to %s", target.c_str());
        std::shared_ptr<FyxError> error;
        FyxErrorPopulator::populateError(&error, 15, "error redirect refused");
        FyxRetireConnection(std::move(urlConnection));
        doFailOperation(error);
        return;
    }
    FYX_LOG("FYX_INFO: redirect response to %s with %lli", target.c_str(),
            static_cast<long long>(urlConnection ? urlConnection->GetResponseData().size() : 0));
    {
        std::lock_guard<std::mutex> lock(m_lock);
        serverUrl = target;
    }
    FyxRetireConnection(std::move(urlConnection));
    std::shared_ptr<FyxNetRequestBase> self = shared_from_this();
    FyxDispatch::Main([self] { self->OpenConnection(); });
}

void FyxNetRequestBase::RequestFinished(Platform::HttpRequest& request) {
    const int status = request.GetResponseStatusCode();
    const std::string location = request.GetResponseHeader("Location");
    if (status >= 300 && status < 400 && !location.empty()) {
        FollowRedirect(location);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        rspData = request.GetResponseData();
    }
    FyxRetireConnection(std::move(urlConnection));
    std::shared_ptr<FyxError> error;
    std::shared_ptr<FyxResponsePackage> response = reqDataPkg->initWithRspData(rspData, &error);
    if (response && !error) {
        doSuccessOperation(response);
        return;
    }
    FYX_LOG("FYX_ERROR: got exception in createRspData %s", error ? error->description.c_str() : "");
    doFailOperation(error);
}

void FyxNetRequestBase::RequestFailed(Platform::HttpRequest& request) {
    auto error = std::make_shared<FyxError>();
    error->domain = "HttpRequest";
    error->code = request.GetErrorCode();
    error->description = request.GetErrorMessage();
    FyxRetireConnection(std::move(urlConnection));
    doFailOperation(error);
}

void FyxNetRequestBase::doFailOperation(std::shared_ptr<FyxError> error) {
    FYX_LOG("FYX_INFO: ******faled to fyx net request to url %s with delefate %p ", GetServerUrl().c_str(),
            static_cast<void*>(delegate));
    std::shared_ptr<FyxNetRequestBase> self = shared_from_this();
    std::shared_ptr<FyxReqDataPackage> data = reqDataPkg;
    FyxDispatch::Background([self, data, error] {
        if (self->delegate != nullptr) {
            self->delegate->failWithResponse(error, data ? data->requestPackage : nullptr);
        }
        self->reqFinished();
    });
}

void FyxNetRequestBase::doSuccessOperation(std::shared_ptr<FyxResponsePackage> response) {
    std::shared_ptr<FyxNetRequestBase> self = shared_from_this();
    std::shared_ptr<FyxReqDataPackage> data = reqDataPkg;
    FyxDispatch::Background([self, data, response] {
        if (response) {
            FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
            if (!response->gateWayIp.empty()) {
                model.setGatewayIP(response->gateWayIp);
            }
            if (response->serverTime != 0) {
                const double delta =
                    static_cast<double>(response->serverTime) + Platform::WallClock::Now() * -1000.0;
                model.setServerTimeDelta(static_cast<int64_t>(delta));
            }
        }
        if (self->delegate != nullptr) {
            self->delegate->finishWithResponse(response, data ? data->requestPackage : nullptr);
        }
        self->reqFinished();
    });
}
