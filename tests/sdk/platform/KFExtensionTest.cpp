#include "sdk/platform/KFExtension.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const json& ReaderFixture() {
    static const json dict = {
        {"null", nullptr},
        {"padded", " a\n"},
        {"empty", ""},
        {"int", 42},
        {"negative", -7},
        {"real", 2.5},
        {"list", json::array({1, 2})},
        {"dict", {{"k", "v"}}},
        {"digitsFirst", "12ab"},
        {"lettersFirst", "ab12"},
        {"true", true},
        {"yes", "YES"},
        {"zeroText", "000"},
        {"escaped", "  caf\\u00e9 "},
        {"big", 4102444800LL},
    };
    return dict;
}

TEST(KFExtensionTest, DictionaryReadersFallBackAndConvertByKind) {
    const json& d = ReaderFixture();
    using namespace KFExtension;
    const struct {
        const char* key;
        std::string op0;
        std::string op1;
        std::string op2;
        int asInt;
        double asDouble;
        bool asBool;
    } cases[] = {
        // key, string ops 0/1/2 (default "D"), int (default 9), double (default 9.5), bool (default true)
        {"missing", "D", "D", "D", 9, 9.5, true},
        {"", "D", "D", "D", 9, 9.5, true},
        {"null", "D", "D", "D", 9, 9.5, true},
        {"padded", "a", "a", " a\n", 0, 0.0, false},
        {"empty", "", "", "", 0, 0.0, false},
        {"int", "42", "42", "42", 42, 42.0, true},
        {"negative", "-7", "-7", "-7", -7, -7.0, true},
        {"real", "2.5", "2.5", "2.5", 2, 2.5, true},
        {"list", "D", "D", "D", 9, 9.5, true},
        {"dict", "D", "D", "D", 9, 9.5, true},
        {"digitsFirst", "12ab", "12ab", "12ab", 12, 12.0, true},
        {"lettersFirst", "ab12", "ab12", "ab12", 0, 0.0, false},
        {"true", "1", "1", "1", 1, 1.0, true},
        {"yes", "YES", "YES", "YES", 0, 0.0, true},
        {"zeroText", "000", "000", "000", 0, 0.0, false},
        {"escaped", "caf\\u00e9", "café", "  caf\\u00e9 ", 0, 0.0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stringValueForKey(d, c.key, "D", 0), c.op0) << c.key;
        EXPECT_EQ(stringValueForKey(d, c.key, "D", 1), c.op1) << c.key;
        EXPECT_EQ(stringValueForKey(d, c.key, "D", 2), c.op2) << c.key;
        EXPECT_EQ(intValueForKey(d, c.key, 9), c.asInt) << c.key;
        EXPECT_EQ(longLongValueForKey(d, c.key, 9), c.asInt) << c.key;
        EXPECT_DOUBLE_EQ(doubleValueForKey(d, c.key, 9.5), c.asDouble) << c.key;
        EXPECT_FLOAT_EQ(floatValueForKey(d, c.key, 9.5f), static_cast<float>(c.asDouble)) << c.key;
        EXPECT_EQ(boolValueForKey(d, c.key, true), c.asBool) << c.key;
    }
    EXPECT_EQ(longLongValueForKey(d, "big", 0), 4102444800LL) << "times past 2038 stay whole";
    EXPECT_EQ(dictionaryValueForKey(d, "dict", json()), (json{{"k", "v"}}));
    EXPECT_EQ(dictionaryValueForKey(d, "list", json::object()), json::object());
    EXPECT_EQ(arrayValueForKey(d, "list", json()), json::array({1, 2}));
    EXPECT_EQ(arrayValueForKey(d, "null", json::array()), json::array());
    EXPECT_EQ(stringForKey(d, "padded"), std::optional<std::string>(" a\n"));
    EXPECT_EQ(stringForKey(d, "int"), std::nullopt);
    EXPECT_EQ(numberForKey(d, "int"), std::optional<json>(42));
    EXPECT_EQ(numberForKey(d, "padded"), std::nullopt);
    EXPECT_EQ(dataForKey(d, "padded"), std::nullopt);
    EXPECT_EQ(stringValueForKey(json::array({1}), "0", "D", 0), "D") << "not a dictionary";
}

TEST(KFExtensionTest, IntegerReadersStopAtTheEndsOfTheirType) {
    using namespace KFExtension;
    constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    constexpr int kMinInt = std::numeric_limits<int>::min();
    const json d = json::parse(R"({"big":4102444800,"unsignedTop":18446744073709551615,"huge":1e300,
        "hugeNegative":-1e300,"text":"99999999999999999999","textNegative":"-99999999999999999999",
        "justInside":2147483647,"justOutside":-2147483649})");
    const struct {
        const char* key;
        int64_t asLongLong;
        int asInt;
    } cases[] = {
        {"big", 4102444800LL, kMaxInt},      {"unsignedTop", kMax64, kMaxInt},
        {"huge", kMax64, kMaxInt},           {"hugeNegative", kMin64, kMinInt},
        {"text", kMax64, kMaxInt},           {"textNegative", kMin64, kMinInt},
        {"justInside", 2147483647, kMaxInt}, {"justOutside", -2147483649LL, kMinInt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(longLongValueForKey(d, c.key, 9), c.asLongLong) << c.key;
        EXPECT_EQ(intValueForKey(d, c.key, 9), c.asInt) << c.key;
    }
}

TEST(KFExtensionTest, DecodeUnicodeTurnsEscapesIntoCharacters) {
    const struct {
        const char* in;
        std::optional<std::string> out;
    } cases[] = {
        {"\\u00e9", std::string("é")},
        {"a\\r\\nb", std::string("a\nb")},
        {"plain text", std::string("plain text")},
        {"say \"hi\"", std::string("say \"hi\"")},
        {"\\u4f60\\u597D", std::string("你好")},
        {"\\ud83d\\ude00", std::string("\xF0\x9F\x98\x80")},
        {"tab\\tend", std::string("tab\tend")},
        {"back\\\\slash", std::string("back\\slash")},
        {"trailing\\", std::nullopt},
        {"\\uzz", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KFExtension::decodeUnicode(c.in), c.out) << c.in;
    }
}

std::vector<uint8_t> ZlibWrapped(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

TEST(KFExtensionTest, GzipRoundTripsAndRefusesWhatItCannotTrust) {
    EXPECT_EQ(KFExtension::compressGZip(""), std::nullopt);
    const std::string text = "{\"ret\":0,\"msg\":\"成功\"}" + std::string(5000, 'x');
    const auto packed = KFExtension::compressGZip(text);
    ASSERT_TRUE(packed.has_value());
    ASSERT_GE(packed->size(), 2u);
    EXPECT_EQ((*packed)[0], 0x1F);
    EXPECT_EQ((*packed)[1], 0x8B);
    EXPECT_EQ(KFExtension::decompressGZip(*packed), std::optional<std::string>(text));
    EXPECT_EQ(KFExtension::compressGZip(std::string("ab\0cd", 5)).has_value(), true);
    EXPECT_EQ(KFExtension::decompressGZip(*KFExtension::compressGZip(std::string("ab\0cd", 5))),
              std::optional<std::string>("ab"))
        << "the text ends at its first zero byte";

    EXPECT_EQ(KFExtension::decompressGZip(ZlibWrapped("zlib wrapped")),
              std::optional<std::string>("zlib wrapped"));

    const std::vector<uint8_t> truncated(packed->begin(),
                                         packed->begin() + static_cast<long>(packed->size() / 2));
    const std::vector<uint8_t> notUtf8 = ZlibWrapped("\xff\xfe bad");
    const std::vector<uint8_t> garbage = {1, 2, 3, 4, 5};
    for (const auto* bad : {&truncated, &notUtf8, &garbage}) {
        EXPECT_EQ(KFExtension::decompressGZip(*bad), std::nullopt);
    }
    EXPECT_EQ(KFExtension::decompressGZip(std::vector<uint8_t>{}), std::nullopt);
}

TEST(KFExtensionTest, InflationStopsAtTheSizeLimit) {
    const std::string atLimit(KFExtension::kMaxInflatedSize, 'a');
    EXPECT_EQ(KFExtension::decompressGZip(*KFExtension::compressGZip(atLimit))->size(), atLimit.size());
    const std::string beyond(KFExtension::kMaxInflatedSize + 1, 'a');
    EXPECT_EQ(KFExtension::decompressGZip(*KFExtension::compressGZip(beyond)), std::nullopt);
}

} // namespace
