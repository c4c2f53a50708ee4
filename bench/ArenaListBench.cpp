// The season ranking's fill of 50 records (FillRankingList: clear, copy a row per record from the row
// template, rank and fill it) against its floor: clearing the list node and adding 50 bare deep copies of
// the same row template as children, nothing filled.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/ArenaModel.h"
#include "Game/protocol/arena/GPPacketDataArenaRankInfo.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/screens/UIArenaScrollView.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/FileUtility.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include "bench/LayoutCopyFloor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace ArenaListBenches {

using ArenaBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

// Both benchmarks start a headless game and build the same ArenaBenchFixture in it, so the list's
// fill and the bare copies work from the same row template. The fixture writes the master data and
// the row layout to the game's folder, gives ArenaModel a page of records and hangs a small arena
// screen under the scene's UI root. Data goes in first and the screen's contents are updated last.
// A step that fails leaves the fixture's members empty, and each benchmark checks the one it needs
// and skips with an error.
constexpr int kArenaBenchRecords = 50;
// The master data and the records share this id, so the hero that each record names is one the
// loaded data holds.
constexpr uint32_t kArenaBenchHero = 1001;

LayoutWriter::Node ArenaBenchLayoutNode(const std::string& name, const std::string& type = "",
                                        bool hidden = false) {
    LayoutWriter::Node n;
    n.name = name;
    n.typeName = type;
    // Without a type name the node is a bare one with no view, like the row's root and
    // ranking_number.
    n.hasView = !type.empty();
    n.rect[2] = 2;
    n.rect[3] = 1;
    if (hidden) {
        n.flags |= Game::UINode::kFlagHidden;
    }
    return n;
}

// The row template of the arena screen: rank marks, name, points, grade, trophy, visit button, icons.
LayoutWriter::Node ArenaBenchRow() {
    LayoutWriter::Node row = ArenaBenchLayoutNode("row");
    // The nodes passed true start hidden in every copy of the row: ranking_number1 to
    // ranking_number3, ranking_no_4to and arena_ondri_icon.
    row.children = {ArenaBenchLayoutNode("ranking_number"),
                    ArenaBenchLayoutNode("ranking_number1", "ImageView", true),
                    ArenaBenchLayoutNode("ranking_number2", "ImageView", true),
                    ArenaBenchLayoutNode("ranking_number3", "ImageView", true),
                    ArenaBenchLayoutNode("ranking_no_1to3", "ImageView"),
                    ArenaBenchLayoutNode("ranking_no_4to", "ImageView", true),
                    ArenaBenchLayoutNode("ranking_number4to", "Textbox"),
                    ArenaBenchLayoutNode("arena_gamename", "Textbox"),
                    ArenaBenchLayoutNode("arena_rp_num", "Textbox"),
                    ArenaBenchLayoutNode("arena_grade", "Textbox"),
                    ArenaBenchLayoutNode("arena_trophy", "ImageView"),
                    ArenaBenchLayoutNode("arena_visit", "Button"),
                    ArenaBenchLayoutNode("arena_hero_icon", "Hero Icon"),
                    ArenaBenchLayoutNode("arena_ondri_icon", "ImageView", true),
                    ArenaBenchLayoutNode("arena_ondri_profile_icon", "Ondri Profile Icon")};
    return row;
}

// A page of 50 players, points falling in pairs so that ties are ranked too; the player's own name among
// them.
std::vector<GPPacketDataArenaRankInfo> ArenaBenchRecords() {
    std::vector<GPPacketDataArenaRankInfo> records(kArenaBenchRecords);
    for (int i = 0; i < kArenaBenchRecords; ++i) {
        char name[36];
        // Record 20 is named "me", the name the fixture gives the local user; the format without a
        // conversion simply ignores i. The others run from "player00" to "player49".
        std::snprintf(name, sizeof name, i == 20 ? "me" : "player%02d", i);
        uint8_t* bytes = records[static_cast<size_t>(i)].GetBytes();
        std::memcpy(bytes, name, std::strlen(name));
        // Integer division makes the pairs: records 0 and 1 get 2000, 2 and 3 get 1990, and 48 and
        // 49 get 1760. Record 20, the player's own, ties with 21 at 1900.
        GPWire::StoreU32(bytes + 101, static_cast<uint32_t>(2000 - (i / 2) * 10));
        GPWire::StoreU32(bytes + 105, static_cast<uint32_t>(i + 1));
        GPWire::StoreU32(bytes + 109, 3);
        GPWire::StoreU32(bytes + 113, kArenaBenchHero);
    }
    return records;
}

// What a benchmark needs of the built screen. The list is a plain pointer to the view that the
// list's node holds, so it is good only while that node lives; screen and rowTemplate are counted
// references.
struct ArenaBenchFixture {
    ArenaBenchNode screen;
    Game::UIArenaScrollView* list = nullptr;
    ArenaBenchNode rowTemplate;

    explicit ArenaBenchFixture(const TestSupport::HeadlessGame& game) {
        TestSupport::MasterDataWriter master;
        master.Add(5).U32(0, kArenaBenchHero).Text(8, "Arin").U8(170, 6).U32(172, 10);
        // The order matters: the file has to be written before Load reads it, and || stops at the
        // first failure. Files are written under res/ but named without it when loaded, so
        // res/master.mdb is loaded as master.mdb.
        if (!master.Write(game.Dir().File("res/master.mdb")) ||
            !GPMDBManager::GetInstance().Load("master.mdb") ||
            !LayoutWriter::Write(game.Dir().File("res/ui/arena_row.vyu"), ArenaBenchRow())) {
            return;
        }
        GCClientManager::GetInstance().CreateUser();
        const GPUserName me("me", 0);
        GCClientManager::GetInstance().GetUser()->SetName(&me);

        Game::ArenaModel& arena = Game::GameManager::GetInstance().GetArenaModel();
        arena.SetSeasonState(true, 600);
        const std::vector<GPPacketDataArenaRankInfo> records = ArenaBenchRecords();
        // The page is in the model before the list exists, so the list finds its records from its
        // first fill on.
        arena.SetRankingPage(0, records.data(), static_cast<int>(records.size()));

        Engine::PointerTo<Game::Scene>& scene = Game::GameManager::GetInstance().GetScene();
        if (!scene || !scene->GetUIRoot()) {
            return;
        }
        screen.Create()->SetName("arena_screen");
        ArenaBenchNode page;
        page.Create()->SetName("txt_arena_rank_page_min");
        page->AttachView(Game::ViewFactory::GetInstance().CreateView("Textbox"), "Textbox");
        screen->AddChild(page, true);
        ArenaBenchNode node;
        node.Create()->SetName("arena_season");
        node->SetRect(Game::UIRect(-5, 20, 10, 40));
        node->AttachView(Game::ViewFactory::GetInstance().CreateView("Arena ScrollView"), "Arena ScrollView");
        node->SetFlags(Game::UINode::kFlagScrollY);
        // The list's node names its row layout through this reference; it is the file written
        // above, again without res/.
        Engine::PointerTo<Game::UIFileReference> reference;
        reference.Create()->SetFileName("ui/arena_row.vyu");
        node->SetFileReference(reference);
        screen->AddChild(node, true);
        scene->GetUIRoot()->AddChild(screen, true);
        // Called once the whole screen hangs in the scene; the view and its row template are read
        // only after it.
        screen->UpdateViewContents();
        // The cast gives null when the factory made some other view, and the benchmark then skips
        // instead of timing the wrong list.
        list = dynamic_cast<Game::UIArenaScrollView*>(node->GetView().Get());
        if (list != nullptr && list->GetItemTemplate()) {
            rowTemplate = list->GetItemTemplate()->GetRootNode();
        }
    }

    // The benchmarks declare the fixture after the game, so this runs first and the references are
    // let go while the game is still up.
    ~ArenaBenchFixture() {
        list = nullptr;
        rowTemplate.Release();
        screen.Release();
    }
};

void BM_ArenaList_FillRankingList50(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    ArenaBenchFixture fixture(game);
    if (fixture.list == nullptr) {
        state.SkipWithError("no arena list");
        return;
    }
    // One fill ahead of the timing lets the row count be checked, and it means that the first
    // timed fill already clears 50 rows, as each later one does.
    fixture.list->FillRankingList();
    if (fixture.list->GetItems().count != kArenaBenchRecords) {
        state.SkipWithError("the list did not fill 50 rows");
        return;
    }
    for (auto _ : state) {
        fixture.list->FillRankingList();
        benchmark::DoNotOptimize(fixture.list->GetItems().count);
    }
}
BENCHMARK(BM_ArenaList_FillRankingList50);

// The floor: the same clear and 50 deep copies of the row template added to a plain node.
void BM_ArenaList_BareRowCopies50(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    ArenaBenchFixture fixture(game);
    if (!fixture.rowTemplate) {
        state.SkipWithError("no row template");
        return;
    }
    // The template comes from the list itself and the count is the number of records, so the
    // difference between the two timings is the work of ranking and filling the rows.
    RunLayoutCopies(state, fixture.rowTemplate, kArenaBenchRecords);
}
BENCHMARK(BM_ArenaList_BareRowCopies50);

} // namespace ArenaListBenches
