// The battle result records of one battle frame: filling the skill result (75 entries) and the effect
// removal (99 entries) through their writers, and reading them back through the view, against plain byte
// copies and memcpy loads over the same buffers.
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "Game/protocol/battle/GPPacket610.h"
#include "Game/protocol/battle/GPPacket710.h"
#include "Game/protocol/core/GPPacketView.h"

namespace BattleResultBenches {

// Measures writing and reading two battle records, each through its packet class and through raw
// byte access. The fill functions serve both sides: the write benchmarks time them directly, while
// Bytes610 and Bytes710 use them once, before timing, to make the buffers for the read benchmarks.
// The memcpy readers repeat the record layout as literal offsets, so a change to a packet's fields
// must be carried over to them by hand. Both readers of a record add up the same fields, which
// keeps their work comparable.
void Fill610(GPPacket610& packet) {
    for (int index = 0; index < GPPacket610::kEntriesPerGroup; ++index) {
        // All groups are written at the current entry index before it advances, so one round adds
        // one entry to each group. Both readers take the resulting index as the number of entries
        // per group.
        for (int group = 0; group < GPPacket610::kGroups; ++group) {
            packet.SetEffectEntryWithPair(2, 1000 + index, 6, 100 * group, 0, 1, 0, 0, 0, group, 0, 0);
        }
        packet.AdvanceEntryIndex();
    }
    packet.SetCaster(1, 77, 11, 1);
}

// Fills the record to its maximum. Reset comes first and UpdateSize last, after all entries are
// in, because Bytes710 copies exactly GetSize() bytes.
void Fill710(GPPacket710& packet) {
    packet.Reset();
    packet.SetObject(2, 77);
    for (uint32_t i = 0; i < GPPacket710::kMaxEntries; ++i) {
        packet.AddEntry(500 + i, 30, i, 0, 0, 1, 0);
    }
    packet.UpdateSize();
}

void BM_Fill610Through75Writes(benchmark::State& state) {
    for (auto _ : state) {
        // The packet is made anew in each iteration, so its construction is part of the measured
        // time.
        GPPacket610 packet;
        Fill610(packet);
        // Exposing the buffer's address and then clobbering memory makes the compiler carry out
        // the stores, although nothing reads them.
        benchmark::DoNotOptimize(packet.GetBytes());
        benchmark::ClobberMemory();
    }
    // 75 is 15 entries in each of 5 groups, so the rate is per entry written.
    state.SetItemsProcessed(state.iterations() * 75);
}
BENCHMARK(BM_Fill610Through75Writes);

void BM_Fill710Through99AddsAndUpdateSize(benchmark::State& state) {
    for (auto _ : state) {
        GPPacket710 packet;
        Fill710(packet);
        benchmark::DoNotOptimize(packet.GetBytes());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 99);
}
BENCHMARK(BM_Fill710Through99AddsAndUpdateSize);

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> source(static_cast<size_t>(state.range(0)), 7);
    std::vector<uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// 2200 is a full 710 record: 22 bytes before the entries plus 99 entries of 22 bytes.
BENCHMARK(BM_Memcpy)->Arg(3111)->Arg(2200);

std::vector<uint8_t> Bytes610() {
    GPPacket610 packet;
    Fill610(packet);
    // Copies the whole structure whatever the entry index is, whereas Bytes710 goes by the size
    // the packet reports.
    return {packet.GetBytes(), packet.GetBytes() + sizeof(GPPacket610)};
}

std::vector<uint8_t> Bytes710() {
    GPPacket710 packet;
    Fill710(packet);
    return {packet.GetBytes(), packet.GetBytes() + packet.GetSize()};
}

void BM_Read610ThroughView(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Bytes610();
    for (auto _ : state) {
        // The view is built inside the loop, so its cost counts towards each read.
        GPPacketView view(bytes.data(), bytes.size());
        const GPPacket610* packet = view.As<GPPacket610>();
        uint64_t sum = 0;
        for (int group = 0; group < GPPacket610::kGroups; ++group) {
            // The count comes from the buffer, so it is also capped at the group's capacity; a
            // larger one would run on into the next group.
            for (int index = 0; index < packet->GetEntryIndex() && index < GPPacket610::kEntriesPerGroup;
                 ++index) {
                const GPPacketDataSkillEffect* e = packet->GetEntry(group, index);
                sum += e->GetObjectType() + e->GetUID() + e->GetEntryKind() + e->GetAmount() + e->GetCode() +
                       e->GetDiedFlag();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 75);
}
BENCHMARK(BM_Read610ThroughView);

void BM_Read610WithMemcpy(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Bytes610();
    for (auto _ : state) {
        const uint8_t* p = bytes.data();
        int32_t count;
        std::memcpy(&count, p + 30, 4);
        uint64_t sum = 0;
        for (int group = 0; group < 5; ++group) {
            for (int index = 0; index < count && index < 15; ++index) {
                // A group takes 615 bytes, 15 entries of 41. Entry 2 of group 1 starts at 34 + 615
                // + 82 = 731, and the last entry ends at 3109.
                const uint8_t* e = p + 34 + 615 * group + 41 * index;
                uint32_t type, amount, code;
                uint64_t uid;
                std::memcpy(&type, e, 4);
                std::memcpy(&uid, e + 4, 8);
                // Offset 13 is not a multiple of 4; memcpy may load from there, while a read
                // through a uint32_t pointer needs alignment.
                std::memcpy(&amount, e + 13, 4);
                std::memcpy(&code, e + 22, 4);
                sum += type + uid + e[12] + amount + code + e[21];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 75);
}
BENCHMARK(BM_Read610WithMemcpy);

void BM_Read710ThroughView(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Bytes710();
    for (auto _ : state) {
        GPPacketView view(bytes.data(), bytes.size());
        const GPPacket710* packet = view.As<GPPacket710>();
        // The sum starts with the object's UID, as in the memcpy reader, which loads it from
        // offset 10.
        uint64_t sum = packet->GetObjectUID();
        int count = packet->GetEntryCount();
        for (int i = 0; i < count; ++i) {
            const GPPacket710::Entry* e = packet->GetEntry(i);
            sum += e->GetModuleID() + e->GetCode() + e->GetValueA() + e->GetValueB() + e->GetValueC() +
                   e->GetRemoveFlag() + e->GetSecondFlag();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 99);
}
BENCHMARK(BM_Read710ThroughView);

void BM_Read710WithMemcpy(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Bytes710();
    for (auto _ : state) {
        const uint8_t* p = bytes.data();
        uint64_t sum;
        uint32_t count;
        std::memcpy(&sum, p + 10, 8);
        std::memcpy(&count, p + 18, 4);
        for (uint32_t i = 0; i < count && i < 99; ++i) {
            // An entry is five 32-bit words followed by two single bytes. Entry 98, the last,
            // starts at 2178 and ends at 2200, the end of the full record.
            const uint8_t* e = p + 22 + 22 * i;
            uint32_t v[5];
            std::memcpy(v, e, 20);
            sum += v[0] + v[1] + v[2] + v[3] + v[4] + e[20] + e[21];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 99);
}
BENCHMARK(BM_Read710WithMemcpy);

} // namespace BattleResultBenches
