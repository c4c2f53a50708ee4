/*
 * Collects pointers to byte runs in an inline array and joins the bytes only when asked. The other
 * constructors delegate to the default one, which binds the array to the inline area before any
 * Add. The output functions first take GetTotalLength, size the destination by it, then let
 * CopyBytesTo write the runs in order, so an oversized list throws before the destination is
 * touched.
 */
#include "transport/SendFragRefs.h"

#include "netkit/Exception.h"
#include "netkit/Message.h"

#include <cstring>

namespace Netkit {

CSendFragRefs::CSendFragRefs() {
    m_fragArray.InitBuffer(m_inlineArea, InlineCapacity);
}

// Entries are copied into this object's own inline area, while the bytes they point to stay shared
// with the source.
CSendFragRefs::CSendFragRefs(const CSendFragRefs& other) : CSendFragRefs() {
    Add(other);
}

CSendFragRefs::CSendFragRefs(const CMessage& message) : CSendFragRefs() {
    Add(message);
}

CSendFragRefs& CSendFragRefs::operator=(const CSendFragRefs& other) {
    // Without this test, self-assignment would clear the list before copying it.
    if (this != &other) {
        m_fragArray.SetCount(0);
        Add(other);
    }
    return *this;
}

CSendFragRefs::~CSendFragRefs() {
    m_fragArray.SetCount(0);
}

void CSendFragRefs::Add(const void* data, int length) {
    // Null data is accepted with length 0; such a run still takes up one of the entries.
    if (length < 0 || (data == nullptr && length > 0))
        ThrowInvalidArgument();
    CFrag frag{static_cast<const unsigned char*>(data), length};
    m_fragArray.AddRange(&frag, 1);
}

void CSendFragRefs::Add(const CMessage& message) {
    Add(message.GetData(), message.GetLength());
}

void CSendFragRefs::Add(const CSendFragRefs& other) {
    if (other.m_fragArray.IsNull())
        throw Exception(L"ArrayWithExternalBuffer is uninitialized yet");
    // Checked here as well, so a list added to itself cannot grow while it is copied.
    if (other.GetFragmentCount() > InlineCapacity - GetFragmentCount())
        ThrowInvalidArgument();
    // The count is read once, so a list of 3 added to itself ends with 6 entries.
    int count = other.GetFragmentCount();
    for (int i = 0; i < count; ++i)
        m_fragArray.AddRange(&other.m_fragArray[i], 1);
}

int CSendFragRefs::GetTotalLength() const {
    // Summed in 64 bits: 200 runs of the greatest length cannot overflow it.
    int64_t total = 0;
    for (int i = 0; i < m_fragArray.GetCount(); ++i)
        total += m_fragArray[i].m_length;
    if (total > INT32_MAX)
        ThrowInvalidArgument();
    return static_cast<int>(total);
}

void CSendFragRefs::CopyBytesTo(unsigned char* dest) const {
    for (int i = 0; i < m_fragArray.GetCount(); ++i) {
        const CFrag& frag = m_fragArray[i];
        // An empty run may hold a null pointer, which memcpy must not be given even for 0 bytes.
        if (frag.m_length > 0) {
            std::memcpy(dest, frag.m_data, static_cast<size_t>(frag.m_length));
            dest += frag.m_length;
        }
    }
}

void CSendFragRefs::ToAssembledMessage(CMessage& message) const {
    int total = GetTotalLength();
    // The message gives up its old storage before the copy, so no run may point into it.
    message.UninitBuffer();
    message.UseInternalBuffer();
    message.SetLength(total);
    if (total > 0)
        CopyBytesTo(message.GetData());
}

void CSendFragRefs_ToByteArrayT(const CSendFragRefs& fragments, ByteArray& output) {
    int total = fragments.GetTotalLength();
    output.SetCount(total);
    if (total > 0)
        fragments.CopyBytesTo(output.GetData());
}

void CSendFragRefs_ToByteArrayT(const CSendFragRefs& fragments, ByteArrayPtr& output) {
    int total = fragments.GetTotalLength();
    if (total < 0)
        ThrowInvalidArgument();
    output.SetCount(total);
    if (total > 0)
        fragments.CopyBytesTo(output.GetData());
}

} // namespace Netkit
