// Feeds arbitrary bytes to the layout reader as a ".vyu" file, then copies and measures what it read.
#include "engine/core/PointerTo.h"
#include "engine/ui/UINode.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = FuzzSupport::Input().Hold(data, size);
    Engine::PointerTo<Game::UINode> root = Game::UINode::LoadFromFile(path.c_str());
    if (root) {
        Engine::PointerTo<Game::UINode> copy = root.Copy();
        copy->GetScreenRect(nullptr, true);
        copy->FindNode("", true);
    }
    return 0;
}
