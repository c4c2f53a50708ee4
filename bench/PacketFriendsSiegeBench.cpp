// Reading the friend list and the hero list through the view and the records, and building the raid
// report, against plain memcpy over the same bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "Game/protocol/friends/GPPacket2901.h"
#include "Game/protocol/raid/GPPacket3411.h"
#include "Game/protocol/heroes/GPPacket3442.h"
#include "Game/protocol/core/GPPacketView.h"

namespace PacketFriendsSiegeBenches {

// Compares record accessors with hand-written loads for two list packets, and filling a raid
// packet with a plain copy of its size. Patterned produces repeatable bytes and stamps size and id
// over them, and each fixture then stores its entry count, so both readers of a packet loop
// equally often. Within a pair the readers sum matching fields, which keeps the loads alive. The
// literal offsets in the memcpy loops therefore have to follow the layout behind the accessors,
// and a change to one side needs the same change on the other.
std::vector<uint8_t> Patterned(uint16_t size, uint16_t id) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 31 + 7);
    }
    GPWire::StoreU16(bytes.data(), size);
    GPWire::StoreU16(bytes.data() + 2, id);
    return bytes;
}

constexpr int kFriends = 57;

std::vector<uint8_t> Packet2901With57() {
    // 14 header bytes and 57 entries of 142 make 8108. Patterned takes the size as uint16_t, so
    // with this layout a count above 461 would no longer fit.
    std::vector<uint8_t> bytes = Patterned(14 + kFriends * 142, 2901);
    // Stored after the pattern is laid down, or the loop count would be whatever the pattern has
    // at offset 12.
    GPWire::StoreU16(bytes.data() + 12, kFriends);
    return bytes;
}

// Every field of every friend entry, through the view and the record's accessors.
void BM_Read2901ThroughView(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Packet2901With57();
    for (auto _ : state) {
        GPPacketView view(bytes.data(), bytes.size());
        const GPPacket2901* packet = view.As<GPPacket2901>();
        uint64_t sum = 0;
        int count = packet->GetFriendCount();
        for (int i = 0; i < count; ++i) {
            const GPPacketDataFriend* f = packet->GetFriend(i);
            // The accessors for 125 and 126 are added before the cast: two values of -1 give
            // 4294967294, whereas casting each one would give 8589934590 in the 64-bit sum. The
            // memcpy version groups them the same way.
            sum += f->GetNickname().size() + f->GetNameRecord()->GetValue() + f->GetName().size() +
                   static_cast<uint32_t>(f->GetKind()) + static_cast<uint32_t>(f->GetRelationState()) +
                   f->GetU32At105() + f->GetU32At109() + f->GetU32At113() + f->GetU32At117() +
                   f->GetU32At121() + static_cast<uint32_t>(f->GetI8At125() + f->GetI8At126()) +
                   f->GetU32At127() + f->GetU32At131() + static_cast<uint32_t>(f->GetI8At135()) +
                   f->GetU32At136() + static_cast<uint32_t>(f->GetI8At140()) + f->GetU8At141();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFriends);
}
BENCHMARK(BM_Read2901ThroughView);

void BM_Read2901WithMemcpy(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Packet2901With57();
    for (auto _ : state) {
        const uint8_t* p = bytes.data();
        // Read as a signed 16-bit value, the width in which the fixture stored it; 57 is well
        // within its range.
        int16_t count;
        std::memcpy(&count, p + 12, 2);
        uint64_t sum = 0;
        for (int i = 0; i < count; ++i) {
            // Entry 0 starts at 14 and entry 1 at 156; the last one ends at 8108, exactly the
            // packet's size.
            const uint8_t* e = p + 14 + 142 * i;
            uint32_t nameValue, u101, u105, u109, u113, u117, u121, u127, u131, u136;
            // The fields from 101 on sit at offsets with no 4-byte alignment, hence memcpy into
            // locals.
            std::memcpy(&nameValue, e + 32, 4);
            std::memcpy(&u101, e + 101, 4);
            std::memcpy(&u105, e + 105, 4);
            std::memcpy(&u109, e + 109, 4);
            std::memcpy(&u113, e + 113, 4);
            std::memcpy(&u117, e + 117, 4);
            std::memcpy(&u121, e + 121, 4);
            std::memcpy(&u127, e + 127, 4);
            std::memcpy(&u131, e + 131, 4);
            std::memcpy(&u136, e + 136, 4);
            // The limits of 31 and 63 bound the scan when a text has no terminator. The pattern is
            // zero once per 256 bytes, first at byte 231. Entry 0 has no zero and yields both
            // limits, while in entry 1 the text at 156 + 36 = 192 ends after 39 characters.
            sum += strnlen(reinterpret_cast<const char*>(e), 31) + nameValue +
                   strnlen(reinterpret_cast<const char*>(e + 36), 63) +
                   static_cast<uint32_t>(int8_t(e[100])) + u101 + u105 + u109 + u113 + u117 + u121 +
                   static_cast<uint32_t>(int8_t(e[125]) + int8_t(e[126])) + u127 + u131 +
                   static_cast<uint32_t>(int8_t(e[135])) + u136 + static_cast<uint32_t>(int8_t(e[140])) +
                   e[141];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFriends);
}
BENCHMARK(BM_Read2901WithMemcpy);

// The entries take 30 + 199 * 29 = 5801 bytes of the 6055-byte packet; the readers do not touch
// the 254 pattern bytes behind them.
constexpr int kHeroes = 199;

std::vector<uint8_t> Packet3442With199() {
    std::vector<uint8_t> bytes = Patterned(6055, 3442);
    GPWire::StoreU32(bytes.data() + 26, kHeroes);
    return bytes;
}

void BM_Read3442ThroughView(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Packet3442With199();
    for (auto _ : state) {
        GPPacketView view(bytes.data(), bytes.size());
        const GPPacket3442* packet = view.As<GPPacket3442>();
        uint64_t sum = 0;
        int count = packet->GetHeroCount();
        for (int i = 0; i < count; ++i) {
            const GPPacketDataHeroListEntry* h = packet->GetHero(i);
            // Level, enchant points and maximum level pass through uint32_t, so a negative value
            // adds the same amount here as in the memcpy loop.
            sum += h->GetHeroUID() + h->GetTemplateID() + h->GetHeroState() +
                   static_cast<uint32_t>(h->GetLevel()) + h->GetExp() + h->GetEnchant() +
                   static_cast<uint32_t>(h->GetEnchantPoint()) + h->GetUnlockFlags() + h->GetCostumeID() +
                   static_cast<uint32_t>(h->GetMaxLevel());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kHeroes);
}
BENCHMARK(BM_Read3442ThroughView);

void BM_Read3442WithMemcpy(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Packet3442With199();
    for (auto _ : state) {
        const uint8_t* p = bytes.data();
        uint32_t count;
        std::memcpy(&count, p + 26, 4);
        uint64_t sum = 0;
        for (uint32_t i = 0; i < count; ++i) {
            // The odd stride of 29 shifts the alignment from one entry to the next: entry 0 starts
            // at 30 and entry 1 at 59. The one-byte fields at 12, 19 and 22 need no memcpy and are
            // indexed directly in the sum.
            const uint8_t* e = p + 30 + 29 * i;
            uint64_t uid;
            uint32_t templateID, exp, costume;
            // Signed 16-bit fields must stay signed here. As uint16_t, a stored -1 would add 65535
            // instead of 4294967295, and the sum would no longer match the view version.
            int16_t level, points, maxLevel;
            std::memcpy(&uid, e, 8);
            std::memcpy(&templateID, e + 8, 4);
            std::memcpy(&level, e + 13, 2);
            std::memcpy(&exp, e + 15, 4);
            std::memcpy(&points, e + 20, 2);
            std::memcpy(&costume, e + 23, 4);
            std::memcpy(&maxLevel, e + 27, 2);
            sum += uid + templateID + e[12] + static_cast<uint32_t>(level) + exp + e[19] +
                   static_cast<uint32_t>(points) + e[22] + costume + static_cast<uint32_t>(maxLevel);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kHeroes);
}
BENCHMARK(BM_Read3442WithMemcpy);

void BM_Build3411WithReport(benchmark::State& state) {
    GPBattleReport report;
    for (size_t i = 0; i < GPBattleReport::kSize; ++i) {
        // Fills the report's raw bytes with a pattern repeating every 256 bytes, once and outside
        // the timing. The values need not form a meaningful report, since the benchmark just hands
        // it to Set.
        report.GetBytes()[i] = static_cast<uint8_t>(i);
    }
    for (auto _ : state) {
        // Constructed in each iteration, so the figure covers the constructor as well as Set.
        GPPacket3411 packet;
        packet.Set(3, 0x1122334455667788ull, 99, 50001, 4, 1, 2, 1000000, &report);
        benchmark::DoNotOptimize(packet.GetBytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * GPPacket3411::kSize);
}
BENCHMARK(BM_Build3411WithReport);

void BM_Memcpy4149(benchmark::State& state) {
    std::vector<uint8_t> source(GPPacket3411::kSize, 7);
    std::vector<uint8_t> target(GPPacket3411::kSize);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        // Without this pair the compiler could drop the copy, as nothing else reads target.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * GPPacket3411::kSize);
}
BENCHMARK(BM_Memcpy4149);

} // namespace PacketFriendsSiegeBenches
