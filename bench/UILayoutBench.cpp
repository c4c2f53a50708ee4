// LoadFromFile of a 2,000-node layout against fread of its bytes; Copy of the loaded tree against copying a
// std::vector of its names and rectangles.
#include "engine/core/ChunkedFile.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"
#include "engine/ui/ViewFactory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace UILayoutBenches {

// Builds one tree of groups and items, saves it to a temporary file and loads it back, so the
// timed work runs on what the loader produced. The loaded tree is also flattened into a vector of
// records, the plain counterpart for the copy comparison. The benchmarks reach this data through
// Setup, which builds it on first use and returns null when it could not be made, and they then
// skip instead of timing nothing.
constexpr int kGroups = 40;
constexpr int kPerGroup = 49; // 1 + 40 x (1 + 49) = 2,001 nodes

struct Record {
    std::string name;
    float rect[4];
};

struct Fixture {
    std::string directory;
    std::string path;
    Engine::PointerTo<Game::UINode> tree;
    std::vector<Record> records;

    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvarin-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string. It is stored in directory only after success, and the destructor therefore
        // removes nothing when no folder was made.
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        directory = pattern;
        path = directory + "/layout.vyu";
        Engine::PointerTo<Game::UINode> root = MakeNode("root", 0, nullptr);
        for (int g = 0; g < kGroups; ++g) {
            Engine::PointerTo<Game::UINode> group = MakeNode("group_" + std::to_string(g), g, "ImageView");
            for (int i = 0; i < kPerGroup; ++i) {
                // Indices 0, 3, 6 up to 48 give 17 buttons, and the other 32 items of a group are
                // text boxes.
                group->AddChild(MakeNode("item_" + std::to_string(g) + "_" + std::to_string(i), i,
                                         i % 3 == 0 ? "Button" : "Textbox"),
                                true);
            }
            root->AddChild(group, true);
        }
        if (!Engine::SaveChunkedFile(path.c_str(), Game::UINode::kTagLayoutRoot, root)) {
            // An empty path is what Setup reads as failure. The directory stays set so that the
            // destructor still deletes it.
            path.clear();
            return;
        }
        tree = Game::UINode::LoadFromFile(path.c_str());
        Collect(*tree);
    }

    ~Fixture() {
        std::error_code ignored;
        if (!directory.empty()) {
            std::filesystem::remove_all(directory, ignored);
        }
    }

    static Engine::PointerTo<Game::UINode> MakeNode(const std::string& name, int i, const char* type) {
        Engine::PointerTo<Game::UINode> node;
        node.Create();
        node->SetName(name);
        node->SetText(Engine::UTF8ToU32String("Label " + name));
        node->SetRect(Game::UIRect(0.1f * static_cast<float>(i), 1, 0.5f, 0.25f));
        node->SetActionName("Show item detail.");
        // The root passes null and gets no view. The cut file and cut id are set through GetView,
        // so they have to stay inside this branch.
        if (type != nullptr) {
            node->AttachView(Game::ViewFactory::GetInstance().CreateView(type), type);
            node->GetView()->SetCutFile("ux/uc_flag_00.vyc");
            // Ids start at 1: item 0 gets 1 and item 48 gets 49.
            node->GetView()->SetCutId(static_cast<uint32_t>(i + 1));
        }
        return node;
    }

    // Walks depth first and records a parent before its children, adding one record per node. The
    // size of records is therefore also the node count that the load benchmark reports.
    void Collect(const Game::UINode& node) {
        const Game::UIRect& r = node.GetRect();
        records.push_back({node.GetName(), {r.x, r.y, r.width, r.height}});
        for (const Engine::PointerTo<Game::UINode>& child : node.GetChildren()) {
            Collect(*child);
        }
    }
};

Fixture* Setup() {
    // The static local is constructed on the first call only, outside the timed loops, and is
    // destroyed at program exit, which is when the temporary folder goes away.
    static Fixture fixture;
    return !fixture.path.empty() && fixture.tree ? &fixture : nullptr;
}

void BM_LoadFromFile2000Nodes(benchmark::State& state) {
    Fixture* f = Setup();
    if (f == nullptr) {
        state.SkipWithError("no layout");
        return;
    }
    for (auto _ : state) {
        // The pointer goes out of scope inside the loop body, so whatever letting go of the tree
        // costs is part of each measured pass.
        Engine::PointerTo<Game::UINode> tree = Game::UINode::LoadFromFile(f->path.c_str());
        benchmark::DoNotOptimize(tree.Get());
    }
    state.counters["nodes"] = static_cast<double>(f->records.size());
}
BENCHMARK(BM_LoadFromFile2000Nodes)->Unit(benchmark::kMicrosecond);

void BM_FreadLayoutBytes(benchmark::State& state) {
    Fixture* f = Setup();
    if (f == nullptr) {
        state.SkipWithError("no layout");
        return;
    }
    // Sized once before the loop, so the allocation is not timed. Opening and closing the file are
    // timed, as the load benchmark also starts from a path.
    std::vector<char> bytes(std::filesystem::file_size(f->path));
    for (auto _ : state) {
        std::FILE* file = std::fopen(f->path.c_str(), "rb");
        const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_FreadLayoutBytes)->Unit(benchmark::kMicrosecond);

void BM_CopyTree2000Nodes(benchmark::State& state) {
    Fixture* f = Setup();
    if (f == nullptr) {
        state.SkipWithError("no layout");
        return;
    }
    for (auto _ : state) {
        Engine::PointerTo<Game::UINode> copy = f->tree.Copy();
        benchmark::DoNotOptimize(copy.Get());
    }
}
BENCHMARK(BM_CopyTree2000Nodes)->Unit(benchmark::kMicrosecond);

void BM_CopyVectorOfNamesAndRects(benchmark::State& state) {
    Fixture* f = Setup();
    if (f == nullptr) {
        state.SkipWithError("no layout");
        return;
    }
    for (auto _ : state) {
        std::vector<Record> copy = f->records;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyVectorOfNamesAndRects)->Unit(benchmark::kMicrosecond);

} // namespace UILayoutBenches
