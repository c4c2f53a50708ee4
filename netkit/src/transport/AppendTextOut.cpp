/*
 * Appends short readable forms of values to a string; numbers and Guids go through one bounded
 * formatter.
 */
#include "transport/AppendTextOut.h"

#include <cstdarg>
#include <cwchar>

namespace Netkit {

namespace {

void AppendFormatted(StringW& out, const wchar_t* format, ...) {
    wchar_t text[100];
    text[0] = 0;
    va_list args;
    va_start(args, format);
    // vswprintf returns a negative value when the text does not fit, instead of the needed length.
    // Terminating the last slot then limits the result to 99 characters, which a very large double
    // can exceed.
    int written = std::vswprintf(text, 100, format, args);
    va_end(args);
    if (written < 0)
        text[99] = 0;
    out += text;
}

} // namespace

void AppendTextOut(StringW& out, bool value) {
    out += value ? L"true" : L"false";
}

void AppendTextOut(StringW& out, int32_t value) {
    AppendFormatted(out, L"%d", value);
}

void AppendTextOut(StringW& out, int64_t value) {
    AppendFormatted(out, L"%lld", static_cast<long long>(value));
}

void AppendTextOut(StringW& out, double value) {
    AppendFormatted(out, L"%lf", value);
}

// Only a placeholder: neither contents nor length show up in a trace.
void AppendTextOut(StringW& out, const ByteArray&) {
    out += L"<ByteArray>";
}

// Prints Data1 to Data3 as signed decimals, not in the usual hexadecimal form.
void AppendTextOut(StringW& out, const Guid& value) {
    AppendFormatted(out, L"<UUID %d, %d, %d>", static_cast<int>(value.Data1), static_cast<int>(value.Data2),
                    static_cast<int>(value.Data3));
}

} // namespace Netkit
