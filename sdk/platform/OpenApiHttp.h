#pragma once

#include <string>

// The platform server's requests (least form: the requests the login back-ends send; nothing is sent yet).
class OpenApiHttp {
public:
    static OpenApiHttp& sharedInstance();

    void sendUpdatePfAndPfKeyQuery();
    bool sendFeedBack(const std::string& game, const std::string& text);
    void updateMWTokenWithRefresh(int tag);
    void checkZELKITToken();
    void sendQueryMWExpiredLoginInfo();
};
