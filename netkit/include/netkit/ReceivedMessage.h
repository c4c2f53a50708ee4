#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/FastArray.h"
#include "netkit/HostID.h"
#include "netkit/Message.h"

namespace Netkit {

// A received message with where it came from.
class CReceivedMessage {
public:
    CReceivedMessage() : m_remoteHostID(0), m_remoteUdpAddr(AddrPort::NotSet), m_relayed(false) {}

    // Shares the received bytes; its read position counts bits.
    CMessage m_unsafeMessage;
    HostID m_remoteHostID;
    // The sender's UDP address; AddrPort::NotSet for what came over TCP.
    AddrPort m_remoteUdpAddr;
    // Came through the server relay.
    bool m_relayed;
};

// Records by value: growing default-constructs them, shrinking destroys them (releasing their buffers).
class CReceivedMessageList : public CFastArray<CReceivedMessage, false, int64_t> {
public:
    ~CReceivedMessageList() override {}
};

} // namespace Netkit
