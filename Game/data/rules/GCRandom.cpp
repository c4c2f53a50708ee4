#include "Game/data/rules/GCRandom.h"

#include <cstdlib>
#include <utility>

namespace {

GCRandom::Source& CurrentSource() {
    static GCRandom::Source source;
    return source;
}

} // namespace

int GCRandom::Next() {
    const Source& source = CurrentSource();
    return source ? source() : std::rand();
}

int GCRandom::Below(int n) {
    if (n < 1) {
        return 0;
    }
    const int value = Next() % n;
    return value < 0 ? value + n : value;
}

void GCRandom::SetSource(Source source) {
    CurrentSource() = std::move(source);
}
