#include "transport/StringEncoder.h"

#include "netkit/Exception.h"
#include "transport/StringEncoderImpl.h"

namespace Netkit {

CStringEncoder* CStringEncoder::Create(const char* sourceEncoding, const char* targetEncoding) {
    return new CStringEncoder(sourceEncoding, targetEncoding);
}

CStringEncoder::CStringEncoder(const char* sourceEncoding, const char* targetEncoding)
    : m_impl(new CStringEncoderImpl(sourceEncoding, targetEncoding)) {}

CStringEncoder::~CStringEncoder() {
    delete m_impl;
}

void CStringEncoder::Convert(char** input, size_t* inputLeft, char** output, size_t* outputLeft) {
    CStringEncoderImpl::CIconvHolder* holder = m_impl->TakeHolder();
    size_t result = iconv(holder->m_handle, input, inputLeft, output, outputLeft);
    // A failed call may leave a partial sequence in the handle; the next borrower must start clean.
    iconv(holder->m_handle, nullptr, nullptr, nullptr, nullptr);
    m_impl->ReturnHolder(holder);
    if (result == static_cast<size_t>(-1))
        throw Exception(L"iconv convert error");
}

} // namespace Netkit
