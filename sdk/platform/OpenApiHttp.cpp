#include "sdk/platform/OpenApiHttp.h"

OpenApiHttp& OpenApiHttp::sharedInstance() {
    static OpenApiHttp http;
    return http;
}

void OpenApiHttp::sendUpdatePfAndPfKeyQuery() {
    m_sent.push_back("sendUpdatePfAndPfKeyQuery");
}

bool OpenApiHttp::sendFeedBack(const std::string& /*game*/, const std::string& /*text*/) {
    m_sent.push_back("sendFeedBack");
    return false;
}

void OpenApiHttp::updateMWTokenWithRefresh(int tag) {
    m_sent.push_back("updateMWTokenWithRefresh:" + std::to_string(tag));
}

void OpenApiHttp::checkZELKITToken() {
    m_sent.push_back("checkZELKITToken");
}

void OpenApiHttp::sendQueryMWExpiredLoginInfo() {
    m_sent.push_back("sendQueryMWExpiredLoginInfo");
}

void OpenApiHttp::sendGuestLogin() {
    m_sent.push_back("sendGuestLogin");
}

void OpenApiHttp::ResetInstance() {
    sharedInstance().m_sent.clear();
}

void OpenApiHttp::sendQueryPeltaLoginInfo() {
    m_sent.push_back("sendQueryPeltaLoginInfo");
}

void OpenApiHttp::sendGuestReg() {
    m_sent.push_back("sendGuestReg");
}
