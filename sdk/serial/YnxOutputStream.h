#pragma once

#include "sdk/serial/BufferWriter.h"
#include "sdk/serial/FieldHead.h"
#include "sdk/serial/YnxStructBase.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace analyticsplo {

// Writes fields of the tagged format into the buffer it derives from. Integers go in the narrowest width that
// holds their value; every field opens with its head.
template <class WriterT> class YnxOutputStream : public WriterT {
public:
    void writeHead(uint8_t type, uint8_t tag);

    void write(bool value, uint8_t tag) { write(static_cast<int8_t>(value ? 1 : 0), tag); }
    void write(int8_t value, uint8_t tag);
    void write(int16_t value, uint8_t tag);
    void write(int32_t value, uint8_t tag);
    void write(int64_t value, uint8_t tag);
    void write(float value, uint8_t tag);
    void write(const std::string& value, uint8_t tag);
    void write(const std::vector<char>& value, uint8_t tag);

    template <class T, class Alloc> void write(const std::vector<T, Alloc>& values, uint8_t tag) {
        writeHead(List, tag);
        write(static_cast<int32_t>(values.size()), 0);
        for (const T& value : values)
            write(value, 0);
    }

    template <class K, class V, class Cmp, class Alloc>
    void write(const std::map<K, V, Cmp, Alloc>& values, uint8_t tag) {
        writeHead(Map, tag);
        write(static_cast<int32_t>(values.size()), 0);
        for (const auto& [key, value] : values) {
            write(key, 0);
            write(value, 1);
        }
    }

    template <class T>
    void write(const T& record, uint8_t tag,
               typename ynx::enable_if<ynx::is_record<T>::value, int>::type = 0) {
        writeHead(StructBegin, tag);
        record.writeTo(*this);
        this->writeByte(StructEnd);
    }
};

extern template class YnxOutputStream<BufferWriter>;

} // namespace analyticsplo
