#include "sdk/payment/BaseHttp.h"

#include "sdk/payment/RZEncryptorAES.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/RZKeyManager.h"

#include <tomcrypt.h>
// libtomcrypt defines a macro named byte, which other headers use as a name.
#undef byte

#include <cstdio>

namespace {

double g_payHttpTimeout = BaseHttp::kDefaultTimeoutSeconds;

std::string PayMd5Hex(const std::string& text) {
    hash_state state;
    md5_init(&state);
    md5_process(&state, reinterpret_cast<const unsigned char*>(text.data()),
                static_cast<unsigned long>(text.size()));
    unsigned char digest[16];
    md5_done(&state, digest);
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : digest) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 15]);
    }
    return hex;
}

} // namespace

std::string PayUrlEncode(const std::string& text) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kDigits[c >> 4]);
            out.push_back(kDigits[c & 15]);
        }
    }
    return out;
}

BaseHttp::BaseHttp(RequestInfoRef info) : m_requestInfo(std::move(info)) {}

BaseHttp::~BaseHttp() = default;

void BaseHttp::SetTimeoutSeconds(double seconds) {
    g_payHttpTimeout = seconds > 0.0 ? seconds : kDefaultTimeoutSeconds;
}

void BaseHttp::connect() {
    if (m_requestInfo == nullptr) {
        return;
    }
    modifyUrl();
    m_httpRequst = std::make_unique<Platform::HttpRequest>(m_requestInfo->url);
    m_httpRequst->SetDelegate(this);
    setHeader();
    setBody();
    EncryptBody();
    m_httpRequst->SetRequestMethod(m_method);
    if (m_method == "POST") {
        m_httpRequst->SetPostBody(m_requestBody);
    }
    for (const auto& [name, value] : m_requestHeaderDic) {
        m_httpRequst->AddRequestHeader(name, value);
    }
    m_httpRequst->SetTimeoutSeconds(g_payHttpTimeout);
    m_httpRequst->SetRetriesOnTimeout(kRetriesOnTimeout);
    m_httpRequst->Start();
}

void BaseHttp::pause() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    if (m_httpRequst != nullptr) {
        m_httpRequst->Cancel();
    }
    if (m_httpDelegate != nullptr) {
        m_httpDelegate->onPause(*this);
    }
}

void BaseHttp::RequestStarted(Platform::HttpRequest&) {
    if (m_httpDelegate != nullptr && !m_ended) {
        m_httpDelegate->onReady(*this);
    }
}

void BaseHttp::RequestReceivedResponseHeaders(Platform::HttpRequest& request) {
    m_reponseHeaderDic = request.GetResponseHeaders();
    if (m_httpDelegate != nullptr && !m_ended) {
        m_httpDelegate->onStart(*this);
    }
}

void BaseHttp::RequestFinished(Platform::HttpRequest& request) {
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_reponseHeaderDic = request.GetResponseHeaders();
    m_responseData = request.GetResponseData();
    if (m_httpDelegate != nullptr) {
        m_httpDelegate->onFinish(*this);
    }
}

void BaseHttp::RequestFailed(Platform::HttpRequest&) {
    if (m_ended) {
        return;
    }
    m_ended = true;
    if (m_httpDelegate != nullptr) {
        m_httpDelegate->onError(*this);
    }
}

void BasePostHttp::setHeader() {
    m_method = "POST";
    m_requestHeaderDic.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    m_requestHeaderDic.emplace_back("Connection", "close");
}

std::string BasePostHttp::commonPlainBody() const {
    const RequestInfo& info = *m_requestInfo;
    char ts[32];
    std::snprintf(ts, sizeof ts, "%lld", static_cast<long long>(info.ts / 1000.0));
    std::string body = "uin=" + PayUrlEncode(info.openid) + "&cmd=" + PayUrlEncode(info.requestKey) +
                       "&appid=" + PayUrlEncode(info.appid) + "&ts=" + ts +
                       "&quantity=" + std::to_string(info.Quantity()) + "&uinType=0" + "&key_len=newkey" +
                       "&key_time=" + PayUrlEncode(RZKeyManager::sharedInstance().KeyTime());
    if (!info.pf.empty()) {
        body += "&pf=" + PayUrlEncode(info.pf);
    }
    if (!info.pfkey.empty()) {
        body += "&pfkey=" + PayUrlEncode(info.pfkey);
    }
    body += std::string("&type=") + (info.isDepositGameCoin ? "save" : "");
    body += "&zoneid=" + PayUrlEncode(info.zoneid);
    body += "&from=" + PayUrlEncode(info.from.empty() ? std::string("default") : info.from);
    body += "&receipt=" + PayUrlEncode(info.receipt);
    body += "&varitem=" + PayUrlEncode(info.varItem);
    return body;
}

std::string BasePostHttp::commonEncText() const {
    const RequestInfo& info = *m_requestInfo;
    std::string text = "productid=" + info.productid + "&uin=" + info.openid +
                       "&producttype=" + std::to_string(info.productType) + "&payitem=" + info.payitem +
                       "&skey=" + info.openKey + ";" + info.session_type;
    if (!info.applicationUserName.empty()) {
        text += "&application_username=" + info.applicationUserName;
    }
    text += "&sig=" + PayMd5Hex(info.receipt);
    text += "&currencyType=" + info.currencyType + "&amt=" + info.amt;
    return text;
}

std::string BasePostHttp::extraEncBody(const std::string& text) const {
    // The device fields this desktop build can tell.
    return text + "&vendor=desktop&platform=linux&macaddr=&peltainstalled=0&moorloinstalled=0";
}

void BasePostHttp::encToReqBody(const std::string& text, const std::string* key) {
    const std::string cipherKey = key != nullptr ? *key : RZKeyManager::sharedInstance().CurrentKey();
    std::string padded = text;
    while (padded.size() % 16 != 0) {
        padded.push_back('a');
    }
    const std::optional<std::string> sealed = RZEncryptorAES::encryptData(padded, cipherKey);
    if (!sealed) {
        return;
    }
    m_requestBody += "&msg_len=" + std::to_string(text.size());
    m_requestBody += "&encrypt_msg=" + RZEncryptorAES::hexStringForData(*sealed);
}

void BasePostHttp::setBody() {
    m_requestBody = commonPlainBody();
}

void BasePostHttp::EncryptBody() {
    encToReqBody(extraEncBody(commonEncText()));
}
