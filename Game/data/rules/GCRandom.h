#pragma once

#include <cstdint>
#include <functional>

// The draws of the battle and of the client records (damage, chance and target rolls, turn order, sampled
// battle records, skill picks). They come from the game's own generator, a fixed algorithm that yields the
// same values on every platform for the same seed, unless a test scripts them.
class GCRandom {
public:
    using Source = std::function<int()>;
    // The largest value Next yields from the built-in generator.
    static constexpr int kMax = 0x7FFFFFFF;

    // The next value of the source: the built-in generator (0..kMax) by default.
    static int Next();
    // Next() modulo n for n >= 1, taken as non-negative whatever the source gives; 0 for n < 1.
    static int Below(int n);
    // An empty source restores the built-in generator.
    static void SetSource(Source source);
    // Restarts the built-in generator from a seed; start-up seeds it once from the time.
    static void Seed(uint64_t seed);
};
