#include "transport/UdpPacketFragBoardOutput.h"

#include "transport/UdpPacketFragBoard.h"

namespace Netkit {

CUdpPacketFragBoardOutput::CUdpPacketFragBoardOutput()
    : m_board(nullptr), m_destAddr(AddrPort::NotSet), m_ttl(-1) {}

CUdpPacketFragBoardOutput::~CUdpPacketFragBoardOutput() {
    Reset();
}

void CUdpPacketFragBoardOutput::Reset() {
    if (m_board != nullptr) {
        for (UdpPacketCtx* packet : m_packets)
            m_board->DropPacket(packet);
    }
    m_packets.SetCount(0);
    ClearBytes();
    m_destAddr = AddrPort::NotSet;
    m_board = nullptr;
    m_ttl = -1;
}

} // namespace Netkit
