#pragma once

#include "engine/core/AxisAlignedBoundingBox.h"
#include "engine/core/ListOf.h"
#include "engine/core/Matrix4.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/WeakPointerTo.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Engine {

class AnimationBinder;
class Loader;
class Mesh;
class MeshRenderContext;
class NodeBinding;
class NodeBindingCache;

// A node of a model or animation tree: transform, visibility, optional geometry and keyframe animation.
// Nodes of two trees are matched by name: an animation tree lends a model tree its local matrices,
// visibility and texture frames. Every recursive operation visits a node, then its children in order,
// skipping empty child entries. The operations that take a source tree match its nodes once per source (the
// node keeps the matches of its last few sources, Engine::NodeBinding), so posing a model each frame is a
// walk over an array.
class MeshNode {
public:
    static constexpr uint32_t kRecordNode = 0x50F5400C;
    static constexpr uint32_t kRecordChildren = 0x50F5400D;
    static constexpr uint32_t kRecordMesh = 0x50F5400E;
    static constexpr uint32_t kRecordAnimation = 0x50F7901C;
    // Texture-coordinate animation runs at this rate.
    static constexpr float kFramesPerSecond = 30.0f;
    // A mesh counts for the bounding box only above this effective visibility.
    static constexpr float kBoxVisibility = 0.005f;
    // Trees deeper than this do not load, so every traversal's recursion is bounded.
    static constexpr int kMaxDepth = 128;

    using ChildOrder = bool (*)(const PointerTo<MeshNode>& a, const PointerTo<MeshNode>& b);

    MeshNode();
    ~MeshNode();
    MeshNode(const MeshNode&) = delete;
    MeshNode& operator=(const MeshNode&) = delete;

    void Load(Loader& loader);
    // Binds translation, rotation, scale, visibility and colour to the binder's controllers.
    void BindAnimation();

    void UpdateWorldMatrix(const Matrix4<float>& parentWorld);
    void UpdateVisibility(float parentFactor);
    void ApplyPose(const Matrix4<float>& parentWorld, MeshNode* pose);
    void CopyWorldMatrices(const Matrix4<float>& parentWorld, MeshNode* source);
    // Weight 0 gives A's pose, 1 B's.
    void BlendPoses(const Matrix4<float>& parentWorld, MeshNode* poseA, MeshNode* poseB, float weight);
    void ApplyVisibility(MeshNode* source, float parentFactor);
    void CopyVisibility(MeshNode* source, float parentFactor);
    void BlendVisibility(MeshNode* sourceA, MeshNode* sourceB, float parentFactor, float weight);
    void Animate(bool textureFrames, bool visibilityToo, float time);
    void AnimateBetween(bool textureFrames, bool visibilityToo, float timeA, float timeB, float weight);
    void SetAnimationFrame(uint32_t frame);

    // One node's share of the operations above, given the nodes matched to it (null: none); a binding runs
    // them over the tree.
    void ApplyPoseStep(const Matrix4<float>& parentWorld, const MeshNode* match);
    void CopyWorldMatrixStep(const Matrix4<float>& parentWorld, const MeshNode* match);
    void BlendPoseStep(const Matrix4<float>& parentWorld, const MeshNode* a, const MeshNode* b, float weight);
    void ApplyVisibilityStep(float parentFactor, const MeshNode* match);
    void CopyVisibilityStep(float parentFactor, const MeshNode* match);
    void BlendVisibilityStep(float parentFactor, const MeshNode* a, const MeshNode* b, float weight);

    // Seconds; worked out once and kept.
    float GetDuration();
    AxisAlignedBoundingBox<float> GetBoundingBox(bool* empty = nullptr);
    Matrix4<float> GetWorldMatrix() const { return worldMatrix; }
    // The matrix the node's geometry is drawn with: object offset x world.
    Matrix4<float> GetObjectMatrix() const { return objectMatrix * worldMatrix; }

    PointerTo<MeshNode> FindNode(const std::string& name);
    MeshNode* FindNamedNode(const std::string& name);
    void SortChildren(ChildOrder order);
    void Render(MeshRenderContext& ctx);
    // RGBA; a colour of exactly 150/255 in red, green and blue reads as opaque white.
    const float* GetColor() const;
    void InvalidateGLResources();

    Matrix4<float> localMatrix;
    // Transform of the geometry relative to the node.
    Matrix4<float> objectMatrix;
    Matrix4<float> worldMatrix;
    float visibility = 1;
    float effectiveVisibility = 1;
    // When 0, UpdateVisibility stops here and the subtree keeps its effective visibility.
    uint8_t propagateVisibility = 1;
    WeakPointerTo<MeshNode> parent;
    ListOf<PointerTo<MeshNode>> children;
    std::string name;
    PointerTo<AnimationBinder> binder;
    PointerTo<Mesh> mesh;
    // Nothing fills or reads it.
    std::string secondName;
    // Written by the node's own binder.
    Vector3<float> animatedTranslation{0, 0, 0};
    Vector3<float> animatedScale{1, 1, 1};
    Quaternion<float> animatedRotation{0, 0, 0, 1};
    Vector3<float> animatedColor{1, 1, 1};
    float color[4] = {1, 1, 1, 1};
    // Names a search below this node did not find; the tree's names never change once loaded.
    std::set<std::string> absentNames;
    uint8_t durationComputed = 0;
    float duration = 0;

    // Translation, scale and rotation of a local transform.
    struct Pose;

private:
    const NodeBinding& BindingFor(MeshNode* source);
    void ReadPose(Pose& pose) const;
    void AnimateTransform(float time, Pose& pose);
    void SetLocalFromPose(const Pose& pose);

    std::unique_ptr<NodeBindingCache> m_bindings;
};

} // namespace Engine
