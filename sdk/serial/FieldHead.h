#pragma once

#include <cstdint>

namespace analyticsplo {

// Wire types of the tagged format: the low four bits of a field's first head byte.
enum FieldType : uint8_t {
    Int8 = 0,
    Int16 = 1,
    Int32 = 2,
    Int64 = 3,
    Float = 4,
    Double = 5,
    ShortString = 6,
    LongString = 7,
    Map = 8,
    List = 9,
    StructBegin = 10,
    StructEnd = 11,
    Zero = 12,
    ByteList = 13,
};

// A decoded field head.
struct FieldHead {
    uint8_t type = 0;
    uint8_t tag = 0;
};

// Longest string the writer sends and the reader accepts (100 MiB).
inline constexpr uint64_t kYnxMaxStringSize = 104857600;

} // namespace analyticsplo
