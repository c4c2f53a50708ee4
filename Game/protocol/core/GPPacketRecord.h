#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "Game/protocol/core/GPPacketBase.h"
#include "Game/protocol/core/GPPacketCatalogue.h"
#include "Game/protocol/core/GPPacketField.h"
#include "Game/protocol/core/GPPacketRest.h"
#include "Game/protocol/core/GPWire.h"

// Whether a field table fits its record: fields in offset order, inside [6, size) without overlapping,
// everything but a trailing open-ended field (entry array or rest area) inside the fixed part, and that
// field starting at or after it.
constexpr bool GPLayoutFits(std::span<const GPPacketField> fields, uint32_t size, uint32_t fixedPart) {
    uint32_t next = 6;
    for (size_t i = 0; i < fields.size(); ++i) {
        const GPPacketField& f = fields[i];
        bool trailing = i + 1 == fields.size() && GPIsOpenEnded(f) && f.offset >= fixedPart;
        if (f.offset < next || (f.width == 0 && !trailing)) {
            return false;
        }
        if (!trailing && (f.End() > size || f.End() > fixedPart)) {
            return false;
        }
        next = f.End();
    }
    return true;
}

// Base of every packet record GPPacket<id>: the whole packet as one byte array whose size, fixed part and
// fields come from the schema. Accessors name their field; the name is looked up while compiling, so a
// record reads and writes each field exactly where the schema puts it.
//
// Entry arrays are bounded by the header's size as well as by their count and capacity. A record built
// here carries its own size; a received packet is reached only through GPPacketView, which has checked
// that the header's size equals the received length, so no accessor reads past the received bytes.
template <uint16_t Id, const auto& FieldSets> class GPPacketRecord : public GPPacketBase {
public:
    static constexpr uint16_t kPacketID = Id;
    static constexpr GPPacketInfo kInfo = GPFindPacketInfo(Id);
    static constexpr uint16_t kSize = kInfo.size;
    static constexpr uint16_t kFixedPart = kInfo.fixedPart;
    static constexpr std::span<const GPPacketField> kFields = GPFindFieldSet(FieldSets, Id);
    static_assert(GPLayoutFits(kFields, kSize, kFixedPart), "field table does not fit the record");

    GPPacketRecord() {
        std::memset(m_bytes, 0, sizeof(m_bytes));
        GPWire::StoreU16(m_bytes, kSize);
        GPWire::StoreU16(m_bytes + 2, Id);
    }

protected:
    static constexpr GPPacketField Find(const char* name, GPFieldType type) {
        GPPacketField f = GPFindField(kFields, name);
        if (f.type != type) {
            GPSchemaLookupFailed();
        }
        return f;
    }

    // Field handles, made while compiling from a field name.
    template <GPFieldType T> struct Scalar {
        uint16_t offset;
        consteval Scalar(const char* name) : offset(Find(name, T).offset) {}
    };
    struct TextField {
        uint16_t offset;
        uint16_t width;
        consteval TextField(const char* name)
            : offset(Find(name, GPFieldType::Text).offset), width(Find(name, GPFieldType::Text).width) {}
    };
    struct BytesField {
        uint16_t offset;
        uint16_t width;
        consteval BytesField(const char* name)
            : offset(Find(name, GPFieldType::Bytes).offset), width(Find(name, GPFieldType::Bytes).width) {}
    };
    template <class R> struct RecordField {
        uint16_t offset;
        consteval RecordField(const char* name) : offset(Check(name).offset) {}
        static constexpr GPPacketField Check(const char* name) {
            GPPacketField f = Find(name, GPFieldType::Record);
            if (f.width != sizeof(R) || std::string_view(f.record) != R::kRecordName) {
                GPSchemaLookupFailed();
            }
            return f;
        }
    };
    template <class E> struct EntryArray {
        uint16_t offset;
        uint16_t entrySize;
        uint16_t capacity;
        uint16_t countOffset;
        uint8_t countWidth; // 0: no count field, the capacity is used
        consteval EntryArray(const char* name)
            : offset(Check(name).offset), entrySize(Check(name).entrySize), capacity(Check(name).capacity),
              countOffset(CountOf(name).offset), countWidth(static_cast<uint8_t>(CountOf(name).width)) {}
        static constexpr GPPacketField Check(const char* name) {
            GPPacketField f = Find(name, GPFieldType::Array);
            if (f.entryType != GPFieldType::Record || f.entrySize < sizeof(E) ||
                std::string_view(f.record) != E::kRecordName) {
                GPSchemaLookupFailed();
            }
            return f;
        }
        static constexpr GPPacketField CountOf(const char* name) {
            GPPacketField f = Check(name);
            if (f.countField == nullptr) {
                return {};
            }
            GPPacketField count = GPFindField(kFields, f.countField);
            if (GPScalarWidth(count.type) == 0 || GPScalarWidth(count.type) > 4) {
                GPSchemaLookupFailed();
            }
            return count;
        }
    };
    struct RestField {
        uint16_t offset;
        consteval RestField(const char* name) : offset(Check(name).offset) {}
        static constexpr GPPacketField Check(const char* name) {
            GPPacketField f = Find(name, GPFieldType::Bytes);
            if (!f.IsRest()) {
                GPSchemaLookupFailed();
            }
            return f;
        }
    };
    template <GPFieldType T> struct ValueArray {
        uint16_t offset;
        uint16_t capacity;
        consteval ValueArray(const char* name) : offset(Check(name).offset), capacity(Check(name).capacity) {}
        static constexpr GPPacketField Check(const char* name) {
            GPPacketField f = Find(name, GPFieldType::Array);
            if (f.entryType != T || f.countField != nullptr) {
                GPSchemaLookupFailed();
            }
            return f;
        }
    };

    const uint8_t* At(uint16_t offset) const { return GetBytes() + offset; }
    uint8_t* At(uint16_t offset) { return GetBytes() + offset; }

    uint32_t ReadU8(Scalar<GPFieldType::U8> f) const { return GPWire::LoadU8(At(f.offset)); }
    int32_t ReadI8(Scalar<GPFieldType::I8> f) const { return GPWire::LoadI8(At(f.offset)); }
    uint32_t ReadU16(Scalar<GPFieldType::U16> f) const { return GPWire::LoadU16(At(f.offset)); }
    int32_t ReadI16(Scalar<GPFieldType::I16> f) const { return GPWire::LoadI16(At(f.offset)); }
    uint32_t ReadU32(Scalar<GPFieldType::U32> f) const { return GPWire::LoadU32(At(f.offset)); }
    int32_t ReadI32(Scalar<GPFieldType::I32> f) const { return GPWire::LoadI32(At(f.offset)); }
    uint64_t ReadU64(Scalar<GPFieldType::U64> f) const { return GPWire::LoadU64(At(f.offset)); }
    float ReadF32(Scalar<GPFieldType::F32> f) const { return GPWire::LoadF32(At(f.offset)); }

    void WriteU8(Scalar<GPFieldType::U8> f, uint8_t v) { GPWire::StoreU8(At(f.offset), v); }
    void WriteI8(Scalar<GPFieldType::I8> f, int8_t v) {
        GPWire::StoreU8(At(f.offset), static_cast<uint8_t>(v));
    }
    void WriteU16(Scalar<GPFieldType::U16> f, uint16_t v) { GPWire::StoreU16(At(f.offset), v); }
    void WriteI16(Scalar<GPFieldType::I16> f, int16_t v) {
        GPWire::StoreU16(At(f.offset), static_cast<uint16_t>(v));
    }
    void WriteU32(Scalar<GPFieldType::U32> f, uint32_t v) { GPWire::StoreU32(At(f.offset), v); }
    void WriteI32(Scalar<GPFieldType::I32> f, int32_t v) {
        GPWire::StoreU32(At(f.offset), static_cast<uint32_t>(v));
    }
    void WriteU64(Scalar<GPFieldType::U64> f, uint64_t v) { GPWire::StoreU64(At(f.offset), v); }
    void WriteF32(Scalar<GPFieldType::F32> f, float v) { GPWire::StoreF32(At(f.offset), v); }

    std::string_view ReadText(TextField f) const { return GPWire::ReadText(At(f.offset), f.width); }
    // A fixed text: a text as long as the field fills it; a longer one is cut at a character boundary.
    void WriteText(TextField f, const char* text) { GPWire::CopyText(At(f.offset), f.width, text); }
    // A text that keeps a terminator: at most width - 1 bytes.
    void WriteTerminatedText(TextField f, const char* text) {
        GPWire::CopyTerminatedText(At(f.offset), f.width, text);
    }
    // A buffer as wide as the field, copied whole (no byte past the field is read).
    void WriteFixed(TextField f, const char* buffer) { GPWire::CopyFixed(At(f.offset), f.width, buffer); }

    std::span<const uint8_t> AreaOf(BytesField f) const { return {At(f.offset), f.width}; }
    std::span<uint8_t> AreaOf(BytesField f) { return {At(f.offset), f.width}; }
    // Copies a whole area from the caller; a null source writes nothing.
    void WriteArea(BytesField f, const void* source) {
        if (source != nullptr) {
            std::memcpy(At(f.offset), source, f.width);
        }
    }

    template <class R> const R* RecordOf(RecordField<R> f) const {
        return reinterpret_cast<const R*>(At(f.offset));
    }
    template <class R> R* RecordOf(RecordField<R> f) { return reinterpret_cast<R*>(At(f.offset)); }
    template <class R> void WriteRecord(RecordField<R> f, const R& record) {
        std::memcpy(At(f.offset), &record, sizeof(R));
    }

    // Usable entries: min(count, capacity, entries that fit the header's size); a negative count is 0. An
    // array with neither count nor capacity holds what fits.
    template <class E> int EntryCountOf(EntryArray<E> f) const {
        uint32_t size = GetSize();
        int64_t fit = size > f.offset ? (size - f.offset) / f.entrySize : 0;
        int64_t count = f.countWidth != 0 ? ReadSignedCount(f.countOffset, f.countWidth)
                                          : (f.capacity != 0 ? f.capacity : fit);
        if (count < 0) {
            count = 0;
        }
        if (f.capacity != 0 && count > f.capacity) {
            count = f.capacity;
        }
        return static_cast<int>(count < fit ? count : fit);
    }
    template <class E> const E* EntryOf(EntryArray<E> f, int i) const {
        if (i < 0 || i >= EntryCountOf(f)) {
            return nullptr;
        }
        return reinterpret_cast<const E*>(At(f.offset) + static_cast<size_t>(i) * f.entrySize);
    }
    // Entry i of the array's capacity, for a record being built; null outside 0 <= i < capacity.
    template <class E> E* SlotOf(EntryArray<E> f, int i) {
        if (i < 0 || i >= f.capacity) {
            return nullptr;
        }
        return reinterpret_cast<E*>(At(f.offset) + static_cast<size_t>(i) * f.entrySize);
    }

    // Appends an entry while the count is below the capacity and answers it; null when full (nothing
    // changes then).
    template <class E> E* AppendEntry(EntryArray<E> f) {
        if (f.countWidth == 0) {
            return nullptr;
        }
        int64_t count = ReadSignedCount(f.countOffset, f.countWidth);
        if (count < 0) {
            count = 0;
        }
        if (count >= f.capacity) {
            return nullptr;
        }
        WriteCount(f.countOffset, f.countWidth, count + 1);
        return SlotOf(f, static_cast<int>(count));
    }
    // For the variable packets: the header's size becomes the array's offset plus the used entries, so
    // that only they go on the wire.
    template <class E> void SetSizeFromEntries(EntryArray<E> f) {
        int64_t count = f.countWidth != 0 ? ReadSignedCount(f.countOffset, f.countWidth) : f.capacity;
        count = count < 0 ? 0 : (count > f.capacity ? f.capacity : count);
        GPWire::StoreU16(At(0), static_cast<uint16_t>(f.offset + count * f.entrySize));
    }

    // The bytes from the field to the header's size; empty when the packet ends before it.
    std::span<const uint8_t> RestOf(RestField f) const { return GPRestOf(*this, f.offset); }

    template <GPFieldType T> auto ReadValue(ValueArray<T> f, int i) const {
        using Result = decltype(ReadScalar<T>(nullptr));
        if (i < 0 || i >= f.capacity) {
            return Result{};
        }
        return ReadScalar<T>(At(f.offset) + static_cast<size_t>(i) * GPScalarWidth(T));
    }
    template <GPFieldType T, class V> int WriteValue(ValueArray<T> f, int i, V value) {
        if (i < 0 || i >= f.capacity) {
            return 0;
        }
        uint8_t* at = At(f.offset) + static_cast<size_t>(i) * GPScalarWidth(T);
        if constexpr (GPScalarWidth(T) == 1) {
            GPWire::StoreU8(at, static_cast<uint8_t>(value));
        } else if constexpr (GPScalarWidth(T) == 2) {
            GPWire::StoreU16(at, static_cast<uint16_t>(value));
        } else if constexpr (GPScalarWidth(T) == 4) {
            GPWire::StoreU32(at, static_cast<uint32_t>(value));
        } else {
            GPWire::StoreU64(at, static_cast<uint64_t>(value));
        }
        return 1;
    }

private:
    template <GPFieldType T> static auto ReadScalar(const uint8_t* at) {
        if constexpr (T == GPFieldType::U8) {
            return at ? static_cast<uint32_t>(GPWire::LoadU8(at)) : 0u;
        } else if constexpr (T == GPFieldType::I8) {
            return at ? static_cast<int32_t>(GPWire::LoadI8(at)) : 0;
        } else if constexpr (T == GPFieldType::U16) {
            return at ? static_cast<uint32_t>(GPWire::LoadU16(at)) : 0u;
        } else if constexpr (T == GPFieldType::I16) {
            return at ? static_cast<int32_t>(GPWire::LoadI16(at)) : 0;
        } else if constexpr (T == GPFieldType::U32) {
            return at ? GPWire::LoadU32(at) : 0u;
        } else if constexpr (T == GPFieldType::I32) {
            return at ? GPWire::LoadI32(at) : 0;
        } else {
            return at ? GPWire::LoadU64(at) : uint64_t{0};
        }
    }
    void WriteCount(uint16_t offset, uint8_t width, int64_t count) {
        switch (width) {
        case 1:
            GPWire::StoreU8(At(offset), static_cast<uint8_t>(count));
            break;
        case 2:
            GPWire::StoreU16(At(offset), static_cast<uint16_t>(count));
            break;
        default:
            GPWire::StoreU32(At(offset), static_cast<uint32_t>(count));
            break;
        }
    }
    int64_t ReadSignedCount(uint16_t offset, uint8_t width) const {
        switch (width) {
        case 1:
            return GPWire::LoadI8(At(offset));
        case 2:
            return GPWire::LoadI16(At(offset));
        default:
            return GPWire::LoadI32(At(offset));
        }
    }

    uint8_t m_bytes[kSize];
};
