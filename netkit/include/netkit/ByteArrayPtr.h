#pragma once

#include <atomic>
#include <cstdint>

#include "netkit/ByteArray.h"
#include "netkit/ExternalBufferArray.h"

namespace Netkit {

[[noreturn]] void ThrowArrayPtrIsNull();

// A message's buffer: either a pooled byte array shared by reference count, or a view over a buffer
// that the owner lends (never both). The last handle of a pooled array returns it to the pool, on
// whichever thread it is released.
class ByteArrayPtr {
public:
    // The pooled unit.
    struct Tombstone {
        static constexpr uint16_t MagicValue = 7654;
        uint16_t m_magic = MagicValue;
        ByteArray m_byteArray;
        std::atomic<int32_t> m_refCount{0};
        // Null while the unit is in use.
        Tombstone* m_poolLink = nullptr;
    };

    ByteArrayPtr() : m_tombstone(nullptr) {}
    ByteArrayPtr(const ByteArrayPtr& other);
    ByteArrayPtr& operator=(const ByteArrayPtr& other);
    ~ByteArrayPtr();

    // Drops the pooled unit, if any.
    void Release();

    bool IsNull() const { return m_tombstone == nullptr && m_externalBuffer.IsNull(); }
    bool HasInternal() const { return m_tombstone != nullptr; }
    bool HasExternal() const { return !m_externalBuffer.IsNull(); }
    Tombstone* GetTombstone() const { return m_tombstone; }

    // Takes a unit from the process-wide pool with reference count 1; the handle must hold none.
    void TakeFromPool();
    // The pooled array; raises "error: ArrayPtr is null!" without one.
    ByteArray& GetInternal();
    const ByteArray& GetInternal() const;

    void UseExternalBuffer(unsigned char* buffer, int capacity) {
        m_externalBuffer.InitBuffer(buffer, capacity);
    }
    void UninitExternalBuffer() { m_externalBuffer.UninitBuffer(); }
    CArrayWithExternalBuffer<unsigned char, true, int>& GetExternal() { return m_externalBuffer; }
    const CArrayWithExternalBuffer<unsigned char, true, int>& GetExternal() const { return m_externalBuffer; }

    // Count and data of whichever buffer is in use; raise "error: ArrayPtr is null!" with neither.
    int GetCount() const;
    unsigned char* GetData();
    const unsigned char* GetData() const;
    // With neither buffer, a count of 0 or less is accepted silently.
    void SetCount(int n);

private:
    Tombstone* m_tombstone;
    CArrayWithExternalBuffer<unsigned char, true, int> m_externalBuffer;
};

} // namespace Netkit
