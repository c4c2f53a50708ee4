#pragma once

#include <functional>

// The draws of the client records (turn order, sampled battle records, skill picks). They come from the C
// library's rand unless a test scripts them.
class GCRandom {
public:
    using Source = std::function<int()>;

    // The next value of the source: rand() by default.
    static int Next();
    // Next() modulo n for n >= 1, taken as non-negative whatever the source gives; 0 for n < 1.
    static int Below(int n);
    // An empty source restores rand.
    static void SetSource(Source source);
};
