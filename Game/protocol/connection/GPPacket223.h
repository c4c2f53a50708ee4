#pragma once

#include <string_view>

#include "Game/protocol/core/GPLoginPacket.h"

// Chat join request for the guild chat.
class GPPacket223 : public GPLoginPacket<223> {
public:
    // The account text is a 64-byte buffer copied whole; returns 0 and writes nothing for a null one.
    int Set(uint32_t appVersion, const char* accountText, uint64_t accountSerial, uint32_t guildIndex,
            uint32_t value2) {
        if (accountText == nullptr) {
            return 0;
        }
        WriteU32("AppVersion", appVersion);
        WriteFixed("AccountText", accountText);
        WriteU64("AccountSerial", accountSerial);
        WriteU32("GuildIndex", guildIndex);
        WriteU32("Value2", value2);
        return 1;
    }
    uint32_t GetAppVersion() const { return ReadU32("AppVersion"); }
    std::string_view GetAccountText() const { return ReadText("AccountText"); }
    uint64_t GetAccountSerial() const { return ReadU64("AccountSerial"); }
    uint32_t GetGuildIndex() const { return ReadU32("GuildIndex"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
};
