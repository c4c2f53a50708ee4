#pragma once

#include <cstdint>

namespace Game {

// The calls of RefreshUIViewContents since the process started; measurements read it.
uint64_t GetUIViewContentRefreshCount();

} // namespace Game
