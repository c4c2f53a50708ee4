#include "platform/foundation/BinaryPropertyList.h"

#include "platform/foundation/PropertyList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>

namespace Platform {
namespace {

constexpr char kBplistMagic[] = "bplist00";
constexpr std::size_t kBplistMagicSize = 8;
constexpr std::size_t kBplistTrailerSize = 32;

// ---- Writing

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

int BytesForUnsigned(std::uint64_t value) {
    if (value <= 0xFF) {
        return 1;
    }
    if (value <= 0xFFFF) {
        return 2;
    }
    if (value <= 0xFFFFFFFFu) {
        return 4;
    }
    return 8;
}

int Log2OfSize(int bytes) {
    return bytes == 1 ? 0 : bytes == 2 ? 1 : bytes == 4 ? 2 : 3;
}

// Invalid UTF-8 becomes U+FFFD, so every text can be written.
std::u16string Utf8ToUtf16ForPlist(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
        }
        if (len > 1) {
            bool ok = i + len <= text.size();
            std::uint32_t value = c & (0x7F >> len);
            for (std::size_t k = 1; ok && k < len; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                ok = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            const std::uint32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
            if (ok && value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF)) {
                cp = value;
            } else {
                len = 1;
            }
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

class BplistWriter {
public:
    std::vector<std::uint8_t> Write(const PlistValue& root) {
        std::size_t payload = 0;
        const std::size_t count = CountObjects(root, payload);
        m_refSize = BytesForUnsigned(count);
        m_offsets.reserve(count);
        // Room for everything at once: a large data object is then copied a single time.
        m_out.reserve(kBplistMagicSize + payload + count * (9 + 2 * 8 + 8) + kBplistTrailerSize);
        m_out.assign(kBplistMagic, kBplistMagic + kBplistMagicSize);
        WriteObject(root);
        const std::uint64_t tableOffset = m_out.size();
        const int offsetSize = BytesForUnsigned(tableOffset);
        for (const std::uint64_t offset : m_offsets) {
            AppendBigEndian(m_out, offset, offsetSize);
        }
        m_out.insert(m_out.end(), 6, 0);
        m_out.push_back(static_cast<std::uint8_t>(offsetSize));
        m_out.push_back(static_cast<std::uint8_t>(m_refSize));
        AppendBigEndian(m_out, m_offsets.size(), 8);
        AppendBigEndian(m_out, 0, 8);
        AppendBigEndian(m_out, tableOffset, 8);
        return std::move(m_out);
    }

private:
    std::vector<std::uint8_t> m_out;
    std::vector<std::uint64_t> m_offsets;
    int m_refSize = 1;

    // Objects to write, and the bytes of their texts (at most two per UTF-8 byte) and data.
    static std::size_t CountObjects(const PlistValue& value, std::size_t& payload) {
        std::size_t count = 1;
        if (value.IsArray()) {
            for (const PlistValue& item : value.GetArray()) {
                count += CountObjects(item, payload);
            }
        } else if (value.IsDictionary() && !BinaryPropertyList::AsUid(value)) {
            for (const auto& [key, item] : value.GetEntries()) {
                payload += 2 * key.size();
                count += 1 + CountObjects(item, payload);
            }
        } else if (value.IsString()) {
            payload += 2 * value.GetString().size();
        } else if (value.IsData()) {
            payload += value.GetData().size();
        }
        return count;
    }

    void WriteMarker(std::uint8_t kind, std::uint64_t count) {
        if (count < 15) {
            m_out.push_back(static_cast<std::uint8_t>(kind | count));
            return;
        }
        m_out.push_back(static_cast<std::uint8_t>(kind | 0x0F));
        const int bytes = BytesForUnsigned(count);
        m_out.push_back(static_cast<std::uint8_t>(0x10 | Log2OfSize(bytes)));
        AppendBigEndian(m_out, count, bytes);
    }

    void WriteString(const std::string& text) {
        bool ascii = true;
        for (const char c : text) {
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        }
        if (ascii) {
            WriteMarker(0x50, text.size());
            m_out.insert(m_out.end(), text.begin(), text.end());
            return;
        }
        const std::u16string units = Utf8ToUtf16ForPlist(text);
        WriteMarker(0x60, units.size());
        for (const char16_t unit : units) {
            AppendBigEndian(m_out, unit, 2);
        }
    }

    void WriteDouble(std::uint8_t marker, double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        m_out.push_back(marker);
        AppendBigEndian(m_out, bits, 8);
    }

    // Writes the object and everything below it; answers its index.
    std::uint64_t WriteObject(const PlistValue& value) {
        const std::uint64_t index = m_offsets.size();
        m_offsets.push_back(m_out.size());
        if (const auto uid = BinaryPropertyList::AsUid(value)) {
            const int bytes = BytesForUnsigned(*uid);
            m_out.push_back(static_cast<std::uint8_t>(0x80 | (bytes - 1)));
            AppendBigEndian(m_out, *uid, bytes);
            return index;
        }
        switch (value.GetType()) {
        case PlistValue::Type::Boolean:
            m_out.push_back(value.GetBoolean() ? 0x09 : 0x08);
            break;
        case PlistValue::Type::Integer: {
            const std::int64_t number = value.GetInteger();
            const int bytes = number < 0 ? 8 : BytesForUnsigned(static_cast<std::uint64_t>(number));
            m_out.push_back(static_cast<std::uint8_t>(0x10 | Log2OfSize(bytes)));
            AppendBigEndian(m_out, static_cast<std::uint64_t>(number), bytes);
            break;
        }
        case PlistValue::Type::Real:
            WriteDouble(0x23, value.GetReal());
            break;
        case PlistValue::Type::Date:
            WriteDouble(0x33, value.GetDateSince2001());
            break;
        case PlistValue::Type::String:
            WriteString(value.GetString());
            break;
        case PlistValue::Type::Data: {
            const std::string& data = value.GetData();
            WriteMarker(0x40, data.size());
            m_out.insert(m_out.end(), data.begin(), data.end());
            break;
        }
        case PlistValue::Type::Array: {
            const auto& array = value.GetArray();
            WriteMarker(0xA0, array.size());
            const std::size_t refs = m_out.size();
            m_out.resize(refs + array.size() * m_refSize);
            for (std::size_t i = 0; i < array.size(); ++i) {
                PatchRef(refs + i * m_refSize, WriteObject(array[i]));
            }
            break;
        }
        case PlistValue::Type::Dictionary: {
            const auto& entries = value.GetEntries();
            WriteMarker(0xD0, entries.size());
            const std::size_t refs = m_out.size();
            const std::size_t count = entries.size();
            m_out.resize(refs + 2 * count * m_refSize);
            for (std::size_t i = 0; i < count; ++i) {
                PatchRef(refs + i * m_refSize, WriteObject(PlistValue(entries[i].first)));
                PatchRef(refs + (count + i) * m_refSize, WriteObject(entries[i].second));
            }
            break;
        }
        }
        return index;
    }

    void PatchRef(std::size_t at, std::uint64_t ref) {
        for (int i = 0; i < m_refSize; ++i) {
            m_out[at + i] = static_cast<std::uint8_t>(ref >> (8 * (m_refSize - 1 - i)));
        }
    }
};

// ---- Reading

class BplistReader {
public:
    BplistReader(const std::uint8_t* data, std::size_t size, BinaryPropertyList::Budget& budget)
        : m_data(data), m_size(size), m_budget(budget) {}

    std::optional<PlistValue> Read() {
        if (m_size < kBplistMagicSize + kBplistTrailerSize ||
            std::memcmp(m_data, kBplistMagic, kBplistMagicSize) != 0) {
            return std::nullopt;
        }
        const std::uint8_t* trailer = m_data + m_size - kBplistTrailerSize;
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        const std::uint64_t count = ReadBigEndian(trailer + 8, 8);
        const std::uint64_t top = ReadBigEndian(trailer + 16, 8);
        m_tableOffset = ReadBigEndian(trailer + 24, 8);
        const std::uint64_t tableEnd = m_size - kBplistTrailerSize;
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8 || count == 0 ||
            top >= count || m_tableOffset < kBplistMagicSize || m_tableOffset > tableEnd ||
            count > (tableEnd - m_tableOffset) / m_offsetSize) {
            return std::nullopt;
        }
        m_count = count;
        m_onPath.assign(count, false);
        return ReadObject(top, 0);
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    BinaryPropertyList::Budget& m_budget;
    std::uint64_t m_tableOffset = 0;
    std::uint64_t m_count = 0;
    unsigned m_offsetSize = 0;
    unsigned m_refSize = 0;
    std::vector<bool> m_onPath;

    static std::uint64_t ReadBigEndian(const std::uint8_t* at, unsigned bytes) {
        std::uint64_t value = 0;
        for (unsigned i = 0; i < bytes; ++i) {
            value = (value << 8) | at[i];
        }
        return value;
    }

    // The object's bytes run from its offset to the offset table.
    bool Available(std::uint64_t pos, std::uint64_t bytes) const {
        return pos <= m_tableOffset && bytes <= m_tableOffset - pos;
    }

    bool Spend(std::size_t bytes) { return m_budget.Spend(bytes); }

    // The count of a marker's low nibble, or of the integer that follows a nibble of 15.
    bool ReadCount(std::uint64_t& pos, std::uint8_t marker, std::uint64_t& count) const {
        count = marker & 0x0F;
        if (count != 0x0F) {
            return true;
        }
        if (!Available(pos, 1)) {
            return false;
        }
        const std::uint8_t intMarker = m_data[pos++];
        if ((intMarker & 0xF0) != 0x10 || (intMarker & 0x0F) > 3) {
            return false;
        }
        const unsigned bytes = 1u << (intMarker & 0x0F);
        if (!Available(pos, bytes)) {
            return false;
        }
        count = ReadBigEndian(m_data + pos, bytes);
        pos += bytes;
        return true;
    }

    bool ReadRef(std::uint64_t pos, std::uint64_t& ref) const {
        ref = ReadBigEndian(m_data + pos, m_refSize);
        return ref < m_count;
    }

    std::optional<PlistValue> ReadObject(std::uint64_t index, std::size_t depth) {
        if (index >= m_count || depth > BinaryPropertyList::kMaxDepth || m_onPath[index]) {
            return std::nullopt;
        }
        std::uint64_t pos = ReadBigEndian(m_data + m_tableOffset + index * m_offsetSize, m_offsetSize);
        if (pos < kBplistMagicSize || !Available(pos, 1)) {
            return std::nullopt;
        }
        const std::uint8_t marker = m_data[pos++];
        const std::uint8_t low = marker & 0x0F;
        switch (marker >> 4) {
        case 0x0:
            if ((marker == 0x08 || marker == 0x09) && Spend(0)) {
                return PlistValue(marker == 0x09);
            }
            return std::nullopt;
        case 0x1: {
            if (low > 4 || !Available(pos, 1u << low) || !Spend(0)) {
                return std::nullopt;
            }
            if (low == 4) {
                // 16 bytes: only values that fit a signed 64-bit number.
                const std::uint64_t high = ReadBigEndian(m_data + pos, 8);
                const std::uint64_t value = ReadBigEndian(m_data + pos + 8, 8);
                const bool fits = (high == 0 && value <= static_cast<std::uint64_t>(
                                                             std::numeric_limits<std::int64_t>::max())) ||
                                  (high == ~std::uint64_t{0} && (value >> 63) != 0);
                if (!fits) {
                    return std::nullopt;
                }
                return PlistValue(static_cast<std::int64_t>(value));
            }
            const std::uint64_t value = ReadBigEndian(m_data + pos, 1u << low);
            return PlistValue(static_cast<std::int64_t>(value));
        }
        case 0x2:
        case 0x3: {
            const bool isDate = (marker >> 4) == 0x3;
            if ((isDate && low != 3) || (!isDate && low != 2 && low != 3) || !Available(pos, 1u << low) ||
                !Spend(0)) {
                return std::nullopt;
            }
            double value = 0;
            if (low == 2) {
                const auto bits = static_cast<std::uint32_t>(ReadBigEndian(m_data + pos, 4));
                float single = 0;
                std::memcpy(&single, &bits, sizeof single);
                value = single;
            } else {
                const std::uint64_t bits = ReadBigEndian(m_data + pos, 8);
                std::memcpy(&value, &bits, sizeof value);
            }
            return isDate ? PlistValue::MakeDate(value) : PlistValue(value);
        }
        case 0x4: {
            std::uint64_t count = 0;
            if (!ReadCount(pos, marker, count) || !Available(pos, count) || !Spend(count)) {
                return std::nullopt;
            }
            return PlistValue::MakeData(std::string(reinterpret_cast<const char*>(m_data + pos), count));
        }
        case 0x5: {
            std::uint64_t count = 0;
            if (!ReadCount(pos, marker, count) || !Available(pos, count) || !Spend(count)) {
                return std::nullopt;
            }
            // Bytes above 127 read as Latin-1.
            std::string text;
            text.reserve(count);
            for (std::uint64_t i = 0; i < count; ++i) {
                const std::uint8_t c = m_data[pos + i];
                if (c < 0x80) {
                    text += static_cast<char>(c);
                } else {
                    text += static_cast<char>(0xC0 | (c >> 6));
                    text += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
            return PlistValue(std::move(text));
        }
        case 0x6: {
            std::uint64_t count = 0;
            if (!ReadCount(pos, marker, count) || count > m_tableOffset || !Available(pos, count * 2) ||
                !Spend(count * 2)) {
                return std::nullopt;
            }
            return ReadUtf16(pos, count);
        }
        case 0x8:
            if (!Available(pos, low + 1u) || !Spend(0)) {
                return std::nullopt;
            }
            return BinaryPropertyList::MakeUid(ReadBigEndian(m_data + pos, low + 1u));
        case 0xA: {
            std::uint64_t count = 0;
            if (!ReadCount(pos, marker, count) || count > m_tableOffset ||
                !Available(pos, count * m_refSize) || !Spend(0)) {
                return std::nullopt;
            }
            m_onPath[index] = true;
            PlistValue::Array array;
            array.reserve(count);
            for (std::uint64_t i = 0; i < count; ++i) {
                std::uint64_t ref = 0;
                if (!ReadRef(pos + i * m_refSize, ref)) {
                    return std::nullopt;
                }
                auto item = ReadObject(ref, depth + 1);
                if (!item) {
                    return std::nullopt;
                }
                array.push_back(std::move(*item));
            }
            m_onPath[index] = false;
            return PlistValue(std::move(array));
        }
        case 0xD: {
            std::uint64_t count = 0;
            if (!ReadCount(pos, marker, count) || count > m_tableOffset ||
                !Available(pos, 2 * count * m_refSize) || !Spend(0)) {
                return std::nullopt;
            }
            m_onPath[index] = true;
            // Sorted first, so the value's sorted entries grow at their end.
            std::map<std::string, PlistValue> dictionary;
            for (std::uint64_t i = 0; i < count; ++i) {
                std::uint64_t keyRef = 0;
                std::uint64_t valueRef = 0;
                if (!ReadRef(pos + i * m_refSize, keyRef) ||
                    !ReadRef(pos + (count + i) * m_refSize, valueRef)) {
                    return std::nullopt;
                }
                auto key = ReadObject(keyRef, depth + 1);
                if (!key || !key->IsString()) {
                    return std::nullopt;
                }
                auto item = ReadObject(valueRef, depth + 1);
                if (!item) {
                    return std::nullopt;
                }
                dictionary.insert_or_assign(key->GetString(), std::move(*item));
            }
            m_onPath[index] = false;
            PlistValue result = PlistValue::MakeDictionary();
            for (auto& [key, item] : dictionary) {
                result.Set(key, std::move(item));
            }
            return result;
        }
        default:
            return std::nullopt;
        }
    }

    // Big-endian UTF-16 into UTF-8; an unpaired surrogate is a fault.
    std::optional<PlistValue> ReadUtf16(std::uint64_t pos, std::uint64_t count) const {
        std::string text;
        text.reserve(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            std::uint32_t cp = static_cast<std::uint32_t>(ReadBigEndian(m_data + pos + 2 * i, 2));
            if (cp >= 0xDC00 && cp <= 0xDFFF) {
                return std::nullopt;
            }
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                if (i + 1 >= count) {
                    return std::nullopt;
                }
                const auto low = static_cast<std::uint32_t>(ReadBigEndian(m_data + pos + 2 * (i + 1), 2));
                if (low < 0xDC00 || low > 0xDFFF) {
                    return std::nullopt;
                }
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
            if (cp < 0x80) {
                text += static_cast<char>(cp);
            } else if (cp < 0x800) {
                text += static_cast<char>(0xC0 | (cp >> 6));
                text += static_cast<char>(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                text += static_cast<char>(0xE0 | (cp >> 12));
                text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                text += static_cast<char>(0xF0 | (cp >> 18));
                text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        return PlistValue(std::move(text));
    }
};

} // namespace

std::vector<std::uint8_t> BinaryPropertyList::Write(const PlistValue& value) {
    return BplistWriter().Write(value);
}

std::optional<PlistValue> BinaryPropertyList::Read(const std::uint8_t* data, std::size_t size,
                                                   Budget& budget) {
    if (data == nullptr) {
        return std::nullopt;
    }
    return BplistReader(data, size, budget).Read();
}

BinaryPropertyList::Budget::Budget(std::size_t inputSize)
    : m_valuesAllowed(
          std::clamp(std::min(inputSize, kMaxValues) * kValuesPerInputByte, kMinValues, kMaxValues)),
      m_bytesAllowed(std::clamp(std::min(inputSize, kMaxBytes) * kBytesPerInputByte, kMinBytes, kMaxBytes)) {}

bool BinaryPropertyList::Budget::Spend(std::size_t bytes) {
    if (m_values >= m_valuesAllowed || bytes > m_bytesAllowed - m_bytes) {
        return false;
    }
    ++m_values;
    m_bytes += bytes;
    return true;
}

PlistValue BinaryPropertyList::MakeUid(std::uint64_t uid) {
    PlistValue value = PlistValue::MakeDictionary();
    value.Set(kUidKey, PlistValue(static_cast<std::int64_t>(uid)));
    return value;
}

std::optional<std::uint64_t> BinaryPropertyList::AsUid(const PlistValue& value) {
    if (!value.IsDictionary() || value.Size() != 1) {
        return std::nullopt;
    }
    const PlistValue* uid = value.Find(kUidKey);
    if (uid == nullptr || !uid->IsInteger() || uid->GetInteger() < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(uid->GetInteger());
}

std::optional<PlistValue> BinaryPropertyList::ReadAnyFormat(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr) {
        return std::nullopt;
    }
    if (HasHeader(data, size)) {
        return Read(data, size);
    }
    return PropertyList::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
}

bool BinaryPropertyList::HasHeader(const std::uint8_t* data, std::size_t size) {
    return data != nullptr && size >= kBplistMagicSize &&
           std::memcmp(data, kBplistMagic, kBplistMagicSize) == 0;
}

} // namespace Platform
