#pragma once

#include <cstdint>

#include "netkit/ByteArray.h"
#include "netkit/ByteArrayPtr.h"
#include "netkit/ExternalBufferArray.h"

namespace Netkit {

class CMessage;

// The scatter list of byte runs that make one outgoing message or frame (header, cipher header, body),
// sent as one unit without first being copied together. It never owns the bytes: whoever builds it keeps
// them alive until the list is copied out. Up to 200 runs, kept inside the object; it never allocates.
class CSendFragRefs {
public:
    static constexpr int InlineCapacity = 200;

    struct CFrag {
        const unsigned char* m_data;
        int32_t m_length;
    };

    CSendFragRefs();
    CSendFragRefs(const CSendFragRefs& other);
    // One run over the message's current bytes.
    explicit CSendFragRefs(const CMessage& message);
    CSendFragRefs& operator=(const CSendFragRefs& other);
    ~CSendFragRefs();

    // Appends a run; past 200 runs raises "An invalid argument is detected!" and changes nothing.
    void Add(const void* data, int length);
    void Add(const CMessage& message);
    void Add(const CSendFragRefs& other);
    void Clear() { m_fragArray.SetCount(0); }

    int GetFragmentCount() const { return m_fragArray.GetCount(); }
    const CFrag& GetFragment(int index) const { return m_fragArray[index]; }
    const CArrayWithExternalBuffer<CFrag, true, int>& GetFragArray() const { return m_fragArray; }
    // The sum of the run lengths; a sum beyond 2^31 - 1 raises.
    int GetTotalLength() const;

    // Replaces the message's storage with a pooled array holding the runs one after another.
    void ToAssembledMessage(CMessage& message) const;

    // Copies the runs one after another to dest; the bytes must not overlap the runs.
    void CopyBytesTo(unsigned char* dest) const;

private:
    CFrag m_inlineArea[InlineCapacity];
    CArrayWithExternalBuffer<CFrag, true, int> m_fragArray;
};

void CSendFragRefs_ToByteArrayT(const CSendFragRefs& fragments, ByteArray& output);
// Into a shared array: a lent buffer must hold the total, and a total of 1 or more needs an array
// ("error: ArrayPtr is null!" without one).
void CSendFragRefs_ToByteArrayT(const CSendFragRefs& fragments, ByteArrayPtr& output);

} // namespace Netkit
