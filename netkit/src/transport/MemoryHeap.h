#pragma once

#include <cstddef>

namespace Netkit {

// A source of memory blocks.
class CMemoryHeap {
public:
    virtual void* Alloc(size_t size) = 0;
    virtual void* Realloc(void* block, size_t size) = 0;
    virtual void Free(void* block) = 0;
    // -2 means nothing to report.
    virtual int CheckConsistency() = 0;
    virtual ~CMemoryHeap() {}
};

// The process heap; a request of 0 bytes is made as 1 byte.
class CMemoryHeapImpl : public CMemoryHeap {
public:
    void* Alloc(size_t size) override;
    void* Realloc(void* block, size_t size) override;
    void Free(void* block) override;
    int CheckConsistency() override { return -2; }
};

} // namespace Netkit
