// Text-box layout of 50 to 400 characters with wrapping and truncation on, which checks the width of the
// current line after every character (wrapped at 40 characters, or as one line), against one
// GLFont::MeasureWidth of the same text. Layout should grow linearly: 400 characters within 10 times 50.
#include "Game/manager/GameManager.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/render/GLFont.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/ViewFactory.h"
#include "platform/gl/GLContext.h"
#include "devworld/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace UITextboxBenches {

constexpr const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr int kWidth = 640;
constexpr int kHeight = 360;
// Lines wrap after 40 characters; truncation is on but set past every line.
constexpr float kWrapCharacters = 39.5f;
constexpr float kNever = 1000.0f;

struct Fixture {
    std::unique_ptr<Platform::GLContext> context;
    TestSupport::TempDir folder;
    Engine::PointerTo<Game::UINode> node;
    Game::UITextbox* box = nullptr;
    float advance = 1;
    float unitsPerPixel = 1;

    Fixture() {
        context = Platform::GLContext::CreateHeadless(kWidth, kHeight);
        if (context == nullptr) {
            return;
        }
        const std::string& directory = folder.Path();
        std::error_code ignored;
        std::filesystem::create_directories(directory + "/res/font", ignored);
        std::filesystem::copy_file(kMono, directory + "/res/font/mono.ttf", ignored);
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", directory.c_str());
        Game::GameManager& manager = Game::GameManager::GetInstance();
        manager.InitializeFontLibrary();
        manager.SetViewSize(kWidth, kHeight);
        Engine::PointerTo<Game::ResourceManager>& resources = Game::ResourceManager::GetInstance();
        resources->SetResourceFolder("res");
        resources->Initialize();

        node.Create();
        node->SetRect(Game::UIRect(-5, 3, 10, 6));
        node->AttachView(Game::ViewFactory::GetInstance().CreateView("Textbox"), "Textbox");
        node->SetFlags(0);
        node->SetFontName("font/mono.ttf");
        box = dynamic_cast<Game::UITextbox*>(node->GetView().Get());
        box->PrepareTextRenderer(manager.GetViewHeight() / Game::GameManager::kUIScreenHeight);
        const Engine::PointerTo<Engine::GLFont>& font = box->GetFont();
        const std::basic_string<unsigned int> m(1, 'M');
        advance = font ? static_cast<float>(font->MeasureWidth(m)) : 1.0f;
        unitsPerPixel = Game::GameManager::kUIScreenHeight / static_cast<float>(manager.GetViewHeight());
    }

    // Widths in characters of the monospaced font.
    void SetWidths(float wrapCharacters, float truncateCharacters) {
        box->SetWrapWidth(wrapCharacters * advance * unitsPerPixel);
        box->SetTruncateWidth(truncateCharacters * advance * unitsPerPixel);
    }

    ~Fixture() {
        box = nullptr;
        node.Release();
        Game::ResourceManager::DestroyInstance();
        Game::GameManager::GetInstance().ReleaseFontLibrary();
        Engine::GetDataDirectoryBuffer()[0] = '\0';
    }
};

Fixture* Setup() {
    static Fixture fixture;
    return fixture.box != nullptr && fixture.box->GetFont() ? &fixture : nullptr;
}

// Skips the benchmark when the layout kept no text or measured nothing.
void CheckLaidOut(benchmark::State& state, Fixture& fixture) {
    const Engine::ArrayOf<Game::UITextbox::UIString>& lines = fixture.box->GetLines();
    size_t characters = 0;
    for (uint32_t i = 0; i < lines.count; ++i) {
        characters += lines[i].size();
    }
    if (characters == 0 || fixture.box->GetLineWidths().count == 0 || fixture.box->GetLineWidths()[0] <= 0) {
        state.SkipWithError("the layout kept or measured no text");
    }
}

std::basic_string<unsigned int> Text(int length) {
    const std::string alphabet = "abcdefghij klmnopqrst uvwxyz ABCDEFGHIJ KLMNOPQRST 0123456789";
    std::basic_string<unsigned int> text;
    for (int i = 0; i < length; ++i) {
        text.push_back(static_cast<unsigned char>(alphabet[(i * 7) % alphabet.size()]));
    }
    return text;
}

// The growth of each text's cost with its length. Where the benchmarks of many files run in one program
// (bench_batched, one case each) Google Benchmark 1.7 reads freed memory after a family's complexity report,
// so that program leaves the report out.
void WithComplexity(benchmark::internal::Benchmark* benchmark) {
#if !defined(KELVARIN_BENCH_BATCHED)
    benchmark->Complexity();
#else
    (void)benchmark;
#endif
}
void BM_LayoutTextWrappedAndTruncated(benchmark::State& state) {
    Fixture* fixture = Setup();
    if (fixture == nullptr) {
        state.SkipWithError("no GL context or font");
        return;
    }
    fixture->SetWidths(kWrapCharacters, kNever);
    fixture->node->SetText(Text(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        fixture->box->LayoutText();
        benchmark::DoNotOptimize(fixture->box->GetLines().count);
    }
    CheckLaidOut(state, *fixture);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutTextWrappedAndTruncated)->RangeMultiplier(2)->Range(50, 400)->Apply(WithComplexity);

// Both on but never reached: one line as long as the text, its width checked after every character.
void BM_LayoutTextOneLine(benchmark::State& state) {
    Fixture* fixture = Setup();
    if (fixture == nullptr) {
        state.SkipWithError("no GL context or font");
        return;
    }
    fixture->SetWidths(kNever, kNever);
    fixture->node->SetText(Text(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        fixture->box->LayoutText();
        benchmark::DoNotOptimize(fixture->box->GetLines().count);
    }
    CheckLaidOut(state, *fixture);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutTextOneLine)->RangeMultiplier(2)->Range(50, 400)->Apply(WithComplexity);

void BM_MeasureWidthOnce(benchmark::State& state) {
    Fixture* fixture = Setup();
    if (fixture == nullptr) {
        state.SkipWithError("no GL context or font");
        return;
    }
    const std::basic_string<unsigned int> text = Text(static_cast<int>(state.range(0)));
    Engine::GLFont* font = fixture->box->GetFont().Get();
    int width = 0;
    for (auto _ : state) {
        width = font->MeasureWidth(text);
        benchmark::DoNotOptimize(width);
    }
    if (width <= 0) {
        state.SkipWithError("the text measured nothing");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MeasureWidthOnce)->RangeMultiplier(2)->Range(50, 400)->Apply(WithComplexity);

} // namespace UITextboxBenches
