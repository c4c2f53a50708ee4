#include "transport/StringEncoderImpl.h"

#include "netkit/Exception.h"

#include <new>

namespace Netkit {

namespace {

const iconv_t NoHandle = reinterpret_cast<iconv_t>(-1);

} // namespace

CStringEncoderImpl::CStringEncoderImpl(const char* sourceEncoding, const char* targetEncoding)
    : m_sourceEncoding(sourceEncoding), m_targetEncoding(targetEncoding), m_freeList(nullptr), m_freeCount(0),
      m_lowestFreeCount(0), m_highestFreeCount(0) {}

CStringEncoderImpl::~CStringEncoderImpl() {
    while (m_freeList != nullptr) {
        CIconvHolder* holder = m_freeList;
        m_freeList = holder->m_next;
        if (holder->m_handle != NoHandle)
            iconv_close(holder->m_handle);
        delete holder;
    }
}

CStringEncoderImpl::CIconvHolder* CStringEncoderImpl::TakeHolder() {
    CIconvHolder* holder;
    {
        CriticalSectionLock lock(m_cs);
        holder = m_freeList;
        if (holder != nullptr) {
            m_freeList = holder->m_next;
            --m_freeCount;
            if (m_freeCount < m_lowestFreeCount)
                m_lowestFreeCount = m_freeCount;
        } else {
            holder = new CIconvHolder{HolderMagic, false, NoHandle, nullptr};
        }
        holder->m_next = nullptr;
        holder->m_isFree = false;
    }
    if (holder->m_handle != NoHandle)
        return holder;
    // Opening is slow; the holder is ours alone, so it needs no lock.
    holder->m_handle = iconv_open(m_targetEncoding, m_sourceEncoding);
    if (holder->m_handle == NoHandle) {
        delete holder;
        throw Exception(L"iconv_open exception");
    }
    return holder;
}

void CStringEncoderImpl::ReturnHolder(CIconvHolder* holder) {
    CriticalSectionLock lock(m_cs);
    if (holder == nullptr || holder->m_magic != HolderMagic || holder->m_isFree)
        ThrowInvalidArgument();
    holder->m_isFree = true;
    holder->m_next = m_freeList;
    m_freeList = holder;
    ++m_freeCount;
    if (m_freeCount > m_highestFreeCount)
        m_highestFreeCount = m_freeCount;
}

} // namespace Netkit
