#pragma once

#include "platform/foundation/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The binary property-list format ("bplist00"). The writer takes any value; the reader takes bytes another
// program wrote, so it checks every offset and reference against the data, refuses cycles and deep nesting,
// and builds no more than a budget in proportion to the bytes it reads; any fault answers none.
class BinaryPropertyList {
public:
    static constexpr std::size_t kMaxDepth = 256;

    // What reading outside bytes may build: values, and the bytes of their texts and data, counted each time
    // a shared reference is reached. Without shared objects a list builds a value for each reference it
    // holds (a byte at least) and its texts and data once; writers share equal texts, dictionary keys above
    // all, which may build a few times the bytes they take. Past that a small input naming one large object
    // many times is refused, whatever it would have become.
    class Budget {
    public:
        static constexpr std::size_t kValuesPerInputByte = 2;
        static constexpr std::size_t kBytesPerInputByte = 8;
        // Small lists are not held to the ratio.
        static constexpr std::size_t kMinValues = std::size_t{1} << 12;
        static constexpr std::size_t kMinBytes = std::size_t{1} << 20;
        // Nor large ones beyond these.
        static constexpr std::size_t kMaxValues = std::size_t{1} << 17;
        static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

        explicit Budget(std::size_t inputSize);
        // Counts one value made and the bytes of its text or data; false once past either allowance.
        bool Spend(std::size_t bytes);

    private:
        std::size_t m_valuesAllowed;
        std::size_t m_bytesAllowed;
        std::size_t m_values = 0;
        std::size_t m_bytes = 0;
    };

    static std::vector<std::uint8_t> Write(const PlistValue& value);

    // Spends from `budget`, which a reader of what the list holds may go on spending from.
    static std::optional<PlistValue> Read(const std::uint8_t* data, std::size_t size, Budget& budget);
    static std::optional<PlistValue> Read(const std::uint8_t* data, std::size_t size) {
        Budget budget(size);
        return Read(data, size, budget);
    }
    static std::optional<PlistValue> Read(const std::vector<std::uint8_t>& data) {
        return Read(data.data(), data.size());
    }
    static std::optional<PlistValue> Read(const std::string& data) {
        return Read(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }

    // Binary or XML, whichever the bytes hold.
    static std::optional<PlistValue> ReadAnyFormat(const std::uint8_t* data, std::size_t size);
    static std::optional<PlistValue> ReadAnyFormat(const std::string& data) {
        return ReadAnyFormat(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }

    // A keyed archive's object reference (the format's uid) is the dictionary {"CF$UID": n}, as in the XML
    // form, so the value type needs no kind of its own for it.
    static constexpr const char* kUidKey = "CF$UID";
    static PlistValue MakeUid(std::uint64_t uid);
    static std::optional<std::uint64_t> AsUid(const PlistValue& value);

    // Whether the bytes start as a binary property list.
    static bool HasHeader(const std::uint8_t* data, std::size_t size);
};

} // namespace Platform
