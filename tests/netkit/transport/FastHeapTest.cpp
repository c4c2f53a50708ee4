#include "netkit/Exception.h"
#include "transport/Thread.h"
#include "transport/FastHeapImpl.h"
#include "transport/KitSystem.h"
#include "transport/LookasideAllocatorImpl.h"
#include "transport/Singleton.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

using namespace Netkit;

namespace FastHeapTests {

namespace {

std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no exception)";
}

const char* const NotAllocatedText =
    "Not CFastHeap-allocated block! Refer to DodozIzo help 'DodozIzo Technical Note' for more help.";

} // namespace

TEST(FastHeapTest, LengthClasses) {
    CFastHeapImpl heap(2048, CFastHeapSettings());
    EXPECT_EQ(heap.GetGranule(), 16u);
    struct Case {
        size_t size;
        uint64_t length;
        int bucket;
    } cases[] = {{1, 16, 0}, {16, 16, 0}, {17, 32, 1}, {2048, 2048, 127}, {2049, 2064, -1}};
    for (const Case& c : cases) {
        void* block = heap.Alloc(c.size);
        ASSERT_NE(block, nullptr);
        CFastHeapImpl::BlockHeader* header = CFastHeapImpl::HeaderOf(block);
        EXPECT_EQ(header->mSplitter, 1818) << c.size;
        EXPECT_EQ(header->mBlockLength, c.length) << c.size;
        EXPECT_EQ(heap.BucketOf(header->mBlockLength), c.bucket) << c.size;
        if (c.bucket >= 0) {
            // Bucket blocks sit behind a lookaside header sized for the length class.
            CLookasideAllocatorImpl::BlockHeader* lookaside = CLookasideAllocatorImpl::HeaderOf(header);
            EXPECT_EQ(lookaside->m_magic, 4321);
            EXPECT_EQ(lookaside->m_blockSize, c.length + 16);
        }
        memset(block, 0xAB, c.size);
        heap.Free(block);
    }
    EXPECT_EQ(heap.CheckConsistency(), -2);
    EXPECT_THROW(heap.Alloc(0), Exception);
}

TEST(FastHeapTest, FreedBlocksAreReusedByTheirClass) {
    CFastHeapImpl heap(2048, CFastHeapSettings());
    void* first = heap.Alloc(100);
    heap.Free(first);
    EXPECT_EQ(CFastHeapImpl::HeaderOf(first)->mSplitter, 2828);
    void* again = heap.Alloc(112);
    EXPECT_EQ(again, first);
    heap.Free(again);
}

TEST(FastHeapTest, ReallocCases) {
    CFastHeapImpl heap(2048, CFastHeapSettings());
    auto fill = [](void* block, size_t n) {
        for (size_t i = 0; i < n; ++i)
            static_cast<unsigned char*>(block)[i] = static_cast<unsigned char>(i * 7 + 1);
    };
    auto holds = [](void* block, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (static_cast<unsigned char*>(block)[i] != static_cast<unsigned char>(i * 7 + 1))
                return false;
        return true;
    };

    // Same bucket: stays.
    void* block = heap.Alloc(20);
    fill(block, 32);
    EXPECT_EQ(heap.Realloc(block, 30), block);
    // Another bucket: moves, keeping the old length class's 32 bytes.
    void* moved = heap.Realloc(block, 40);
    EXPECT_NE(moved, block);
    EXPECT_EQ(CFastHeapImpl::HeaderOf(moved)->mBlockLength, 48u);
    EXPECT_TRUE(holds(moved, 32));
    // A stale pointer to the old block is no longer taken for a live one.
    EXPECT_EQ(MessageOf([&] { heap.Free(block); }), NotAllocatedText);

    // Bucket to first heap, first heap to first heap, first heap back to a bucket.
    fill(moved, 48);
    void* big = heap.Realloc(moved, 3000);
    EXPECT_EQ(CFastHeapImpl::HeaderOf(big)->mBlockLength, 3008u);
    EXPECT_TRUE(holds(big, 48));
    fill(big, 3000);
    void* bigger = heap.Realloc(big, 5000);
    EXPECT_EQ(CFastHeapImpl::HeaderOf(bigger)->mBlockLength, 5008u);
    EXPECT_TRUE(holds(bigger, 3000));
    void* small = heap.Realloc(bigger, 100);
    EXPECT_EQ(CFastHeapImpl::HeaderOf(small)->mBlockLength, 112u);
    EXPECT_TRUE(holds(small, 100));

    EXPECT_EQ(heap.Realloc(small, 0), nullptr);
    EXPECT_EQ(CFastHeapImpl::HeaderOf(small)->mSplitter, 2828);
    EXPECT_EQ(MessageOf([&] { heap.Realloc(nullptr, 10); }), "An invalid argument is detected!");
}

TEST(FastHeapTest, BadFreesAndLimits) {
    CFastHeapImpl heap(2048, CFastHeapSettings());
    void* block = heap.Alloc(20);
    heap.Free(block);
    EXPECT_EQ(MessageOf([&] { heap.Free(block); }), NotAllocatedText);
    EXPECT_EQ(MessageOf([&] { heap.Free(nullptr); }), NotAllocatedText);

    EXPECT_EQ(MessageOf([] { CFastHeapImpl bad(127, CFastHeapSettings()); }),
              "bad AccelBlockSizeLimit value");
    CFastHeapImpl fine(128, CFastHeapSettings());
    EXPECT_EQ(fine.GetGranule(), 1u);
    void* one = fine.Alloc(3);
    EXPECT_EQ(CFastHeapImpl::HeaderOf(one)->mBlockLength, 3u);
    fine.Free(one);

    std::unique_ptr<CFastHeap> made(CFastHeap::New(2048));
    made->Free(made->Alloc(10));
}

namespace {
// A destroyed heap has lost its dynamic type, so it is reached here by qualified calls.
__attribute__((no_sanitize("vptr"))) std::string CallDisposedHeap(CFastHeapImpl* heap) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(heap->CFastHeapImpl::Alloc(10), nullptr);
    int dummy = 0;
    heap->CFastHeapImpl::Free(&dummy);
    EXPECT_EQ(heap->CFastHeapImpl::Realloc(&dummy, 10), nullptr);
    return testing::internal::GetCapturedStdout();
}
} // namespace

TEST(FastHeapTest, UseAfterDisposalIsReported) {
    alignas(CFastHeapImpl) unsigned char storage[sizeof(CFastHeapImpl)];
    CFastHeapImpl* heap = new (storage) CFastHeapImpl(2048, CFastHeapSettings());
    heap->~CFastHeapImpl();
    std::string out = CallDisposedHeap(heap);
    EXPECT_NE(out.find("CFastHeapImpl.Alloc() is called after the allocator is already disposed!"),
              std::string::npos);
    EXPECT_NE(out.find("CFastHeap.Free(): Attempt Free after Heap destruction!"), std::string::npos);
    EXPECT_NE(out.find("CFastHeapImpl::Realloc() is called after the allocator is already disposed!"),
              std::string::npos);
}

TEST(LookasideAllocatorTest, OneSizePerPoolAndMisuse) {
    CFastHeapSettings settings;
    settings.m_accessMode = 0;
    CLookasideAllocatorImpl allocator(settings);
    EXPECT_EQ(allocator.GetPoolCount(), 1);
    EXPECT_EQ(allocator.Alloc(0), nullptr);
    void* a = allocator.Alloc(64);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(CLookasideAllocatorImpl::HeaderOf(a)->m_magic, 4321);
    EXPECT_EQ(MessageOf([&] { allocator.Alloc(65); }), "An invalid argument is detected!");

    void* b = allocator.Alloc(64);
    allocator.Free(a);
    testing::internal::CaptureStdout();
    allocator.Free(a); // already free, and the last block of the list
    allocator.Free(nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Not a CLookasideAllocator or owner CFastHeap allocated block!"), std::string::npos);

    // The list was not corrupted by the double free: the block comes back once.
    allocator.Free(b);
    void* c = allocator.Alloc(64);
    void* d = allocator.Alloc(64);
    EXPECT_EQ(c, b);
    EXPECT_EQ(d, a);
    void* e = allocator.Alloc(64);
    EXPECT_NE(e, a);
    EXPECT_NE(e, b);
    allocator.Free(c);
    allocator.Free(d);
    allocator.Free(e);
    EXPECT_EQ(allocator.CheckConsistency(), -2);
}

namespace {
struct BindProbe {
    CLookasideAllocatorImpl* allocator;
    int index;
};
void AllocateOnce(void* context) {
    BindProbe* probe = static_cast<BindProbe*>(context);
    void* block = probe->allocator->Alloc(32);
    probe->index = CLookasideAllocatorImpl::HeaderOf(block)->m_cpuIndex;
    probe->allocator->Free(block);
}
} // namespace

TEST(LookasideAllocatorTest, ThreadsAreBoundRoundRobin) {
    CLookasideAllocatorImpl allocator{CFastHeapSettings()};
    const int processors = GetProcessorCount();
    EXPECT_EQ(allocator.GetPoolCount(), processors);
    for (int i = 1; i <= 3; ++i) {
        BindProbe probe{&allocator, -1};
        Thread thread(&AllocateOnce, &probe);
        thread.Start();
        thread.Join();
        EXPECT_EQ(probe.index, i % processors) << "thread " << i;
    }
}

TEST(FirstHeapTest, OneProcessHeap) {
    RefCount<CFirstHeapImpl> first = CFirstHeapImpl::GetSharedPtr();
    EXPECT_EQ(first.get(), CSingleton<CFirstHeapImpl>::GetSharedPtr().get());
    CMemoryHeap* heap = first->GetHeap();
    void* zero = heap->Alloc(0);
    EXPECT_NE(zero, nullptr);
    zero = heap->Realloc(zero, 0);
    EXPECT_NE(zero, nullptr);
    heap->Free(zero);
    EXPECT_EQ(heap->CheckConsistency(), -2);
}

} // namespace FastHeapTests
