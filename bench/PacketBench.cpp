// Building and reading packets against plain byte copies of the same size.
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "Game/protocol/battle/GPPacket290.h"
#include "Game/protocol/heroes/GPPacket90.h"
#include "Game/protocol/core/GPPacketView.h"

namespace PacketBenches {

// Compares filling and reading packets through their classes with raw memcpy work. FullReport
// prepares the nested report once for the build benchmark, whose reference is a copy of
// GPPacket290::kSize bytes. Packet90With250 supplies identical input to both read benchmarks,
// which add up the same fields so that their sums and loads correspond. Builds report bytes per
// second, and reads report items per second.
GPBattleReport FullReport() {
    GPBattleReportSummary head;
    head.SetFirstValue(1);
    GPBattleReportStats body;
    body.SetHeroStatus(0, 0, "1,2,3,4,5,6");
    GPBattleReport::AttackSamples attacks;
    GPBattleReport::DamageSamples damages;
    GPBattleReport::HealSamples heals;
    GPRateStat rates;
    GPBattleReport::TimedEntries timed;
    GPBattleReport::ActionEntries actions;
    GPBattleReport report;
    report.Set(&head, &body, &attacks, &damages, &heals, &rates, &timed, &actions, 1, 2, 3, 4, 5);
    return report;
}

void BM_Build290WithReport(benchmark::State& state) {
    const GPBattleReport report = FullReport();
    for (auto _ : state) {
        GPPacket290 packet;
        packet.Set(11001, 2, 1, 1, 7, &report, 99);
        packet.SetSideSlot(1, 2, 5, 1);
        packet.SetEntryValues(1, 2);
        // Exposing the pointer and then clobbering memory makes the compiler treat the packet's
        // bytes as read, so the setters' stores cannot be dropped.
        benchmark::DoNotOptimize(packet.GetBytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * GPPacket290::kSize);
}
BENCHMARK(BM_Build290WithReport);

void BM_Memcpy4282(benchmark::State& state) {
    std::vector<uint8_t> source(GPPacket290::kSize, 7);
    std::vector<uint8_t> target(GPPacket290::kSize);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * GPPacket290::kSize);
}
BENCHMARK(BM_Memcpy4282);

std::vector<uint8_t> Packet90With250() {
    std::vector<uint8_t> bytes(GPPacket90::kSize);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Wraps at eight bits: byte 9 is 279 - 256 = 23. The header and count are stored after
        // this loop, which would otherwise overwrite them.
        bytes[i] = static_cast<uint8_t>(i * 31);
    }
    GPWire::StoreU16(bytes.data(), GPPacket90::kSize);
    GPWire::StoreU16(bytes.data() + 2, 90);
    // This count drives both read loops and must match the literal 250 given to SetItemsProcessed.
    // With 28-byte entries from offset 18, the readers reach 18 + 250 * 28 = 7018 bytes.
    GPWire::StoreU32(bytes.data() + 14, 250);
    return bytes;
}

// Every field of every entry, through the view and the record's accessors.
void BM_Read90ThroughView(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Packet90With250();
    for (auto _ : state) {
        // Built inside the loop, so the cost of the view and of As is counted together with the
        // field reads.
        GPPacketView view(bytes.data(), bytes.size());
        const GPPacket90* packet = view.As<GPPacket90>();
        uint64_t sum = 0;
        int count = packet->GetItemCount();
        for (int i = 0; i < count; ++i) {
            const GPPacketDataItem* item = packet->GetItem(i);
            sum += item->GetItemUID() + item->GetHeroUID() + item->GetTemplateID() + item->GetValue() +
                   item->GetSlot() + item->GetLevel() + static_cast<uint32_t>(item->GetSecondValue());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 250);
}
BENCHMARK(BM_Read90ThroughView);

// The same loads as plain memcpy reads at the entries' offsets.
void BM_Read90WithMemcpy(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Packet90With250();
    for (auto _ : state) {
        const uint8_t* p = bytes.data();
        uint32_t count;
        std::memcpy(&count, p + 14, 4);
        uint64_t sum = 0;
        for (uint32_t i = 0; i < count; ++i) {
            // The last entry, i = 249, starts at 6990. Entries start at offsets that are not
            // multiples of eight, so the 64-bit fields are loaded with memcpy and not through a
            // cast pointer.
            const uint8_t* e = p + 18 + 28 * i;
            uint64_t itemUID, heroUID;
            uint32_t templateID, value;
            int16_t second;
            std::memcpy(&itemUID, e, 8);
            std::memcpy(&heroUID, e + 8, 8);
            std::memcpy(&templateID, e + 16, 4);
            std::memcpy(&value, e + 20, 4);
            std::memcpy(&second, e + 26, 2);
            // The signed field is widened through uint32_t, as in the view version: -1 adds
            // 4294967295 to the 64-bit sum in both.
            sum += itemUID + heroUID + templateID + value + e[24] + e[25] + static_cast<uint32_t>(second);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 250);
}
BENCHMARK(BM_Read90WithMemcpy);

} // namespace PacketBenches
