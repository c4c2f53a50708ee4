#pragma once

#include <atomic>
#include <cstdint>

namespace Netkit {

// Process-wide tuning values of the kit. Read without locks from every kit thread; only
// MessageMaxLength and PeriodicMessageOnAtConnect change at run time.
class CNetConfig {
public:
    static int32_t TcpRecvChunkLength;
    static int32_t TcpRecvBufferBytes;
    static int32_t MtuLength;
    static int32_t UdpRecvBufferBytes;
    static int32_t TcpSendBufferBytes;
    static int32_t UdpSendBufferBytes;
    static int64_t ShortWorkIntervalMs;
    static int64_t ShortWorkIntervalAltMs;
    static int64_t TcpConnectTimeoutMs;
    static int32_t ReactorWaitMs;
    static int64_t HolepunchIntervalBaseMs;
    static int32_t UdpRepunchMaxCount;
    static int32_t ServerHolepunchMaxCount;
    static int32_t P2PShotgunStartTurn;
    static int32_t P2PHolepunchMaxTurnCount;
    static int64_t GarbageCollectDelayMs;
    static int64_t TcpDangerReportMs;
    static int64_t SendThrottlePeriodMs;
    static int64_t RecentAssemblyingPacketIDsClearIntervalMs;
    static int32_t P2PHolepunchTrialsPerTurn;
    static int64_t UnreliablePingIntervalMs;
    static int64_t ReliablePingIntervalMs;
    static bool PeriodicServerReportOn;
    static int64_t PeriodicServerReportIntervalMs;
    static int32_t PingSmoothingPercent;
    static int32_t StreamGrowBy;
    static int32_t InternalVersion;
    static int64_t RemoveTooOldUdpSendPacketQueueTimeoutMs;
    static int64_t AssembleFraggedPacketTimeoutMs;
    static int64_t DefaultDisconnectTimeoutMs;
    static int32_t SendOptionPresetValue;
    static int32_t SendOptionDefaultA;
    // Raised by the server's settings, so other threads may read it while the key exchange writes it.
    static std::atomic<int32_t> MessageMaxLength;
    static bool UdpPrioritiesOn;
    static int32_t SendOptionDefaultB;
    static bool ServerSettingsDefaultFlag;
    static int64_t ServerReportByFlagIntervalMs;
    static int64_t PeerReportIntervalMs;
    static int64_t UdpPacketBoardLongIntervalMs;
    static int64_t MinSendSpeed;
    static int32_t ServerSettingsDefaultNumber;
    static int64_t SendAlarmIntervalMs;
    static int32_t SendQueueWarningBytes;
    static int64_t SendQueueWarningDelayMs;
    static int64_t SendQueueCheckIntervalMs;
    static int64_t NetworkerTaskIntervalMs;
    static bool SendOptionDefaultFlag;
    static bool BroadcastOptionOn;
    // The game turns it off while an earlier client's networker thread may still read it.
    static std::atomic<bool> PeriodicMessageOnAtConnect;
    static int32_t PendingReceiveWarningCount;
    static int32_t PendingReceiveWarningDelayMs;
    static int64_t PendingReceiveCheckIntervalMs;
    static int32_t PeerReliableQueueLimit;

    // Switches that stay off in this system.
    static bool SendBrakeOn;
    static bool TcpKeepAliveOn;
    static int32_t UserMisuseReaction;
    static int32_t ServerSettingsDefaultEnum;
    static bool ServerSettingsDefaultFlag2;

    // A server can only raise MessageMaxLength up to this, far below INT_MAX - 10,000, so that
    // length arithmetic on messages can never overflow.
    static constexpr int32_t MessageMaxLengthCap = 16 * 1024 * 1024;

    // What one server connection may make the client hold: P2P groups, remote peers (each may own a UDP
    // socket) and direct-path sockets kept for reuse. The game's flows use none or a few; a join beyond
    // them is refused with an error.
    static constexpr int32_t MaxP2PGroupsPerConnection = 64;
    static constexpr int32_t MaxRemotePeersPerConnection = 256;

    // Derived once at start-up from the defaults above.
    static int32_t UdpRecvLength;
    static int64_t ServerHolepunchIntervalMs;
    static int64_t UdpRepunchDelayMs;
    static int64_t P2PHolepunchIntervalMs;
    static int64_t P2PTrialSpanMs;

    static int64_t GetFallbackServerUdpToTcpTimeoutMs();
    static int64_t GetFallbackP2PUdpToTcpTimeoutMs();

    // Applies the two message length limits of a server settings record: the maximum only grows,
    // and never beyond MessageMaxLengthCap.
    static void RaiseMessageMaxLength(int32_t limitA, int32_t limitB);

    // Tests only: the values that change at run time or that tests switch (SendBrakeOn) back to their
    // defaults.
    static void ResetRunTimeValues();
};

} // namespace Netkit
