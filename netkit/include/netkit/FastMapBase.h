/*
 * Implements a hash map whose chains are stretches of one linked list. GetNode turns a key into a
 * hash and a bin and searches that bin; on a miss, operator[] hands both to CreateNode, which
 * allocates the table on first use, builds the node and links it. Removing an entry takes
 * RemoveNode to unlink it and then FreeNode to destroy and uncount it. Rehash relinks the same
 * nodes into a new table, so a node keeps its address until its entry is removed. The resize
 * thresholds derive from m_nBins and the loads and must be recomputed whenever these change.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#include "netkit/Exception.h"
#include "netkit/FastHeap.h"
#include "netkit/KitAssert.h"
#include "netkit/KitElementTraits.h"

namespace Netkit {

// The 60 bin counts of the kit's hash maps (entry i is the smallest prime above 2^(4 + i/3)), then the
// sentinel 4,294,967,295.
constexpr int FastMapPrimeCount = 61;
const uint32_t* FastMapPrimes();
// The bin count for n entries at the target load.
uint32_t FastMapPickBinCount(int64_t nElements, float targetLoad);

// Chained hash map shared by CFastMap2 and CFastMap. Every entry sits on one doubly linked list that runs
// bin after bin (the nodes of a bin are consecutive and the bin points at its first), so iteration walks
// only the entries. The table is resized by the prime table, with hysteresis between a high and a low fill
// level. NODEALLOC supplies node memory; SOURCE names the map in assertion reports.
template <typename K, typename V, typename COUNT, typename KTRAITS, typename NODEALLOC> class CFastMapBase {
public:
    // m_nHash lets Rehash place the node without hashing the key again, and m_nBin shows where a
    // bin's run ends in the list. Changing m_key in a linked node would leave both out of date,
    // and lookups could miss the entry.
    struct CNode {
        K m_key;
        V m_value;
        CNode* m_pNext;
        CNode* m_pPrev;
        uint32_t m_nHash;
        uint32_t m_nBin;

        // The value is value-initialised, so a new entry of a map to int holds 0 until it is
        // assigned.
        CNode(const K& key, uint32_t hash, uint32_t bin)
            : m_key(key), m_value(), m_pNext(nullptr), m_pPrev(nullptr), m_nHash(hash), m_nBin(bin) {}
        const K& GetKey() const { return m_key; }
        V& GetValue() { return m_value; }
        const V& GetValue() const { return m_value; }
    };
    typedef CNode CPair;
    typedef CNode* Position;

    template <typename MAP, typename NODE> class IteratorT {
    public:
        IteratorT() : m_owner(nullptr), m_node(nullptr) {}
        IteratorT(MAP* owner, NODE* node) : m_owner(owner), m_node(node) {}
        NODE& operator*() const { return *m_node; }
        NODE* operator->() const { return m_node; }
        // Reads the link inside the node, so advance before removing the entry, and do not
        // increment end(), whose node is null.
        IteratorT& operator++() {
            m_node = m_node->m_pNext;
            return *this;
        }
        bool operator==(const IteratorT& other) const { return m_node == other.m_node; }
        bool operator!=(const IteratorT& other) const { return m_node != other.m_node; }
        MAP* GetOwner() const { return m_owner; }
        NODE* GetNode() const { return m_node; }

    private:
        MAP* m_owner;
        NODE* m_node;
    };
    typedef IteratorT<CFastMapBase, CNode> iterator;
    typedef IteratorT<const CFastMapBase, const CNode> const_iterator;

    // Nothing in the kit switches this on; tests do.
    bool m_checkConsistency;

    // Allocates no table: the bin count is only remembered for the first insertion, and 0 is
    // replaced by 17.
    explicit CFastMapBase(uint32_t nBins = 17, float targetLoad = 0.75f, float lowLoad = 0.25f,
                          float highLoad = 2.25f)
        : m_checkConsistency(false), m_ppBins(nullptr), m_pHeadBinHead(nullptr), m_pTailBinTail(nullptr),
          m_nElements(0), m_nBins(nBins > 0 ? nBins : 17), m_fTargetLoad(targetLoad), m_fLowLoad(lowLoad),
          m_fHighLoad(highLoad), m_nHighRehashCount(0), m_nLowRehashCount(0), m_nLockCount(0) {
        UpdateRehashThresholds();
    }
    // Nodes and table are held through raw pointers, so a member-wise copy would lead to both maps
    // freeing them.
    CFastMapBase(const CFastMapBase&) = delete;
    CFastMapBase& operator=(const CFastMapBase&) = delete;
    // Frees nothing: a derived map has to call RemoveAll in its own destructor, as CFastMap does.
    ~CFastMapBase() {}

    COUNT GetCount() const { return m_nElements; }
    bool IsEmpty() const { return m_nElements == 0; }
    uint32_t GetBinCount() const { return m_nBins; }
    bool HasTable() const { return m_ppBins != nullptr; }
    COUNT GetHighRehashCount() const { return m_nHighRehashCount; }
    COUNT GetLowRehashCount() const { return m_nLowRehashCount; }
    uint32_t GetLockCount() const { return m_nLockCount; }

    // Sets iBin and nHash on a miss too, even without a table, because CreateNode needs them. With
    // 17 bins, a hash of 40 gives bin 6.
    CNode* GetNode(const K& key, uint32_t& iBin, uint32_t& nHash) const {
        nHash = KTRAITS::Hash(key);
        iBin = nHash % m_nBins;
        if (m_ppBins == nullptr)
            return nullptr;
        // A bin's run has no terminator of its own; it ends at the first node with another m_nBin.
        // Testing the stored hash first spares CompareElements for keys whose hashes differ.
        for (CNode* node = m_ppBins[iBin]; node != nullptr && node->m_nBin == iBin; node = node->m_pNext)
            if (node->m_nHash == nHash && KTRAITS::CompareElements(node->m_key, key))
                return node;
        return nullptr;
    }

    // Inserts a missing key, so even a read can grow the map; Lookup, ContainsKey and find do not
    // insert. The reference survives a rehash because nodes stay where they are.
    V& operator[](const K& key) {
        uint32_t iBin, nHash;
        CNode* node = GetNode(key, iBin, nHash);
        if (node == nullptr)
            node = CreateNode(key, iBin, nHash);
        return node->m_value;
    }
    void SetAt(const K& key, const V& value) { (*this)[key] = value; }

    // Leaves value untouched when the key is absent.
    bool Lookup(const K& key, V& value) const {
        if (m_nElements == 0)
            return false;
        uint32_t iBin, nHash;
        const CNode* node = GetNode(key, iBin, nHash);
        if (node == nullptr)
            return false;
        value = node->m_value;
        return true;
    }
    bool ContainsKey(const K& key) const {
        uint32_t iBin, nHash;
        return m_nElements > 0 && GetNode(key, iBin, nHash) != nullptr;
    }

    // An absent key gives a null node, which compares equal to end().
    iterator find(const K& key) {
        uint32_t iBin, nHash;
        return iterator(this, GetNode(key, iBin, nHash));
    }
    const_iterator find(const K& key) const {
        uint32_t iBin, nHash;
        return const_iterator(this, GetNode(key, iBin, nHash));
    }
    iterator begin() { return iterator(this, m_pHeadBinHead); }
    iterator end() { return iterator(this, nullptr); }
    const_iterator begin() const { return const_iterator(this, m_pHeadBinHead); }
    const_iterator end() const { return const_iterator(this, nullptr); }

    bool RemoveKey(const K& key, bool rehash = false) {
        uint32_t iBin, nHash;
        CNode* node = GetNode(key, iBin, nHash);
        if (node == nullptr)
            return false;
        // RemoveNode must come first: it reads the links and bin number of the node that FreeNode
        // destroys, and it relies on the count not yet being lowered.
        RemoveNode(node);
        FreeNode(node, rehash);
        return true;
    }
    void RemoveAtPos(Position pos, bool rehash = false) {
        NETKIT_ASSERT(NODEALLOC::Source, pos != NULL);
        RemoveNode(pos);
        FreeNode(pos, rehash);
    }

    // Keeps m_nBins and the thresholds, so the next insertion allocates a table of the same size.
    void RemoveAll() {
        DisableAutoRehash();
        CNode* node = m_pHeadBinHead;
        while (node != nullptr) {
            // Read now, because FreeNode gives the node's memory back.
            CNode* next = node->m_pNext;
            // The list is being taken apart, so it is checked once at the end rather than per node.
            FreeNode(node, false, false);
            node = next;
        }
        NETKIT_ASSERT(NODEALLOC::Source, m_nElements == 0);
        std::free(m_ppBins);
        m_ppBins = nullptr;
        m_pHeadBinHead = nullptr;
        m_pTailBinTail = nullptr;
        EnableAutoRehash();
        if (m_checkConsistency)
            AssertConsist();
    }

    Position GetStartPosition() const { return m_pHeadBinHead; }
    // The entry at pos; pos moves to the next entry (null after the last).
    CNode* GetNext(Position& pos) const {
        NETKIT_ASSERT(NODEALLOC::Source, pos != NULL);
        NETKIT_ASSERT(NODEALLOC::Source, m_ppBins != NULL);
        CNode* node = pos;
        // pos has moved on before the entry is returned, so a loop may remove that entry with
        // RemoveAtPos. Leave rehash false there, as a rehash can reorder the rest of the list.
        pos = node->m_pNext;
        return node;
    }
    void GetNextAssoc(Position& pos, K& key, V& value) const {
        CNode* node = GetNext(pos);
        key = node->m_key;
        value = node->m_value;
    }

    // With allocate false only the bin count is set, and CreateNode allocates later. If calloc
    // fails, the map is left without a table and with its old bin count.
    bool InitHashTable(uint32_t nBins, bool allocate = true) {
        NETKIT_ASSERT(NODEALLOC::Source, m_nElements == 0);
        NETKIT_ASSERT(NODEALLOC::Source, nBins > 0);
        std::free(m_ppBins);
        m_ppBins = nullptr;
        if (allocate) {
            m_ppBins = static_cast<CNode**>(std::calloc(nBins, sizeof(CNode*)));
            if (m_ppBins == nullptr)
                return false;
        }
        m_nBins = nBins;
        UpdateRehashThresholds();
        return true;
    }

    // 0 picks a bin count for the present number of entries. The lock count is not consulted here;
    // the automatic callers test it themselves.
    void Rehash(uint32_t nBins = 0) {
        if (nBins == 0)
            nBins = FastMapPickBinCount(static_cast<int64_t>(m_nElements), m_fTargetLoad);
        if (nBins == m_nBins)
            return;
        if (m_ppBins == nullptr) {
            m_nBins = nBins;
            UpdateRehashThresholds();
            return;
        }
        // Allocated before any node is touched, so a failure leaves the map unchanged and the
        // automatic callers can ignore the exception.
        CNode** ppBins = static_cast<CNode**>(std::calloc(nBins, sizeof(CNode*)));
        if (ppBins == nullptr)
            throw Exception(L"out of memory exception");
        CNode* pHeadBinHead = nullptr;
        CNode* pTailBinTail = nullptr;
        COUNT reAddCount = 0;
        for (CNode* node = m_pHeadBinHead; node != nullptr;) {
            // Link overwrites m_pNext, so the successor is saved first.
            CNode* next = node->m_pNext;
            uint32_t iDestBin = node->m_nHash % nBins;
            // Must match the new table, since GetNode uses it to find the end of a bin's run.
            node->m_nBin = iDestBin;
            Link(ppBins, pHeadBinHead, pTailBinTail, node, iDestBin);
            ++reAddCount;
            node = next;
        }
        NETKIT_ASSERT(NODEALLOC::Source, reAddCount == m_nElements);
        std::free(m_ppBins);
        m_ppBins = ppBins;
        m_nBins = nBins;
        m_pHeadBinHead = pHeadBinHead;
        m_pTailBinTail = pTailBinTail;
        UpdateRehashThresholds();
        if (m_checkConsistency)
            AssertConsist();
    }

    // Sets the fill levels (an owner does this at construction) and recomputes the thresholds.
    void SetOptimalLoad(float targetLoad, float lowLoad, float highLoad) {
        m_fTargetLoad = targetLoad;
        m_fLowLoad = lowLoad;
        m_fHighLoad = highLoad;
        UpdateRehashThresholds();
    }

    // While disabled, insertions and removals never resize the table.
    void DisableAutoRehash() { ++m_nLockCount; }
    // Disabling nests through the counter. Reaching zero resizes nothing by itself; a later
    // insertion above the high threshold does.
    void EnableAutoRehash() {
        NETKIT_ASSERT(NODEALLOC::Source, m_nLockCount > 0);
        --m_nLockCount;
    }

    // Walks the whole list, so with m_checkConsistency on, an insertion or removal costs time in
    // proportion to the entry count. It covers the back links, both ends and the count, not the
    // bin pointers.
    void AssertConsist() const {
        if (m_nElements > 0 && m_ppBins == nullptr)
            AssertFailed(NODEALLOC::Source, "AssertConsist", "0");
        COUNT count = 0;
        for (const CNode* node = m_pHeadBinHead; node != nullptr; node = node->m_pNext) {
            if (node->m_pNext != nullptr && node->m_pNext->m_pPrev != node)
                AssertFailed(NODEALLOC::Source, "AssertConsist", "0");
            ++count;
        }
        if ((m_pHeadBinHead != nullptr && m_pHeadBinHead->m_pPrev != nullptr) ||
            (m_pTailBinTail != nullptr && m_pTailBinTail->m_pNext != nullptr) || count != m_nElements)
            AssertFailed(NODEALLOC::Source, "AssertConsist", "0");
    }

protected:
    CNode* CreateNode(const K& key, uint32_t iBin, uint32_t nHash) {
        // The table gets the same m_nBins that GetNode used, so the iBin computed before the table
        // existed is still right.
        if (m_ppBins == nullptr && !InitHashTable(m_nBins, true))
            throw Exception(L"out of memory exception");
        if (m_checkConsistency)
            AssertConsist();
        // If this throws, nothing has been linked or counted yet.
        CNode* node = NewNode(key, iBin, nHash);
        if (m_nElements == 0) {
            NETKIT_ASSERT(NODEALLOC::Source, m_pHeadBinHead == NULL);
        }
        Link(m_ppBins, m_pHeadBinHead, m_pTailBinTail, node, iBin);
        ++m_nElements;
        // The new entry is already counted: with 17 bins and the default loads the threshold is
        // 38, so the 39th entry triggers growth.
        if (m_nElements > m_nHighRehashCount && m_nLockCount == 0) {
            try {
                Rehash(FastMapPickBinCount(static_cast<int64_t>(m_nElements), m_fTargetLoad));
            } catch (const Exception&) {
                // Growing is an optimisation: without memory for a bigger table the map stays correct.
            }
        }
        if (m_checkConsistency)
            AssertConsist();
        return node;
    }

    CNode* NewNode(const K& key, uint32_t iBin, uint32_t nHash) {
        void* memory = m_nodeAlloc.Take(sizeof(CNode));
        if (memory == nullptr)
            throw Exception(L"out of memory exception");
        try {
            // The constructor takes the hash before the bin, the reverse of this method's
            // parameters; both are uint32_t, so a mix-up would still compile.
            return new (memory) CNode(key, nHash, iBin);
        } catch (...) {
            // Placement new does not release the memory when the constructor throws.
            m_nodeAlloc.Give(memory);
            throw;
        }
    }

    void RemoveNode(CNode* pNode) {
        NETKIT_ASSERT(NODEALLOC::Source, pNode != NULL);
        uint32_t iBin = pNode->m_nBin;
        // The count still includes pNode, so 1 means the map is about to become empty.
        if (m_nElements == 1) {
            m_ppBins[iBin] = nullptr;
            m_pHeadBinHead = nullptr;
            m_pTailBinTail = nullptr;
            return;
        }
        // The bin may move on only to a node of its own; otherwise it would point into another
        // bin's run.
        if (m_ppBins[iBin] == pNode)
            m_ppBins[iBin] =
                (pNode->m_pNext != nullptr && pNode->m_pNext->m_nBin == iBin) ? pNode->m_pNext : nullptr;
        if (m_pHeadBinHead == pNode)
            m_pHeadBinHead = pNode->m_pNext;
        if (m_pTailBinTail == pNode)
            m_pTailBinTail = pNode->m_pPrev;
        if (pNode->m_pPrev != nullptr)
            pNode->m_pPrev->m_pNext = pNode->m_pNext;
        if (pNode->m_pNext != nullptr)
            pNode->m_pNext->m_pPrev = pNode->m_pPrev;
    }

    void FreeNode(CNode* pNode, bool rehash, bool check = true) {
        CallDestructor(*pNode);
        NETKIT_ASSERT(NODEALLOC::Source, m_nElements > 0);
        m_nodeAlloc.Give(pNode);
        --m_nElements;
        // The comparison is strict: with 103 bins and the default loads the threshold is 25, so
        // shrinking is tried from 24 entries down.
        if (rehash && m_nElements < m_nLowRehashCount && m_nLockCount == 0) {
            try {
                Rehash(FastMapPickBinCount(static_cast<int64_t>(m_nElements), m_fTargetLoad));
            } catch (const Exception&) {
                // Shrinking is an optimisation: the map stays correct with its larger table.
            }
        }
        if (check && m_checkConsistency)
            AssertConsist();
    }

    // Links a node into the list of a table: as the only node, at the front of the list for an empty
    // bin, or just before the bin's first node.
    static void Link(CNode** ppBins, CNode*& pHeadBinHead, CNode*& pTailBinTail, CNode* node, uint32_t iBin) {
        // Both insertion points keep each bin's nodes consecutive. The tail changes only for the
        // first node, since the other cases insert ahead of an existing one.
        CNode* pOldBinHead = ppBins[iBin];
        if (pHeadBinHead == nullptr) {
            NETKIT_ASSERT(NODEALLOC::Source, pOldBinHead == NULL);
            node->m_pPrev = nullptr;
            node->m_pNext = nullptr;
            pHeadBinHead = node;
            pTailBinTail = node;
        } else if (pOldBinHead == nullptr) {
            node->m_pPrev = nullptr;
            node->m_pNext = pHeadBinHead;
            pHeadBinHead->m_pPrev = node;
            pHeadBinHead = node;
        } else {
            node->m_pNext = pOldBinHead;
            node->m_pPrev = pOldBinHead->m_pPrev;
            if (pOldBinHead->m_pPrev != nullptr)
                pOldBinHead->m_pPrev->m_pNext = node;
            else
                pHeadBinHead = node;
            pOldBinHead->m_pPrev = node;
        }
        ppBins[iBin] = node;
    }

    static COUNT Level(uint32_t nBins, float load) {
        float product = static_cast<float>(nBins) * load;
        // Converting a product too large for COUNT would be undefined, so it is clamped; the
        // negated comparison sends NaN the same way.
        if (!(product < static_cast<float>(std::numeric_limits<COUNT>::max())))
            return std::numeric_limits<COUNT>::max();
        return product > 0.0f ? static_cast<COUNT>(product) : 0;
    }

    void UpdateRehashThresholds() {
        // For 17 bins and the default loads, 17 * 2.25 = 38.25 gives 38, and 17 * 0.25 = 4.25
        // gives a low level of 4, which the test below turns into 0.
        m_nHighRehashCount = Level(m_nBins, m_fHighLoad);
        m_nLowRehashCount = Level(m_nBins, m_fLowLoad);
        // The count cannot fall below 0, so small tables are not shrunk automatically.
        if (m_nLowRehashCount < 17)
            m_nLowRehashCount = 0;
    }

    // Null until a table is allocated; each entry is the first node of its bin, or null for an
    // empty bin.
    CNode** m_ppBins;
    CNode* m_pHeadBinHead;
    CNode* m_pTailBinTail;
    COUNT m_nElements;
    uint32_t m_nBins;
    float m_fTargetLoad;
    float m_fLowLoad;
    float m_fHighLoad;
    COUNT m_nHighRehashCount;
    COUNT m_nLowRehashCount;
    uint32_t m_nLockCount;
    // Has to keep the same memory source while nodes exist, because FreeNode returns each node
    // through it.
    NODEALLOC m_nodeAlloc;
};

} // namespace Netkit
