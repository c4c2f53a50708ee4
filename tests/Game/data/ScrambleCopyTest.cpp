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

// A run of records descrambles as each record would alone, in place or into another buffer, for record
// sizes of whole words, short odd ones (the repeating mask) and long odd ones, and run lengths that end
// inside a 32-byte block.
TEST(GPGameUtilScrambleCopy, RecordRunEqualsEachRecordAlone) {
    for (size_t size : {1u, 3u, 4u, 5u, 14u, 18u, 26u, 57u, 63u, 64u, 70u, 119u, 773u}) {
        for (size_t count : {0u, 1u, 2u, 7u, 33u, 100u}) {
            const size_t length = size * count;
            std::vector<uint8_t> source(length + 1);
            for (size_t i = 0; i < source.size(); ++i) {
                source[i] = static_cast<uint8_t>(i * 53 + size);
            }
            std::vector<uint8_t> expected(source.begin(), source.end() - 1);
            uint32_t expectedSum = 0;
            for (size_t r = 0; r < count; ++r) {
                GPGameUtil::Scramble(expected.data() + r * size, static_cast<int32_t>(size));
                expectedSum += GPGameUtil::ByteSum(expected.data() + r * size, static_cast<int32_t>(size));
            }
            std::vector<uint8_t> copied(length + 1, 0xEE);
            EXPECT_EQ(GPGameUtil::ScrambleCopyRecords(copied.data(), source.data(), count, size), expectedSum)
                << size << " x " << count;
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), copied.begin()))
                << size << " x " << count;
            EXPECT_EQ(copied[length], 0xEE) << "wrote past the end at " << size << " x " << count;

            EXPECT_EQ(GPGameUtil::ScrambleCopyRecords(source.data(), source.data(), count, size),
                      expectedSum);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), source.begin()))
                << size << " x " << count;
        }
    }
}

} // namespace
