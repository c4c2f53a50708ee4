#include "transport/StreamQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Netkit;

namespace StreamQueueTests {

namespace {

std::vector<unsigned char> Bytes(int n, int start = 0) {
    std::vector<unsigned char> bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(start + i);
    return bytes;
}

std::vector<unsigned char> Live(CStreamQueue& queue) {
    return std::vector<unsigned char>(queue.GetData(), queue.GetData() + queue.GetLength());
}

} // namespace

TEST(StreamQueue, CompactsOnlyWhenFewBytesAreLeft) {
    for (int left : {16, 17}) {
        SCOPED_TRACE(left);
        CStreamQueue queue(1024);
        std::vector<unsigned char> data = Bytes(100);
        queue.PushBack(data.data(), 100);
        EXPECT_EQ(1124, queue.GetBlockCount());
        EXPECT_EQ(100 - left, queue.PopFront(100 - left));
        EXPECT_EQ(left == 16 ? 0 : 100 - left, queue.GetHead());
        EXPECT_EQ(std::vector<unsigned char>(data.end() - left, data.end()), Live(queue));
    }
}

// A stream read while it is fed (a large send cut into frames as it is queued) is moved to the front only
// once the consumed part is as long as the live part, not at every push past the end of the block.
TEST(StreamQueue, MovesTheLiveBytesOnlyOnceTheConsumedFrontIsAsLong) {
    CStreamQueue queue(1024);
    std::vector<unsigned char> expected;
    auto push = [&](int n) {
        std::vector<unsigned char> chunk = Bytes(n, static_cast<int>(expected.size()));
        queue.PushBack(chunk.data(), n);
        expected.insert(expected.end(), chunk.begin(), chunk.end());
    };
    auto pop = [&](int n) {
        ASSERT_EQ(n, queue.PopFront(n));
        expected.erase(expected.begin(), expected.begin() + n);
    };
    push(1000);
    pop(100);
    push(2000);
    EXPECT_EQ(100, queue.GetHead()) << "100 consumed bytes before 900 live ones stay";
    EXPECT_EQ(expected, Live(queue));
    pop(1600);
    ASSERT_GE(queue.GetHead(), queue.GetLength());
    push(queue.GetBlockCount());
    EXPECT_EQ(0, queue.GetHead());
    EXPECT_EQ(expected, Live(queue));
}

// A 4 MB send queued a kilobyte at a time, as nothing reads it: the block grows a few times over, each time
// to at least twice its room, so the bytes are moved about twice in all rather than at every step.
TEST(StreamQueue, ALargeStreamQueuedPieceByPieceGrowsItsBlockByDoubling) {
    CStreamQueue queue(1024);
    std::vector<unsigned char> chunk = Bytes(1024);
    int grows = 0;
    int32_t capacity = queue.GetBlockCapacity();
    for (int i = 0; i < 4096; ++i) {
        chunk[0] = static_cast<unsigned char>(i);
        queue.PushBack(chunk.data(), static_cast<int32_t>(chunk.size()));
        if (queue.GetBlockCapacity() == capacity)
            continue;
        EXPECT_GE(queue.GetBlockCapacity(), 2 * capacity) << "grow " << grows;
        capacity = queue.GetBlockCapacity();
        ++grows;
    }
    EXPECT_LE(grows, 14);
    ASSERT_EQ(4096 * 1024, queue.GetLength());
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(static_cast<unsigned char>(i), queue.GetData()[i * 1024]) << "piece " << i;
}

TEST(StreamQueue, GrowsAndKeepsOrderAcrossWraps) {
    CStreamQueue queue(64);
    std::vector<unsigned char> expected;
    int next = 0;
    for (int round = 0; round < 50; ++round) {
        std::vector<unsigned char> chunk = Bytes(7 + round % 13, next);
        next += static_cast<int>(chunk.size());
        queue.PushBack(chunk.data(), static_cast<int>(chunk.size()));
        expected.insert(expected.end(), chunk.begin(), chunk.end());
        int pop = (round * 5) % 17;
        int popped = queue.PopFront(pop);
        expected.erase(expected.begin(), expected.begin() + popped);
        ASSERT_EQ(expected, Live(queue));
        ASSERT_LE(queue.GetHead() + queue.GetLength(), queue.GetBlockCount());
    }
    int32_t left = queue.GetLength();
    EXPECT_EQ(left, queue.PopFront(1 << 30));
    EXPECT_EQ(0, queue.GetLength());
    EXPECT_EQ(0, queue.PopFront(5));
    EXPECT_EQ(nullptr, queue.GetData());
}

} // namespace StreamQueueTests
