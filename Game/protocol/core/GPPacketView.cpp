/*
 * Checks a packet's bytes once, in the constructor, and then answers schema-driven reads against
 * that verdict. The first failed check fixes the status, and only a packet that passes them all
 * becomes Valid. Field lookups and reads test that status first, then test the field's own extent
 * against the length, because the fixed-part check alone does not cover fields lying beyond it.
 * The view keeps only a pointer, so the caller's buffer must outlive the view and the spans it
 * returns.
 */
#include "Game/protocol/core/GPPacketView.h"

#include "Game/protocol/core/GPPacketSchema.h"
#include "Game/protocol/core/GPWire.h"

// Null data counts as length 0 whatever length was passed, so it ends as TooShort and is never
// dereferenced.
GPPacketView::GPPacketView(const void* data, size_t length)
    : m_data(static_cast<const uint8_t*>(data)), m_length(data ? length : 0) {
    if (m_length < static_cast<size_t>(GPPacketBase::kHeaderSize)) {
        m_status = Status::TooShort;
        return;
    }
    // Stored before the remaining checks, so a view refused for any later reason still reports the
    // id it carried.
    m_id = GPWire::LoadU16(m_data + 2);
    if (m_length > static_cast<size_t>(GPPacketBase::kMaxPacketSize)) {
        m_status = Status::TooLong;
        return;
    }
    if (GPWire::LoadU16(m_data) != m_length) {
        m_status = Status::SizeMismatch;
        return;
    }
    const GPPacketInfo* info = GPPacketSchema::Find(m_id);
    if (info == nullptr) {
        m_status = Status::UnknownID;
        return;
    }
    if (m_length < info->fixedPart) {
        m_status = Status::BelowFixedPart;
        return;
    }
    m_info = info;
    m_status = Status::Valid;
}

std::span<const GPPacketField> GPPacketView::GetFields() const {
    return IsValid() ? GPPacketSchema::GetFields(m_id) : std::span<const GPPacketField>{};
}

const GPPacketField* GPPacketView::FindField(std::string_view name) const {
    return IsValid() ? GPPacketSchema::FindField(m_id, name) : nullptr;
}

// The width comes from the type, so text, arrays and other non-scalar types give 0, the same
// result as a stored zero.
int64_t GPPacketView::ReadInteger(const GPPacketField& field) const {
    uint16_t width = GPScalarWidth(field.type);
    if (!IsValid() || width == 0 || field.End() > m_length) {
        return 0;
    }
    const uint8_t* at = m_data + field.offset;
    switch (field.type) {
    case GPFieldType::U8:
        return GPWire::LoadU8(at);
    case GPFieldType::I8:
        return GPWire::LoadI8(at);
    case GPFieldType::U16:
        return GPWire::LoadU16(at);
    case GPFieldType::I16:
        return GPWire::LoadI16(at);
    case GPFieldType::I32:
        return GPWire::LoadI32(at);
    case GPFieldType::U64:
        // Loaded as signed to fit the return type: a value of 2^63 or more comes out negative, and
        // a cast to uint64_t restores it.
        return GPWire::LoadI64(at);
    default:
        return GPWire::LoadU32(at);
    }
}

std::string_view GPPacketView::ReadText(const GPPacketField& field) const {
    if (!IsValid() || field.type != GPFieldType::Text || field.End() > m_length) {
        return {};
    }
    return GPWire::ReadText(m_data + field.offset, field.width);
}

std::span<const uint8_t> GPPacketView::ReadBytes(const GPPacketField& field) const {
    if (!IsValid()) {
        return {};
    }
    if (field.width == 0) {
        // A rest area, or an entry array bounded only by the length, covers what arrived after its offset.
        if ((!field.IsRest() && field.type != GPFieldType::Array) || field.offset >= m_length) {
            return {};
        }
        return {m_data + field.offset, m_length - field.offset};
    }
    if (field.End() > m_length) {
        return {};
    }
    return {m_data + field.offset, field.width};
}

// With length 100, offset 20 and 12-byte entries, fit is 80 / 12 = 6; a counter of 9 is cut to a
// capacity of 8, then to 6.
int GPPacketView::CountEntries(const GPPacketField& array) const {
    if (!IsValid() || array.type != GPFieldType::Array || array.entrySize == 0 || array.offset >= m_length) {
        return 0;
    }
    // The offset test above keeps this unsigned subtraction from wrapping.
    int64_t fit = static_cast<int64_t>((m_length - array.offset) / array.entrySize);
    // Neither count nor capacity: the array holds what the length holds.
    int64_t count = array.capacity != 0 ? array.capacity : fit;
    if (array.countField != nullptr) {
        const GPPacketField* counter = FindField(array.countField);
        if (counter == nullptr || counter->End() > m_length) {
            return 0;
        }
        const uint8_t* at = m_data + counter->offset;
        // Counters are read as signed whatever their declared type, so a one-byte 0xFF is -1 and
        // yields no entries.
        switch (GPScalarWidth(counter->type)) {
        case 1:
            count = GPWire::LoadI8(at);
            break;
        case 2:
            count = GPWire::LoadI16(at);
            break;
        case 4:
            count = GPWire::LoadI32(at);
            break;
        default:
            return 0;
        }
    }
    if (count < 0) {
        count = 0;
    }
    if (array.capacity != 0 && count > array.capacity) {
        count = array.capacity;
    }
    return static_cast<int>(count < fit ? count : fit);
}

// An index below CountEntries implies a valid view and an entry lying wholly inside the length, so
// no further check is needed.
std::span<const uint8_t> GPPacketView::GetEntry(const GPPacketField& array, int i) const {
    if (i < 0 || i >= CountEntries(array)) {
        return {};
    }
    return {m_data + array.offset + static_cast<size_t>(i) * array.entrySize, array.entrySize};
}

const char* GPPacketView::DescribeStatus(Status status) {
    switch (status) {
    case Status::Valid:
        return "valid";
    case Status::TooShort:
        return "shorter than a header";
    case Status::SizeMismatch:
        return "header size differs from the length";
    case Status::TooLong:
        return "longer than 8192 bytes";
    case Status::UnknownID:
        return "unknown packet id";
    case Status::BelowFixedPart:
        return "shorter than the packet's fixed part";
    }
    // Reached only by a value outside the enum.
    return "?";
}
