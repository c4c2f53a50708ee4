#pragma once

#include <string>
#include <vector>

namespace Shell {

// The shell's shared empty value: posted as a value it reaches the game as two blanks, like a null value;
// an empty text made at run time reaches it empty.
extern const char kEmptyValue[];

// Posts a message to the main queue; the game receives it on a later turn, never during this call. A null
// key or subkey reaches the game as "".
void PushSystemMessage(const char* key, const char* subkey, const char* value);
// Posts a message with a list of values, in order and unchanged.
void PushSystemMessageManyValue(const char* key, const char* subkey, std::vector<std::string> values);

} // namespace Shell
