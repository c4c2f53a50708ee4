#pragma once

#include <atomic>
#include <cstdint>

#include "transport/CriticalSection.h"
#include "transport/FirstHeapImpl.h"
#include "transport/LookasideAllocator.h"

namespace Netkit {

class CLookasideAllocatorImpl : public CLookasideAllocator {
public:
    static constexpr uint16_t MagicValue = 4321;

    // Precedes every block handed out.
    struct BlockHeader {
        uint16_t m_magic;
        uint64_t m_blockSize;
        // Null exactly while the block is handed out; on a free list, the next block or the end mark.
        BlockHeader* m_pNext;
        int32_t m_cpuIndex;
    };
    static_assert(sizeof(BlockHeader) == 32, "lookaside block header is 32 bytes");

    explicit CLookasideAllocatorImpl(const CFastHeapSettings& settings);
    ~CLookasideAllocatorImpl() override;

    void* Alloc(size_t size) override;
    void Free(void* block) override;
    int CheckConsistency() override;

    int GetPoolCount() const { return m_poolCount; }
    // The processor pool the calling thread uses; binds the thread on first use.
    int GetCurrentCpuIndex();

    static BlockHeader* HeaderOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

private:
    struct Pool {
        BlockHeader* m_freeList = nullptr;
        int32_t m_cpuIndex = 0;
        size_t m_blockSize = 0;
        CriticalSection m_cs;
    };

    // Ends a free list, so that a free block never has a null link.
    static BlockHeader* EndMark() { return reinterpret_cast<BlockHeader*>(static_cast<uintptr_t>(1)); }

    CFastHeapSettings m_settings;
    RefCount<CFirstHeapImpl> m_firstHeap;
    std::atomic<uint32_t> m_threadCounter;
    Pool* m_pools;
    int m_poolCount;
};

} // namespace Netkit
