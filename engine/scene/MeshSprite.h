#pragma once

#include "engine/core/PointerTo.h"
#include "engine/core/Rectangle.h"

#include <cstdint>
#include <string>

namespace Engine {
class Loader;
}

namespace Game {

class SceneEffect;
class SceneObject;
class SpriteNode;
struct SpriteRenderContext;

// A sprite-scene node's mesh: an effect or model file standing upright in the sprite plane, drawn as a
// scene effect or a scene object. Its rectangle in the plane comes from its file record, or is measured
// from the mesh's animated box when it is made at run time.
class MeshSprite {
public:
    using Rect = Engine::Rectangle<float, true>;

    static constexpr uint32_t kTagMeshSprite = 0x51C7F099;
    // Bytes after the file name: is effect, mirrored, bounds empty and the bounds.
    static constexpr uint32_t kScalarBytes = 19;
    // Narrowest side of measured bounds.
    static constexpr float kMinimumExtent = 0.5f;
    // Depth per order step in the sprite plane; the foreground is moved this much further forward.
    static constexpr float kDepthPerOrder = 20.0f;
    static constexpr float kForegroundDepth = 80.0f;
    static constexpr float kAlphaTestThreshold = 0.005f;

    MeshSprite();
    ~MeshSprite();
    MeshSprite(const MeshSprite&) = delete;
    MeshSprite& operator=(const MeshSprite&) = delete;

    // Reads the record, then makes the mesh without measuring: the record's bounds hold.
    void Load(Engine::Loader& loader);
    // Once: makes the effect or object (upright, mirrored as set, at the origin) and, with measure, takes
    // the bounds from its animated box.
    void Prepare(bool measure);
    void Update(double frameTime, double totalTime);
    void Render(SpriteNode& node, SpriteRenderContext& context);
    void RenderDebugOverlay(SpriteNode& node, SpriteRenderContext& context);
    // Empty when the bounds are unknown or there is no mesh.
    Rect GetBounds(uint8_t* empty) const;

    const std::string& GetMeshFileName() const { return m_meshFileName; }
    void SetMeshFileName(const std::string& name) { m_meshFileName = name; }
    bool IsEffect() const { return m_isEffect != 0; }
    void SetIsEffect(bool effect) { m_isEffect = effect ? 1 : 0; }
    bool IsFlipped() const { return m_mirrored != 0; }
    void SetFlipped(bool mirrored) { m_mirrored = mirrored ? 1 : 0; }
    bool IsPrepared() const { return m_prepared != 0; }
    const Engine::PointerTo<SceneEffect>& GetEffect() const { return m_effect; }
    const Engine::PointerTo<SceneObject>& GetObject() const { return m_object; }

private:
    uint8_t m_prepared = 0;
    std::string m_meshFileName;
    Engine::PointerTo<SceneEffect> m_effect;
    Engine::PointerTo<SceneObject> m_object;
    uint8_t m_isEffect = 0;
    uint8_t m_mirrored = 0;
    Rect m_bounds;
    uint8_t m_boundsEmpty = 1;
};

} // namespace Game
