#pragma once

#include <functional>

namespace TestSupport {

// Drains the main queue until `done` holds, waiting on real time for work from other threads (a loopback
// transfer, a worker) for at most `limitSeconds`. Returns whether `done` held. Not a timing test: the limit
// only keeps a broken test from hanging.
bool PumpMainQueueUntil(const std::function<bool()>& done, double limitSeconds = 90.0);
// Drains until nothing is posted or due any more.
void PumpMainQueueIdle();

} // namespace TestSupport
