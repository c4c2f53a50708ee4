#pragma once

#include <cstring>
#include <type_traits>

#include "netkit/KitAssert.h"

namespace Netkit {

// Array whose first InternalDataSize elements live inside the object, for lists that are usually short.
// Misuse is a programming error and stops the process.
template <int InternalDataSize, typename T, typename ARG = const T&, bool RAWCOPY = true,
          typename INDEX = int>
class CLowFragMemArray {
public:
    CLowFragMemArray()
        : m_pData(nullptr), m_nSize(0), m_nMaxSize(InternalDataSize), m_nGrowBy(0), m_internalData() {}
    CLowFragMemArray(const CLowFragMemArray& other) : CLowFragMemArray() { CopyFrom(other); }
    CLowFragMemArray& operator=(const CLowFragMemArray& other) {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    ~CLowFragMemArray() { FreeHeapBuffer(); }

    INDEX GetSize() const { return m_nSize; }
    INDEX GetCount() const { return m_nSize; }
    INDEX GetCapacity() const { return m_nMaxSize; }
    bool IsEmpty() const { return m_nSize == 0; }
    bool UsesInternalStorage() const { return m_nMaxSize <= InternalDataSize; }
    T* GetData() { return UsesInternalStorage() ? m_internalData : m_pData; }
    const T* GetData() const { return UsesInternalStorage() ? m_internalData : m_pData; }

    void SetSize(INDEX nNewSize, INDEX nGrowBy = -1) {
        NETKIT_ASSERT("LowFragMemArray", nNewSize >= 0);
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if (nNewSize == 0) {
            FreeHeapBuffer();
            m_nSize = 0;
            m_nMaxSize = InternalDataSize;
            return;
        }
        if (nNewSize <= m_nMaxSize) {
            m_nSize = nNewSize;
            return;
        }
        INDEX step = m_nGrowBy;
        if (step == 0) {
            step = m_nSize < 32 ? 4 : m_nSize / 8;
            if (step > 1024)
                step = 1024;
        }
        INDEX nNewMax = m_nMaxSize + step;
        if (nNewMax < nNewSize)
            nNewMax = nNewSize;
        NETKIT_ASSERT("LowFragMemArray", nNewMax > InternalDataSize);
        // Value-initialised, so elements beyond the size never hold indeterminate values.
        T* fresh = new T[static_cast<size_t>(nNewMax)]();
        CopyElements(fresh, GetData(), m_nSize);
        FreeHeapBuffer();
        m_pData = fresh;
        m_nMaxSize = nNewMax;
        m_nSize = nNewSize;
    }
    void SetCount(INDEX n) { SetSize(n); }
    void RemoveAll() { SetSize(0); }

    void SetAt(INDEX nIndex, ARG value) {
        NETKIT_ASSERT("LowFragMemArray", nIndex >= 0 && nIndex < m_nSize);
        GetData()[nIndex] = value;
    }
    void SetAtGrow(INDEX nIndex, ARG value) {
        NETKIT_ASSERT("LowFragMemArray", nIndex >= 0);
        if (nIndex >= m_nSize) {
            T copy = value; // value may live in the storage that growing replaces
            SetSize(nIndex + 1);
            GetData()[nIndex] = copy;
            return;
        }
        GetData()[nIndex] = value;
    }
    INDEX Add(ARG value) {
        INDEX index = m_nSize;
        SetAtGrow(index, value);
        return index;
    }
    T& ElementAt(INDEX nIndex) {
        NETKIT_ASSERT("LowFragMemArray", nIndex >= 0 && nIndex < m_nSize);
        return GetData()[nIndex];
    }
    const T& ElementAt(INDEX nIndex) const {
        NETKIT_ASSERT("LowFragMemArray", nIndex >= 0 && nIndex < m_nSize);
        return GetData()[nIndex];
    }
    T& operator[](INDEX nIndex) { return ElementAt(nIndex); }
    const T& operator[](INDEX nIndex) const { return ElementAt(nIndex); }

private:
    static void CopyElements(T* dest, const T* src, INDEX count) {
        if constexpr (RAWCOPY) {
            if (count > 0)
                std::memcpy(static_cast<void*>(dest), static_cast<const void*>(src), sizeof(T) * count);
        } else {
            for (INDEX i = 0; i < count; ++i)
                dest[i] = src[i];
        }
    }
    void FreeHeapBuffer() {
        if (m_nMaxSize > InternalDataSize)
            delete[] m_pData;
        m_pData = nullptr;
    }
    void CopyFrom(const CLowFragMemArray& other) {
        SetSize(0);
        SetSize(other.m_nSize);
        CopyElements(GetData(), other.GetData(), other.m_nSize);
    }

    T* m_pData;
    INDEX m_nSize;
    INDEX m_nMaxSize;
    INDEX m_nGrowBy;
    T m_internalData[InternalDataSize];
};

} // namespace Netkit
