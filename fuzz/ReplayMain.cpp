// Replays fuzz inputs without libFuzzer: `fuzz_replay <Name> input...` hands each input to the target <Name>
// once, where an input is a file or a folder whose files are (a seed corpus). Options for libFuzzer
// ("-runs=0") are ignored, so the inputs of a libFuzzer command line serve here too. Replaying nothing is a
// failure, so an empty or misnamed corpus does not pass unnoticed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The build names each target's entry point <Name>_TestOneInput and lists the targets in FuzzTargets.inc.
#define KELVARIN_FUZZ_TARGET(name) extern "C" int name##_TestOneInput(const uint8_t* data, size_t size);
#include "FuzzTargets.inc"
#undef KELVARIN_FUZZ_TARGET

namespace {

using TestOneInput = int (*)(const uint8_t* data, size_t size);

struct Target {
    std::string_view name;
    TestOneInput run;
};

constexpr Target kTargets[] = {
#define KELVARIN_FUZZ_TARGET(name) {#name, name##_TestOneInput},
#include "FuzzTargets.inc"
#undef KELVARIN_FUZZ_TARGET
};

bool Replay(TestOneInput run, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run(bytes.data(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const auto target = argc > 1 ? std::find_if(std::begin(kTargets), std::end(kTargets),
                                                [&](const Target& t) { return t.name == argv[1]; })
                                 : std::end(kTargets);
    if (target == std::end(kTargets)) {
        std::fprintf(stderr, "usage: %s <target> input...\ntargets:", argv[0]);
        for (const auto& t : kTargets)
            std::fprintf(stderr, " %.*s", static_cast<int>(t.name.size()), t.name.data());
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i) {
        if (argv[i][0] == '-')
            continue;
        std::error_code error;
        if (std::filesystem::is_directory(argv[i], error)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(argv[i], error)) {
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else {
            inputs.emplace_back(argv[i]);
        }
    }
    for (const auto& input : inputs) {
        if (!Replay(target->run, input))
            return 1;
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
