#include "sdk/payment/BaseHttp.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/WallClock.h"
#include "platform/keychain/Keychain.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/RZEncryptorAES.h"
#include "sdk/payment/RZURLTool.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/RZKeyManager.h"

#include <cctype>
#include <cstdio>

namespace {

double g_payHttpTimeout = BaseHttp::kDefaultTimeoutSeconds;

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

std::string BasePostHttp::commonPlainBody() {
    RequestInfo& info = *m_requestInfo;
    const double now = Platform::WallClock::Now();
    info.ts = now;
    char ts[32];
    std::snprintf(ts, sizeof ts, "%llu", static_cast<unsigned long long>(now > 0.0 ? now : 0.0));
    // Values are form-encoded: a receipt's Base64 "+" would otherwise reach the server as a blank.
    std::string body = "uin=" + PayUrlEncode(info.openid) + "&cmd=" + PayUrlEncode(info.requestKey) +
                       "&appid=" + PayUrlEncode(info.appid) + "&ts=" + ts +
                       "&quantity=" + std::to_string(info.Quantity()) +
                       "&uinType=" + PayUrlEncode(info.session_id) + "&key_len=newkey" +
                       "&key_time=" + PayUrlEncode(RZKeyManager::sharedInstance().getProcessor()->keyTime());
    if (!info.pf.empty()) {
        body += "&pf=" + PayUrlEncode(info.pf);
    }
    if (!info.pfkey.empty()) {
        body += "&pfkey=" + PayUrlEncode(info.pfkey);
    }
    if (info.isDepositGameCoin) {
        body += "&type=save";
    }
    if (!info.zoneid.empty()) {
        body += "&zoneid=" + PayUrlEncode(info.zoneid);
    }
    if (info.from.empty()) {
        info.from = "default";
    }
    body += "&from=" + PayUrlEncode(info.from);
    if (!info.receipt.empty()) {
        body += "&receipt=" + PayUrlEncode(info.receipt);
    }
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
    if (!info.receipt.empty()) {
        text += "&sig=" + CommonUtility::md5(info.receipt);
    }
    if (!info.currencyType.empty()) {
        text += "&currencyType=" + info.currencyType;
    }
    if (!info.amt.empty()) {
        text += "&amt=" + info.amt;
    }
    return text;
}

std::string BasePostHttp::extraEncBody(const std::string& text) {
    std::string out = text;
    if (!out.empty()) {
        out += "&";
    }
    const std::optional<std::string> vendor = CommonUtility::vendorString();
    if (vendor && !vendor->empty()) {
        out += "vendorid=" + *vendor;
    }
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    const std::string extra = session.getExtraInfoString();
    if (!extra.empty()) {
        out += extra;
    }
    if (!session.networkType.empty()) {
        out += "&networkType=" + session.networkType;
    }
    out += std::string("&installpelta=") + (CommonUtility::isPeltaInstalled() ? "1" : "0");
    out += std::string("&installmoorlo=") + (CommonUtility::isMoorloInstalled() ? "1" : "0");
    Platform::AppInfo& app = Platform::AppInfo::GetInstance();
    const std::string version = app.GetShortVersion();
    if (!version.empty()) {
        out += "&ios_app_version=" + RZURLTool::urlEncode(version, 1);
    }
    const std::string build = app.GetBuildVersion();
    if (!build.empty()) {
        out += "&ios_app_build_version=" + RZURLTool::urlEncode(build, 1);
    }
    const std::string service = Platform::Keychain::GetInstance().GetServiceName();
    const std::string initV = CommonUtility::readUID(service, "ivd", std::string());
    if (!initV.empty()) {
        out += "&init_v=" + initV;
    }
    const std::string deviceGuid = CommonUtility::readUID(service, "did", CommonUtility::sharedGroup());
    if (!deviceGuid.empty()) {
        out += "&deviceGuid=" + deviceGuid;
    }
    const std::string appDeviceGuid = CommonUtility::readUID(service, "app_did", std::string());
    if (!appDeviceGuid.empty()) {
        out += "&appDeviceGuid=" + appDeviceGuid;
    }
    const std::string mac = CommonUtility::getMacAddress();
    if (!mac.empty()) {
        out += "&mac=" + RZURLTool::urlEncode(mac, 1);
    }
    const std::string system = Platform::ScreenFacts::GetInstance().GetSystemVersion();
    if (!system.empty()) {
        out += "&sys_version=" + RZURLTool::urlEncode(system, 1);
    }
    const std::string model = CommonUtility::platform();
    if (!model.empty()) {
        out += "&device_model=" + RZURLTool::urlEncode(model, 1);
    }
    return out;
}

std::string BasePostHttp::encipheredFields(const std::string& text, const std::string& key) {
    // Lengths count UTF-8 bytes, so a text with non-ASCII characters still pads to whole cipher blocks.
    std::string padded = text;
    while (padded.size() % 16 != 0) {
        padded.push_back('a');
    }
    const std::optional<std::string> sealed = RZEncryptorAES::commonEncryptData(padded, key);
    std::string hex = sealed ? RZEncryptorAES::hexStringForData(*sealed) : std::string();
    for (char& c : hex) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "&msg_len=" + std::to_string(text.size()) + "&encrypt_msg=" + hex;
}

void BasePostHttp::encToReqBody(const std::string& text, const std::string* key, bool always) {
    if (text.empty() && !always) {
        return;
    }
    m_requestBody += encipheredFields(
        text, key != nullptr ? *key : RZKeyManager::sharedInstance().getProcessor()->payKey());
}

void BasePostHttp::setBody() {
    m_requestBody += commonPlainBody();
}

void BasePostHttp::EncryptBody() {
    encToReqBody(extraEncBody(commonEncText()));
}
