#pragma once

#include <vector>

namespace Game {

// One string-keyed message of the shell, built on its stack for one call. The strings are UTF-8, never
// null; a missing value arrives as two blanks.
struct SystemMessage {
    const char* key = "";
    const char* subKey = "";
    const char* value = "";
};

// A message with a list of values. The game does not read the sub-key.
struct SystemMessageValues {
    const char* key = "";
    const char* subKey = "";
    std::vector<const char*> values;
};

} // namespace Game
