#pragma once

#include <cstdint>

namespace analyticsplo {

// What reading one reply may build, in proportion to the bytes that came in for it. A reply's payload may
// arrive compressed: the reader's own checks hold a count only against the payload's inflated bytes, which a
// few kilobytes on the wire can make megabytes of real records. Each list element, map entry, text and byte
// string read spends what it takes in memory; past the allowance the read is refused. Small replies are
// held to a floor rather than the ratio, large ones to a ceiling.
class YnxReadBudget {
public:
    static constexpr uint64_t kBytesPerInputByte = 8;
    static constexpr uint64_t kMinBytes = uint64_t{1} << 20;
    static constexpr uint64_t kMaxBytes = uint64_t{16} << 20;
    // A map entry's node beyond its key and value (the tree's links and colour).
    static constexpr uint64_t kMapNodeBytes = 32;

    explicit YnxReadBudget(uint64_t receivedBytes);

    // Counts `bytes` built; throws YnxDecodeException once past the allowance.
    void spend(uint64_t bytes);

    uint64_t allowed() const { return _allowed; }
    uint64_t spent() const { return _spent; }

private:
    uint64_t _allowed;
    uint64_t _spent = 0;
};

} // namespace analyticsplo
