/*
 * Checks that seeded draws repeat and stay in range, and that a scripted source replaces the
 * generator until it is cleared; seed and source are shared static state.
 */
#include "Game/data/rules/GCRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> DrawsOfSeed(uint64_t seed, int count) {
    GCRandom::Seed(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(GCRandom::Next());
    }
    return draws;
}

TEST(GCRandomTest, OwnGeneratorIsFixedBySeedAndInRange) {
    const std::vector<int> first = DrawsOfSeed(12345, 1000);
    EXPECT_EQ(DrawsOfSeed(12345, 1000), first);
    EXPECT_NE(DrawsOfSeed(12346, 1000), first);
    for (int v : first) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, GCRandom::kMax);
    }
    // The first values of seed 0 are part of every golden battle: they must not change with the platform.
    const std::vector<int> zero = DrawsOfSeed(0, 3);
    // Shifting right by 33 leaves the top 31 bits of a 64-bit value, so the cast gives a
    // non-negative int.
    EXPECT_EQ(zero, (std::vector<int>{static_cast<int>(0xE220A8397B1DCDAFull >> 33),
                                      static_cast<int>(0x6E789E6AA1B965F4ull >> 33),
                                      static_cast<int>(0x06C45D188009454Full >> 33)}));
}

TEST(GCRandomTest, ScriptedSourceAndBelow) {
    GCRandom::SetSource([]() { return -7; });
    // -7 below 5 is 3 (-7 + 10), the non-negative remainder; the plain % operator would give -2.
    EXPECT_EQ(GCRandom::Below(5), 3);
    EXPECT_EQ(GCRandom::Below(0), 0);
    GCRandom::SetSource(nullptr);
    GCRandom::Seed(1);
    const int a = GCRandom::Next();
    GCRandom::Seed(1);
    EXPECT_EQ(GCRandom::Next(), a);
}

} // namespace
