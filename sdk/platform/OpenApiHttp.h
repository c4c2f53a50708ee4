#pragma once

#include <string>
#include <vector>

// The platform server's requests (least form: the requests the login back-ends send; nothing is sent yet).
class OpenApiHttp {
public:
    static OpenApiHttp& sharedInstance();

    void sendUpdatePfAndPfKeyQuery();
    bool sendFeedBack(const std::string& game, const std::string& text);
    void updateMWTokenWithRefresh(int tag);
    void checkZELKITToken();
    void sendQueryMWExpiredLoginInfo();
    void sendGuestLogin();
    void sendGuestReg();
    void sendQueryPeltaLoginInfo();

    // The requests asked for, by operation name, in order.
    const std::vector<std::string>& GetSent() const { return m_sent; }
    static void ResetInstance();

private:
    std::vector<std::string> m_sent;
};
