// One fling frame of a 100-item list (Update, which lays every item out through SetRect) against updating
// a std::vector of 100 rectangles the same way.
#include "Game/manager/GameManager.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/ViewFactory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace UIScrollViewBenches {

// Saves a small item layout to a temporary resource folder and builds a screen whose scroll view
// creates its items from that file. The fling benchmark sets the list's velocity and updates the
// whole screen once per pass. Its counterpart moves a vector of plain rectangles with the same
// count, speed and frame time. If any setup step fails, the list pointer stays null and the fling
// benchmark skips.
constexpr int kItems = 100;
constexpr double kFrame = 1.0 / 60;
// With the frame time above, one pass covers 5 / 60, about 0.083 units.
constexpr float kFlingSpeed = 5.0f;

Engine::PointerTo<Game::UINode> MakeNode(const char* name, const Game::UIRect& rect, const char* type) {
    Engine::PointerTo<Game::UINode> node;
    node.Create()->SetName(name);
    node->SetRect(rect);
    if (type != nullptr) {
        node->AttachView(Game::ViewFactory::GetInstance().CreateView(type), type);
    }
    // Flags are set to 0 for each node made here, so a caller that needs others, such as the list
    // with kFlagScrollX, has to set them after this returns.
    node->SetFlags(0);
    return node;
}

struct Fixture {
    std::string directory;
    Engine::PointerTo<Game::UINode> screen;
    Game::UIScrollView* list = nullptr;

    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvarin-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        directory = pattern;
        std::error_code ignored;
        // The item file is written to res/ui, so the folders have to exist before the save.
        std::filesystem::create_directories(directory + "/res/ui", ignored);
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", directory.c_str());
        Engine::PointerTo<Game::ResourceManager>& resources = Game::ResourceManager::GetInstance();
        resources->SetResourceFolder("res");
        resources->Initialize();

        // An item: a picture with a label, one unit wide.
        Engine::PointerTo<Game::UINode> item = MakeNode("item", Game::UIRect(-0.5f, 0.5f, 1, 1), "ImageView");
        item->AddChild(MakeNode("label", Game::UIRect(-0.4f, 0.2f, 0.8f, 0.4f), nullptr), true);
        if (!Engine::SaveChunkedFile((directory + "/res/ui/item.vyu").c_str(), Game::UINode::kTagLayoutRoot,
                                     item)) {
            return;
        }
        screen = MakeNode("screen", Game::UIRect(-5, 3, 10, 6), nullptr);
        Engine::PointerTo<Game::UINode> node =
            MakeNode("list", Game::UIRect(-2.5f, 0.5f, 5, 1), "ScrollView");
        node->SetFlags(Game::UINode::kFlagScrollX);
        Engine::PointerTo<Game::UIFileReference> reference;
        // The name is relative to the resource folder, and ui/item.vyu therefore means the file
        // just saved under res/ui.
        reference.Create()->SetFileName("ui/item.vyu");
        node->SetFileReference(reference);
        screen->AddChild(node, true);
        // Has to run before items are added. The loop below starts at 1 and the benchmark insists
        // on exactly 100 items, so the first one must come from here and the loop adds the other
        // 99.
        screen->UpdateViewContents();
        // Gives null when the view is missing or of another type, and the loop and the check after
        // it both allow for that.
        list = dynamic_cast<Game::UIScrollView*>(node->GetView().Get());
        for (int i = 1; list != nullptr && i < kItems; ++i) {
            list->AddItem();
        }
        if (list != nullptr) {
            list->SetSnapBack(false);
        }
    }

    ~Fixture() {
        // The raw pointer is cleared before the screen that keeps its view alive is released, and
        // the screen goes before the resource manager.
        list = nullptr;
        screen.Release();
        Game::ResourceManager::DestroyInstance();
        Engine::GetDataDirectoryBuffer()[0] = '\0';
        if (!directory.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(directory, ignored);
        }
    }
};

void BM_ScrollViewFlingFrame100Items(benchmark::State& state) {
    // The library may call this function several times with different iteration counts. The static
    // keeps one list across those calls, so its scroll offset carries over too.
    static Fixture fixture;
    if (fixture.list == nullptr || fixture.list->GetItems().count != kItems) {
        state.SkipWithError("no list");
        return;
    }
    for (auto _ : state) {
        // Kept at speed so every frame moves the items.
        fixture.list->SetVelocity(kFlingSpeed, 0);
        // Updating starts at the screen, not at the list, so the walk down the tree is part of the
        // measured frame.
        fixture.screen->Update(kFrame, 0);
        benchmark::DoNotOptimize(fixture.list->GetScrollOffsetX());
    }
}
BENCHMARK(BM_ScrollViewFlingFrame100Items);

struct Rect {
    float x, y, width, height;
};

void BM_VectorOf100RectanglesFrame(benchmark::State& state) {
    std::vector<Rect> rects(kItems, Rect{0, 0.5f, 1, 1});
    float offset = 0;
    for (auto _ : state) {
        offset = static_cast<float>(offset + kFlingSpeed * kFrame);
        float sum = 0;
        for (Rect& rect : rects) {
            // Each rectangle starts where the widths before it end, shifted by the offset and half
            // its own width. In the first pass, with offset 0.083, rectangle 0 gets -0.417 and
            // rectangle 1 gets 0.583.
            rect.x = sum + offset - rect.width * 0.5f;
            sum += rect.width;
        }
        benchmark::DoNotOptimize(rects.data());
        // Together with the line above, this makes the compiler treat the stored rectangles as
        // read, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VectorOf100RectanglesFrame);

} // namespace UIScrollViewBenches
