// The sprite-cut reader on arbitrary file contents: every read is bounded, the cut list ends, and each
// kept name fits its buffer.
#include "engine/core/PointerTo.h"
#include "engine/scene/SpriteCut.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = FuzzSupport::Input().Hold(data, size);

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
