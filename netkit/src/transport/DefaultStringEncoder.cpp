/*
 * Converts between the kit's narrow, wide and wire text, either with an encoder the caller passes
 * or with a shared set of four, one per direction. The string functions size a buffer for the
 * worst case, convert text and terminator in one go, and fall back on ConvertWithDefaultEncoder
 * when given no encoder. That function borrows the shared set from the singleton, or builds a
 * one-off encoder when the set is gone.
 */
#include "transport/DefaultStringEncoder.h"

#include "netkit/Exception.h"
#include "netkit/RefCount.h"
#include "transport/Singleton.h"
#include "transport/StringEncoder.h"

#include <cstring>
#include <cwchar>

namespace Netkit {

static_assert(sizeof(wchar_t) == 4, "wide strings hold UTF-32 characters");

namespace {

// Indexed by Slot together with TargetNames, so both tables must follow the enum's order: slot 2
// reads UTF-16LE here and writes UTF-32LE there.
const char* const SourceNames[CDefaultStringEncoder::SlotCount] = {"UTF-8", "UTF-32LE", "UTF-16LE",
                                                                   "UTF-32LE"};
const char* const TargetNames[CDefaultStringEncoder::SlotCount] = {"UTF-32LE", "UTF-8", "UTF-32LE",
                                                                   "UTF-16LE"};

} // namespace

// The array starts out all null. If the third Create throws, the catch block deletes two encoders
// and two nulls, which is harmless; the destructor would not run for an object whose constructor
// threw.
CDefaultStringEncoder::CDefaultStringEncoder() : m_encoders() {
    try {
        for (int slot = 0; slot < SlotCount; ++slot)
            m_encoders[slot] = CStringEncoder::Create(SourceNames[slot], TargetNames[slot]);
    } catch (...) {
        for (CStringEncoder* encoder : m_encoders)
            delete encoder;
        throw;
    }
}

CDefaultStringEncoder::~CDefaultStringEncoder() {
    for (CStringEncoder* encoder : m_encoders)
        delete encoder;
}

const char* CDefaultStringEncoder::SourceName(Slot slot) {
    return SourceNames[slot];
}

const char* CDefaultStringEncoder::TargetName(Slot slot) {
    return TargetNames[slot];
}

void ConvertWithDefaultEncoder(CDefaultStringEncoder::Slot slot, char** input, size_t* inputLeft,
                               char** output, size_t* outputLeft) {
    // The copy keeps the set alive for the call even if exit releases the singleton meanwhile.
    RefCount<CDefaultStringEncoder> defaults = CSingleton<CDefaultStringEncoder>::GetSharedPtr();
    if (defaults) {
        defaults->GetEncoder(slot)->Convert(input, inputLeft, output, outputLeft);
        return;
    }
    // The one-off encoder belongs to this call and is deleted on both the normal and the throwing
    // path.
    CStringEncoder* fallback = CStringEncoder::Create(SourceNames[slot], TargetNames[slot]);
    try {
        fallback->Convert(input, inputLeft, output, outputLeft);
    } catch (...) {
        delete fallback;
        throw;
    }
    delete fallback;
}

StringW StringA2W(const char* text, CStringEncoder* encoder) {
    size_t length = std::strlen(text);
    if (length == 0)
        return StringW();
    // Keeps the byte size within an int: the largest length allowed, 536870910, needs (length + 1)
    // * 4 = 2147483644 bytes.
    if (length > static_cast<size_t>(INT32_MAX / 4 - 1))
        ThrowInvalidArgument();
    StringW result;
    // One UTF-32 character per input byte at most, plus the terminator.
    wchar_t* buffer = result.GetBuffer(static_cast<int>(length));
    char* in = const_cast<char*>(text);
    // The + 1 takes the terminator through the encoder, so the converted text ends in a zero
    // without a separate store. A single 2-byte character gives inLeft 3 and outLeft 12, of which
    // 8 bytes are used.
    size_t inLeft = length + 1;
    char* out = reinterpret_cast<char*>(buffer);
    size_t outLeft = (length + 1) * sizeof(wchar_t);
    if (encoder != nullptr)
        encoder->Convert(&in, &inLeft, &out, &outLeft);
    else
        ConvertWithDefaultEncoder(CDefaultStringEncoder::Slot_Utf8ToUtf32, &in, &inLeft, &out, &outLeft);
    result.ReleaseBuffer();
    return result;
}

StringA StringW2A(const wchar_t* text, CStringEncoder* encoder) {
    size_t length = std::wcslen(text);
    if (length == 0)
        return StringA();
    if (length > static_cast<size_t>(INT32_MAX / 4 - 1))
        ThrowInvalidArgument();
    StringA result;
    // Up to 4 UTF-8 bytes per character, plus the terminator.
    char* buffer = result.GetBuffer(static_cast<int>(length * 4));
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text));
    // Lengths here are in bytes, not characters: 3 characters give inLeft 16 and outLeft 13.
    size_t inLeft = (length + 1) * sizeof(wchar_t);
    char* out = buffer;
    size_t outLeft = length * 4 + 1;
    if (encoder != nullptr)
        encoder->Convert(&in, &inLeft, &out, &outLeft);
    else
        ConvertWithDefaultEncoder(CDefaultStringEncoder::Slot_Utf32ToUtf8, &in, &inLeft, &out, &outLeft);
    result.ReleaseBuffer();
    return result;
}

} // namespace Netkit
