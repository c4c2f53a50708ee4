#pragma once

#include "platform/foundation/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The binary property-list format ("bplist00"). The writer takes any value; the reader takes bytes another
// program wrote, so it checks every offset and reference against the data, refuses cycles, and bounds
// counts, nesting depth and the total size it builds; any fault answers none.
class BinaryPropertyList {
public:
    struct Limits {
        std::size_t maxDepth = 256;
        // Values built in all, shared references counted each time they are reached.
        std::size_t maxValues = 1u << 17;
        // Bytes of text and data built in all, counted the same way.
        std::size_t maxBytes = std::size_t{256} << 20;
    };

    static std::vector<std::uint8_t> Write(const PlistValue& value);

    static std::optional<PlistValue> Read(const std::uint8_t* data, std::size_t size, const Limits& limits);
    static std::optional<PlistValue> Read(const std::uint8_t* data, std::size_t size) {
        return Read(data, size, Limits{});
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
