#pragma once

#include <cstdint>

namespace Netkit {

// The first byte of every kit message.
enum MessageType : int8_t {
    MessageType_Rmi = 1,
    MessageType_UserMessage = 2,
    MessageType_Hla = 3,
    MessageType_NotifyConnectTimedOut = 4,
    MessageType_NotifyServerKey = 5,
    MessageType_NotifyClientSessionKey = 6,
    MessageType_RequestConnectInfo = 7,
    MessageType_ConnectInfo = 8,
    MessageType_NotifyProtocolMismatch = 9,
    MessageType_NotifyConnectDenied = 10,
    MessageType_NotifyServerConnectSuccess = 11,
    MessageType_RequestStartServerHolepunch = 12,
    MessageType_ServerHolepunch = 13,
    MessageType_ServerHolepunchAck = 14,
    MessageType_NotifyHolepunchSuccess = 15,
    MessageType_NotifyServerUdpMatched = 16,
    MessageType_PeerUdp_ServerHolepunch = 17,
    MessageType_PeerUdp_ServerHolepunchAck = 18,
    MessageType_PeerUdp_NotifyHolepunchSuccess = 19,
    MessageType_ReliableUdp_Frame = 20,
    MessageType_ReliableRelay1 = 21,
    MessageType_UnreliableRelay1 = 22,
    MessageType_UnreliableRelay1_GroupedDestList = 23,
    MessageType_LingerDataFrame1 = 24,
    MessageType_ReliableRelay2 = 25,
    MessageType_UnreliableRelay2 = 26,
    MessageType_LingerDataFrame2 = 27,
    MessageType_RequestServerTime = 28,
    MessageType_ServerUdpTick = 29,
    MessageType_ReplyServerTime = 30,
    MessageType_Reserved31 = 31,
    MessageType_PeerUdp_PeerHolepunch = 32,
    MessageType_PeerUdp_PeerHolepunchAck = 33,
    MessageType_P2PUnreliablePing = 34,
    MessageType_P2PUnreliablePong = 35,
    MessageType_PeerForward1 = 36,
    MessageType_PeerForward2 = 37,
    MessageType_Encrypted_Reliable = 38,
    MessageType_Encrypted_Unreliable = 39,
    MessageType_Compressed = 40,
    MessageType_RequestReceiveSpeedAtReceiverSide_NoRelay = 41,
    MessageType_ReplyReceiveSpeedAtReceiverSide_NoRelay = 42,
    MessageType_RequestServerKey = 48,
    MessageType_Reserved49 = 49,
    MessageType_P2PReliablePing = 50,
    MessageType_P2PReliablePong = 51,
};

// The body of a RequestServerKey outside plain-packet mode.
constexpr uint32_t RequestServerKeyMagic = 0x40000010u;

} // namespace Netkit
