#include "netkit/NetConfig.h"

#include "netkit/KitAssert.h"

#include <climits>

namespace Netkit {

namespace {

constexpr int32_t kDefaultMessageMaxLength = 1048576;
constexpr bool kDefaultPeriodicMessageOnAtConnect = true;
constexpr bool kDefaultSendBrakeOn = false;

} // namespace

int32_t CNetConfig::TcpRecvChunkLength = 30720;
int32_t CNetConfig::TcpRecvBufferBytes = 51200;
int32_t CNetConfig::MtuLength = 1300;
int32_t CNetConfig::UdpRecvBufferBytes = 409600;
int32_t CNetConfig::TcpSendBufferBytes = 51200;
int32_t CNetConfig::UdpSendBufferBytes = 409600;
int64_t CNetConfig::ShortWorkIntervalMs = 1;
int64_t CNetConfig::ShortWorkIntervalAltMs = 5;
int64_t CNetConfig::TcpConnectTimeoutMs = 30000;
int32_t CNetConfig::ReactorWaitMs = 1;
int64_t CNetConfig::HolepunchIntervalBaseMs = 7300;
int32_t CNetConfig::UdpRepunchMaxCount = 1;
int32_t CNetConfig::ServerHolepunchMaxCount = 5;
int32_t CNetConfig::P2PShotgunStartTurn = 10;
int32_t CNetConfig::P2PHolepunchMaxTurnCount = 30;
int64_t CNetConfig::GarbageCollectDelayMs = 10000;
int64_t CNetConfig::TcpDangerReportMs = 5000;
int64_t CNetConfig::SendThrottlePeriodMs = 2000;
int64_t CNetConfig::RecentAssemblyingPacketIDsClearIntervalMs = 3000;
int32_t CNetConfig::P2PHolepunchTrialsPerTurn = 3;
int64_t CNetConfig::UnreliablePingIntervalMs = 4300;
int64_t CNetConfig::ReliablePingIntervalMs = 4300;
bool CNetConfig::PeriodicServerReportOn = true;
int64_t CNetConfig::PeriodicServerReportIntervalMs = 30000;
int32_t CNetConfig::PingSmoothingPercent = 80;
int32_t CNetConfig::StreamGrowBy = 1024;
int32_t CNetConfig::InternalVersion = 197015;
int64_t CNetConfig::RemoveTooOldUdpSendPacketQueueTimeoutMs = 180000;
int64_t CNetConfig::AssembleFraggedPacketTimeoutMs = 10000;
int64_t CNetConfig::DefaultDisconnectTimeoutMs = 2000;
int32_t CNetConfig::SendOptionPresetValue = 4;
int32_t CNetConfig::SendOptionDefaultA = 100;
std::atomic<int32_t> CNetConfig::MessageMaxLength{kDefaultMessageMaxLength};
bool CNetConfig::UdpPrioritiesOn = true;
int32_t CNetConfig::SendOptionDefaultB = 2147483647;
bool CNetConfig::ServerSettingsDefaultFlag = true;
int64_t CNetConfig::ServerReportByFlagIntervalMs = 30000;
int64_t CNetConfig::PeerReportIntervalMs = 30000;
int64_t CNetConfig::UdpPacketBoardLongIntervalMs = 1000;
int64_t CNetConfig::MinSendSpeed = 5120;
int32_t CNetConfig::ServerSettingsDefaultNumber = 15360;
int64_t CNetConfig::SendAlarmIntervalMs = 1;
int32_t CNetConfig::SendQueueWarningBytes = 10485760;
int64_t CNetConfig::SendQueueWarningDelayMs = 30000;
int64_t CNetConfig::SendQueueCheckIntervalMs = 10000;
int64_t CNetConfig::NetworkerTaskIntervalMs = 1000;
bool CNetConfig::SendOptionDefaultFlag = true;
bool CNetConfig::BroadcastOptionOn = true;
std::atomic<bool> CNetConfig::PeriodicMessageOnAtConnect{kDefaultPeriodicMessageOnAtConnect};
int32_t CNetConfig::PendingReceiveWarningCount = 100;
int32_t CNetConfig::PendingReceiveWarningDelayMs = 5000;
int64_t CNetConfig::PendingReceiveCheckIntervalMs = 5000;
int32_t CNetConfig::PeerReliableQueueLimit = 20000;

bool CNetConfig::SendBrakeOn = kDefaultSendBrakeOn;
bool CNetConfig::TcpKeepAliveOn = false;
int32_t CNetConfig::UserMisuseReaction = 0;
int32_t CNetConfig::ServerSettingsDefaultEnum = 0;
bool CNetConfig::ServerSettingsDefaultFlag2 = false;

// Constant-initialised from the literal defaults, so they hold before any dynamic initialiser runs.
int32_t CNetConfig::UdpRecvLength = 1300 * 2;
int64_t CNetConfig::ServerHolepunchIntervalMs = 7300;
int64_t CNetConfig::UdpRepunchDelayMs = 3 * 7300;
int64_t CNetConfig::P2PHolepunchIntervalMs = 7300;
int64_t CNetConfig::P2PTrialSpanMs = 30 * 7300;

static_assert(CNetConfig::MessageMaxLengthCap < INT_MAX - 10000,
              "message length arithmetic must not overflow");

int64_t CNetConfig::GetFallbackServerUdpToTcpTimeoutMs() {
    NETKIT_ASSERT("NetConfig", UnreliablePingIntervalMs > 0);
    return UnreliablePingIntervalMs * 4;
}

int64_t CNetConfig::GetFallbackP2PUdpToTcpTimeoutMs() {
    NETKIT_ASSERT("NetConfig", UnreliablePingIntervalMs > 0);
    return UnreliablePingIntervalMs * 4;
}

void CNetConfig::RaiseMessageMaxLength(int32_t limitA, int32_t limitB) {
    int32_t wanted = limitA > limitB ? limitA : limitB;
    if (wanted > MessageMaxLengthCap)
        wanted = MessageMaxLengthCap;
    int32_t current = MessageMaxLength.load();
    while (wanted > current && !MessageMaxLength.compare_exchange_weak(current, wanted)) {
    }
}

void CNetConfig::ResetRunTimeValues() {
    MessageMaxLength = kDefaultMessageMaxLength;
    PeriodicMessageOnAtConnect = kDefaultPeriodicMessageOnAtConnect;
    SendBrakeOn = kDefaultSendBrakeOn;
}

} // namespace Netkit
