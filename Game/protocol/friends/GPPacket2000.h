#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"

// Chat line sent to the chat server: the caller's value, the text and its length.
class GPPacket2000 : public GPFriendsPacket<2000> {
public:
    static constexpr size_t kMaxTextBytes = 199;

    // The text is copied by its length: at most 199 bytes, cut at a character boundary, and the length field
    // holds the bytes copied. A null text leaves the text and its length zero.
    void Set(uint32_t chatValue, const char* text) {
        WriteU32("ChatValue", chatValue);
        WriteTerminatedText("Text", text);
        WriteU32("TextLength", static_cast<uint32_t>(ReadText("Text").size()));
    }

    void SetChatValue(uint32_t chatValue) { WriteU32("ChatValue", chatValue); }

    uint32_t GetChatValue() const { return ReadU32("ChatValue"); }
    uint32_t GetTextLength() const { return ReadU32("TextLength"); }
    std::string_view GetText() const { return ReadText("Text"); }
};
