// The hero book's load of a full book, 30 zones of 54 heroes each with every slot collected and known to
// the master data (the page copied in, every zone's icons loaded, titles, entries, marks and counts
// filled), against the plain UpdateViewContents of the same page tree (every view's own load, nothing
// of the book filled).
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroEncyclopediaScrollView.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace HeroBookBenches {

using HeroBookBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

// Times the hero book view's load of a completely collected book against a plain content update of
// the same page tree. HeroBookBenchData supplies the heroes and the collected slots,
// HeroBookBenchPage the layout, and HeroBookBenchFixture joins them into a screen below the
// scene's UI root. The fixture loads the book once and publishes its view only if the hero count
// reads as complete, so both benchmarks start from an already loaded page. The zone and slot
// counts come from the view class, which keeps data and layout in step with it.
constexpr int kHeroBookBenchZones = Game::UIHeroEncyclopediaScrollView::kZoneCount;
constexpr int kHeroBookBenchSlots = Game::UIHeroEncyclopediaScrollView::kSlotCount;
constexpr uint32_t kHeroBookBenchFirstHero = 20000;

// The page: every zone with its 30 titles and 54 hero icons, each with its picture, new mark, master mark
// and the book button two levels down.
LayoutWriter::Node HeroBookBenchPage() {
    LayoutWriter::Node page = LayoutWriter::SmallNode("page");
    page.rect[3] = 100;
    for (int zone = 1; zone <= kHeroBookBenchZones; ++zone) {
        LayoutWriter::Node panel = LayoutWriter::SmallNode("zone" + Engine::IntToString(zone, 2));
        // A zone panel holds a title for each of the 30 zones, not just its own, so the page has
        // 900 title boxes.
        for (int title = 1; title <= kHeroBookBenchZones; ++title) {
            panel.children.push_back(
                LayoutWriter::SmallNode("txt_zone" + Engine::IntToString(title, 2), "Textbox"));
        }
        for (int slot = 1; slot <= kHeroBookBenchSlots; ++slot) {
            LayoutWriter::Node icon = LayoutWriter::SmallNode(Engine::IntToString(slot, 3), "Hero Icon");
            icon.children.push_back(LayoutWriter::SmallNode("icon", "Icon"));
            icon.children.push_back(LayoutWriter::SmallNode("icon_new", "ImageView"));
            icon.children.push_back(LayoutWriter::SmallNode("icon_master", "ImageView"));
            // The extra level puts the button below a node of its own, so finding it takes more
            // than a look at the icon's direct children. With it, an icon amounts to 6 nodes, a
            // panel to 1 + 30 + 54 * 6 = 355, and the page to 10,651.
            LayoutWriter::Node holder = LayoutWriter::SmallNode("holder");
            holder.children.push_back(LayoutWriter::SmallNode("btn_herobook", "Button"));
            icon.children.push_back(holder);
            panel.children.push_back(icon);
        }
        page.children.push_back(panel);
    }
    return page;
}

// A hero template for every slot, each slot collected and every third one mastered.
bool HeroBookBenchData(const TestSupport::HeadlessGame& game) {
    TestSupport::MasterDataWriter data;
    const int count = kHeroBookBenchZones * kHeroBookBenchSlots;
    for (int i = 0; i < count; ++i) {
        // The two ids are distinct per record while the smaller fields cycle, so the heroes are
        // not all alike: record 100 has id 20100 and the values 1, 5 and 21.
        data.Add(5)
            .U32(0, kHeroBookBenchFirstHero + static_cast<uint32_t>(i))
            .U32(4, kHeroBookBenchFirstHero + static_cast<uint32_t>(i))
            .Text(8, "Hero")
            .I16(168, static_cast<int16_t>(1 + i % 5))
            .U8(170, static_cast<uint8_t>(1 + i % 6))
            .I16(283, static_cast<int16_t>(1 + i % 40));
    }
    // The file must be written before it can be loaded. On failure the stage table is left
    // untouched and the fixture gives up.
    if (!data.Write(game.Dir().File("res/master.mdb")) || !GPMDBManager::GetInstance().Load("master.mdb")) {
        return false;
    }
    GCStageTable& book = GCStageTable::GetInstance();
    for (int zone = 0; zone < kHeroBookBenchZones; ++zone) {
        for (int slot = 0; slot < kHeroBookBenchSlots; ++slot) {
            // The same numbering as the records above, zone * 54 + slot: zone 2, slot 10 is record
            // 118, hero 20118. If the two loops drifted apart, slots would name heroes without a
            // template.
            const uint32_t hero =
                kHeroBookBenchFirstHero + static_cast<uint32_t>(zone * kHeroBookBenchSlots + slot);
            book.SetStage(zone, slot, hero, hero, 0, 0);
            book.SetFlag1(zone, slot, 1);
            // Slots 0, 3, up to 51 are mastered, 18 in a zone and 540 in the book.
            book.SetFlag2(zone, slot, slot % 3 == 0 ? 1 : 0);
        }
    }
    return true;
}

// view is a borrowed pointer into the book node and doubles as the success flag: it is null
// whenever the setup did not complete.
struct HeroBookBenchFixture {
    HeroBookBenchNode screen;
    HeroBookBenchNode book;
    HeroBookBenchNode count;
    Engine::PointerTo<Game::UIFileReference> reference;
    Game::UIHeroEncyclopediaScrollView* view = nullptr;

    explicit HeroBookBenchFixture(const TestSupport::HeadlessGame& game) {
        // Data and layout have to be on disk before the screen is built, as the book refers to the
        // page by file name.
        if (!HeroBookBenchData(game) ||
            !LayoutWriter::Write(game.Dir().File("res/ui/hero_book_page.vyu"), HeroBookBenchPage())) {
            return;
        }
        Engine::PointerTo<Game::Scene>& scene = Game::GameManager::GetInstance().GetScene();
        if (!scene || !scene->GetUIRoot()) {
            return;
        }
        screen.Create()->SetName("hero_book_screen");
        // Added to the screen before the contents are updated, because the check at the end of the
        // constructor reads the hero count from this node's text.
        count.Create()->SetName("get_hero_num");
        count->AttachView(Game::ViewFactory::GetInstance().CreateView("Textbox"), "Textbox");
        screen->AddChild(count, true);
        book.Create()->SetName("book");
        book->SetRect(Game::UIRect(-5, 5, 10, 10));
        const char* type = Game::UIHeroEncyclopediaScrollView::kLayoutTypeName;
        book->AttachView(Game::ViewFactory::GetInstance().CreateView(type), type);
        book->SetFlags(Game::UINode::kFlagScrollY);
        reference.Create()->SetFileName("ui/hero_book_page.vyu");
        book->SetFileReference(reference);
        screen->AddChild(book, true);
        scene->GetUIRoot()->AddChild(screen, true);
        // The first load of the book. The view, the scroll flag and the page reference must be set
        // by now.
        screen->UpdateViewContents();
        view = dynamic_cast<Game::UIHeroEncyclopediaScrollView*>(book->GetView().Get());
        const int all = kHeroBookBenchZones * kHeroBookBenchSlots;
        const std::string expected = std::to_string(all) + "/" + std::to_string(all);
        // With 1,620 slots the text must be "1620/1620". Anything else clears view, so a partly
        // filled book is never timed.
        if (count->GetText() != Engine::StringToU32String(expected)) {
            view = nullptr;
        }
    }

    // Drops the borrowed view before the handles, since it belongs to the book node.
    ~HeroBookBenchFixture() {
        view = nullptr;
        book.Release();
        count.Release();
        screen.Release();
        reference.Release();
    }
};

void BM_HeroBook_LoadFullBook(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    // Declared after the game, so it is destroyed first and its nodes are released while the game
    // still exists.
    HeroBookBenchFixture fixture(game);
    if (fixture.view == nullptr) {
        state.SkipWithError("no hero book or an incomplete book");
        return;
    }
    for (auto _ : state) {
        // Calls the load hook directly, which repeats the load on a book that is already filled.
        fixture.view->OnUINodeLoaded();
        benchmark::DoNotOptimize(fixture.view->GetScrollOffsetY());
    }
    // Checked after the loop: however many loads ran, the list must hold a single page, otherwise
    // later passes would have worked on a growing tree.
    if (fixture.view->GetItems().count != 1) {
        state.SkipWithError("a reload did not keep exactly one page");
    }
}
BENCHMARK(BM_HeroBook_LoadFullBook)->Unit(benchmark::kMillisecond);

// The floor: the views of the same page tree run their own loads, and nothing of the book is filled.
void BM_HeroBook_UpdateViewContentsOfTheTree(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    HeroBookBenchFixture fixture(game);
    // The count is tested here because the page is taken from the head of the list below, which
    // needs an item to be there.
    if (fixture.view == nullptr || fixture.view->GetItems().count != 1) {
        state.SkipWithError("no hero book page");
        return;
    }
    const HeroBookBenchNode page = fixture.view->GetItems().Item(fixture.view->GetItems().head);
    for (auto _ : state) {
        // Called on the page and not on the screen or the book node, so the book's own load hook
        // is not invoked from here.
        page->UpdateViewContents();
        benchmark::DoNotOptimize(page->GetChildren().count);
    }
}
BENCHMARK(BM_HeroBook_UpdateViewContentsOfTheTree)->Unit(benchmark::kMillisecond);

} // namespace HeroBookBenches
