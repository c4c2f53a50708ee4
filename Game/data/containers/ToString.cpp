/*
 * Formats ints as decimal text, independent of locale.
 */
#include "Game/data/containers/ToString.h"

#include <charconv>

template <> std::string ToString<int>(int value) {
    // The longest text, "-2147483648", takes 11.
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
