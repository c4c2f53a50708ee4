#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// Base of every master-data record: the record's bytes exactly as they lie in the file (descrambled), so
// each getter reads its field at the file offset. Text fields are fixed-width zero-terminated UTF-8.
template <size_t N> class GPMDBRecord : public GPRecordBytes<N> {
public:
    // Writes a zero into the last byte of every text field, so that a field the file filled to its end
    // still reads as a terminated text. The loader calls it after the byte sum of the record was taken.
    void TerminateTexts() {}

protected:
    GPMDBRecord() = default;

    const char* TextAt(size_t at) const { return reinterpret_cast<const char*>(this->GetBytes() + at); }
    void TerminateText(size_t at, size_t width) { this->GetBytes()[at + width - 1] = 0; }
};
