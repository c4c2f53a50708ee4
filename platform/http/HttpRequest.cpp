/*
 * Runs one HTTP request from its settings to a final result. Start copies the settings into a
 * shared block and hands that to the transport; outcomes come back through Deliver, which stores
 * them and then calls the delegate. The block outlives the request if need be, and its owner
 * pointer is the link back, cleared on cancellation, destruction or a final outcome. A request
 * runs once and ends once: finished, failed or cancelled.
 */
#include "platform/http/HttpRequest.h"

#include "platform/foundation/MainQueue.h"
#include "platform/http/HttpTransport.h"
#include "platform/log/Log.h"

#include <curl/curl.h>
#include <strings.h>

#include <mutex>

namespace Platform {

namespace {

// Guards the default path below; the getter returns a copy made under the lock, so no reference to
// the string escapes it.
std::mutex g_httpDefaultCaMutex;
std::string g_httpDefaultCaFile = HttpRequest::kDefaultCaFile;

// Only absolute http and https URLs with a host make a request.
bool HttpUrlUsable(const std::string& url) {
    if (url.empty()) {
        return false;
    }
    CURLU* parsed = curl_url();
    if (parsed == nullptr) {
        return false;
    }
    // With no flags set, curl does not guess a scheme, so "example.com/a" is refused here.
    bool usable = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    usable = usable && curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
             curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host[0] != '\0' &&
             (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
    // Both pointers start as null and curl_free accepts null, so this cleanup holds wherever the
    // chain above stopped.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return usable;
}

} // namespace

HttpRequest::HttpRequest(std::string url) : m_url(std::move(url)) {}

HttpRequest::~HttpRequest() {
    // Clears the shared block's owner, so an outcome still queued finds no request to call.
    Cancel();
}

void HttpRequest::SetDefaultCaFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_httpDefaultCaMutex);
    g_httpDefaultCaFile = path;
}

std::string HttpRequest::GetDefaultCaFile() {
    std::lock_guard<std::mutex> lock(g_httpDefaultCaMutex);
    return g_httpDefaultCaFile;
}

void HttpRequest::SetPostBody(std::string body) {
    m_postBody = std::move(body);
    // Only the GET method is switched; another method already chosen, such as PUT, is kept with
    // the body.
    if (m_method == "GET") {
        m_method = "POST";
    }
}

void HttpRequest::AddRequestHeader(const std::string& name, const std::string& value) {
    // Names compare without regard to case, so setting "accept" after "Accept" replaces the value
    // in place and keeps the first spelling.
    for (auto& header : m_requestHeaders) {
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0) {
            header.second = value;
            return;
        }
    }
    m_requestHeaders.emplace_back(name, value);
}

std::string HttpRequest::GetResponseHeader(const std::string& name) const {
    // The first match wins, and a missing header gives the same empty string as a header with an
    // empty value.
    for (const auto& header : m_responseHeaders) {
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0) {
            return header.second;
        }
    }
    return std::string();
}

void HttpRequest::Start() {
    // A second Start does nothing, and a request cancelled before it started stays cancelled.
    if (m_started || m_cancelled) {
        return;
    }
    m_started = true;
    // From here on the transfer works on these copies, so changing the request's settings after
    // Start does not affect it.
    m_shared = std::make_shared<Shared>();
    m_shared->owner = this;
    m_shared->url = m_url;
    m_shared->method = m_method;
    m_shared->postBody = m_postBody;
    m_shared->headers = m_requestHeaders;
    // Zero or a negative timeout selects the default instead of meaning no limit.
    m_shared->timeoutSeconds = m_timeoutSeconds > 0.0 ? m_timeoutSeconds : kDefaultTimeoutSeconds;
    m_shared->retriesOnTimeout = m_retriesOnTimeout;
    m_shared->caFile = m_caFile.empty() ? GetDefaultCaFile() : m_caFile;
    m_shared->inflateGzip = m_inflateGzip;
    m_shared->followRedirects = m_followRedirects;

    if (!HttpUrlUsable(m_url)) {
        // Reported later like any failure, so the caller's turn ends first.
        std::shared_ptr<Shared> shared = m_shared;
        // The closure holds the shared block, not the request, which may be destroyed before the
        // queue reaches it. The check inside then finds no owner and drops the failure.
        MainQueue::GetInstance().Post([shared] {
            if (shared->cancelled.load() || shared->owner == nullptr) {
                return;
            }
            Outcome outcome;
            outcome.kind = Outcome::kFailed;
            outcome.errorCode = kUnableToCreateRequest;
            outcome.errorMessage = "Unable to create request (bad url?)";
            shared->owner->Deliver(outcome);
        });
        return;
    }
    HttpTransport::GetInstance().Submit(m_shared);
}

void HttpRequest::Cancel() {
    if (m_shared != nullptr) {
        m_shared->owner = nullptr;
        // The exchange lets only the first cancellation wake the transport, and a request already
        // done has no transfer left to interrupt.
        if (!m_shared->cancelled.exchange(true) && !m_done) {
            HttpTransport::GetInstance().Wake();
        }
    }
    // A completed request keeps its result and error when cancelled later, as the destructor does.
    // Otherwise the state becomes final here without a call to the delegate.
    if (!m_done) {
        m_cancelled = true;
        m_done = true;
        m_errorCode = kCancelled;
        m_errorMessage = "The request was cancelled";
    }
}

void HttpRequest::Deliver(const Outcome& outcome) {
    // Nothing is reported after a final state, so an outcome arriving after completion or
    // cancellation is dropped.
    if (m_done) {
        return;
    }
    switch (outcome.kind) {
    case Outcome::kStarted:
        if (m_delegate != nullptr) {
            m_delegate->RequestStarted(*this);
        }
        return;
    // Not final: status and headers can be read early, and the closing outcome overwrites both.
    case Outcome::kHeaders:
        m_status = outcome.status;
        m_responseHeaders = outcome.headers;
        if (m_delegate != nullptr) {
            m_delegate->RequestReceivedResponseHeaders(*this);
        }
        return;
    case Outcome::kFinished:
        m_done = true;
        m_status = outcome.status;
        m_responseHeaders = outcome.headers;
        m_responseData = outcome.body;
        if (m_shared != nullptr) {
            m_shared->owner = nullptr;
        }
        // The delegate may destroy the request: nothing of it is touched after the call.
        if (m_delegate != nullptr) {
            m_delegate->RequestFinished(*this);
        }
        return;
    case Outcome::kFailed:
        // Set before the delegate is called, so a Cancel or destruction from inside that call
        // leaves the failure code in place. The outcome's body is not stored on this path.
        m_done = true;
        m_status = outcome.status;
        m_responseHeaders = outcome.headers;
        m_errorCode = outcome.errorCode;
        m_errorMessage = outcome.errorMessage;
        if (m_shared != nullptr) {
            m_shared->owner = nullptr;
        }
        // Logged before the delegate runs, since these members may be gone afterwards.
        Log(LogLevel::Debug, "Http", "request %d failed with code %d: %s", m_tag, m_errorCode,
            m_errorMessage.c_str());
        if (m_delegate != nullptr) {
            m_delegate->RequestFailed(*this);
        }
        return;
    }
}

} // namespace Platform
