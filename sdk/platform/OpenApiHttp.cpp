#include "sdk/platform/OpenApiHttp.h"

OpenApiHttp& OpenApiHttp::sharedInstance() {
    static OpenApiHttp http;
    return http;
}

void OpenApiHttp::sendUpdatePfAndPfKeyQuery() {}

bool OpenApiHttp::sendFeedBack(const std::string& /*game*/, const std::string& /*text*/) {
    return false;
}

void OpenApiHttp::updateMWTokenWithRefresh(int /*tag*/) {}

void OpenApiHttp::checkZELKITToken() {}

void OpenApiHttp::sendQueryMWExpiredLoginInfo() {}
