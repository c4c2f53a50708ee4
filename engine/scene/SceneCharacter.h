#pragma once

#include "engine/core/Color.h"
#include "engine/core/HashMap.h"
#include "engine/core/IndexTo.h"
#include "engine/core/Matrix4.h"
#include "engine/core/Vector3.h"
#include "engine/core/WeakPointerTo.h"
#include "engine/render/AnimationMesh.h"

#include <cstdint>
#include <string>

namespace Engine {
class Loader;
class MeshRenderContext;
} // namespace Engine

namespace Game {

class Scene;
class SceneEffect;

// A hero or monster model in a scene, in the game's tilted view: uniform scale, a turn about the vertical
// axis, a left-right mirror, a 15-degree tilt and a depth that follows the height. It tracks its body and
// head bones for others to anchor to, draws a ground shadow, and attaches the effects its model
// configuration names per animation to its model nodes. Created with
// Engine::PointerTo<Game::SceneCharacter>::Create; main thread only.
class SceneCharacter : public Engine::AnimationMesh {
public:
    static constexpr uint32_t kRecordPlacement = 0x510F605D;
    static constexpr uint32_t kRecordFiles = 0x51061052;
    static constexpr float kDefaultRotation = 1.5707964f;
    static constexpr float kTilt = 0.2617994f;
    static constexpr float kDepthPerHeight = 20.0f;
    // The shadow's offsets are stored relative to this.
    static constexpr float kShadowOffsetOrigin = 5.0f;
    static constexpr const char* kShadowFile = "eff/eff_shadow.vym";
    // Codes under which a looping effect already on a node stays without asking ".IsLoopMaintain".
    static constexpr int kKeepLoopCodeA = 9;
    static constexpr int kKeepLoopCodeB = 129;

    using EffectMap = Engine::HashMap<std::string, Engine::IndexTo<SceneEffect>>;
    using NodeMap = Engine::HashMap<std::string, Engine::PointerTo<Engine::MeshNode>>;
    using MatrixMap = Engine::HashMap<std::string, Engine::Matrix4<float>>;

    SceneCharacter();
    // Resets (its attached effects leave their scene through their tasks), then the base goes.
    ~SceneCharacter();

    // Placement, bones, colours, shadow parameters and node maps to their defaults; every attached effect
    // is asked to leave its scene. The shadow mesh, the names and the loaded trees stay.
    void Reset();

    void LoadMesh(const char* name, const Engine::PointerTo<Engine::MeshPool>& pool);
    // An empty or null name drops the animation file and every playing item.
    void LoadAnimation(const char* name);
    void SetBodyParameters(float height, float size, float shadowScale, float shadowOffsetX,
                           float shadowOffsetY);
    void SetScale(float scale);
    void SetRotation(float rotation);
    // Mirrors the live attached effects too.
    void SetFlipped(bool mirrored);
    // Shows or hides the live attached effects too.
    void SetVisible(bool visible);
    void SetShadowSuppressed(bool suppressed);
    // The battle's name for the same switch.
    void SetNoShadow(bool noShadow) { SetShadowSuppressed(noShadow); }
    // The position as it is, without mirror, tilt or depth.
    void SetPlainPlacement(bool plain);
    void SetColor(const Engine::Color& color) { m_color = color; }
    void SetBlendColor(const Engine::Color& color) { m_blendColor = color; }
    void SetAlphaFactor(float alpha) { m_alphaFactor = alpha; }

    float GetHeight() const { return m_height; }
    float GetSize() const { return m_size; }
    Engine::Vector3<float> GetFootPosition() const { return m_position; }
    Engine::Vector3<float> GetTopPosition() const;
    Engine::Vector3<float> GetBodyPosition() const { return m_bodyPosition; }
    Engine::Vector3<float> GetHeadPosition() const { return m_headPosition; }
    // The world matrix recorded for the node at the last draw; the identity when none was recorded.
    Engine::Matrix4<float> GetNodeMatrix(const std::string& nodeName) const;

    // What the model is playing: its newest item that does not wait in the queue (it plays or fades in).
    // Idle is a looping item (the stand loop); the village's random actions start only then, so a tap
    // during a running action starts no other.
    static constexpr int kAnimationStateNone = 0;
    static constexpr int kAnimationStateIdle = 1;
    static constexpr int kAnimationStateAction = 2;
    int GetAnimationState() const;

    // -1 when the animation file gives no tree.
    int PlayAnimationFile(const char* fileName, int flags);
    // Plays the model's animation of that code and attaches the effects configured for it.
    int PlayModelAnimation(const Engine::WeakPointerTo<Scene>& scene, int modelId, int costumeId,
                           int animationCode, int flags);
    // Forgets the one-shot effects; with `all` every attached effect also leaves its scene.
    void RemoveAttachedEffects(bool all);
    // Depth first over the model tree from `node` (from the root when fromRoot).
    void AttachEffects(int modelId, int costumeId, Engine::WeakPointerTo<Engine::MeshNode>& node,
                       const Engine::WeakPointerTo<Scene>& scene, int animationCode, bool fromRoot);
    void AttachEffect(int modelId, int costumeId, const std::string& nodeName, const std::string& effectValue,
                      const Engine::WeakPointerTo<Scene>& scene, int animationCode);

    void Render(Engine::MeshRenderContext& ctx);
    void RenderShadow(Engine::MeshRenderContext& ctx);
    // The body reader of a scene file.
    void Load(Engine::Loader& loader);

    // Finds the body and head bones after each fresh model load, and the shadow mesh while it is missing.
    void EnsureLoaded() override;
    void UpdateTransform() override;

    bool IsFlipped() const { return m_mirrored != 0; }
    bool IsHidden() const { return m_hidden != 0; }
    bool IsPlainPlacement() const { return m_plainPlacement != 0; }
    bool IsShadowSuppressed() const { return m_shadowSuppressed != 0; }
    bool IsBodyValid() const { return m_bodyValid != 0; }
    bool IsHeadValid() const { return m_headValid != 0; }
    float GetScale() const { return m_scale; }
    float GetRotation() const { return m_rotation; }
    float GetAlphaFactor() const { return m_alphaFactor; }
    const Engine::Color& GetColor() const { return m_color; }
    const Engine::Color& GetBlendColor() const { return m_blendColor; }
    const std::string& GetMeshName() const { return m_meshName; }
    const std::string& GetAnimationFile() const { return m_animationName; }
    const Engine::PointerTo<Engine::MeshNode>& GetBodyBone() const { return m_bodyBone; }
    const Engine::PointerTo<Engine::MeshNode>& GetHeadBone() const { return m_headBone; }
    const Engine::PointerTo<Engine::MeshNode>& GetShadowMesh() const { return m_shadowMesh; }
    const NodeMap& GetAttachmentNodes() const { return m_attachmentNodes; }
    const EffectMap& GetOneShotEffects() const { return m_oneShotEffects; }
    const EffectMap& GetLoopingEffects() const { return m_loopingEffects; }

private:
    template <class F> void ForEachLiveEffect(F&& f);

    uint8_t m_plainPlacement = 0;
    float m_height = 1.0f;
    float m_size = 1.0f;
    uint8_t m_shadowEnabled = 1;
    Engine::PointerTo<Engine::MeshNode> m_shadowMesh;
    uint8_t m_mirrored = 0;
    std::string m_meshName;
    std::string m_animationName;
    float m_scale = 1.0f;
    float m_rotation = kDefaultRotation;
    Engine::PointerTo<Engine::MeshNode> m_bodyBone;
    Engine::PointerTo<Engine::MeshNode> m_headBone;
    Engine::Vector3<float> m_bodyPosition{0, 0, 0};
    Engine::Vector3<float> m_headPosition{0, 0, 0};
    uint8_t m_bodyValid = 0;
    uint8_t m_headValid = 0;
    Engine::Color m_color{1, 1, 1, 1};
    Engine::Color m_blendColor{1, 1, 1, 0};
    uint8_t m_hidden = 0;
    float m_alphaFactor = 1.0f;
    uint8_t m_shadowSuppressed = 0;
    float m_shadowScale = 1.0f;
    float m_shadowOffsetX = 0;
    float m_shadowOffsetY = 0;
    float m_secondShadowScale = 1.0f;
    float m_shadowShiftX = 0;
    float m_shadowShiftY = 0;
    NodeMap m_attachmentNodes;
    MatrixMap m_nodeMatrices;
    EffectMap m_oneShotEffects;
    EffectMap m_loopingEffects;
};

} // namespace Game
