#pragma once

#include <cstdint>
#include <vector>

namespace TestSupport {

// Reads one level of a colour-renderable 2D texture as RGBA bytes through a framebuffer; row 0 is the first
// row that was uploaded. Empty when the level cannot be attached. Leaves the default framebuffer bound.
std::vector<uint8_t> ReadTextureLevel(unsigned texture, int level, int width, int height);

} // namespace TestSupport
