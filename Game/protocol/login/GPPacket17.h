#pragma once

#include <string_view>

#include "Game/protocol/core/GPLoginPacket.h"

// Messenger request from the login screen: a value and a 64-byte text buffer.
class GPPacket17 : public GPLoginPacket<17> {
public:
    // Returns 0 and writes nothing for a null text.
    int Set(uint32_t value, uint32_t value2, const char* text) {
        if (text == nullptr) {
            return 0;
        }
        WriteU32("Value", value);
        WriteU32("Value2", value2);
        WriteFixed("Text", text);
        return 1;
    }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    std::string_view GetText() const { return ReadText("Text"); }
};
