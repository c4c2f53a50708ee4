// The unit totals read per unit, per hit and per frame, against summing the same parts from a plain int
// array; the unit record's reset (run on every pool reuse) against memset of a block of its size.
#include "Game/data/units/GPMoveObject.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace UnitStatsBenches {

constexpr int kUnits = 10;

std::vector<GPMoveObject> MakeUnits() {
    std::vector<GPMoveObject> units(kUnits);
    for (int i = 0; i < kUnits; ++i) {
        GPMoveObject& u = units[static_cast<size_t>(i)];
        u.SetType(i % 2 == 0 ? 1 : 2);
        u.SetBaseAttack(100 + i);
        u.SetItemAttack(20);
        u.SetPassiveAttack(5);
        u.SetBaseMaxHP(1000 + i);
        u.SetItemMaxHP(100);
        u.SetStatScaleEnabled(static_cast<uint8_t>(i % 3 == 0));
        u.SetStatScalePercent(120);
        u.SetBaseCritical(5);
        u.SetItemCritical(3);
        u.SetBoostCritical(1);
    }
    return units;
}

void BM_UnitTotals(benchmark::State& state) {
    const std::vector<GPMoveObject> units = MakeUnits();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const GPMoveObject& u : units) {
            sum += u.GetAttack() + u.GetMaxHP() + u.GetCritical() + u.GetFightingPower(8, 8, 2, 3, 3, 3, 3);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_UnitTotals);

void BM_PlainPartSums(benchmark::State& state) {
    // Per unit: 8 attack parts, 9 max HP parts, 7 critical parts, 7 fighting-power terms.
    std::vector<int> parts(kUnits * 31, 3);
    const int weights[7] = {8, 8, 2, 3, 3, 3, 3};
    for (auto _ : state) {
        int64_t sum = 0;
        for (int u = 0; u < kUnits; ++u) {
            const int* p = &parts[static_cast<size_t>(u) * 31];
            int total = 0;
            for (int i = 0; i < 24; ++i) {
                total += p[i];
            }
            for (int i = 0; i < 7; ++i) {
                total += p[24 + i] * weights[i];
            }
            sum += total;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainPartSums);

void BM_MoveObjectReset(benchmark::State& state) {
    auto unit = std::make_unique<GPMoveObject>();
    for (auto _ : state) {
        unit->Reset();
        benchmark::DoNotOptimize(unit.get());
    }
}
BENCHMARK(BM_MoveObjectReset);

void BM_MemsetOfItsSize(benchmark::State& state) {
    std::vector<unsigned char> block(sizeof(GPMoveObject));
    for (auto _ : state) {
        std::memset(block.data(), 0, block.size());
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemsetOfItsSize);

} // namespace UnitStatsBenches
