#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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
    void peekBuf(void* dst, uint64_t n, uint64_t offset = 0) const {
        if (_cur > _len || offset > _len - _cur || n > _len - _cur - offset)
            throwOverflow();
        if (n > 0)
            std::memcpy(dst, _buf + _cur + offset, n);
    }
    // The n bytes at the cursor, checked as peekBuf checks them; the cursor does not move.
    const char* peekSpan(uint64_t n) const {
        if (_cur > _len || n > _len - _cur)
            throwOverflow();
        return _buf + _cur;
    }
    void skip(uint64_t n) { _cur += n; }

    const char* getBuffer() const { return _buf; }
    uint64_t getLength() const { return _len; }
    uint64_t getCur() const { return _cur; }
    uint64_t remaining() const { return _cur < _len ? _len - _cur : 0; }

    // Refuses a count or length that the remaining bytes cannot hold, before anything is allocated for it.
    void checkRemaining(uint64_t n) const {
        if (n > remaining())
            throwOverflow();
    }

private:
    [[noreturn]] void throwOverflow() const;

    const char* _buf = nullptr;
    uint64_t _len = 0;
    uint64_t _cur = 0;
};

} // namespace analyticsplo
