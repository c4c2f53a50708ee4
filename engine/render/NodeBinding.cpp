/*
 * Flattens a model tree into an array of nodes, each with its match in a source tree and the index
 * of its parent, then poses the model by walking that array. Bind fills the array parent first,
 * and the walks rely on this: a node's step reads the world matrix or visibility that its parent's
 * step has just left in the parent. NodeBindingCache keeps a few such arrays and rebuilds the
 * least recently used one on a miss.
 */
#include "engine/render/NodeBinding.h"

#include "engine/render/MeshNode.h"

namespace Engine {

// Entries hold plain pointers into both trees, so a binding may be walked only while both live;
// the weak pointers are there to let IsBindingOf detect the end of either.
void NodeBinding::Bind(MeshNode* model, MeshNode* source) {
    m_entries.clear();
    m_model = model != nullptr ? WeakPointerTo<MeshNode>(model) : WeakPointerTo<MeshNode>();
    m_source = source != nullptr ? WeakPointerTo<MeshNode>(source) : WeakPointerTo<MeshNode>();
    // Kept apart because a source that has gone and a source that was null would both read as null
    // later.
    m_hasSource = source != nullptr;
    if (model != nullptr) {
        Visit(*model, source, -1);
    }
}

// Depth first, the node before its children, so a parent's index is lower than its children's: a
// root with children A and B, where A has a child C, gives root 0, A 1, C 2 (parent 1), B 3
// (parent 0).
void NodeBinding::Visit(MeshNode& node, MeshNode* below, int32_t parent) {
    MeshNode* match = below != nullptr ? below->FindNamedNode(node.name) : nullptr;
    const int32_t self = static_cast<int32_t>(m_entries.size());
    m_entries.push_back({&node, match, parent});
    // An unmatched node does not cut off its subtree: its children are searched for below the
    // nearest matched ancestor.
    MeshNode* next = match != nullptr ? match : below;
    for (PointerTo<MeshNode>& child : node.children) {
        if (MeshNode* c = child.Get()) {
            Visit(*c, next, self);
        }
    }
}

bool NodeBinding::IsBindingOf(const MeshNode* model, const MeshNode* source) const {
    return model != nullptr && m_model.Get() == model && m_hasSource == (source != nullptr) &&
           m_source.Get() == source;
}

// Stamps come from a clock raised before use, so an unused slot keeps 0 and is taken first. With
// stamps 5, 2, 7, 4 a miss rebuilds slot 1 and stamps it 8. The returned reference stays good
// until its slot is rebuilt.
const NodeBinding& NodeBindingCache::For(MeshNode* model, MeshNode* source) {
    int chosen = 0;
    for (int i = 0; i < kBindings; ++i) {
        if (m_bindings[i].IsBindingOf(model, source)) {
            m_use[i] = ++m_clock;
            return m_bindings[i];
        }
        if (m_use[i] < m_use[chosen]) {
            chosen = i;
        }
    }
    m_bindings[chosen].Bind(model, source);
    m_use[chosen] = ++m_clock;
    return m_bindings[chosen];
}

namespace {

// Reads the parent's matrix at the moment of the child's step, so the steps cannot be reordered or
// run in parallel.
template <class Step>
void WalkMatrices(const std::vector<NodeBinding::Entry>& entries, const Matrix4<float>& parentWorld,
                  Step step) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const NodeBinding::Entry& e = entries[i];
        step(i, e, e.parent < 0 ? parentWorld : entries[static_cast<size_t>(e.parent)].node->worldMatrix);
    }
}

// The same walk for visibility: a root takes the factor passed in, other nodes their parent's
// effectiveVisibility as already updated.
template <class Step>
void WalkFactors(const std::vector<NodeBinding::Entry>& entries, float parentFactor, Step step) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const NodeBinding::Entry& e = entries[i];
        step(i, e,
             e.parent < 0 ? parentFactor : entries[static_cast<size_t>(e.parent)].node->effectiveVisibility);
    }
}

} // namespace

void NodeBinding::ApplyPose(const Matrix4<float>& parentWorld) const {
    WalkMatrices(m_entries, parentWorld, [](size_t, const Entry& e, const Matrix4<float>& world) {
        e.node->ApplyPoseStep(world, e.match);
    });
}

void NodeBinding::CopyWorldMatrices(const Matrix4<float>& parentWorld) const {
    WalkMatrices(m_entries, parentWorld, [](size_t, const Entry& e, const Matrix4<float>& world) {
        e.node->CopyWorldMatrixStep(world, e.match);
    });
}

void NodeBinding::ApplyVisibility(float parentFactor) const {
    // The tree operation stops at once without a source.
    if (!m_hasSource) {
        return;
    }
    WalkFactors(m_entries, parentFactor,
                [](size_t, const Entry& e, float factor) { e.node->ApplyVisibilityStep(factor, e.match); });
}

void NodeBinding::CopyVisibility(float parentFactor) const {
    WalkFactors(m_entries, parentFactor,
                [](size_t, const Entry& e, float factor) { e.node->CopyVisibilityStep(factor, e.match); });
}

// Pairs the two bindings by index, which works because the same model is visited in the same
// order. Entries past the end of b get a null match.
void NodeBinding::BlendPoses(const NodeBinding& b, const Matrix4<float>& parentWorld, float weight) const {
    const std::vector<Entry>& other = b.m_entries;
    WalkMatrices(
        m_entries, parentWorld, [&other, weight](size_t i, const Entry& e, const Matrix4<float>& world) {
            e.node->BlendPoseStep(world, e.match, i < other.size() ? other[i].match : nullptr, weight);
        });
}

void NodeBinding::BlendVisibility(const NodeBinding& b, float parentFactor, float weight) const {
    const std::vector<Entry>& other = b.m_entries;
    WalkFactors(m_entries, parentFactor, [&other, weight](size_t i, const Entry& e, float factor) {
        e.node->BlendVisibilityStep(factor, e.match, i < other.size() ? other[i].match : nullptr, weight);
    });
}

} // namespace Engine
