/*
 * Checks text conversion between byte, wide, 32-bit and UTF-8 strings, along with number
 * formatting and parsing and a few text operations, mostly by running tables of inputs against
 * literal results. The engine functions are called directly and no state passes from one test to
 * the next. The two U32 helpers and Bytes build the expected strings, and Pieces turns a split
 * result into a vector that can be compared. One test changes process-wide state, the environment
 * and the C locale, and has to put both back before it ends.
 */
#include "engine/core/StringUtil.h"

#include "engine/core/ArrayOf.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
namespace StringUtilTests {

using U32String = std::basic_string<unsigned int>;
using UTF8String = std::basic_string<unsigned char>;

// Takes the units as they are, with no check, so a test can build strings holding zeros,
// surrogates or values above 0x10FFFF.
U32String U32(std::initializer_list<unsigned int> units) {
    return U32String(units);
}
// Widens one char to one unit and stops at the terminator. Keep the text ASCII: where char is
// signed, a byte above 0x7F would turn into a huge unit such as 0xFFFFFFE9.
U32String U32(const char* ascii) {
    return U32String(ascii, ascii + std::char_traits<char>::length(ascii));
}
// Copies the bytes unchanged. A literal passed here becomes a std::string first, so it would end
// at an embedded zero.
UTF8String Bytes(const std::string& text) {
    return UTF8String(text.begin(), text.end());
}

TEST(StringUtilTest, WideningTakesBytesAsSignedWhileDecodingReadsUTF8) {
    const std::string cafe = "caf\xC3\xA9";
    EXPECT_EQ(Engine::UTF8ToU32String(cafe), U32({'c', 'a', 'f', 0xE9}));
    // Widening extends the sign of each byte: 0xC3 is -61 as a signed char and so becomes
    // 0xFFFFFFC3. The line above decodes the same two bytes to the single unit 0xE9.
    EXPECT_EQ(Engine::StringToU32String(cafe), U32({'c', 'a', 'f', 0xFFFFFFC3, 0xFFFFFFA9}));
    EXPECT_EQ(Engine::StringToU32String("A\xE9"), U32({0x41, 0xFFFFFFE9}));
    // The byte 0xE9 is 233, which is 233 - 256 = -23 as a signed char.
    EXPECT_EQ(Engine::StringToWString("A\xE9"), (std::wstring{L'A', static_cast<wchar_t>(-23)}));
    // The lone 0xE9 is not decoded here. Widened it is 0xFFFFFFE9, above the last code point, and
    // encoding such a value gives EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(Engine::StringToUTF8("A\xE9"), (UTF8String{0x41, 0xEF, 0xBF, 0xBD}));
    EXPECT_EQ(Engine::UTF8ToWString(cafe), (std::wstring{L'c', L'a', L'f', static_cast<wchar_t>(0xE9)}));

    // Narrowing keeps the low byte, so widening and narrowing give the bytes back.
    EXPECT_EQ(Engine::WStringToNarrowString(Engine::StringToWString(cafe)), cafe);
    EXPECT_EQ(Engine::WStringToString(Engine::StringToU32String(cafe)), cafe);
    // The low byte of 0x100 is 0, so the result has a zero in the middle. The expected string
    // needs its explicit length of 3 or it would end after the A.
    EXPECT_EQ(Engine::WStringToString(U32({'A', 0x100, 'B'})), std::string("A\0B", 3));
    // Decodes first and then keeps low bytes: U+00E9 gives E9 and U+D55C gives 5C.
    EXPECT_EQ(Engine::UTF8ToNarrowString("\xC3\xA9\xED\x95\x9C"), "\xE9\x5C");
    // Relies on a 32-bit wchar_t. With a 16-bit one, 0x1F600 in the braces would not compile.
    EXPECT_EQ(Engine::WStringCopy(U32({0x1F600, 0xE9})), (std::wstring{0x1F600, 0xE9}));
    EXPECT_EQ(Engine::U32StringCopy(std::wstring{0x1F600, 0, 'x'}), U32({0x1F600}));
}

TEST(StringUtilTest, ConversionsEndAtTheFirstZeroAndWideningCutsLongTexts) {
    // The length of 5 keeps the zero inside the input. Without it the string would already end at
    // "ab" and the test would prove nothing.
    const std::string withZero("ab\0cd", 5);
    EXPECT_EQ(Engine::StringToU32String(withZero), U32("ab"));
    EXPECT_EQ(Engine::UTF8ToU32String(withZero), U32("ab"));
    EXPECT_EQ(Engine::U32StringToUTF8(U32({'a', 0, 'b'})), Bytes("a"));
    EXPECT_EQ(Engine::WStringToString(std::wstring(L"ab\0cd", 5)), "ab");

    // 3000 characters lie beyond the 2047 that widening and narrowing return, so a change of that
    // limit shows up here.
    const std::string longText(3000, 'a');
    EXPECT_EQ(Engine::StringToU32String(longText).size(), 2047u);
    EXPECT_EQ(Engine::WStringToNarrowString(std::wstring(3000, L'a')).size(), 2047u);
    // Decoding and encoding have no such limit.
    EXPECT_EQ(Engine::UTF8ToU32String(longText).size(), 3000u);
    // 0xE9 needs two bytes in UTF-8, so 3000 units give 6000 bytes.
    EXPECT_EQ(Engine::U32StringToUTF8(U32String(3000, 0xE9)).size(), 6000u);
}

TEST(StringUtilTest, DecodingStopsAtTheFirstIllFormedSequenceAndKeepsWhatCameBefore) {
    // The ill-formed rows carry values that a lax decoder would accept: E0 80 AF is a long form of
    // 0x2F, ED A0 80 is the surrogate 0xD800 and F4 90 80 80 is 0x110000. No replacement character
    // appears and nothing after the bad sequence is read. The "overlong" literal is split because
    // "\x80cd" would be taken as one hex escape.
    const struct {
        const char* name;
        std::string input;
        U32String expected;
    } cases[] = {
        {"four bytes, one code point", "a\xF0\x9F\x98\x80z", U32({'a', 0x1F600, 'z'})},
        {"overlong",
         "ab\xC0\x80"
         "cd",
         U32("ab")},
        {"overlong three", "\xE0\x80\xAF", U32String()},
        {"surrogate", "a\xED\xA0\x80z", U32("a")},
        {"above U+10FFFF", "x\xF4\x90\x80\x80", U32("x")},
        {"lone continuation", "a\x80z", U32("a")},
        {"FE and FF", "\xFE\xFF", U32String()},
        {"truncated at the end", "a\xE2\x82", U32("a")},
        {"truncated four at the end", "\xC3\xA9\xF0\x9F\x98", U32({0xE9})},
        {"truncated before ASCII", "a\xE2\x82z", U32("a")},
        {"zero inside a sequence", std::string("b\xE2\0z", 4), U32("b")},
        {"five-byte form", "\xF8\x88\x80\x80\x80", U32String()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Engine::UTF8ToU32String(c.input), c.expected);
        // The wide decoder has to stop at the same places, so its result is copied unit by unit
        // into a 32-bit string and held against the same row.
        const std::wstring wide = Engine::UTF8ToWString(c.input);
        EXPECT_EQ(U32String(wide.begin(), wide.end()), c.expected);
    }
    // Past the stack buffer too.
    const std::string longText = std::string(400, 'a') + "\xC0\x80" + std::string(10, 'b');
    EXPECT_EQ(Engine::UTF8ToU32String(longText), U32String(400, 'a'));
}

// The two kinds of bad unit are treated differently: a surrogate ends the output, while a value
// above 0x10FFFF becomes U+FFFD and encoding goes on, which is why the 'b' survives in the second
// check.
TEST(StringUtilTest, EncodingStopsAtASurrogateAndReplacesValuesAboveTheLastCodePoint) {
    EXPECT_EQ(Engine::U32StringToUTF8(U32({'a', 0xD800, 'b'})), Bytes("a"));
    EXPECT_EQ(Engine::U32StringToUTF8(U32({'a', 0x110000, 'b', 0xFFFFFFFF})),
              (UTF8String{'a', 0xEF, 0xBF, 0xBD, 'b', 0xEF, 0xBF, 0xBD}));
    EXPECT_EQ(Engine::U32StringToUTF8(U32({0x1F600, 0xD55C})), Bytes("\xF0\x9F\x98\x80\xED\x95\x9C"));
}

TEST(StringUtilTest, EveryScalarValueSurvivesEncodingAndDecoding) {
    U32String all;
    // Starts at 1 because a zero would end the conversion, and leaves out the 2048 surrogates
    // because encoding would stop at the first of them. That makes 1,112,063 values in one string.
    for (unsigned int value = 1; value <= 0x10FFFF; ++value) {
        if (value < 0xD800 || value > 0xDFFF) {
            all.push_back(value);
        }
    }
    const UTF8String encoded = Engine::U32StringToUTF8(all);
    EXPECT_EQ(Engine::UTF8ToU32String(std::string(encoded.begin(), encoded.end())), all);
}

TEST(StringUtilTest, FormatsNumbers) {
    // The width is a minimum that counts the minus sign, so -7 at width 3 is "-07", and 12345 at
    // width 3 is not cut. INT_MIN is there because its magnitude does not fit in an int.
    const struct {
        int value;
        int width;
        const char* expected;
    } ints[] = {
        {7, 3, "007"}, {-7, 3, "-07"}, {-7, 0, "-7"}, {12345, 3, "12345"}, {INT_MIN, 0, "-2147483648"},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(Engine::IntToString(c.value, c.width), c.expected) << c.value << " width " << c.width;
    }
    // Wider than any fixed buffer: printed in full, not cut or overrun.
    EXPECT_EQ(Engine::IntToString(5, 100), std::string(99, '0') + "5");
    EXPECT_EQ(Engine::Int64ToString(5, 4), "0005");
    EXPECT_EQ(Engine::Int64ToString(LLONG_MIN, 0), "-9223372036854775808");

    // Values pass through single precision, so 1e300 overflows to "inf" and 1e30 prints the digits
    // of the nearest float. A negative number of decimals falls back to six.
    const struct {
        double value;
        int decimals;
        const char* expected;
    } floats[] = {
        {1.5, 2, "1.50"},      {1.5, -1, "1.500000"},
        {1.5, -7, "1.500000"}, {0.1, 10, "0.1000000015"}, // printed as its single-precision value
        {2.0, 0, "2"},         {1e30, 0, "1000000015047466219876688855040"},
        {1e300, 2, "inf"},     {-1e300, 2, "-inf"},
    };
    for (const auto& c : floats) {
        EXPECT_EQ(Engine::FloatToString(c.value, c.decimals), c.expected)
            << c.value << " decimals " << c.decimals;
    }
    // The longest finite case: 39 digits, a point and 40 decimals make 80 characters, and none may
    // be lost.
    EXPECT_EQ(Engine::FloatToString(FLT_MAX, 40),
              "340282346638528859811704183484516925440." + std::string(40, '0'));

    EXPECT_EQ(Engine::IntToU32String(-42, 4), U32("-042"));
    EXPECT_EQ(Engine::Int64ToU32String(1234567890123LL, 0), U32("1234567890123"));
    EXPECT_EQ(Engine::FloatToU32String(0.5, 1), U32("0.5"));
    EXPECT_EQ(Engine::IntToUTF8String(9, 2), Bytes("09"));
    EXPECT_EQ(Engine::FloatToUTF8String(2.25, 2), Bytes("2.25"));
}

TEST(StringUtilTest, ParsesNumbers) {
    // Parsing takes the longest valid start and gives 0 if there is none. Decimal values outside
    // the range are clamped to INT_MAX or INT_MIN, while hexadecimal ones keep their low 32 bits:
    // 0x100000001 gives 1 and 0xFFFFFFFF gives -1. An x counts as a prefix only after a leading 0,
    // so "1x5" stops at 1.
    const struct {
        const char* text;
        int expected;
    } ints[] = {
        {"0x1F", 31},
        {"0X1f", 31},
        {"1x5", 1},
        {"-12", -12},
        {"", 0},
        {"abc", 0},
        {"0xZZ", 0},
        {"0xFFFFFFFF", -1},
        {"  42", 42},
        {"12abc", 12},
        {"x", 0},
        {"0x100000001", 1},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(Engine::StringToInt(c.text), c.expected) << '"' << c.text << '"';
    }

    // Hexadecimal input fills all 64 bits, so sixteen F digits give -1, and a bare "0x" gives 0.
    const struct {
        const char* text;
        long long expected;
    } int64s[] = {
        {"123456789012", 123456789012LL},
        {"-9223372036854775808", LLONG_MIN},
        {"0x7FFFFFFFFFFFFFFF", LLONG_MAX},
        {"0xFFFFFFFFFFFFFFFF", -1},
        {"0x", 0},
        {"nope", 0},
    };
    for (const auto& c : int64s) {
        EXPECT_EQ(Engine::StringToInt64(c.text), c.expected) << '"' << c.text << '"';
    }

    // Decimal text is rounded to single precision, hence the cast of 0.1f. Hexadecimal text gives
    // the signed integer value: 0xFFFFFFFF becomes -1.0 and not 4294967295.
    const struct {
        const char* text;
        double expected;
    } floats[] = {
        {"1.5", 1.5},   {"-2.5e3", -2500.0},  {"0.1", static_cast<double>(0.1f)},
        {"0x10", 16.0}, {"0xFFFFFFFF", -1.0}, {"abc", 0.0},
        {"", 0.0},
    };
    for (const auto& c : floats) {
        EXPECT_EQ(Engine::StringToFloat(c.text), c.expected) << '"' << c.text << '"';
    }

    EXPECT_EQ(Engine::WStringToInt(U32("0x1F")), 31);
    EXPECT_EQ(Engine::WStringToInt(std::wstring(L"-8")), -8);
    EXPECT_EQ(Engine::UTF8ToInt("42"), 42);
}

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value has to be copied before setenv or unsetenv runs, since the pointer from
        // getenv may not outlive the change. A null value passed to Set removes the variable.
        m_saved.push_back({name, old != nullptr, old != nullptr ? old : ""});
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // Goes backwards so that a name set twice ends with its first saved value. If X was unset
        // and then set to "a" and "b", this restores "a" and then unsets it.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->existed) {
                setenv(it->name.c_str(), it->value.c_str(), 1);
            } else {
                unsetenv(it->name.c_str());
            }
        }
    }

private:
    struct Saved {
        std::string name;
        // Tells a variable that was unset from one that was set to an empty string.
        bool existed;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

TEST(StringUtilTest, TheLocaleComesFromTheEnvironmentExceptForNumbers) {
    // A null locale only asks for the current one. The answer is copied because a later setlocale
    // call may overwrite the returned text.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    {
        ScopedEnvironment environment;
        // LC_ALL outranks LANG and LC_NUMERIC, so it has to be gone for the next two settings to
        // count.
        environment.Set("LC_ALL", nullptr);
        environment.Set("LANG", "C.UTF-8");
        // Asks for a numeric locale on purpose, to show that InitializeLocale keeps "C" for
        // numbers whatever the environment says.
        environment.Set("LC_NUMERIC", "C.UTF-8");
        Engine::InitializeLocale();
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        EXPECT_EQ(Engine::FloatToString(1.5, 2), "1.50");
        EXPECT_EQ(Engine::StringToFloat("1.5"), 1.5);
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(StringUtilTest, TextOperations) {
    EXPECT_EQ(Engine::ToLower("Hero_01.PNG"), "hero_01.png");
    EXPECT_EQ(Engine::ToLower("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89"); // UTF-8 bytes untouched

    // Groups are counted from the right and a leading minus is not a digit: "-1234" becomes
    // "-1,234", and a lone "-" passes unchanged.
    const struct {
        const char* text;
        const char* expected;
    } separators[] = {
        {"", ""},
        {"100", "100"},
        {"1000", "1,000"},
        {"-100000", "-100,000"},
        {"1234567", "1,234,567"},
        {"-1234", "-1,234"},
        {"-", "-"},
        {"12", "12"},
    };
    for (const auto& c : separators) {
        EXPECT_EQ(Engine::AddThousandsSeparators(c.text), c.expected);
    }

    // Inserted text is not searched again; otherwise replacing "a" with "aa" would never end.
    // Matches are taken from the left without overlap, so "aaa" becomes "b" plus the leftover "a".
    // An empty pattern leaves the text alone.
    EXPECT_EQ(Engine::ReplaceAll(Bytes("aXa"), Bytes("a"), Bytes("aa")), Bytes("aaXaa"));
    EXPECT_EQ(Engine::ReplaceAll(Bytes("aaa"), Bytes("aa"), Bytes("b")), Bytes("ba"));
    EXPECT_EQ(Engine::ReplaceAll(Bytes("abc"), Bytes(""), Bytes("x")), Bytes("abc"));
    EXPECT_EQ(Engine::ReplaceAllU32(U32({'[', 'n', ']', ' ', 0xD55C}), U32("[n]"), U32({0x1F600})),
              U32({0x1F600, ' ', 0xD55C}));
    EXPECT_EQ(Engine::ReplaceAllU32(U32("x"), U32String(), U32("y")), U32("x"));
}

// Copies the pieces out of the engine array so that they can be compared as a whole. A count of 0
// gives an empty vector.
template <typename StringType> std::vector<StringType> Pieces(const Engine::ArrayOf<StringType>& array) {
    return std::vector<StringType>(array.elements, array.elements + array.count);
}

TEST(StringUtilTest, SplitGivesThePiecesBetweenDelimiters) {
    // A piece ends at each delimiter, and text left after the last one forms a further piece. So
    // "a,b," gives two pieces and not three, "," gives one empty piece and an empty text gives
    // none.
    const struct {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},
        {",a", {"", "a"}},
        {"", {}},
        {",", {""}},
        {",,", {"", ""}},
        {"abc", {"abc"}},
        {"\xC3\xA9,\xED\x95\x9C", {"\xC3\xA9", "\xED\x95\x9C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Pieces(Engine::SplitString(c.text, ',')), c.pieces);
        // The same rows are run through the byte version, so both splitters have to agree.
        std::vector<UTF8String> bytePieces;
        for (const std::string& piece : c.pieces) {
            bytePieces.push_back(Bytes(piece));
        }
        EXPECT_EQ(Pieces(Engine::SplitUTF8String(Bytes(c.text), ',')), bytePieces);
    }
    // A delimiter above 0x7F matches the same byte in UTF-8 text.
    EXPECT_EQ(Pieces(Engine::SplitUTF8String(Bytes("a\xFF"
                                                   "b"),
                                             '\xFF')),
              (std::vector<UTF8String>{Bytes("a"), Bytes("b")}));
}

TEST(StringUtilTest, FormatWithArgumentsFillsNumberedPlaceholders) {
    const std::string arguments[] = {"north", "\xED\x95\x9C"};
    // Numbers start at 1. A placeholder that names no given argument, such as {0}, {-1}, {x} or
    // {2} with one argument, leaves nothing behind. An unclosed "{" drops the rest of the text,
    // while a lone "}" is kept. Format and arguments are both decoded from UTF-8.
    const struct {
        const char* format;
        int count;
        U32String expected;
    } cases[] = {
        {"Go {1}!", 1, U32("Go north!")},
        {"{2}", 1, U32String()},
        {"a{1", 1, U32("a")},
        {"{2}{1}{2}", 2, U32({0xD55C, 'n', 'o', 'r', 't', 'h', 0xD55C})},
        {"<{}{x}{0}{-1}>", 2, U32("<>")},
        {"a}b{", 2, U32("a}b")},
        {"\xC3\xA9{1}", 1, U32({0xE9, 'n', 'o', 'r', 't', 'h'})},
        {"no placeholders", 0, U32("no placeholders")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::FormatWithArguments(c.format, arguments, c.count), c.expected) << c.format;
    }
    // A null array has to be treated as having no arguments even though the count says 3.
    EXPECT_EQ(Engine::FormatWithArguments("[{1}]", nullptr, 3), U32("[]"));
}

} // namespace StringUtilTests
} // namespace
