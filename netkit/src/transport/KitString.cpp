#include "netkit/KitString.h"

#include <cctype>
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace Netkit {

int UnicodeStrTraits::Length(const wchar_t* text) {
    return text ? static_cast<int>(std::wcslen(text)) : 0;
}

void UnicodeStrTraits::CopyChars(wchar_t* dest, const wchar_t* src, int count) {
    std::memcpy(dest, src, static_cast<size_t>(count) * sizeof(wchar_t));
    dest[count] = 0;
}

int UnicodeStrTraits::Compare(const wchar_t* a, const wchar_t* b) {
    return std::wcscmp(a, b);
}

int UnicodeStrTraits::VPrintf(wchar_t* buffer, int size, const wchar_t* format, va_list args) {
    return std::vswprintf(buffer, static_cast<size_t>(size), format, args);
}

bool UnicodeStrTraits::IsSpace(wchar_t c) {
    return std::iswspace(static_cast<wint_t>(c & 0xFFFF)) != 0;
}

int AnsiStrTraits::Length(const char* text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

void AnsiStrTraits::CopyChars(char* dest, const char* src, int count) {
    std::memcpy(dest, src, static_cast<size_t>(count));
    dest[count] = 0;
}

int AnsiStrTraits::Compare(const char* a, const char* b) {
    return std::strcmp(a, b);
}

int AnsiStrTraits::VPrintf(char* buffer, int size, const char* format, va_list args) {
    return std::vsnprintf(buffer, static_cast<size_t>(size), format, args);
}

bool AnsiStrTraits::IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace Netkit
