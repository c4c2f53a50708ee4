#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "Game/protocol/core/GPPacketBase.h"
#include "Game/protocol/core/GPPacketCatalogue.h"
#include "Game/protocol/core/GPPacketField.h"

// The one way received and local packets are read. The view takes the bytes and their length and refuses
// a packet it cannot read safely: fewer than 6 bytes, a header size other than the length, more than 8192
// bytes, an id the schema does not know, or fewer bytes than the id's fixed part. A valid view hands out
// the packet's record (As) or reads fields of the schema; nothing it gives reads past the length.
class GPPacketView {
public:
    enum class Status : uint8_t { Valid, TooShort, SizeMismatch, TooLong, UnknownID, BelowFixedPart };

    GPPacketView(const void* data, size_t length);

    bool IsValid() const { return m_status == Status::Valid; }
    Status GetStatus() const { return m_status; }
    const uint8_t* GetData() const { return m_data; }
    size_t GetLength() const { return m_length; }
    // The header's id; 0 when there is no header.
    uint16_t GetPacketID() const { return m_id; }
    // The catalogue entry; null unless valid.
    const GPPacketInfo* GetInfo() const { return m_info; }

    // The packet as its record, when the view is valid and the id is the record's.
    template <class R> const R* As() const {
        if (!IsValid() || m_id != R::kPacketID) {
            return nullptr;
        }
        return reinterpret_cast<const R*>(m_data);
    }

    // Field reads driven by the schema; anything past the length reads as 0 or empty.
    std::span<const GPPacketField> GetFields() const;
    const GPPacketField* FindField(std::string_view name) const;
    // Integer fields widened (signed ones with their sign); F32 as its bit pattern.
    int64_t ReadInteger(const GPPacketField& field) const;
    std::string_view ReadText(const GPPacketField& field) const;
    // A byte area, text or record as raw bytes; a rest area or length-bounded array up to the length.
    std::span<const uint8_t> ReadBytes(const GPPacketField& field) const;
    // Entries of an array: min(count, capacity, (length - offset) / entry size), a negative count as 0.
    int CountEntries(const GPPacketField& array) const;
    std::span<const uint8_t> GetEntry(const GPPacketField& array, int i) const;

    static const char* DescribeStatus(Status status);

private:
    const uint8_t* m_data = nullptr;
    size_t m_length = 0;
    const GPPacketInfo* m_info = nullptr;
    uint16_t m_id = 0;
    Status m_status = Status::TooShort;
};
