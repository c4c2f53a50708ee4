/*
 * Checks a queue that runs one block at a time in the order queued, whether blocks come through
 * Async or Sync. An idle queue lets the thread calling Sync run the block itself, as a turn of the
 * queue, while a busy one makes it wait. The tests detect overlap with an atomic count of the
 * blocks inside, and finish with a Sync so that earlier Async blocks are done before results are
 * read.
 */
#include "platform/foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(SerialQueueTest, AnIdleQueueRunsASyncBlockOnTheCallerAsItsOwnTurn) {
    Platform::SerialQueue queue("idle");
    std::thread::id ranOn;
    bool inside = false;
    queue.Sync([&] {
        ranOn = std::this_thread::get_id();
        inside = queue.IsCurrent();
        // A nested turn runs at once, not queued behind itself.
        queue.Sync([&] { inside = inside && queue.IsCurrent(); });
    });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(inside);
    EXPECT_FALSE(queue.IsCurrent());
}

TEST(SerialQueueTest, BlocksNeverOverlapAndKeepTheirOrderAcrossSyncAndAsync) {
    Platform::SerialQueue queue("order");
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<int> ran;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    // Makes a block that records its number. The add returns the count from before it, so anything
    // but 0 means another block was still inside.
    auto step = [&](int n) {
        return [&, n] {
            if (running.fetch_add(1) != 0) {
                overlapped = true;
            }
            ran.push_back(n);
            running.fetch_sub(1);
        };
    };
    // The worker is held: a Sync from here must wait its turn behind the Async before it.
    queue.Async([released] { released.wait(); });
    queue.Async(step(1));
    std::thread caller([&] { queue.Sync(step(2)); });
    // Gives the other thread time to reach its Sync while the worker is held. The order does not
    // depend on it, since block 1 was queued before that thread started.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release.set_value();
    caller.join();
    // A block queued from inside a caller-run turn waits until that turn is given back.
    queue.Sync([&] {
        queue.Async(step(4));
        step(3)();
    });
    queue.Sync(step(5));
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(overlapped);
}

TEST(SerialQueueTest, ManyThreadsSyncingShareOneTurnAtATime) {
    Platform::SerialQueue queue("crowd");
    int counter = 0; // unguarded: only the queue's turns touch it
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                auto bump = [&] {
                    if (running.fetch_add(1) != 0) {
                        overlapped = true;
                    }
                    ++counter;
                    running.fetch_sub(1);
                };
                // Mixes both ways in: of its 500 rounds, each thread sends 167 through Async and
                // 333 through Sync.
                if (i % 3 == 0) {
                    queue.Async(bump);
                } else {
                    queue.Sync(bump);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The threads have ended, but their last Async blocks may still wait. This turn comes after
    // them, so the counter can be read as 4 * 500.
    queue.Sync([] {});
    EXPECT_EQ(counter, 2000);
    EXPECT_FALSE(overlapped);
}

} // namespace
