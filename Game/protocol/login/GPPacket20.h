#pragma once

#include <string_view>

#include "Game/protocol/core/GPLoginPacket.h"

// Auth login: app version, login platform, the platform user id, the login text and the account value of
// the previous auth-login answer. The user id and the login text are secrets.
class GPPacket20 : public GPLoginPacket<20> {
public:
    // Texts are copied by their length, cut to the field; returns 0 and writes nothing for a null text.
    int Set(uint32_t appVersion, uint32_t loginPlatform, const char* userID, uint32_t value2,
            const char* loginText, uint8_t noUserID, uint64_t accountValue, uint32_t channelID) {
        if (userID == nullptr || loginText == nullptr) {
            return 0;
        }
        WriteU32("AppVersion", appVersion);
        WriteU32("LoginPlatform", loginPlatform);
        WriteText("UserID", userID);
        WriteU32("Value2", value2);
        WriteText("LoginText", loginText);
        WriteU8("NoUserID", noUserID);
        WriteU64("AccountValue", accountValue);
        WriteU32("ChannelID", channelID);
        return 1;
    }

    uint32_t GetAppVersion() const { return ReadU32("AppVersion"); }
    uint32_t GetLoginPlatform() const { return ReadU32("LoginPlatform"); }
    std::string_view GetUserID() const { return ReadText("UserID"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    std::string_view GetLoginText() const { return ReadText("LoginText"); }
    uint32_t GetNoUserID() const { return ReadU8("NoUserID"); }
    uint64_t GetAccountValue() const { return ReadU64("AccountValue"); }
    uint32_t GetChannelID() const { return ReadU32("ChannelID"); }
};
