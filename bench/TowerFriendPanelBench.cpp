// The tower friend panel's matching of friend records to messenger entries ("friend_list_show"): 500 friends
// on the floor, each looked up in a messenger list of 500 entries by a UTF-32 comparison of the ids, against
// the same matching through a std::unordered_map built from the list.
#include "Game/manager/OndriUserData.h"
#include "Game/ui/triggers/TowerFriendPanel.h"
#include "engine/core/ArrayOf.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kTowerBenchFriends = 500;

struct TowerBenchData {
    Engine::ArrayOf<Game::OndriUserData> messenger;
    std::vector<std::string> accountIds;
};

// Messenger ids in one order, the friend map's keys in the reverse one: every search walks far.
const TowerBenchData& BenchData() {
    static const TowerBenchData data = [] {
        TowerBenchData d;
        for (int i = 0; i < kTowerBenchFriends; ++i) {
            Game::OndriUserData entry;
            entry.userId = "messenger-user-" + std::to_string(i);
            entry.profileImageUrl = "http://127.0.0.1/p/" + std::to_string(i) + ".png";
            d.messenger.PushBack(entry);
        }
        for (int i = kTowerBenchFriends - 1; i >= 0; --i) {
            d.accountIds.push_back("messenger-user-" + std::to_string(i));
        }
        return d;
    }();
    return data;
}

void BM_TowerFriendMatchByListSearch(benchmark::State& state) {
    const TowerBenchData& data = BenchData();
    for (auto _ : state) {
        int found = 0;
        for (const std::string& id : data.accountIds) {
            found += Game::FindMessengerEntry(data.messenger, id) != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kTowerBenchFriends);
}
BENCHMARK(BM_TowerFriendMatchByListSearch);

void BM_TowerFriendMatchByHashMap(benchmark::State& state) {
    const TowerBenchData& data = BenchData();
    for (auto _ : state) {
        std::unordered_map<std::string_view, const Game::OndriUserData*> byId;
        byId.reserve(data.messenger.count);
        for (uint32_t i = data.messenger.count; i-- > 0;) {
            // Inserted last to first, so that the first entry of an id wins as in the list search.
            byId[data.messenger[i].userId] = &data.messenger[i];
        }
        int found = 0;
        for (const std::string& id : data.accountIds) {
            found += byId.find(id) != byId.end() ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kTowerBenchFriends);
}
BENCHMARK(BM_TowerFriendMatchByHashMap);

} // namespace
