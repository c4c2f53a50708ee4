#include "sdk/payment/PayRequests.h"

#include "platform/foundation/WallClock.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/RZKeyManager.h"

#include <cstdio>

void PayProvideRequest::setBody() {
    m_requestBody += commonPlainBody() + "&billno=" + m_requestInfo->billno.value_or("(null)") +
                     "&iossdkversion=" + RZGlobalInfoManager::singleton().Version;
}

namespace {

std::string g_payOrderSig = PayOrderRequest::kDefaultOrderSig;

std::string PayNowSeconds() {
    const double now = Platform::WallClock::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(now > 0.0 ? now : 0.0));
    return text;
}

} // namespace

void PayOrderRequest::SetOrderSig(const std::string& sig) {
    g_payOrderSig = sig.empty() ? std::string(kDefaultOrderSig) : sig;
}

std::string PayOrderRequest::OrderSig() {
    return g_payOrderSig;
}

void PayOrderRequest::setBody() {
    BasePostHttp::setBody();
    m_requestBody += "&sig=" + g_payOrderSig + "&iossdkversion=" + RZGlobalInfoManager::singleton().Version;
}

void PayCheckRequest::setBody() {
    const RequestInfo& info = *m_requestInfo;
    m_requestBody += "cmd=" + PayUrlEncode(info.requestKey) + "&uin=" + PayUrlEncode(info.openid) +
                     "&appid=" + PayUrlEncode(info.appid) + "&ts=" + PayNowSeconds() +
                     "&uinType=" + PayUrlEncode(info.session_id) +
                     "&iossdkversion=" + RZGlobalInfoManager::singleton().Version + "&key_len=newkey" +
                     "&key_time=" + PayUrlEncode(RZKeyManager::sharedInstance().getProcessor()->keyTime());
    if (!info.receipt.empty()) {
        m_requestBody += "&receipt=" + PayUrlEncode(info.receipt);
    }
}

void PayCheckRequest::EncryptBody() {
    const RequestInfo& info = *m_requestInfo;
    std::string text =
        "skey=" + info.openKey + ";" + info.session_type + "&producttype=" + std::to_string(info.productType);
    if (!info.receipt.empty()) {
        text += "&sig=" + CommonUtility::md5(info.receipt);
    }
    if (!info.applicationUserName.empty()) {
        text += "&application_username=" + info.applicationUserName;
    }
    encToReqBody(extraEncBody(text));
}

void PayMpRequst::setBody() {
    const RequestInfo& info = *m_requestInfo;
    m_requestBody += "openid=" + PayUrlEncode(info.openid) + "&openkey=" + PayUrlEncode(info.openKey) +
                     "&pf=" + PayUrlEncode(info.pf) + "&pfkey=" + PayUrlEncode(info.pfkey) + "&format=json" +
                     "&offerid=" + PayUrlEncode(info.appid) + "&zoneid=" + PayUrlEncode(info.zoneid) +
                     "&session_id=" + PayUrlEncode(info.session_id) +
                     "&session_type=" + PayUrlEncode(info.session_type) +
                     "&iossdkversion=" + RZGlobalInfoManager::singleton().Version + "&key_len=newkey" +
                     "&key_time=" + PayUrlEncode(RZKeyManager::sharedInstance().getProcessor()->keyTime());
}

void PayGetConfigRequest::setBody() {
    BasePostHttp::setBody();
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    m_requestBody += "&openid=" + PayUrlEncode(session.OpenId) + "&format=json" +
                     "&offerid=" + PayUrlEncode(session.OfferID) + "&iossdkversion=" + session.Version +
                     "&key_len=newkey" +
                     "&key_time=" + PayUrlEncode(RZKeyManager::sharedInstance().getProcessor()->keyTime());
}

void PayGetConfigRequest::EncryptBody() {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    const RequestInfo& info = *m_requestInfo;
    const std::string text =
        "openid=" + session.OpenId + "&openkey=" + session.OpenKey + "&pf=" + session.PfStr +
        "&pfkey=" + session.PfKeyStr + "&zoneid=" + session.ZoneId + "&session_id=" + session.SessionID +
        "&session_type=" + session.SessionType + "&iossdkversion=" + session.Version +
        "&payitem=" + info.payitem + "&varitem=" + info.varItem + "&productid=" + session.productID +
        "&producttype=" + std::to_string(info.productType);
    encToReqBody(extraEncBody(text));
}

std::string PayChangeKeyRequest::requestKeyText() const {
    RZKeyManager& keys = RZKeyManager::sharedInstance();
    return m_requestInfo->KeyType != 0 ? keys.getProcessor()->secretKey() : keys.BaseKey();
}

void PayChangeKeyRequest::setBody() {
    const RequestInfo& info = *m_requestInfo;
    m_requestBody += "pf=" + PayUrlEncode(info.pf) + "&pfkey=" + PayUrlEncode(info.pfkey) +
                     "&openid=" + PayUrlEncode(info.openid);
    if (info.KeyType != 0) {
        m_requestBody += "&type=crypto";
    } else {
        m_requestBody += "&type=secret&vid=" + PayUrlEncode(RZGlobalInfoManager::singleton().AppKavobillVid);
    }
    m_requestBody += "&iossdkversion=" + RZGlobalInfoManager::singleton().Version + "&key_len=newkey";
}

void PayChangeKeyRequest::EncryptBody() {
    const RequestInfo& info = *m_requestInfo;
    const std::string key = requestKeyText();
    const std::string text = "openid=" + info.openid + "&openkey=" + info.openKey +
                             "&session_id=" + info.session_id + "&session_type=" + info.session_type +
                             "&key=" + key;
    encToReqBody(extraEncBody(text), &key, true);
}

void PayDataReportRequst::modifyUrl() {
    // Reports carry the session id and open key: the same verified https as every other endpoint.
    m_requestInfo->url = RZGlobalInfoManager::singleton().ReportUrl();
}

void PayDataReportRequst::setBody() {
    const auto* report = dynamic_cast<const ReportRequestInfo*>(m_requestInfo.get());
    m_requestBody = report != nullptr ? report->ReportBody : std::string();
}

void PayGetusernameRequest::EncryptBody() {
    encToReqBody(extraEncBody("uin=" + m_requestInfo->openid + "&skey=" + m_requestInfo->openKey + ";" +
                              m_requestInfo->session_type));
}

void PayGoodsRequest::setBody() {
    const RequestInfo& info = *m_requestInfo;
    m_requestBody = "openid=" + PayUrlEncode(info.openid) + "&openkey=" + PayUrlEncode(info.openKey) +
                    "&pf=" + PayUrlEncode(info.pf) + "&pfkey=" + PayUrlEncode(info.pfkey) + "&format=json" +
                    "&offerid=" + PayUrlEncode(info.appid) + "&zoneid=" + PayUrlEncode(info.zoneid) +
                    "&session_id=" + PayUrlEncode(info.session_id) +
                    "&session_type=" + PayUrlEncode(info.session_type) +
                    "&iossdkversion=" + RZGlobalInfoManager::singleton().Version + "&key_len=newkey" +
                    "&key_time=" + PayUrlEncode(RZKeyManager::sharedInstance().getProcessor()->keyTime());
}

void RZCorraReportRecordReq::setBody() {
    m_requestBody = "action=report_record&openid=" + PayUrlEncode(RZGlobalInfoManager::singleton().OpenId) +
                    "&format=json&key_len=newkey&key_time=" +
                    PayUrlEncode(RZKeyManager::sharedInstance().getProcessor()->keyTime());
}

std::string RZCorraReportRecordReq::contextBody() const {
    std::string text;
    for (const auto& [name, value] : m_requestInfo->context) {
        const std::string encoded = PayUrlEncode(value);
        if (!encoded.empty()) {
            text += "&" + name + "=" + encoded;
        }
    }
    return text;
}

void RZCorraReportRecordReq::EncryptBody() {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    const std::string text = "openid=" + session.OpenId + "&openkey=" + session.OpenKey +
                             "&pf=" + session.PfStr + "&pfkey=" + session.PfKeyStr +
                             "&session_id=" + session.SessionID + "&session_type=" + session.SessionType +
                             "&iossdkversion=" + session.Version + "&offer_id=" + session.OfferID;
    encToReqBody(extraEncBody(text) + contextBody());
}
