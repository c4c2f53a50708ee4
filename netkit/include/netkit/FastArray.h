/*
 * Holds a contiguous run of elements that grows on demand, in one of two modes fixed at compile
 * time by RAWCOPY. Length changes go through SetCount, which asks RecommendedCapacity for a size,
 * obtains a block and sets m_Length and m_Capacity; the full release in ReleaseBuffer is the
 * exception. Insertion calls SetCount first and then opens its gap, while removal closes the gap
 * first and then shrinks. Blocks come from and return to the allocator that m_Heap selects, so
 * m_Heap has to stay the same while a buffer exists.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

#include "netkit/Exception.h"
#include "netkit/FastHeap.h"
#include "netkit/KitAssert.h"

namespace Netkit {

// Selects how much spare room RecommendedCapacity adds; a change of policy does not touch a buffer
// that already exists.
enum GrowPolicy { GrowPolicy_Proportional = 0, GrowPolicy_Eager = 1, GrowPolicy_Exact = 2 };

[[noreturn]] void ThrowMemoryAllocationFailure();

// Growable array of T. RAWCOPY arrays move their elements as bytes and never construct or destroy them;
// the others copy-construct into a new buffer when growing. INDEX is the signed type of counts and indexes.
// The buffer comes from m_Heap when it is set, else from the process heap. A failed allocation leaves the
// array exactly as it was.
template <typename T, bool RAWCOPY = true, typename INDEX = int> class CFastArray {
public:
    CFastArray()
        : m_Heap(nullptr), m_Data(nullptr), m_Length(0), m_Capacity(0), m_MinCapacity(0),
          m_GrowPolicy(GrowPolicy_Proportional) {}
    // Delegating completes the object first, so if InsertRange throws, the destructor still runs
    // and frees any buffer.
    CFastArray(const T* data, INDEX count) : CFastArray() { InsertRange(0, data, count); }
    // Takes the source's heap and grow policy, then copies every element.
    CFastArray(const CFastArray& src)
        : m_Heap(src.m_Heap), m_Data(nullptr), m_Length(0), m_Capacity(0), m_MinCapacity(0),
          m_GrowPolicy(src.m_GrowPolicy) {
        src.CopyRangeTo(*this, 0, src.m_Length);
    }
    // Copies elements only: the target keeps its own heap, grow policy and minimum capacity.
    CFastArray& operator=(const CFastArray& src) {
        if (this != &src)
            src.CopyRangeTo(*this, 0, src.m_Length);
        return *this;
    }
    virtual ~CFastArray() { ReleaseBuffer(); }

    INDEX GetCount() const { return m_Length; }
    INDEX GetCapacity() const { return m_Capacity; }
    bool IsEmpty() const { return m_Length == 0; }
    // The elements; null while the array is empty.
    T* GetData() { return m_Length > 0 ? m_Data : nullptr; }
    const T* GetData() const { return m_Length > 0 ? m_Data : nullptr; }
    // Unlike GetData, this can be non-null for an empty array that kept its buffer; it then equals
    // end(), so loops do nothing.
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Length; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Length; }

    CFastHeap* GetHeap() const { return m_Heap; }
    // A heap can be chosen only while the array has no buffer.
    void UseHeap(CFastHeap* heap) {
        // Tests the buffer, not the length: after Clear the block remains and must go back to the
        // allocator that supplied it. ClearAndFreeBuffer lifts the restriction.
        if (m_Data != nullptr && heap != m_Heap)
            ThrowInvalidArgument();
        m_Heap = heap;
    }
    INDEX GetMinCapacity() const { return m_MinCapacity; }
    // Acts as a floor on the capacity chosen at the next growth; nothing is allocated here.
    void SetMinCapacity(INDEX minCapacity) { m_MinCapacity = minCapacity; }
    int32_t GetGrowPolicy() const { return m_GrowPolicy; }
    // The value is not checked here; one outside GrowPolicy throws when the array next has to
    // grow.
    void SetGrowPolicy(int32_t policy) { m_GrowPolicy = policy; }

    T& operator[](INDEX index) { return ElementAt(index); }
    const T& operator[](INDEX index) const { return ElementAt(index); }
    T& ElementAt(INDEX index) {
        if (index < 0 || index >= m_Length)
            ThrowIndexOutOfRange();
        return m_Data[index];
    }
    const T& ElementAt(INDEX index) const {
        if (index < 0 || index >= m_Length)
            ThrowIndexOutOfRange();
        return m_Data[index];
    }

    // Shrinking keeps the buffer. Elements added in RAWCOPY mode are left uninitialised for the
    // caller to fill; in the other mode they are built with T().
    void SetCount(INDEX n) {
        if (n < 0)
            ThrowInvalidArgument();
        if (n == m_Length)
            return;
        if (n <= m_Capacity) {
            // m_Length changes only after this step, so if a constructor throws, the old length
            // still describes the live elements.
            if constexpr (!RAWCOPY) {
                if (n > m_Length)
                    ConstructRange(m_Data, m_Length, n);
                else
                    DestroyRange(m_Data, n, m_Length);
            }
            m_Length = n;
            return;
        }
        INDEX capacity = RecommendedCapacity(n);
        if constexpr (RAWCOPY) {
            // The result stays out of m_Data until the null check, because a failed realloc leaves
            // the old block in place and m_Data must still point at it.
            T* grown = static_cast<T*>(m_Data == nullptr ? AllocBytes(ByteSize(capacity))
                                                         : ReallocBytes(m_Data, ByteSize(capacity)));
            if (grown == nullptr)
                ThrowMemoryAllocationFailure();
            m_Data = grown;
        } else {
            T* fresh = static_cast<T*>(AllocBytes(ByteSize(capacity)));
            if (fresh == nullptr)
                ThrowMemoryAllocationFailure();
            // Counts the elements copied so far, so the handler destroys exactly those;
            // ConstructRange undoes its own partial work before rethrowing.
            INDEX copied = 0;
            try {
                for (; copied < m_Length; ++copied)
                    new (&fresh[copied]) T(m_Data[copied]);
                ConstructRange(fresh, m_Length, n);
            } catch (...) {
                DestroyRange(fresh, 0, copied);
                FreeBytes(fresh);
                throw;
            }
            // The old elements go only once every new one exists, so a throwing constructor leaves
            // the array unchanged.
            DestroyRange(m_Data, 0, m_Length);
            if (m_Data != nullptr)
                FreeBytes(m_Data);
            m_Data = fresh;
        }
        m_Capacity = capacity;
        m_Length = n;
    }

    void Clear() { SetCount(0); }

    void Add(const T& value) {
        if constexpr (RAWCOPY) {
            T copy = value; // value may live in the buffer that growing moves
            InsertRange(m_Length, &copy, 1);
        } else {
            // The local copy also keeps InsertRange off its overlap path, which would build a
            // temporary array for one element.
            T copy(value);
            InsertRange(m_Length, &copy, 1);
        }
    }
    void AddRange(const T* src, INDEX count) { InsertRange(m_Length, src, count); }
    void Insert(INDEX at, const T& value) {
        T copy(value);
        InsertRange(at, &copy, 1);
    }

    // indexAt may equal m_Length, which appends. A count of zero returns before src is looked at,
    // so null is accepted with it.
    void InsertRange(INDEX indexAt, const T* src, INDEX count) {
        if (count < 0 || indexAt < 0 || indexAt > m_Length)
            ThrowInvalidArgument();
        if (count == 0)
            return;
        if (src == nullptr)
            ThrowInvalidArgument();
        // Written as a subtraction because m_Length + count could overflow the signed INDEX.
        if (count > std::numeric_limits<INDEX>::max() - m_Length)
            ThrowInvalidArgument();
        if (m_Data != nullptr &&
            reinterpret_cast<uintptr_t>(src) < reinterpret_cast<uintptr_t>(m_Data + m_Capacity) &&
            reinterpret_cast<uintptr_t>(src + count) > reinterpret_cast<uintptr_t>(m_Data)) {
            // The source lies in this array's own buffer, which growing may move.
            CFastArray copy(src, count);
            // The temporary has its own block, so the nested call cannot enter this branch again.
            InsertRange(indexAt, copy.m_Data, count);
            return;
        }
        INDEX oldLength = m_Length;
        SetCount(oldLength + count);
        // Inserting 2 elements at index 1 of 5 makes the length 7 and moveAmount 4: old elements 1
        // to 4 move to 3 to 6, and slots 1 and 2 take the source.
        INDEX moveAmount = oldLength - indexAt;
        NETKIT_ASSERT_TEXT("FastArray", indexAt + count + moveAmount <= m_Length,
                           "indexAt+count+moveAmount<=m_Length");
        if constexpr (RAWCOPY) {
            // The old and new places overlap when moveAmount exceeds count, hence memmove; src was
            // shown above to lie outside the buffer, so memcpy is enough for it.
            if (moveAmount > 0)
                std::memmove(static_cast<void*>(m_Data + indexAt + count),
                             static_cast<const void*>(m_Data + indexAt), ByteSize(moveAmount));
            std::memcpy(static_cast<void*>(m_Data + indexAt), static_cast<const void*>(src), ByteSize(count));
        } else {
            // Runs from the back so that each element is read before it is overwritten. SetCount
            // has already constructed the added slots, which is why plain assignment works.
            for (INDEX i = m_Length - 1; i >= indexAt + count; --i)
                m_Data[i] = m_Data[i - count];
            for (INDEX i = 0; i < count; ++i)
                m_Data[indexAt + i] = src[i];
        }
    }

    void RemoveRange(INDEX indexAt, INDEX count) {
        // A count above m_Length makes the right side negative, so the same test rejects it
        // without an overflow.
        if (indexAt < 0 || count < 0 || indexAt > m_Length - count)
            ThrowInvalidArgument();
        if (count == 0)
            return;
        INDEX tail = m_Length - indexAt - count;
        if constexpr (RAWCOPY) {
            if (tail > 0)
                std::memmove(static_cast<void*>(m_Data + indexAt),
                             static_cast<const void*>(m_Data + indexAt + count), ByteSize(tail));
        } else {
            // Runs forward, since elements move down; SetCount then destroys the leftover copies
            // at the end.
            for (INDEX i = 0; i < tail; ++i)
                m_Data[indexAt + i] = m_Data[indexAt + count + i];
        }
        SetCount(m_Length - count);
    }
    void RemoveAt(INDEX index) { RemoveRange(index, 1); }

    // Sets dest's length to count and copies the elements [from, from + count) into it.
    void CopyRangeTo(CFastArray& dest, INDEX from, INDEX count) const {
        if (from < 0 || count < 0 || from > m_Length - count)
            ThrowInvalidArgument();
        // Copying a range onto itself trims in place: for a b c d with from 1 and count 2,
        // RemoveRange leaves b c d and SetCount leaves b c.
        if (&dest == this) {
            const_cast<CFastArray*>(this)->RemoveRange(0, from);
            dest.SetCount(count);
            return;
        }
        dest.SetCount(count);
        if (count == 0)
            return;
        if constexpr (RAWCOPY) {
            std::memcpy(static_cast<void*>(dest.m_Data), static_cast<const void*>(m_Data + from),
                        ByteSize(count));
        } else {
            for (INDEX i = 0; i < count; ++i)
                dest.m_Data[i] = m_Data[from + i];
        }
    }
    void CopyTo(CFastArray& dest) const { CopyRangeTo(dest, 0, m_Length); }

    bool Equals(const CFastArray& other) const {
        if (m_Length != other.m_Length)
            return false;
        for (INDEX i = 0; i < m_Length; ++i)
            if (!(m_Data[i] == other.m_Data[i]))
                return false;
        return true;
    }

    // Empties the array and gives its buffer back.
    void ClearAndFreeBuffer() { ReleaseBuffer(); }

protected:
    CFastHeap* m_Heap;
    T* m_Data;
    // Elements [0, m_Length) are live; m_Length never exceeds m_Capacity, and both are 0 while
    // m_Data is null.
    INDEX m_Length;
    INDEX m_Capacity;
    INDEX m_MinCapacity;
    int32_t m_GrowPolicy;

private:
    // The step comes from the current length, not from n. Proportional growth from 100 to 101
    // elements adds 100 / 8 = 12 and returns 113; the step is 4 below 40 elements and stays at
    // 1024 from 8192 on.
    INDEX RecommendedCapacity(INDEX n) const {
        int64_t length = static_cast<int64_t>(m_Length);
        int64_t wanted;
        switch (m_GrowPolicy) {
        case GrowPolicy_Proportional: {
            int64_t step = length / 8;
            step = step < 4 ? 4 : (step > 1024 ? 1024 : step);
            wanted = static_cast<int64_t>(n) + step;
            break;
        }
        // Has a larger minimum step and no upper limit: growing from 100 to 101 elements returns
        // 117.
        case GrowPolicy_Eager: {
            int64_t step = length / 8;
            wanted = static_cast<int64_t>(n) + (step < 16 ? 16 : step);
            break;
        }
        case GrowPolicy_Exact:
            wanted = static_cast<int64_t>(n);
            break;
        default:
            ThrowInvalidArgument();
        }
        if (wanted < static_cast<int64_t>(m_MinCapacity))
            wanted = static_cast<int64_t>(m_MinCapacity);
        int64_t limit = static_cast<int64_t>(std::numeric_limits<INDEX>::max());
        return static_cast<INDEX>(wanted > limit ? limit : wanted);
    }

    static size_t ByteSize(INDEX count) {
        // Checked by division because the multiplication could wrap and yield a block too small
        // for the count.
        if (static_cast<uint64_t>(count) > SIZE_MAX / sizeof(T))
            ThrowMemoryAllocationFailure();
        return static_cast<size_t>(count) * sizeof(T);
    }

    void* AllocBytes(size_t bytes) {
        if (m_Heap != nullptr)
            return m_Heap->Alloc(bytes);
        // malloc(0) may return null, which SetCount would take for a failed allocation.
        return std::malloc(bytes == 0 ? 1 : bytes);
    }
    void* ReallocBytes(void* block, size_t bytes) {
        if (m_Heap != nullptr)
            return m_Heap->Realloc(block, bytes);
        return std::realloc(block, bytes == 0 ? 1 : bytes);
    }
    void FreeBytes(void* block) {
        if (m_Heap != nullptr)
            m_Heap->Free(block);
        else
            std::free(block);
    }

    // Builds the whole range or nothing: when a constructor throws, the elements already built
    // here are destroyed.
    static void ConstructRange(T* data, INDEX from, INDEX to) {
        INDEX i = from;
        try {
            for (; i < to; ++i)
                new (&data[i]) T();
        } catch (...) {
            DestroyRange(data, from, i);
            throw;
        }
    }
    static void DestroyRange(T* data, INDEX from, INDEX to) {
        for (INDEX i = from; i < to; ++i)
            data[i].~T();
    }

    // Heap, grow policy and minimum capacity survive, so the array can be filled again; a second
    // call finds m_Data null and does nothing.
    void ReleaseBuffer() {
        if (m_Data == nullptr)
            return;
        if constexpr (!RAWCOPY)
            DestroyRange(m_Data, 0, m_Length);
        FreeBytes(m_Data);
        m_Data = nullptr;
        m_Length = 0;
        m_Capacity = 0;
    }
};

} // namespace Netkit
