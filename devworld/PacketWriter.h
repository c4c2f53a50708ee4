#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace DevWorld {

// Builds one game packet as the stand-in game server sends it: the catalogue's size for the id, the header,
// and fields placed by their names in the packet schema, so that an answer cannot put a value anywhere the
// client does not read it. Entries of arrays and embedded records are written at an offset inside the field.
class PacketWriter {
public:
    using Bytes = std::vector<unsigned char>;

    // The catalogue's size for the id (its read extent for answers); `size` overrides it when not 0.
    explicit PacketWriter(uint16_t id, uint16_t size = 0);

    // A scalar field by its schema name, stored in the field's own width. A name the schema does not list
    // for the id is a fault of the caller: it is logged and nothing is written.
    PacketWriter& Set(const char* field, uint64_t value);
    PacketWriter& SetFloat(const char* field, float value);
    // A text field (zero-padded, cut to the field's width).
    PacketWriter& SetText(const char* field, const std::string& text);
    // Raw little-endian values at `inner` bytes into a field (an entry of an array, a record's member).
    PacketWriter& Put(const char* field, uint32_t inner, uint64_t value, int width);
    PacketWriter& PutFloat(const char* field, uint32_t inner, float value);
    PacketWriter& PutText(const char* field, uint32_t inner, const std::string& text, uint32_t width);

    uint16_t Id() const { return m_id; }
    const Bytes& Get() const { return m_bytes; }

private:
    // The field's offset; false (logged) when the schema does not list it or it lies outside the packet.
    bool Offset(const char* field, uint32_t inner, uint32_t width, uint32_t* offset) const;
    void Store(uint32_t offset, uint64_t value, int width);

    uint16_t m_id;
    Bytes m_bytes;
};

} // namespace DevWorld
