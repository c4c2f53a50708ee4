#include "Game/data/rules/GCRandom.h"

#include <utility>

namespace {

GCRandom::Source& CurrentRandomSource() {
    static GCRandom::Source source;
    return source;
}

// SplitMix64: a fixed 64-bit state walk, so a seed gives the same draws on every platform and compiler.
uint64_t& RandomState() {
    static uint64_t state = 0;
    return state;
}

int NextBuiltInDraw() {
    uint64_t& state = RandomState();
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<int>(z >> 33);
}

} // namespace

int GCRandom::Next() {
    const Source& source = CurrentRandomSource();
    return source ? source() : NextBuiltInDraw();
}

int GCRandom::Below(int n) {
    if (n < 1) {
        return 0;
    }
    const int value = Next() % n;
    return value < 0 ? value + n : value;
}

void GCRandom::SetSource(Source source) {
    CurrentRandomSource() = std::move(source);
}

void GCRandom::Seed(uint64_t seed) {
    RandomState() = seed;
}
