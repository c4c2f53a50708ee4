#pragma once

#include <cstdint>
#include <iconv.h>

#include "transport/CriticalSection.h"

namespace Netkit {

// The pool of iconv handles behind one CStringEncoder.
class CStringEncoderImpl {
public:
    static constexpr uint16_t HolderMagic = 7654;

    struct CIconvHolder {
        uint16_t m_magic;
        bool m_isFree;
        iconv_t m_handle;
        CIconvHolder* m_next;
    };

    CStringEncoderImpl(const char* sourceEncoding, const char* targetEncoding);
    ~CStringEncoderImpl();
    CStringEncoderImpl(const CStringEncoderImpl&) = delete;
    CStringEncoderImpl& operator=(const CStringEncoderImpl&) = delete;

    // A holder with an open handle that belongs to the caller until ReturnHolder.
    CIconvHolder* TakeHolder();
    void ReturnHolder(CIconvHolder* holder);

    int64_t GetFreeCount() const { return m_freeCount; }
    int64_t GetLowestFreeCount() const { return m_lowestFreeCount; }
    int64_t GetHighestFreeCount() const { return m_highestFreeCount; }

private:
    const char* m_sourceEncoding;
    const char* m_targetEncoding;
    CriticalSection m_cs;
    CIconvHolder* m_freeList;
    int64_t m_freeCount;
    int64_t m_lowestFreeCount;
    int64_t m_highestFreeCount;
};

} // namespace Netkit
