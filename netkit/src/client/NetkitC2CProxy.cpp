#include "NetkitC2CProxy.h"

#include "client/RmiMarshal.h"

namespace NetkitC2C {

using namespace Netkit;

const int32_t Proxy::RmiIdList[Proxy::RmiIdListCount] = {65001, 65002, 65003, 65004};

bool Proxy::EndHolepunchTrial(HostID remote, const SendContext& rmiContext) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 65001);
}

bool Proxy::EndHolepunchTrial(const HostID* remotes, int remoteCount, const SendContext& rmiContext) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 65001);
}

bool Proxy::ReportUnreliableReceiveCount(HostID remote, const SendContext& rmiContext, int32_t count) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 65002, count);
}

bool Proxy::ReportUnreliableReceiveCount(const HostID* remotes, int remoteCount,
                                         const SendContext& rmiContext, int32_t count) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 65002, count);
}

bool Proxy::RequestPeerPing(HostID remote, const SendContext& rmiContext, int64_t senderTimeMs,
                            double appValue) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 65003, senderTimeMs, appValue);
}

bool Proxy::RequestPeerPing(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                            int64_t senderTimeMs, double appValue) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 65003, senderTimeMs, appValue);
}

bool Proxy::ReplyPeerPing(HostID remote, const SendContext& rmiContext, int64_t echoedTimeMs,
                          int64_t serverTimeMs, int32_t serverPingMs, double appValue,
                          int32_t serverUdpLossPercent) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 65004, echoedTimeMs, serverTimeMs, serverPingMs,
                            appValue, serverUdpLossPercent);
}

bool Proxy::ReplyPeerPing(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                          int64_t echoedTimeMs, int64_t serverTimeMs, int32_t serverPingMs, double appValue,
                          int32_t serverUdpLossPercent) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 65004, echoedTimeMs, serverTimeMs,
                            serverPingMs, appValue, serverUdpLossPercent);
}

} // namespace NetkitC2C
