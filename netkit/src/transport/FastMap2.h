#pragma once

#include "netkit/FastMapBase.h"

namespace Netkit {

// Node memory of CFastMap2: removed nodes wait on a free list for later insertions and go back to the
// process heap only when the map is destroyed.
struct CFastMap2NodeRecycler {
    static constexpr const char* Source = "FastMap2";
    void* m_pFreeNodes = nullptr;

    CFastMap2NodeRecycler() = default;
    CFastMap2NodeRecycler(const CFastMap2NodeRecycler&) = delete;
    CFastMap2NodeRecycler& operator=(const CFastMap2NodeRecycler&) = delete;
    ~CFastMap2NodeRecycler() {
        while (m_pFreeNodes != nullptr) {
            void* next = *static_cast<void**>(m_pFreeNodes);
            std::free(m_pFreeNodes);
            m_pFreeNodes = next;
        }
    }
    void* Take(size_t size) {
        if (m_pFreeNodes == nullptr)
            return std::malloc(size);
        void* node = m_pFreeNodes;
        m_pFreeNodes = *static_cast<void**>(node);
        return node;
    }
    void Give(void* node) {
        *static_cast<void**>(node) = m_pFreeNodes;
        m_pFreeNodes = node;
    }
};

template <typename K, typename V, typename INDEX = int, typename KTRAITS = CKitElementTraits<K>,
          typename VTRAITS = CKitElementTraits<V>>
class CFastMap2 : public CFastMapBase<K, V, INDEX, KTRAITS, CFastMap2NodeRecycler> {
    typedef CFastMapBase<K, V, INDEX, KTRAITS, CFastMap2NodeRecycler> Base;

public:
    typedef typename Base::iterator iterator;

    explicit CFastMap2(uint32_t nBins = 17, float targetLoad = 0.75f, float lowLoad = 0.25f,
                       float highLoad = 2.25f)
        : Base(nBins, targetLoad, lowLoad, highLoad) {}
    ~CFastMap2() { this->RemoveAll(); }

    // Removes the entry without shrinking the table; returns the iterator of the next entry.
    iterator erase(iterator it) {
        if (it.GetOwner() != this || it.GetNode() == nullptr)
            ThrowInvalidArgument();
        typename Base::CNode* node = it.GetNode();
        typename Base::CNode* next = node->m_pNext;
        this->RemoveNode(node);
        this->FreeNode(node, false);
        return iterator(this, next);
    }

    INDEX GetSpareNodeCount() const {
        INDEX count = 0;
        for (void* node = this->m_nodeAlloc.m_pFreeNodes; node != nullptr; node = *static_cast<void**>(node))
            ++count;
        return count;
    }
};

} // namespace Netkit
