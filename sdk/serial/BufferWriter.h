#pragma once

#include <cstddef>
#include <cstdint>

namespace analyticsplo {

// A growable byte buffer that owns its array. Reuse it by setting the length back to 0: the array stays.
class BufferWriter {
public:
    BufferWriter() = default;
    ~BufferWriter();
    BufferWriter(const BufferWriter&) = delete;
    BufferWriter& operator=(const BufferWriter&) = delete;
    BufferWriter(BufferWriter&& other) noexcept;
    BufferWriter& operator=(BufferWriter&& other) noexcept;

    // Grows the array to twice n when it holds fewer than n bytes, so appends cost amortised constant time.
    void reserve(uint64_t n);
    void writeBuf(const void* data, uint64_t n);
    void writeByte(uint8_t b) {
        if (_len + 1 > _cap)
            reserve(_len + 1);
        _buf[_len++] = static_cast<char>(b);
    }

    const char* getBuffer() const { return _buf; }
    uint64_t getLength() const { return _len; }
    uint64_t getCapacity() const { return _cap; }
    // Only shortens: bytes past the length were never written.
    void setLength(uint64_t n) {
        if (n < _len)
            _len = n;
    }

private:
    char* _buf = nullptr;
    uint64_t _len = 0;
    uint64_t _cap = 0;
};

} // namespace analyticsplo
