#include "Game/data/rules/GPGameUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The copying descrambler gives the bytes and the byte sum of a descramble in place, for every length
// around the widths it works in and for unaligned ends.
TEST(GPGameUtilScrambleCopy, EqualsScrambleInPlaceAndByteSum) {
    std::vector<uint8_t> source(300);
    for (size_t i = 0; i < source.size(); ++i) {
        source[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    for (size_t offset : {0u, 1u, 3u}) {
        for (size_t length = 0; length + offset <= source.size(); ++length) {
            std::vector<uint8_t> expected(source.begin() + static_cast<std::ptrdiff_t>(offset),
                                          source.begin() + static_cast<std::ptrdiff_t>(offset + length));
            GPGameUtil::Scramble(expected.data(), static_cast<int32_t>(length));
            std::vector<uint8_t> copied(length + 1, 0xEE);
            const uint32_t sum = GPGameUtil::ScrambleCopy(copied.data(), source.data() + offset, length);
            EXPECT_EQ(sum, GPGameUtil::ByteSum(expected.data(), static_cast<int32_t>(length))) << length;
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), copied.begin()))
                << offset << " " << length;
            EXPECT_EQ(copied[length], 0xEE) << "wrote past the end at " << length;
        }
    }
}

} // namespace
