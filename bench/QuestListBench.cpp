// The quest list's fill of 100 quests (FillList: 100 rows, each with its texts, progress look, quest icon
// and reward), against the floor of clearing a node and adding 100 bare deep copies of the same row layout.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIQuestScrollView.h"
#include "Game/session/GCClientManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include "bench/LayoutCopyFloor.h"
#include "bench/ListBenchMount.h"

#include <benchmark/benchmark.h>

#include <string>

namespace QuestListBenches {

using QuestListBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

// Prepares master data, a user with 100 quests and a mounted quest list, then times refilling that
// list and, as a floor, copying its row layout. Both benchmarks go through the same fixture, so
// they work on the same row. The fixture's steps depend on each other: the master data is loaded
// and the user created before quests are added, and the tab is chosen before the list is mounted.
// A failed step leaves the list null, which the benchmarks turn into a skipped run.
constexpr int kQuestListBenchQuests = 100;
// Written into every quest record and also selected in the game manager; the two must agree for
// the records to belong to the open tab.
constexpr int16_t kQuestListBenchTab = 2;

LayoutWriter::Node QuestListBenchRow() {
    LayoutWriter::Node row = LayoutWriter::SmallNode("quest_row");
    const std::pair<const char*, const char*> nodes[] = {
        {"txt_quest_name", "Textbox"},
        {"txt_quest_description", "Textbox"},
        {"txt_clear", "Textbox"},
        {"num_quest_count", "Textbox"},
        {"btn_item_get", "Button"},
        {"quest_box", "ImageView"},
        {"gauge_quest_achieve", "BarGauge"},
        {"quest_in_box", "ImageView"},
        {"quest_completed", "ImageView"},
        {"img_quest_completed", "ImageView"},
        {"img_quest_reward", "ImageView"},
        {"leader_icon", "Icon"},
        {"reward_icon", "Icon"},
        {"num_reward_count", "Textbox"},
        {"img_itemselection", "ImageView"},
    };
    for (const auto& [name, type] : nodes) {
        row.children.push_back(LayoutWriter::SmallNode(name, type));
    }
    return row;
}

// Owns the nodes of the mounted screen, while the list pointer is only borrowed from them. It must
// be declared after the HeadlessGame, so that it is destroyed first.
struct QuestListBenchFixture {
    QuestListBenchNode screen;
    QuestListBenchNode listNode;
    Game::UIQuestScrollView* list = nullptr;
    QuestListBenchNode rowTemplate;

    explicit QuestListBenchFixture(const TestSupport::HeadlessGame& game) {
        // Quests of every look and reward kind 1..4, in mixed sort orders; the finished ones are daily
        // quests, which stay listed.
        TestSupport::MasterDataWriter master;
        for (int i = 0; i < kQuestListBenchQuests; ++i) {
            // Every seventh quest (0, 7, ... 98) gets 3 in the first field; the others get 1 + i %
            // 5, so quest 1 gets 2 and quest 9 gets 5. The same i % 7 test picks the state given
            // to AddQuest below, so change both together. The ids are i + 1, from 1 to 100. The
            // sort value (i * 37) % 100 runs 0, 37, 74, 11 and so on, and never repeats within the
            // 100 quests because 37 and 100 share no factor.
            master.Add(16)
                .I16(4, static_cast<int16_t>(i % 7 == 0 ? 3 : 1 + i % 5))
                .Text(6, "Quest " + std::to_string(i))
                .I16(90, static_cast<int16_t>(i + 1))
                .I16(92, 1)
                .U32(100, 10)
                .I16(104, static_cast<int16_t>(1 + i % 4))
                .U32(106, 500)
                .U32(110, 3)
                .Text(114, "Beat ten monsters")
                .U32(354, 2)
                .I16(358, static_cast<int16_t>((i * 37) % kQuestListBenchQuests))
                .I16(360, kQuestListBenchTab);
        }
        // The order matters: Load needs the file that Write has just made. The first failure ends
        // the constructor with list still null and rowTemplate empty.
        if (!master.Write(game.Dir().File("res/master.mdb")) ||
            !GPMDBManager::GetInstance().Load("master.mdb") ||
            !LayoutWriter::Write(game.Dir().File("res/ui/quest_row.vyu"), QuestListBenchRow())) {
            return;
        }
        GCClientManager::GetInstance().CreateUser();
        GPQuestList* quests = GCClientManager::GetInstance().GetUser()->GetQuests();
        for (int i = 0; i < kQuestListBenchQuests; ++i) {
            // The first argument must match the id in the master record, i + 1. The fifth cycles
            // through 0 to 12, so the progress looks differ between rows.
            quests->AddQuest(static_cast<int16_t>(i + 1), 1, i % 7 == 0 ? 2 : 1, 0,
                             static_cast<uint32_t>(i % 13), 1);
        }
        // The rows already exist when this constructor ends, as the benchmark's row check relies
        // on, so the tab has to be set before mounting.
        Game::GameManager::GetInstance().SetQuestTab(kQuestListBenchTab);
        list = MountListView<Game::UIQuestScrollView>(screen, listNode, rowTemplate, "quest_screen",
                                                      "quest_list", "ui/quest_row.vyu");
    }

    ~QuestListBenchFixture() {
        // The borrowed pointer is cleared before the nodes that keep its view alive are released.
        list = nullptr;
        rowTemplate.Release();
        listNode.Release();
        screen.Release();
    }
};

void BM_QuestList_Fill100(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    QuestListBenchFixture fixture(game);
    // A shorter list would give a time that looks better but measures less work, so anything other
    // than 100 rows is refused.
    if (fixture.list == nullptr || fixture.list->GetRowCount() != kQuestListBenchQuests) {
        state.SkipWithError("the quest list did not fill 100 rows");
        return;
    }
    for (auto _ : state) {
        // The list is already full when timing starts, so each call is a refill and not a first
        // fill.
        fixture.list->FillList();
        benchmark::DoNotOptimize(fixture.list->receivableCount);
    }
}
BENCHMARK(BM_QuestList_Fill100);

// The floor: clearing a plain node and adding 100 deep copies of the row layout, nothing filled.
void BM_QuestList_BareRowCopies100(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    QuestListBenchFixture fixture(game);
    // The floor needs only the template; an empty one means that the fixture stopped early.
    if (!fixture.rowTemplate) {
        state.SkipWithError("no row template");
        return;
    }
    RunLayoutCopies(state, fixture.rowTemplate, kQuestListBenchQuests);
}
BENCHMARK(BM_QuestList_BareRowCopies100);

} // namespace QuestListBenches
