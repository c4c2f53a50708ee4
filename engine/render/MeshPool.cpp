/*
 * Caches loaded mesh trees by path, in one of two maps: the strong one keeps trees alive, the weak
 * one only finds those somebody else still holds. GetMesh uses the map that m_weakCaching selects,
 * and SetWeakCaching moves the entries across when the mode changes. Failed loads are cached as
 * well, so a bad path is not read from disk on every request.
 */
#include "engine/render/MeshPool.h"

#include "engine/render/LoadMeshFile.h"
#include "engine/render/MeshNode.h"

#include <vector>

namespace Engine {

namespace {

// An entry without a block is a remembered failure; one whose block has no object holds a dead tree.
template <class Reference> bool IsFailure(const Reference& entry) {
    return entry.GetHeader() == nullptr;
}

template <class Reference> bool IsDead(const Reference& entry) {
    return entry.GetHeader() != nullptr && entry.Get() == nullptr;
}

} // namespace

// The same lookup for both caches.
template <class MapType> PointerTo<MeshNode> _GetMesh(MapType& map, const std::string& path, bool* loaded) {
    auto found = map.find(path);
    if (found != map.end()) {
        // A remembered failure is not dead, so it is returned as a null pointer without another
        // attempt. Only an entry whose tree is gone is erased and loaded again.
        if (!IsDead(found->second)) {
            if (loaded != nullptr) {
                *loaded = false;
            }
            return PointerTo<MeshNode>(found->second);
        }
        map.erase(found);
    }
    if (loaded != nullptr) {
        *loaded = true;
    }
    // This local pointer keeps the new tree alive until it is returned; the weak map alone would
    // not hold it.
    PointerTo<MeshNode> tree = LoadMeshFile(path.c_str());
    map.emplace(path, tree);
    return tree;
}

MeshPool::MeshPool() : m_strong(kInitialBuckets), m_weak(kInitialBuckets) {
    m_strong.max_load_factor(1.0f);
    m_weak.max_load_factor(1.0f);
}

MeshPool::~MeshPool() {
    // The trees are destroyed while the pool still holds its texture and program pools.
    Clear();
    m_programPool.Release();
    m_texturePool.Release();
}

void MeshPool::Initialize(const PointerTo<GLTexturePool>& texturePool,
                          const PointerTo<GLProgramPool>& programPool) {
    m_texturePool = texturePool;
    m_programPool = programPool;
    m_weakCaching = true;
}

PointerTo<MeshNode> MeshPool::GetMesh(const std::string& path, bool* loaded) {
    if (m_weakCaching) {
        return _GetMesh(m_weak, path, loaded);
    }
    return _GetMesh(m_strong, path, loaded);
}

void MeshPool::SetWeakCaching(bool weak, bool clearAll) {
    if (weak == m_weakCaching) {
        return;
    }
    m_weakCaching = weak;
    if (clearAll) {
        Clear();
        return;
    }
    if (!weak) {
        for (auto& entry : m_weak) {
            // Failures move over with the live trees; only dead entries are dropped.
            if (!IsDead(entry.second)) {
                m_strong.emplace(entry.first, PointerTo<MeshNode>(entry.second));
            }
        }
        m_weak.clear();
        return;
    }
    for (auto& entry : m_strong) {
        PointerTo<MeshNode>& tree = entry.second;
        // A failure has no header to read a count from, so it must be skipped before the test
        // below. It disappears with the final clear, and its path is tried afresh on the next
        // request.
        if (IsFailure(tree)) {
            continue;
        }
        // The cache's own reference counts: two holders mean someone else has the tree too.
        if (tree.GetHeader()->totalCount >= 2 && tree) {
            m_weak.emplace(entry.first, WeakPointerTo<MeshNode>(tree));
        } else {
            // Nobody but the cache holds this tree, and a weak entry could not keep it.
            tree.Destroy();
        }
    }
    m_strong.clear();
}

void MeshPool::Clear() {
    // Taken out first: a tree's destruction must not meet the maps half emptied.
    HashMap<std::string, PointerTo<MeshNode>> strong;
    HashMap<std::string, WeakPointerTo<MeshNode>> weak;
    strong.swap(m_strong);
    weak.swap(m_weak);
    for (auto& entry : strong) {
        entry.second.Destroy();
    }
    for (auto& entry : weak) {
        // A weak entry is first turned into a strong pointer, through which the tree can be
        // destroyed.
        PointerTo<MeshNode>(entry.second).Destroy();
    }
}

void MeshPool::InvalidateGLResources() {
    for (auto& entry : m_strong) {
        if (MeshNode* tree = entry.second.Get()) {
            tree->InvalidateGLResources();
        }
    }
    for (auto& entry : m_weak) {
        if (MeshNode* tree = entry.second.Get()) {
            tree->InvalidateGLResources();
        }
    }
}

void MeshPool::ReleasePools() {
    m_texturePool.Release();
    m_programPool.Release();
}

} // namespace Engine
