/*
 * Writes wide and narrow texts to standard output. Wide texts are encoded to UTF-8 in a small
 * stack buffer and written in chunks, and each text is flushed at once so that it shows without
 * waiting for a newline.
 */
#include "transport/Console.h"

#include <cstdio>

namespace Netkit {

namespace {

// Encodes one UTF-32 character; characters that are not Unicode scalar values become U+FFFD.
int EncodeUtf8(uint32_t c, char* out) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    // The ranges are tested in rising order, so each character gets its shortest form: 0x20AC
    // fails the first two tests and becomes E2 82 AC.
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

void WriteWideLine(const wchar_t* text, bool newline) {
    char chunk[512];
    int used = 0;
    // Holding the stream lock over all chunks keeps other threads' output out of the middle of a
    // long text. The lock is recursive, so the stdio calls below can take it again.
    flockfile(stdout);
    for (const wchar_t* p = text; *p != 0; ++p) {
        if (used > static_cast<int>(sizeof(chunk)) - 4) {
            fwrite(chunk, 1, static_cast<size_t>(used), stdout);
            used = 0;
        }
        used += EncodeUtf8(static_cast<uint32_t>(*p), chunk + used);
    }
    if (newline)
        chunk[used++] = '\n';
    fwrite(chunk, 1, static_cast<size_t>(used), stdout);
    fflush(stdout);
    funlockfile(stdout);
}

} // namespace

void ReportUserMisuse(const wchar_t* text) {
    // A null text is ignored here and in the other pointer-taking writers.
    if (text != nullptr)
        WriteWideLine(text, true);
}

void WriteWideText(const wchar_t* text) {
    if (text != nullptr)
        WriteWideLine(text, false);
}

void WriteNarrowText(const char* text) {
    if (text == nullptr)
        return;
    fputs(text, stdout);
    fflush(stdout);
}

void WriteKitString(const StringW& text) {
    WriteWideText(text.GetString());
}

void TraceToConsole(const wchar_t* text) {
    WriteWideText(text);
}

} // namespace Netkit
