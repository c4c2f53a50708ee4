#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/FastArray.h"
#include "transport/FastSocket.h"

namespace Netkit {

class CUdpPacketFragBoard;
struct UdpPacketCtx;

// The one datagram a UDP socket is sending: its bytes, its destination and TTL, and the packets whose last
// bytes it carries, which go back to the board's pool at the next reset.
class CUdpPacketFragBoardOutput {
public:
    CUdpPacketFragBoardOutput();
    ~CUdpPacketFragBoardOutput();
    CUdpPacketFragBoardOutput(const CUdpPacketFragBoardOutput&) = delete;
    CUdpPacketFragBoardOutput& operator=(const CUdpPacketFragBoardOutput&) = delete;

    void Reset();
    // Forgets the bytes once they are sent; the packets stay until the next reset.
    void ClearBytes() {
        m_sendFragFrag.m_bytes.SetCount(0);
        m_sendFragFrag.m_length = 0;
    }
    bool HasBytes() const { return m_sendFragFrag.m_length > 0; }
    // Appends bytes to the datagram.
    void Append(const unsigned char* data, int length) {
        m_sendFragFrag.m_bytes.AddRange(data, length);
        m_sendFragFrag.m_length = m_sendFragFrag.m_bytes.GetCount();
    }

    CSendFragBuffer m_sendFragFrag;
    CUdpPacketFragBoard* m_board;
    CFastArray<UdpPacketCtx*, true, int> m_packets;
    AddrPort m_destAddr;
    int32_t m_ttl;
};

} // namespace Netkit
