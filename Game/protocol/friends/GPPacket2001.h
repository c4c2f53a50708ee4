#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Chat line: from the chat server, or posted locally for the client's own lines.
class GPPacket2001 : public GPFriendsPacket<2001> {
public:
    // Fills the line the client posts for itself. The text is copied by its length and cut to 199 bytes at
    // a character boundary; a null name record or text leaves that field zero.
    void Set(uint32_t chatKind, const GPUserName* name, uint32_t value, const char* text, uint8_t flag) {
        WriteU32("ChatKind", chatKind);
        if (name != nullptr) {
            WriteRecord<GPUserName>("Name", *name);
        }
        WriteU32("Value", value);
        WriteTerminatedText("Text", text);
        WriteU8("Flag", flag);
    }

    uint32_t GetChatKind() const { return ReadU32("ChatKind"); }
    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    std::string_view GetText() const { return ReadText("Text"); }
    uint32_t GetFlag() const { return ReadU8("Flag"); }
};
