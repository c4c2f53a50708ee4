#include "engine/core/StringUtil.h"

#include "engine/core/ArrayOf.h"
#include "engine/core/ConvertUTF.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {

using U32String = std::basic_string<unsigned int>;
using UTF8String = std::basic_string<unsigned char>;

constexpr size_t kMaxWidenedLength = 2047;
// Widths and decimals beyond this only make huge strings of zeros.
constexpr int kMaxFieldWidth = 1024;

// Locale first, before any static constructor of the program can print or parse a number.
__attribute__((constructor(101))) void InitializeLocaleAtStartUp() {
    InitializeLocale();
}

template <typename Element> size_t LengthToFirstZero(const Element* text, size_t size, size_t limit) {
    size_t n = 0;
    while (n < size && n < limit && text[n] != 0) {
        ++n;
    }
    return n;
}

// Decodes UTF-8 up to the first zero byte, or up to the first ill-formed or truncated sequence: the text
// converted before it is the result, and no replacement character is made up for the bad bytes.
// Writes at most text.size() elements (never more code points than bytes) and returns their count.
template <typename Element> size_t DecodeUTF8Into(const std::string& text, Element* const output) {
    const unsigned char* source = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = source + text.size();
    Element* target = output;
    while (source < end) {
        // Runs of ASCII without a zero byte go eight at a time.
        while (end - source >= 8) {
            uint64_t word;
            std::memcpy(&word, source, sizeof word);
            const uint64_t hasZero = (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
            if (((word & 0x8080808080808080ull) | hasZero) != 0) {
                break;
            }
            for (int i = 0; i < 8; ++i) {
                target[i] = static_cast<Element>(source[i]);
            }
            source += 8;
            target += 8;
        }
        if (source == end) {
            break;
        }
        const unsigned int lead = *source;
        if (lead < 0x80) {
            if (lead == 0) {
                break;
            }
            *target++ = static_cast<Element>(lead);
            ++source;
            continue;
        }
        int trailing;
        unsigned int value;
        unsigned int low = 0x80; // allowed range of the next byte
        unsigned int high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trailing = 1;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trailing = 2;
            value = lead & 0x0F;
            if (lead == 0xE0) {
                low = 0xA0; // overlong below U+0800
            } else if (lead == 0xED) {
                high = 0x9F; // surrogates
            }
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trailing = 3;
            value = lead & 0x07;
            if (lead == 0xF0) {
                low = 0x90; // overlong below U+10000
            } else if (lead == 0xF4) {
                high = 0x8F; // above U+10FFFF
            }
        } else {
            break;
        }
        ++source;
        bool complete = true;
        for (int i = 0; i < trailing; ++i) {
            if (source == end || *source < low || *source > high) {
                complete = false;
                break;
            }
            value = (value << 6) | (*source & 0x3Fu);
            ++source;
            low = 0x80;
            high = 0xBF;
        }
        if (!complete) {
            break;
        }
        *target++ = static_cast<Element>(value);
    }
    return static_cast<size_t>(target - output);
}

template <typename Element> std::basic_string<Element> DecodeUTF8(const std::string& text) {
    // Short texts, most UI strings, decode on the stack and allocate their result once at its size.
    constexpr size_t kStackUnits = 250;
    if (text.size() <= kStackUnits) {
        Element buffer[kStackUnits];
        return std::basic_string<Element>(buffer, DecodeUTF8Into(text, buffer));
    }
    std::basic_string<Element> result(text.size(), 0);
    result.resize(DecodeUTF8Into(text, result.data()));
    // Multi-byte text leaves much of the room unused; give it back when the result is kept.
    if (result.size() < text.size() / 4 * 3) {
        result.shrink_to_fit();
    }
    return result;
}

std::string NarrowElements(const unsigned int* text, size_t count) {
    std::string result(count, '\0');
    for (size_t i = 0; i < count; ++i) {
        result[i] = static_cast<char>(static_cast<unsigned char>(text[i] & 0xFF));
    }
    return result;
}

int ClampField(int value) {
    if (value > kMaxFieldWidth) {
        return kMaxFieldWidth;
    }
    return value < -kMaxFieldWidth ? -kMaxFieldWidth : value;
}

// Prints into a stack buffer and falls back to an exact heap string only for long results, so no buffer is
// ever overrun whatever the width or precision.
template <typename... Arguments> std::string FormatBounded(const char* format, Arguments... arguments) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, arguments...);
    if (length < 0) {
        return std::string();
    }
    if (static_cast<size_t>(length) < sizeof buffer) {
        return std::string(buffer, static_cast<size_t>(length));
    }
    std::string result(static_cast<size_t>(length), '\0');
    std::snprintf(result.data(), result.size() + 1, format, arguments...);
    return result;
}

// IEEE rounding to single precision without the undefined conversion of out-of-range doubles: values at
// or beyond FLT_MAX plus half its last unit round to infinity.
float ToSinglePrecision(double value) {
    constexpr double kOverflowThreshold = static_cast<double>(FLT_MAX) + 0x1p103;
    if (std::isfinite(value) && std::fabs(value) >= kOverflowThreshold) {
        return std::signbit(value) ? -HUGE_VALF : HUGE_VALF;
    }
    return static_cast<float>(value);
}

bool IsHexadecimalText(const std::string& text) {
    return text.size() >= 2 && (text[1] == 'x' || text[1] == 'X');
}

// "%x"-style reading: optional sign and "0x", then hex digits; keeps the low bits like the scanf family.
unsigned long long ParseHexadecimal(const std::string& text) {
    return std::strtoull(text.c_str(), nullptr, 16);
}

UTF8String AsciiToUTF8(const std::string& text) {
    return UTF8String(text.begin(), text.end());
}

U32String AsciiToU32(const std::string& text) {
    return U32String(text.begin(), text.end());
}

template <typename StringType>
StringType ReplaceAllIn(const StringType& text, const StringType& search, const StringType& replacement) {
    if (search.empty()) {
        return text;
    }
    // Built in one pass; scanning on after each match means a replacement is never searched again.
    StringType result;
    size_t position = 0;
    size_t found;
    while ((found = text.find(search, position)) != StringType::npos) {
        result.append(text, position, found - position);
        result += replacement;
        position = found + search.size();
    }
    result.append(text, position, StringType::npos);
    return result;
}

// The pieces a getline loop over the text yields: an empty last piece after a final delimiter is not one.
template <typename StringType>
ArrayOf<StringType> SplitText(const StringType& text, typename StringType::value_type delimiter) {
    ArrayOf<StringType> pieces;
    size_t position = 0;
    while (position < text.size()) {
        const size_t found = text.find(delimiter, position);
        if (found == StringType::npos) {
            pieces.PushBack(text.substr(position));
            break;
        }
        pieces.PushBack(text.substr(position, found - position));
        position = found + 1;
    }
    return pieces;
}

} // namespace

void InitializeLocale() {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
}

std::wstring StringToWString(const std::string& text) {
    const size_t length = LengthToFirstZero(text.data(), text.size(), kMaxWidenedLength);
    std::wstring result(length, L'\0');
    for (size_t i = 0; i < length; ++i) {
        result[i] = static_cast<wchar_t>(static_cast<signed char>(text[i]));
    }
    return result;
}

std::basic_string<unsigned int> StringToU32String(const std::string& text) {
    return U32StringCopy(StringToWString(text));
}

std::string WStringToNarrowString(const std::wstring& text) {
    const size_t length = LengthToFirstZero(text.data(), text.size(), kMaxWidenedLength);
    std::string result(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        result[i] = static_cast<char>(static_cast<unsigned char>(static_cast<unsigned int>(text[i]) & 0xFF));
    }
    return result;
}

std::string WStringToString(const std::wstring& text) {
    return WStringToNarrowString(text);
}

std::string WStringToString(const std::basic_string<unsigned int>& text) {
    return WStringToNarrowString(WStringCopy(text));
}

std::basic_string<unsigned int> UTF8ToU32String(const std::string& text) {
    return DecodeUTF8<unsigned int>(text);
}

std::wstring UTF8ToWString(const std::string& text) {
    return DecodeUTF8<wchar_t>(text);
}

std::string UTF8ToNarrowString(const std::string& text) {
    const U32String decoded = UTF8ToU32String(text);
    return NarrowElements(decoded.data(), decoded.size());
}

std::basic_string<unsigned char> U32StringToUTF8(const std::basic_string<unsigned int>& text) {
    const size_t length = LengthToFirstZero(text.data(), text.size(), text.size());
    UTF8String result(length * 4, 0);
    const unsigned int* source = text.data();
    const unsigned int* const sourceEnd = source + length;
    unsigned char* target = result.data();
    unsigned char* const targetEnd = target + result.size();
    // A surrogate value ends the text there; a value above U+10FFFF comes out as U+FFFD and the run goes on.
    ConvertUTF32ToUTF8Core(source, sourceEnd, target, targetEnd, StrictConversion);
    result.resize(static_cast<size_t>(target - result.data()));
    return result;
}

std::basic_string<unsigned char> StringToUTF8(const std::string& text) {
    return U32StringToUTF8(StringToU32String(text));
}

std::basic_string<unsigned int> U32StringCopy(const std::wstring& text) {
    const size_t length = LengthToFirstZero(text.data(), text.size(), text.size());
    U32String result(length, 0);
    for (size_t i = 0; i < length; ++i) {
        result[i] = static_cast<unsigned int>(text[i]);
    }
    return result;
}

std::wstring WStringCopy(const std::basic_string<unsigned int>& text) {
    const size_t length = LengthToFirstZero(text.data(), text.size(), text.size());
    std::wstring result(length, L'\0');
    for (size_t i = 0; i < length; ++i) {
        result[i] = static_cast<wchar_t>(text[i]);
    }
    return result;
}

std::string IntToString(int value, int width) {
    return FormatBounded("%0*d", ClampField(width), value);
}

std::string Int64ToString(long long value, int width) {
    return FormatBounded("%0*lld", ClampField(width), value);
}

std::string FloatToString(double value, int decimals) {
    // A negative precision means none given, which prints like "%f".
    return FormatBounded("%.*f", decimals < 0 ? -1 : ClampField(decimals),
                         static_cast<double>(ToSinglePrecision(value)));
}

std::basic_string<unsigned int> IntToU32String(int value, int width) {
    return AsciiToU32(IntToString(value, width));
}

std::basic_string<unsigned int> Int64ToU32String(long long value, int width) {
    return AsciiToU32(Int64ToString(value, width));
}

std::basic_string<unsigned int> FloatToU32String(double value, int decimals) {
    return AsciiToU32(FloatToString(value, decimals));
}

std::basic_string<unsigned char> IntToUTF8String(int value, int width) {
    return AsciiToUTF8(IntToString(value, width));
}

std::basic_string<unsigned char> FloatToUTF8String(double value, int decimals) {
    return AsciiToUTF8(FloatToString(value, decimals));
}

int StringToInt(const std::string& text) {
    if (IsHexadecimalText(text)) {
        return static_cast<int>(static_cast<unsigned int>(ParseHexadecimal(text)));
    }
    // atoi without its undefined overflow: out-of-range values saturate.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

long long StringToInt64(const std::string& text) {
    if (IsHexadecimalText(text)) {
        return static_cast<long long>(ParseHexadecimal(text));
    }
    return std::strtoll(text.c_str(), nullptr, 10);
}

double StringToFloat(const std::string& text) {
    if (IsHexadecimalText(text)) {
        return static_cast<double>(static_cast<int>(static_cast<unsigned int>(ParseHexadecimal(text))));
    }
    return static_cast<double>(std::strtof(text.c_str(), nullptr));
}

int WStringToInt(const std::wstring& text) {
    return StringToInt(WStringToString(text));
}

int WStringToInt(const std::basic_string<unsigned int>& text) {
    return StringToInt(WStringToString(text));
}

int UTF8ToInt(const std::string& text) {
    return StringToInt(UTF8ToNarrowString(text));
}

std::string ToLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string AddThousandsSeparators(std::string text) {
    if (text.empty()) {
        return text;
    }
    const bool negative = text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    const size_t length = digits.size();
    std::string result;
    result.reserve(length + length / 3 + 1);
    if (negative) {
        result += '-';
    }
    for (size_t i = 0; i < length; ++i) {
        result += digits[i];
        const size_t left = length - i;
        if (left != 1 && left % 3 == 1) {
            result += ',';
        }
    }
    return result;
}

ArrayOf<std::string> SplitString(const std::string& text, char delimiter) {
    return SplitText(text, delimiter);
}

ArrayOf<std::basic_string<unsigned char>> SplitUTF8String(const std::basic_string<unsigned char>& text,
                                                          char delimiter) {
    return SplitText(text, static_cast<unsigned char>(delimiter));
}

std::basic_string<unsigned char> ReplaceAll(const std::basic_string<unsigned char>& text,
                                            const std::basic_string<unsigned char>& search,
                                            const std::basic_string<unsigned char>& replacement) {
    return ReplaceAllIn(text, search, replacement);
}

std::basic_string<unsigned int> ReplaceAllU32(const std::basic_string<unsigned int>& text,
                                              const std::basic_string<unsigned int>& search,
                                              const std::basic_string<unsigned int>& replacement) {
    return ReplaceAllIn(text, search, replacement);
}

std::basic_string<unsigned int> FormatWithArguments(const std::string& format, const std::string* arguments,
                                                    int argumentCount) {
    if (arguments == nullptr) {
        argumentCount = 0;
    }
    std::string output;
    size_t position = 0;
    for (;;) {
        const size_t open = format.find('{', position);
        if (open == std::string::npos) {
            output.append(format, position, std::string::npos);
            break;
        }
        output.append(format, position, open - position);
        const size_t close = format.find('}', open + 1);
        if (close == std::string::npos) {
            break;
        }
        const int index = StringToInt(format.substr(open + 1, close - open - 1));
        if (index >= 1 && index <= argumentCount) {
            output += arguments[index - 1];
        }
        position = close + 1;
    }
    return UTF8ToU32String(output);
}

} // namespace Engine
