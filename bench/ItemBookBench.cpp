// The item book's build of a full page, 20 zones of 54 item slots each with every slot in the master data's
// item-book table (the page copied in from the view's include, then every zone title, icon and detail
// action filled), against its floor: the page's bare deep copy added as a child, nothing filled.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIItemEncyclopediaScrollView.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

namespace ItemBookBenches {

using ItemBookBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

constexpr int kItemBookBenchZones = Game::UIItemEncyclopediaScrollView::kZoneCount;
constexpr int kItemBookBenchSlots = Game::UIItemEncyclopediaScrollView::kSlotCount;

std::string ItemBookBenchName(const char* prefix, int number, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%0*d", prefix, digits, number);
    return text;
}

// The page: every zone with its 20 titles and 54 hidden item icons, each holding its detail button.
LayoutWriter::Node ItemBookBenchPage() {
    LayoutWriter::Node page = LayoutWriter::SmallNode("page");
    page.rect[3] = 100;
    for (int zone = 1; zone <= kItemBookBenchZones; ++zone) {
        LayoutWriter::Node panel = LayoutWriter::SmallNode(ItemBookBenchName("item_zone", zone, 2));
        for (int title = 1; title <= kItemBookBenchZones; ++title) {
            panel.children.push_back(
                LayoutWriter::SmallNode(ItemBookBenchName("txt_zone", title, 2), "Textbox"));
        }
        for (int slot = 1; slot <= kItemBookBenchSlots; ++slot) {
            LayoutWriter::Node icon = LayoutWriter::SmallNode(ItemBookBenchName("", slot, 3), "Item Icon");
            icon.flags |= Game::UINode::kFlagHidden;
            icon.children.push_back(LayoutWriter::SmallNode("btn_itembook", "Button"));
            panel.children.push_back(icon);
        }
        page.children.push_back(panel);
    }
    return page;
}

// An item-book entry for every slot, each its own item (the table is keyed by item), the items cycling
// through the three detail kinds: gem, accessory and equipment.
bool ItemBookBenchMasterData(const TestSupport::HeadlessGame& game) {
    TestSupport::MasterDataWriter data;
    constexpr std::array<int16_t, 4> kItemBookBenchTypes = {5, 8, 1, 1};
    uint32_t id = 10000;
    for (int zone = 1; zone <= kItemBookBenchZones; ++zone) {
        for (int slot = 1; slot <= kItemBookBenchSlots; ++slot, ++id) {
            data.Add(8)
                .U32(0, id)
                .Text(4, "Item")
                .U8(84, static_cast<uint8_t>(1 + id % 5))
                .I16(85, kItemBookBenchTypes[id % kItemBookBenchTypes.size()])
                .I16(115, static_cast<int16_t>(30 + id % 40));
            data.Add(7)
                .U32(0, static_cast<uint32_t>(zone))
                .U32(4, static_cast<uint32_t>(slot))
                .U32(8, id)
                .U32(12, 4)
                .U32(16, 0)
                .U32(20, 2);
        }
    }
    return data.Write(game.Dir().File("res/master.mdb")) && GPMDBManager::GetInstance().Load("master.mdb");
}

struct ItemBookBenchFixture {
    ItemBookBenchNode screen;
    ItemBookBenchNode book;
    Engine::PointerTo<Game::UIFileReference> reference;
    Game::UIItemEncyclopediaScrollView* view = nullptr;

    explicit ItemBookBenchFixture(const TestSupport::HeadlessGame& game) {
        if (!ItemBookBenchMasterData(game) ||
            !LayoutWriter::Write(game.Dir().File("res/ui/book_page.vyu"), ItemBookBenchPage())) {
            return;
        }
        Engine::PointerTo<Game::Scene>& scene = Game::GameManager::GetInstance().GetScene();
        if (!scene || !scene->GetUIRoot()) {
            return;
        }
        screen.Create()->SetName("book_screen");
        ItemBookBenchNode total;
        total.Create()->SetName("all_item_num");
        total->AttachView(Game::ViewFactory::GetInstance().CreateView("Textbox"), "Textbox");
        screen->AddChild(total, true);
        book.Create()->SetName("book");
        book->SetRect(Game::UIRect(-5, 5, 10, 10));
        const char* type = Game::UIItemEncyclopediaScrollView::kLayoutTypeName;
        book->AttachView(Game::ViewFactory::GetInstance().CreateView(type), type);
        book->SetFlags(Game::UINode::kFlagScrollY);
        reference.Create()->SetFileName("ui/book_page.vyu");
        book->SetFileReference(reference);
        screen->AddChild(book, true);
        scene->GetUIRoot()->AddChild(screen, true);
        screen->UpdateViewContents();
        view = dynamic_cast<Game::UIItemEncyclopediaScrollView*>(book->GetView().Get());
        // The first build must have shown every slot.
        if (total->GetText() != Engine::IntToU32String(kItemBookBenchZones * kItemBookBenchSlots, 0)) {
            view = nullptr;
        }
    }

    // The view gives up its include once loaded; the next build gets it back.
    void Rebuild() {
        view->ClearItems();
        book->SetFileReference(reference);
        view->OnUINodeLoaded();
    }

    ~ItemBookBenchFixture() {
        view = nullptr;
        book.Release();
        screen.Release();
        reference.Release();
    }
};

void BM_ItemBook_BuildFullPage(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    ItemBookBenchFixture fixture(game);
    if (fixture.view == nullptr) {
        state.SkipWithError("no item book or an incomplete page");
        return;
    }
    for (auto _ : state) {
        fixture.Rebuild();
        benchmark::DoNotOptimize(fixture.view->GetScrollOffsetY());
    }
    if (fixture.view->GetItems().count != 1) {
        state.SkipWithError("a rebuild did not keep exactly one page");
    }
}
BENCHMARK(BM_ItemBook_BuildFullPage);

// The floor: the page's bare deep copy replacing the previous one under a plain node.
void BM_ItemBook_BarePageCopy(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    ItemBookBenchFixture fixture(game);
    if (fixture.view == nullptr || !fixture.reference->GetRootNode()) {
        state.SkipWithError("no item book page");
        return;
    }
    const ItemBookBenchNode page = fixture.reference->GetRootNode();
    ItemBookBenchNode parent;
    parent.Create()->SetName("pages");
    for (auto _ : state) {
        parent->RemoveAllChildren();
        parent->AddChild(page.Copy(), true);
        benchmark::DoNotOptimize(parent->GetChildren().count);
    }
}
BENCHMARK(BM_ItemBook_BarePageCopy);

} // namespace ItemBookBenches
