#pragma once

#include "engine/core/PointerTo.h"

#include <cstdint>
#include <string>

namespace Engine {
class Loader;
class Saver;
} // namespace Engine

namespace Game {

class UINode;

// A node's included layout: the layout's file name and, once loaded, a private copy of its tree. Loaded
// lazily and once; a layout that cannot be had is remembered as loaded with no root.
class UIFileReference {
public:
    static constexpr uint32_t kTagFileReference = 0x51061052;

    UIFileReference() = default;
    UIFileReference(const UIFileReference&) = default;
    UIFileReference& operator=(const UIFileReference&) = default;
    ~UIFileReference();

    void SetFileName(const char* name);
    const std::string& GetFileName() const { return m_fileName; }
    bool IsLoaded() const { return m_loaded != 0; }
    void LoadReferencedFile();
    const Engine::PointerTo<UINode>& GetRootNode() const { return m_root; }
    // The deep-copy step after a member copy: the copy gets a tree of its own.
    void OnCopied();
    void InvalidateGLResources();

    void Load(Engine::Loader& loader);
    void Save(Engine::Saver& saver) const;

private:
    std::string m_fileName;
    uint8_t m_loaded = 0;
    Engine::PointerTo<UINode> m_root;
};

} // namespace Game
