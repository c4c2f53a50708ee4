#include "sdk/platform/PushHelper.h"

PushHelper& PushHelper::sharedInstance() {
    static PushHelper helper;
    return helper;
}

void PushHelper::sendDeviceAndUserInfo(const std::string& /*openId*/) {}

void PushHelper::sendPushDeviceInfoWithopenId(const std::string& /*openId*/) {}
