#pragma once

#include <cstdint>

namespace Engine {

// How many times the hooks of NullPointerHooks.h have been called in this process, from any thread. The
// count only grows; a caller that wants the calls of a span of work compares two readings.
std::uint64_t GetNullPointerHitCount();

} // namespace Engine
