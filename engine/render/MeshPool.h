#pragma once

#include "engine/core/HashMap.h"
#include "engine/core/PointerTo.h"
#include "engine/core/WeakPointerTo.h"

#include <cstddef>
#include <string>

namespace Engine {

class GLProgramPool;
class GLTexturePool;
class MeshNode;

// Loaded node trees by path, exactly as spelled, so that every user of a model or animation file shares
// one tree. Weak caching keeps a tree while someone holds it; strong caching keeps every tree loaded.
// A failed load is remembered as an empty entry until the pool is cleared.
class MeshPool {
public:
    static constexpr size_t kInitialBuckets = 193;

    MeshPool();
    ~MeshPool();
    MeshPool(const MeshPool&) = delete;
    MeshPool& operator=(const MeshPool&) = delete;

    // Keeps both pools and turns weak caching on directly (without carrying entries over).
    void Initialize(const PointerTo<GLTexturePool>& texturePool, const PointerTo<GLProgramPool>& programPool);
    // `loaded` tells whether this call went to the file.
    PointerTo<MeshNode> GetMesh(const std::string& path, bool* loaded = nullptr);
    void SetWeakCaching(bool weak, bool clearAll);
    // Destroys every cached tree now, whoever else holds it, and empties both caches.
    void Clear();
    void ReleasePools();
    // After a GL context loss: every cached tree forgets its GL names (programs and buffers), so that a
    // tree no scene member holds (a shadow, say) draws again from new ones.
    void InvalidateGLResources();

    bool IsWeakCaching() const { return m_weakCaching; }
    size_t GetStrongCount() const { return m_strong.size(); }
    size_t GetWeakCount() const { return m_weak.size(); }
    const PointerTo<GLTexturePool>& GetTexturePool() const { return m_texturePool; }
    const PointerTo<GLProgramPool>& GetProgramPool() const { return m_programPool; }

private:
    HashMap<std::string, PointerTo<MeshNode>> m_strong;
    HashMap<std::string, WeakPointerTo<MeshNode>> m_weak;
    PointerTo<GLTexturePool> m_texturePool;
    PointerTo<GLProgramPool> m_programPool;
    bool m_weakCaching = false;
};

} // namespace Engine
