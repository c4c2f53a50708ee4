#pragma once

#include <cstdint>
#include <string>

namespace Game {

// A key event offered to a UI tree: a key code, typed text, or both.
struct UIKeyInput {
    uint8_t hasKey = 0;
    int32_t keyCode = 0;
    uint8_t hasText = 0;
    std::basic_string<unsigned int> text;
};

} // namespace Game
