#pragma once

#include <cstddef>

namespace Netkit {

class CStringEncoderImpl;

// Thread-safe text converter between two encodings over iconv. iconv handles carry conversion state, so
// each conversion borrows one from a pool; handles are opened once and kept until the encoder goes.
class CStringEncoder {
public:
    // The names are kept, not copied: they must live as long as the encoder (string literals do).
    static CStringEncoder* Create(const char* sourceEncoding, const char* targetEncoding);
    virtual ~CStringEncoder();
    CStringEncoder(const CStringEncoder&) = delete;
    CStringEncoder& operator=(const CStringEncoder&) = delete;

    // One iconv call; the pointers and counts advance as iconv advances them. Throws "iconv convert error"
    // when iconv fails (also when the output room runs out), and "iconv_open exception" when no handle
    // can be opened for the two encodings.
    void Convert(char** input, size_t* inputLeft, char** output, size_t* outputLeft);

    CStringEncoderImpl* GetImpl() const { return m_impl; }

private:
    CStringEncoder(const char* sourceEncoding, const char* targetEncoding);

    CStringEncoderImpl* m_impl;
};

} // namespace Netkit
