#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

// A number that came from outside (a server reply, a query, a property list, a web page, a text) as the
// integer type the code keeps. Out-of-range values stop at the type's nearest end, a fraction is cut toward
// zero and NaN gives 0: a plain cast of an out-of-range double is undefined, and one of a wide integer
// wraps into an unrelated value.
namespace Platform {

template <typename To>
concept ClampTarget = std::integral<To> && !std::same_as<To, bool>;

template <ClampTarget To, typename From>
requires std::is_arithmetic_v<From> To ClampedInteger(From value) {
    if constexpr (std::is_same_v<From, bool>) {
        return value ? To{1} : To{0};
    } else if constexpr (std::is_floating_point_v<From>) {
        if (std::isnan(value)) {
            return To{0};
        }
        // Both ends are powers of two (or zero), exact in every floating type; the top one is max + 1. The
        // value is compared in its own type: a long double narrowed to a double first could round onto an
        // end, pass, and still lie outside.
        constexpr From kBottom = static_cast<From>(std::numeric_limits<To>::min());
        constexpr From kTop = static_cast<From>(std::numeric_limits<To>::max() / 2 + 1) * From{2};
        if (value >= kTop) {
            return std::numeric_limits<To>::max();
        }
        if (value < kBottom) {
            return std::numeric_limits<To>::min();
        }
        return static_cast<To>(value);
    } else {
        if (std::cmp_less(value, std::numeric_limits<To>::min())) {
            return std::numeric_limits<To>::min();
        }
        if (std::cmp_greater(value, std::numeric_limits<To>::max())) {
            return std::numeric_limits<To>::max();
        }
        return static_cast<To>(value);
    }
}

// The leading decimal integer of a text, read as the system's text-to-number calls read it: blanks, an
// optional sign, digits ("12ab" gives 12, " -3.9" gives -3); no digits give 0.
template <ClampTarget To> To ClampedInteger(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Beyond 2^64 every further digit only confirms the end the value stops at.
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const auto digit = static_cast<std::uint64_t>(text[at] - '0');
        magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;
    }
    if (!negative) {
        return ClampedInteger<To>(magnitude);
    }
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return ClampedInteger<To>(std::numeric_limits<std::int64_t>::min());
    }
    return ClampedInteger<To>(-static_cast<std::int64_t>(magnitude));
}

template <ClampTarget To> To ClampedInteger(const char* text) {
    return text != nullptr ? ClampedInteger<To>(std::string_view(text)) : To{0};
}

template <ClampTarget To> To ClampedInteger(const std::string& text) {
    return ClampedInteger<To>(std::string_view(text));
}

// A JSON value: a number as above (integers exactly), a text as a text, true 1; anything else 0.
template <ClampTarget To> To ClampedInteger(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::number_integer:
        return ClampedInteger<To>(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
        return ClampedInteger<To>(value.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
        return ClampedInteger<To>(value.get<double>());
    case nlohmann::json::value_t::string:
        return ClampedInteger<To>(std::string_view(value.get_ref<const std::string&>()));
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? To{1} : To{0};
    default:
        return To{0};
    }
}

} // namespace Platform
