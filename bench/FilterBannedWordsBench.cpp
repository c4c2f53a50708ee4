// ResourceManager::FilterBannedWords with 2,000 words over a 200-character chat line, against
// std::u32string::find of the same words.
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "devworld/NameTableWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace FilterBannedWordsBenches {

constexpr int kWords = 2000;

// Writes i in base 26, lowest digit first, between "w" and "zq": 0 gives "wzq", 1 gives "wbzq", 26
// gives "wabzq" and 1999 gives "wxyczq". The highest digit is never 'a', so no two words are
// equal, and they run from 3 to 6 characters.
std::vector<std::string> Words() {
    std::vector<std::string> words;
    for (int i = 0; i < kWords; ++i) {
        std::string word = "w";
        for (int n = i; n > 0; n /= 26) {
            word.push_back(static_cast<char>('a' + n % 26));
        }
        word += "zq";
        words.push_back(word);
    }
    return words;
}

std::string ChatLine() {
    std::string line;
    while (line.size() < 200) {
        line += "Hello there, how is the battle going today? ";
    }
    // The sentence has 44 characters, so five copies make 220 before the cut to 200. The
    // replacements below swap five characters for five and keep that length.
    line.resize(200);
    // Two banned words inside, one in capitals.
    line.replace(20, 5, "wbazq");
    line.replace(120, 5, "WCAZQ");
    return line;
}

// A data directory in /tmp holding the name table and the banned-word list, read once.
bool PrepareFiles() {
    // The lambda runs on the first call only. Later calls return the stored outcome, so a failed
    // setup is not tried again.
    static bool ready = [] {
        char folder[] = "/tmp/kelvarin_filter_bench_XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            return false;
        }
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", folder);
        const std::string root = folder;
        // atexit takes a plain function pointer, so its lambda cannot capture the path and reads
        // this static instead. It is constructed before the handler is registered, which means it
        // is destroyed only after the handler has run.
        static const std::string removeAtExit = root;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        Engine::MakeDirectories(root + "/res/ux");
        std::FILE* list = std::fopen((root + "/res/ux/banned.txt").c_str(), "wt");
        if (list == nullptr) {
            return false;
        }
        for (const std::string& word : Words()) {
            std::fprintf(list, "%s\n", word.c_str());
        }
        std::fclose(list);
        // The table's path is relative to the "res" folder, where the list was written above. The
        // table itself goes into the root folder, and must exist before Load is called.
        if (!TestSupport::NameTableWriter().Add(10013, "ux/banned.txt").Write(root + "/gamedata.dat")) {
            return false;
        }
        Game::GameDataNameTable::GetInstance().Load();
        Game::ResourceManager::GetInstance()->SetResourceFolder("res");
        return true;
    }();
    return ready;
}

void BM_FilterBannedWords(benchmark::State& state) {
    if (!PrepareFiles()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Game::ResourceManager& manager = *Game::ResourceManager::GetInstance();
    // The conversion to 32-bit characters is done once, outside the timed loop.
    const std::basic_string<unsigned int> line = Engine::UTF8ToU32String(ChatLine());
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.FilterBannedWords(line));
    }
}
BENCHMARK(BM_FilterBannedWords)->Unit(benchmark::kMicrosecond);

// The baseline makes one find per word, 2,000 an iteration. It compares characters exactly and
// only counts the words present; it builds no filtered string.
void BM_U32StringFind(benchmark::State& state) {
    std::vector<std::u32string> words;
    for (const std::string& word : Words()) {
        // Widening byte by byte is correct because the words, like the chat line, are plain ASCII.
        words.emplace_back(word.begin(), word.end());
    }
    const std::string chat = ChatLine();
    const std::u32string line(chat.begin(), chat.end());
    for (auto _ : state) {
        size_t found = 0;
        for (const std::u32string& word : words) {
            found += line.find(word) != std::u32string::npos ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_U32StringFind)->Unit(benchmark::kMicrosecond);

} // namespace FilterBannedWordsBenches
