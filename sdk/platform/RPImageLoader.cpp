/*
 * Fetches pictures by URL, answering from the disk cache when it can and from the network
 * otherwise. Each download is held in a record that owns its request, cache key and completion,
 * and is also the request's delegate. The record stays in the running list until the request ends
 * or is cancelled; when it ends, Finish takes it out, stores a good body and reports the result.
 * Reading an image back uses the cache alone.
 */
#include "sdk/platform/RPImageLoader.h"

#include "platform/http/HttpRequest.h"
#include "platform/log/Log.h"
#include "platform/ui/UIImage.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/ZKDataCache.h"

#include <algorithm>

struct RPImageLoader::Running : Platform::HttpRequestDelegate {
    RPImageLoader* owner = nullptr;
    std::unique_ptr<Platform::HttpRequest> request;
    std::optional<std::string> key;
    Completion completion;

    // Both outcomes share one path, since Finish reads the result from the request itself. Finish
    // destroys this record, so nothing here may use a member after the call.
    void RequestFinished(Platform::HttpRequest& /*request*/) override { owner->Finish(this); }
    void RequestFailed(Platform::HttpRequest& /*request*/) override { owner->Finish(this); }
};

RPImageLoader& RPImageLoader::sharedInstance() {
    static RPImageLoader* loader = new RPImageLoader();
    return *loader;
}

void RPImageLoader::ResetInstance() {
    RPImageLoader& loader = sharedInstance();
    loader.cancelAllRequests();
    loader.timeoutInterval = kDefaultTimeoutSeconds;
}

RPImageLoader::~RPImageLoader() {
    cancelAllRequests();
}

void RPImageLoader::loadImageForURL(const std::string& url, Completion completion) {
    if (url.empty()) {
        if (completion) {
            completion(std::nullopt, Error{kErrorDomain, 412, "You must set a url"});
        }
        return;
    }
    const std::optional<std::string> key = ZELKITImgManger::sharedImgManger().getPicName(url);
    // A URL without a registered name skips the cache but is still downloaded; its data then
    // reaches the completion without being stored.
    if (key) {
        if (std::optional<std::string> data = ZKDataCache::GetInstance().DataForKey(*key)) {
            if (completion) {
                completion(data, std::nullopt);
            }
            return;
        }
    }
    // A new load replaces a running one for the same URL instead of joining it.
    cancelRequestForUrl(url);
    auto running = std::make_unique<Running>();
    running->owner = this;
    running->key = key;
    running->completion = std::move(completion);
    running->request = std::make_unique<Platform::HttpRequest>(url);
    running->request->SetTimeoutSeconds(timeoutInterval);
    running->request->SetDelegate(running.get());
    // The plain pointer is taken first because the move leaves `running` empty. The record must be
    // in the list before the start, as Finish looks for it there.
    Platform::HttpRequest* request = running->request.get();
    m_runningRequests.push_back(std::move(running));
    request->Start();
}

void RPImageLoader::Finish(Running* running) {
    auto it = std::find_if(m_runningRequests.begin(), m_runningRequests.end(),
                           [running](const std::unique_ptr<Running>& r) { return r.get() == running; });
    // A record that is no longer in the list is ignored; the pointer is only compared up to here,
    // not followed.
    if (it == m_runningRequests.end()) {
        return;
    }
    // Out of the list before the completion runs: it may start the next download of the same URL.
    std::unique_ptr<Running> done = std::move(*it);
    m_runningRequests.erase(it);
    const Platform::HttpRequest& request = *done->request;
    const int status = request.GetResponseStatusCode();
    // Success needs both no transport error and a status from 200 to 299. A 404 answer without a
    // transport error is thus a failure, reported with code 404.
    const bool success =
        request.GetErrorCode() == Platform::HttpRequest::kNoError && status >= 200 && status <= 299;
    if (!done->completion) {
        // A load without a completion still fills the cache, but its failures go unreported.
        if (success && !request.GetResponseData().empty() && done->key) {
            ZKDataCache::GetInstance().StoreData(*done->key, request.GetResponseData());
        }
        return;
    }
    if (!success) {
        Error error;
        error.domain = "HttpRequest";
        error.code =
            request.GetErrorCode() != Platform::HttpRequest::kNoError ? request.GetErrorCode() : status;
        error.description = request.GetErrorCode() != Platform::HttpRequest::kNoError
                                ? request.GetErrorMessage()
                                : "Request failed: status " + std::to_string(status);
        done->completion(std::nullopt, error);
        return;
    }
    // A successful answer with no body, such as status 204, counts as an error and is not stored.
    if (request.GetResponseData().empty()) {
        done->completion(std::nullopt, Error{kNoBodyDomain, -1, kNoBodyDomain});
        return;
    }
    if (done->key) {
        // Stored before the completion runs, so the completion can already look the picture up in
        // the cache.
        ZKDataCache::GetInstance().StoreData(*done->key, request.GetResponseData());
    }
    done->completion(request.GetResponseData(), std::nullopt);
}

std::shared_ptr<Platform::UIImage> RPImageLoader::getImageWithUrl(const std::string& url) {
    if (url.empty()) {
        Platform::Log(Platform::LogLevel::Info, "RPImageLoader", "getImageWithUrl url is null");
        return nullptr;
    }
    // Never starts a download: an unregistered URL, a picture not in the cache and data that does
    // not decode all give null.
    const std::optional<std::string> key = ZELKITImgManger::sharedImgManger().getPicName(url);
    if (!key) {
        return nullptr;
    }
    const std::optional<std::string> data = ZKDataCache::GetInstance().DataForKey(*key);
    if (!data) {
        return nullptr;
    }
    auto image =
        Platform::UIImage::FromData(reinterpret_cast<const std::uint8_t*>(data->data()), data->size());
    return image ? std::make_shared<Platform::UIImage>(std::move(*image)) : nullptr;
}

void RPImageLoader::cancelRequestForUrl(const std::string& url) {
    auto it = std::find_if(m_runningRequests.begin(), m_runningRequests.end(),
                           [&](const std::unique_ptr<Running>& r) { return r->request->GetUrl() == url; });
    if (it != m_runningRequests.end()) {
        (*it)->request->Cancel();
        m_runningRequests.erase(it);
    }
}

void RPImageLoader::cancelAllRequests() {
    for (const auto& running : m_runningRequests) {
        running->request->Cancel();
    }
    m_runningRequests.clear();
}
