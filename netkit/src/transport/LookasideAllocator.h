#pragma once

#include <cstddef>

#include "netkit/FastHeap.h"

namespace Netkit {

// Recycles blocks of one size on free lists kept per processor.
class CLookasideAllocator {
public:
    virtual ~CLookasideAllocator() {}
    virtual void* Alloc(size_t size) = 0;
    virtual void Free(void* block) = 0;
    virtual int CheckConsistency() = 0;

    static CLookasideAllocator* New(const CFastHeapSettings& settings = CFastHeapSettings());
};

} // namespace Netkit
