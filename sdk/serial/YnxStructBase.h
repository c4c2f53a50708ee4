#pragma once

namespace analyticsplo {

// The empty base of every record of the tagged format; the streams' record overloads select on it.
struct YnxStructBase {};

namespace ynx {

template <bool Condition, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };

// Whether a From converts implicitly to a To (a record pointer to a YnxStructBase pointer).
template <class From, class To> struct is_convertible {
private:
    static char probe(To);
    static long probe(...);
    static From make();

public:
    static constexpr bool value = sizeof(probe(make())) == sizeof(char);
};

template <class T> struct is_record {
    static constexpr bool value = is_convertible<T*, YnxStructBase*>::value;
};

} // namespace ynx
} // namespace analyticsplo
