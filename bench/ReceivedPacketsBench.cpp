// The game manager's packet drain: 100 received packets queued into the parser's locked queue, then
// GameManager::ProcessReceivedPackets hands each to a trivial handler and returns the buffers. Against it,
// the same 100 buffers through a std::deque under a std::mutex (queue and free list), dispatched through
// the same parser. Both sides include the queueing, as every received message costs it.
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketView.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

namespace ReceivedPacketsBenches {

constexpr int kBenchPackets = 100;
constexpr uint16_t kBenchPacketId = 3022;
const uint8_t kBenchPacket[6] = {6, 0, kBenchPacketId & 0xFF, kBenchPacketId >> 8, 0, 0};

int g_benchHandled = 0;

bool BenchCountPacket(const GPPacketView&) {
    ++g_benchHandled;
    return true;
}

GCPacketParser& BenchParser() {
    GCPacketParser& parser = GCPacketParser::GetInstance();
    if (parser.GetBufferCount() < kBenchPackets) {
        parser.AllocateBuffers(kBenchPackets - parser.GetBufferCount());
    }
    parser.RegisterHandler(kBenchPacketId, BenchCountPacket);
    return parser;
}

void BM_ProcessReceivedPackets(benchmark::State& state) {
    GCPacketParser& parser = BenchParser();
    Game::GameManager& manager = Game::GameManager::GetInstance();
    for (auto _ : state) {
        for (int i = 0; i < kBenchPackets; ++i) {
            parser.PushPacket(kBenchPacket, sizeof kBenchPacket, GCPacketSource::GameServer);
        }
        manager.ProcessReceivedPackets();
    }
    benchmark::DoNotOptimize(g_benchHandled);
    state.SetItemsProcessed(state.iterations() * kBenchPackets);
}
BENCHMARK(BM_ProcessReceivedPackets);

void BM_DequeUnderMutex(benchmark::State& state) {
    GCPacketParser& parser = BenchParser();
    // The parser's own buffers, moved into the plain containers.
    std::deque<GCPacketBuffer*> freeBuffers;
    while (GCPacketBuffer* buffer = parser.GetFreePool()->Pop(true)) {
        freeBuffers.push_back(buffer);
    }
    std::deque<GCPacketBuffer*> queue;
    std::mutex mutex;
    std::vector<GCPacketBuffer*> drained;
    for (auto _ : state) {
        for (int i = 0; i < kBenchPackets; ++i) {
            std::lock_guard<std::mutex> lock(mutex);
            GCPacketBuffer* buffer = freeBuffers.front();
            freeBuffers.pop_front();
            std::memcpy(buffer->bytes, kBenchPacket, sizeof kBenchPacket);
            buffer->length = sizeof kBenchPacket;
            queue.push_back(buffer);
        }
        for (;;) {
            GCPacketBuffer* buffer = nullptr;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (queue.empty()) {
                    break;
                }
                buffer = queue.front();
                queue.pop_front();
            }
            parser.Dispatch(buffer);
            drained.push_back(buffer);
        }
        std::lock_guard<std::mutex> lock(mutex);
        for (GCPacketBuffer* buffer : drained) {
            freeBuffers.push_back(buffer);
        }
        drained.clear();
    }
    for (GCPacketBuffer* buffer : freeBuffers) {
        parser.GetFreePool()->Push(buffer);
    }
    benchmark::DoNotOptimize(g_benchHandled);
    state.SetItemsProcessed(state.iterations() * kBenchPackets);
}
BENCHMARK(BM_DequeUnderMutex);

} // namespace ReceivedPacketsBenches
