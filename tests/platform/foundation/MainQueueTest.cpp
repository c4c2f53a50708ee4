#include "platform/foundation/MainQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(MainQueueTest, APostRunsOnTheNextDrainNeverDuringThePost) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        // Posted while draining: waits for the next drain.
        queue.Post([&] { ran.push_back(3); });
    });
    queue.Post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainQueueTest, PostsFromAnotherThreadRunOnTheDrainingThreadInOrder) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    EXPECT_TRUE(queue.IsMainThread());
    std::vector<int> ran;
    std::vector<bool> onMain;
    std::thread poster([&] {
        for (int i = 0; i < 200; ++i) {
            queue.Post([&, i] {
                ran.push_back(i);
                onMain.push_back(queue.IsMainThread());
            });
        }
    });
    poster.join();
    queue.Drain();
    ASSERT_EQ(ran.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(ran[i], i);
        EXPECT_TRUE(onMain[i]);
    }
}

} // namespace
