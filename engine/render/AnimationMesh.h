#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/AxisAlignedBoundingBox.h"
#include "engine/core/ListOf.h"
#include "engine/core/Matrix4.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>

namespace Engine {

class AnimationMeshCallback;
class MeshNode;
class MeshPool;

// An animated model: one model tree placed by a position and a model matrix, plus a list of animation
// items that pose it. The head item plays, the item after it cross-fades in or waits (Queued); the update
// fires timed events and tells each item's callback when it nears its end, reaches it or is replaced.
// The owner's frame: EnsureLoaded, (free-running pose when nothing plays), UpdateAnimation, ApplyAnimation,
// then draw the model tree. Items are known by their node index in the list (0 = none).
// Held through Engine::PointerTo as its concrete class; main thread only.
class AnimationMesh {
public:
    enum PlayFlags : uint32_t {
        Loop = 1,
        Queued = 2,
        HardSwitch = 4,
        RemoveWhenDone = 8,
        Silent = 16,
        HasEvents = 32,
    };

    // The closing blend window is min(length / 3, this).
    static constexpr float kMaxBlendTime = 0.08333333f;
    // Weight change per second of a cross-fade from a clip longer than three blend times.
    static constexpr float kCrossFadeRate = 12.000001f;
    // Sampling step of GetAnimatedBoundingBox.
    static constexpr float kBoundingBoxStep = 0.033333335f;
    // Texture frames per second of the item time.
    static constexpr float kFramesPerSecond = 30.0f;

    struct AnimationEvent {
        std::string name;
        float time = 0;
        // Never cleared: an event of a looping item fires in its first cycle only.
        uint8_t fired = 0;
    };

    struct AnimationItem {
        float weight = 0;
        std::string name;
        PointerTo<MeshNode> animation;
        float start = 0;
        float end = 0;
        // Time since the item became head; a looping item's time keeps growing, sampling wraps it.
        float time = 0;
        float previousTime = 0;
        uint32_t flags = 0;
        uint8_t endingReported = 0;
        ArrayOf<AnimationEvent> events;
        PointerTo<AnimationMeshCallback> callback;
        uint8_t paused = 0;
        // Tells a reused node from the item that held it before, so the update notices an item that a
        // handler removed.
        uint32_t serial = 0;

        float Length() const { return end - start; }
        // min(length / 3, kMaxBlendTime).
        float BlendTime() const;
        // The weight change per second when this item fades out.
        float CrossFadeRate() const;
    };

    AnimationMesh();
    ~AnimationMesh();
    AnimationMesh(const AnimationMesh&) = delete;
    AnimationMesh& operator=(const AnimationMesh&) = delete;

    virtual void SetPosition(const Vector3<float>& position);
    // Loads the trees marked for loading; a tree that fails stays empty until its path is set again.
    virtual void EnsureLoaded();
    // Model matrix = the position as a translation.
    virtual void UpdateTransform();

    // A null path counts as empty.
    void SetMesh(const char* path, const PointerTo<MeshPool>& pool);
    // Drops every item without notifying.
    void SetAnimationFile(const char* path);
    void Reset();
    PointerTo<MeshNode> GetMeshNode();
    const Vector3<float>& GetPosition() const { return m_position; }
    void AdvanceTime(double frameTime);

    // Returns the new item's index.
    int PlayAnimation(const char* name, const PointerTo<MeshNode>& animation, int flags);
    void AddAnimationEvent(int item, const std::string& name, float time);
    void SetAnimationCallback(int item, const PointerTo<AnimationMeshCallback>& callback);
    void PauseAnimation(int item);
    // Empty for index 0 (or any index of no item).
    const std::string& GetAnimationName(int item) const;

    // Nothing unless frameTime > 0.
    void UpdateAnimation(double frameTime);
    void ApplyAnimation(const Matrix4<float>& parent);
    // The union of the model's boxes sampled over its own animation; `empty` tells that no sample gave one.
    AxisAlignedBoundingBox<float> GetAnimatedBoundingBox(bool* empty = nullptr);
    // After a GL context loss: both trees forget their GL names and are loaded again on the next use.
    void InvalidateGLResources();

    const std::string& GetMeshPath() const { return m_meshPath; }
    const std::string& GetAnimationPath() const { return m_animationPath; }
    const PointerTo<MeshPool>& GetMeshPool() const { return m_pool; }
    const PointerTo<MeshNode>& GetAnimationTree() const { return m_animationTree; }
    float GetAnimationLength() const { return m_animationLength; }
    double GetFrameTime() const { return m_frameTime; }
    double GetTotalTime() const { return m_totalTime; }
    const Matrix4<float>& GetModelMatrix() const { return m_modelMatrix; }
    const ListOf<AnimationItem>& GetItems() const { return m_items; }
    // The item at a node index, or null when no item lives there.
    const AnimationItem* FindItem(int item) const;
    bool IsMeshLoaded() const { return m_meshLoaded != 0; }
    bool IsAnimationLoaded() const { return m_animationLoaded != 0; }

    // Receives OnMeshAnimated after every ApplyAnimation.
    void SetMeshCallback(const PointerTo<AnimationMeshCallback>& callback);
    const PointerTo<AnimationMeshCallback>& GetMeshCallback() const { return m_meshCallback; }
    void SetAnimateVisibility(bool on) { m_animateVisibility = on ? 1 : 0; }
    bool GetAnimateVisibility() const { return m_animateVisibility != 0; }
    void SetAnimateTextureFrames(bool on) { m_animateTextureFrames = on ? 1 : 0; }
    bool GetAnimateTextureFrames() const { return m_animateTextureFrames != 0; }

protected:
    // Poses the model with the free-running animation of the file when nothing plays: the animation tree
    // (or the model tree without one) at the total time wrapped into the animation length.
    void AnimateFreeRunning(bool textureFrames);
    void ClearItems();

    std::string m_meshPath;
    PointerTo<MeshNode> m_meshTree;
    Vector3<float> m_position{0, 0, 0};
    std::string m_animationPath;
    float m_animationLength = 0;
    PointerTo<MeshNode> m_animationTree;
    uint8_t m_meshLoaded = 1;
    uint8_t m_animationLoaded = 1;
    ListOf<AnimationItem> m_items;
    double m_frameTime = 0;
    double m_totalTime = 0;
    Matrix4<float> m_modelMatrix;
    PointerTo<MeshPool> m_pool;
    uint8_t m_animateVisibility = 0;
    uint8_t m_animateTextureFrames = 1;
    PointerTo<AnimationMeshCallback> m_meshCallback;

private:
    // What a notification after the item's possible removal needs of it.
    struct Record {
        int index = 0;
        bool loop = false;
        std::string name;
        PointerTo<AnimationMeshCallback> callback;
    };

    // The model's nodes matched to a source tree's, found once per model and source and kept for the
    // few sources in use (the least recently used one makes room).

    bool IsLive(int item, uint32_t serial) const;
    AnimationItem* LiveItem(int item);
    void RemoveItem(int item);
    static void TakeRecord(Record& record, int index, const AnimationItem& item);
    // Fires the item's unfired events (only those due at its time when dueOnly), in array order. False when
    // a handler removed the item, which ends the caller's step.
    bool FireEvents(int item, bool dueOnly);
    float SampleTime(const AnimationItem& item) const;

    uint32_t m_nextSerial = 0;
};

} // namespace Engine
