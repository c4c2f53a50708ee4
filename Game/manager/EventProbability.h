#pragma once

#include <cstdint>

namespace Game {

// One entry of the event list the event views read; 32 bytes copied whole.
struct stEventProbability {
    uint8_t bytes[32] = {};
};

} // namespace Game
