#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"

namespace Netkit {

// What the fragment board asks of its owner (the client for its server socket, a remote peer for a peer
// socket).
class IUdpPacketFragBoardDg {
public:
    virtual ~IUdpPacketFragBoardDg() {}
    // Asks the destination to report how fast it receives from us.
    virtual void RequestReceiveSpeedAtReceiverSide_NoRelay(const AddrPort& destination) = 0;
    // The measured send speed above which the board asks.
    virtual int32_t GetSendSpeedCheckThreshold() = 0;
};

} // namespace Netkit
