#include "transport/MemoryHeap.h"

#include <cstdlib>

namespace Netkit {

void* CMemoryHeapImpl::Alloc(size_t size) {
    return std::malloc(size == 0 ? 1 : size);
}

void* CMemoryHeapImpl::Realloc(void* block, size_t size) {
    return std::realloc(block, size == 0 ? 1 : size);
}

void CMemoryHeapImpl::Free(void* block) {
    std::free(block);
}

} // namespace Netkit
