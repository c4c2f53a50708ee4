#pragma once

#include "engine/render/AnimationMesh.h"

#include <cstdint>
#include <string>

namespace Engine {
class Loader;
class MeshRenderContext;
} // namespace Engine

namespace Game {

// A static or self-animating model standing in a scene, in the game's tilted placement: the position's
// z gives its height and, 20 units per unit, its depth; its y is not used. Scene files store them.
// Created with Engine::PointerTo<Game::SceneObject>::Create.
class SceneObject : public Engine::AnimationMesh {
public:
    static constexpr uint32_t kRecordPlacement = 0x510F605D;
    static constexpr uint32_t kRecordFiles = 0x51061052;
    // Depth units per unit of height.
    static constexpr float kDepthPerHeight = 20.0f;

    SceneObject();
    ~SceneObject();

    // Mirror, scale, name and upright back to their defaults, then the animated mesh's reset.
    void Reset();
    // The model file below the resource folder; the trees load on the first draw.
    void LoadMesh(const char* name, const Engine::PointerTo<Engine::MeshPool>& pool);
    void SetFlipped(bool mirrored);
    void SetScale(float scale);
    void SetUpright(bool upright);
    // The body reader of a scene file.
    void Load(Engine::Loader& loader);
    void Render(Engine::MeshRenderContext& ctx);

    void UpdateTransform() override;

    bool IsFlipped() const { return m_mirrored != 0; }
    float GetScale() const { return m_scale; }
    const std::string& GetName() const { return m_name; }
    bool IsUpright() const { return m_upright != 0; }

private:
    uint8_t m_mirrored = 0;
    float m_scale = 1.0f;
    std::string m_name;
    uint8_t m_upright = 0;
};

} // namespace Game
