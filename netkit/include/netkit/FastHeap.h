#pragma once

#include <cstddef>
#include <cstdint>

namespace Netkit {

class CMemoryHeap;
class CriticalSection;

// How a fast heap or lookaside allocator is built.
struct CFastHeapSettings {
    // Supplies the memory; null means the first heap.
    CMemoryHeap* m_pHeap = nullptr;
    // 0: used by one thread at a time (one pool, no locking); otherwise shared (a locked pool per processor).
    int32_t m_accessMode = 1;
    // The lock the owner holds around its calls; kept for the owner only.
    CriticalSection* m_pOwnerLock = nullptr;
};

// Bucketed allocator for many small blocks of varying size.
class CFastHeap {
public:
    virtual ~CFastHeap() {}
    virtual void* Alloc(size_t size) = 0;
    virtual void* Realloc(void* block, size_t size) = 0;
    virtual void Free(void* block) = 0;
    virtual int CheckConsistency() = 0;

    static CFastHeap* New(size_t accelBlockSizeLimit,
                          const CFastHeapSettings& settings = CFastHeapSettings());
};

} // namespace Netkit
