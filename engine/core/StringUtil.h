#pragma once

#include <string>

// Conversions between the engine's text forms, number printing and parsing, and small text operations.
//
//  - std::string: bytes (names, keys, paths, UTF-8 texts)
//  - std::basic_string<unsigned char>: UTF-8 bytes
//  - std::basic_string<unsigned int>: UI text, one element per code point
//  - std::wstring: 32-bit intermediate form, converted to and from UI text element by element
//
// Widening (StringTo...) takes each byte as a signed 8-bit number and does NOT decode UTF-8; use
// UTF8ToU32String for UTF-8 text. Every conversion ends at the first zero byte or element of its input.
namespace Engine {

template <typename T> class ArrayOf;

// Sets the process locale from the environment, except LC_NUMERIC, which stays "C" so that numbers in
// files read and write the same on every desktop. Runs once at start-up before static constructors.
void InitializeLocale();

// Widening and narrowing; these handle at most 2,047 characters and cut longer texts.
std::wstring StringToWString(const std::string& text);
std::basic_string<unsigned int> StringToU32String(const std::string& text);
std::string WStringToNarrowString(const std::wstring& text);
std::string WStringToString(const std::wstring& text);
std::string WStringToString(const std::basic_string<unsigned int>& text);

// UTF-8 decoding. Each ill-formed or truncated part of the input becomes one U+FFFD and decoding goes on.
std::basic_string<unsigned int> UTF8ToU32String(const std::string& text);
std::wstring UTF8ToWString(const std::string& text);
std::string UTF8ToNarrowString(const std::string& text);

// UTF-8 encoding. Values above U+10FFFF and surrogates come out as U+FFFD (EF BF BD).
std::basic_string<unsigned char> U32StringToUTF8(const std::basic_string<unsigned int>& text);
std::basic_string<unsigned char> StringToUTF8(const std::string& text);

std::basic_string<unsigned int> U32StringCopy(const std::wstring& text);
std::wstring WStringCopy(const std::basic_string<unsigned int>& text);

// Numbers to text. A width other than 0 pads with zeros ("%05d"); decimals -1 prints "%f". The float is
// rounded to single precision first, so 0.1 with 10 decimals prints "0.1000000015".
std::string IntToString(int value, int width);
std::string Int64ToString(long long value, int width);
std::string FloatToString(double value, int decimals);
std::basic_string<unsigned int> IntToU32String(int value, int width);
std::basic_string<unsigned int> Int64ToU32String(long long value, int width);
std::basic_string<unsigned int> FloatToU32String(double value, int decimals);
std::basic_string<unsigned char> IntToUTF8String(int value, int width);
std::basic_string<unsigned char> FloatToUTF8String(double value, int decimals);

// Text to numbers; 0 when nothing parses. A text whose second character is 'x' or 'X' is read as
// hexadecimal ("0x1F"), keeping the low 32 bits (64 for StringToInt64), so "0xFFFFFFFF" gives -1.
int StringToInt(const std::string& text);
long long StringToInt64(const std::string& text);
double StringToFloat(const std::string& text);
int WStringToInt(const std::wstring& text);
int WStringToInt(const std::basic_string<unsigned int>& text);
int UTF8ToInt(const std::string& text);

// Lower-cases the ASCII letters only, so names and extensions compare the same under every locale.
std::string ToLower(std::string text);
// "1234567" -> "1,234,567", "-1234" -> "-1,234". The text is not checked for digits.
std::string AddThousandsSeparators(std::string text);

// Pieces between delimiters: "a,,b" -> a, "", b; "a,b," -> a, b (no empty last piece); "" -> none.
ArrayOf<std::string> SplitString(const std::string& text, char delimiter);
ArrayOf<std::basic_string<unsigned char>> SplitUTF8String(const std::basic_string<unsigned char>& text,
                                                          char delimiter);

// Every occurrence replaced, scanning on after each replacement; an empty search text changes nothing.
std::basic_string<unsigned char> ReplaceAll(const std::basic_string<unsigned char>& text,
                                            const std::basic_string<unsigned char>& search,
                                            const std::basic_string<unsigned char>& replacement);
std::basic_string<unsigned int> ReplaceAllU32(const std::basic_string<unsigned int>& text,
                                              const std::basic_string<unsigned int>& search,
                                              const std::basic_string<unsigned int>& replacement);

// Fills "{1}".."{n}" with arguments[0..n-1] and decodes the result from UTF-8. A placeholder that is out of
// range or not a number disappears; a '{' without a closing '}' drops the rest of the format.
std::basic_string<unsigned int> FormatWithArguments(const std::string& format, const std::string* arguments,
                                                    int argumentCount);

} // namespace Engine
