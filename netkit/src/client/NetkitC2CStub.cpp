#include "NetkitC2CStub.h"

#include "client/RmiMarshal.h"

namespace NetkitC2C {

using namespace Netkit;

const int32_t Stub::RmiIdList[Stub::RmiIdListCount] = {65001, 65002, 65003, 65004};

bool Stub::DispatchMessage(CReceivedMessage& message, void* hostTag) {
    RmiID id = 0;
    if (!RmiMarshal::ReadId(message.m_unsafeMessage, 65001, RmiIdListCount, id))
        return false;
    SendContext context = RmiMarshal::MakeReceiveContext(message, hostTag);
    HostID remote = message.m_remoteHostID;
    switch (id) {
    case 65001: {
        RmiMarshal::Run(*this, message, hostTag, id, [&] { return EndHolepunchTrial(remote, context); });
        break;
    }
    case 65002: {
        int32_t count{};
        RmiMarshal::Run(
            *this, message, hostTag, id, [&] { return ReportUnreliableReceiveCount(remote, context, count); },
            count);
        break;
    }
    case 65003: {
        int64_t senderTimeMs{};
        double appValue{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] { return RequestPeerPing(remote, context, senderTimeMs, appValue); }, senderTimeMs, appValue);
        break;
    }
    case 65004: {
        int64_t echoedTimeMs{};
        int64_t serverTimeMs{};
        int32_t serverPingMs{};
        double appValue{};
        int32_t serverUdpLossPercent{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] {
                return ReplyPeerPing(remote, context, echoedTimeMs, serverTimeMs, serverPingMs, appValue,
                                     serverUdpLossPercent);
            },
            echoedTimeMs, serverTimeMs, serverPingMs, appValue, serverUdpLossPercent);
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace NetkitC2C
