// Feeds arbitrary bytes to the layout reader as a ".vyu" file, then copies and measures what it read.
#include "engine/core/PointerTo.h"
#include "engine/ui/UINode.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/kelvarin-fuzz-layout-" + std::to_string(getpid()) + ".vyu";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    if (size > 0) {
        std::fwrite(data, 1, size, file);
    }
    std::fclose(file);
    Engine::PointerTo<Game::UINode> root = Game::UINode::LoadFromFile(path.c_str());
    if (root) {
        Engine::PointerTo<Game::UINode> copy = root.Copy();
        copy->GetScreenRect(nullptr, true);
        copy->FindNode("", true);
    }
    std::remove(path.c_str());
    return 0;
}
