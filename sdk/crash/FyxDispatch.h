#pragma once

#include <cstddef>
#include <functional>

// Where the crash-report SDK's managers send work that must leave the caller's thread: a background queue,
// and the main queue (Platform::MainQueue) for timers and connections. Delays run on the main queue's
// clock, so tests advance that clock instead of waiting. In manual mode (tests) background work waits until
// RunBackground runs it on the calling thread.
namespace FyxDispatch {

using Work = std::function<void()>;

void Background(Work work);
// `seconds` later on the main queue's clock, then on the background queue.
void BackgroundAfter(double seconds, Work work);
void Main(Work work);
void MainAfter(double seconds, Work work);

void SetManual(bool manual);
// Runs background work until none is left (work queued meanwhile included); the number run.
std::size_t RunBackground();
std::size_t PendingBackground();
// Tests only: nothing pending, and manual mode: background work waits for the test to run it.
void ResetInstance();

} // namespace FyxDispatch
