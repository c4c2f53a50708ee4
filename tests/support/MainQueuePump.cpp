#include "tests/support/MainQueuePump.h"

#include "platform/foundation/MainQueue.h"

#include <chrono>
#include <thread>

namespace TestSupport {

bool PumpMainQueueUntil(const std::function<bool()>& done, double limitSeconds) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    for (;;) {
        queue.Drain();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        if (queue.GetPendingCount() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
}

void PumpMainQueueIdle() {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    for (int round = 0; round < 10000 && queue.Drain() > 0; ++round) {
    }
}

} // namespace TestSupport
