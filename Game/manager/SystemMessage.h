#pragma once

#include <vector>

namespace Game {

// One message of the shell: NUL-terminated UTF-8 texts, never null, valid only during the call.
struct SystemMessage {
    const char* key = "";
    const char* subKey = "";
    const char* value = "";
};

// A message with a list of values, in order.
struct SystemMessageValues {
    const char* key = "";
    const char* subKey = "";
    std::vector<const char*> values;
};

} // namespace Game
