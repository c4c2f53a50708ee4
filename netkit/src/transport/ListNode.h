#pragma once

#include <cstdint>

#include "netkit/Exception.h"

namespace Netkit {

// Intrusive doubly linked list: T derives from CListNode<T> and is in at most one CListOwner at a time.
// A node whose links contradict its list is a broken invariant reported as an exception.
template <typename T> class CListNode {
public:
    class CListOwner {
    public:
        CListOwner() : m_first(nullptr), m_last(nullptr), m_count(0) {}
        // Releases the nodes still held, without checking them.
        ~CListOwner() {
            T* item = m_first;
            while (item != nullptr) {
                CListNode* node = item;
                item = node->m_next;
                node->m_next = nullptr;
                node->m_prev = nullptr;
                node->m_listOwner = nullptr;
            }
        }
        CListOwner(const CListOwner&) = delete;
        CListOwner& operator=(const CListOwner&) = delete;

        T* GetFirst() const { return m_first; }
        T* GetLast() const { return m_last; }
        int64_t GetCount() const { return m_count; }
        bool IsEmpty() const { return m_count == 0; }

        void PushBack(T* item) {
            CListNode* node = item;
            if (node->m_listOwner != nullptr || node->m_next != nullptr || node->m_prev != nullptr)
                ThrowConsistencyProblem(L"PushBack");
            node->m_listOwner = this;
            node->m_prev = m_last;
            if (m_last != nullptr)
                static_cast<CListNode*>(m_last)->m_next = item;
            else
                m_first = item;
            m_last = item;
            ++m_count;
        }

        void Erase(T* item) {
            CListNode* node = item;
            if (node->m_listOwner != this)
                ThrowConsistencyProblem(L"Erase");
            if (node->m_prev == nullptr ? m_first != item
                                        : static_cast<CListNode*>(node->m_prev)->m_next != item)
                ThrowConsistencyProblem(L"Erase");
            if (node->m_next == nullptr ? m_last != item
                                        : static_cast<CListNode*>(node->m_next)->m_prev != item)
                ThrowConsistencyProblem(L"Erase");
            if (node->m_prev != nullptr)
                static_cast<CListNode*>(node->m_prev)->m_next = node->m_next;
            else
                m_first = node->m_next;
            if (node->m_next != nullptr)
                static_cast<CListNode*>(node->m_next)->m_prev = node->m_prev;
            else
                m_last = node->m_prev;
            node->m_next = nullptr;
            node->m_prev = nullptr;
            node->m_listOwner = nullptr;
            --m_count;
        }

    private:
        [[noreturn]] static void ThrowConsistencyProblem(const wchar_t* where) {
            throw Exception(L"CListNode reports a consistency problem at %ls !", where);
        }

        T* m_first;
        T* m_last;
        int64_t m_count;
    };

    CListNode() : m_next(nullptr), m_prev(nullptr), m_listOwner(nullptr) {}
    CListNode(const CListNode&) = delete;
    CListNode& operator=(const CListNode&) = delete;

    T* GetNext() const { return m_next; }
    T* GetPrev() const { return m_prev; }
    CListOwner* GetListOwner() const { return m_listOwner; }

    // Leaves the list that holds this node, if any.
    void UnlinkSelf() {
        if (m_listOwner != nullptr)
            m_listOwner->Erase(static_cast<T*>(this));
    }

private:
    T* m_next;
    T* m_prev;
    CListOwner* m_listOwner;
};

} // namespace Netkit
