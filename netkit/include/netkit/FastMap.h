#pragma once

#include "netkit/FastMapBase.h"

namespace Netkit {

// Node memory of CFastMap: each node comes from the attached fast heap (or the process heap) and goes
// back at once on removal.
struct CFastMapNodeHeap {
    static constexpr const char* Source = "FastMap";
    CFastHeap* m_pHeap = nullptr;

    void* Take(size_t size) { return m_pHeap != nullptr ? m_pHeap->Alloc(size) : std::malloc(size); }
    void Give(void* node) {
        if (m_pHeap != nullptr)
            m_pHeap->Free(node);
        else
            std::free(node);
    }
};

template <typename K, typename V, typename KTRAITS = CKitElementTraits<K>,
          typename VTRAITS = CKitElementTraits<V>>
class CFastMap : public CFastMapBase<K, V, int64_t, KTRAITS, CFastMapNodeHeap> {
    typedef CFastMapBase<K, V, int64_t, KTRAITS, CFastMapNodeHeap> Base;

public:
    explicit CFastMap(CFastHeap* heap = nullptr, uint32_t nBins = 17) : Base(nBins) {
        this->m_nodeAlloc.m_pHeap = heap;
    }
    ~CFastMap() {
        try {
            this->RemoveAll();
        } catch (...) {
            AssertFailed("FastMap", "~CFastMap", "false");
        }
    }

    CFastHeap* GetHeap() const { return this->m_nodeAlloc.m_pHeap; }
    // Nodes come from the heap chosen while the map is empty.
    void SetHeap(CFastHeap* heap) {
        NETKIT_ASSERT("FastMap", this->m_nElements == 0);
        this->m_nodeAlloc.m_pHeap = heap;
    }
};

} // namespace Netkit
