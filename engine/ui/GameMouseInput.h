#pragma once

#include <cstdint>

namespace Game {

// One touch event as the shell reports it, in surface pixels. Unnamed fields are written as 0.
struct TouchInput {
    uint8_t moved = 0;
    uint8_t reserved0 = 0;
    uint8_t began = 0;
    uint8_t ended = 0;
    uint8_t reserved1[3] = {0, 0, 0};
    // 0 for a touch's press and release, 255 on moves.
    int32_t button = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t reserved2 = 0;
    int32_t deltaX = 0;
    int32_t deltaY = 0;
    uint8_t reserved3[2] = {0, 0};
    // Set while the touch is down (began and moved), clear when it ended.
    uint8_t hasPosition = 0;
    uint8_t reserved4[2] = {0, 0};
};

// The touch as the UI sees it: the shell's record, then the position and movement in UI units (y up, origin
// at the screen's centre) and the touch velocity in world units per second.
struct GameMouseInput : TouchInput {
    float screenX = 0;
    float screenY = 0;
    float screenDeltaX = 0;
    float screenDeltaY = 0;
    float velocityX = 0;
    float velocityY = 0;
};

} // namespace Game
