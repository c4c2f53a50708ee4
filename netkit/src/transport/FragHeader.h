#pragma once

#include <cstdint>

#include "netkit/HostID.h"

namespace Netkit {

// The header in front of every datagram of the kit's UDP transport, all little-endian:
//   u16 word: bits 15-14 kind (01 fragment of a packed run, 10 whole packet), 13-12 / 11-10 / 9-8 width
//             codes of the three fields (0: 1 byte, 1: 2 bytes, 3: 4 bytes), 7-0 (packet id & 0xFF) XOR the
//             route tag;
//   total length, packet id, fragment id: signed, in their widths.
struct FragHeader {
    static constexpr uint16_t Kind_Fragment = 0x4000;
    static constexpr uint16_t Kind_WholePacket = 0x8000;
    static constexpr int MaxLength = 14;
    // The in-memory size of the record, which bounds a datagram's header in the board's size checks.
    static constexpr int RecordSize = 16;

    uint16_t m_splitter = 0;
    int32_t m_packetLength = 0;
    int32_t m_packetID = 0;
    int32_t m_fragID = 0;
};

// ORs the width codes into the header word and writes the header to out (room for MaxLength bytes);
// returns the bytes written.
int WriteFragHeader(FragHeader& header, unsigned char* out);
// Reads a header from the datagram's start; false when the bytes run short or a width code is 2.
bool ReadFragHeader(const unsigned char* data, int length, FragHeader& header, int& headerLength);

// ((sending host << 4) | (destination host & 0x0F)) & 0xFF.
inline uint8_t MakeRouteTag(HostID sendingHost, HostID destinationHost) {
    return static_cast<uint8_t>(((sendingHost << 4) | (destinationHost & 0x0F)) & 0xFF);
}

} // namespace Netkit
