// Sprite scenes (".vys") and scene files (".vyg"): the first byte picks the reader, the rest is the file;
// a sprite tree read is then walked for its bounds, pixels per unit and fades, as the scene does.
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteNode.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string& path = FuzzSupport::Input().Hold(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        Engine::PointerTo<Game::SpriteNode> root = Game::SpriteNode::LoadFromFile(path.c_str());
        if (root) {
            float left = 0, right = 0, top = 0, bottom = 0;
            root->GetBounds(0, left, right, top, bottom);
            uint8_t found = 0;
            root->GetPixelsPerUnit(&found);
            root->SetAlphaRecursive(true, 0.5f);
        }
    } else {
        Engine::PointerTo<Game::Scene> scene = Game::Scene::LoadFromFile(path.c_str());
        if (scene) {
            scene->FindTopFullScreenUI();
            scene->FindEffect("x");
        }
    }
    return 0;
}
