#pragma once

#include "platform/http/HttpRequest.h"
#include "platform/foundation/RepeatingTimer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
class UIImage;
}

// One parameter value of an SDK request: text, or a picture or byte block that makes a POST a multipart
// upload.
struct QuenmarParamValue {
    enum class Kind { Text, Image, Bytes };
    Kind kind = Kind::Text;
    // The text, or the bytes of a byte block.
    std::string text;
    std::shared_ptr<const Platform::UIImage> image;

    static QuenmarParamValue Text(std::string value) { return {Kind::Text, std::move(value), nullptr}; }
    static QuenmarParamValue Bytes(std::string bytes) { return {Kind::Bytes, std::move(bytes), nullptr}; }
    static QuenmarParamValue Image(std::shared_ptr<const Platform::UIImage> image) {
        return {Kind::Image, std::string(), std::move(image)};
    }
    bool IsFile() const { return kind != Kind::Text; }
};

// The parameter dictionary of a request. Enumeration follows the order of first insertion; setting a key
// again replaces its value in place.
class QuenmarParams {
public:
    using Entry = std::pair<std::string, QuenmarParamValue>;

    QuenmarParams() = default;
    QuenmarParams(std::initializer_list<std::pair<std::string, std::string>> texts);

    void Set(const std::string& key, QuenmarParamValue value);
    void Set(const std::string& key, const std::string& text) { Set(key, QuenmarParamValue::Text(text)); }
    void Set(const std::string& key, const char* text) { Set(key, QuenmarParamValue::Text(text)); }
    bool Remove(const std::string& key);
    const QuenmarParamValue* Find(const std::string& key) const;
    // The text of a text value; none for a missing key or a file value.
    std::optional<std::string> GetText(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    bool Empty() const { return m_entries.empty(); }
    std::size_t Size() const { return m_entries.size(); }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// An error as the SDK hands it to delegates: a domain, a code and a user-info dictionary.
struct QuenmarError {
    static constexpr const char* kQuenmarDomain = "quenmarErrDomain";
    static constexpr const char* kURLDomain = "NSURLErrorDomain";
    static constexpr const char* kWebKitDomain = "WebKitErrorDomain";

    std::string domain;
    std::int64_t code = 0;
    nlohmann::json userInfo = nlohmann::json::object();

    // The text the platform gives for an error without a description of its own.
    std::string localizedDescription() const;
    bool IsEmpty() const { return domain.empty() && code == 0 && userInfo.empty(); }
};

class QuenmarRequest;

// What a request reports; every method is optional, and a request asks respondsTo before it calls one.
class QuenmarRequestDelegate {
public:
    enum class Method {
        RequestLoading,
        DidReceiveResponse,
        DidFailWithError,
        DidLoad,
        DidLoadRawResponse,
        DidSendBodyData,
    };
    virtual ~QuenmarRequestDelegate() = default;
    virtual bool respondsTo(Method /*method*/) const { return true; }

    virtual void requestLoading(QuenmarRequest& /*request*/) {}
    virtual void requestDidReceiveResponse(QuenmarRequest& /*request*/, int /*statusCode*/) {}
    virtual void requestDidFailWithError(QuenmarRequest& /*request*/, const QuenmarError& /*error*/) {}
    // `result` is the parsed reply; for a reply that is not JSON it is a string holding the reply bytes.
    virtual void requestDidLoad(QuenmarRequest& /*request*/, const nlohmann::json& /*result*/,
                                const std::string& /*data*/) {}
    virtual void requestDidLoadRawResponse(QuenmarRequest& /*request*/, const std::string& /*data*/) {}
    virtual void requestDidSendBodyData(QuenmarRequest& /*request*/, std::int64_t /*bytesWritten*/,
                                        std::int64_t /*totalBytesWritten*/,
                                        std::int64_t /*totalBytesExpectedToWrite*/) {}
};

// One HTTP exchange of the messenger-A SDK: the URL or body from a parameter dictionary, the SDK's user agent
// and login cookie, upload progress, and the reply parsed for the delegate. Main thread only.
class QuenmarRequest : public Platform::HttpRequestDelegate,
                       public std::enable_shared_from_this<QuenmarRequest> {
public:
    static constexpr const char* kBoundary = "sy3XF7pyyjs870FR79vo3g41j3S6zSt6oN76TGJ3";
    static constexpr const char* kUserAgent = "QuenmarConnect";
    static constexpr double kTimeoutSeconds = 60.0;
    static constexpr double kProgressPeriod = 0.25;
    static constexpr double kJpegQuality = 0.4;
    static constexpr const char* kDefaultFileName = "picture";
    static constexpr int kGenericServerError = 10000;

    static std::shared_ptr<QuenmarRequest> getRequestWithParams(QuenmarParams params, std::string httpMethod,
                                                                QuenmarRequestDelegate* delegate,
                                                                std::string requestURL);
    // The base URL with the text parameters as its query ("?" or "&" after the base).
    static std::string serializeURL(const std::string& baseUrl, const QuenmarParams& params,
                                    const std::string& httpMethod = "GET");
    // The value escaping of queries and form bodies: UTF-8, with "!*'();:@&=+$,/?%#[]" escaped too.
    static std::string escapeValue(const std::string& value);

    ~QuenmarRequest() override;

    void connect();
    void cancel();
    std::string generatePostBody() const;
    std::string generateOtherPostBody() const;
    static void utfAppendBody(std::string& body, const std::string& text) { body += text; }
    static QuenmarError formError(int code, nlohmann::json userInfo);
    // The parsed reply, or none; `error` (may be null) receives the reply's error. Text that is not JSON
    // gives none and no error.
    static std::optional<nlohmann::json> parseJsonResponse(const std::string& data, QuenmarError* error);
    static std::optional<nlohmann::json> parseJsonResponse(const std::string& data, QuenmarError* error,
                                                           bool* hasError);
    // The reply bytes as text: UTF-8 when valid, else GB18030.
    static std::string decodeText(const std::string& data);
    void handleResponseData(const std::string& data);
    void failWithError(const QuenmarError& error);
    void updateStatus();

    QuenmarRequestDelegate* delegate() const { return m_delegate; }
    void setDelegate(QuenmarRequestDelegate* delegate) { m_delegate = delegate; }
    const std::string& url() const { return m_url; }
    void setUrl(std::string url) { m_url = std::move(url); }
    const std::string& httpMethod() const { return m_httpMethod; }
    void setHttpMethod(std::string method) { m_httpMethod = std::move(method); }
    QuenmarParams& params() { return m_params; }
    const QuenmarParams& params() const { return m_params; }
    bool isLoading() const { return m_connection != nullptr; }
    std::int64_t upTotalBytesWritten() const { return m_upTotalBytesWritten; }
    std::int64_t upTotalBytesExpectedToWrite() const { return m_upTotalBytesExpectedToWrite; }
    std::int64_t uplastTotalBytesWritten() const { return m_uplastTotalBytesWritten; }
    // The connection tells what of the body went out (the transport's upload progress).
    void connectionDidSendBodyData(std::int64_t totalBytesWritten, std::int64_t totalBytesExpectedToWrite);
    // Stops and drops the progress timer (the owner's teardown).
    void stopStatusTimer();
    bool hasStatusTimer() const { return m_statusTimer != nullptr; }

    // Tests only: every running exchange dropped without a report.
    static void ResetInstance();
    // Exchanges running in the process.
    static std::size_t GetLoadingCount();

    // The platform error of a failed transfer, in the URL error domain.
    static QuenmarError errorFromTransfer(const Platform::HttpRequest& transfer);

private:
    QuenmarRequest() = default;
    void EndConnection();

    // Platform::HttpRequestDelegate
    void RequestReceivedResponseHeaders(Platform::HttpRequest& request) override;
    void RequestFinished(Platform::HttpRequest& request) override;
    void RequestFailed(Platform::HttpRequest& request) override;

    QuenmarRequestDelegate* m_delegate = nullptr;
    std::string m_url;
    std::string m_httpMethod;
    QuenmarParams m_params;
    std::unique_ptr<Platform::HttpRequest> m_connection;
    std::string m_responseText;
    std::int64_t m_upTotalBytesWritten = 0;
    std::int64_t m_upTotalBytesExpectedToWrite = 0;
    std::int64_t m_uplastTotalBytesWritten = 0;
    std::unique_ptr<Platform::RepeatingTimer> m_statusTimer;
    // The running exchange holds its request (in the process's list of running exchanges), so a request
    // nobody else keeps still completes.
    void HoldWhileLoading();
    std::shared_ptr<QuenmarRequest> ReleaseHold();
};
