// Sends and closes from several threads while the reactor dispatches, with the kit's one lock order:
// the client's lock (the reactor's dispatch lock), then the reactor's, then a socket's.
#include "client/NetClientImpl.h"
#include "client/NetClientManager.h"
#include "netkit/Message.h"
#include "tests/support/RawTcpPeer.h"
#include "transport/GlobalTimerThread.h"
#include "transport/Kqueue_Reactor.h"
#include "netkit/NetConfig.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpSocket_C.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace Netkit;
using TestSupport::RawTcpPeer;

namespace {

class StressClient : public CNetClientImpl {
public:
    bool Connect(const CNetConnectionParam&, RefCount<ErrorInfo>&) override { return false; }
    // The TCP layers of this test are not the client's server connection: their bytes are only counted.
    void AfterTcpNonBlockedRecvDone(int bytes) override {
        CriticalSectionLock lock(GetCriticalSection());
        m_stats.m_totalTcpReceiveBytes += bytes;
    }
};

// Fails the test instead of hanging when the run does not finish.
void RunWithDeadline(const std::function<void()>& body, int seconds) {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread runner([&] {
        body();
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        done.notify_all();
    });
    std::unique_lock<std::mutex> lock(mutex);
    if (!done.wait_for(lock, std::chrono::seconds(seconds), [&] { return finished; })) {
        std::fprintf(stderr, "transport stress run did not finish: a lock order is broken\n");
        std::abort();
    }
    lock.unlock();
    runner.join();
}

} // namespace

TEST(TransportLockOrder, SendsAndClosesDuringDispatch) {
    StressClient client;
    CriticalSection& clientLock = CNetClientManager::GetCriticalSection();
    CKqueue_Reactor reactor;
    reactor.SetDispatchLock(&clientLock);
    client.m_reactor = &reactor;

    std::atomic<bool> stop{false};
    std::vector<std::shared_ptr<CTcpLayer_C>> layers;
    std::vector<std::shared_ptr<CUdpSocket_C>> udps;
    std::thread networker([&] {
        while (!stop.load()) {
            reactor.ProcessEvent(CNetConfig::ReactorWaitMs);
            CriticalSectionLock lock(clientLock);
            for (auto& layer : layers)
                layer->NonBlockSendUntilWouldBlock();
            for (auto& udp : udps)
                udp->NonBlockSendUntilWouldBlock();
        }
    });

    RunWithDeadline(
        [&] {
            for (int round = 0; round < 12; ++round) {
                RawTcpPeer peer;
                auto layer = std::make_shared<CTcpLayer_C>(&client);
                auto udpA = std::make_shared<CUdpSocket_C>(&client, nullptr);
                auto udpB = std::make_shared<CUdpSocket_C>(&client, nullptr);
                {
                    CriticalSectionLock lock(clientLock);
                    layer->GetSocket()->EnableErrorReports(false);
                    int result = layer->GetSocket()->Connect(StringW(L"127.0.0.1"), peer.Port());
                    ASSERT_TRUE(result == 0 || result == EINPROGRESS);
                    client.AssociateWithReactor(layer->GetSocket());
                    ASSERT_TRUE(udpA->CreateSocket(AddrPort(0x0100007F, 0)));
                    ASSERT_TRUE(udpB->CreateSocket(AddrPort(0x0100007F, 0)));
                    layers.push_back(layer);
                    udps.push_back(udpA);
                    udps.push_back(udpB);
                }
                ASSERT_TRUE(peer.Accept());
                std::thread talker([&] {
                    for (int i = 0; i < 20 && peer.IsConnected(); ++i)
                        peer.SendFrame(std::vector<unsigned char>(static_cast<size_t>(100 + i * 50), 7));
                });
                std::vector<std::thread> senders;
                for (int t = 0; t < 3; ++t) {
                    senders.emplace_back([&, t] {
                        std::vector<unsigned char> payload(static_cast<size_t>(200 + t * 900),
                                                           static_cast<unsigned char>(t));
                        for (int i = 0; i < 60; ++i) {
                            CSendFragRefs fragments;
                            fragments.Add(payload.data(), static_cast<int>(payload.size()));
                            CriticalSectionLock lock(clientLock);
                            layer->AddToSendQueueWithSplitter(fragments, SendParams(), false);
                            layer->NonBlockSendUntilWouldBlock();
                            UdpSendOpt options;
                            options.m_fragmentOnNeed = (i % 2) == 0;
                            udpA->AddToSendQueueWithSplitterAndSignal_Copy(0, 0, udpB->m_localAddr, fragments,
                                                                           KitCurrentTimeMs(), options);
                            udpA->NonBlockSendUntilWouldBlock();
                        }
                    });
                }
                std::thread closer([&, round] {
                    for (int spin = 0; spin < 50 * (round % 4 + 1); ++spin)
                        std::this_thread::yield();
                    CriticalSectionLock lock(clientLock);
                    layer->CloseSocket();
                    if (round % 2 == 0)
                        udpB->CloseSocketOnly();
                });
                for (auto& sender : senders)
                    sender.join();
                closer.join();
                talker.join();
                peer.Close();
                // Sockets are closed and destroyed only under the client's lock.
                CriticalSectionLock lock(clientLock);
                layers.clear();
                udps.clear();
                layer.reset();
                udpA.reset();
                udpB.reset();
            }
        },
        60);

    stop = true;
    networker.join();
    EXPECT_EQ(0, reactor.GetSocketCount());
}
