/*
 * Builds a packet as a zero-filled byte buffer whose layout comes from the packet schema. The
 * constructor fixes the buffer's size and writes the length and the id, two bytes each, at the
 * front. The setters by field name end in Put or PutText, which ask Offset to turn a name into a
 * checked position before touching the buffer. A refused write leaves the bytes as they were, and
 * the setters still return the packet, so calls can be chained.
 */
#include "devworld/PacketWriter.h"

#include <algorithm>
#include <cstring>

#include "Game/protocol/core/GPPacketSchema.h"
#include "platform/log/Log.h"

namespace DevWorld {

namespace {

constexpr const char* kWriterLogTag = "DevWorld";

// Takes the largest of the two catalogue figures and 6, so a size of 0 with a fixed part of 20
// gives 20. An id the catalogue does not list gets 6.
uint16_t CatalogueSize(uint16_t id) {
    const GPPacketInfo* info = GPPacketSchema::Find(id);
    if (info == nullptr) {
        return 6;
    }
    return std::max<uint16_t>({info->size, info->fixedPart, 6});
}

} // namespace

// The header is stored from the buffer's real size, so the length also matches when `size`
// overrides the catalogue. The buffer must hold at least the four header bytes.
PacketWriter::PacketWriter(uint16_t id, uint16_t size)
    : m_id(id), m_bytes(size != 0 ? size : CatalogueSize(id), 0) {
    const uint16_t length = static_cast<uint16_t>(m_bytes.size());
    Store(0, length, 2);
    Store(2, id, 2);
}

bool PacketWriter::Offset(const char* field, uint32_t inner, uint32_t width, uint32_t* offset) const {
    const GPPacketField* found = GPPacketSchema::FindField(m_id, field);
    if (found == nullptr) {
        Platform::Log(Platform::LogLevel::Error, kWriterLogTag, "packet %u has no field %s", m_id, field);
        return false;
    }
    const uint32_t at = static_cast<uint32_t>(found->offset) + inner;
    // Two limits apply: the packet's end and, when the schema gives a width, the field's own end.
    // In a 16-byte field, 4 bytes at `inner` 12 fit, while 4 at 13 would reach into the next
    // field.
    if (at + width > m_bytes.size() || (found->width != 0 && inner + width > found->width)) {
        Platform::Log(Platform::LogLevel::Error, kWriterLogTag, "packet %u: %u bytes at %u of %s do not fit",
                      m_id, width, inner, field);
        return false;
    }
    *offset = at;
    return true;
}

// Lowest byte first: 0x1234 with width 2 becomes 34 12, and bits above the width are cut off. It
// checks no bounds; Put calls it only after Offset has agreed.
void PacketWriter::Store(uint32_t offset, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        m_bytes[offset + static_cast<uint32_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    }
}

PacketWriter& PacketWriter::Set(const char* field, uint64_t value) {
    const GPPacketField* found = GPPacketSchema::FindField(m_id, field);
    // An unknown name gets width 0 and goes on to Put, where Offset logs it; a known field without
    // a scalar width is logged here instead.
    const int width = found != nullptr ? GPScalarWidth(found->type) : 0;
    if (found != nullptr && width == 0) {
        Platform::Log(Platform::LogLevel::Error, kWriterLogTag, "packet %u: %s is not a number", m_id, field);
        return *this;
    }
    return Put(field, 0, value, width);
}

PacketWriter& PacketWriter::SetFloat(const char* field, float value) {
    return PutFloat(field, 0, value);
}

PacketWriter& PacketWriter::SetText(const char* field, const std::string& text) {
    const GPPacketField* found = GPPacketSchema::FindField(m_id, field);
    // An unknown name passes width 0, with which PutText writes nothing.
    return PutText(field, 0, text, found != nullptr ? found->width : 0);
}

PacketWriter& PacketWriter::Put(const char* field, uint32_t inner, uint64_t value, int width) {
    uint32_t offset = 0;
    if (Offset(field, inner, static_cast<uint32_t>(width), &offset)) {
        Store(offset, value, width);
    }
    return *this;
}

PacketWriter& PacketWriter::PutFloat(const char* field, uint32_t inner, float value) {
    uint32_t bits = 0;
    // Copies the bit pattern rather than converting the number, so 1.0f is stored as 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    return Put(field, inner, bits, 4);
}

PacketWriter& PacketWriter::PutText(const char* field, uint32_t inner, const std::string& text,
                                    uint32_t width) {
    uint32_t offset = 0;
    // The width is tested first because width - 1 below would wrap round at 0.
    if (width != 0 && Offset(field, inner, width, &offset)) {
        // Clearing the whole width removes the rest of a longer earlier text and supplies the
        // terminator. A width of 8 then takes at most 7 bytes of text.
        std::fill_n(m_bytes.begin() + offset, width, 0);
        // One byte is kept for the terminator the client relies on.
        std::memcpy(m_bytes.data() + offset, text.data(), std::min<size_t>(text.size(), width - 1));
    }
    return *this;
}

} // namespace DevWorld
