#pragma once

#include "netkit/KitString.h"

namespace Netkit {

// Reports an application programming error that the kit survives; the caller returns afterwards.
void ReportUserMisuse(const wchar_t* text);

// Console writers. Wide texts go out as UTF-8 on standard output: a stdio stream takes one orientation
// at first use, so the kit never makes standard output a wide stream.
void WriteWideText(const wchar_t* text);
void WriteNarrowText(const char* text);
void WriteKitString(const StringW& text);
// The networker's trace line: the text on the standard wide output, as WriteWideText writes it.
void TraceToConsole(const wchar_t* text);

} // namespace Netkit
