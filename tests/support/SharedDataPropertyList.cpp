/*
 * Builds a binary property list in memory. Each object is first made as its own byte string, and
 * its index in the list is the number other objects refer to it by. The dictionary takes index 0
 * but is filled last, once those numbers are known; then the objects, their offset table and the
 * trailer are joined.
 */
#include "tests/support/SharedDataPropertyList.h"

namespace TestSupport {
namespace {

using SharedPlistBytes = std::vector<std::uint8_t>;

// Big-endian, highest byte first: 0x0102 in 4 bytes gives 00 00 01 02. Bits above the given width
// are dropped.
void PutSharedPlistNumber(SharedPlistBytes& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A marker with its count in the low nibble, or a one-byte count after it.
SharedPlistBytes SharedPlistMarker(std::uint8_t kind, std::size_t count) {
    // A low nibble of 15 means that a count follows, so only 0 to 14 fit inside. Kind 0xD0 with 3
    // gives D3; with 20 it gives DF 10 14. The count must stay below 256.
    if (count < 15) {
        return {static_cast<std::uint8_t>(kind | count)};
    }
    return {static_cast<std::uint8_t>(kind | 0x0F), 0x10, static_cast<std::uint8_t>(count)};
}

SharedPlistBytes SharedPlistText(const std::string& text) {
    SharedPlistBytes out = SharedPlistMarker(0x50, text.size());
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

} // namespace

std::vector<std::uint8_t>
WriteSharedDataPropertyList(std::size_t names, std::size_t dataSize,
                            const std::vector<std::pair<std::string, std::string>>& texts) {
    // Objects: the dictionary, the names, the texts' keys and values, then the data; one-byte references.
    std::vector<SharedPlistBytes> objects(1);
    for (std::size_t i = 0; i < names; ++i) {
        objects.push_back(
            SharedPlistText({'k', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)}));
    }
    for (const auto& [key, value] : texts) {
        objects.push_back(SharedPlistText(key));
        objects.push_back(SharedPlistText(value));
    }
    // One past the texts: with 2 names and 1 text, the names are 1 and 2, the text's key 3, its
    // value 4 and the data 5.
    const std::size_t dataRef = objects.size();
    // Data marker with its count following as a four-byte integer, so dataSize must fit in 32
    // bits.
    SharedPlistBytes data{0x4F, 0x12};
    PutSharedPlistNumber(data, dataSize, 4);
    data.resize(data.size() + dataSize, 0x5A);
    objects.push_back(std::move(data));

    // Taken only after the last push_back, which could move the list's elements and leave the
    // reference dangling.
    SharedPlistBytes& dictionary = objects[0];
    dictionary = SharedPlistMarker(0xD0, names + texts.size());
    // All key references come first, then the values in the same order. For 2 names and 1 text
    // that is 1, 2, 3, then 5, 5, 4. Each reference is one byte, so there can be at most 256
    // objects.
    for (std::size_t i = 0; i < names; ++i) {
        dictionary.push_back(static_cast<std::uint8_t>(1 + i));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        dictionary.push_back(static_cast<std::uint8_t>(1 + names + 2 * i));
    }
    dictionary.insert(dictionary.end(), names, static_cast<std::uint8_t>(dataRef));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        dictionary.push_back(static_cast<std::uint8_t>(2 + names + 2 * i));
    }

    SharedPlistBytes out{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::uint64_t> offsets;
    for (const SharedPlistBytes& object : objects) {
        offsets.push_back(out.size());
        out.insert(out.end(), object.begin(), object.end());
    }
    const std::uint64_t table = out.size();
    for (const std::uint64_t offset : offsets) {
        PutSharedPlistNumber(out, offset, 4);
    }
    // The trailer is 32 bytes: these 6 zeros, two size bytes, then the object count, the top
    // object (0, the dictionary) and the table's position.
    out.insert(out.end(), 6, 0);
    out.push_back(4); // offset size
    out.push_back(1); // reference size
    PutSharedPlistNumber(out, objects.size(), 8);
    PutSharedPlistNumber(out, 0, 8);
    PutSharedPlistNumber(out, table, 8);
    return out;
}

} // namespace TestSupport
