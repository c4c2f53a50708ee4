#include "platform/foundation/ClampedInteger.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

TEST(ClampedIntegerTest, DoublesAreCutTowardZeroAndStopAtTheEndsOfTheTarget) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        int64_t as64;
        int32_t as32;
        uint32_t asU32;
    } cases[] = {
        {0.0, 0, 0, 0},
        {2.9, 2, 2, 2},
        {-2.9, -2, -2, 0},
        {-0.9, 0, 0, 0},
        {2147483647.0, 2147483647, kMax32, 2147483647u},
        {2147483647.9, 2147483647, kMax32, 2147483647u},
        {2147483648.0, 2147483648, kMax32, 2147483648u},
        {-2147483648.0, -2147483648LL, kMin32, 0},
        {-2147483648.9, -2147483648LL, kMin32, 0},
        {-2147483649.0, -2147483649LL, kMin32, 0},
        {4294967295.0, 4294967295LL, kMax32, kMaxU32},
        {4294967296.0, 4294967296LL, kMax32, kMaxU32},
        // The largest double below 2^63, then 2^63 itself.
        {9223372036854774784.0, 9223372036854774784LL, kMax32, kMaxU32},
        {9223372036854775808.0, kMax64, kMax32, kMaxU32},
        // -2^63 is the least int64; the next double below it is not.
        {-9223372036854775808.0, kMin64, kMin32, 0},
        {-9223372036854777856.0, kMin64, kMin32, 0},
        {1e300, kMax64, kMax32, kMaxU32},
        {-1e300, kMin64, kMin32, 0},
        {inf, kMax64, kMax32, kMaxU32},
        {-inf, kMin64, kMin32, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampedInteger<int64_t>(c.in), c.as64) << c.in;
        EXPECT_EQ(ClampedInteger<int32_t>(c.in), c.as32) << c.in;
        EXPECT_EQ(ClampedInteger<uint32_t>(c.in), c.asU32) << c.in;
    }
    EXPECT_EQ(ClampedInteger<int32_t>(3e38f), kMax32);
    EXPECT_EQ(ClampedInteger<int32_t>(-7.5f), -7);
    EXPECT_EQ(ClampedInteger<uint64_t>(1e20), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(ClampedInteger<uint64_t>(1.8e19), 18000000000000000000ull);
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
