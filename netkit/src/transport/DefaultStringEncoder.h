#pragma once

#include "netkit/KitString.h"

namespace Netkit {

class CStringEncoder;

// The process-wide encoders of the kit's three text forms: narrow strings are UTF-8, wide strings UTF-32,
// wire text UTF-16LE.
class CDefaultStringEncoder {
public:
    enum Slot {
        Slot_Utf8ToUtf32 = 0,
        Slot_Utf32ToUtf8 = 1,
        Slot_Utf16ToUtf32 = 2,
        Slot_Utf32ToUtf16 = 3,
        SlotCount = 4,
    };

    CDefaultStringEncoder();
    ~CDefaultStringEncoder();
    CDefaultStringEncoder(const CDefaultStringEncoder&) = delete;
    CDefaultStringEncoder& operator=(const CDefaultStringEncoder&) = delete;

    CStringEncoder* GetEncoder(Slot slot) const { return m_encoders[slot]; }

    static const char* SourceName(Slot slot);
    static const char* TargetName(Slot slot);

private:
    CStringEncoder* m_encoders[SlotCount];
};

// Runs one conversion of the default set; after process teardown has released the set, a private encoder
// stands in for the call.
void ConvertWithDefaultEncoder(CDefaultStringEncoder::Slot slot, char** input, size_t* inputLeft,
                               char** output, size_t* outputLeft);

// UTF-8 to UTF-32. A null encoder means the default one. The text must not be null.
StringW StringA2W(const char* text, CStringEncoder* encoder = nullptr);
// UTF-32 to UTF-8, with room for 4 bytes per character so every Unicode character converts.
StringA StringW2A(const wchar_t* text, CStringEncoder* encoder = nullptr);

} // namespace Netkit
