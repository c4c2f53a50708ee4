#pragma once

#include <cstdint>

#include "netkit/FastHeap.h"
#include "transport/FirstHeapImpl.h"

namespace Netkit {

class CLookasideAllocator;

// Fast heap: 128 length classes of granule AccelBlockSizeLimit / 128, each served by a lookaside
// allocator; longer blocks come from the first heap.
class CFastHeapImpl : public CFastHeap {
public:
    static constexpr uint16_t SplitterValue = 1818;
    static constexpr uint16_t FreedSplitterValue = 2828;
    static constexpr int BucketCount = 128;
    enum State { State_Usable = 2, State_Disposed = 3 };

    // Precedes every block handed out.
    struct BlockHeader {
        uint16_t mSplitter;
        uint64_t mBlockLength;
    };
    static_assert(sizeof(BlockHeader) == 16, "fast heap block header is 16 bytes");

    CFastHeapImpl(size_t accelBlockSizeLimit, const CFastHeapSettings& settings);
    ~CFastHeapImpl() override;

    // These test the state word first, so that a call reaching a destroyed heap is reported instead of
    // touching freed buckets; the sanitizer's dynamic-type check would stop such a call before that.
    __attribute__((no_sanitize("vptr"))) void* Alloc(size_t size) override;
    __attribute__((no_sanitize("vptr"))) void* Realloc(void* block, size_t size) override;
    __attribute__((no_sanitize("vptr"))) void Free(void* block) override;
    int CheckConsistency() override;

    uint64_t GetGranule() const { return m_accelBlockSizeLimit >> 7; }
    // The length class of a rounded block length, or -1 when the first heap serves it.
    int BucketOf(uint64_t length) const;

    static BlockHeader* HeaderOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

private:
    uint64_t RoundUp(size_t size) const;
    [[noreturn]] static void ThrowMallocFailed(const wchar_t* where);

    volatile int32_t m_state;
    CFastHeapSettings m_settings;
    RefCount<CFirstHeapImpl> m_firstHeap;
    uint64_t m_accelBlockSizeLimit;
    CLookasideAllocator** m_buckets;
};

} // namespace Netkit
