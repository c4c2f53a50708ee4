#pragma once

#include <string_view>

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Guild creation: name record, introduction text and a value from the guild screen.
class GPPacket1305 : public GPGuildPacket<1305> {
public:
    // Copies the name record whole and at most 127 bytes of the introduction, cut at a character boundary;
    // returns 0 and writes nothing when either is missing.
    int Set(const GPUserName* guildName, const char* introduction, uint16_t value) {
        if (guildName == nullptr || introduction == nullptr) {
            return 0;
        }
        WriteRecord<GPUserName>("GuildName", *guildName);
        WriteText("Introduction", introduction);
        WriteU16("Value", value);
        return 1;
    }
    const GPUserName* GetGuildName() const { return RecordOf<GPUserName>("GuildName"); }
    std::string_view GetIntroduction() const { return ReadText("Introduction"); }
    uint32_t GetValue() const { return ReadU16("Value"); }
};
