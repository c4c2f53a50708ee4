/*
 * Numbers the kinds of kit message, so that a receiver can pick a handler from one byte before it
 * reads the rest. The values are part of the wire format: both ends must agree on them, so a
 * number in use cannot be moved or given to another kind.
 */
#pragma once

#include <cstdint>

namespace Netkit {

// The first byte of every kit message.
enum class MessageType : int8_t {
    Rmi = 1,
    UserMessage = 2,
    Hla = 3,
    NotifyConnectTimedOut = 4,
    NotifyServerKey = 5,
    NotifyClientSessionKey = 6,
    RequestConnectInfo = 7,
    ConnectInfo = 8,
    NotifyProtocolMismatch = 9,
    NotifyConnectDenied = 10,
    NotifyServerConnectSuccess = 11,
    RequestStartServerHolepunch = 12,
    ServerHolepunch = 13,
    ServerHolepunchAck = 14,
    NotifyHolepunchSuccess = 15,
    NotifyServerUdpMatched = 16,
    PeerUdp_ServerHolepunch = 17,
    PeerUdp_ServerHolepunchAck = 18,
    PeerUdp_NotifyHolepunchSuccess = 19,
    ReliableUdp_Frame = 20,
    ReliableRelay1 = 21,
    UnreliableRelay1 = 22,
    UnreliableRelay1_GroupedDestList = 23,
    LingerDataFrame1 = 24,
    ReliableRelay2 = 25,
    UnreliableRelay2 = 26,
    LingerDataFrame2 = 27,
    RequestServerTime = 28,
    ServerUdpTick = 29,
    ReplyServerTime = 30,
    Reserved31 = 31,
    PeerUdp_PeerHolepunch = 32,
    PeerUdp_PeerHolepunchAck = 33,
    P2PUnreliablePing = 34,
    P2PUnreliablePong = 35,
    PeerForward1 = 36,
    PeerForward2 = 37,
    Encrypted_Reliable = 38,
    Encrypted_Unreliable = 39,
    Compressed = 40,
    RequestReceiveSpeedAtReceiverSide_NoRelay = 41,
    ReplyReceiveSpeedAtReceiverSide_NoRelay = 42,
    // The numbering jumps from 42 to 48 here, so a received byte cast to this type need not match
    // an enumerator; a switch over it has to cope with values that have no name.
    RequestServerKey = 48,
    Reserved49 = 49,
    P2PReliablePing = 50,
    P2PReliablePong = 51,
};

// The body of a RequestServerKey outside plain-packet mode.
constexpr uint32_t RequestServerKeyMagic = 0x40000010u;

} // namespace Netkit
