#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "netkit/Exception.h"
#include "netkit/KitAssert.h"
#include "netkit/KitElementTraits.h"

namespace Netkit {

[[noreturn]] void ThrowMemoryAllocationFailure();

// Doubly linked list whose removed nodes are kept for later insertions, so that a queue which fills and
// drains repeatedly stops allocating. Misuse is a programming error and stops the process.
template <typename T, typename INDEX = intptr_t, typename TRAITS = CKitElementTraits<T>> class CFastList2 {
public:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        T data;
    };
    typedef CNode* Position;

    CFastList2() : m_pHead(nullptr), m_pTail(nullptr), m_nCount(0), m_pFreeNodes(nullptr) {}
    CFastList2(const CFastList2& other) : CFastList2() { AddTailList(other); }
    CFastList2& operator=(const CFastList2& other) {
        if (this != &other) {
            RemoveAll();
            AddTailList(other);
        }
        return *this;
    }
    ~CFastList2() {
        RemoveAll();
        FreeSpareNodes();
    }

    INDEX GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    Position GetHeadPosition() const { return m_pHead; }
    Position GetTailPosition() const { return m_pTail; }
    T& GetHead() {
        NETKIT_ASSERT("FastList2", m_pHead != NULL);
        return m_pHead->data;
    }
    T& GetTail() {
        NETKIT_ASSERT("FastList2", m_pTail != NULL);
        return m_pTail->data;
    }
    T& GetAt(Position pos) {
        NETKIT_ASSERT("FastList2", pos != NULL);
        return pos->data;
    }
    // Returns the element at pos and moves pos to the next node (null after the last).
    T& GetNext(Position& pos) {
        NETKIT_ASSERT("FastList2", pos != NULL);
        CNode* node = pos;
        pos = node->pNext;
        return node->data;
    }
    T& GetPrev(Position& pos) {
        NETKIT_ASSERT("FastList2", pos != NULL);
        CNode* node = pos;
        pos = node->pPrev;
        return node->data;
    }

    Position AddHead(const T& element) {
        CNode* node = NewNode(element, nullptr, m_pHead);
        if (m_pHead != nullptr)
            m_pHead->pPrev = node;
        else
            m_pTail = node;
        m_pHead = node;
        return node;
    }
    Position AddTail(const T& element) {
        CNode* node = NewNode(element, m_pTail, nullptr);
        if (m_pTail != nullptr)
            m_pTail->pNext = node;
        else
            m_pHead = node;
        m_pTail = node;
        return node;
    }
    void AddTailList(const CFastList2& other) {
        for (CNode* node = other.m_pHead; node != nullptr; node = node->pNext)
            AddTail(node->data);
    }

    Position InsertBefore(Position pos, const T& element) {
        if (pos == nullptr)
            return AddHead(element);
        CNode* pOldNode = pos;
        CNode* node = NewNode(element, pOldNode->pPrev, pOldNode);
        if (pOldNode->pPrev != nullptr) {
            pOldNode->pPrev->pNext = node;
        } else {
            NETKIT_ASSERT("FastList2", pOldNode == m_pHead);
            m_pHead = node;
        }
        pOldNode->pPrev = node;
        return node;
    }
    Position InsertAfter(Position pos, const T& element) {
        if (pos == nullptr)
            return AddTail(element);
        CNode* pOldNode = pos;
        CNode* node = NewNode(element, pOldNode, pOldNode->pNext);
        if (pOldNode->pNext != nullptr) {
            pOldNode->pNext->pPrev = node;
        } else {
            NETKIT_ASSERT("FastList2", pOldNode == m_pTail);
            m_pTail = node;
        }
        pOldNode->pNext = node;
        return node;
    }

    T RemoveHead() {
        NETKIT_ASSERT("FastList2", m_pHead != NULL);
        CNode* pOldNode = m_pHead;
        T element(pOldNode->data);
        m_pHead = pOldNode->pNext;
        if (m_pHead != nullptr)
            m_pHead->pPrev = nullptr;
        else
            m_pTail = nullptr;
        FreeNode(pOldNode);
        return element;
    }
    T RemoveTail() {
        NETKIT_ASSERT("FastList2", m_pTail != NULL);
        CNode* pOldNode = m_pTail;
        T element(pOldNode->data);
        m_pTail = pOldNode->pPrev;
        if (m_pTail != nullptr)
            m_pTail->pNext = nullptr;
        else
            m_pHead = nullptr;
        FreeNode(pOldNode);
        return element;
    }
    void RemoveAt(Position pos) {
        NETKIT_ASSERT("FastList2", pos != NULL);
        CNode* pOldNode = pos;
        if (pOldNode == m_pHead) {
            m_pHead = pOldNode->pNext;
        } else {
            NETKIT_ASSERT("FastList2", pOldNode->pPrev != NULL);
            pOldNode->pPrev->pNext = pOldNode->pNext;
        }
        if (pOldNode == m_pTail) {
            m_pTail = pOldNode->pPrev;
        } else {
            NETKIT_ASSERT("FastList2", pOldNode->pNext != NULL);
            pOldNode->pNext->pPrev = pOldNode->pPrev;
        }
        FreeNode(pOldNode);
    }
    void RemoveAll() {
        while (m_pHead != nullptr) {
            CNode* node = m_pHead;
            m_pHead = node->pNext;
            FreeNode(node);
        }
        m_pTail = nullptr;
        NETKIT_ASSERT("FastList2", m_nCount == 0);
    }

    Position Find(const T& value, Position startAfter = nullptr) const {
        for (CNode* node = startAfter != nullptr ? startAfter->pNext : m_pHead; node != nullptr;
             node = node->pNext)
            if (TRAITS::CompareElements(node->data, value))
                return node;
        return nullptr;
    }

    // Gives the recycled nodes back to the process heap.
    void FreeSpareNodes() {
        while (m_pFreeNodes != nullptr) {
            CNode* node = m_pFreeNodes;
            m_pFreeNodes = node->pNext;
            std::free(node);
        }
    }
    INDEX GetSpareNodeCount() const {
        INDEX count = 0;
        for (CNode* node = m_pFreeNodes; node != nullptr; node = node->pNext)
            ++count;
        return count;
    }

private:
    CNode* NewNode(const T& element, CNode* prev, CNode* next) {
        CNode* node = m_pFreeNodes;
        bool recycled = node != nullptr;
        if (recycled) {
            m_pFreeNodes = node->pNext;
        } else {
            node = static_cast<CNode*>(std::malloc(sizeof(CNode)));
            if (node == nullptr)
                ThrowMemoryAllocationFailure();
        }
        try {
            new (&node->data) T(element);
        } catch (...) {
            node->pNext = m_pFreeNodes;
            m_pFreeNodes = node;
            throw;
        }
        node->pPrev = prev;
        node->pNext = next;
        ++m_nCount;
        return node;
    }
    void FreeNode(CNode* node) {
        CallDestructor(node->data);
        node->pNext = m_pFreeNodes;
        node->pPrev = nullptr;
        m_pFreeNodes = node;
        NETKIT_ASSERT("FastList2", m_nCount > 0);
        --m_nCount;
    }

    CNode* m_pHead;
    CNode* m_pTail;
    INDEX m_nCount;
    CNode* m_pFreeNodes;
};

} // namespace Netkit
