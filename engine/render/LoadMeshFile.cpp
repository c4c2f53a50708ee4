#include "engine/render/LoadMeshFile.h"

#include "engine/core/FileUtility.h"
#include "engine/core/Loader.h"
#include "engine/core/PointerMapper.h"
#include "engine/render/AnimationBinder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshNode.h"
#include "engine/render/SubMesh.h"
#include "engine/render/VertexBuffer.h"
#include "platform/log/Log.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// Every node one root record built, with the strong links between them: children, and the bone nodes of
// the vertex buffers of a node's geometry (a bone holds its node strongly). Any cycle among them keeps
// its nodes alive for ever, and a node reached twice as a child would be visited twice by every
// traversal; neither may survive a load.
class NodeGraph {
public:
    explicit NodeGraph(PointerMapper& mapper) {
        for (uint32_t id = 0; id < mapper.GetObjectCount(); ++id) {
            PointerTo<MeshNode> node;
            // Entries of other classes are left alone by FindPointer.
            if (mapper.FindPointer(id, node) && node) {
                m_index.emplace(node.Get(), static_cast<uint32_t>(m_nodes.size()));
                m_nodes.push_back(std::move(node));
            }
        }
    }

    // True when the tree under `root` may be kept.
    bool IsSound(MeshNode* root) const {
        return !SharesBinders() && IsTree(root) && !HasOwnershipCycle(root);
    }

    // Cuts the strong links of every node that `keep` does not own (all of them without `keep`), so that
    // whatever cycles they form go once the id table lets go of them.
    void CutAllBut(MeshNode* keep) {
        const std::vector<uint8_t> owned = Reach(keep);
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            if (owned[i] == 0) {
                m_nodes[i]->children.ResetIntern();
                m_nodes[i]->mesh.Release();
            }
        }
    }

private:
    // Nodes a node holds strongly, in the order the links are met.
    template <class F> void ForEachLink(const MeshNode& node, F&& f) const {
        for (const PointerTo<MeshNode>& child : node.children) {
            if (MeshNode* c = child.Get()) {
                f(c);
            }
        }
        const Mesh* mesh = node.mesh.Get();
        if (mesh == nullptr) {
            return;
        }
        for (const PointerTo<SubMesh>& subMesh : mesh->subMeshes) {
            const VertexBuffer* vertices = subMesh ? subMesh->vertexBuffer.Get() : nullptr;
            if (vertices == nullptr) {
                continue;
            }
            for (const ArrayOf<VertexBuffer::MeshBone>& group : vertices->boneGroups) {
                for (const VertexBuffer::MeshBone& bone : group) {
                    if (MeshNode* b = bone.node.Get()) {
                        f(b);
                    }
                }
            }
        }
    }

    uint32_t IndexOf(const MeshNode* node) const { return m_index.at(node); }

    // A binder points at the fields of the node that bound it last; shared, it would write into a node
    // that may be gone.
    bool SharesBinders() const {
        std::unordered_set<const AnimationBinder*> seen;
        for (const PointerTo<MeshNode>& node : m_nodes) {
            if (node->binder && !seen.insert(node->binder.Get()).second) {
                return true;
            }
        }
        return false;
    }

    bool IsTree(MeshNode* root) const {
        if (root == nullptr) {
            return true;
        }
        std::vector<uint8_t> placed(m_nodes.size(), 0);
        std::vector<std::pair<const MeshNode*, int>> pending = {{root, 1}};
        placed[IndexOf(root)] = 1;
        while (!pending.empty()) {
            const auto [node, depth] = pending.back();
            pending.pop_back();
            if (depth > MeshNode::kMaxDepth) {
                return false;
            }
            for (const PointerTo<MeshNode>& child : node->children) {
                if (const MeshNode* c = child.Get()) {
                    uint8_t& seen = placed[IndexOf(c)];
                    if (seen != 0) {
                        return false;
                    }
                    seen = 1;
                    pending.emplace_back(c, depth + 1);
                }
            }
        }
        return true;
    }

    // Depth-first search over the strong links from the root, without recursion.
    bool HasOwnershipCycle(MeshNode* root) const {
        if (root == nullptr) {
            return false;
        }
        enum : uint8_t { kNew, kOnPath, kDone };
        std::vector<uint8_t> state(m_nodes.size(), kNew);
        std::vector<std::vector<uint32_t>> links(m_nodes.size());
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            ForEachLink(*m_nodes[i], [&](const MeshNode* to) { links[i].push_back(IndexOf(to)); });
        }
        std::vector<std::pair<uint32_t, size_t>> path = {{IndexOf(root), 0}};
        state[IndexOf(root)] = kOnPath;
        while (!path.empty()) {
            auto& [at, next] = path.back();
            if (next == links[at].size()) {
                state[at] = kDone;
                path.pop_back();
                continue;
            }
            const uint32_t to = links[at][next++];
            if (state[to] == kOnPath) {
                return true;
            }
            if (state[to] == kNew) {
                state[to] = kOnPath;
                path.emplace_back(to, 0);
            }
        }
        return false;
    }

    std::vector<uint8_t> Reach(MeshNode* root) const {
        std::vector<uint8_t> reached(m_nodes.size(), 0);
        if (root == nullptr) {
            return reached;
        }
        std::vector<const MeshNode*> pending = {root};
        reached[IndexOf(root)] = 1;
        while (!pending.empty()) {
            const MeshNode* node = pending.back();
            pending.pop_back();
            ForEachLink(*node, [&](const MeshNode* to) {
                uint8_t& r = reached[IndexOf(to)];
                if (r == 0) {
                    r = 1;
                    pending.push_back(to);
                }
            });
        }
        return reached;
    }

    std::vector<PointerTo<MeshNode>> m_nodes;
    std::unordered_map<const MeshNode*, uint32_t> m_index;
};

} // namespace

PointerTo<MeshNode> LoadMeshFile(const char* path) {
    PointerTo<MeshNode> result;
    if (path == nullptr || !IsFileExist(path)) {
        return result;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return result;
    }
    bool failed = false;
    {
        Loader top(file, path);
        top.ReadChunkCount();
        for (uint32_t i = 0; i < top.GetRecordCount(); ++i) {
            const uint32_t tag = top.ReadChunkHeader();
            if (tag == kMeshFileRootTag && !top.IsFailed()) {
                PointerMapper mapper;
                PointerTo<MeshNode> root;
                {
                    Loader body(top, &mapper);
                    body.ReadChunkCount();
                    body(root);
                }
                NodeGraph graph(mapper);
                if (graph.IsSound(root.Get())) {
                    graph.CutAllBut(root.Get());
                    result = std::move(root);
                } else {
                    graph.CutAllBut(nullptr);
                    failed = true;
                    Platform::Log(Platform::LogLevel::Warning, "Engine",
                                  "%s: the nodes do not form a tree; not loaded", path);
                }
            }
            // Records other than roots are passed over by their size.
            top.SkipChunk();
        }
        top.EndBlock();
    }
    std::fclose(file);
    if (failed) {
        result.Release();
    }
    return result;
}

} // namespace Engine
