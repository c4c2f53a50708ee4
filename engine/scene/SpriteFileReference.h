#pragma once

#include "engine/core/PointerTo.h"

#include <cstdint>
#include <string>

namespace Engine {
class Loader;
}

namespace Game {

class SpriteNode;

// A sprite scene included by another: the file is read once, when the root is first asked for, and a file
// that cannot be read is not tried again.
class SpriteFileReference {
public:
    static constexpr uint32_t kTagFileReference = 0x51061052;

    SpriteFileReference() = default;
    ~SpriteFileReference();
    SpriteFileReference(const SpriteFileReference&) = delete;
    SpriteFileReference& operator=(const SpriteFileReference&) = delete;

    void Load(Engine::Loader& loader);
    // The included file's root node, read from the resource folder on the first call; empty when the file
    // is missing, already being read (a file including itself) or nested too deep.
    Engine::PointerTo<SpriteNode> GetRoot();
    // The included root's pixels per unit; 51.2 without a root.
    float GetPixelsPerUnit();

    void SetFileName(const std::string& name) { m_fileName = name; }
    const std::string& GetFileName() const { return m_fileName; }
    bool IsLoaded() const { return m_loaded != 0; }

private:
    std::string m_fileName;
    uint8_t m_loaded = 0;
    Engine::PointerTo<SpriteNode> m_root;
};

} // namespace Game
