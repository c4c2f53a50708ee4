#pragma once

#include <cstdint>

#include "client/NetClientInfo.h"
#include "netkit/AddrPort.h"
#include "netkit/ByteArray.h"
#include "netkit/ByteArrayPtr.h"
#include "netkit/ErrorInfo.h"
#include "netkit/HostID.h"
#include "netkit/NetPeerInfo.h"
#include "netkit/RefCount.h"

namespace Netkit {

enum LocalEventType : uint8_t {
    LocalEventType_None = 0,
    LocalEventType_ConnectSuccess = 1,
    LocalEventType_ConnectFailure = 2,
    LocalEventType_ServerDisconnected = 3,
    LocalEventType_P2PMemberJoined = 8,
    LocalEventType_P2PMemberLeft = 9,
    LocalEventType_P2PDirect = 10,
    LocalEventType_P2PRelayed = 11,
    LocalEventType_ServerUdpChanged = 13,
    LocalEventType_ServerTimeSynced = 14,
    LocalEventType_Error = 20,
    LocalEventType_Warning = 21,
    // An exception for the sink's OnException that arose on the networker thread; the comment of the
    // error record is its text.
    LocalEventType_Exception = 30,
};

// A notification from the kit's threads to the application. Copies share the shared pointers and the
// pooled user data, and copy the byte arrays (keeping each array's heap and grow policy); so a copy may
// outlive the thread that made the original.
class LocalEvent {
public:
    LocalEvent()
        : m_type(LocalEventType_None), m_spareValue(0), m_groupHostID(0), m_memberHostID(0),
          m_remoteHostID(0), m_memberCount(0), m_socketErrorCode(0) {}

    LocalEventType m_type;
    RefCount<ErrorInfo> m_errorInfo;
    int64_t m_spareValue;
    RefCount<CNetClientInfo> m_netClientInfo;
    RefCount<CNetPeerInfo> m_peerInfo;
    ByteArray m_spareBytes;
    // The server's reply bytes of a connect result.
    ByteArrayPtr m_userData;
    HostID m_groupHostID;
    HostID m_memberHostID;
    HostID m_remoteHostID;
    // Application bytes of a member-join event.
    ByteArray m_customField;
    int32_t m_memberCount;
    AddrPort m_remoteAddr;
    int32_t m_socketErrorCode;
    ByteArray m_spareBytes2;
};

} // namespace Netkit
