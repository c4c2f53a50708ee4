#pragma once

#include "netkit/RefCount.h"
#include "transport/MemoryHeap.h"

namespace Netkit {

// The process-wide first heap, reached through CSingleton<CFirstHeapImpl>.
class CFirstHeapImpl {
public:
    CFirstHeapImpl();
    ~CFirstHeapImpl();
    CFirstHeapImpl(const CFirstHeapImpl&) = delete;
    CFirstHeapImpl& operator=(const CFirstHeapImpl&) = delete;

    CMemoryHeap* GetHeap() const { return m_heap; }

    // The shared pointer of the singleton; holders keep the first heap alive.
    static RefCount<CFirstHeapImpl> GetSharedPtr();

private:
    CMemoryHeap* m_heap;
};

} // namespace Netkit
