#include "sdk/serial/YnxOutputStream.h"

#include "sdk/serial/YnxException.h"

#include <cstring>
#include <type_traits>

namespace analyticsplo {

namespace {

template <class T> void PutBigEndian(char* out, T value) {
    using U = std::make_unsigned_t<T>;
    U bits = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<char>(bits >> (8 * (sizeof(T) - 1 - i)));
}

} // namespace

template <class WriterT> void YnxOutputStream<WriterT>::writeHead(uint8_t type, uint8_t tag) {
    if (tag > 14) {
        this->writeByte(static_cast<uint8_t>(0xF0 | type));
        this->writeByte(tag);
    } else {
        this->writeByte(static_cast<uint8_t>((tag << 4) | (type & 0x0F)));
    }
}

template <class WriterT> void YnxOutputStream<WriterT>::write(int8_t value, uint8_t tag) {
    if (value == 0) {
        writeHead(Zero, tag);
        return;
    }
    writeHead(Int8, tag);
    this->writeByte(static_cast<uint8_t>(value));
}

template <class WriterT> void YnxOutputStream<WriterT>::write(int16_t value, uint8_t tag) {
    if (value >= INT8_MIN && value <= INT8_MAX) {
        write(static_cast<int8_t>(value), tag);
        return;
    }
    char bytes[2];
    PutBigEndian(bytes, value);
    writeHead(Int16, tag);
    this->writeBuf(bytes, sizeof(bytes));
}

template <class WriterT> void YnxOutputStream<WriterT>::write(int32_t value, uint8_t tag) {
    if (value >= INT16_MIN && value <= INT16_MAX) {
        write(static_cast<int16_t>(value), tag);
        return;
    }
    char bytes[4];
    PutBigEndian(bytes, value);
    writeHead(Int32, tag);
    this->writeBuf(bytes, sizeof(bytes));
}

template <class WriterT> void YnxOutputStream<WriterT>::write(int64_t value, uint8_t tag) {
    if (value >= INT32_MIN && value <= INT32_MAX) {
        write(static_cast<int32_t>(value), tag);
        return;
    }
    char bytes[8];
    PutBigEndian(bytes, value);
    writeHead(Int64, tag);
    this->writeBuf(bytes, sizeof(bytes));
}

template <class WriterT> void YnxOutputStream<WriterT>::write(float value, uint8_t tag) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    char bytes[4];
    PutBigEndian(bytes, bits);
    writeHead(Float, tag);
    this->writeBuf(bytes, sizeof(bytes));
}

template <class WriterT> void YnxOutputStream<WriterT>::write(const std::string& value, uint8_t tag) {
    const uint64_t size = value.size();
    if (size < 256) {
        writeHead(ShortString, tag);
        this->writeByte(static_cast<uint8_t>(size));
    } else {
        // Refused before anything of the field is written, so the writer stays as it was.
        if (size > kYnxMaxStringSize)
            ThrowYnxDecode("invalid string size, tag: %d, size: %u", tag, static_cast<unsigned>(size));
        char bytes[4];
        PutBigEndian(bytes, static_cast<uint32_t>(size));
        writeHead(LongString, tag);
        this->writeBuf(bytes, sizeof(bytes));
    }
    this->writeBuf(value.data(), size);
}

template <class WriterT> void YnxOutputStream<WriterT>::write(const std::vector<char>& value, uint8_t tag) {
    writeHead(ByteList, tag);
    writeHead(Int8, 0);
    write(static_cast<int32_t>(value.size()), 0);
    this->writeBuf(value.data(), value.size());
}

template class YnxOutputStream<BufferWriter>;

} // namespace analyticsplo
