#pragma once

#include <cstddef>
#include <cstdint>

namespace analyticsplo {

// A cursor over bytes it does not own. Reads only move forward; set it again to read another range.
class BufferReader {
public:
    BufferReader() = default;

    void setBuffer(const char* data, uint64_t length) {
        _buf = data;
        _len = length;
        _cur = 0;
    }
    void reset() { _cur = 0; }

    // Copies n bytes from cursor + offset without moving the cursor; fails past the end of the bytes.
    void peekBuf(void* dst, uint64_t n, uint64_t offset = 0) const;
    // The n bytes at the cursor, checked as peekBuf checks them; the cursor does not move.
    const char* peekSpan(uint64_t n) const;
    void skip(uint64_t n) { _cur += n; }

    const char* getBuffer() const { return _buf; }
    uint64_t getLength() const { return _len; }
    uint64_t getCur() const { return _cur; }
    uint64_t remaining() const { return _cur < _len ? _len - _cur : 0; }

    // Refuses a count or length that the remaining bytes cannot hold, before anything is allocated for it.
    void checkRemaining(uint64_t n) const;

private:
    const char* _buf = nullptr;
    uint64_t _len = 0;
    uint64_t _cur = 0;
};

} // namespace analyticsplo
