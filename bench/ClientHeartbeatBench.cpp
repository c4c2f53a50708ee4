// One connected step of the kit client's worker (Heartbeat_Connected) with 1 and 16 relayed peers, each
// with its reliable-UDP host and all in one group, against the same step with no peers. The client is
// offline: what it sends to the server waits in its TCP send queue, emptied now and then.
#include <benchmark/benchmark.h>

#include <vector>

#include "client/NetClientManager.h"
#include "client/RemotePeerReliableUdp.h"
#include "client/RemotePeer_C.h"
#include "tests/netkit/client/OfflineClient.h"
#include "transport/GlobalTimerThread.h"
#include "transport/TcpLayer_C.h"

namespace ClientHeartbeatBenches {
using namespace Netkit;

void BM_HeartbeatConnected(benchmark::State& state) {
    const int peerCount = static_cast<int>(state.range(0));
    KitClientTest::OfflineClient client;
    std::vector<HostID> members{client.GetLocalHostID()};
    for (int i = 0; i < peerCount; ++i) {
        const HostID id = static_cast<HostID>(100 + i);
        RefCount<CRemotePeer_C> peer = client.AddPeer(id, true, i + 3);
        CriticalSectionLock lock(client.GetCriticalSection());
        peer->m_ToPeerReliableUdp.ResetEngine(1);
        members.push_back(id);
    }
    client.AddGroup(1000, members);
    CTcpPacketQueue& queue = client.Get_ToServerTcp()->GetSendQueue();
    int64_t steps = 0;
    for (auto _ : state) {
        CriticalSectionLock lock(client.GetCriticalSection());
        // The server keeps talking, so the step never decides the connection timed out.
        client.m_lastServerTcpReceiveTime = KitCurrentTimeMs();
        client.Heartbeat_Connected();
        if ((++steps & 1023) == 0)
            queue.PopFront(queue.GetTotal());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["peers"] = peerCount;
}
BENCHMARK(BM_HeartbeatConnected)->ArgName("peers")->Arg(0)->Arg(1)->Arg(16);

} // namespace ClientHeartbeatBenches
