#pragma once

#include "engine/core/Vector3.h"
#include "engine/core/WeakPointerTo.h"
#include "engine/render/AnimationMesh.h"
#include "engine/render/AnimationMeshCallback.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class Loader;
class MeshNode;
class MeshRenderContext;
} // namespace Engine

namespace Game {

class Scene;
class SceneCharacter;

// A visual effect in a scene: one effect file holding geometry and animation, played once or looping,
// placed at its own position, at an anchor of a character that it follows, or on a named model node of a
// character. It leaves its scene through a task (DeferedRemoveSelf), never while the scene walks its lists.
// Created with Engine::PointerTo<Game::SceneEffect>::Create; main thread only.
class SceneEffect : public Engine::AnimationMeshCallback, public Engine::AnimationMesh {
public:
    static constexpr uint32_t kRecordPlacement = 0x5215B0A4;
    static constexpr uint32_t kRecordFile = 0x51061052;
    // Render-once mode turns the frame time into an angle at this many radians per second.
    static constexpr float kRenderOnceRadians = 0.0174532925f;

    enum AnchorKind : uint32_t { AnchorFoot = 0, AnchorBody = 1, AnchorTop = 2, AnchorHead = 3 };

    SceneEffect();
    ~SceneEffect() override;

    void Reset();
    // The effect file below the resource folder; it is loaded, and played, by this name.
    void LoadMesh(const char* name, const Engine::PointerTo<Engine::MeshPool>& pool);
    // Loop wins over removeAtEnd. A second play cross-fades to the new item.
    void Play(bool loop, bool removeAtEnd);
    void SetScale(float scaleA, float scaleB);
    void SetRotation(float rotation);
    void SetFlipped(bool mirrored);
    void SetUpright(bool upright);
    void SetVisible(bool visible);
    // -1 lets the texture frames run with the animation; any other frame is shown on every draw.
    void SetFixedFrame(int frame);
    // The number a number effect shows is its fixed frame: every draw hands it to the model, whose texture
    // frames show it. All ones (the free-running frame, -1) plays the effect endlessly; any other count plays
    // its animation once.
    static constexpr uint32_t kEndless = 0xFFFFFFFFu;
    void SetRepeatCount(uint32_t count);
    uint32_t GetRepeatCount() const { return static_cast<uint32_t>(m_fixedFrame); }
    // Follows the character's anchor (AnchorKind) plus the offset; the character is held weakly.
    void AttachToCharacter(const Engine::PointerTo<SceneCharacter>& character, int anchorKind,
                           const Engine::Vector3<float>& offset);
    // Takes its placement from the character's model node of that name.
    void AttachToNode(const Engine::PointerTo<SceneCharacter>& character, const std::string& nodeName);
    void SetNodeOffset(float x, float y, float z);
    void SetBillboard(bool billboard) { m_billboard = billboard ? 1 : 0; }
    void SetRenderOnce(bool renderOnce) { m_renderOnce = renderOnce ? 1 : 0; }
    void SetEarlyPass(bool earlyPass) { m_earlyPass = earlyPass ? 1 : 0; }
    // Game::Scene::AddEffect's call.
    void SetScene(const Engine::WeakPointerTo<Scene>& scene, int index);
    // Queues one task that removes the effect from its scene; clears the scene link and index, so a second
    // call does nothing.
    void DeferedRemoveSelf();
    void Update(double frameTime);
    void Render(Engine::MeshRenderContext& ctx);
    // The body reader of a scene file.
    void Load(Engine::Loader& loader);

    void OnAnimationEnd(int item, bool loop) override;
    // Loads the effect file through the resource manager by name; the path given to SetMesh is not used.
    void EnsureLoaded() override;
    void UpdateTransform() override;

    // The name the effect is found by: its file name until SetName gives it another. Loads always use the
    // file name.
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetFileName() const { return m_fileName; }
    bool IsFlipped() const { return m_mirrored != 0; }
    float GetScaleA() const { return m_scaleA; }
    float GetScaleB() const { return m_scaleB; }
    float GetRotation() const { return m_rotation; }
    bool IsRemovedAtEnd() const { return m_removeAtEnd != 0; }
    bool IsLooping() const { return m_loop != 0; }
    bool IsHidden() const { return m_hidden != 0; }
    bool IsRenderOnce() const { return m_renderOnce != 0; }
    bool IsEarlyPass() const { return m_earlyPass != 0; }
    bool IsBillboard() const { return m_billboard != 0; }
    bool IsUpright() const { return m_upright != 0; }
    bool IsNodeAttached() const { return m_nodeAttached != 0; }
    const std::string& GetNodeName() const { return m_nodeName; }
    int GetFixedFrame() const { return m_fixedFrame; }
    uint32_t GetAnchorKind() const { return m_anchorKind; }
    const Engine::Vector3<float>& GetAnchorOffset() const { return m_anchorOffset; }
    const Engine::Vector3<float>& GetNodeOffset() const { return m_nodeOffset; }
    const Engine::WeakPointerTo<Scene>& GetScene() const { return m_scene; }
    uint32_t GetSceneIndex() const { return m_sceneIndex; }
    const Engine::WeakPointerTo<SceneCharacter>& GetCharacter() const { return m_character; }

private:
    bool IsOnNode() const;
    // The character's node of the node name, or null. The search is kept while the character shows the
    // same model tree, whose names never change once loaded.
    Engine::MeshNode* FindAttachmentNode(SceneCharacter& character);

    uint8_t m_mirrored = 0;
    float m_scaleA = 1.0f;
    float m_scaleB = 1.0f;
    float m_rotation = 0;
    uint8_t m_removeAtEnd = 0;
    std::string m_name;
    std::string m_fileName;
    Engine::WeakPointerTo<Scene> m_scene;
    uint32_t m_sceneIndex = 0;
    uint8_t m_upright = 0;
    int32_t m_fixedFrame = -1;
    Engine::WeakPointerTo<SceneCharacter> m_character;
    uint32_t m_anchorKind = AnchorFoot;
    Engine::Vector3<float> m_anchorOffset{0, 0, 0};
    uint8_t m_nodeAttached = 0;
    std::string m_nodeName;
    uint8_t m_hidden = 0;
    uint8_t m_renderOnce = 0;
    uint8_t m_earlyPass = 0;
    Engine::Vector3<float> m_nodeOffset{0, 0, 0};
    uint8_t m_billboard = 0;
    uint8_t m_loop = 0;
    // Gives a position for an anchor kind; kept empty, the anchors come from the character.
    std::function<Engine::Vector3<float>(int)> m_positionSource;
    Engine::WeakPointerTo<Engine::MeshNode> m_searchedTree;
    Engine::WeakPointerTo<Engine::MeshNode> m_foundNode;
};

} // namespace Game
