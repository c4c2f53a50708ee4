#pragma once

#include <string>

// The decimal text of a value as a standard text stream writes it. Only the int form is used: it makes the
// keys of GPLockedStringMap, whose order is therefore the text order of the ids ("100" before "99").
template <typename T> std::string ToString(T value);

template <> std::string ToString<int>(int value);
