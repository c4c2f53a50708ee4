// The sprite-cut reader on arbitrary file contents: every read is bounded, the cut list ends, and each
// kept name fits its buffer.
#include "engine/core/PointerTo.h"
#include "engine/scene/SpriteCut.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A plain buffer, so the folder's name outlives every static object until the exit handler ran.
char folder[64];

void Remove() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string Path() {
    if (folder[0] == '\0') {
        std::snprintf(folder, sizeof folder, "%s", "/tmp/kelvarin-spritecut-fuzz-XXXXXX");
        if (mkdtemp(folder) == nullptr) {
            abort();
        }
        std::atexit(Remove);
    }
    return std::string(folder) + "/set.vyc";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Path();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Engine::PointerTo<Game::SpriteCut> set;
    set.Create();
    set->Load(path.c_str());
    if (set->GetTextureName().size() > Game::SpriteCut::kMaxNameLength) {
        abort();
    }
    for (const Game::SpriteCut::CutInfo& cut : set->GetCuts()) {
        if (cut.name.size() > Game::SpriteCut::kMaxNameLength) {
            abort();
        }
    }
    (void)set->GetCutByName("Not Selected");
    (void)set->GetCutById(0);
    return 0;
}
