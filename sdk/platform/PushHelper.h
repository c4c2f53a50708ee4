#pragma once

#include <string>

// The notice push helper (least form: the notice request the notice job sends; nothing is sent yet).
class PushHelper {
public:
    static PushHelper& sharedInstance();
    void sendDeviceAndUserInfo(const std::string& openId);
    void sendPushDeviceInfoWithopenId(const std::string& openId);
};
