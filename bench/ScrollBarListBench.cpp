// The scroll-bar list frame and the wild-card list. A 100-row list dragged over 300 frames (offset, rows
// laid out at the pitch, bar shown, fade and thumb in the frame's update) against the scroll view's own
// LayoutItems over the same rows; both report the allocations per frame, which should be none. The
// wild-card list's fill of 99 friends' offers against 100 bare copies of its row. The guild member list's
// fill of 100 members.
#include "bench/AllocationCounts.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/protocol/guild/GCPacketDataGuildMember.h"
#include "Game/screens/UIGuildScrollView.h"
#include "Game/screens/UIHeroCardSelectVerticalScrollView.h"
#include "Game/screens/UINormalSelectDeck.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/FileUtility.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include "bench/LayoutCopyFloor.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace ScrollBarListBenches {

using ScrollBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

// The fixture writes four records for each of these rows, and ScrollBenchDrag refuses to run
// unless the list reports exactly this many. The guild benchmark has its own literal 100 and does
// not follow this value.
constexpr int kScrollBenchRows = 100;
constexpr int kScrollBenchFrames = 300;
constexpr int kScrollBenchFriends = 99;
// Written into each card record and passed again to OpenHeroControlSelect, so the popup is asked
// for the same box the records carry.
constexpr uint32_t kScrollBenchBox = 70;
constexpr uint32_t kScrollBenchHero = 2001;

// Builds a layout node in memory; nothing reaches the disk until LayoutWriter::Write. An empty
// type gives a plain container without a view, and any other type marks the node as having one.
// The rect entries set here are defaults that callers overwrite when they need another size.
LayoutWriter::Node ScrollBenchNodeOf(const std::string& name, const std::string& type = "",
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

LayoutWriter::Node ScrollBenchList(const std::string& name, const std::string& type, const std::string& row) {
    LayoutWriter::Node list = ScrollBenchNodeOf(name, type);
    list.rect[0] = -2;
    list.rect[1] = 2;
    list.rect[2] = 4;
    list.rect[3] = 3;
    list.flags = Game::UINode::kFlagScrollY;
    // The row is named by its path under res/, so it must match a row file the fixture writes,
    // such as "ui/card_row.vyu".
    list.include = row;
    return list;
}

// The bar itself is a container without a view; its single child is the image node. Each of the
// three screens places one of these beside its list, under a different name.
LayoutWriter::Node ScrollBenchBar(const std::string& name) {
    LayoutWriter::Node thumb = ScrollBenchNodeOf("hide_scroll_bar", "ImageView");
    thumb.rect[1] = 5;
    thumb.rect[3] = 5;
    return ScrollBenchNodeOf(name, "", {thumb});
}

// The hero choice popup (400 entries, 100 rows) and the deck screen's wild-card list, written and master
// data loaded; the user made.
struct ScrollBenchFixture {
    // Needs a started game, because the files go into that game's directory. Layout trees are put
    // together first, then everything is written in one chain whose outcome lands in `ok`; callers
    // have to test it before they open a screen.
    explicit ScrollBenchFixture(const TestSupport::HeadlessGame& game) {
        TestSupport::MasterDataWriter master;
        master.Add(5).U32(0, kScrollBenchHero).U32(4, 21).Text(8, "Arin").U8(170, 4).I16(283, 11);
        // 4 * 100 gives 400 records with ids 100 to 499, all with the same box and the same hero.
        // The row layout below holds four cards, so they fill exactly 100 rows.
        for (uint32_t i = 0; i < 4 * kScrollBenchRows; ++i) {
            master.Add(24).U32(0, 100 + i).U32(4, kScrollBenchBox).U32(12, kScrollBenchHero);
        }
        std::vector<LayoutWriter::Node> cards;
        // The number of cards here and the factor 4 in the record loop belong together: with a
        // different number per row the list would no longer come to 100 rows, and the drag
        // benchmarks would skip.
        for (const char* name : {"card_1", "card_2", "card_3", "card_4"}) {
            cards.push_back(ScrollBenchNodeOf(name, "",
                                              {ScrollBenchNodeOf("card_select", "ImageView"),
                                               ScrollBenchNodeOf("check", "ImageView"),
                                               ScrollBenchNodeOf("btn_card", "Button")}));
        }
        std::vector<LayoutWriter::Node> cells;
        for (const char* name :
             {"txt_friend_name", "game_txt_friend_name", "txt_hero_name", "game_txt_hero_name",
              "txt_hero_description", "game_txt_hero_description", "txt_wildcard_btn_cooltime"}) {
            cells.push_back(ScrollBenchNodeOf(name, "Textbox"));
        }
        for (const char* name : {"today_hero", "img_wildcard_btn_cooltime", "game_txt_dummy", "txt_dummy",
                                 "ondri_freind_img_check", "img_wildcard_btn_with", "img_wildcard_btn_cancel",
                                 "wildcard_back_ground"}) {
            cells.push_back(ScrollBenchNodeOf(name, "ImageView"));
        }
        cells.push_back(ScrollBenchNodeOf("wildcard_btn", "Button"));
        // The icon is a child of the hero icon node and not a sibling, the same nesting the member
        // row uses for its own hero icon.
        cells.push_back(ScrollBenchNodeOf("icon_hero", "Hero Icon", {ScrollBenchNodeOf("icon", "Icon")}));
        cells.push_back(ScrollBenchNodeOf("ondri_freind_img", "Ondri Profile Icon"));
        std::vector<LayoutWriter::Node> memberCells;
        for (const char* name : {"guild_member_name", "guild_member_level", "guild_member_fighting_power",
                                 "guild_last_connection_time"}) {
            memberCells.push_back(ScrollBenchNodeOf(name, "Textbox"));
        }
        for (const char* name : {"guild_visit_user", "guild_attendance_btn", "guild_master_btn_expel",
                                 "guild_master_btn_accept", "guild_master_btn_reject"}) {
            memberCells.push_back(ScrollBenchNodeOf(name, "Button"));
        }
        memberCells.push_back(ScrollBenchNodeOf("guild_master_mark", "ImageView"));
        memberCells.push_back(ScrollBenchNodeOf("guild_request_img", "ImageView"));
        memberCells.push_back(
            ScrollBenchNodeOf("hero_icon", "Hero Icon", {ScrollBenchNodeOf("icon", "Icon")}));
        const std::string res = game.Dir().File("res/");
        // The folders have to exist before the chain below writes layouts into them.
        Engine::MakeDirectories(res + "ui");
        Engine::MakeDirectories(res + "ux/enchant");
        // The && chain stops at the first failure, so one false step leaves `ok` false and the
        // remaining files unwritten. The master data must be written before Load reads it back;
        // the layouts only need to be in place before a benchmark opens them.
        ok =
            master.Write(res + "master.mdb") && GPMDBManager::GetInstance().Load("master.mdb") &&
            LayoutWriter::Write(res + "ui/card_row.vyu", ScrollBenchNodeOf("card_row", "", cards)) &&
            LayoutWriter::Write(res + "ui/wild_row.vyu", ScrollBenchNodeOf("wild_row", "", cells)) &&
            LayoutWriter::Write(
                res + "ux/enchant/ui_herocontrol_select.vyu",
                ScrollBenchNodeOf("select", "",
                                  {ScrollBenchBar("scrollbar_hero"),
                                   ScrollBenchList("select_list", "Hero Card Select Vertical ScrollView",
                                                   "ui/card_row.vyu")})) &&
            LayoutWriter::Write(res + "ui/deck.vyu",
                                ScrollBenchNodeOf("deck", "",
                                                  {ScrollBenchBar("scrollbar_wildcard"),
                                                   ScrollBenchList("wild_list", "NormalSelectDeck ScrollView",
                                                                   "ui/wild_row.vyu")})) &&
            LayoutWriter::Write(res + "ui/member_row.vyu",
                                ScrollBenchNodeOf("member_row", "", memberCells)) &&
            LayoutWriter::Write(
                res + "ui/members.vyu",
                ScrollBenchNodeOf(
                    "members", "",
                    {ScrollBenchBar("hide_scroll_guild_list_1"),
                     ScrollBenchList("guild_scroll_memberlist", "Guild ScrollView", "ui/member_row.vyu")}));
        // Runs even when the chain above failed, so a user being present says nothing about `ok`.
        GCClientManager::GetInstance().CreateUser();
    }

    // Gives nullptr when the file does not open, when no node has the given name, or when the
    // node's view is of another class. Callers therefore need a single null check to cover all
    // three.
    template <class View> View* Open(const char* file, const char* list) {
        const ScrollBenchNode root = Game::Action::OpenUIFile(file, false);
        const ScrollBenchNode node = root ? root->FindNode(list, false) : ScrollBenchNode();
        return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
    }

    // Stays false unless every write and the master data load succeeded.
    bool ok = false;
};

// Drags the list from the top to its end and back over the frames; `move` moves it once.
template <class Move> void ScrollBenchDrag(benchmark::State& state, Move move) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    ScrollBenchFixture fixture(game);
    Game::UIHeroCardSelectVerticalScrollView* list = nullptr;
    if (fixture.ok) {
        // The opener stores the box, then opens the popup.
        Game::GameManager::GetInstance().OpenHeroControlSelect(static_cast<int>(kScrollBenchBox), "x");
        // The popup is opened by the game itself and not through the fixture's Open, so the list
        // has to be looked up by name under the scene root.
        const ScrollBenchNode node = Game::ManagerViews::Find(Game::ManagerViews::SceneRoot(), "select_list");
        list = Game::ManagerViews::ViewOf<Game::UIHeroCardSelectVerticalScrollView>(node);
    }
    // Null is tested first because the row count is read through the pointer. The exact count also
    // catches records or layouts that no longer fit together, which would otherwise time a shorter
    // list.
    if (list == nullptr || list->GetRowCount() != kScrollBenchRows) {
        state.SkipWithError("no list of 100 rows");
        return;
    }
    const float span = static_cast<float>(kScrollBenchRows) * list->GetItemHeight();
    uint64_t allocations = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        // Reading the thread's count just around the frames keeps the setup and the benchmark
        // library's own work out of the figure.
        const uint64_t before = BenchAllocations::ThisThread();
        for (int f = 0; f < kScrollBenchFrames; ++f) {
            const float t = static_cast<float>(f) / kScrollBenchFrames;
            // A triangle wave over the list's full length: frame 0 is at 0, frame 75 at half the
            // span, frame 150 at the whole span, frame 225 at half again, and frame 299 at about
            // 0.0067 of it, almost back at the top.
            move(*list, (t < 0.5f ? t : 1.0f - t) * 2.0f * span);
        }
        allocations += BenchAllocations::ThisThread() - before;
        frames += kScrollBenchFrames;
    }
    state.counters["allocations/frame"] = frames != 0 ? static_cast<double>(allocations) / frames : 0.0;
}

void BM_ScrollBarList_Drag100Rows(benchmark::State& state) {
    ScrollBenchDrag(state, [](Game::UIHeroCardSelectVerticalScrollView& list, float y) {
        // The offset is set before Update, so the update of each frame works on the position just
        // dragged to.
        list.SetScrollOffset(false, true, 0, y);
        list.Update(1.0 / 60.0, 0);
    });
}
BENCHMARK(BM_ScrollBarList_Drag100Rows);

// The scroll view's own layout of the same rows, without the bar.
void BM_ScrollBarList_LayoutItems100Rows(benchmark::State& state) {
    ScrollBenchDrag(state, [](Game::UIHeroCardSelectVerticalScrollView& list, float y) {
        // Takes the same offsets as the drag above but calls neither SetScrollOffset nor Update,
        // so the difference between the two timings is the cost of the complete frame over plain
        // layout.
        list.LayoutItems(false, true, 0, y);
    });
}
BENCHMARK(BM_ScrollBarList_LayoutItems100Rows);

// Stores the friends first and opens the deck afterwards. The caller checks the row count directly
// after opening, with no Refresh between, so the list has to find all the records already there.
Game::UINormalSelectDeck* ScrollBenchWildList(ScrollBenchFixture& fixture) {
    for (int i = 0; i < kScrollBenchFriends; ++i) {
        // Ids run from "friend1000" to "friend1098", so no two records share one and all keep the
        // same length.
        const std::string id = "friend" + std::to_string(1000 + i);
        GPPacketDataFriend data;
        const GPUserName name(id.c_str(), 0);
        std::memcpy(data.GetBytes(), &name, sizeof name);
        std::memcpy(data.GetBytes() + 36, id.c_str(), id.size());
        GPWire::StoreU32(data.GetBytes() + 101, 1);
        // The value cycles through 0, 30 and 60, giving 33 friends of each, so the fill meets
        // three different cases and not 99 identical rows.
        GPWire::StoreU32(data.GetBytes() + 105, static_cast<uint32_t>(i % 3) * 30);
        GPWire::StoreU32(data.GetBytes() + 121, kScrollBenchHero);
        data.GetBytes()[125] = static_cast<uint8_t>(i % 40);
        GCPacketDataFriend record;
        record.SetData(&data);
        FriendRecordStore::GetInstance().Add(record);
    }
    return fixture.Open<Game::UINormalSelectDeck>("ui/deck.vyu", "wild_list");
}

void BM_WildCardList_Refresh99Friends(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    ScrollBenchFixture fixture(game);
    Game::UINormalSelectDeck* list = fixture.ok ? ScrollBenchWildList(fixture) : nullptr;
    // The check stands before the loop because the library may call this function several times
    // while it settles on an iteration count; each call repeats the setup untimed and must end
    // with the full list.
    if (list == nullptr || list->GetRowCount() != kScrollBenchFriends) {
        state.SkipWithError("no wild-card list of 99 rows");
        return;
    }
    for (auto _ : state) {
        list->Refresh();
        benchmark::DoNotOptimize(list->GetRowCount());
    }
}
BENCHMARK(BM_WildCardList_Refresh99Friends);

// The floor: clearing a node and adding 100 bare deep copies of the same row layout.
void BM_WildCardList_BareRowCopies100(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    ScrollBenchFixture fixture(game);
    Game::UINormalSelectDeck* list = fixture.ok ? ScrollBenchWildList(fixture) : nullptr;
    // The template comes from the opened list, so the copies are made of the very row the refresh
    // benchmark fills. A missing list or template leaves an empty pointer, which the next check
    // turns into a skip.
    const ScrollBenchNode row = list != nullptr && list->GetItemTemplate()
                                    ? list->GetItemTemplate()->GetRootNode()
                                    : ScrollBenchNode();
    if (!row) {
        state.SkipWithError("no row layout");
        return;
    }
    // 99 + 1 makes 100 copies, one more than the rows Refresh fills; allow for that when setting
    // the two times side by side.
    RunLayoutCopies(state, row, kScrollBenchFriends + 1);
}
BENCHMARK(BM_WildCardList_BareRowCopies100);

// The guild's member list filled from 100 members (the rows of the first fill reused).
void BM_GuildList_FillMembers100(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    ScrollBenchFixture fixture(game);
    GCGuildData& data = GCGuildData::GetInstance();
    for (int i = 0; i < 100; ++i) {
        // A new record for each member, so nothing carries over from the previous one; it is added
        // only after all its fields are written.
        GCPacketDataGuildMember record;
        uint8_t* bytes = record.GetBytes();
        bytes[1] = 1;
        GPWire::StoreU32(bytes + 2, static_cast<uint32_t>(60 * i));
        // Values run from 1 to 60 and then start again: member 59 gets 60, member 60 gets 1 and
        // the last, member 99, gets 40.
        GPWire::StoreU16(bytes + 6, static_cast<uint16_t>(1 + i % 60));
        GPWire::StoreU32(bytes + 8, kScrollBenchHero);
        GPWire::StoreU32(bytes + 23, static_cast<uint32_t>(1000 + i));
        const std::string name = "member" + std::to_string(100 + i);
        std::memcpy(bytes + 27, name.data(), name.size());
        data.AddMyMember(record);
    }
    // Opened only after the members are stored. The 100 rows are checked before FillMembers is
    // called here, so the first fill has already happened on opening and stays out of the timing.
    Game::UIGuildScrollView* list =
        fixture.ok ? fixture.Open<Game::UIGuildScrollView>("ui/members.vyu", "guild_scroll_memberlist")
                   : nullptr;
    if (list == nullptr || list->GetRowCount() != 100) {
        state.SkipWithError("no member list of 100 rows");
        return;
    }
    for (auto _ : state) {
        // Each iteration fills the same list from unchanged data, so the time is that of a
        // repeated fill and not of building the rows.
        list->FillMembers(Game::UIGuildScrollView::kModeMemberList);
        benchmark::DoNotOptimize(list->GetRowCount());
    }
}
BENCHMARK(BM_GuildList_FillMembers100);

} // namespace ScrollBarListBenches
