#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace Engine {

// Doubly linked list whose nodes live in one growable pool and are addressed by node index. A node index
// stays valid for the life of its element, whatever happens to other nodes, so others keep it (IndexTo,
// the task queue's removal list). Node 0 is never used: index 0 means "none" in head, tail, free head and
// the links. Every other node is on the used chain (head..tail) or the free chain (free head onwards).
//
// Growth: 3, 7, 15, 31 ... nodes (x2, or x1.2 once the pool holds 1 MiB); freed nodes are reused most
// recent first. The fields are public for reading; change them only through the operations.
// One thread at a time.
template <class T> class ListOf {
public:
    using ElementType = T;

    struct Node {
        // Constructed only while the node is not free (Allocate .. FreeItem).
        union {
            T element;
        };
        uint32_t link; // bit 0: on the free chain; bits 1-31: previous node (0 = none)
        int32_t next;  // next node (0 = none)

        Node() noexcept {}
        ~Node() {}
    };

    uint32_t count = 0; // linked elements
    int32_t head = 0;
    int32_t tail = 0;
    int32_t freeHead = 0;
    uint32_t capacity = 0; // nodes in the pool, node 0 included
    Node* nodes = nullptr;

    ListOf() noexcept = default;

    ListOf(const ListOf& other) { CopyConstruct(other); }

    ListOf(ListOf&& other) noexcept { Swap(other); }

    ~ListOf() { ResetIntern(); }

    // ResetIntern, then CopyConstruct; the copy is made first so that `other` may live in an element.
    ListOf& operator=(const ListOf& other) {
        if (this != &other) {
            ListOf copy(other);
            Swap(copy);
        }
        return *this;
    }

    ListOf& operator=(ListOf&& other) noexcept {
        if (this != &other) {
            ListOf taken(std::move(other));
            Swap(taken);
        }
        return *this;
    }

    void Swap(ListOf& other) noexcept {
        std::swap(count, other.count);
        std::swap(head, other.head);
        std::swap(tail, other.tail);
        std::swap(freeHead, other.freeHead);
        std::swap(capacity, other.capacity);
        std::swap(nodes, other.nodes);
    }

    T& Item(int index) { return nodes[index].element; }
    const T& Item(int index) const { return nodes[index].element; }
    int Next(int index) const { return nodes[index].next; }
    int Previous(int index) const { return static_cast<int>(nodes[index].link >> 1); }
    bool IsFree(int index) const { return (nodes[index].link & 1u) != 0; }

    // Takes a node from the free chain (growing the pool when there is none), value-initialises its
    // element and returns its index. The node is not linked yet and count is unchanged.
    int Allocate() {
        int index = TakeFreeNode();
        ::new (static_cast<void*>(&nodes[index].element)) T();
        return index;
    }

    void LinkTail(int index) {
        SetPrevious(index, tail);
        nodes[index].next = 0;
        if (tail != 0) {
            nodes[tail].next = index;
        } else {
            head = index;
        }
        tail = index;
        ++count;
    }

    void LinkHead(int index) {
        SetPrevious(index, 0);
        nodes[index].next = head;
        if (head != 0) {
            SetPrevious(head, index);
        } else {
            tail = index;
        }
        head = index;
        ++count;
    }

    // Links `index` behind the linked node `neighbour`.
    void LinkAfter(int neighbour, int index) {
        int after = nodes[neighbour].next;
        SetPrevious(index, neighbour);
        nodes[index].next = after;
        if (after != 0) {
            SetPrevious(after, index);
        } else {
            tail = index;
        }
        nodes[neighbour].next = index;
        ++count;
    }

    // Links `index` in front of the linked node `neighbour`.
    void LinkBefore(int neighbour, int index) {
        int before = Previous(neighbour);
        SetPrevious(index, before);
        nodes[index].next = neighbour;
        SetPrevious(neighbour, index);
        if (before != 0) {
            nodes[before].next = index;
        } else {
            head = index;
        }
        ++count;
    }

    // Insertions return the new node's index. The element is copied before the pool can grow, so it may
    // be one of this list's own elements.
    int InsertTail(const T& element) {
        int index = AllocateWith(element);
        LinkTail(index);
        return index;
    }

    int InsertTail(T&& element) {
        int index = AllocateWith(std::move(element));
        LinkTail(index);
        return index;
    }

    int InsertHead(const T& element) {
        int index = AllocateWith(element);
        LinkHead(index);
        return index;
    }

    int InsertAfter(int neighbour, const T& element) {
        int index = AllocateWith(element);
        LinkAfter(neighbour, index);
        return index;
    }

    // Takes a linked node out of the used chain; its element and its own links stay until FreeItem.
    void UnLink(int index) {
        assert(index > 0 && static_cast<uint32_t>(index) < capacity && !IsFree(index));
        int before = Previous(index);
        int after = nodes[index].next;
        if (before != 0) {
            nodes[before].next = after;
        } else {
            head = after;
        }
        if (after != 0) {
            SetPrevious(after, before);
        } else {
            tail = before;
        }
        --count;
    }

    // Releases the element of an unlinked node and puts the node at the front of the free chain. A free
    // node or an index outside the pool is ignored. The element is released after the list is consistent,
    // so its destructor may use this list.
    void FreeItem(int index) {
        if (index <= 0 || static_cast<uint32_t>(index) >= capacity || IsFree(index)) {
            assert(!"FreeItem on a node that is not allocated");
            return;
        }
        Node& node = nodes[index];
        [[maybe_unused]] T released(std::move(node.element));
        node.element.~T();
        PushFree(index);
    }

    // Unlinks and frees every element equal to `element` (references: sharing its block), head to tail.
    // True when at least one was removed. The removed elements are released at the end.
    bool RemoveFound(const T& element) {
        T key(element);
        ListOf released;
        for (int index = head; index != 0;) {
            int after = nodes[index].next;
            if (nodes[index].element == key) {
                UnLink(index);
                released.InsertTail(std::move(nodes[index].element));
                FreeItem(index);
            }
            index = after;
        }
        return released.count != 0;
    }

    // True for a node that is allocated and whose previous links lead to head.
    bool IsValidIndex(int index) const {
        if (index <= 0 || static_cast<uint32_t>(index) >= capacity || IsFree(index)) {
            return false;
        }
        int node = index;
        for (uint32_t steps = 0; steps < capacity && Previous(node) != 0; ++steps) {
            node = Previous(node);
        }
        return node == head;
    }

    // At least `usable` usable nodes (the pool then has usable + 1 nodes). New nodes go behind the free
    // chain in increasing order.
    void Reserve(int usable) {
        if (usable <= 0 || static_cast<uint64_t>(capacity) >= static_cast<uint64_t>(usable) + 1) {
            return;
        }
        uint32_t oldCapacity = capacity;
        uint32_t newCapacity = static_cast<uint32_t>(usable) + 1;
        Node* fresh = NewPool(newCapacity);
        fresh[0].link = 0;
        fresh[0].next = 0;
        for (uint32_t i = 1; i < oldCapacity; ++i) {
            fresh[i].link = nodes[i].link;
            fresh[i].next = nodes[i].next;
            if ((nodes[i].link & 1u) == 0) {
                ::new (static_cast<void*>(&fresh[i].element)) T(std::move(nodes[i].element));
                nodes[i].element.~T();
            }
        }
        uint32_t first = oldCapacity == 0 ? 1 : oldCapacity;
        int lastFree = 0;
        for (int index = freeHead; index != 0; index = nodes[index].next) {
            lastFree = index;
        }
        for (uint32_t i = first; i < newCapacity; ++i) {
            uint32_t previous = i == first ? static_cast<uint32_t>(lastFree) : i - 1;
            fresh[i].link = (previous << 1) | 1u;
            fresh[i].next = i + 1 < newCapacity ? static_cast<int32_t>(i + 1) : 0;
        }
        if (lastFree != 0) {
            fresh[lastFree].next = static_cast<int32_t>(first);
        } else {
            freeHead = static_cast<int32_t>(first);
        }
        DeletePool(nodes, oldCapacity);
        nodes = fresh;
        capacity = newCapacity;
    }

    // Releases every element (linked ones head to tail), frees the pool, all fields 0. The list is emptied
    // before any element is released, so destructors that insert into it get a fresh pool.
    void ResetIntern() {
        Node* old = std::exchange(nodes, nullptr);
        uint32_t oldCapacity = std::exchange(capacity, 0);
        int index = std::exchange(head, 0);
        count = 0;
        tail = 0;
        freeHead = 0;
        if (old == nullptr) {
            return;
        }
        while (index != 0) {
            int after = old[index].next;
            old[index].element.~T();
            old[index].link |= 1u;
            index = after;
        }
        // Nodes allocated but not linked (between Allocate and a link, or UnLink and FreeItem).
        for (uint32_t i = 1; i < oldCapacity; ++i) {
            if ((old[i].link & 1u) == 0) {
                old[i].element.~T();
            }
        }
        DeletePool(old, oldCapacity);
    }

    // Becomes a copy with the same capacity and node indices: elements copied (references shared), both
    // chains and the free flags as in `other`.
    void CopyConstruct(const ListOf& other) {
        if (this == &other) {
            return;
        }
        ResetIntern();
        if (other.nodes == nullptr) {
            return;
        }
        Node* fresh = NewPool(other.capacity);
        uint32_t i = 0;
        try {
            for (; i < other.capacity; ++i) {
                fresh[i].link = other.nodes[i].link;
                fresh[i].next = other.nodes[i].next;
                if (i != 0 && (other.nodes[i].link & 1u) == 0) {
                    ::new (static_cast<void*>(&fresh[i].element)) T(other.nodes[i].element);
                }
            }
        } catch (...) {
            for (uint32_t j = 1; j < i; ++j) {
                if ((fresh[j].link & 1u) == 0) {
                    fresh[j].element.~T();
                }
            }
            DeletePool(fresh, other.capacity);
            throw;
        }
        nodes = fresh;
        capacity = other.capacity;
        count = other.count;
        head = other.head;
        tail = other.tail;
        freeHead = other.freeHead;
    }

    // Iteration over the linked elements, head to tail. Unlinking the current node ends the walk early
    // (its next link is kept, so it does not break it); prefer the index loop when removing.
    template <class List, class Value> class BasicIterator {
    public:
        BasicIterator(List* list, int index) : list_(list), index_(index) {}
        Value& operator*() const { return list_->nodes[index_].element; }
        Value* operator->() const { return &list_->nodes[index_].element; }
        BasicIterator& operator++() {
            index_ = list_->nodes[index_].next;
            return *this;
        }
        bool operator==(const BasicIterator& other) const { return index_ == other.index_; }
        int Index() const { return index_; }

    private:
        List* list_;
        int index_;
    };
    using Iterator = BasicIterator<ListOf, T>;
    using ConstIterator = BasicIterator<const ListOf, const T>;

    Iterator begin() { return Iterator(this, head); }
    Iterator end() { return Iterator(this, 0); }
    ConstIterator begin() const { return ConstIterator(this, head); }
    ConstIterator end() const { return ConstIterator(this, 0); }

private:
    static constexpr uint64_t kLargePoolBytes = uint64_t{1} << 20;

    static Node* NewPool(uint32_t size) {
        Node* pool = std::allocator<Node>().allocate(size);
        for (uint32_t i = 0; i < size; ++i) {
            ::new (static_cast<void*>(pool + i)) Node();
        }
        return pool;
    }

    static void DeletePool(Node* pool, uint32_t size) {
        if (pool != nullptr) {
            std::allocator<Node>().deallocate(pool, size);
        }
    }

    void SetPrevious(int index, int previous) {
        nodes[index].link = (nodes[index].link & 1u) | (static_cast<uint32_t>(previous) << 1);
    }

    void Grow() {
        uint64_t next = 0;
        if (static_cast<uint64_t>(capacity) * sizeof(Node) >= kLargePoolBytes) {
            float grown = static_cast<float>(capacity) * 1.2f;
            next = static_cast<uint64_t>(grown);
        } else {
            next = static_cast<uint64_t>(capacity) * 2;
        }
        if (next == 0) {
            next = 2;
        }
        if (next > INT32_MAX - 1) {
            next = INT32_MAX - 1;
        }
        Reserve(static_cast<int>(next));
    }

    // A node off the free chain, not free-flagged, unlinked; its element is not constructed yet.
    int TakeFreeNode() {
        if (freeHead == 0) {
            Grow();
        }
        int index = freeHead;
        Node& node = nodes[index];
        freeHead = node.next;
        if (freeHead != 0) {
            SetPrevious(freeHead, 0);
        }
        node.link = 0;
        node.next = 0;
        return index;
    }

    template <class U> int AllocateWith(U&& element) {
        if (freeHead == 0) {
            T value(std::forward<U>(element));
            int index = TakeFreeNode();
            ::new (static_cast<void*>(&nodes[index].element)) T(std::move(value));
            return index;
        }
        int index = TakeFreeNode();
        ::new (static_cast<void*>(&nodes[index].element)) T(std::forward<U>(element));
        return index;
    }

    void PushFree(int index) {
        nodes[index].link = 1u;
        nodes[index].next = freeHead;
        if (freeHead != 0) {
            SetPrevious(freeHead, index);
        }
        freeHead = index;
    }
};

} // namespace Engine
