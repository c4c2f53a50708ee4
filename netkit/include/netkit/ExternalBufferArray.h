/*
 * Gives array operations over memory that someone else owns, as ByteArrayPtr does for lent message
 * buffers. InitBuffer starts a view with count 0, AddRange or SetCount fills it up to the
 * capacity, and UninitBuffer ends it. The owner must keep the memory alive in between.
 */
#pragma once

#include <cstring>

#include "netkit/Exception.h"

namespace Netkit {

// Array over a buffer lent by its owner; it never grows beyond the lent capacity and never frees it.
template <typename T, bool RAWCOPY = true, typename INDEX = int> class CArrayWithExternalBuffer {
public:
    CArrayWithExternalBuffer() : m_Data(nullptr), m_Length(0), m_Capacity(0) {}

    void InitBuffer(T* buffer, INDEX capacity) {
        m_Data = buffer;
        m_Length = 0;
        // A null buffer gets capacity 0 whatever was passed, so SetCount then accepts only 0.
        m_Capacity = buffer != nullptr ? capacity : 0;
    }
    void UninitBuffer() {
        m_Data = nullptr;
        m_Length = 0;
        m_Capacity = 0;
    }
    bool IsNull() const { return m_Data == nullptr; }

    INDEX GetCount() const { return m_Length; }
    INDEX GetCapacity() const { return m_Capacity; }
    T* GetData() { return m_Data; }
    const T* GetData() const { return m_Data; }

    void SetCount(INDEX n) {
        if (n < 0 || n > m_Capacity)
            ThrowInvalidArgument();
        // Elements newly covered are not initialised; they hold whatever the lent memory contains.
        m_Length = n;
    }

    void AddRange(const T* src, INDEX n) {
        if (n < 0)
            ThrowInvalidArgument();
        if (n == 0)
            return;
        if (m_Data == nullptr)
            throw Exception(L"ArrayWithExternalBuffer is uninitialized yet");
        // Compares with the free room because m_Length + n could overflow. With capacity 10 and
        // length 7, n = 3 fits and n = 4 throws before anything is written.
        if (n > m_Capacity - m_Length)
            ThrowInvalidArgument();
        if constexpr (RAWCOPY) {
            std::memmove(static_cast<void*>(m_Data + m_Length), static_cast<const void*>(src), sizeof(T) * n);
        } else {
            for (INDEX i = 0; i < n; ++i)
                m_Data[m_Length + i] = src[i];
        }
        m_Length += n;
    }

    T& operator[](INDEX index) {
        // Bounded by the count, not the capacity, so SetCount must come before writing by index.
        if (index < 0 || index >= m_Length)
            ThrowIndexOutOfRange();
        return m_Data[index];
    }
    const T& operator[](INDEX index) const {
        if (index < 0 || index >= m_Length)
            ThrowIndexOutOfRange();
        return m_Data[index];
    }

private:
    T* m_Data;
    INDEX m_Length;
    INDEX m_Capacity;
};

} // namespace Netkit
