#pragma once

#include "platform/http/HttpRequest.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform {

// A request's settings as the worker reads them, and the flag that silences it.
struct HttpRequest::Shared {
    std::atomic<bool> cancelled{false};
    // Main thread only: the request the outcomes go to, null once it is gone.
    HttpRequest* owner = nullptr;

    std::string url;
    std::string method;
    std::string postBody;
    Headers headers;
    double timeoutSeconds = kDefaultTimeoutSeconds;
    int retriesOnTimeout = 0;
    std::string caFile;
    bool inflateGzip = true;
    bool followRedirects = true;
};

struct HttpRequest::Outcome {
    enum Kind { kStarted, kHeaders, kFinished, kFailed };
    Kind kind = kStarted;
    int status = 0;
    Headers headers;
    std::string body;
    int errorCode = kNoError;
    std::string errorMessage;
};

// The one worker thread that runs every HttpRequest's transfer through a libcurl multi handle and posts the
// outcomes to the main queue. Made on first use; its thread starts with the first transfer.
class HttpTransport {
public:
    static HttpTransport& GetInstance();
    // Tests only: every transfer is dropped without a report, and the call returns once the worker let go.
    static void ResetInstance();

    void Submit(std::shared_ptr<HttpRequest::Shared> request);
    // Wakes the worker to drop the transfers whose request was cancelled.
    void Wake();
    // Transfers the worker holds (submitted and not yet ended or dropped).
    std::size_t GetActiveCount();

    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

private:
    HttpTransport();
    void Run();
    void DropAll();
    static void DeliverTo(HttpRequest::Shared& shared, const HttpRequest::Outcome& outcome);

    struct Transfer;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::shared_ptr<HttpRequest::Shared>> m_incoming;
    std::size_t m_active = 0;
    bool m_stopping = false;
    uint64_t m_dropRequests = 0;
    uint64_t m_dropsDone = 0;
    void* m_multi = nullptr;
    std::thread m_worker;
};

} // namespace Platform
