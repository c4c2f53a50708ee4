#include "platform/foundation/ClampedInteger.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cfenv>
#include <cstdint>
#include <limits>
#include <string>

namespace ClampedIntegerTests {

using Platform::ClampedInteger;

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr uint32_t kMaxU32 = std::numeric_limits<uint32_t>::max();

// Each row names the narrowest floating type that holds its value exactly and runs in that type and every
// wider one, so an end is tested in each type the value can come in.
enum class Holds { kFloat, kDouble, kLongDouble };

// The conversion, and whether it raised the invalid-operation flag: a real cast to a signed type that cannot
// hold it raises the flag on IEEE hardware, the one visible trace of a cast that is undefined and whose
// result may happen to look right. (An unsigned 64-bit cast may raise it in range as well: x86 converts
// such a value twice and keeps one result.)
template <typename To, typename From> To ClampedAndWhetherInvalid(From value, bool& invalid) {
    std::feclearexcept(FE_INVALID);
    const To result = ClampedInteger<To>(value);
    invalid = std::fetestexcept(FE_INVALID) != 0;
    return result;
}

template <typename From>
void ExpectClamped(const long double in, const int64_t as64, const int32_t as32, const uint32_t asU32,
                   const uint64_t asU64, const char* type) {
    const auto value = static_cast<From>(in);
    bool invalid = false;
    EXPECT_EQ(ClampedAndWhetherInvalid<int64_t>(value, invalid), as64) << type << " " << in;
    EXPECT_FALSE(invalid) << type << " " << in << " as int64";
    EXPECT_EQ(ClampedAndWhetherInvalid<int32_t>(value, invalid), as32) << type << " " << in;
    EXPECT_FALSE(invalid) << type << " " << in << " as int32";
    EXPECT_EQ(ClampedInteger<uint32_t>(value), asU32) << type << " " << in;
    EXPECT_EQ(ClampedInteger<uint64_t>(value), asU64) << type << " " << in;
}

TEST(ClampedIntegerTest, RealsAreCutTowardZeroAndStopAtTheEndsOfTheTarget) {
    static_assert(std::numeric_limits<long double>::digits >= 64,
                  "the long double rows need a 64-bit mantissa");
    const long double inf = std::numeric_limits<long double>::infinity();
    constexpr uint64_t kMaxU64 = std::numeric_limits<uint64_t>::max();
    const struct {
        long double in;
        Holds holds;
        int64_t as64;
        int32_t as32;
        uint32_t asU32;
        uint64_t asU64;
    } cases[] = {
        {0.0L, Holds::kFloat, 0, 0, 0, 0},
        {2.75L, Holds::kFloat, 2, 2, 2, 2},
        {-2.75L, Holds::kFloat, -2, -2, 0, 0},
        {-0.75L, Holds::kFloat, 0, 0, 0, 0},
        {-7.5L, Holds::kFloat, -7, -7, 0, 0},
        // The largest float below 2^31, then 2^31 itself.
        {2147483520.0L, Holds::kFloat, 2147483520, 2147483520, 2147483520u, 2147483520u},
        {2147483647.0L, Holds::kDouble, 2147483647, kMax32, 2147483647u, 2147483647u},
        {2147483647.5L, Holds::kDouble, 2147483647, kMax32, 2147483647u, 2147483647u},
        {2147483648.0L, Holds::kFloat, 2147483648, kMax32, 2147483648u, 2147483648u},
        {-2147483648.0L, Holds::kFloat, -2147483648LL, kMin32, 0, 0},
        {-2147483648.5L, Holds::kDouble, -2147483648LL, kMin32, 0, 0},
        {-2147483649.0L, Holds::kDouble, -2147483649LL, kMin32, 0, 0},
        {4294967295.0L, Holds::kDouble, 4294967295LL, kMax32, kMaxU32, 4294967295u},
        {4294967296.0L, Holds::kFloat, 4294967296LL, kMax32, kMaxU32, 4294967296u},
        // The largest float and the largest double below 2^63, then 2^63 itself.
        {9223371487098961920.0L, Holds::kFloat, 9223371487098961920LL, kMax32, kMaxU32, 9223371487098961920u},
        {9223372036854774784.0L, Holds::kDouble, 9223372036854774784LL, kMax32, kMaxU32,
         9223372036854774784u},
        {9223372036854775808.0L, Holds::kFloat, kMax64, kMax32, kMaxU32, 9223372036854775808u},
        // Just inside and just outside the int64 range as long doubles: each rounds to 2^63 or -2^63 as a
        // double, so a range test on the double lets the outside ones through to an undefined cast.
        {9223372036854775807.5L, Holds::kLongDouble, kMax64, kMax32, kMaxU32, 9223372036854775807u},
        {9223372036854775809.0L, Holds::kLongDouble, kMax64, kMax32, kMaxU32, 9223372036854775809u},
        {-9223372036854775807.5L, Holds::kLongDouble, -kMax64, kMin32, 0, 0},
        {-9223372036854775809.0L, Holds::kLongDouble, kMin64, kMin32, 0, 0},
        // -2^63 is the least int64; the next double and the next float below it are not.
        {-9223372036854775808.0L, Holds::kFloat, kMin64, kMin32, 0, 0},
        {-9223372036854777856.0L, Holds::kDouble, kMin64, kMin32, 0, 0},
        {-9223373136366403584.0L, Holds::kFloat, kMin64, kMin32, 0, 0},
        // The largest long double, double and float below 2^64, then 2^64 itself.
        {18446744073709551615.0L, Holds::kLongDouble, kMax64, kMax32, kMaxU32, kMaxU64},
        {18446744073709549568.0L, Holds::kDouble, kMax64, kMax32, kMaxU32, 18446744073709549568u},
        {18446742974197923840.0L, Holds::kFloat, kMax64, kMax32, kMaxU32, 18446742974197923840u},
        {18446744073709551616.0L, Holds::kFloat, kMax64, kMax32, kMaxU32, kMaxU64},
        {1.8e19L, Holds::kDouble, kMax64, kMax32, kMaxU32, 18000000000000000000u},
        {0x1p127L, Holds::kFloat, kMax64, kMax32, kMaxU32, kMaxU64},
        {-0x1p127L, Holds::kFloat, kMin64, kMin32, 0, 0},
        {0x1p1000L, Holds::kDouble, kMax64, kMax32, kMaxU32, kMaxU64},
        {-0x1p1000L, Holds::kDouble, kMin64, kMin32, 0, 0},
        {0x1p13000L, Holds::kLongDouble, kMax64, kMax32, kMaxU32, kMaxU64},
        {-0x1p13000L, Holds::kLongDouble, kMin64, kMin32, 0, 0},
        {inf, Holds::kFloat, kMax64, kMax32, kMaxU32, kMaxU64},
        {-inf, Holds::kFloat, kMin64, kMin32, 0, 0},
        {std::numeric_limits<long double>::quiet_NaN(), Holds::kFloat, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A row's value must be exact in the type it names, or the row would test a neighbour.
        if (c.holds == Holds::kFloat && c.in == c.in) {
            EXPECT_EQ(static_cast<long double>(static_cast<float>(c.in)), c.in) << c.in;
        }
        if (c.holds == Holds::kDouble) {
            EXPECT_EQ(static_cast<long double>(static_cast<double>(c.in)), c.in) << c.in;
        }
        if (c.holds == Holds::kFloat) {
            ExpectClamped<float>(c.in, c.as64, c.as32, c.asU32, c.asU64, "float");
        }
        if (c.holds != Holds::kLongDouble) {
            ExpectClamped<double>(c.in, c.as64, c.as32, c.asU32, c.asU64, "double");
        }
        ExpectClamped<long double>(c.in, c.as64, c.as32, c.asU32, c.asU64, "long double");
    }
}

TEST(ClampedIntegerTest, WideIntegersStopInsteadOfWrapping) {
    EXPECT_EQ(ClampedInteger<int64_t>(std::numeric_limits<uint64_t>::max()), kMax64);
    EXPECT_EQ(ClampedInteger<int64_t>(9223372036854775808ull), kMax64);
    EXPECT_EQ(ClampedInteger<int64_t>(9223372036854775807ull), kMax64);
    EXPECT_EQ(ClampedInteger<int32_t>(kMin64), kMin32);
    EXPECT_EQ(ClampedInteger<int32_t>(int64_t{4294967296} + 5), kMax32) << "a wrap gives 5";
    EXPECT_EQ(ClampedInteger<int32_t>(int64_t{-2147483649}), kMin32) << "a wrap gives the greatest int";
    EXPECT_EQ(ClampedInteger<int32_t>(int64_t{-2147483648}), kMin32);
    EXPECT_EQ(ClampedInteger<int32_t>(int64_t{2147483647}), kMax32);
    EXPECT_EQ(ClampedInteger<uint32_t>(-1), 0u) << "a wrap gives the greatest unsigned";
    EXPECT_EQ(ClampedInteger<uint8_t>(256), 255);
    EXPECT_EQ(ClampedInteger<int>(true), 1);
}

TEST(ClampedIntegerTest, TextsReadTheirLeadingDecimalNumber) {
    const struct {
        const char* in;
        int64_t as64;
        int32_t as32;
    } cases[] = {
        {"", 0, 0},
        {"abc", 0, 0},
        {"-", 0, 0},
        {"12ab", 12, 12},
        {"  -3.9", -3, -3},
        {"\t\n+7", 7, 7},
        {"1e5", 1, 1},
        {"0x10", 0, 0},
        {"- 5", 0, 0},
        {"0000000000000000000000000012", 12, 12},
        {"2147483647", 2147483647, kMax32},
        {"2147483648", 2147483648LL, kMax32},
        {"-2147483648", -2147483648LL, kMin32},
        {"-2147483649", -2147483649LL, kMin32},
        {"9223372036854775807", kMax64, kMax32},
        {"9223372036854775808", kMax64, kMax32},
        {"-9223372036854775808", kMin64, kMin32},
        {"-9223372036854775809", kMin64, kMin32},
        {"18446744073709551616", kMax64, kMax32},
        {"99999999999999999999", kMax64, kMax32},
        {"-99999999999999999999", kMin64, kMin32},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampedInteger<int64_t>(c.in), c.as64) << c.in;
        EXPECT_EQ(ClampedInteger<int32_t>(std::string(c.in)), c.as32) << c.in;
    }
    EXPECT_EQ(ClampedInteger<uint64_t>("18446744073709551615"), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(ClampedInteger<uint64_t>("99999999999999999999"), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(ClampedInteger<uint32_t>("-1"), 0u);
    EXPECT_EQ(ClampedInteger<int>(static_cast<const char*>(nullptr)), 0);
}

TEST(ClampedIntegerTest, JsonValuesByKind) {
    using nlohmann::json;
    const struct {
        json in;
        int64_t as64;
        int32_t as32;
    } cases[] = {
        {json(42), 42, 42},
        {json(-2.5), -2, -2},
        {json(kMax64), kMax64, kMax32},
        {json(kMin64), kMin64, kMin32},
        {json(std::numeric_limits<uint64_t>::max()), kMax64, kMax32},
        {json(4294967301ull), 4294967301LL, kMax32},
        {json(1e300), kMax64, kMax32},
        {json(-1e300), kMin64, kMin32},
        {json("99999999999999999999"), kMax64, kMax32},
        {json("-99999999999999999999"), kMin64, kMin32},
        {json(" 12ab"), 12, 12},
        {json(true), 1, 1},
        {json(false), 0, 0},
        {json(nullptr), 0, 0},
        {json::array({5}), 0, 0},
        {json::object({{"a", 5}}), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampedInteger<int64_t>(c.in), c.as64) << c.in.dump();
        EXPECT_EQ(ClampedInteger<int32_t>(c.in), c.as32) << c.in.dump();
    }
    // A parsed reply holds the same kinds as a built one.
    const json reply = json::parse(R"({"a":9223372036854775807,"b":18446744073709551615})", nullptr, false);
    ASSERT_TRUE(reply.is_object());
    EXPECT_EQ(ClampedInteger<int64_t>(reply["a"]), kMax64);
    EXPECT_EQ(ClampedInteger<int64_t>(reply["b"]), kMax64);
}

} // namespace ClampedIntegerTests
