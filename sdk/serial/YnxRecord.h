#pragma once

// What every record of the tagged format is built from. A record is declared by one table, a macro that
// applies its argument F to each field as F(tag, type, name, required, default); the macros below turn that
// one table into the members with their defaults, writeTo, readFrom and the reset, so they cannot disagree.
// Field types with a comma in their name use the aliases below.

#include "sdk/serial/YnxInputStream.h"
#include "sdk/serial/YnxOutputStream.h"
#include "sdk/serial/YnxStructBase.h"

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace analyticsplo {

using YnxWriter = YnxOutputStream<BufferWriter>;
using YnxReader = YnxInputStream<BufferReader>;

namespace ynx {

using Bytes = std::vector<char>;
using StringMap = std::map<std::string, std::string>;
using BytesMap = std::map<std::string, std::vector<char>>;
using IntBytesMap = std::map<int32_t, std::vector<char>>;

// The reset before a read sets numbers, bools and strings back to their defaults; lists, maps, bytes and
// nested records are replaced by their own reads.
template <class T> void resetField(T& field, const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
        field = value;
}

} // namespace ynx
} // namespace analyticsplo

#define YNX_FIELD_MEMBER(tag, type, name, required, def) type name = def;
#define YNX_FIELD_WRITE(tag, type, name, required, def) os.write(name, tag);
#define YNX_FIELD_READ(tag, type, name, required, def) is.read(name, tag, required);
#define YNX_FIELD_RESET(tag, type, name, required, def) ::analyticsplo::ynx::resetField<type>(name, def);
#define YNX_FIELD_MIN_SIZE(tag, type, name, required, def)                                                   \
    +((required) ? ::analyticsplo::ynx::minEncodedSize<type>(tag) : 0)

// In a read record's declaration: the bytes its required fields take at least, against which the reader
// holds the count of a list of such records.
#define YNX_MIN_FIELDS_SIZE(TABLE) static constexpr uint64_t kYnxMinFieldsSize = 0 TABLE(YNX_FIELD_MIN_SIZE);

// Definitions for a record's source file.
#define YNX_DEFINE_WRITE_TO(Record, TABLE)                                                                   \
    void Record::writeTo(::analyticsplo::YnxWriter& os) const {                                              \
        TABLE(YNX_FIELD_WRITE)                                                                               \
    }
#define YNX_DEFINE_RESET(Record, TABLE)                                                                      \
    void Record::resetDefautlt() {                                                                           \
        TABLE(YNX_FIELD_RESET)                                                                               \
    }
// A read record sets its numbers, bools and strings back to their defaults and then reads every field.
#define YNX_DEFINE_READ_FROM(Record, TABLE)                                                                  \
    void Record::readFrom(::analyticsplo::YnxReader& is) {                                                   \
        TABLE(YNX_FIELD_RESET)                                                                               \
        TABLE(YNX_FIELD_READ)                                                                                \
    }
// The same, for a record whose reset is an operation of its own.
#define YNX_DEFINE_READ_FROM_AFTER_RESET(Record, TABLE)                                                      \
    void Record::readFrom(::analyticsplo::YnxReader& is) {                                                   \
        resetDefautlt();                                                                                     \
        TABLE(YNX_FIELD_READ)                                                                                \
    }
