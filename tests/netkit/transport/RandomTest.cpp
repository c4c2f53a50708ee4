#include "transport/Random.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace Netkit;

namespace {

// std::mt19937 loaded with the state that Seed makes: the odd seed, then 69069 multiples.
std::mt19937 ReferenceFor(uint32_t seed) {
    std::ostringstream state;
    uint32_t x = seed | 1u;
    for (int i = 0; i < 624; ++i) {
        state << x << ' ';
        x *= 69069u;
    }
    state << 624;
    std::mt19937 reference;
    std::istringstream in(state.str());
    in >> reference;
    return reference;
}

} // namespace

TEST(RandomTest, SeededOutputIsTheStandardTwister) {
    for (uint32_t seed : {0u, 12345u, 0xFFFFFFFFu}) {
        CRandom random;
        random.Seed(seed);
        std::mt19937 reference = ReferenceFor(seed);
        // Three regenerations' worth, so the refill path is checked as well as the first.
        for (int i = 0; i < 624 * 3 + 5; ++i)
            ASSERT_EQ(random.NextUInt32(), reference()) << "seed " << seed << " draw " << i;
    }
}

TEST(RandomTest, EvenSeedsAreMadeOdd) {
    CRandom a;
    CRandom b;
    a.Seed(0);
    b.Seed(1);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(a.NextUInt32(), b.NextUInt32());
}

TEST(RandomTest, NextIntStaysWithinZeroAndTheMaximum) {
    CRandom random;
    random.Seed(99);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(random.NextInt(0), 0);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int value = random.NextInt(9);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 9);
        sawLow |= value == 0;
        sawHigh |= value == 9;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    EXPECT_EQ(random.NextInt(-3), 0);
}

TEST(RandomTest, NextIntMatchesTheScaledDraw) {
    CRandom random;
    CRandom mirror;
    random.Seed(7);
    mirror.Seed(7);
    for (int i = 0; i < 1000; ++i) {
        uint32_t raw = mirror.NextUInt32();
        int expected = static_cast<int>(100.0 * (static_cast<double>(raw) / 4294967295.0));
        if (expected > 99)
            expected = 99;
        EXPECT_EQ(random.NextInt(99), expected);
    }
}

TEST(RandomTest, GuidsDiffer) {
    Guid a = NextGuid();
    Guid b = NextGuid();
    EXPECT_NE(a, b);
}
