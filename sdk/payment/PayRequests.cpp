#include "sdk/payment/PayRequests.h"

#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/RZKeyManager.h"

void PayProvideRequest::setBody() {
    m_requestBody = commonPlainBody() + "&billno=" + m_requestInfo->billno.value_or("(null)") +
                    "&iossdkversion=" + RZGlobalInfoManager::singleton().Version;
}

void PayChangeKeyRequest::EncryptBody() {
    RZKeyManager& keys = RZKeyManager::sharedInstance();
    const std::string key = m_requestInfo->KeyType != 0 ? keys.SecretKey() : keys.BaseKey();
    encToReqBody(extraEncBody("uin=" + m_requestInfo->openid + "&skey=" + m_requestInfo->openKey + ";" +
                              m_requestInfo->session_type +
                              "&key_type=" + std::to_string(m_requestInfo->KeyType)),
                 &key);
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
                    "&key_time=" + PayUrlEncode(RZKeyManager::sharedInstance().KeyTime());
}

void RZCorraReportRecordReq::setBody() {
    m_requestBody =
        "action=report_record&openid=" + PayUrlEncode(RZGlobalInfoManager::singleton().OpenId) +
        "&format=json&key_len=newkey&key_time=" + PayUrlEncode(RZKeyManager::sharedInstance().KeyTime());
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
