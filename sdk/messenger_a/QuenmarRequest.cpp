#include "sdk/messenger_a/QuenmarRequest.h"

#include "platform/foundation/AppUrl.h"
#include "platform/foundation/ClampedInteger.h"
#include "platform/ui/UIImage.h"
#include "platform/foundation/JsonReader.h"

#include <iconv.h>

#include <cerrno>

namespace {

bool IsValidUtf8ForQuenmar(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (d & 0x3F);
        }
        static const std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

std::optional<std::string> Gb18030ToUtf8(const std::string& data) {
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string out;
    out.resize(data.size() * 2 + 16);
    char* in = const_cast<char*>(data.data());
    std::size_t inLeft = data.size();
    std::size_t used = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (!ok) {
        return std::nullopt;
    }
    out.resize(used);
    return out;
}

std::vector<std::shared_ptr<QuenmarRequest>>& LoadingQuenmarRequests() {
    static std::vector<std::shared_ptr<QuenmarRequest>> loading;
    return loading;
}

} // namespace

void QuenmarRequest::HoldWhileLoading() {
    auto& loading = LoadingQuenmarRequests();
    for (const auto& held : loading) {
        if (held.get() == this) {
            return;
        }
    }
    loading.push_back(shared_from_this());
}

std::shared_ptr<QuenmarRequest> QuenmarRequest::ReleaseHold() {
    auto& loading = LoadingQuenmarRequests();
    for (auto it = loading.begin(); it != loading.end(); ++it) {
        if (it->get() == this) {
            auto held = std::move(*it);
            loading.erase(it);
            return held;
        }
    }
    return nullptr;
}

void QuenmarRequest::ResetInstance() {
    auto loading = std::move(LoadingQuenmarRequests());
    LoadingQuenmarRequests().clear();
    for (auto& request : loading) {
        request->m_delegate = nullptr;
        request->cancel();
    }
}

std::size_t QuenmarRequest::GetLoadingCount() {
    return LoadingQuenmarRequests().size();
}

QuenmarParams::QuenmarParams(std::initializer_list<std::pair<std::string, std::string>> texts) {
    for (const auto& [key, value] : texts) {
        Set(key, value);
    }
}

void QuenmarParams::Set(const std::string& key, QuenmarParamValue value) {
    for (auto& entry : m_entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(key, std::move(value));
}

bool QuenmarParams::Remove(const std::string& key) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->first == key) {
            m_entries.erase(it);
            return true;
        }
    }
    return false;
}

const QuenmarParamValue* QuenmarParams::Find(const std::string& key) const {
    for (const auto& entry : m_entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

std::optional<std::string> QuenmarParams::GetText(const std::string& key) const {
    const QuenmarParamValue* value = Find(key);
    if (value == nullptr || value->kind != QuenmarParamValue::Kind::Text) {
        return std::nullopt;
    }
    return value->text;
}

std::string QuenmarError::localizedDescription() const {
    if (userInfo.is_object()) {
        auto it = userInfo.find("NSLocalizedDescription");
        if (it != userInfo.end() && it->is_string()) {
            return it->get<std::string>();
        }
    }
    return "The operation couldn’t be completed. (" + domain + " error " + std::to_string(code) + ".)";
}

std::shared_ptr<QuenmarRequest> QuenmarRequest::getRequestWithParams(QuenmarParams params,
                                                                     std::string httpMethod,
                                                                     QuenmarRequestDelegate* delegate,
                                                                     std::string requestURL) {
    std::shared_ptr<QuenmarRequest> request(new QuenmarRequest());
    request->m_params = std::move(params);
    request->m_httpMethod = std::move(httpMethod);
    request->m_delegate = delegate;
    request->m_url = std::move(requestURL);
    return request;
}

QuenmarRequest::~QuenmarRequest() {
    stopStatusTimer();
}

std::string QuenmarRequest::escapeValue(const std::string& value) {
    return Platform::AppUrl::PercentEncode(value);
}

std::string QuenmarRequest::serializeURL(const std::string& baseUrl, const QuenmarParams& params,
                                         const std::string& /*httpMethod*/) {
    std::string separator = "?";
    if (auto parsed = Platform::AppUrl::Parse(baseUrl); parsed && !parsed->query.empty()) {
        separator = "&";
    }
    std::string pairs;
    for (const auto& [key, value] : params.Entries()) {
        if (value.IsFile()) {
            continue;
        }
        if (!pairs.empty()) {
            pairs += '&';
        }
        pairs += key + "=" + escapeValue(value.text);
    }
    return baseUrl + separator + pairs;
}

std::string QuenmarRequest::generatePostBody() const {
    const std::string boundary = kBoundary;
    std::string body;
    utfAppendBody(body, "--" + boundary + "\r\n");
    bool first = true;
    std::string fileName;
    std::vector<const QuenmarParams::Entry*> files;
    for (const auto& entry : m_params.Entries()) {
        if (entry.second.IsFile()) {
            files.push_back(&entry);
            continue;
        }
        if (entry.first == "filename") {
            fileName = entry.second.text;
            continue;
        }
        if (!first) {
            utfAppendBody(body, "\r\n--" + boundary + "\r\n");
        }
        first = false;
        utfAppendBody(body, "Content-Disposition: form-data; name=\"" + entry.first + "\"\r\n\r\n");
        utfAppendBody(body, entry.second.text);
    }
    if (fileName.empty()) {
        fileName = kDefaultFileName;
    }
    for (const auto* entry : files) {
        if (!first) {
            utfAppendBody(body, "\r\n--" + boundary + "\r\n");
        }
        first = false;
        utfAppendBody(body, "Content-Disposition: form-data; name=\"" + entry->first + "\"; filename=\"" +
                                fileName + "\"\r\n");
        utfAppendBody(body, "Content-Type: image/jpeg\r\n\r\n");
        if (entry->second.kind == QuenmarParamValue::Kind::Image) {
            if (entry->second.image != nullptr) {
                const auto jpeg = entry->second.image->JPEGRepresentation(kJpegQuality);
                body.append(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
            }
        } else {
            body += entry->second.text;
        }
    }
    utfAppendBody(body, "\r\n--" + boundary + "--\r\n");
    return body;
}

std::string QuenmarRequest::generateOtherPostBody() const {
    std::string body;
    for (const auto& [key, value] : m_params.Entries()) {
        if (!body.empty()) {
            body += '&';
        }
        body += key + "=" + escapeValue(value.text);
    }
    return body;
}

QuenmarError QuenmarRequest::formError(int code, nlohmann::json userInfo) {
    QuenmarError error;
    error.domain = QuenmarError::kQuenmarDomain;
    error.code = code;
    error.userInfo = userInfo.is_object() ? std::move(userInfo) : nlohmann::json::object();
    return error;
}

std::string QuenmarRequest::decodeText(const std::string& data) {
    if (IsValidUtf8ForQuenmar(data)) {
        return data;
    }
    return Gb18030ToUtf8(data).value_or(std::string());
}

std::optional<nlohmann::json> QuenmarRequest::parseJsonResponse(const std::string& data,
                                                                QuenmarError* error) {
    return parseJsonResponse(data, error, nullptr);
}

std::optional<nlohmann::json> QuenmarRequest::parseJsonResponse(const std::string& data, QuenmarError* error,
                                                                bool* hasError) {
    if (hasError != nullptr) {
        *hasError = false;
    }
    auto setError = [&](QuenmarError value) {
        if (error != nullptr) {
            *error = std::move(value);
        }
        if (hasError != nullptr) {
            *hasError = true;
        }
    };
    const std::string text = decodeText(data);
    if (text == "true") {
        return nlohmann::json{{"result", "true"}};
    }
    if (text == "false") {
        setError(formError(kGenericServerError, {{"error_msg", "This operation can not be completed"}}));
        return std::nullopt;
    }
    nlohmann::json parsed = Platform::JsonReader::Parse(text);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    if (parsed.is_array()) {
        return parsed;
    }
    if (!parsed.is_object()) {
        // A bare number or text is no reply the SDK knows; it reaches the caller as the raw bytes.
        return std::nullopt;
    }
    if (parsed.contains("error")) {
        setError(formError(kGenericServerError, parsed));
        return std::nullopt;
    }
    if (parsed.contains("error_code")) {
        setError(formError(Platform::ClampedInteger<int>(parsed["error_code"]), parsed));
        return std::nullopt;
    }
    if (parsed.contains("error_msg") || parsed.contains("error_reason")) {
        setError(formError(kGenericServerError, parsed));
    }
    return parsed;
}

void QuenmarRequest::connect() {
    auto self = shared_from_this();
    if (m_delegate != nullptr && m_delegate->respondsTo(QuenmarRequestDelegate::Method::RequestLoading)) {
        m_delegate->requestLoading(*this);
    }
    const bool isGet = m_httpMethod == "GET";
    const std::string url = isGet ? serializeURL(m_url, m_params, m_httpMethod) : m_url;
    if (m_connection != nullptr) {
        m_connection->SetDelegate(nullptr);
        m_connection->Cancel();
    }
    auto connection = std::make_unique<Platform::HttpRequest>(url);
    connection->SetRequestMethod(m_httpMethod);
    connection->SetTimeoutSeconds(kTimeoutSeconds);
    connection->AddRequestHeader("User-Agent", kUserAgent);
    const auto skey = m_params.GetText("skey");
    const auto uin = m_params.GetText("uin");
    if (skey && uin && !skey->empty() && !uin->empty()) {
        connection->AddRequestHeader("Cookie", "_uin=" + *uin + ";_oskey=" + *skey + ";uin=" + *uin +
                                                   ";skey=" + *skey + ";");
    }
    if (m_httpMethod == "POST") {
        bool multipart = false;
        for (const auto& entry : m_params.Entries()) {
            multipart = multipart || entry.second.IsFile();
        }
        if (multipart) {
            connection->AddRequestHeader("Content-Type",
                                         std::string("multipart/form-data; boundary=") + kBoundary);
            connection->SetPostBody(generatePostBody());
        } else {
            connection->AddRequestHeader("Content-Type", "application/x-www-form-urlencoded");
            connection->SetPostBody(generateOtherPostBody());
        }
        stopStatusTimer();
        m_statusTimer = std::make_unique<Platform::RepeatingTimer>();
        std::weak_ptr<QuenmarRequest> weak = self;
        m_statusTimer->Start(kProgressPeriod, [weak]() {
            if (auto request = weak.lock()) {
                request->updateStatus();
            }
        });
    }
    m_responseText.clear();
    connection->SetDelegate(this);
    m_connection = std::move(connection);
    HoldWhileLoading();
    m_connection->Start();
}

void QuenmarRequest::cancel() {
    if (m_connection == nullptr) {
        return;
    }
    stopStatusTimer();
    m_connection->SetDelegate(nullptr);
    m_connection->Cancel();
    m_connection.reset();
    m_delegate = nullptr;
    m_responseText.clear();
    auto held = ReleaseHold();
}

void QuenmarRequest::stopStatusTimer() {
    if (m_statusTimer != nullptr) {
        m_statusTimer->Stop();
        m_statusTimer.reset();
    }
}

void QuenmarRequest::connectionDidSendBodyData(std::int64_t totalBytesWritten,
                                               std::int64_t totalBytesExpectedToWrite) {
    m_upTotalBytesWritten = totalBytesWritten;
    m_upTotalBytesExpectedToWrite = totalBytesExpectedToWrite;
}

void QuenmarRequest::updateStatus() {
    if (m_httpMethod != "POST" || m_upTotalBytesWritten == 0 || m_upTotalBytesExpectedToWrite == 0) {
        return;
    }
    if (m_delegate != nullptr && m_delegate->respondsTo(QuenmarRequestDelegate::Method::DidSendBodyData)) {
        m_delegate->requestDidSendBodyData(*this, m_upTotalBytesWritten - m_uplastTotalBytesWritten,
                                           m_upTotalBytesWritten, m_upTotalBytesExpectedToWrite);
    }
    m_uplastTotalBytesWritten = m_upTotalBytesWritten;
}

void QuenmarRequest::handleResponseData(const std::string& data) {
    auto self = shared_from_this();
    if (m_delegate != nullptr && m_delegate->respondsTo(QuenmarRequestDelegate::Method::DidLoadRawResponse)) {
        m_delegate->requestDidLoadRawResponse(*this, data);
    }
    if (m_delegate == nullptr ||
        (!m_delegate->respondsTo(QuenmarRequestDelegate::Method::DidLoad) &&
         !m_delegate->respondsTo(QuenmarRequestDelegate::Method::DidFailWithError))) {
        return;
    }
    QuenmarError error;
    bool hasError = false;
    auto result = parseJsonResponse(data, &error, &hasError);
    if (hasError) {
        failWithError(error);
        return;
    }
    if (m_delegate != nullptr && m_delegate->respondsTo(QuenmarRequestDelegate::Method::DidLoad)) {
        m_delegate->requestDidLoad(*this, result ? *result : nlohmann::json(data), data);
    }
}

void QuenmarRequest::failWithError(const QuenmarError& error) {
    if (m_delegate != nullptr && m_delegate->respondsTo(QuenmarRequestDelegate::Method::DidFailWithError)) {
        m_delegate->requestDidFailWithError(*this, error);
    }
}

QuenmarError QuenmarRequest::errorFromTransfer(const Platform::HttpRequest& transfer) {
    QuenmarError error;
    error.domain = QuenmarError::kURLDomain;
    switch (transfer.GetErrorCode()) {
    case Platform::HttpRequest::kTimedOut:
        error.code = -1001;
        break;
    case Platform::HttpRequest::kCancelled:
        error.code = -999;
        break;
    case Platform::HttpRequest::kUnableToCreateRequest:
        error.code = -1000;
        break;
    case Platform::HttpRequest::kBadReply:
        error.code = -1011;
        break;
    default:
        // Refused, unreachable or unverified: the host cannot be reached as asked.
        error.code = -1004;
        break;
    }
    error.userInfo = {{"NSLocalizedDescription", transfer.GetErrorMessage().empty()
                                                     ? std::string("Could not connect to the server.")
                                                     : transfer.GetErrorMessage()}};
    return error;
}

void QuenmarRequest::EndConnection() {
    stopStatusTimer();
    m_responseText.clear();
    m_connection.reset();
}

void QuenmarRequest::RequestReceivedResponseHeaders(Platform::HttpRequest& request) {
    m_responseText.clear();
    if (m_delegate != nullptr && m_delegate->respondsTo(QuenmarRequestDelegate::Method::DidReceiveResponse)) {
        m_delegate->requestDidReceiveResponse(*this, request.GetResponseStatusCode());
    }
}

void QuenmarRequest::RequestFinished(Platform::HttpRequest& request) {
    auto self = ReleaseHold();
    m_responseText = request.GetResponseData();
    const std::string data = std::move(m_responseText);
    auto connection = std::move(m_connection);
    EndConnection();
    handleResponseData(data);
    (void)connection;
}

void QuenmarRequest::RequestFailed(Platform::HttpRequest& request) {
    auto self = ReleaseHold();
    const QuenmarError error = errorFromTransfer(request);
    auto connection = std::move(m_connection);
    EndConnection();
    failWithError(error);
    (void)connection;
}
