// The tower friend panel's matching of friend records to messenger entries ("friend_list_show"): 500 friends
// on the floor, each looked up in a messenger list of 500 entries by a UTF-32 comparison of the ids (the
// baseline, a search of the list per friend), against the same matching through the std::unordered_map index
// the action builds once per fill.
#include "Game/manager/OndriUserData.h"
#include "Game/ui/triggers/TowerFriendPanel.h"
#include "engine/core/ArrayOf.h"
#include "engine/core/StringUtil.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TowerFriendPanelBenches {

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

// The baseline: the list searched for every friend, each id decoded and compared.
const Game::OndriUserData* SearchMessengerList(const Engine::ArrayOf<Game::OndriUserData>& entries,
                                               const std::string& accountId) {
    const std::basic_string<unsigned int> wanted = Engine::UTF8ToU32String(accountId);
    for (uint32_t i = 0; i < entries.count; ++i) {
        if (Engine::UTF8ToU32String(entries[i].userId) == wanted) {
            return &entries[i];
        }
    }
    return nullptr;
}

void BM_TowerFriendMatchByListSearch(benchmark::State& state) {
    const TowerBenchData& data = BenchData();
    for (auto _ : state) {
        int found = 0;
        for (const std::string& id : data.accountIds) {
            found += SearchMessengerList(data.messenger, id) != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kTowerBenchFriends);
}
BENCHMARK(BM_TowerFriendMatchByListSearch);

void BM_TowerFriendMatchByHashMap(benchmark::State& state) {
    const TowerBenchData& data = BenchData();
    for (auto _ : state) {
        // Built for every panel fill, as the action does.
        const Game::MessengerEntryIndex index(data.messenger);
        int found = 0;
        for (const std::string& id : data.accountIds) {
            found += index.Find(id) != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kTowerBenchFriends);
}
BENCHMARK(BM_TowerFriendMatchByHashMap);

} // namespace TowerFriendPanelBenches
