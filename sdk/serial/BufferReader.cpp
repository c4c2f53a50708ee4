#include "sdk/serial/BufferReader.h"

#include "sdk/serial/YnxException.h"

#include <cstring>

namespace analyticsplo {

namespace {

[[noreturn]] void ThrowYnxOverflow(uint64_t length) {
    ThrowYnxDecode("buffer overflow when peekBuf, over %u.", static_cast<unsigned>(length));
}

} // namespace

void BufferReader::peekBuf(void* dst, uint64_t n, uint64_t offset) const {
    if (_cur > _len || offset > _len - _cur || n > _len - _cur - offset)
        ThrowYnxOverflow(_len);
    if (n > 0)
        std::memcpy(dst, _buf + _cur + offset, n);
}

const char* BufferReader::peekSpan(uint64_t n) const {
    if (_cur > _len || n > _len - _cur)
        ThrowYnxOverflow(_len);
    return _buf + _cur;
}

void BufferReader::checkRemaining(uint64_t n) const {
    if (n > remaining())
        ThrowYnxOverflow(_len);
}

} // namespace analyticsplo
