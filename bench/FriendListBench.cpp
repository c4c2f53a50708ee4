// The friend list's game-friend tab: a second refresh of 200 friends, whose rows are all reused, against
// 200 deep copies of the row layout, the cost a fill would pay without reuse.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/UIFriendScrollView.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/FileUtility.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace FriendListBenches {

using FriendBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

// Sets the number of stored friends, the row count that FriendBenchOpen insists on, and the copies
// made per iteration, so both benchmarks handle the same number of rows.
constexpr int kFriendBenchRecords = 200;

// Builds a layout node with its children. As above all it saves repetition, note the one rule: an
// empty type means a node without a view.
LayoutWriter::Node FriendBenchNodeOf(const std::string& name, const std::string& type = "",
                                     std::vector<LayoutWriter::Node> children = {}) {
    LayoutWriter::Node n;
    n.name = name;
    n.typeName = type;
    n.hasView = !type.empty();
    n.rect[2] = 2;
    n.rect[3] = 1;
    n.children = std::move(children);
    return n;
}

// The game-friend tab with 200 friends in the store and its first fill done; null when it did not open.
Game::UIFriendScrollView* FriendBenchOpen(const TestSupport::HeadlessGame& game) {
    TestSupport::MasterDataWriter master;
    // The ID 1001 is the one written into each friend's packet below, so the two must stay equal.
    master.Add(5).U32(0, 1001).I16(283, 7);
    std::vector<LayoutWriter::Node> cells;
    for (const char* name : {"game_nickname", "ondri_fame_time", "last_connection_time",
                             "friend_hero_fighting_power", "friend_vip_grade_txt_0"}) {
        cells.push_back(FriendBenchNodeOf(name, "Textbox"));
    }
    for (const char* name : {"ondri_fame_on", "frined_game_accept", "friend_game_delete", "friend_game_visit",
                             "friend_game_battle"}) {
        cells.push_back(FriendBenchNodeOf(name, "Button"));
    }
    for (const char* name : {"ondri_friend_list_new", "img_pelta_vip", "img_pelta_svip"}) {
        cells.push_back(FriendBenchNodeOf(name, "ImageView"));
    }
    cells.push_back(FriendBenchNodeOf("hero_icon", "Hero Icon", {FriendBenchNodeOf("icon", "Icon")}));
    LayoutWriter::Node list = FriendBenchNodeOf("friend_game", "Friend ScrollView");
    list.rect[3] = 4;
    list.flags = Game::UINode::kFlagScrollY;
    // The list node names its row layout by path here; the row's cells are written to that file
    // separately below.
    list.include = "ui/friend_row.vyu";
    LayoutWriter::Node thumb = FriendBenchNodeOf("hide_scroll_bar", "ImageView");
    thumb.rect[3] = 3;
    const std::string res = game.Dir().File("res/");
    Engine::MakeDirectories(res + "ui");
    // The chain stops at the first failure. The master data is written before it is loaded, and
    // both layouts exist before OpenUIFile asks for the screen.
    if (!master.Write(res + "master.mdb") || !GPMDBManager::GetInstance().Load("master.mdb") ||
        !LayoutWriter::Write(res + "ui/friend_row.vyu", FriendBenchNodeOf("friend_row", "", cells)) ||
        !LayoutWriter::Write(
            res + "ui/friends.vyu",
            FriendBenchNodeOf("friends", "", {FriendBenchNodeOf("scrollbar_item", "", {thumb}), list}))) {
        return nullptr;
    }
    GCClientManager::GetInstance().CreateUser();
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    for (int i = 0; i < kFriendBenchRecords; ++i) {
        GPPacketDataFriend data;
        // Each friend has its own name, "friend0" to "friend199", at most nine characters long.
        const std::string nick = "friend" + std::to_string(i);
        const GPUserName name(nick.c_str(), 0);
        // The name object is copied byte for byte to the start of the packet, and the nickname's
        // characters go in separately at offset 36.
        std::memcpy(data.GetBytes(), &name, sizeof name);
        std::memcpy(data.GetBytes() + 36, nick.data(), nick.size());
        GPWire::StoreU32(data.GetBytes() + 101, 1);
        GPWire::StoreU32(data.GetBytes() + 121, 1001);
        // The conversion wraps modulo 2^32: friend 0 stores 0, friend 1 stores 4294967295 and
        // friend 199 stores 4294967097.
        GPWire::StoreU32(data.GetBytes() + 127, static_cast<uint32_t>(-i));
        GCPacketDataFriend record;
        record.SetData(&data);
        store.Add(record);
    }
    // The store is already full when the screen opens, so the first fill sees all 200 friends. A
    // root or node that is not found leads to a null view rather than a crash.
    const FriendBenchNode root = Game::Action::OpenUIFile("ui/friends.vyu", false);
    const FriendBenchNode node = root ? root->FindNode("friend_game", false) : FriendBenchNode();
    auto* view = node ? dynamic_cast<Game::UIFriendScrollView*>(node->GetView().Get()) : nullptr;
    // The && binds tighter than the ?:, so the view is returned only if it exists and has exactly
    // 200 rows. A partly filled list counts as a failure.
    return view != nullptr && view->GetRowCount() == kFriendBenchRecords ? view : nullptr;
}

void BM_FriendList_RefreshReusingRows(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    // The screen is opened only once the game has started. view is a plain pointer that does not
    // keep the list alive, so game stays in scope for the whole benchmark.
    Game::UIFriendScrollView* view = game.Started() ? FriendBenchOpen(game) : nullptr;
    if (view == nullptr) {
        state.SkipWithError("no friend list of 200 rows");
        return;
    }
    for (auto _ : state) {
        // The store does not change between iterations, so each refresh meets the same friends as
        // the fill before it.
        view->Refresh(false);
    }
    state.SetItemsProcessed(state.iterations() * kFriendBenchRecords);
}
BENCHMARK(BM_FriendList_RefreshReusingRows);

void BM_FriendList_CopyRows(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    Game::UIFriendScrollView* view = game.Started() ? FriendBenchOpen(game) : nullptr;
    // The template is taken from the opened list, so the copies have the same layout as the rows
    // the other benchmark reuses. A null view passes through as a null layout and is caught below.
    const Game::UIFileReference* layout = view != nullptr ? view->GetItemTemplate().Get() : nullptr;
    if (layout == nullptr || !layout->GetRootNode()) {
        state.SkipWithError("no row layout");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kFriendBenchRecords; ++i) {
            // Each copy goes out of scope before the next is made, so the time covers releasing a
            // row as well as building it.
            FriendBenchNode copy = layout->GetRootNode().Copy();
            benchmark::DoNotOptimize(copy.Get());
        }
    }
    // Counted per row, as in the refresh benchmark, so the two rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * kFriendBenchRecords);
}
BENCHMARK(BM_FriendList_CopyRows);

} // namespace FriendListBenches
