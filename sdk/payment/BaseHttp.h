#pragma once

#include "platform/http/HttpRequest.h"
#include "sdk/payment/RequestInfo.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class BaseHttp;

// The life-cycle events of one transfer, told to its resolver. Every callback is optional.
class HttpDelegate {
public:
    virtual ~HttpDelegate() = default;
    virtual void onReady(BaseHttp& /*http*/) {}
    virtual void onStart(BaseHttp& /*http*/) {}
    virtual void onPause(BaseHttp& /*http*/) {}
    virtual void onError(BaseHttp& /*http*/) {}
    virtual void onFinish(BaseHttp& /*http*/) {}
};

// One payment-server request: builds URL, headers and body through four hooks and runs one asynchronous
// HTTPS request (30 s time-out, 3 more tries after a time-out, verified certificate, no cache).
class BaseHttp : public Platform::HttpRequestDelegate {
public:
    static constexpr double kDefaultTimeoutSeconds = 30.0;
    static constexpr int kRetriesOnTimeout = 3;

    explicit BaseHttp(RequestInfoRef info);
    ~BaseHttp() override;

    // Tests only: a shorter time-out (kDefaultTimeoutSeconds restores it).
    static void SetTimeoutSeconds(double seconds);

    void connect();
    // Cancels the transfer and tells the resolver onPause; nothing more follows.
    void pause();

    void setHttpDelegate(HttpDelegate* delegate) { m_httpDelegate = delegate; }
    HttpDelegate* getHttpDelegate() const { return m_httpDelegate; }
    const RequestInfoRef& getRequestInfo() const { return m_requestInfo; }
    void setRequestInfo(RequestInfoRef info) { m_requestInfo = std::move(info); }
    const Platform::HttpRequest::Headers& ReponseHeaderDic() const { return m_reponseHeaderDic; }
    void setReponseHeaderDic(Platform::HttpRequest::Headers headers) {
        m_reponseHeaderDic = std::move(headers);
    }
    // The transfer of the request, while one was built.
    Platform::HttpRequest* HttpRequest() const { return m_httpRequst.get(); }
    void setHttpRequest(std::unique_ptr<Platform::HttpRequest> request) { m_httpRequst = std::move(request); }
    const std::string& ResponseData() const { return m_responseData; }
    const std::string& RequestBody() const { return m_requestBody; }
    const std::string& RequestMethod() const { return m_method; }

protected:
    virtual void modifyUrl() {}
    virtual void setHeader() {}
    virtual void setBody() {}
    virtual void EncryptBody() {}

    void RequestStarted(Platform::HttpRequest& request) override;
    void RequestReceivedResponseHeaders(Platform::HttpRequest& request) override;
    void RequestFinished(Platform::HttpRequest& request) override;
    void RequestFailed(Platform::HttpRequest& request) override;

    RequestInfoRef m_requestInfo;
    HttpDelegate* m_httpDelegate = nullptr;
    std::unique_ptr<Platform::HttpRequest> m_httpRequst;
    Platform::HttpRequest::Headers m_reponseHeaderDic;
    std::vector<std::pair<std::string, std::string>> m_requestHeaderDic;
    std::string m_requestBody;
    std::string m_method = "GET";
    std::string m_responseData;
    bool m_ended = false;
};

// A form POST: a plain part of name=value fields and an enciphered part ("&msg_len=", "&encrypt_msg=").
class BasePostHttp : public BaseHttp {
public:
    using BaseHttp::BaseHttp;

    // The common plain part (stores the time into the record's ts, "default" into an unset from).
    std::string commonPlainBody();
    // The common plaintext (before the device fields).
    std::string commonEncText() const;
    // The text with the device fields appended.
    static std::string extraEncBody(const std::string& text);
    // Pads with "a" to a multiple of 16 bytes, enciphers under the pay key (or `key`) and appends
    // "&msg_len=<bytes>&encrypt_msg=<HEX>" to the body; an empty text appends nothing unless `always`.
    void encToReqBody(const std::string& text, const std::string* key = nullptr, bool always = false);
    // The enciphered fields of a text under a key: "&msg_len=…&encrypt_msg=…" (empty hex when the cipher
    // refuses the key).
    static std::string encipheredFields(const std::string& text, const std::string& key);

protected:
    void setHeader() override;
    void setBody() override;
    void EncryptBody() override;
};

// Form values are percent-encoded except unreserved characters.
std::string PayUrlEncode(const std::string& text);
