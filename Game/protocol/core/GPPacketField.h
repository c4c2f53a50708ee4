#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// One field of a packet layout, as the packet schema lists it. The schema tables are constant data, so the
// packet records look their fields up while compiling (by name) and the received-packet view and the
// tests read the same tables at run time: a record cannot place a field anywhere the schema does not.
enum class GPFieldType : uint8_t {
    U8,
    I8,
    U16,
    I16,
    U32,
    I32,
    U64,
    F32,
    Text,   // zero-filled UTF-8 text of a fixed width
    Bytes,  // raw byte area
    Record, // one embedded record (GPUserName, GPDateTime, GPBattleReport...)
    Array,  // entries of a fixed size: records or scalars
};

namespace GPFieldFlag {
enum : uint8_t {
    Secret = 1,     // never logged, printed or dumped
    Unused = 2,     // left zero by the client, or not read by it
    ResendFlag = 4, // set to 1 in a retained request before it goes out again
};
}

struct GPPacketField {
    const char* name;
    uint16_t offset;
    uint16_t width; // bytes covered; 0 for an array or a byte area that runs to the end of the packet
    GPFieldType type;
    uint8_t flags = 0;
    const char* record = nullptr;               // Record, or Array of records: the record type
    GPFieldType entryType = GPFieldType::Bytes; // Array: Record or a scalar type
    uint16_t entrySize = 0;                     // Array
    uint16_t capacity = 0;                      // Array: fixed number of entries; 0 = what the length holds
    const char* countField = nullptr;           // Array: the field holding the number of used entries

    constexpr bool IsSecret() const { return (flags & GPFieldFlag::Secret) != 0; }
    // A byte area from its offset to the end of the packet, whatever the length.
    constexpr bool IsRest() const { return type == GPFieldType::Bytes && width == 0; }
    constexpr uint32_t End() const { return static_cast<uint32_t>(offset) + width; }
};

// The fields of one packet id. A set that is not complete lists only some fields (the secret ones) of a
// packet whose full table has not been written yet.
struct GPPacketFieldSet {
    uint16_t id;
    std::span<const GPPacketField> fields;
    bool complete = true;
};

constexpr uint16_t GPScalarWidth(GPFieldType type) {
    switch (type) {
    case GPFieldType::U8:
    case GPFieldType::I8:
        return 1;
    case GPFieldType::U16:
    case GPFieldType::I16:
        return 2;
    case GPFieldType::U32:
    case GPFieldType::I32:
    case GPFieldType::F32:
        return 4;
    case GPFieldType::U64:
        return 8;
    default:
        return 0;
    }
}

constexpr bool GPIsSignedType(GPFieldType type) {
    return type == GPFieldType::I8 || type == GPFieldType::I16 || type == GPFieldType::I32;
}

// Whether a field may run past the fixed part: an entry array whose used length a count or the packet's
// length gives, or the rest area.
constexpr bool GPIsOpenEnded(const GPPacketField& f) {
    return (f.type == GPFieldType::Array && (f.countField != nullptr || f.capacity == 0)) || f.IsRest();
}

// Builders that keep the schema tables short and readable.
namespace GPFields {
constexpr GPPacketField Scalar(GPFieldType t, const char* name, uint16_t offset, uint8_t flags = 0) {
    return {name, offset, GPScalarWidth(t), t, flags};
}
constexpr GPPacketField U8(const char* name, uint16_t offset, uint8_t flags = 0) {
    return Scalar(GPFieldType::U8, name, offset, flags);
}
constexpr GPPacketField I8(const char* name, uint16_t offset, uint8_t flags = 0) {
    return Scalar(GPFieldType::I8, name, offset, flags);
}
constexpr GPPacketField U16(const char* name, uint16_t offset, uint8_t flags = 0) {
    return Scalar(GPFieldType::U16, name, offset, flags);
}
constexpr GPPacketField I16(const char* name, uint16_t offset, uint8_t flags = 0) {
    return Scalar(GPFieldType::I16, name, offset, flags);
}
constexpr GPPacketField U32(const char* name, uint16_t offset, uint8_t flags = 0) {
    return Scalar(GPFieldType::U32, name, offset, flags);
}
constexpr GPPacketField I32(const char* name, uint16_t offset, uint8_t flags = 0) {
    return Scalar(GPFieldType::I32, name, offset, flags);
}
constexpr GPPacketField U64(const char* name, uint16_t offset, uint8_t flags = 0) {
    return Scalar(GPFieldType::U64, name, offset, flags);
}
constexpr GPPacketField F32(const char* name, uint16_t offset, uint8_t flags = 0) {
    return Scalar(GPFieldType::F32, name, offset, flags);
}
constexpr GPPacketField Text(const char* name, uint16_t offset, uint16_t width, uint8_t flags = 0) {
    return {name, offset, width, GPFieldType::Text, flags};
}
constexpr GPPacketField Bytes(const char* name, uint16_t offset, uint16_t width, uint8_t flags = 0) {
    return {name, offset, width, GPFieldType::Bytes, flags};
}
// The rest of the packet from offset on: records the length bounds, read only as a bounded span.
constexpr GPPacketField Rest(const char* name, uint16_t offset, uint8_t flags = 0) {
    return {name, offset, 0, GPFieldType::Bytes, flags};
}
constexpr GPPacketField Unused(const char* name, uint16_t offset, uint16_t width) {
    return {name, offset, width, GPFieldType::Bytes, GPFieldFlag::Unused};
}
constexpr GPPacketField Record(const char* name, uint16_t offset, uint16_t width, const char* record,
                               uint8_t flags = 0) {
    return {name, offset, width, GPFieldType::Record, flags, record};
}
// Entries of a record type; capacity 0 lets the packet length bound them.
constexpr GPPacketField Entries(const char* name, uint16_t offset, const char* record, uint16_t entrySize,
                                uint16_t capacity, const char* countField) {
    return {name,
            offset,
            static_cast<uint16_t>(entrySize * capacity),
            GPFieldType::Array,
            0,
            record,
            GPFieldType::Record,
            entrySize,
            capacity,
            countField};
}
// A fixed run of scalar values read by index.
constexpr GPPacketField Values(const char* name, uint16_t offset, GPFieldType type, uint16_t capacity) {
    return {name,
            offset,
            static_cast<uint16_t>(GPScalarWidth(type) * capacity),
            GPFieldType::Array,
            0,
            nullptr,
            type,
            GPScalarWidth(type),
            capacity,
            nullptr};
}
} // namespace GPFields

// Compile-time lookups used by the packet records. Reaching GPSchemaLookupFailed while compiling stops the
// build: a record asked for a field or id the schema does not have, or with another type.
void GPSchemaLookupFailed();

constexpr std::span<const GPPacketField> GPFindFieldSet(std::span<const GPPacketFieldSet> sets, uint16_t id) {
    for (const GPPacketFieldSet& set : sets) {
        if (set.id == id) {
            return set.fields;
        }
    }
    return {};
}

constexpr GPPacketField GPFindField(std::span<const GPPacketField> fields, std::string_view name) {
    for (const GPPacketField& field : fields) {
        if (name == field.name) {
            return field;
        }
    }
    GPSchemaLookupFailed();
    return {};
}
