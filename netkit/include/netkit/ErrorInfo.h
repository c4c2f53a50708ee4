/*
 * Defines the codes and the record with which the kit describes a connection problem. One of the
 * From factories builds the record and returns it in a RefCount, and that handle is what hosts
 * pass on, for instance through IRmiHost::ShowError_NOCSLOCK. Holders share one object, so a later
 * change to it would show up for all of them.
 */
#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/ByteArray.h"
#include "netkit/HostID.h"
#include "netkit/KitString.h"
#include "netkit/RefCount.h"

namespace Netkit {

// Numbered differently from CNetClientWorker::State, so never cast between them: the worker's
// State_Connected is 3, which here means Disconnecting.
enum ConnectionState : int32_t {
    ConnectionState_Disconnected = 0,
    ConnectionState_Connecting = 1,
    ConnectionState_Connected = 2,
    ConnectionState_Disconnecting = 3,
};

enum ErrorCode : int32_t {
    ErrorCode_Ok = 0,
    ErrorCode_Unexpected = 1,
    ErrorCode_AlreadyConnected = 2,
    ErrorCode_TcpConnectFailure = 3,
    ErrorCode_InvalidSessionKey = 4,
    ErrorCode_EncryptionFailed = 5,
    ErrorCode_DecryptionFailed = 6,
    ErrorCode_ConnectTimeout = 7,
    ErrorCode_ProtocolMismatch = 8,
    ErrorCode_ConnectionDenied = 9,
    ErrorCode_ConnectSucceeded = 10,
    ErrorCode_RemoteDisconnected = 11,
    ErrorCode_LocalDisconnected = 12,
    ErrorCode_DangerousParameters = 13,
    ErrorCode_UnknownAddress = 14,
    ErrorCode_ServerNotReady = 15,
    ErrorCode_ListenFailure = 16,
    ErrorCode_AlreadyExists = 17,
    ErrorCode_PermissionDenied = 18,
    ErrorCode_BadSessionGuid = 19,
    ErrorCode_InvalidCredential = 20,
    ErrorCode_InvalidCharacterName = 21,
    ErrorCode_UnlockedLoadCorruption = 22,
    ErrorCode_AdjustedGamerIdNotFilled = 23,
    ErrorCode_NoHeroFound = 24,
    ErrorCode_UnitTestFailed = 25,
    ErrorCode_P2PUdpBlocked = 26,
    ErrorCode_P2PReliableUdpFailed = 27,
    ErrorCode_ServerUdpBlocked = 28,
    ErrorCode_NoCommonGroup = 29,
    ErrorCode_UserCallbackException = 30,
    ErrorCode_UserRequest = 31,
    ErrorCode_InvalidPacketFormat = 32,
    ErrorCode_TooLargeMessage = 33,
    ErrorCode_UnreliableEncryption = 34,
    ErrorCode_ValueMissing = 35,
    ErrorCode_TcpDanger = 36,
    ErrorCode_WorkTimeout = 37,
    ErrorCode_LoadDataMissing = 38,
    ErrorCode_SendQueueOverflow = 39,
    ErrorCode_HeartbeatStarvation = 40,
    ErrorCode_UncompressFailed = 41,
    ErrorCode_ClientListenFailure = 42,
    ErrorCode_PortPoolBindFailure = 43,
    ErrorCode_PortRangeInvalid = 44,
    ErrorCode_InvalidHostId = 45,
    ErrorCode_ProcessTooSlow = 46,
};

// "Disconnected" .. "Disconnecting"; "<undefined ConnectionState>" for anything else.
const wchar_t* ToString(ConnectionState state);
// The fixed text of codes 1..46; "<none>" for every other value.
const wchar_t* TypeToString(ErrorCode code);

// A connection-level problem as the kit reports it to the application. Not changed once handed out.
class ErrorInfo {
public:
    ErrorInfo();

    // The second argument tells the overloads apart: a host here, an ErrorCode detail in the next
    // one.
    static RefCount<ErrorInfo> From(ErrorCode errorType, HostID remote, const StringW& comment = StringW(),
                                    const ByteArray& lastReceivedMessage = ByteArray());
    static RefCount<ErrorInfo> From(ErrorCode errorType, ErrorCode detailType, HostID remote,
                                    const StringW& comment = StringW(),
                                    const ByteArray& lastReceivedMessage = ByteArray());

    // Hides the free ToString(ConnectionState) inside this class; member code has to write
    // Netkit::ToString to reach that one.
    StringW ToString() const;

    ErrorCode m_errorType;
    ErrorCode m_detailType;
    // Neither From overload has a parameter for this, m_remoteAddr or m_secondComment, so code
    // that knows them sets them before handing the record out.
    int32_t m_socketError;
    HostID m_remote;
    StringW m_comment;
    AddrPort m_remoteAddr;
    ByteArray m_lastReceivedMessage;
    StringW m_secondComment;
};

} // namespace Netkit
