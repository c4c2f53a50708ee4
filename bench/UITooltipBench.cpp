// ShowTooltip of one row - what a sticky tooltip does at every update past its timeout - against the
// LoadUIFile copy of the row layout that it makes.
#include "Game/manager/GameManager.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/DataPath.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITooltip.h"
#include "engine/ui/UIView.h"
#include "engine/ui/ViewFactory.h"
#include "platform/gl/GLContext.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace UITooltipBenches {

constexpr int kWidth = 512;
constexpr int kHeight = 288;
// The fixture copies this system font into its temporary folder. On a machine without it the copy
// fails, and both benchmarks skip instead of running without text.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A null type leaves the node without a view, as a plain container. Otherwise the type string
// serves twice, to create the view and to name it on the node.
Engine::PointerTo<Game::UINode> Node(const std::string& name, const char* type, const Game::UIRect& rect) {
    Engine::PointerTo<Game::UINode> node;
    node.Create();
    node->SetName(name);
    node->SetRect(rect);
    node->SetFlags(Game::UINode::kFlagOutOfBounds);
    if (type != nullptr) {
        node->AttachView(Game::ViewFactory::GetInstance().CreateView(type), type);
    }
    return node;
}

// The context doubles as the success flag: each setup step that is checked and fails resets it and
// returns, and Setup reports a null context as no fixture.
struct Fixture {
    std::unique_ptr<Platform::GLContext> context;
    std::string folder;
    Engine::PointerTo<Game::UINode> screen;
    Game::UITooltip* tooltip = nullptr;
    std::basic_string<unsigned int> text;

    Fixture() {
        context = Platform::GLContext::CreateHeadless(kWidth, kHeight);
        // mkdtemp replaces the six X characters in place, so this must be a writable array and not
        // a pointer to a literal. It is not called when the context failed, which leaves folder
        // empty.
        char pattern[] = "/tmp/kelvarin_tooltip_benchXXXXXX";
        if (context == nullptr || mkdtemp(pattern) == nullptr) {
            context.reset();
            return;
        }
        folder = pattern;
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", folder.c_str());
        // With an error_code these calls report failure instead of throwing. Each call overwrites
        // the code, so the test below sees the copy's result; a font folder that could not be made
        // fails the copy too.
        std::error_code error;
        std::filesystem::create_directories(folder + "/res/ui", error);
        std::filesystem::create_directories(folder + "/res/font", error);
        std::filesystem::copy_file(kFont, folder + "/res/font/default.ttf", error);
        if (error) {
            context.reset();
            return;
        }
        Game::GameManager& game = Game::GameManager::GetInstance();
        game.SetViewSize(kWidth, kHeight);
        game.InitializeFontLibrary();
        Engine::PointerTo<Game::ResourceManager>& manager = Game::ResourceManager::GetInstance();
        manager->SetResourceFolder("res");
        manager->Initialize();

        // The nodes built from here on are only the source of the two layout files. What the
        // benchmarks use is read back from disk, as in the game.
        Engine::PointerTo<Game::UINode> row = Node("row", nullptr, Game::UIRect(0, 0, 0, 0));
        row->AddChild(Node("t_image", "ImageView", Game::UIRect(0, 0, 1, 1)), true);
        row->AddChild(Node("t_text", "Textbox", Game::UIRect(0, 0, 0, 0)), true);
        Engine::PointerTo<Game::UINode> layout = Node("tooltip", "Tooltip", Game::UIRect(-2, 1, 4, 2));
        Engine::PointerTo<Game::UINode> sample = Node("tooltip_sample", "Textbox", Game::UIRect(0, 0, 0, 0));
        sample->SetFontScale(0.3f);
        layout->AddChild(sample, true);
        layout->AddChild(Node("tooltip_parent", nullptr, Game::UIRect(0, 0, 0, 0)), true);
        if (!Engine::SaveChunkedFile((folder + "/res/ui/row.vyu").c_str(), Game::UINode::kTagLayoutRoot,
                                     row) ||
            !Engine::SaveChunkedFile((folder + "/res/ui/tooltip.vyu").c_str(), Game::UINode::kTagLayoutRoot,
                                     layout)) {
            context.reset();
            return;
        }
        // A name table without records, then the one entry the tooltip looks up.
        std::FILE* table = std::fopen((folder + "/gamedata.dat").c_str(), "wb");
        if (table == nullptr) {
            context.reset();
            return;
        }
        std::fclose(table);
        Game::GameDataNameTable& names = Game::GameDataNameTable::GetInstance();
        names.Clear();
        names.Load();
        // This is the same file that the other benchmark loads by its path, so both timings
        // concern one row layout.
        names.AddEntry(Game::GameDataNameTable::UI, 469, "ui/row.vyu");

        screen = manager->LoadUIFile("ui/tooltip.vyu", true);
        if (!screen) {
            context.reset();
            return;
        }
        screen->UpdateViewContents();
        // The cast is unchecked and relies on the root node of tooltip.vyu having been given the
        // "Tooltip" view above. The pointer owns nothing and is good only while screen holds the
        // node.
        tooltip = static_cast<Game::UITooltip*>(screen->GetView().Get());
        const char* line = "Deals 120% of attack to every foe in a line";
        // Each char becomes one unsigned int element, 43 in all. That equals decoding only because
        // the line is plain ASCII; other text would need a real UTF-8 conversion.
        text.assign(line, line + std::char_traits<char>::length(line));
    }

    // Also runs after an early return in the constructor, since the object still counts as
    // constructed. The body finishes before the members are destroyed, so the GL context outlives
    // the nodes, the resource manager and the font library.
    ~Fixture() {
        tooltip = nullptr;
        screen.Release();
        Game::ResourceManager::DestroyInstance();
        Game::GameManager::GetInstance().ReleaseFontLibrary();
        Game::GameDataNameTable::GetInstance().Clear();
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        Engine::GetDataDirectoryBuffer()[0] = '\0';
    }
};

// The static is built on the first call and shared by both benchmarks, so repeated runs do not pay
// for setup again. A failed setup is remembered as well: later calls return null without another
// try.
Fixture* Setup() {
    static Fixture fixture;
    return fixture.context != nullptr ? &fixture : nullptr;
}

void BM_ShowTooltipOneRow(benchmark::State& state) {
    Fixture* f = Setup();
    if (f == nullptr) {
        state.SkipWithError("no GL context, font or temporary folder");
        return;
    }
    for (auto _ : state) {
        f->tooltip->ShowTooltip(f->text, 0, 0, 0.25f, true, true, 1);
    }
    // Exactly one row must remain however many iterations ran. Zero would mean the text produced
    // no row, and more would mean rows pile up from call to call; either way the time would not be
    // that of showing one row.
    if (f->tooltip->GetRowParent()->GetChildren().count != 1) {
        state.SkipWithError("no row was built");
    }
}
BENCHMARK(BM_ShowTooltipOneRow)->Unit(benchmark::kMicrosecond);

void BM_LoadUIFileCopyOfTheRow(benchmark::State& state) {
    Fixture* f = Setup();
    if (f == nullptr) {
        state.SkipWithError("no GL context, font or temporary folder");
        return;
    }
    for (auto _ : state) {
        // The pointer lives inside the loop, so letting go of the loaded copy is timed along with
        // the load.
        Engine::PointerTo<Game::UINode> row =
            Game::ResourceManager::GetInstance()->LoadUIFile("ui/row.vyu", true);
        benchmark::DoNotOptimize(row.Get());
    }
}
BENCHMARK(BM_LoadUIFileCopyOfTheRow)->Unit(benchmark::kMicrosecond);

} // namespace UITooltipBenches
