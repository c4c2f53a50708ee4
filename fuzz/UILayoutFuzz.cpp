// Feeds arbitrary bytes to the layout reader as a ".vyu" file, then copies and measures what it read.
#include "engine/core/PointerTo.h"
#include "engine/ui/UINode.h"
#include "tests/support/TempDir.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = TestSupport::TempDir::ForProcess().Write(
        "layout.vyu", std::string(reinterpret_cast<const char*>(data), size));
    Engine::PointerTo<Game::UINode> root = Game::UINode::LoadFromFile(path.c_str());
    if (root) {
        Engine::PointerTo<Game::UINode> copy = root.Copy();
        copy->GetScreenRect(nullptr, true);
        copy->FindNode("", true);
    }
    std::remove(path.c_str());
    return 0;
}
