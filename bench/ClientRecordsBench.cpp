// Ordering the inventory and the hero list against std::sort on the same keys; a pool's
// Acquire/Add/RemoveAndRelease cycle against new and delete. Each sort round first gives the records one of
// a few prepared key sets, so both sides sort unsorted input at the same extra cost.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace ClientRecordsBenches {

constexpr int kKeySets = 8;

struct Items {
    std::vector<std::unique_ptr<GPItem>> owned;
    std::vector<std::vector<uint32_t>> sortValues;

    Items() {
        std::mt19937 random(7);
        for (int i = 0; i < GPInventory::kCapacity; ++i) {
            auto item = std::make_unique<GPItem>();
            item->SetUID(static_cast<uint64_t>(i + 1));
            item->SetItemType(static_cast<int16_t>(1 + random() % 7));
            if (random() % 20 == 0) {
                item->SetNew(1);
                item->SetReceivedTime(random() % 1000);
            }
            owned.push_back(std::move(item));
        }
        sortValues.assign(kKeySets, std::vector<uint32_t>(owned.size()));
        for (auto& set : sortValues) {
            for (uint32_t& value : set) {
                value = random() % 50;
            }
        }
    }
    void ApplyKeys(int round) {
        const std::vector<uint32_t>& set = sortValues[static_cast<size_t>(round % kKeySets)];
        for (size_t i = 0; i < owned.size(); ++i) {
            owned[i]->SetSortValue(set[i]);
        }
    }
};

void BM_SortItems(benchmark::State& state) {
    Items items;
    GPInventory inventory;
    for (const auto& item : items.owned) {
        inventory.AddItem(item.get());
    }
    int round = 0;
    for (auto _ : state) {
        items.ApplyKeys(round++);
        inventory.SortItems(1, 1, false);
        benchmark::DoNotOptimize(inventory.GetItem(0));
    }
}
BENCHMARK(BM_SortItems);

void BM_StdSortItemKeys(benchmark::State& state) {
    Items items;
    std::vector<GPItem*> list;
    for (const auto& item : items.owned) {
        list.push_back(item.get());
    }
    int round = 0;
    for (auto _ : state) {
        items.ApplyKeys(round++);
        std::sort(list.begin(), list.end(), [](const GPItem* a, const GPItem* b) {
            return std::make_tuple(static_cast<int32_t>(a->GetSortValue()), a->GetUID()) >
                   std::make_tuple(static_cast<int32_t>(b->GetSortValue()), b->GetUID());
        });
        benchmark::DoNotOptimize(list.front());
    }
}
BENCHMARK(BM_StdSortItemKeys);

struct Heroes {
    std::vector<std::unique_ptr<GCHero>> owned;
    std::vector<std::vector<uint8_t>> grades;

    Heroes() {
        std::mt19937 random(3);
        for (int i = 0; i < GCUser::kMaxHeroes; ++i) {
            auto hero = std::make_unique<GCHero>();
            hero->SetUID(static_cast<uint64_t>(1000 + i));
            hero->SetTemplateID(4000 + random() % 60);
            hero->SetLevel(static_cast<int16_t>(1 + random() % 40));
            hero->SetEnchant(static_cast<uint8_t>(random() % 10));
            owned.push_back(std::move(hero));
        }
        grades.assign(kKeySets, std::vector<uint8_t>(owned.size()));
        for (auto& set : grades) {
            for (uint8_t& grade : set) {
                grade = static_cast<uint8_t>(1 + random() % 6);
            }
        }
    }
    void ApplyKeys(int round) {
        const std::vector<uint8_t>& set = grades[static_cast<size_t>(round % kKeySets)];
        for (size_t i = 0; i < owned.size(); ++i) {
            owned[i]->SetGrade(set[i]);
        }
    }
};

void BM_SortHeroes(benchmark::State& state) {
    Heroes heroes;
    auto user = std::make_unique<GCLocalUser>();
    for (const auto& hero : heroes.owned) {
        user->AddHero(hero.get());
    }
    int round = 0;
    for (auto _ : state) {
        heroes.ApplyKeys(round++);
        user->SortHeroes(1, 6);
        benchmark::DoNotOptimize(user->GetHero(0));
    }
}
BENCHMARK(BM_SortHeroes);

void BM_StdSortHeroKeys(benchmark::State& state) {
    Heroes heroes;
    std::vector<GCHero*> list;
    for (const auto& hero : heroes.owned) {
        list.push_back(hero.get());
    }
    int round = 0;
    for (auto _ : state) {
        heroes.ApplyKeys(round++);
        std::sort(list.begin(), list.end(), [](const GCHero* a, const GCHero* b) {
            return std::make_tuple(a->GetGrade(), a->GetLevel(), a->GetEnchant(),
                                   static_cast<int32_t>(a->GetTemplateID()),
                                   static_cast<int64_t>(a->GetUID())) >
                   std::make_tuple(b->GetGrade(), b->GetLevel(), b->GetEnchant(),
                                   static_cast<int32_t>(b->GetTemplateID()),
                                   static_cast<int64_t>(b->GetUID()));
        });
        benchmark::DoNotOptimize(list.front());
    }
}
BENCHMARK(BM_StdSortHeroKeys);

void BM_PoolCycle(benchmark::State& state) {
    GCItemPool pool;
    pool.Allocate(64);
    uint64_t uid = 0;
    for (auto _ : state) {
        GPItem* item = pool.Acquire(true);
        item->SetUID(++uid);
        pool.Add(item, true);
        pool.RemoveAndRelease(item, true);
    }
}
BENCHMARK(BM_PoolCycle);

void BM_NewDeleteCycle(benchmark::State& state) {
    uint64_t uid = 0;
    for (auto _ : state) {
        GPItem* item = new GPItem();
        item->SetUID(++uid);
        benchmark::DoNotOptimize(item);
        delete item;
    }
}
BENCHMARK(BM_NewDeleteCycle);

} // namespace ClientRecordsBenches
