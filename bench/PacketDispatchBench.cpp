// The received-packet path with its source check: 100 packets of mixed sizes (6 to 8192 bytes) pushed into
// the game's parser and drained by the game manager to a trivial handler, against a memcpy of the same bytes
// and one std::map lookup each. Then the login burst, the account snapshot 81, the hero list 3442 with 199
// heroes and the item list 90 with 250 items through the game's own handlers, against a memcpy of their
// bytes. Heap allocations per iteration are a counter (none expected on the packet path).
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "bench/AllocationCounts.h"

#include <benchmark/benchmark.h>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/NullPointerCount.h"
#include "engine/resources/ResourceManager.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/TempDir.h"

namespace PacketDispatchBenches {

// Measures queueing and dispatch together: each timed round pushes a whole batch into the
// GCPacketParser singleton and then has GameManager drain it. MixedPackets and LoginBurst prepare
// the bytes before the loops, and the two baselines walk the same bytes without the parser. The
// parser, managers and master data are process-wide, so each benchmark arranges the state it needs
// before timing. The login benchmark also resets the session between rounds, with the clock
// paused.
constexpr int kDispatchBenchPackets = 100;
constexpr uint16_t kDispatchBenchId = 3022;
// The 100 packets cycle through these five sizes, 20 of each, so a batch is 20 * 10822 = 216440
// bytes. The baseline's 8192-byte buffer has to hold the largest one.
constexpr size_t kDispatchBenchSizes[] = {6, 64, 512, 2048, 8192};

// Kept at namespace scope because the handler is a plain function and can carry no state of its
// own.
int g_dispatchBenchHandled = 0;

bool DispatchBenchCount(const GPPacketView&) {
    ++g_dispatchBenchHandled;
    return true;
}

std::vector<std::vector<uint8_t>> MixedPackets() {
    std::vector<std::vector<uint8_t>> packets;
    for (int i = 0; i < kDispatchBenchPackets; ++i) {
        const size_t size = kDispatchBenchSizes[i % std::size(kDispatchBenchSizes)];
        std::vector<uint8_t> bytes(size, static_cast<uint8_t>(i));
        // Size and id go in low byte first, over the fill pattern: 8192 becomes 00 20 and id 3022
        // becomes CE 0B. The smallest packet, 6 bytes, has two bytes left after this header.
        bytes[0] = static_cast<uint8_t>(size & 0xFF);
        bytes[1] = static_cast<uint8_t>(size >> 8);
        bytes[2] = kDispatchBenchId & 0xFF;
        bytes[3] = kDispatchBenchId >> 8;
        packets.push_back(std::move(bytes));
    }
    return packets;
}

void BM_PushAndDrainMixedPackets(benchmark::State& state) {
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.InitNetworkObjects();
    // The reset comes before GetInstance, so the buffers and the handler below are set up on the
    // instance obtained after it.
    GCPacketParser::ResetInstance();
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // The count equals one batch. Each iteration drains its batch before the next one is pushed,
    // so the two numbers should change together.
    parser.AllocateBuffers(kDispatchBenchPackets);
    parser.RegisterHandler(kDispatchBenchId, DispatchBenchCount);
    const std::vector<std::vector<uint8_t>> packets = MixedPackets();
    size_t bytes = 0;
    for (const auto& p : packets) {
        bytes += p.size();
    }
    // Taken after the packets, buffers and handler are set up, so their allocations stay out of
    // the per-iteration counter.
    const long before = BenchAllocations::Total();
    for (auto _ : state) {
        for (const auto& p : packets) {
            parser.PushPacket(p.data(), static_cast<int>(p.size()), GCPacketSource::GameServer);
        }
        manager.ProcessReceivedPackets();
    }
    // Both operands become double, so rare allocations still show: 50 over 1000 iterations gives
    // 0.05 and not 0.
    state.counters["allocs/iter"] =
        static_cast<double>(BenchAllocations::Total() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(g_dispatchBenchHandled);
    state.SetItemsProcessed(state.iterations() * kDispatchBenchPackets);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PushAndDrainMixedPackets);

void BM_MemcpyAndMapLookupBaseline(benchmark::State& state) {
    const std::vector<std::vector<uint8_t>> packets = MixedPackets();
    std::map<int, bool (*)(const GPPacketView&)> handlers;
    for (int id = 1; id < 350; ++id) {
        // Gives 349 ids from 10 to 3490. The id 3022 is not a multiple of ten, so the assignment
        // below adds a 350th entry, and a lookup walks a tree of realistic depth instead of a
        // single node.
        handlers.emplace(id * 10, DispatchBenchCount);
    }
    handlers[kDispatchBenchId] = DispatchBenchCount;
    std::vector<uint8_t> buffer(8192);
    size_t bytes = 0;
    for (const auto& p : packets) {
        bytes += p.size();
    }
    for (auto _ : state) {
        for (const auto& p : packets) {
            std::memcpy(buffer.data(), p.data(), p.size());
            // The id is read back from the copy, so the lookup depends on the memcpy just made.
            const int id = buffer[2] | (buffer[3] << 8);
            auto found = handlers.find(id);
            benchmark::DoNotOptimize(found);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kDispatchBenchPackets);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpyAndMapLookupBaseline);

// The login burst's three packets, with master data for their heroes and items.
struct LoginBurst {
    LoginBurst() {
        // The directory and resource folder are set before Load, which is given just the bare file
        // name. The "%s" keeps a percent sign in the path from being taken as a format.
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", dir.Path().c_str());
        Game::ResourceManager::GetInstance()->SetResourceFolder("res");
        TestSupport::MasterDataWriter writer;
        // 1001 is the template id put into each hero entry below and 5001 the one in each item
        // entry, so the burst refers to ids that the written master data contains.
        writer.Add(5).U32(0, 1001);
        writer.Add(8).U32(0, 5001);
        writer.Write(dir.File("res/master.mdb"));
        GPMDBManager::GetInstance().Load("master.mdb");

        packets.push_back(Packet(81, 2744));
        std::vector<uint8_t> heroes = Packet(3442, 6055);
        // The count must agree with the loop below. The 199 entries of 29 bytes end at 30 + 5771 =
        // 5801, and the remaining 254 bytes of the 6055 stay zero.
        Put32(heroes, 26, 199);
        for (int i = 0; i < 199; ++i) {
            // Uids run from 1000 to 1198, so no two heroes share one; the items likewise get 50000
            // to 50249.
            Put64(heroes, 30 + 29 * i, 1000 + i);
            Put32(heroes, 30 + 29 * i + 8, 1001);
        }
        packets.push_back(heroes);
        std::vector<uint8_t> items = Packet(90, 18 + 28 * 250);
        Put32(items, 14, 250);
        for (int i = 0; i < 250; ++i) {
            Put64(items, 18 + 28 * i, 50000 + i);
            Put32(items, 18 + 28 * i + 16, 5001);
        }
        packets.push_back(items);
    }
    static std::vector<uint8_t> Packet(uint16_t id, size_t size) {
        std::vector<uint8_t> bytes(size, 0);
        bytes[0] = static_cast<uint8_t>(size & 0xFF);
        bytes[1] = static_cast<uint8_t>(size >> 8);
        bytes[2] = static_cast<uint8_t>(id & 0xFF);
        bytes[3] = static_cast<uint8_t>(id >> 8);
        return bytes;
    }
    // Copies in the host's byte order, which matches the low-byte-first header on little-endian
    // machines. There is no bounds check: the caller must keep at + 4 within the vector.
    static void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
    static void Put64(std::vector<uint8_t>& b, size_t at, uint64_t v) { std::memcpy(b.data() + at, &v, 8); }
    // Indexes the three packets the constructor pushed: 2744 + 6055 + 7018 = 15817 bytes.
    size_t Bytes() const { return packets[0].size() + packets[1].size() + packets[2].size(); }

    TestSupport::TempDir dir;
    std::vector<std::vector<uint8_t>> packets;
};

void BM_LoginBurstThroughTheHandlers(benchmark::State& state) {
    LoginBurst burst;
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.InitNetworkObjects();
    // The burst arrives while the title is the current play.
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    Engine::PointerTo<Game::MainPlay> title;
    title.Create();
    plays.SetPlay(Game::MainPlay::kType, title);
    plays.ChangePlay(Game::MainPlay::kType, false, false, true);
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // A starting value, so hits counted before this benchmark are not blamed on the burst.
    const std::uint64_t emptyAccesses = Engine::GetNullPointerHitCount();
    for (auto _ : state) {
        for (const auto& p : burst.packets) {
            parser.PushPacket(p.data(), static_cast<int>(p.size()), GCPacketSource::GameServer);
        }
        manager.ProcessReceivedPackets();
        // Clearing the session and creating the user again is not timed. Without it, later rounds
        // would meet the heroes and items left by the previous burst and measure a different path
        // from the first round.
        state.PauseTiming();
        GCPacketParser::ClearSessionData();
        GCClientManager::GetInstance().CreateUser();
        state.ResumeTiming();
    }
    // An access through an empty reference would stall in the engine's wait and measure that instead.
    if (Engine::GetNullPointerHitCount() != emptyAccesses) {
        state.SkipWithError("the burst reached an empty reference");
    }
    // The current play is changed away before its slot is emptied, so the slot does not lose its
    // object while it is still the current one.
    plays.ChangePlay(Game::PlayModuleManager::kPlayNone, false, false, true);
    plays.SetPlay(Game::MainPlay::kType, Engine::PointerTo<Game::BaseGamePlay>());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(burst.Bytes()));
}
BENCHMARK(BM_LoginBurstThroughTheHandlers)->Unit(benchmark::kMicrosecond);

void BM_LoginBurstMemcpyBaseline(benchmark::State& state) {
    // The constructor's file and master data work also runs here, but before the loop, so it does
    // not count. The largest of the three packets is 7018 bytes and fits the buffer below.
    const LoginBurst burst;
    std::vector<uint8_t> buffer(8192);
    for (auto _ : state) {
        for (const auto& p : burst.packets) {
            std::memcpy(buffer.data(), p.data(), p.size());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(burst.Bytes()));
}
BENCHMARK(BM_LoginBurstMemcpyBaseline)->Unit(benchmark::kMicrosecond);

} // namespace PacketDispatchBenches
