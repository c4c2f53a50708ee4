#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Game/protocol/core/GPPacketBase.h"

// The area from offset to the end of a packet, as its header's size gives it. A received packet reaches
// its record only through GPPacketView, which has checked that the header's size is the received length,
// so the span never covers a byte that did not arrive. Empty when the packet ends at or before offset.
inline std::span<const uint8_t> GPRestOf(const GPPacketBase& packet, uint16_t offset) {
    uint16_t size = packet.GetSize();
    if (size <= offset) {
        return {};
    }
    return {packet.GetBytes() + offset, static_cast<size_t>(size - offset)};
}

// Entries of stride bytes that fit such an area: min(count, area / stride), a negative count as 0.
inline int GPRestEntryCount(std::span<const uint8_t> rest, size_t stride, int64_t count) {
    int64_t fit = stride != 0 ? static_cast<int64_t>(rest.size() / stride) : 0;
    if (count < 0) {
        count = 0;
    }
    return static_cast<int>(count < fit ? count : fit);
}

// Entry i of such an area read as the record E (E no larger than the stride); null outside the entries
// that fit.
template <class E> const E* GPRestEntry(std::span<const uint8_t> rest, size_t stride, int64_t count, int i) {
    static_assert(alignof(E) == 1, "entries are packed records");
    if (stride < sizeof(E) || i < 0 || i >= GPRestEntryCount(rest, stride, count)) {
        return nullptr;
    }
    return reinterpret_cast<const E*>(rest.data() + static_cast<size_t>(i) * stride);
}
