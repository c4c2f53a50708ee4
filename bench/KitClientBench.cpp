// The kit client's receive path (stream extraction plus dispatch of user messages) against copying the
// same bytes, and one networker tick over idle connected clients against a tick over no worker.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "NetClient.h"
#include "NetClientEvent.h"
#include "NetClientImpl.h"
#include "NetClientManager.h"
#include "TcpLayer_C.h"
#include "tests/support/KitServerPeer.h"

using namespace Netkit;
using TestSupport::KitServerPeer;

namespace {

constexpr int MessagesPerRun = 256;

std::vector<unsigned char> UserMessageStream(int payload) {
    std::vector<unsigned char> stream;
    std::vector<unsigned char> message(static_cast<size_t>(payload) + 1, 0x5A);
    message[0] = 2;
    for (int i = 0; i < MessagesPerRun; ++i) {
        KitServerPeer::Bytes frame = KitServerPeer::Frame(message, false);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

void BM_ExtractAndDispatch(benchmark::State& state) {
    std::vector<unsigned char> stream = UserMessageStream(static_cast<int>(state.range(0)));
    std::unique_ptr<CNetClient> owner(CNetClient::Create());
    CNetClientImpl* client = static_cast<CNetClientImpl*>(owner.get());
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    CTcpLayer_C* tcp = new CTcpLayer_C(client);
    client->m_ToServerTcp = RefCount<IHasAsyncIo>(tcp);
    CReceivedMessageList messages;
    for (auto _ : state) {
        tcp->GetRecvStream().PushBack(stream.data(), static_cast<int>(stream.size()));
        client->ExtractMessagesFromTcpStream(messages);
        for (int64_t i = 0; i < messages.GetCount(); ++i)
            client->ProcessMessage_DodozIzoLayer(nullptr, nullptr, messages[i]);
        client->m_finalUserWorkItemList.RemoveAll();
    }
    client->m_ToServerTcp.Reset();
    state.SetItemsProcessed(state.iterations() * MessagesPerRun);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_ExtractAndDispatch)->Arg(64)->Arg(1024);

void BM_MemcpySameBytes(benchmark::State& state) {
    std::vector<unsigned char> stream = UserMessageStream(static_cast<int>(state.range(0)));
    std::vector<unsigned char> target(stream.size());
    for (auto _ : state) {
        std::memcpy(target.data(), stream.data(), stream.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MessagesPerRun);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_MemcpySameBytes)->Arg(64)->Arg(1024);

class QuietSink : public INetClientEvent {
public:
    void OnConnectComplete(ErrorInfo* info, const ByteArray&) override {
        connected = info != nullptr && info->m_errorType == 0;
    }
    bool connected = false;
};

void BM_TickStep(benchmark::State& state) {
    const int clientCount = static_cast<int>(state.range(0));
    std::unique_ptr<KitServerPeer> peer;
    std::vector<std::unique_ptr<CNetClient>> clients;
    std::vector<std::unique_ptr<QuietSink>> sinks;
    RefCount<CNetClientManager> manager = CNetClientManager::GetSharedPtr();
    if (clientCount > 0) {
        KitServerPeer::Config config;
        config.protocolVersion = Guid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
        peer.reset(new KitServerPeer(config));
        for (int i = 0; i < clientCount; ++i) {
            sinks.emplace_back(new QuietSink());
            clients.emplace_back(CNetClient::Create());
            clients.back()->SetEventSink(sinks.back().get());
            CNetConnectionParam param;
            param.m_serverAddress = L"127.0.0.1";
            param.m_serverPort = peer->Port();
            param.m_protocolVersion = config.protocolVersion;
            clients.back()->Connect(param);
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            bool all = true;
            for (size_t i = 0; i < clients.size(); ++i) {
                clients[i]->FrameMove();
                all = all && sinks[i]->connected;
            }
            if (all || std::chrono::steady_clock::now() > deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    for (auto _ : state)
        manager->Heartbeat(0);
    state.counters["workers"] = static_cast<double>(manager->GetWorkerCount());
    DisconnectArgs args;
    args.m_gracefulDisconnectTimeoutMs = 0;
    for (auto& client : clients)
        client->Disconnect(args);
}
BENCHMARK(BM_TickStep)->Arg(0)->Arg(1)->Arg(16);

} // namespace
