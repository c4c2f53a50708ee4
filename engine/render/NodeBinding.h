#pragma once

#include "engine/core/Matrix4.h"
#include "engine/core/WeakPointerTo.h"

#include <cstdint>
#include <vector>

namespace Engine {

class MeshNode;

// The nodes of a source tree (an animation) matched by name to the nodes of a model tree, found once with
// the search the tree operations of Engine::MeshNode make (each node looked up below its parent's match)
// and kept in the model's visiting order, so that posing the model each frame is a walk over an array.
// Both trees are held weakly: a binding of a tree that has gone is stale. The trees' names and shapes do
// not change once loaded.
class NodeBinding {
public:
    NodeBinding() = default;

    // Matches the model's nodes against the source (null: nothing matches).
    void Bind(MeshNode* model, MeshNode* source);
    // Whether the binding was made for these two trees and both are still alive.
    bool IsBindingOf(const MeshNode* model, const MeshNode* source) const;

    // As MeshNode::ApplyPose, CopyWorldMatrices, ApplyVisibility and CopyVisibility from the model's root.
    void ApplyPose(const Matrix4<float>& parentWorld) const;
    void CopyWorldMatrices(const Matrix4<float>& parentWorld) const;
    void ApplyVisibility(float parentFactor) const;
    void CopyVisibility(float parentFactor) const;
    // As MeshNode::BlendPoses and BlendVisibility with this binding's source as A and b's as B; both
    // bindings must be of the same model.
    void BlendPoses(const NodeBinding& b, const Matrix4<float>& parentWorld, float weight) const;
    void BlendVisibility(const NodeBinding& b, float parentFactor, float weight) const;

    struct Entry {
        MeshNode* node = nullptr;
        MeshNode* match = nullptr;
        // Index of the parent's entry, -1 for the root.
        int32_t parent = -1;
    };
    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    void Visit(MeshNode& node, MeshNode* below, int32_t parent);

    WeakPointerTo<MeshNode> m_model;
    WeakPointerTo<MeshNode> m_source;
    bool m_hasSource = false;
    std::vector<Entry> m_entries;
};

// The last few bindings of one model tree: a model posed from two or three animations in turn binds each
// once. The binding used most recently is never the one a new binding replaces, so two looked up one after
// the other both stay valid.
class NodeBindingCache {
public:
    const NodeBinding& For(MeshNode* model, MeshNode* source);

private:
    static constexpr int kBindings = 4;
    NodeBinding m_bindings[kBindings];
    uint64_t m_use[kBindings] = {};
    uint64_t m_clock = 0;
};

} // namespace Engine
