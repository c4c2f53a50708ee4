#pragma once

#include <cstdint>

// Where a pooled record stands: outside any pool (built by hand), free (in its pool's free list, reset),
// taken (handed out by Acquire, owned by the caller) or registered (taken and entered into the pool's
// keyed map). The pools keep it so that a record is never in the free list twice.
enum class GCPoolState : uint8_t { Outside = 0, Free = 1, Taken = 2, Registered = 3 };
