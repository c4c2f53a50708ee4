// Applying a one-entry item change list to an inventory of 250 items (the list is sorted and the views
// refreshed each time), ten times in a row as a quick clear does, against std::sort of 250 item pointers
// in the same run.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/ResourceManager.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/TempDir.h"

namespace ChangeListBenches {

constexpr int kChangeBenchItems = 250;
constexpr int kChangeBenchRepeats = 10;

// Master data with one item template and a user holding 250 items.
struct ChangeBenchUser {
    ChangeBenchUser() {
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", dir.Path().c_str());
        Game::ResourceManager::GetInstance()->SetResourceFolder("res");
        TestSupport::MasterDataWriter writer;
        writer.Add(8).U32(0, 5001);
        writer.Write(dir.File("res/master.mdb"));
        GPMDBManager::GetInstance().Load("master.mdb");
        Game::GameManager::GetInstance().InitNetworkObjects();
        std::vector<uint8_t> fill = Entries(kChangeBenchItems, 10000, 1);
        GCPacketParser::ApplyItemChanges(kChangeBenchItems, fill);
    }
    // Item change entries (32 bytes) with consecutive uids.
    static std::vector<uint8_t> Entries(int count, uint64_t firstUID, uint32_t kind) {
        std::vector<uint8_t> bytes(GCPacketParser::kItemChangeSize * static_cast<size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            uint8_t* at = bytes.data() + GCPacketParser::kItemChangeSize * static_cast<size_t>(i);
            const uint64_t uid = firstUID + static_cast<uint64_t>(i);
            const uint32_t templateID = 5001;
            std::memcpy(at, &uid, 8);
            std::memcpy(at + 16, &templateID, 4);
            std::memcpy(at + 28, &kind, 4);
        }
        return bytes;
    }
    TestSupport::TempDir dir;
};

void BM_ApplyOneItemChangeTenTimes(benchmark::State& state) {
    ChangeBenchUser user;
    // One item comes and goes again, so the inventory stays at 250 (251 while it is held).
    const std::vector<uint8_t> add = ChangeBenchUser::Entries(1, 90000, 1);
    const std::vector<uint8_t> remove = ChangeBenchUser::Entries(1, 90000, 2);
    for (auto _ : state) {
        for (int i = 0; i < kChangeBenchRepeats; ++i) {
            GCPacketParser::ApplyItemChanges(1, (i % 2) == 0 ? add : remove);
        }
    }
    state.SetItemsProcessed(state.iterations() * kChangeBenchRepeats);
}
BENCHMARK(BM_ApplyOneItemChangeTenTimes)->Unit(benchmark::kMicrosecond);

void BM_SortOf250PointersTenTimes(benchmark::State& state) {
    std::vector<GPItem> items(kChangeBenchItems);
    std::vector<GPItem*> pointers;
    for (int i = 0; i < kChangeBenchItems; ++i) {
        items[static_cast<size_t>(i)].SetSortValue(static_cast<uint32_t>((i * 7919) % 1000));
        pointers.push_back(&items[static_cast<size_t>(i)]);
    }
    for (auto _ : state) {
        for (int i = 0; i < kChangeBenchRepeats; ++i) {
            std::rotate(pointers.begin(), pointers.begin() + 1, pointers.end());
            std::sort(pointers.begin(), pointers.end(),
                      [](const GPItem* a, const GPItem* b) { return a->GetSortValue() > b->GetSortValue(); });
        }
        benchmark::DoNotOptimize(pointers.data());
    }
    state.SetItemsProcessed(state.iterations() * kChangeBenchRepeats);
}
BENCHMARK(BM_SortOf250PointersTenTimes)->Unit(benchmark::kMicrosecond);

} // namespace ChangeListBenches
