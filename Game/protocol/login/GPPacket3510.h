#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPSiegePacket.h"

// System message values request: two values, two texts and a flag.
class GPPacket3510 : public GPSiegePacket<3510> {
public:
    // Texts are copied by their length and cut to their field.
    // Returns 0 and writes nothing when a pointer is null.
    int Set(uint32_t value1, uint32_t value2, const char* text, uint8_t flag, const char* longText) {
        if (text == nullptr || longText == nullptr) {
            return 0;
        }
        WriteU32("Value1", value1);
        WriteU32("Value2", value2);
        WriteText("Text", text);
        WriteU8("Flag", flag);
        WriteText("LongText", longText);
        return 1;
    }
    void SetValue1(uint32_t value1) { WriteU32("Value1", value1); }
    void SetValue2(uint32_t value2) { WriteU32("Value2", value2); }
    void SetFlag(uint8_t flag) { WriteU8("Flag", flag); }

    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    std::string_view GetText() const { return ReadText("Text"); }
    uint32_t GetFlag() const { return ReadU8("Flag"); }
    std::string_view GetLongText() const { return ReadText("LongText"); }
};
