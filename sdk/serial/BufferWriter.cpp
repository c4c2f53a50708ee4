#include "sdk/serial/BufferWriter.h"

#include <cstring>
#include <utility>

namespace analyticsplo {

BufferWriter::~BufferWriter() {
    delete[] _buf;
}

BufferWriter::BufferWriter(BufferWriter&& other) noexcept
    : _buf(std::exchange(other._buf, nullptr)), _len(std::exchange(other._len, 0)),
      _cap(std::exchange(other._cap, 0)) {}

BufferWriter& BufferWriter::operator=(BufferWriter&& other) noexcept {
    if (this != &other) {
        delete[] _buf;
        _buf = std::exchange(other._buf, nullptr);
        _len = std::exchange(other._len, 0);
        _cap = std::exchange(other._cap, 0);
    }
    return *this;
}

void BufferWriter::reserve(uint64_t n) {
    if (_cap >= n)
        return;
    char* grown = new char[2 * n];
    if (_len > 0)
        std::memcpy(grown, _buf, _len);
    delete[] _buf;
    _buf = grown;
    _cap = 2 * n;
}

void BufferWriter::writeBuf(const void* data, uint64_t n) {
    if (n == 0)
        return;
    reserve(_len + n);
    std::memcpy(_buf + _len, data, n);
    _len += n;
}

} // namespace analyticsplo
