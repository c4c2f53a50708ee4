#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

class HttpRequest;

// What a request reports, always on the main thread (through Platform::MainQueue). Every callback is
// optional. A request that was started ends with exactly one of RequestFinished or RequestFailed, unless it
// is cancelled first; after Cancel (or the request's destruction) nothing more is reported.
class HttpRequestDelegate {
public:
    virtual ~HttpRequestDelegate() = default;
    virtual void RequestStarted(HttpRequest& /*request*/) {}
    virtual void RequestReceivedResponseHeaders(HttpRequest& /*request*/) {}
    virtual void RequestFinished(HttpRequest& /*request*/) {}
    virtual void RequestFailed(HttpRequest& /*request*/) {}
};

// One asynchronous HTTP(S) exchange over libcurl on the transport's worker thread. Configure it on the main
// thread, Start it, and read the outcome in the delegate's callbacks. Certificates and host names are always
// verified against the system's store plus the CA file of the request, or else of the process default.
class HttpRequest {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    enum ErrorCode : int {
        kNoError = 0,
        // No connection, refused, reset, a certificate or host name that fails verification.
        kConnectionFailure = 1,
        // Nothing arrived for the time-out, on every try.
        kTimedOut = 2,
        kCancelled = 4,
        kUnableToCreateRequest = 5,
        // A reply announced as gzip that does not inflate, or a reply above the size limit.
        kBadReply = 10,
    };

    static constexpr double kDefaultTimeoutSeconds = 10.0;
    static constexpr const char* kDefaultCaFile = "";
    // Replies (inflated or not) above this size fail with kBadReply.
    static constexpr std::size_t kMaxReplyBytes = 64u << 20;

    explicit HttpRequest(std::string url);
    // Cancels a transfer still running.
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // The CA bundle (PEM) trusted besides the system's store by requests that name none (also by the engine's
    // downloads); kDefaultCaFile means the system's store alone.
    static void SetDefaultCaFile(const std::string& path);
    static std::string GetDefaultCaFile();

    void SetTag(int tag) { m_tag = tag; }
    int GetTag() const { return m_tag; }
    const std::string& GetUrl() const { return m_url; }
    void SetDelegate(HttpRequestDelegate* delegate) { m_delegate = delegate; }
    HttpRequestDelegate* GetDelegate() const { return m_delegate; }

    // "GET" unless set; a post body turns a GET into a POST.
    void SetRequestMethod(const std::string& method) { m_method = method; }
    const std::string& GetRequestMethod() const { return m_method; }
    void SetPostBody(std::string body);
    const std::string& GetPostBody() const { return m_postBody; }
    // Replaces a header of the same name (names compare without case). Only the headers set here are sent,
    // besides Host and Content-Length: no default Accept, Content-Type or Accept-Encoding.
    void AddRequestHeader(const std::string& name, const std::string& value);
    const Headers& GetRequestHeaders() const { return m_requestHeaders; }

    // The longest time without any progress (connecting, sending or receiving) before a try gives up.
    void SetTimeoutSeconds(double seconds) { m_timeoutSeconds = seconds; }
    double GetTimeoutSeconds() const { return m_timeoutSeconds; }
    // Tries after a timed-out one (0: a time-out fails at once).
    void SetRetriesOnTimeout(int retries) { m_retriesOnTimeout = retries < 0 ? 0 : retries; }
    int GetRetriesOnTimeout() const { return m_retriesOnTimeout; }
    // Trusted besides the system's store; empty: the process default.
    void SetCaFile(const std::string& path) { m_caFile = path; }
    // Replies whose Content-Encoding contains "gzip" are inflated (on by default).
    void SetInflatesGzip(bool inflate) { m_inflateGzip = inflate; }
    // Redirects are followed (on by default); off, a 3xx reply is delivered as it came, Location header and
    // all, for callers that decide themselves where a redirect may go.
    void SetFollowsRedirects(bool follow) { m_followRedirects = follow; }

    // Starts the transfer; a second Start is ignored. A URL that cannot make a request fails (reported on
    // the main queue like any failure) with kUnableToCreateRequest.
    void Start();
    // Stops the transfer; the delegate hears nothing more from this request.
    void Cancel();
    bool IsStarted() const { return m_started; }
    // A terminal event was delivered (finished or failed) or the request was cancelled.
    bool IsDone() const { return m_done; }
    bool IsCancelled() const { return m_cancelled; }

    // The outcome, valid from the callback that delivers it.
    int GetResponseStatusCode() const { return m_status; }
    const Headers& GetResponseHeaders() const { return m_responseHeaders; }
    // The first response header of that name (compared without case), or an empty string.
    std::string GetResponseHeader(const std::string& name) const;
    const std::string& GetResponseData() const { return m_responseData; }
    int GetErrorCode() const { return m_errorCode; }
    const std::string& GetErrorMessage() const { return m_errorMessage; }

    // What the worker thread shares with the request; public for the transport only.
    struct Shared;
    struct Outcome;

private:
    friend class HttpTransport;
    void Deliver(const Outcome& outcome);

    std::string m_url;
    int m_tag = 0;
    HttpRequestDelegate* m_delegate = nullptr;
    std::string m_method = "GET";
    std::string m_postBody;
    Headers m_requestHeaders;
    double m_timeoutSeconds = kDefaultTimeoutSeconds;
    int m_retriesOnTimeout = 0;
    std::string m_caFile;
    bool m_inflateGzip = true;
    bool m_followRedirects = true;

    bool m_started = false;
    bool m_done = false;
    bool m_cancelled = false;
    int m_status = 0;
    Headers m_responseHeaders;
    std::string m_responseData;
    int m_errorCode = kNoError;
    std::string m_errorMessage;
    std::shared_ptr<Shared> m_shared;
};

} // namespace Platform
